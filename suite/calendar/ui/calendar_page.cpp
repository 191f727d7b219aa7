/*
 * Builds the page of one calendar document and keeps its widgets in step with the store. Keys,
 * header buttons and view signals change the store rather than the widgets; the store's changed
 * signal then runs refresh, which fills the current view and opens or closes dialogs and popups to
 * match the UI state. Two timers stand between hovering an entry and its preview. The title goes
 * another way, through the record writer into the library. For an unknown document the constructor
 * stops early, and the code that can still run afterwards checks m_stack for that.
 */
#include "calendar_page.h"

#include "agenda_view.h"
#include "calendar_colors.h"
#include "calendar_sidebar.h"
#include "calendar_toolbar.h"
#include "event_editor.h"
#include "event_popups.h"
#include "month_view.h"
#include "search_dialog.h"
#include "settings_dialog.h"
#include "stats_dialog.h"
#include "time_grid_view.h"
#include "year_view.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/calendar/model/ics_reader.h"
#include "suite/calendar/model/ics_writer.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/record_writer.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/missing_document_view.h"
#include "suite/frame/ui/widgets/save_indicator.h"
#include "suite/frame/ui/widgets/typing_field.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace calendar {

namespace {

// What came in, what was already there, and every rule brought in another form.
QString importSummary(const frame::Translator &tr, const ics::ReadResult &result, const CalendarStore::ImportCounts &counts)
{
    const auto count = [&tr](const char16_t *key, int n) { return tr(u"calendar", key, {{QStringLiteral("n"), n}}); };
    // The count of added events is reported even when it is 0; the other counts appear only above
    // zero.
    QStringList lines{count(u"imported", counts.added)};
    if (counts.updated > 0)
        lines.append(count(u"importUpdated", counts.updated));
    if (counts.unchanged > 0)
        lines.append(count(u"importUnchanged", counts.unchanged));
    if (counts.removed > 0)
        lines.append(count(u"importRemoved", counts.removed));
    for (const ics::RuleConversion &conversion : result.conversions) {
        const QString date = period::longDate(conversion.lastDay, tr.lang());
        // Split is tested first, so a split rule gets its own text whether or not it was
        // truncated. The truncated flag only chooses between the two texts for rules turned into
        // single events.
        const char16_t *key = conversion.kind == ics::RuleConversion::Kind::Split ? u"importSplit"
                              : conversion.truncated                              ? u"importSinglesUntil"
                                                                                  : u"importSingles";
        lines.append(tr(u"calendar", key,
                                {{QStringLiteral("title"), conversion.title},
                                 {QStringLiteral("n"), conversion.parts},
                                 {QStringLiteral("date"), date}}));
    }
    if (result.ignoredAlarms > 0)
        lines.append(count(u"importIgnoredAlarms", result.ignoredAlarms));
    return lines.join(QLatin1Char('\n'));
}

// An entry has to be hovered for 350 ms before its preview opens, so brushing past opens none.
// After leaving it there are 200 ms to reach the preview, which stops the closing timer when
// entered.
constexpr int kPreviewOpenMs = 350;
constexpr int kPreviewCloseMs = 200;

// The text becomes the tooltip in either case, so an icon-only button still says what it does.
QPushButton *headerButton(const QString &icon, const QString &text, const char *name, bool iconOnly)
{
    auto *button = new QPushButton(frame::icons::icon(icon), iconOnly ? QString() : text);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 7px 10px; border-radius: 8px; }"
                                         "QPushButton:hover { background: palette(alternate-base); }"));
    return button;
}

} // namespace

