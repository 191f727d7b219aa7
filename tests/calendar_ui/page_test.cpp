// The calendar page driven as a person would: clicks, drags and keys on real widgets,
// checking what is shown and what the store saved.
#include "tests/calendar/paris_time.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/calendar/model/ics_writer.h"
#include "suite/calendar/ui/agenda_view.h"
#include "suite/calendar/ui/calendar_page.h"
#include "suite/calendar/ui/event_editor.h"
#include "suite/calendar/ui/month_view.h"
#include "suite/calendar/ui/search_dialog.h"
#include "suite/calendar/ui/time_grid_view.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

// Gives each test a real page over a real store and library, with the frame parts coming from the
// base class. A test puts events into the store, calls open, sends input to the widgets and then
// reads the store or the widgets. After a change, settle runs before overlays or entry rectangles
// are read.
class CalendarPageTest : public ::testing::Test, protected FrameParts
{
protected:
    // Answers the dialogs with yes, so no test waits for a person. The sample events go but the
    // calendars stay, because add relies on cal-work. Date and today are both fixed at Wednesday
    // 15 April 2026, from which the expected cells and columns are worked out.
    void SetUp() override
    {
        dialogs.setAnswerer([](const QString &) { return true; });
        docId = library.createDoc(QStringLiteral("calendar")).id;
        library.updateDoc(docId, {{QStringLiteral("title"), QStringLiteral("Agenda famille")}});
        CalendarState state = store.state();
        state.events.clear();
        state.currentDate = QDate(2026, 4, 15);
        store.replace(state);
        store.setToday([] { return QDate(2026, 4, 15); });
    }

    // An empty id opens the document made in SetUp. The size is fixed because tests click at pixel
    // positions, and settle lets the layout finish before a rectangle is asked for.
    CalendarPage &open(const QString &id = {})
    {
        frame::RouteMatch route;
        route.pattern = QStringLiteral("/calendar/:id");
        route.params.insert(QStringLiteral("id"), id.isEmpty() ? docId : id);
        page = std::make_unique<CalendarPage>(frame, store, route);
        page->resize(1280, 800);
        page->show();
        settle();
        return *page;
    }


    // Puts the event in cal-work. The returned id is the one the store assigned, and the
    // occurrence ids used below are built on it.
    QString add(const QString &title, const QString &start, const QString &end, bool allDay = false,
                Recurrence recurrence = Recurrence::None)
    {
        CalendarEvent event;
        event.title = title;
        event.startDate = start;
        event.endDate = end;
        event.allDay = allDay;
        event.calendarId = QStringLiteral("cal-work");
        event.recurrence = recurrence;
        return store.createEvent(event).id;
    }

    template <class T = QWidget>
    T *find(const char *name)
    {
        return page->findChild<T *>(QLatin1String(name));
    }

    // Sends the event straight to the widget, so it is handled before the call returns. Qt expects
    // a move to name no button as its cause, while buttons holds what is down after the event,
    // which is why a release passes NoButton.
    static void mouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    static void drag(QWidget *widget, QPoint from, QPoint to)
    {
        mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Multiplying before dividing keeps the steps even and puts the fourth exactly on the
        // target: a pull of 60 px passes 15, 30, 45 and 60. The button stays down during the
        // moves, as in a real drag.
        for (int step = 1; step <= 4; ++step)
            mouse(widget, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        mouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
        settle();
    }

    // Members are destroyed in reverse order, so page goes before the store it refers to, and both
    // go before the storage in the base class.
    CalendarStore store{&storage};
    QString docId;
    std::unique_ptr<CalendarPage> page;
};

} // namespace

TEST_F(CalendarPageTest, UnknownFileShowsNotFoundAndNeverSaves)
{
    open(QStringLiteral("nope"));
    bool notFound = false;
    for (QLabel *label : page->findChildren<QLabel *>())
        notFound |= label->text() == QStringLiteral("Document introuvable");
    EXPECT_TRUE(notFound);
    EXPECT_EQ(find<QLineEdit>("calendarTitle"), nullptr);
    EXPECT_EQ(page->monthView(), nullptr);
    // The document from SetUp is still the only one: an unknown id must not create another.
    EXPECT_EQ(library.docs().size(), 1);
}

