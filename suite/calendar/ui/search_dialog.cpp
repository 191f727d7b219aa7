/*
 * Builds a search overlay driven by the store and a read-only list of keyboard shortcuts. Text
 * typed in the search field is written to the store's UI state, and the store's changed signal
 * brings it back to refresh(), which runs the query, rebuilds the list and swaps it with a message
 * when nothing is found. A click or Enter goes through choose(), which moves the calendar to the
 * event's day and opens its editor. Neither dialog closes itself: each clears its open flag in the
 * store, which must outlive both because they hold it by reference.
 */
#include "search_dialog.h"

#include "calendar_colors.h"
#include "calendar_view.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/calendar/model/calendar_queries.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace calendar {

SearchDialog::SearchDialog(QWidget *page, frame::FrameContext &frame, CalendarStore &store)
    : frame::PageOverlay(page, 600, QString()), m_frame(frame), m_store(store), m_field(new QLineEdit),
      m_results(new QListWidget), m_message(new QLabel)
{
    setObjectName(QStringLiteral("searchDialog"));
    auto *top = new QHBoxLayout;
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(frame.tr(u"calendar", u"searchPlaceholder"));
    m_field->addAction(frame::icons::icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    m_field->setStyleSheet(QStringLiteral("font-size: 15px; padding: 10px 12px;"));
    auto *hint = new QLabel(frame.tr(u"calendar", u"escHint"));
    hint->setProperty("role", "muted");
    hint->setStyleSheet(QStringLiteral("border: 1px solid palette(mid); border-radius: 6px; padding: 2px 6px; font-size: 11px;"));
    top->addWidget(m_field, 1);
    top->addWidget(hint);
    body()->addLayout(top);
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_results->setFrameShape(QFrame::NoFrame);
    m_results->setMinimumHeight(280);
    m_results->setStyleSheet(QStringLiteral("QListWidget { background: transparent; } QListWidget::item { padding: 8px; border-radius: 8px; }"
                                            "QListWidget::item:selected { background: %1; color: palette(text); }")
                                 .arg(calcolors::hoverFill().name()));
    m_message->setObjectName(QStringLiteral("searchMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setProperty("role", "muted");
    m_message->setMinimumHeight(120);
    body()->addWidget(m_message);
    body()->addWidget(m_results);
    // The stored query is put back before textChanged is connected, so filling the field on
    // opening does not write to the store.
    m_field->setText(store.ui().searchQuery);
    // Focus stays in the field while the list is being used, so the arrow and Enter keys have to
    // be caught here on their way to the field.
    m_field->installEventFilter(this);
    // Only the query is stored here. The list follows through the changed connection below, so a
    // query set from elsewhere in the store refreshes the results too, though not the text in the
    // field.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_store.changeUi([&text](CalendarUiState &ui) { ui.searchQuery = text; });
    });
    connect(&store, &frame::PersistedStoreBase::changed, this, &SearchDialog::refresh);
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_results->row(item)); });
    connect(this, &frame::PageOverlay::dismissed, this, [this] { m_store.changeUi([](CalendarUiState &ui) { ui.searchOpen = false; }); });
    refresh();
    m_field->setFocus();
}

// Runs on every store change, not just on typing, so an edited or deleted event cannot linger in
// the list. Row i of the widget must stay the event at m_found[i], because choose() and the arrow
// keys rely on that match.
void SearchDialog::refresh()
{
    const QString query = m_store.ui().searchQuery;
    // One clock serves both the search and the start times shown below, so both use the same local
    // time rules.
    const LocalClock clock;
    m_found = queries::search(m_store.events(), m_store.calendars(), query, clock);
    // Read before clear(), which resets the current row to -1.
    const int keep = m_results->currentRow();
    m_results->clear();
    const QString lang = m_frame.language.lang();
    for (const CalendarEvent &event : m_found) {
        const EntryTime start = parseEntryTime(event.startDate, clock);
        QString when = period::shortDate(wall::date(start.wall), lang);
        // An all-day event shows its date alone, since its clock time would mean nothing to the
        // reader.
        if (!event.allDay)
            when += QStringLiteral(", ") + clockText(start.wall);
        // The lookup may find no calendar; the line then has an empty name after the dot.
        const EventCalendar *calendar = m_store.calendar(event.calendarId);
        QString line = event.title + QStringLiteral("\n") + when + QStringLiteral(" · ") + (calendar ? calendar->name : QString());
        if (!event.location.isEmpty())
            line += QStringLiteral("   📍 ") + event.location;
        auto *item = new QListWidgetItem(frame::icons::icon(QStringLiteral("circle"), calcolors::chip(event.color)), line);
        m_results->addItem(item);
    }
    // Keeps the selection near where it was. With row 4 selected and only three results left, the
    // bound gives row 2; with no earlier selection, -1 becomes 0, so Enter works at once on the
    // first result.
    if (!m_found.isEmpty())
        m_results->setCurrentRow(qBound(0, keep, int(m_found.size()) - 1));
    // A query of spaces counts as blank and gets the search prompt rather than the "no results"
    // text. The message and the list are never both visible.
    const bool blank = query.trimmed().isEmpty();
    m_message->setVisible(m_found.isEmpty());
    m_results->setVisible(!m_found.isEmpty());
    m_message->setText(blank ? m_frame.tr(u"calendar", u"searchEmpty")
                             : m_frame.tr(u"calendar", u"noResults", {{QStringLiteral("query"), query}}));
}