CalendarPage::CalendarPage(frame::FrameContext &frame, CalendarStore &store, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_docId(route.param(QStringLiteral("id")))
{
    setObjectName(QStringLiteral("calendarPage"));
    const QString appName = frame.tr.mapEntry(u"apps", u"calendar", u"name");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const std::optional<frame::SuiteDocument> doc = frame.library.getDoc(m_docId);
    // Returns before any signal is connected or the event filter installed, so refresh never runs
    // without its views.
    if (!doc) {
        outer->addWidget(new frame::MissingDocumentView(frame, QStringLiteral("calendar"), this));
        frame::setPageTitle(this, appName);
        return;
    }
    // Has to exist before buildHeader, which connects the title field and the save indicator to
    // it.
    m_writer = new frame::RecordWriter(frame.library, m_docId, kTitleDelayMs, this);
    outer->addWidget(buildHeader());
    // setText does not emit textEdited, so loading the title does not write it back.
    m_title->setText(doc->title);
    frame::setPageTitle(this, appName, doc->title);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_sidebar = new CalendarSidebar(frame, store);
    body->addWidget(m_sidebar);
    auto *main = new QVBoxLayout;
    main->setSpacing(0);
    m_toolbar = new CalendarToolbar(frame, store);
    main->addWidget(m_toolbar);
    m_stack = new QStackedWidget;
    m_year = new YearView;
    m_month = new MonthView;
    m_week = new TimeGridView(7);
    m_day = new TimeGridView(1);
    m_agenda = new AgendaView;
    m_agenda->setLabels({t("todayPrefix"), t("allDay"), t("task"), t("agendaEmpty")});
    // The order of this list has to match the values of CalendarView, because refresh uses the
    // view's number as the index into the stack. A new view needs its place in both.
    for (CalendarViewWidget *view : std::initializer_list<CalendarViewWidget *>{m_year, m_month, m_week, m_day, m_agenda}) {
        m_stack->addWidget(view);
        connectView(view);
    }
    main->addWidget(m_stack, 1);
    body->addLayout(main, 1);
    outer->addLayout(body, 1);

    m_hoverOpen.setSingleShot(true);
    m_hoverOpen.setInterval(kPreviewOpenMs);
    m_hoverClose.setSingleShot(true);
    m_hoverClose.setInterval(kPreviewCloseMs);
    // Takes the entry and position of the last eventHovered. Id and anchor go into the store in
    // one change, so the preview never opens at an older position.
    connect(&m_hoverOpen, &QTimer::timeout, this, [this] {
        const QString id = m_hoverId;
        const QPoint at = m_hoverPos;
        m_store.changeUi([&](CalendarUiState &ui) {
            ui.previewId = id;
            ui.previewAnchor = at;
        });
    });
    connect(&m_hoverClose, &QTimer::timeout, this, [this] {
        // Leaving an entry whose preview never opened changes nothing, which spares a needless
        // refresh.
        if (!m_store.ui().previewId.isEmpty())
            m_store.changeUi([](CalendarUiState &ui) { ui.previewId.clear(); });
    });

    // Store, theme and language all lead to the same full refresh, since colours and texts are
    // part of what the views are given.
    connect(&store, &frame::PersistedStoreBase::changed, this, &CalendarPage::refresh);
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &CalendarPage::refresh);
    connect(&frame.language, &frame::PersistedStoreBase::changed, this, &CalendarPage::refresh);
    // Key presses go to whichever child has the focus. A filter on the application sees them
    // first, so shortcuts work wherever the focus is on the page.
    qApp->installEventFilter(this);
    refresh();
}

CalendarPage::~CalendarPage()
{
    // Also fine after the early return of the constructor: Qt ignores the removal of a filter that
    // was not installed.
    qApp->removeEventFilter(this);
}

QString CalendarPage::t(const char *key) const { return m_frame.tr(u"calendar", QString::fromLatin1(key)); }

