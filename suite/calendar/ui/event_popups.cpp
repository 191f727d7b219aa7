/*
 * Builds two floating cards as child widgets of a page: a details card for one occurrence, and a
 * short menu of actions. Each constructor does the whole job: it lays out the content, settles the
 * size, asks placeInside for a position that fits the page, then shows and raises itself. The
 * buttons act through the store, which the click handlers hold by reference, so the store has to
 * outlive both cards. Ids are copied into the handlers instead, because the references passed to a
 * constructor need not last until a click.
 */
#include "event_popups.h"

#include "calendar_colors.h"
#include "calendar_view.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendar {

// Keeps a margin of 8 pixels to the page's edges. On a page 800 wide, a box 256 wide with its
// anchor at 700 and an offset of 12 asks for 712 and gets 536, which is 800 - 256 - 8.
QPoint placeInside(const QWidget *page, QPoint anchor, QSize size, QPoint offset)
{
    QPoint at = anchor + offset;
    // The inner qMax keeps the upper bound from falling below 8, as qBound needs a minimum no
    // greater than its maximum. A box larger than the page therefore starts at 8 and runs over the
    // far edge.
    at.setX(qBound(8, at.x(), qMax(8, page->width() - size.width() - 8)));
    at.setY(qBound(8, at.y(), qMax(8, page->height() - size.height() - 8)));
    return at;
}

namespace {

// The widget takes ownership of the effect, so nothing has to delete it. A widget holds one
// graphics effect at a time, and setting another would replace the shadow.
void addShadow(QWidget *widget)
{
    auto *shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 70));
    widget->setGraphicsEffect(shadow);
}

QLabel *infoLine(const QString &icon, const QString &text)
{
    auto *label = new QLabel;
    // Plain text is forced because calendar names and locations pass through here; a label left to
    // detect the format could read tags in them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setProperty("role", "muted");
    Q_UNUSED(icon);
    return label;
}

} // namespace

EventPreview::EventPreview(QWidget *page, frame::FrameContext &frame, CalendarStore &store, const EventOccurrence &occurrence,
                           QPoint anchor)
    : QFrame(page)
{
    setObjectName(QStringLiteral("eventPreview"));
    setProperty("role", "card");
    // The width is fixed and the labels wrap, so only the height varies with the content.
    // adjustSize works it out at the end.
    setFixedWidth(256);
    addShadow(this);
    const QString lang = frame.language.lang();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(6);
    auto *strip = new QWidget;
    strip->setFixedHeight(6);
    // Only the top corners are rounded, since the strip lies along the top edge of the card with
    // no margin around it.
    strip->setStyleSheet(QStringLiteral("background: %1; border-top-left-radius: 14px; border-top-right-radius: 14px;")
                             .arg(calcolors::chip(occurrence.event.color).name()));
    layout->addWidget(strip);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(14, 4, 14, 0);
    content->setSpacing(5);
    auto *title = new QLabel(occurrence.event.title);
    title->setObjectName(QStringLiteral("previewTitle"));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    content->addWidget(title);
    QString when = period::shortDate(occurrence.startDay(), lang);
    // An all-day occurrence shows just its date; a timed one adds its start and its shown end, as
    // in "date, start – end".
    if (!occurrence.allDay())
        when += QStringLiteral(", ") + clockText(occurrence.startWall) + QStringLiteral(" – ") + clockText(occurrence.shownEndWall());
    auto *date = infoLine(QStringLiteral("clock"), when);
    date->setObjectName(QStringLiteral("previewDate"));
    content->addWidget(date);
    // The lookup can give null, and then the card simply has no calendar line.
    if (const EventCalendar *calendar = store.calendar(occurrence.event.calendarId))
        content->addWidget(infoLine(QStringLiteral("calendar"), calendar->name));
    if (!occurrence.event.location.isEmpty())
        content->addWidget(infoLine(QStringLiteral("map-pin"), QStringLiteral("📍 ") + occurrence.event.location));
    auto *buttons = new QHBoxLayout;
    auto *edit = new QPushButton(frame::icons::icon(QStringLiteral("pencil")), frame.tr(u"calendar", u"edit"));
    edit->setObjectName(QStringLiteral("previewEdit"));
    auto *duplicate = new QPushButton(frame::icons::icon(QStringLiteral("copy")), frame.tr(u"calendar", u"duplicate"));
    duplicate->setObjectName(QStringLiteral("previewDuplicate"));
    buttons->addWidget(edit);
    buttons->addWidget(duplicate);
    content->addSpacing(4);
    content->addLayout(buttons);
    layout->addLayout(content);
    // Copied out because the handlers run long after this constructor, when the occurrence
    // reference may no longer be valid.
    const QString id = occurrence.event.id;
    connect(edit, &QPushButton::clicked, this, [&store, id] { store.openEditor(id); });
    connect(duplicate, &QPushButton::clicked, this, [&store, id] {
        store.duplicateEvent(id);
        store.closeAllPopups();
    });
    // The size must be final before the move: placeInside clamps with size(), and an earlier value
    // would put the card in the wrong place near an edge.
    adjustSize();
    move(placeInside(page, anchor, size(), QPoint(12, 0)));
    show();
    // Raised above its sibling widgets on the page, which could otherwise cover it.
    raise();
}