// Shared by mouse and keyboard. The date and view are set first and the search flag is cleared
// before the editor opens, so the editor comes up over the day of the event.
void SearchDialog::choose(int row)
{
    // Enter with an empty list arrives here with row -1.
    if (row < 0 || row >= m_found.size())
        return;
    // A copy, not a reference: the store calls below can trigger refresh(), which replaces m_found
    // while the event's id is still needed.
    const CalendarEvent event = m_found[row];
    const EntryTime start = parseEntryTime(event.startDate, LocalClock());
    m_store.setCurrentDate(wall::date(start.wall));
    m_store.setView(CalendarView::Day);
    m_store.changeUi([](CalendarUiState &ui) { ui.searchOpen = false; });
    m_store.openEditor(event.id);
}

// Returning true keeps a key from the line edit. Other keys, and the arrows when there are no
// results, go on to the base class.
bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int row = m_results->currentRow();
        if (key->key() == Qt::Key_Down && !m_found.isEmpty()) {
            // Stops at the last row instead of wrapping: with three results, row 2 stays at row 2.
            m_results->setCurrentRow(qMin(row + 1, int(m_found.size()) - 1));
            return true;
        }
        if (key->key() == Qt::Key_Up && !m_found.isEmpty()) {
            m_results->setCurrentRow(qMax(row - 1, 0));
            return true;
        }
        // Swallowed even when no row is selected, so Enter has no other effect in this dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose(row);
            return true;
        }
    }
    return frame::PageOverlay::eventFilter(watched, event);
}

ShortcutsDialog::ShortcutsDialog(QWidget *page, frame::FrameContext &frame, CalendarStore &store)
    : frame::PageOverlay(page, 460, frame.tr(u"calendar", u"shortcutsTitle"))
{
    setObjectName(QStringLiteral("shortcutsDialog"));
    // Turns the plain key into the string that the translator takes, which keeps the table below
    // short.
    auto t = [&frame](const char *key) { return frame.tr(u"calendar", QString::fromLatin1(key)); };
    // Each section is a heading with pairs of description and key. The table is for display only
    // and binds nothing, so it has to be kept in step by hand with the code that handles the keys.
    const QList<QPair<QString, QList<QPair<QString, QString>>>> sections = {
        {t("navigation"),
         {{t("prevPeriod"), QStringLiteral("←")}, {t("nextPeriod"), QStringLiteral("→")}, {t("backToToday"), QStringLiteral("T")},
          {t("goToDate"), QStringLiteral("G")}, {t("searchEvent"), QStringLiteral("Ctrl+K")}}},
        {t("views"),
         {{t("monthView"), QStringLiteral("M")}, {t("weekView"), QStringLiteral("W")}, {t("dayView"), QStringLiteral("D")},
          {t("agendaView"), QStringLiteral("A")}}},
        {t("eventsSection"),
         {{t("newEvent"), QStringLiteral("N")}, {t("closeCancel"), t("escHint")}, {t("showShortcuts"), QStringLiteral("?")}}},
    };
    for (const auto &section : sections) {
        auto *heading = new QLabel(section.first);
        heading->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 12px; text-transform: uppercase;"));
        heading->setProperty("role", "muted");
        body()->addWidget(heading);
        // A new grid per section, with rows counted from 0 again, so column widths are worked out
        // for each section separately.
        auto *grid = new QGridLayout;
        grid->setVerticalSpacing(6);
        int row = 0;
        for (const auto &entry : section.second) {
            grid->addWidget(new QLabel(entry.first), row, 0);
            auto *key = new QLabel(entry.second);
            key->setAlignment(Qt::AlignCenter);
            key->setStyleSheet(QStringLiteral("border: 1px solid palette(mid); border-radius: 6px; padding: 2px 8px; font-family: monospace;"));
            grid->addWidget(key, row, 1, Qt::AlignRight);
            ++row;
        }
        body()->addLayout(grid);
    }
    auto *footer = new QLabel(t("shortcutsFooter"));
    footer->setProperty("role", "muted");
    footer->setAlignment(Qt::AlignCenter);
    body()->addWidget(footer);
    connect(this, &frame::PageOverlay::dismissed, this, [&store] {
        store.changeUi([](CalendarUiState &ui) { ui.shortcutsOpen = false; });
    });
}

} // namespace calendar