QWidget *CalendarPage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("calendarHeader"));
    header->setFixedHeight(58);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(14, 8, 14, 8);
    layout->setSpacing(6);
    auto *back = headerButton(QStringLiteral("arrow-left"), QStringLiteral("Nimbeo"), "backLink", false);
    back->setStyleSheet(back->styleSheet() + QStringLiteral("QPushButton { font-weight: 700; }"));
    connect(back, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("calendar-days"), 22, calcolors::current()));
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("calendarTitle"));
    m_title->setPlaceholderText(t("titlePlaceholder"));
    m_title->setMaximumWidth(320);
    m_title->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid transparent; background: transparent; font-size: 16px; font-weight: 600; }"
                                          "QLineEdit:hover { border-color: palette(mid); } QLineEdit:focus { border-color: palette(highlight); }"));
    // Fires for the user's typing only. Each edit goes to the writer, while the page title follows
    // at once.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_writer->change({{QStringLiteral("title"), text}});
        frame::setPageTitle(this, m_frame.tr.mapEntry(u"apps", u"calendar", u"name"), text);
    });
    // Enter or leaving the field flushes the writer, so the last edit does not wait for the delay.
    connect(m_title, &QLineEdit::editingFinished, m_writer, &frame::RecordWriter::flush);
    auto *indicator = new frame::SaveIndicator(m_frame, *m_writer);
    indicator->setObjectName(QStringLiteral("saveIndicator"));
    indicator->setStyleSheet(indicator->styleSheet() + QStringLiteral("font-size: 12px;"));
    layout->addWidget(back);
    layout->addSpacing(6);
    layout->addWidget(icon);
    layout->addWidget(m_title, 1);
    layout->addWidget(indicator);
    layout->addStretch();

    auto *search = headerButton(QStringLiteral("search"), t("search"), "searchButton", false);
    search->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; background: %2; padding: 6px 12px; border-radius: 8px; color: %3; }")
                              .arg(frame::theme::border().name(), calcolors::faintFill().name(), frame::theme::mutedText().name()));
    search->setMinimumWidth(200);
    auto *stats = headerButton(QStringLiteral("chart-column"), t("stats"), "statsButton", true);
    // Icon and tooltip name the mode a click leads to: a sun while the theme is dark, a moon while
    // it is light. refresh updates both after a switch.
    m_themeButton = headerButton(frame::theme::isDark() ? QStringLiteral("sun") : QStringLiteral("moon"),
                                 frame::theme::isDark() ? t("lightMode") : t("darkMode"), "themeButton", true);
    auto *settings = headerButton(QStringLiteral("settings"), t("settings"), "settingsButton", true);
    auto *shortcuts = headerButton(QStringLiteral("keyboard"), t("shortcuts"), "shortcutsButton", true);
    m_moreButton = headerButton(QStringLiteral("ellipsis"), t("moreOptions"), "moreButton", true);
    for (QPushButton *button : {search, stats, m_themeButton, settings, shortcuts, m_moreButton})
        layout->addWidget(button);
    connect(search, &QPushButton::clicked, this, [this] { m_store.openSearch(); });
    connect(stats, &QPushButton::clicked, this, [this] { m_store.changeUi([](CalendarUiState &ui) { ui.statsOpen = true; }); });
    connect(m_themeButton, &QPushButton::clicked, this, [this] { m_frame.theme.toggle(); });
    connect(settings, &QPushButton::clicked, this, [this] { m_store.changeUi([](CalendarUiState &ui) { ui.settingsOpen = true; }); });
    connect(shortcuts, &QPushButton::clicked, this, [this] { m_store.changeUi([](CalendarUiState &ui) { ui.shortcutsOpen = true; }); });
    connect(m_moreButton, &QPushButton::clicked, this, &CalendarPage::showMenu);
    return header;
}

void CalendarPage::showMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("moreMenu"));
    // popup returns at once while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(frame::icons::icon(QStringLiteral("plus")), t("newEvent"), this, [this] { m_store.openEditor(); });
    menu->addAction(frame::icons::icon(QStringLiteral("calendar-plus")), t("newCalendar"), this, [this] {
        m_sidebar->askNewCalendar();
    });
    menu->addAction(frame::icons::icon(QStringLiteral("file-plus")), t("newFile"), this, [this] {
        const frame::SuiteDocument doc = m_frame.library.createDoc(QStringLiteral("calendar"));
        m_frame.router.push(QStringLiteral("/calendar/") + doc.id);
    });
    menu->addSeparator();
    menu->addAction(frame::icons::icon(QStringLiteral("download")), t("export"), this, [this] {
        // The path is empty when the user cancels the file dialog; then nothing is written.
        const QString path = QFileDialog::getSaveFileName(this, t("export"), ics::fileName(m_title->text()), t("icsFilter"));
        if (!path.isEmpty())
            exportTo(path);
    });
    menu->addAction(frame::icons::icon(QStringLiteral("upload")), t("import"), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, t("import"), QString(), t("icsFilter"));
        if (!path.isEmpty())
            importFrom(path);
    });
    menu->addSeparator();
    QAction *remove = menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xef4444)), t("deleteFile"), this,
                                      &CalendarPage::deleteFile);
    remove->setObjectName(QStringLiteral("deleteFileAction"));
    // Starts 220 pixels left of the button's right edge and 4 below it, so the menu opens inwards
    // from the right side of the page. For a button 40 wide the offset is -180.
    menu->popup(m_moreButton->mapToGlobal(QPoint(m_moreButton->width() - 220, m_moreButton->height() + 4)));
}