// Together with leaveEvent this tells the owner whether the pointer is over the card, so that it
// can treat the card as part of the hovered area.
void EventPreview::enterEvent(QEnterEvent *) { Q_EMIT hovered(true); }
void EventPreview::leaveEvent(QEvent *) { Q_EMIT hovered(false); }

EventMenu::EventMenu(QWidget *page, frame::FrameContext &frame, CalendarStore &store, const QString &occurrenceId, QPoint anchor)
    : QFrame(page)
{
    setObjectName(QStringLiteral("eventMenu"));
    setProperty("role", "card");
    // The size is set outright, so placeInside can use size() below without a call to adjustSize.
    setFixedSize(192, 130);
    addShadow(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    // Makes one menu row and returns its button for connecting. An invalid colour, passed as {},
    // leaves the text colour out of the style sheet; a valid one tints both the icon and the text.
    auto item = [&](const char *name, const QString &icon, const QString &text, const QColor &colour) {
        auto *button = new QPushButton(frame::icons::icon(icon, colour), text);
        button->setObjectName(QLatin1String(name));
        button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; background: transparent; padding: 8px 10px; %1 }"
                                             "QPushButton:hover { background: %2; }")
                                  .arg(colour.isValid() ? QStringLiteral("color: %1;").arg(colour.name()) : QString(),
                                       calcolors::hoverFill().name()));
        layout->addWidget(button);
        return button;
    };
    auto *edit = item("menuEdit", QStringLiteral("pencil"), frame.tr(u"calendar", u"edit"), {});
    auto *duplicate = item("menuDuplicate", QStringLiteral("copy"), frame.tr(u"calendar", u"duplicate"), {});
    auto *remove = item("menuDelete", QStringLiteral("trash-2"), frame.tr(u"calendar", u"delete"), QColor(0xef4444));
    connect(edit, &QPushButton::clicked, this, [&store, occurrenceId] { store.openEditor(occurrenceId); });
    connect(duplicate, &QPushButton::clicked, this, [&store, occurrenceId] {
        store.duplicateEvent(occurrenceId);
        store.closeAllPopups();
    });
    // The confirmation callback captures the store and the id but not this menu, so it still works
    // once the popups have been closed.
    connect(remove, &QPushButton::clicked, this, [&frame, &store, occurrenceId] {
        const CalendarEvent *event = store.event(occurrenceId);
        // A missing event or an empty title falls back to a generic phrase, so the question never
        // shows a blank name. The name is a separate string, taken before the popups close and the
        // dialog opens.
        const QString name = event && !event->title.isEmpty() ? event->title : frame.tr(u"calendar", u"thisEvent");
        store.closeAllPopups();
        frame.dialogs.confirm(frame.tr(u"calendar", u"confirmDelete", {{QStringLiteral("name"), name}}),
                              [&store, occurrenceId] { store.deleteEvent(occurrenceId); });
    });
    move(placeInside(page, anchor, size(), QPoint(0, 0)));
    show();
    raise();
}

} // namespace calendar