TEST_F(CalendarPageTest, TitleSavesAfterThePauseAndWhenLeft)
{
    open();
    auto *title = find<QLineEdit>("calendarTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Agenda famille"));
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Vacances"));
    EXPECT_EQ(library.getDoc(docId)->title, QStringLiteral("Agenda famille")) << "not before the pause";
    EXPECT_EQ(find<QLabel>("saveIndicator")->text(), QStringLiteral("Enregistrement…"));
    // The save waits on the test clock, so advancing it by the delay fires the save without real
    // waiting.
    uiClock().advance(CalendarPage::kTitleDelayMs);
    EXPECT_EQ(library.getDoc(docId)->title, QStringLiteral("Vacances"));
    EXPECT_EQ(find<QLabel>("saveIndicator")->text(), QStringLiteral("Enregistré"));

    QTest::keyClicks(title, QStringLiteral(" 2026"));
    // The clock has not moved since the last key, so the delayed save has not run; destroying the
    // page has to carry it out.
    page.reset();
    EXPECT_EQ(library.getDoc(docId)->title, QStringLiteral("Vacances 2026")) << "a pending save completes when leaving";
}

TEST_F(CalendarPageTest, MonthCellListsThreeThenMoreLinkOpensTheDay)
{
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("Rendez-vous %1").arg(i), QStringLiteral("2026-04-22T0%1:00:00").arg(i + 3),
            QStringLiteral("2026-04-22T0%1:30:00").arg(i + 3));
    open();
    const QStringList texts = page->monthView()->cellTexts(QDate(2026, 4, 22));
    EXPECT_EQ(texts, (QStringList{"03:00 Rendez-vous 0", "04:00 Rendez-vous 1", "05:00 Rendez-vous 2", "+2 de plus"}));

    // Cells are numbered from the first day of the grid, Monday 30 March. 22 April is 23 days on:
    // fourth row, third column.
    const QRect cell = page->monthView()->cellRect(int(QDate(2026, 3, 30).daysTo(QDate(2026, 4, 22))));
    // Below the cell top come 28 px of heading, a 2 px gap and three lines of 19 px, which makes
    // 87; 8 px more lands inside the fourth line, the one that counts the rest.
    const QPoint more(cell.left() + 20, cell.top() + 28 + 2 + 3 * 19 + 8);
    mouse(page->monthView(), QEvent::MouseButtonPress, more, Qt::LeftButton);
    mouse(page->monthView(), QEvent::MouseButtonRelease, more, Qt::NoButton);
    settle();
    EXPECT_EQ(store.state().view, CalendarView::Day);
    EXPECT_EQ(store.state().currentDate, QDate(2026, 4, 22));
}

TEST_F(CalendarPageTest, DraggingAnOccurrenceInTheMonthMovesTheSeriesByTheOffset)
{
    const QString id = add(QStringLiteral("Cours"), QStringLiteral("2026-04-01T08:00:00.000Z"),
                           QStringLiteral("2026-04-01T09:00:00.000Z"), false, Recurrence::Weekly);
    open();
    // The 15 April occurrence dropped on 17 April: two days later, like the whole series.
    const QString occurrence = id + QStringLiteral("_") + QString::number(wall::fromDateTime(QDate(2026, 4, 15), QTime(10, 0)));
    // An occurrence id is the event id, an underscore and the wall time of its start in
    // milliseconds. The 08:00Z start is 10:00 in Paris, so the id is built from 10:00 and not from
    // the UTC hour.
    const QRect from = page->monthView()->entryRect(occurrence);
    ASSERT_TRUE(from.isValid());
    const QRect target = page->monthView()->cellRect(int(QDate(2026, 3, 30).daysTo(QDate(2026, 4, 17))));
    // The drop lands 30 px below the centre, yet only the day of the target cell counts: the hour
    // stays at 08:00Z. The series goes from 1 to 3 April, by the offset of two days, and not to 17
    // April.
    drag(page->monthView(), from.center(), target.center() + QPoint(0, 30));
    EXPECT_EQ(store.event(id)->startDate, QStringLiteral("2026-04-03T08:00:00.000Z"));
    EXPECT_EQ(store.event(id)->endDate, QStringLiteral("2026-04-03T09:00:00.000Z"));
}