void CalendarPage::deleteFile()
{
    const QString question = m_frame.tr(u"calendar", u"confirmDelete", {{QStringLiteral("name"), m_title->text()}});
    // The answer may come after this function has returned, and acting on it leads away from this
    // page. The callback therefore holds the frame and a copy of the id instead of the page
    // itself.
    frame::FrameContext &frame = m_frame;
    const QString id = m_docId;
    m_frame.dialogs.confirm(question, [&frame, id] {
        frame.library.deleteDoc(id);
        frame.router.push(QStringLiteral("/dashboard"));
    });
}

// QSaveFile writes to a temporary file and replaces the target only on commit. If opening, writing
// or committing fails, a file already at that path keeps its content.
bool CalendarPage::exportTo(const QString &path)
{
    // Writes the stored series, not the occurrences of the window now shown, so a repeating event
    // is handed over once with its rule.
    const QByteArray text = ics::write(m_store.events(), m_title->text(), LocalClock());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        m_frame.dialogs.message(t("exportFailed"));
        return false;
    }
    return true;
}

// True means that the file could be opened and its result was reported, even if no event came out
// of it. False means nothing was imported.
bool CalendarPage::importFrom(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_frame.dialogs.message(t("importFailed"));
        return false;
    }
    const ics::ReadResult result = ics::read(file.readAll(), LocalClock());
    const CalendarStore::ImportCounts counts = m_store.importEvents(result.events);
    m_frame.dialogs.message(importSummary(m_frame.tr, result, counts));
    return true;
}

// Every view gets the same connections, so a view only has to emit the signals it needs and does
// not have to know the store.
void CalendarPage::connectView(CalendarViewWidget *view)
{
    connect(view, &CalendarViewWidget::openDay, this, [this](QDate day) {
        // The date goes first, so that the new view already opens on the chosen day instead of
        // showing the former one for a moment.
        m_store.setCurrentDate(day);
        m_store.setView(CalendarView::Day);
    });
    connect(view, &CalendarViewWidget::openMonth, this, [this](QDate day) {
        m_store.setCurrentDate(day);
        m_store.setView(CalendarView::Month);
    });
    connect(view, &CalendarViewWidget::newEventAt, this, [this](const QString &start) { m_store.openEditor({}, start); });
    connect(view, &CalendarViewWidget::eventActivated, this, [this](const QString &id) {
        // Cancels a preview still waiting to open, which would otherwise appear while the editor
        // is open.
        m_hoverOpen.stop();
        m_store.openEditor(id);
    });
    connect(view, &CalendarViewWidget::eventHovered, this, [this](const QString &id, QPoint global) {
        // Moving straight from one entry to another, or back to the one being previewed, must not
        // let the earlier leave close the preview.
        m_hoverClose.stop();
        if (m_store.ui().previewId == id)
            return;
        m_hoverId = id;
        // Popups are children of the page, so the anchor is kept in page coordinates.
        m_hoverPos = mapFromGlobal(global);
        // Starting a running timer restarts it: entering a second entry after 200 ms gives that
        // one its full 350 ms.
        m_hoverOpen.start();
    });
    connect(view, &CalendarViewWidget::hoverLeft, this, [this] {
        // Both timers are touched: the first cancels a preview not yet open, the second closes one
        // that is.
        m_hoverOpen.stop();
        m_hoverClose.start();
    });
    connect(view, &CalendarViewWidget::eventContextMenu, this, [this](const QString &id, QPoint global) {
        m_hoverOpen.stop();
        const QPoint at = mapFromGlobal(global);
        // Dropping the preview and asking for the menu in one change lets a single refresh swap
        // them, so they are not shown together.
        m_store.changeUi([&](CalendarUiState &ui) {
            ui.previewId.clear();
            ui.contextMenuId = id;
            ui.contextMenuAnchor = at;
        });
    });
    connect(view, &CalendarViewWidget::moveRequested, this, [this](const QString &id, int days, int minutes) {
        m_store.moveEvent(id, days, minutes);
    });
    connect(view, &CalendarViewWidget::resizeRequested, this, [this](const QString &id, int endMinute) {
        m_store.resizeEvent(id, endMinute);
    });
}