TEST_F(CalendarPageTest, WeekGridColumnsDragAndResize)
{
    QStringList ids;
    // The starts are 10:00, 10:10, 10:20 and 10:30 with one common end at 11:30, so the four
    // overlap and have to share the day's width.
    for (int i = 0; i < 4; ++i)
        ids << add(QStringLiteral("Réunion %1").arg(i), QStringLiteral("2026-04-15T10:%1:00").arg(i * 10, 2, 10, QLatin1Char('0')),
                   QStringLiteral("2026-04-15T11:30:00"));
    store.setView(CalendarView::Week);
    open();
    TimeGridBody *body = page->weekView()->body();
    QList<QRect> boxes;
    for (const CalendarEvent &event : store.events())
        boxes << body->occurrenceRects(event.id + QStringLiteral("_") + QString::number(parseEntryTime(event.startDate, LocalClock()).wall)).value(0);
    ASSERT_EQ(boxes.size(), 4);
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(boxes[i].width(), boxes[0].width(), 1);
        EXPECT_GT(boxes[i].left(), boxes[i - 1].left());
    }
    // One hour down (60 px at 60 px per hour) and one day right.
    const int columnWidth = (body->width() - TimeGridModel::kLabelColumn) / 7;
    // Starting from the centre grabs the box for a move rather than a resize. 15 April 10:00
    // becomes 16 April 11:00 local, 09:00Z, and the length of 1 h 30 is kept.
    drag(body, boxes[0].center(), boxes[0].center() + QPoint(columnWidth, 60));
    EXPECT_EQ(store.event(ids[0])->startDate, QStringLiteral("2026-04-16T09:00:00.000Z"));
    EXPECT_EQ(store.event(ids[0])->endDate, QStringLiteral("2026-04-16T10:30:00.000Z"));

    // The bottom strip of the second box, pulled to 13:10, ends at 13:15.
    const QRect second = body->occurrenceRects(ids[1] + QStringLiteral("_")
                                               + QString::number(wall::fromDateTime(QDate(2026, 4, 15), QTime(10, 10)))).value(0);
    // The rectangle is asked for again after the first drag, since taking one box away changes how
    // the others share the width.
    ASSERT_TRUE(second.isValid());
    const QPoint strip(second.center().x(), second.bottom() - 3);
    // At 60 px per hour one pixel is one minute, so y = 790 stands for 13:10. The end goes to the
    // quarter hour, 13:15 local or 11:15Z.
    drag(body, strip, QPoint(strip.x(), 13 * 60 + 10));
    EXPECT_EQ(store.event(ids[1])->endDate, QStringLiteral("2026-04-15T11:15:00.000Z"));
}