// The cast holds because the constructor puts nothing but calendar views into the stack. Null when
// the page has no document.
CalendarViewWidget *CalendarPage::currentView() const
{
    return m_stack ? static_cast<CalendarViewWidget *>(m_stack->currentWidget()) : nullptr;
}

QWidget *CalendarPage::overlay(const char *name) const
{
    // Closed overlays linger hidden until their deferred deletion.
    for (QWidget *child : findChildren<QWidget *>(QLatin1String(name)))
        if (child->isVisible())
            return child;
    return nullptr;
}

// Searches what the current view was last given. The pointer leads into m_content and is valid
// only until the next refresh replaces it. The year view has no occurrences, so nothing is found
// there.
const EventOccurrence *CalendarPage::shownOccurrence(const QString &id) const
{
    for (const EventOccurrence &occurrence : m_content.occurrences)
        if (occurrence.id() == id)
            return &occurrence;
    return nullptr;
}

// Builds the content anew from the store on each call, so no view has to track single changes. The
// order matters: the content is stored and shown first, and the popups come last because they look
// their entry up in it.
void CalendarPage::refresh()
{
    const CalendarState &state = m_store.state();
    const LocalClock clock;
    ViewContent content;
    content.currentDate = state.currentDate;
    content.today = m_store.today();
    content.nowWall = clock.nowWall();
    content.weekStartsMonday = state.weekStartsMonday;
    content.showWeekNumbers = state.showWeekNumbers;
    content.showWorkHours = state.showWorkHours;
    content.hourHeight = state.hourHeight;
    content.workHoursStart = state.workHoursStart;
    content.workHoursEnd = state.workHoursEnd;
    content.lang = m_frame.language.lang();
    content.weekdaysShort = m_frame.tr.list(u"calendar", u"weekdaysShort");
    content.weekdayInitials = m_frame.tr.list(u"calendar", u"weekdayInitials");
    content.moreTemplate = t("more");
    content.allDayLabel = t("allDayRow");
    for (const EventCalendar &calendar : state.calendars)
        content.calendars.insert(calendar.id, calendar);
    const auto [first, last] = period::range(state.view, state.currentDate, state.weekStartsMonday);
    if (state.view == CalendarView::Year) {
        // The year view works from stored events, so visibility is applied here. The rule is the
        // one expandOccurrences follows: events of hidden calendars drop out, those of unknown
        // calendars stay.
        for (const CalendarEvent &event : state.events)
            if (!content.calendars.contains(event.calendarId) || content.calendars.value(event.calendarId).visible)
                content.storedEvents.append(event);
    } else {
        content.occurrences = m_store.occurrences(TimeWindow::days(first, last), clock);
    }
    m_content = content;

    // Only the view on top is filled. The others keep older content, which is replaced by the
    // refresh that brings them to the front.
    m_stack->setCurrentIndex(int(state.view));
    currentView()->setContent(m_content);
    TimeGridView *grid = state.view == CalendarView::Week ? m_week : (state.view == CalendarView::Day ? m_day : nullptr);
    // Scrolls on the first grid shown and after each change of view, but not on other refreshes,
    // so editing an event keeps the user's scroll position. Going from week to month and back
    // scrolls again.
    if (grid && (!m_scrolled || m_shownView != state.view)) {
        // Once the grid has its height, or the scroll range is still empty.
        QTimer::singleShot(0, grid, [grid] { grid->scrollToNow(); });
        m_scrolled = true;
    }
    // Set only after the test above, which needs the view of the previous refresh.
    m_shownView = state.view;
    m_sidebar->refresh();
    m_toolbar->refresh();
    m_themeButton->setIcon(frame::icons::icon(frame::theme::isDark() ? QStringLiteral("sun") : QStringLiteral("moon")));
    m_themeButton->setToolTip(frame::theme::isDark() ? t("lightMode") : t("darkMode"));
    syncOverlays();
    syncPopups();
}

void CalendarPage::syncOverlays()
{
    const CalendarUiState &ui = m_store.ui();
    // Brings one dialog in line with its flag: created when wanted and absent, dropped when
    // present and no longer wanted, otherwise left alone with whatever the user has entered.
    auto sync = [this](QPointer<frame::PageOverlay> &slot, bool open, const std::function<frame::PageOverlay *()> &make) {
        if (open && !slot)
            slot = make();
        else if (!open && slot) {
            // The request to close may come from a handler of the dialog itself, so it is hidden
            // now and deleted later. Clearing the slot at once lets a reopening build a new
            // dialog.
            slot->hide();
            slot->deleteLater();
            slot.clear();
        }
    };
    // The editor receives its event and start only in its constructor, so another pair needs
    // another editor. Going from event a to event b turns the key from "a|" into "b|"; the old
    // editor is dropped here and sync below makes the new one.
    const QString editorKey = ui.editingEventId + QLatin1Char('|') + ui.proposedStart;
    if (m_editor && (!ui.editorOpen || editorKey != m_editorKey)) {
        m_editor->hide();
        m_editor->deleteLater();
        m_editor.clear();
    }
    m_editorKey = editorKey;
    sync(m_editor, ui.editorOpen, [&] { return new EventEditor(this, m_frame, m_store, ui.editingEventId, ui.proposedStart); });
    sync(m_settings, ui.settingsOpen, [this] { return new SettingsDialog(this, m_frame, m_store); });
    sync(m_stats, ui.statsOpen, [this] { return new StatsDialog(this, m_frame, m_store); });
    sync(m_search, ui.searchOpen, [this] { return new SearchDialog(this, m_frame, m_store); });
    sync(m_shortcuts, ui.shortcutsOpen, [this] { return new ShortcutsDialog(this, m_frame, m_store); });
    // The most recently asked stays on top.
    for (frame::PageOverlay *overlay : {m_editor.data(), m_settings.data(), m_stats.data(), m_search.data(), m_shortcuts.data()})
        if (overlay)
            overlay->raise();
}

// Preview and menu follow the same steps: drop the popup if another id or none is wanted, then
// create one if an id is set. A change from one entry to another does both in a single call.
void CalendarPage::syncPopups()
{
    const CalendarUiState &ui = m_store.ui();
    if (m_preview && ui.previewId != m_previewShownId) {
        m_preview->hide();
        m_preview->deleteLater();
        m_preview.clear();
    }
    if (!m_preview && !ui.previewId.isEmpty()) {
        // The entry may be gone from the view, for instance after a deletion or a change of date;
        // then no preview is made.
        if (const EventOccurrence *occurrence = shownOccurrence(ui.previewId)) {
            m_preview = new EventPreview(this, m_frame, m_store, *occurrence, ui.previewAnchor);
            // Lets the pointer rest on the preview: entering it stops the closing timer, leaving
            // it starts the 200 ms again.
            connect(m_preview, &EventPreview::hovered, this, [this](bool inside) {
                if (inside)
                    m_hoverClose.stop();
                else
                    m_hoverClose.start();
            });
        }
    }
    // Records what is really shown. If the entry was not found this stays empty, and the next
    // refresh looks for it again.
    m_previewShownId = m_preview ? ui.previewId : QString();
    if (m_menu && ui.contextMenuId != m_menuShownId) {
        m_menu->hide();
        m_menu->deleteLater();
        m_menu.clear();
    }
    // The menu needs only the id, so unlike the preview it does not look the occurrence up.
    if (!m_menu && !ui.contextMenuId.isEmpty())
        m_menu = new EventMenu(this, m_frame, m_store, ui.contextMenuId, ui.contextMenuAnchor);
    m_menuShownId = m_menu ? ui.contextMenuId : QString();
}