TEST_F(CalendarPageTest, WeekAndDayShowEntriesOnEveryDayTheyCover)
{
    const QString fair = add(QStringLiteral("Salon du livre"), QStringLiteral("2026-01-08"), QStringLiteral("2026-01-12"), true);
    const QString dinner = add(QStringLiteral("Dîner"), QStringLiteral("2026-01-09T21:00:00"), QStringLiteral("2026-01-10T01:00:00"));
    store.setWeekStartsMonday(false);
    store.setCurrentDate(QDate(2026, 1, 14));
    store.setView(CalendarView::Week);
    open();
    // The week of 11–17 January: the fair began before it and ends on Monday 12.
    TimeGridHeader *header = page->weekView()->header();
    // Column 0 is Sunday 11 and column 1 Monday 12, the last day included. The start is not
    // rounded because the bar goes on from the week before.
    ASSERT_EQ(header->bars().size(), 1);
    const layout::MonthBar bar = header->bars().first();
    EXPECT_EQ(bar.firstColumn, 0);
    EXPECT_EQ(bar.lastColumn, 1);
    EXPECT_FALSE(bar.roundedStart);
    EXPECT_TRUE(bar.roundedEnd);
    // Reads a pixel from the rendered header, so the bar must be painted and not only laid out.
    const QImage shown = header->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(header->barRect(bar).center() + QPoint(30, 0))), QColor(0x3b82f6)) << "drawn in blue";

    // Monday-first, the week of 5–11 January: Thursday to Sunday, and the dinner on Friday
    // evening and on Saturday until 01:00.
    store.setWeekStartsMonday(true);
    store.setCurrentDate(QDate(2026, 1, 8));
    settle();
    ASSERT_EQ(header->bars().size(), 1);
    EXPECT_EQ(header->bars().first().firstColumn, 3);
    EXPECT_EQ(header->bars().first().lastColumn, 6);
    EXPECT_FALSE(header->bars().first().roundedEnd);
    TimeGridBody *body = page->weekView()->body();
    const QString dinnerOccurrence = dinner + QStringLiteral("_") + QString::number(wall::fromDateTime(QDate(2026, 1, 9), QTime(21, 0)));
    const QList<QRect> pieces = body->occurrenceRects(dinnerOccurrence);
    ASSERT_EQ(pieces.size(), 2);
    const int hour = store.state().hourHeight;
    // Boxes are inset by 1 px at top and bottom. At 60 px per hour the Friday piece runs from 1261
    // up to 1439, and the Saturday one, midnight to 01:00, is 58 px high. The check adds 1 because
    // QRect::bottom() is the last row inside the rectangle.
    EXPECT_EQ(pieces[0].top(), 21 * hour + 1);
    EXPECT_EQ(pieces[0].bottom() + 1, 24 * hour - 1);
    EXPECT_EQ(pieces[1].top(), 1);
    EXPECT_EQ(pieces[1].height(), hour - 2);
    EXPECT_GT(pieces[1].left(), pieces[0].right()) << "on the next day's column";

    // A drag of the part after midnight moves the whole dinner; its foot does not resize.
    drag(body, pieces[1].center(), pieces[1].center() + QPoint(0, hour));
    EXPECT_EQ(store.event(dinner)->startDate, QStringLiteral("2026-01-09T21:00:00.000Z"));
    // The occurrence id changes with the start, now 22:00 local, so the old id would not find it.
    // value(1) is the Saturday piece, midnight to 02:00.
    const QRect moved = body->occurrenceRects(dinner + QStringLiteral("_")
                                              + QString::number(wall::fromDateTime(QDate(2026, 1, 9), QTime(22, 0)))).value(1);
    // The pull starts at the foot of the second piece and covers two hours. The end goes from
    // 02:00 to 04:00 local, which is 03:00Z in January.
    drag(body, QPoint(moved.center().x(), moved.bottom() - 3), QPoint(moved.center().x(), moved.bottom() + 2 * hour));
    EXPECT_EQ(store.event(dinner)->endDate, QStringLiteral("2026-01-10T03:00:00.000Z")) << "moved by an hour, not resized";
    EXPECT_EQ(store.event(fair)->startDate, QStringLiteral("2026-01-08"));

    // The day view of Sunday shows the fair, and the dinner (now 00:00 to 04:00 on
    // Saturday) not at all.
    store.setCurrentDate(QDate(2026, 1, 11));
    store.setView(CalendarView::Day);
    settle();
    EXPECT_EQ(page->dayView()->header()->bars().size(), 1);
    // The id carries the dinner's current start, so an empty list means that Sunday does not show
    // it, not that the id is out of date.
    EXPECT_TRUE(page->dayView()->body()->occurrenceRects(dinner + QStringLiteral("_")
                                                         + QString::number(wall::fromDateTime(QDate(2026, 1, 10), QTime(0, 0)))).isEmpty());
}