// Returns true when the key was used, which makes eventFilter keep it from the focused widget.
// Dialogs are asked first, then the date field, then shortcuts with a modifier, and plain keys
// last.
bool CalendarPage::handleKey(QKeyEvent *event)
{
    const CalendarUiState &ui = m_store.ui();
    const int key = event->key();
    if (ui.anyDialogOpen()) {
        // Other keys go on to the dialog, so no shortcut acts on the calendar behind it.
        if (key != Qt::Key_Escape)
            return false;
        // Closes one dialog per press, starting with the one syncOverlays raises last. With the
        // search over the editor, the first Escape closes the search and the second the editor.
        m_store.changeUi([](CalendarUiState &state) {
            if (state.shortcutsOpen)
                state.shortcutsOpen = false;
            else if (state.searchOpen)
                state.searchOpen = false;
            else if (state.statsOpen)
                state.statsOpen = false;
            else if (state.settingsOpen)
                state.settingsOpen = false;
            else if (state.editorOpen) {
                state.editorOpen = false;
                // Forgets what the editor was opened for as well, since both values form the key
                // that syncOverlays compares.
                state.editingEventId.clear();
                state.proposedStart.clear();
            }
        });
        return true;
    }
    if (ui.goToDateOpen)
        return false; // the date field handles its own keys
    // The key goes on to do its own work: M closes an open preview and also switches to the month.
    // Escape finds no case below, so closing the popups is all it does.
    if (!ui.previewId.isEmpty() || !ui.contextMenuId.isEmpty())
        m_store.closeAllPopups();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (command && key == Qt::Key_K) {
        m_store.openSearch();
        return true;
    }
    // Other combinations stay with the widgets; without this Ctrl+A would switch to the agenda.
    if (command)
        return false;
    switch (key) {
    case Qt::Key_T: m_store.goToToday(); return true;
    case Qt::Key_M: m_store.setView(CalendarView::Month); return true;
    case Qt::Key_W: m_store.setView(CalendarView::Week); return true;
    case Qt::Key_D: m_store.setView(CalendarView::Day); return true;
    case Qt::Key_A: m_store.setView(CalendarView::Agenda); return true;
    case Qt::Key_N: m_store.openEditor(); return true;
    case Qt::Key_Left: m_store.navigatePrev(); return true;
    case Qt::Key_Right: m_store.navigateNext(); return true;
    case Qt::Key_G: m_store.changeUi([](CalendarUiState &state) { state.goToDateOpen = true; }); return true;
    case Qt::Key_Question: m_store.changeUi([](CalendarUiState &state) { state.shortcutsOpen = true; }); return true;
    default: break;
    }
    // Catches keyboard layouts where the key types a question mark but reports another key code.
    if (event->text() == QLatin1String("?")) {
        m_store.changeUi([](CalendarUiState &state) { state.shortcutsOpen = true; });
        return true;
    }
    return false;
}

// Runs for every event of the application, so the cheap tests come first and everything not meant
// for this page is let through by returning false.
bool CalendarPage::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_stack || !isVisible())
        return false;
    // Null for watched objects that are not widgets, such as windows of the platform layer; those
    // count as outside.
    auto *widget = qobject_cast<QWidget *>(watched);
    const bool inside = widget && (widget == this || isAncestorOf(widget));
    if (event->type() == QEvent::KeyPress && inside && widget->window() == window()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // In a text field letters and arrows belong to the text. Only Escape gets through, so a
        // dialog can be closed while typing in it.
        if (frame::isTypingField(watched) && key->key() != Qt::Key_Escape)
            return false;
        return handleKey(key);
    }
    // Presses inside the menu are left alone, or it would be gone before its entry got the click.
    // A press elsewhere is not consumed, so it closes the menu and still reaches what it hit.
    if (event->type() == QEvent::MouseButtonPress && m_menu && widget && widget->window() == window()
        && !(widget == m_menu || m_menu->isAncestorOf(widget))) {
        // A click beside the menu closes it.
        m_store.changeUi([](CalendarUiState &ui) { ui.contextMenuId.clear(); });
    }
    return false;
}

} // namespace calendar