TEST_F(CalendarPageTest, MonthListsOnlyWhatItsCellHoldsAndTheEditorsRemindersShowWhole)
{
    // Two bars over 22 April push its list down: the "+N" line still ends inside the cell.
    add(QStringLiteral("Séminaire"), QStringLiteral("2026-04-21"), QStringLiteral("2026-04-23"), true);
    add(QStringLiteral("Salon"), QStringLiteral("2026-04-22"), QStringLiteral("2026-04-24"), true);
    for (int i = 0; i < 5; ++i)
        add(QStringLiteral("Rendez-vous %1").arg(i), QStringLiteral("2026-04-22T0%1:00:00").arg(i + 3),
            QStringLiteral("2026-04-22T0%1:30:00").arg(i + 3));
    open();
    MonthView *month = page->monthView();
    const QRect cell = month->cellRect(int(QDate(2026, 3, 30).daysTo(QDate(2026, 4, 22))));
    const QStringList texts = month->cellTexts(QDate(2026, 4, 22));
    ASSERT_FALSE(texts.isEmpty());
    // The last text is the line counting the hidden entries, so one less is the number of entries
    // listed. The two bars are not among the texts.
    const int listed = int(texts.size()) - 1;
    EXPECT_EQ(texts.last(), QStringLiteral("+%1 de plus").arg(5 - listed));
    // The sum is 28 for the heading, two bars of 18, a gap of 2, the listed lines of 19 and 16 for
    // the last line. One listed entry needs 101 px, two need 120.
    EXPECT_LE(28 + 2 * 18 + 2 + listed * 19 + 16, cell.height());

    store.openEditor();
    settle();
    QWidget *editor = page->overlay("eventEditor");
    ASSERT_TRUE(editor);
    for (int minutes : reminderChoices()) {
        auto *button = editor->findChild<QPushButton *>(QStringLiteral("reminder-%1").arg(minutes));
        ASSERT_TRUE(button);
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 12) << qPrintable(button->text());
        // mapTo brings the button into the editor's coordinates; its whole rectangle must lie
        // inside, so that no button is cut off at the edge.
        EXPECT_TRUE(editor->rect().contains(QRect(button->mapTo(editor, QPoint(0, 0)), button->size())));
    }
}

TEST_F(CalendarPageTest, KeyboardSwitchesViewsAndOnlyEscapeActsInDialogs)
{
    open();
    // Keys go to the view and the page acts on them. The current view is asked for again after
    // each switch, because another widget may then be in front.
    QTest::keyClick(page->monthView(), Qt::Key_W);
    EXPECT_EQ(store.state().view, CalendarView::Week);
    QTest::keyClick(page->currentView(), Qt::Key_Right);
    EXPECT_EQ(store.state().currentDate, QDate(2026, 4, 22));
    QTest::keyClick(page->currentView(), Qt::Key_A);
    EXPECT_EQ(store.state().view, CalendarView::Agenda);
    QTest::keyClick(page->currentView(), Qt::Key_N);
    settle();
    ASSERT_NE(page->overlay("eventEditor"), nullptr);
    QTest::keyClick(page->currentView(), Qt::Key_M);
    EXPECT_EQ(store.state().view, CalendarView::Agenda) << "with a dialog open only Escape acts";
    QTest::keyClick(page->currentView(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(store.ui().editorOpen);
    EXPECT_EQ(page->overlay("eventEditor"), nullptr);
    QTest::keyClick(page->currentView(), Qt::Key_K, Qt::ControlModifier);
    settle();
    auto *search = qobject_cast<SearchDialog *>(page->overlay("searchDialog"));
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search->field(), QStringLiteral("md"));
    EXPECT_EQ(store.state().view, CalendarView::Agenda) << "letters typed in a field are text";
    QTest::keyClick(search->field(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(store.ui().searchOpen);
    EXPECT_EQ(page->overlay("searchDialog"), nullptr);
}

TEST_F(CalendarPageTest, EditorCreatesTimedEventAndWarnsOfConflicts)
{
    add(QStringLiteral("Comité"), QStringLiteral("2026-04-15T14:00:00"), QStringLiteral("2026-04-15T15:00:00"));
    open();
    // With an empty event id the editor starts a new event. Rounded up, it runs from 14:30 to
    // 15:30 and so overlaps Comité, which ends at 15:00.
    store.openEditor({}, QStringLiteral("2026-04-15T14:10:00"));
    settle();
    auto *editor = qobject_cast<EventEditor *>(page->overlay("eventEditor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    // Conflicts are looked for within one calendar, so the warning depends on choosing the
    // calendar Comité is in.
    editor->findChild<QComboBox *>(QStringLiteral("eventCalendar"))->setCurrentIndex(1); // Travail
    settle();
    EXPECT_TRUE(editor->conflictLabel()->isVisibleTo(editor));
    EXPECT_TRUE(editor->conflictLabel()->text().contains(QStringLiteral("Conflit avec : Comité")));
    QTest::keyClicks(editor->titleField(), QStringLiteral("  Point budget "));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("reminder-30")), Qt::LeftButton);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("reminder-5")), Qt::LeftButton);
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(store.events().size(), 2);
    // New events are appended, so the last is the one just saved. Its title is trimmed, and the
    // reminders keep the order of the clicks, 30 before 5.
    const CalendarEvent &saved = store.events().last();
    EXPECT_EQ(saved.title, QStringLiteral("Point budget"));
    EXPECT_EQ(saved.startDate, QStringLiteral("2026-04-15T12:30:00.000Z")) << "14:10 rounds up to 14:30";
    EXPECT_EQ(saved.endDate, QStringLiteral("2026-04-15T13:30:00.000Z"));
    EXPECT_EQ(saved.reminders, (QList<int>{30, 5}));
    EXPECT_EQ(saved.calendarId, QStringLiteral("cal-work"));
    EXPECT_FALSE(store.ui().editorOpen);
}

TEST_F(CalendarPageTest, ExportThenImportGivesEverythingBackWithTheMessage)
{
    CalendarEvent event;
    event.title = QStringLiteral("Cours de chant");
    // iCalendar text needs the semicolon and the comma escaped, and the accented letter takes more
    // than one byte in UTF-8, so this description tests both escaping and encoding.
    event.description = QStringLiteral("Apporter la partition; salle 2, étage 1");
    event.startDate = QStringLiteral("2026-04-07T16:00:00.000Z");
    event.endDate = QStringLiteral("2026-04-07T17:00:00.000Z");
    event.calendarId = QStringLiteral("cal-perso");
    event.recurrence = Recurrence::Weekly;
    event.recurrenceInterval = 2;
    event.recurrenceEnd = QDate(2026, 5, 31);
    event.reminders = {15, 1440};
    store.createEvent(event);
    open();
    QTemporaryDir dir;
    const QString path = dir.filePath(ics::fileName(QStringLiteral("Agenda famille")));
    ASSERT_TRUE(page->exportTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Nimbeo//Calendar//FR\r\n"
                                          "X-WR-CALNAME:Agenda famille\r\nCALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n"));

    // Emptying the store makes sure that the import, and not the event left from before, supplies
    // what is compared.
    CalendarState empty = store.state();
    empty.events.clear();
    store.replace(empty);
    ASSERT_TRUE(page->importFrom(path));
    EXPECT_EQ(dialogs.shown().last(), QStringLiteral("1 événement importé."));
    ASSERT_EQ(store.events().size(), 1);
    // Importing the same file again must recognise the event and leave it alone, so the count
    // stays at one. The message uses the plural for 0 and the singular for 1.
    ASSERT_TRUE(page->importFrom(path));
    EXPECT_EQ(dialogs.shown().last(), QStringLiteral("0 événements importés.\n1 événement déjà présent laissé tel quel."));
    ASSERT_EQ(store.events().size(), 1);
    const CalendarEvent &back = store.events().first();
    EXPECT_EQ(back.description, event.description);
    EXPECT_EQ(back.reminders, event.reminders);
    EXPECT_EQ(back.recurrenceInterval, 2);
    EXPECT_EQ(back.recurrenceEnd, QDate(2026, 5, 31));

    QFile empties(dir.filePath(QStringLiteral("vide.ics")));
    ASSERT_TRUE(empties.open(QIODevice::WriteOnly));
    // A calendar with no entries is read as a count of zero, whereas a missing file makes
    // importFrom return false. The file is closed first so that its bytes are written out before
    // the page reads them.
    empties.write("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    empties.close();
    page->importFrom(empties.fileName());
    EXPECT_EQ(dialogs.shown().last(), QStringLiteral("0 événements importés."));
    EXPECT_FALSE(page->importFrom(dir.filePath(QStringLiteral("absent.ics"))));
    EXPECT_EQ(store.events().size(), 1);
}

TEST_F(CalendarPageTest, SearchEnterOpensTheEventOnItsDay)
{
    add(QStringLiteral("Dîner chez Marc"), QStringLiteral("2026-05-02T19:00:00"), QStringLiteral("2026-05-02T22:00:00"));
    open();
    store.openSearch();
    settle();
    auto *search = qobject_cast<SearchDialog *>(page->overlay("searchDialog"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->message()->text(), QStringLiteral("Tapez pour rechercher parmi vos événements"));
    QTest::keyClicks(search->field(), QStringLiteral("zzz"));
    EXPECT_EQ(search->message()->text(), QStringLiteral("Aucun résultat pour « zzz »"));
    search->field()->clear();
    QTest::keyClicks(search->field(), QStringLiteral("MARC"));
    ASSERT_EQ(search->results()->count(), 1);
    // Return acts from the field, with no row chosen by hand. It closes the search, goes to the
    // event's day and opens the editor.
    QTest::keyClick(search->field(), Qt::Key_Return);
    settle();
    EXPECT_EQ(store.state().view, CalendarView::Day);
    EXPECT_EQ(store.state().currentDate, QDate(2026, 5, 2));
    EXPECT_FALSE(store.ui().searchOpen);
    EXPECT_TRUE(store.ui().editorOpen);
}

TEST_F(CalendarPageTest, TasksShowAsEntriesThatCannotBeOpened)
{
    store.setTaskProvider([] { return QList<DueTask>{{"t1", "Déclarer les impôts", "", QDate(2026, 4, 16), false}}; });
    store.toggleShowTasksAsEvents();
    open();
    EXPECT_EQ(page->monthView()->cellTexts(QDate(2026, 4, 16)), QStringList{"☑ Déclarer les impôts"});
    // A task's occurrence id is built from the prefix task-, the task id and midnight of its due
    // date as the wall time.
    const QRect task = page->monthView()->entryRect(QStringLiteral("task-t1_") + QString::number(wall::fromDate(QDate(2026, 4, 16))));
    ASSERT_TRUE(task.isValid());
    mouse(page->monthView(), QEvent::MouseButtonPress, task.center(), Qt::LeftButton);
    mouse(page->monthView(), QEvent::MouseButtonRelease, task.center(), Qt::NoButton);
    settle();
    EXPECT_FALSE(store.ui().editorOpen);

    store.setView(CalendarView::Agenda);
    // The store has no events here, so turning the tasks off leaves the agenda with nothing to
    // list and its empty label appears.
    store.toggleShowTasksAsEvents();
    settle();
    EXPECT_NE(page->findChild<QLabel *>(QStringLiteral("agendaEmpty")), nullptr);
}
