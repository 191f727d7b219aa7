/*
 * Builds the notes screen around one shared NotesStore and keeps the two in step. Clicks, keys and
 * menu choices mostly change the store and nothing else; its changed signal runs refresh(), which
 * redraws the sidebar, list, editor and panels from the new state and ends in syncOverlays(),
 * where the search, statistics, settings, shortcuts and context menu surfaces are created or
 * dropped. The assistant panel, the sort menu and the "more" menu are the exceptions, opened
 * straight from their buttons. The editor is flushed before a note is created, exported or
 * imported. An id matching neither a document nor a note stops construction at a placeholder, so
 * later entry points test m_editor for null.
 */
#include "notes_page.h"

#include "note_editor.h"
#include "note_editor_panel.h"
#include "note_list_view.h"
#include "notes_side_panels.h"
#include "notes_sidebar.h"
#include "notes_ui_common.h"
#include "notes_windows.h"
#include "suite/common/json_fields.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/record_writer.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/missing_document_view.h"
#include "suite/frame/ui/widgets/save_indicator.h"
#include "suite/frame/ui/widgets/typing_field.h"
#include "suite/notes/model/note_exchange.h"
#include "suite/notes/model/note_queries.h"
#include "suite/notes/model/note_reminders.h"
#include "suite/notes/model/notes_assistant.h"
#include "suite/notes/model/notes_store.h"
#include "suite/frame/model/notifications/desktop_notifier.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace notes {
namespace {

// 20 MiB, or 20,971,520 bytes. A file of exactly this size is still accepted, because importFile()
// refuses only larger ones.
constexpr qint64 kMaxImportBytes = 20 * 1024 * 1024;

} // namespace

// The id in the route may name a library document or a single note, and the two lookups are
// independent. The build order matters: m_writer must exist before buildHeader(),
// buildListColumn() must run before the m_list signals are connected, and the first refresh()
// needs all the panels in place.
NotesPage::NotesPage(frame::FrameContext &frame, NotesStore &store, frame::AiSettingsStore &ai, const frame::RouteMatch &route,
                     NotesPageOptions options, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_ai(ai), m_docId(route.param(QStringLiteral("id"))),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("notesPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const std::optional<frame::SuiteDocument> doc = frame.library.getDoc(m_docId);
    const Note *addressed = store.state().note(m_docId);
    // This return leaves the editor, the event filter and the reminders unset. refresh(),
    // eventFilter() and the destructor therefore check their pointers before using them.
    if (!doc && !addressed) {
        outer->addWidget(new frame::MissingDocumentView(frame, QStringLiteral("notes"), this));
        frame::setPageTitle(this, QStringLiteral("Notes"));
        return;
    }
    // The notebook filter is cleared before selecting, so the addressed note is not hidden behind
    // a notebook chosen earlier.
    if (addressed) {
        // The documents page opens a note by its own id.
        store.selectNotebook({});
        store.selectNote(addressed->id);
    }
    // A page opened through a note id has no document record, so the writer gets an empty id. The
    // header then disables the title field, and no title edit can reach the writer.
    m_writer = new frame::RecordWriter(frame.library, doc ? m_docId : QString(), kTitleDelayMs, this);
    outer->addWidget(buildHeader(doc ? doc->title : QString(), doc.has_value()));
    frame::setPageTitle(this, QStringLiteral("Notes"), doc ? doc->title : QString());

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_sidebar = new NotesSidebar(frame, store);
    body->addWidget(m_sidebar);
    m_listColumn = buildListColumn();
    body->addWidget(m_listColumn);
    m_editor = new NoteEditorPanel(frame, store);
    body->addWidget(m_editor, 1);
    m_versions = new VersionsPanel(frame, store);
    body->addWidget(m_versions);
    // Created before its panel, which receives it by reference, and parented to the page so that
    // it lives as long as the page does.
    m_assistant = new NotesAssistant(frame.network, ai, this);
    if (!m_options.aiBaseUrl.isEmpty())
        m_assistant->setBaseUrl(m_options.aiBaseUrl);
    m_assistantPanel = new AssistantPanel(frame, store, *m_assistant);
    m_assistantPanel->hide();
    body->addWidget(m_assistantPanel);
    outer->addLayout(body, 1);

    connect(m_sidebar, &NotesSidebar::settingsRequested, this, [this] { m_store.openSettings(); });
    connect(m_editor, &NoteEditorPanel::versionSaved, this, [this] { m_store.openVersionHistory(); });
    // The panel only asks for a toggle; the direction is read from the store at that moment, so
    // the button and the panel cannot drift apart.
    connect(m_editor, &NoteEditorPanel::versionsToggled, this, [this] {
        m_store.state().showVersionHistory ? m_store.closeVersionHistory() : m_store.openVersionHistory();
    });
    connect(m_editor, &NoteEditorPanel::focusToggled, this, [this] { m_store.toggleFocusMode(); });
    // The link opener decides whether an address may be opened. A false result is shown to the
    // user as a refusal instead of being dropped silently.
    connect(m_editor->editor(), &NoteEditor::linkClicked, this, [this](const QString &href) {
        if (!m_frame.links.open(QUrl(href)))
            m_frame.dialogs.message(notesText(m_frame, "linkRefused"));
    });
    // Restoring a version changes the text underneath the editor, so the editor is told to reload.
    connect(m_versions, &VersionsPanel::restored, m_editor, &NoteEditorPanel::reload);
    // Hiding the panel this way bypasses its button, so the button is unchecked by hand.
    // setChecked() does not emit clicked, so the handler in buildHeader() does not run again.
    connect(m_assistantPanel, &AssistantPanel::closeRequested, this, [this] {
        m_assistantPanel->hide();
        m_aiButton->setChecked(false);
    });
    connect(m_list, &NoteListView::noteClicked, this, [this](const QString &id) { m_store.selectNote(id); });
    connect(m_list, &NoteListView::restoreClicked, this, [this](const QString &id) { m_store.restoreNote(id); });
    // The list reports a global position, but the menu is a child widget placed with move(), so
    // the point is converted to page coordinates before it is stored.
    connect(m_list, &NoteListView::contextMenuAt, this, [this](const QString &id, const QPoint &global) {
        m_store.openContextMenu(id, mapFromGlobal(global));
    });

    // The reminders take the same injected clock as now(), so both agree on the time. The clock is
    // set before start() is called at the end of the constructor.
    m_reminders = new NoteReminders(store, frame.notifier, this);
    if (m_options.clock)
        m_reminders->setClock(m_options.clock);

    // Store, theme and language changes share one full refresh, so a handler that changes the
    // store has no widgets to update itself.
    connect(&store, &frame::PersistedStoreBase::changed, this, &NotesPage::refresh);
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &NotesPage::refresh);
    connect(&frame.language, &frame::PersistedStoreBase::changed, this, &NotesPage::refresh);
    // Installed on the application, not on the page, because key and mouse events go to child
    // widgets first and the page would otherwise see only what they ignore.
    qApp->installEventFilter(this);
    refresh();
    m_reminders->start();
}

// Pending text and title edits are written here. The child widgets are still alive in this body,
// since QObject deletes children only in the base destructor. Both pointers are null when the page
// showed the missing document placeholder.
NotesPage::~NotesPage()
{
    qApp->removeEventFilter(this);
    if (m_editor)
        m_editor->flush();
    if (m_writer)
        m_writer->flush();
}

// The one source of time for the page: the injected clock if there is one, otherwise the current
// UTC time.
QDateTime NotesPage::now() const { return m_options.clock ? m_options.clock() : QDateTime::currentDateTimeUtc(); }

// Needs m_writer to be set, since the title field connects to it and the save indicator takes it
// by reference. Without a document record the title field is disabled and the indicator hidden,
// but the rest of the header works as usual.
QWidget *NotesPage::buildHeader(const QString &title, bool hasRecord)
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("notesHeader"));
    header->setFixedHeight(56);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(4);
    auto *back = flatButton(QStringLiteral("arrow-left"), QStringLiteral("Nimbeo"), QStringLiteral("backLink"));
    addThemedSheet(back, [=] { return QStringLiteral("QPushButton { font-weight: 700; }"); });
    connect(back, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("notebook-pen"), 22, frame::theme::step("amber-500")));
    m_fileTitle = new QLineEdit(title);
    m_fileTitle->setObjectName(QStringLiteral("fileTitle"));
    m_fileTitle->setPlaceholderText(notesText(m_frame, "filePlaceholder"));
    m_fileTitle->setMaximumWidth(280);
    m_fileTitle->setEnabled(hasRecord);
    // The colours are looked up inside the lambda, so each time it runs it picks up the palette in
    // force at that moment.
    setThemedSheet(m_fileTitle, [=] { return QStringLiteral("QLineEdit { border: 1px solid transparent; background: transparent; font-size: 16px; font-weight: 600; border-radius: 6px; padding: 2px 6px; }"
                                              "QLineEdit:hover { border-color: %1; } QLineEdit:focus { border-color: %2; }")
                                   .arg(frame::theme::border().name(), frame::theme::step("amber-400").name()); });
    // textEdited fires for typing only, not for setText(), so filling the field from code never
    // queues a write. The window title follows each keystroke, while the record is written after
    // the writer's delay.
    connect(m_fileTitle, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_writer->change({{QStringLiteral("title"), text}});
        frame::setPageTitle(this, QStringLiteral("Notes"), text);
    });
    // Enter or loss of focus writes the title at once instead of waiting for the delay to run out.
    connect(m_fileTitle, &QLineEdit::editingFinished, m_writer, &frame::RecordWriter::flush);
    auto *indicator = new frame::SaveIndicator(m_frame, *m_writer);
    indicator->setObjectName(QStringLiteral("saveIndicator"));
    addThemedSheet(indicator, [=] { return QStringLiteral("font-size: 12px;"); });
    indicator->setVisible(hasRecord);
    layout->addWidget(back);
    layout->addSpacing(6);
    layout->addWidget(icon);
    layout->addWidget(m_fileTitle, 1);
    layout->addWidget(indicator);
    layout->addStretch();

    auto *create = primaryButton(notesText(m_frame, "newNote"), QStringLiteral("headerNewNote"));
    create->setIcon(frame::icons::icon(QStringLiteral("plus"), Qt::white));
    connect(create, &QPushButton::clicked, this, &NotesPage::newNote);
    m_aiButton = flatButton(QStringLiteral("sparkles"), notesText(m_frame, "assistant"), QStringLiteral("aiButton"), true);
    m_aiButton->setCheckable(true);
    auto *search = flatButton(QStringLiteral("search"), notesText(m_frame, "searchTip"), QStringLiteral("searchButton"), true);
    m_statsButton = flatButton(QStringLiteral("chart-column"), notesText(m_frame, "statistics"), QStringLiteral("statsButton"), true);
    m_statsButton->setCheckable(true);
    m_themeButton = flatButton(frame::theme::isDark() ? QStringLiteral("sun") : QStringLiteral("moon"), notesText(m_frame, "theme"), QStringLiteral("themeButton"), true);
    auto *settings = flatButton(QStringLiteral("settings"), notesText(m_frame, "settingsTitle"), QStringLiteral("settingsButton"), true);
    auto *shortcuts = flatButton(QStringLiteral("keyboard"), notesText(m_frame, "shortcutsTip"), QStringLiteral("shortcutsButton"), true);
    m_moreButton = flatButton(QStringLiteral("ellipsis"), notesText(m_frame, "more"), QStringLiteral("moreButton"), true);
    layout->addWidget(create);
    layout->addSpacing(6);
    for (QPushButton *button : {m_aiButton, search, m_statsButton, m_themeButton, settings, shortcuts, m_moreButton})
        layout->addWidget(button);
    // m_assistantPanel does not exist yet when this is connected. The lambda reads the member on
    // each click, by which time the constructor has filled it in.
    connect(m_aiButton, &QPushButton::clicked, this, [this](bool on) { m_assistantPanel->setVisible(on); });
    connect(search, &QPushButton::clicked, this, [this] { m_store.openSearch(); });
    // A checkable button flips itself on click, but the store decides what is shown: refresh()
    // sets the check mark again from showStats, which also covers closing the window with Escape.
    connect(m_statsButton, &QPushButton::clicked, this, [this] {
        m_store.state().showStats ? m_store.closeStats() : m_store.openStats();
    });
    connect(m_themeButton, &QPushButton::clicked, this, [this] { m_frame.theme.toggle(); });
    connect(settings, &QPushButton::clicked, this, [this] { m_store.openSettings(); });
    connect(shortcuts, &QPushButton::clicked, this, [this] { m_store.openKeyboardShortcuts(); });
    connect(m_moreButton, &QPushButton::clicked, this, &NotesPage::showMenu);
    return header;
}

// Creates m_list, which the constructor connects right afterwards. The list and the empty message
// share a stack, and refresh() picks between them by index.
QWidget *NotesPage::buildListColumn()
{
    auto *column = new QFrame;
    column->setObjectName(QStringLiteral("noteListColumn"));
    column->setFixedWidth(310);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(16, 0, 10, 0);
    m_listHeading = new QLabel;
    m_listHeading->setObjectName(QStringLiteral("listHeading"));
    m_listHeading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    m_sortButton = flatButton(QStringLiteral("arrow-down-wide-narrow"), notesText(m_frame, "sort"), QStringLiteral("sortButton"), true);
    connect(m_sortButton, &QPushButton::clicked, this, [this] {
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("sortMenu"));
        // Each click builds a new menu, so it must delete itself on closing or old ones would pile
        // up under the page.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QList<QPair<const char *, QString>> orders = {{"sortUpdated", QStringLiteral("updatedAt")},
                                                             {"sortCreated", QStringLiteral("createdAt")},
                                                             {"sortTitle", QStringLiteral("title")}};
        for (const auto &[key, order] : orders) {
            // The order is captured by value because popup() returns at once: the local list is
            // gone long before an entry is chosen.
            QAction *action = menu->addAction(notesText(m_frame, key), this, [this, order] { m_store.setSortOrder(order); });
            action->setCheckable(true);
            action->setChecked(m_store.state().sortOrder == order);
        }
        menu->popup(m_sortButton->mapToGlobal(QPoint(0, m_sortButton->height())));
    });
    m_listNewButton = flatButton(QStringLiteral("plus"), notesText(m_frame, "newNoteTip"), QStringLiteral("listNewNote"), true);
    connect(m_listNewButton, &QPushButton::clicked, this, &NotesPage::newNote);
    head->addWidget(m_listHeading, 1);
    head->addWidget(m_sortButton);
    head->addWidget(m_listNewButton);
    layout->addLayout(head);
    m_listStack = new QStackedWidget;
    m_list = new NoteListView;
    m_listEmpty = new QLabel;
    m_listEmpty->setObjectName(QStringLiteral("listEmpty"));
    m_listEmpty->setAlignment(Qt::AlignCenter);
    m_listEmpty->setWordWrap(true);
    setThemedSheet(m_listEmpty, [=] { return QStringLiteral("color: %1; padding: 24px;").arg(frame::theme::mutedText().name()); });
    // The order of these two calls is relied on: index 0 is the list and index 1 the empty
    // message, as refresh() assumes.
    m_listStack->addWidget(m_list);
    m_listStack->addWidget(m_listEmpty);
    layout->addWidget(m_listStack, 1);
    return column;
}

// Shared by the header button, the list button, the "more" menu and Ctrl+N.
void NotesPage::newNote()
{
    // Flushed before anything else, so that text still pending in the editor is saved while its
    // own note is the selected one.
    m_editor->flush();
    const NotesState &state = m_store.state();
    // A note made while the trash is shown goes to the default notebook, not into a
    // notebook that does not exist.
    if (state.inTrash())
        m_store.selectNotebook({});
    const Note note = m_store.createNote();
    Q_UNUSED(note);
    // Focus waits for the next turn of the event loop, after the refresh and the click that led
    // here have finished. With m_editor as the context object, the call is dropped if the editor
    // is destroyed first.
    QTimer::singleShot(0, m_editor, [this] { m_editor->titleField()->setFocus(); });
}

// Redraws the whole page from the store, and changes no note itself. It runs on each store, theme
// or language change and once from the constructor.
void NotesPage::refresh()
{
    // A changed signal raised while a refresh is running is dropped, not queued, which prevents
    // recursion. The flag is cleared only on the last line, so an early return added in between
    // would stop all later refreshes.
    if (m_refreshing || !m_editor)
        return;
    m_refreshing = true;
    const NotesState &state = m_store.state();
    const QDateTime current = now();
    const bool dark = m_frame.theme.isDark();
    // A style sheet polishes every child again: only when the palette changed.
    if (m_styledDark != int(dark)) {
        if (m_styledDark >= 0)
            restyle(this);
        // m_styledDark is negative until the first pass. That pass skips restyle(), because the
        // widgets have just been built with the current palette; later passes restyle only when
        // light and dark swap.
        m_styledDark = int(dark);
        setStyleSheet(QStringLiteral("QFrame#notesHeader { background: %1; border-bottom: 1px solid %2; }"
                                 "QFrame#notesSidebar, QWidget#sidebarContent { background: %3; }"
                                 "QFrame#notesSidebar { border-right: 1px solid %2; }"
                                 "QFrame#noteListColumn { background: %1; border-right: 1px solid %2; }"
                                 "QFrame#noteEditorPanel { background: %1; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name(),
                           dark ? frame::theme::step("slate-900").name() : frame::theme::step("slate-50").name()));
    }
    m_themeButton->setIcon(frame::icons::icon(dark ? QStringLiteral("sun") : QStringLiteral("moon")));
    m_sidebar->setVisible(!state.focusMode);
    m_listColumn->setVisible(!state.focusMode);
    m_sidebar->refresh(current);

    // The most specific view wins: trash, then tag, then notebook, then all notes. With the tag
    // "idea" and a notebook both selected, the heading reads "#idea". A selected notebook id that
    // no longer resolves falls back to the generic notebook label.
    QString heading = notesText(m_frame, "allNotes");
    if (state.inTrash())
        heading = notesText(m_frame, "trash");
    else if (!state.selectedTag.isEmpty())
        heading = QLatin1Char('#') + state.selectedTag;
    else if (!state.selectedNotebookId.isEmpty())
        heading = state.notebook(state.selectedNotebookId) ? state.notebook(state.selectedNotebookId)->name : notesText(m_frame, "notebook");
    m_listHeading->setText(heading);
    m_sortButton->setVisible(!state.inTrash());
    m_listNewButton->setVisible(!state.inTrash());
    m_list->rebuild(m_store, current);
    // Must follow rebuild(), as the choice depends on the new row count.
    m_listStack->setCurrentIndex(m_list->count() ? 0 : 1);
    m_listEmpty->setText(state.inTrash() ? notesText(m_frame, "trashEmpty") : notesText(m_frame, "listEmpty"));
    if (const int row = m_list->rowOf(state.selectedNoteId); row >= 0)
        m_list->scrollToItem(m_list->item(row));

    m_editor->refresh();
    // The history needs both the flag and an existing note, so the panel disappears when the
    // selected note is deleted even though the flag stays set.
    m_versions->setVisible(state.showVersionHistory && state.note(state.selectedNoteId));
    if (m_versions->isVisible())
        m_versions->refresh(current);
    m_statsButton->setChecked(state.showStats);
    const Note *selected = state.note(state.selectedNoteId);
    frame::setPageTitle(this, QStringLiteral("Notes"), m_fileTitle->text());
    Q_UNUSED(selected);
    syncOverlays();
    m_refreshing = false;
}

// Brings the floating windows in line with the flags in the store. Each kind has its own rule for
// when it may be rebuilt, because replacing a window the user is working in would lose its focus
// or interrupt a drag.
void NotesPage::syncOverlays()
{
    const NotesState &state = m_store.state();
    // Drops the current window, if there is one, and builds a fresh one when the flag is on.
    // deleteLater() is used because this can run inside a click handler of the very window being
    // replaced; deleting it there would destroy the sender in the middle of its signal. It is
    // hidden first so that the old and new windows do not show together.
    const auto sync = [this](QPointer<QWidget> &slot, bool open, const std::function<QWidget *()> &make) {
        if (slot) {
            slot->hide();
            slot->deleteLater();
            slot = nullptr;
        }
        if (open) {
            slot = make();
            slot->show();
            slot->raise();
        }
    };
    // The search window keeps its field (and the focus) while the query changes.
    if (state.showSearch) {
        if (!m_search) {
            m_search = new SearchWindow(m_frame, m_store, this);
            m_search->show();
            m_search->field()->setFocus();
        }
        m_search->refresh(now());
        m_search->raise();
    } else if (m_search) {
        m_search->hide();
        m_search->deleteLater();
        m_search = nullptr;
    }
    // Rebuilt on each pass while open, so the figures follow the notes. The date handed over is
    // the UTC one.
    sync(m_stats, state.showStats, [this] { return buildStatsWindow(m_frame, m_store, now().toUTC().date(), this); });
    // Settings stay put while their own controls change preferences (a slider being dragged).
    QString settingsKey;
    // The key gathers the notebook data whose change calls for a new settings window. Renaming a
    // notebook from "Work" to "Home" alters the key and rebuilds the window; moving a slider for a
    // preference leaves the key alone and the window in place.
    for (const Notebook &book : state.notebooks)
        settingsKey += book.id + book.name + book.color + QLatin1Char('|');
    settingsKey += state.defaultNotebookId;
    if (!state.showSettings || !m_settings || settingsKey != m_settingsKey)
        sync(m_settings, state.showSettings, [this] { return buildSettingsWindow(m_frame, m_store, this); });
    m_settingsKey = settingsKey;
    // Acts only when the flag and the window disagree, so an open shortcuts window is left
    // untouched by other refreshes.
    if (state.showKeyboardShortcuts != bool(m_shortcuts))
        sync(m_shortcuts, state.showKeyboardShortcuts, [this] { return buildShortcutsWindow(m_frame, m_store, this); });
    // The menu is always discarded and rebuilt from the current state. If its note has been
    // deleted, the lookup below fails and no menu comes back.
    if (m_contextMenu) {
        m_contextMenu->hide();
        m_contextMenu->deleteLater();
        m_contextMenu = nullptr;
    }
    if (state.note(state.contextMenuNoteId))
        showContextMenu();
}

// Call only when contextMenuNoteId resolves to a note, as syncOverlays() checks; the pointer is
// used without a test. The handlers copy the id, title and pin state instead of keeping that
// pointer, because they run later, when the store may have changed.
void NotesPage::showContextMenu()
{
    const NotesState &state = m_store.state();
    const Note *note = state.note(state.contextMenuNoteId);
    auto *menu = new QFrame(this);
    m_contextMenu = menu;
    menu->setObjectName(QStringLiteral("noteContextMenu"));
    menu->setFixedWidth(240);
    setThemedSheet(menu, [=] { return QStringLiteral("QFrame#noteContextMenu { background: %1; border: 1px solid %2; border-radius: 10px; }")
                            .arg(frame::theme::surface().name(), frame::theme::border().name()); });
    auto *layout = new QVBoxLayout(menu);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(1);
    const QString id = note->id;
    const auto item = [&](const QString &icon, const QString &text, const QString &name, std::function<void()> action, bool danger = false) {
        auto *button = flatButton(icon, text, name);
        addThemedSheet(button, [=] { return QStringLiteral("QPushButton { text-align: left; %1 }")
                                                         .arg(danger ? QStringLiteral("color: ") + frame::theme::step("red-500").name() + QLatin1Char(';') : QString()); });
        // The menu is closed through the store before the action runs, so it is already gone when
        // the action opens a dialog or changes the note. The button survives this because
        // syncOverlays() defers its deletion.
        connect(button, &QPushButton::clicked, this, [this, action] {
            m_store.closeContextMenu();
            action();
        });
        layout->addWidget(button);
    };
    // The title is copied when the menu is built, and an untitled note is named "Sans titre" in
    // the question. The note is deleted only from the confirmation callback.
    const auto confirmDelete = [this, id, title = note->title] {
        m_frame.dialogs.confirm(notesText(m_frame, "confirmDeleteNamed", {{QStringLiteral("title"), title.isEmpty() ? QStringLiteral("Sans titre") : title}}),
                                [this, id] { m_store.deleteNote(id); });
    };
    // An archived note can only be restored or deleted for good; pinning, copying, colouring and
    // moving are offered for the others.
    if (note->archived) {
        item(QStringLiteral("archive-restore"), notesText(m_frame, "restore"), QStringLiteral("ctxRestore"), [this, id] { m_store.restoreNote(id); });
        item(QStringLiteral("trash-2"), notesText(m_frame, "deleteForever"), QStringLiteral("ctxDelete"), confirmDelete, true);
    } else {
        item(QStringLiteral("pin"), note->pinned ? notesText(m_frame, "unpin") : notesText(m_frame, "pin"), QStringLiteral("ctxPin"),
             [this, id, pinned = note->pinned] { m_store.updateNote(id, {{QStringLiteral("pinned"), !pinned}}); });
        item(QStringLiteral("copy"), notesText(m_frame, "duplicate"), QStringLiteral("ctxDuplicate"), [this, id] { m_store.duplicateNote(id); });
        auto *colours = new QHBoxLayout;
        colours->setContentsMargins(10, 4, 10, 4);
        auto *label = new QLabel(notesText(m_frame, "colour"));
        setThemedSheet(label, [=] { return QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()); });
        colours->addWidget(label);
        colours->addStretch();
        for (const NoteColor &colour : noteColors()) {
            auto *swatch = new QPushButton;
            swatch->setObjectName(QStringLiteral("ctxColour-") + QLatin1String(colour.key));
            swatch->setToolTip(QString::fromUtf8(colour.label));
            swatch->setFixedSize(16, 16);
            const bool chosen = note->color == QLatin1String(colour.key);
            setThemedSheet(swatch, [=] { return QStringLiteral("QPushButton { background: %1; border-radius: 8px; border: %2; }")
                                      .arg(noteAccent(QString::fromLatin1(colour.key)).name(),
                                           chosen ? QStringLiteral("2px solid ") + frame::theme::text().name() : QStringLiteral("none")); });
            connect(swatch, &QPushButton::clicked, this, [this, id, key = QString::fromLatin1(colour.key)] {
                m_store.closeContextMenu();
                m_store.updateNote(id, {{QStringLiteral("color"), key}});
            });
            colours->addWidget(swatch);
        }
        layout->addLayout(colours);
        // With a single notebook there is nowhere to move to, so the section is left out.
        // Otherwise the note's current notebook is skipped in the list.
        if (state.notebooks.size() > 1) {
            auto *label2 = new QLabel(notesText(m_frame, "moveTo"));
            setThemedSheet(label2, [=] { return QStringLiteral("color: %1; font-size: 12px; padding: 4px 10px 0 10px;").arg(frame::theme::mutedText().name()); });
            layout->addWidget(label2);
            for (const Notebook &book : state.notebooks)
                if (book.id != note->notebookId)
                    item(notebookIconName(book.icon), book.name, QStringLiteral("ctxMove-") + book.id,
                         [this, id, bookId = book.id] { m_store.updateNote(id, {{QStringLiteral("notebookId"), bookId}}); });
        }
        item(QStringLiteral("archive"), notesText(m_frame, "archive"), QStringLiteral("ctxArchive"), [this, id] { m_store.archiveNote(id); });
        item(QStringLiteral("trash-2"), notesText(m_frame, "deleteForever"), QStringLiteral("ctxDelete"), confirmDelete, true);
    }
    // The height depends on which entries were added, so the menu is sized before its position is
    // clamped against it.
    menu->adjustSize();
    const QJsonObject anchor = state.contextMenuAnchor.toObject();
    // A saved position, clamped before it becomes a pixel.
    QPoint at(int(json::wholeNumber(anchor, QLatin1String("x"), 0, 1 << 20)),
              int(json::wholeNumber(anchor, QLatin1String("y"), 0, 1 << 20)));
    // Kept 8 pixels inside the window.
    at.setX(qBound(8, at.x(), qMax(8, width() - menu->width() - 8)));
    // On a page 600 pixels high with a menu of 300, the upper limit is 600 - 300 - 8 = 292, so an
    // anchor at 500 moves up to 292. On a page shorter than the menu the limit would turn
    // negative; qMax keeps it at 8, so the lower bound never exceeds the upper one.
    at.setY(qBound(8, at.y(), qMax(8, height() - menu->height() - 8)));
    menu->move(at);
    menu->show();
    menu->raise();
}

// Built anew on each click, so the enabled states below reflect the selection at the moment of
// opening.
void NotesPage::showMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("moreMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = m_store.state().note(m_store.state().selectedNoteId);
    menu->addAction(frame::icons::icon(QStringLiteral("plus")), notesText(m_frame, "newNote"), this, &NotesPage::newNote);
    QAction *md = menu->addAction(frame::icons::icon(QStringLiteral("download")), notesText(m_frame, "exportMd"), this, [this] {
        const Note *note = m_store.state().note(m_store.state().selectedNoteId);
        const QString path = QFileDialog::getSaveFileName(this, notesText(m_frame, "exportMd"), exportMarkdown(*note).fileName, QStringLiteral("Markdown (*.md)"));
        if (!path.isEmpty())
            exportSelected(path, true);
    });
    // The handler above dereferences the selected note to suggest a file name, so the entry has to
    // stay disabled when no note is selected. The same holds for the text export.
    md->setEnabled(selected);
    QAction *txt = menu->addAction(frame::icons::icon(QStringLiteral("download")), notesText(m_frame, "exportTxt"), this, [this] {
        const Note *note = m_store.state().note(m_store.state().selectedNoteId);
        const QString path = QFileDialog::getSaveFileName(this, notesText(m_frame, "exportTxt"), exportText(*note).fileName, QStringLiteral("Texte (*.txt)"));
        if (!path.isEmpty())
            exportSelected(path, false);
    });
    txt->setEnabled(selected);
    menu->addAction(frame::icons::icon(QStringLiteral("upload")), notesText(m_frame, "importMd"), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, notesText(m_frame, "importMd"), QString(), QStringLiteral("Markdown, texte (*.md *.txt)"));
        if (!path.isEmpty())
            importFile(path);
    });
    menu->addSeparator();
    QAction *remove = menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), frame::theme::step("red-500")), notesText(m_frame, "deleteFile"), this, [this] {
        // The confirmation callback holds the frame and a copy of the id, not the page. Deleting
        // the document and moving to the dashboard can remove this page, so nothing in the
        // callback may depend on it.
        frame::FrameContext &frame = m_frame;
        const QString id = m_docId;
        frame.dialogs.confirm(notesText(frame, "confirmDeleteFile"), [&frame, id] {
            frame.library.deleteDoc(id);
            frame.router.push(QStringLiteral("/dashboard"));
        });
    });
    // The title field is enabled only when a document record exists, so its state tells whether
    // there is a file to delete.
    remove->setEnabled(m_fileTitle->isEnabled());
    // The menu is shifted left because the button sits at the end of the header: with a button 32
    // pixels wide it starts 188 pixels to the left of the button and 4 below it.
    menu->popup(m_moreButton->mapToGlobal(QPoint(m_moreButton->width() - 220, m_moreButton->height() + 4)));
}

// Writes the selected note to the path and returns false if there is no note or the write fails;
// only a failed write shows a message.
bool NotesPage::exportSelected(const QString &path, bool markdown)
{
    // The flush comes before the note is looked up, so the file includes text typed just before
    // and the pointer is not held across a store change.
    m_editor->flush();
    const Note *note = m_store.state().note(m_store.state().selectedNoteId);
    if (!note)
        return false;
    const ExportedFile file = markdown ? exportMarkdown(*note) : exportText(*note);
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If opening,
    // writing in full or committing fails, an existing file at that path keeps its old content.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.data) != file.data.size() || !out.commit()) {
        m_frame.dialogs.message(notesText(m_frame, "exportFailed"));
        return false;
    }
    return true;
}

// Turns a file into a new note. Size, access and encoding are all checked before the store is
// touched, so a refused file leaves no empty note behind.
bool NotesPage::importFile(const QString &path)
{
    QFile file(path);
    if (file.size() > kMaxImportBytes || !file.open(QIODevice::ReadOnly)) {
        m_frame.dialogs.message(notesText(m_frame, "importFailed"));
        return false;
    }
    const QByteArray data = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(data);
    // The decoder does its work when the result is converted to QString above, so the error flag
    // means something only from here on. Invalid UTF-8 is refused instead of being imported with
    // replacement characters.
    if (decoder.hasError()) {
        m_frame.dialogs.message(notesText(m_frame, "importFailed"));
        return false;
    }
    m_editor->flush();
    // The suffix alone selects the parser, whatever its case: "PLAN.MD" is read as Markdown, and a
    // file with any other ending goes through the plain text import.
    const ImportedNote imported = path.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive) ? importMarkdown(text) : importNoteText(text);
    const Note note = m_store.createNote();
    m_store.updateNote(note.id, {{QStringLiteral("title"), imported.title}, {QStringLiteral("content"), imported.content}});
    return true;
}

// Sees the events of the whole application, so each branch narrows them down to this page first.
// Returning true consumes the event; mouse presses are always passed on.
bool NotesPage::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden page must not react to keys meant for the page shown in its place.
    if (!isVisible() || !m_editor)
        return false;
    if (event->type() == QEvent::MouseButtonPress && m_contextMenu) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only presses in this window and outside the menu count. Closing is deferred so that the
        // press reaches its target before the refresh rebuilds the widgets, and the id is tested
        // again because that press may have closed the menu already.
        if (widget && widget->window() == window() && widget != m_contextMenu && !m_contextMenu->isAncestorOf(widget))
            QTimer::singleShot(0, this, [this] {
                if (m_store.state().contextMenuNoteId.size())
                    m_store.closeContextMenu();
            });
    }
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Keys count only when sent to the page or one of its descendants, so dialogs, popups and
        // the surrounding frame keep theirs. Objects that are not widgets, such as the native
        // window that receives the key first, are passed over.
        if (!widget || widget->window() != window() || !(widget == this || isAncestorOf(widget)))
            return false;
        if (handleKey(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return false;
}

// Returns true when the key was used, which stops its delivery. Escape is tested before the typing
// check, so it closes overlays even while the cursor is in a field; the other shortcuts are not
// taken from a field.
bool NotesPage::handleKey(QKeyEvent *event)
{
    const NotesState &state = m_store.state();
    const int key = event->key();
    const bool mod = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (key == Qt::Key_Escape) {
        // One press closes one layer, in this fixed order. With search and statistics both open,
        // the first Escape closes the search and the second the statistics.
        if (m_contextMenu) {
            m_store.closeContextMenu();
            return true;
        }
        if (state.showKeyboardShortcuts) {
            m_store.closeKeyboardShortcuts();
            return true;
        }
        if (state.showSettings) {
            m_store.closeSettings();
            return true;
        }
        if (state.showSearch) {
            m_store.closeSearch();
            return true;
        }
        if (state.showStats) {
            m_store.closeStats();
            return true;
        }
        return false;
    }
    QWidget *focus = QApplication::focusWidget();
    // The statistics window is not in this test, so the shortcuts keep working while it is open.
    if (frame::isTypingField(focus) || state.showSearch || state.showSettings || state.showKeyboardShortcuts)
        return false;
    if (mod && key == Qt::Key_K) {
        m_store.openSearch();
        return true;
    }
    if (mod && key == Qt::Key_N) {
        newNote();
        return true;
    }
    // Other Ctrl or Meta combinations are left alone here, so that Ctrl+F, for example, does not
    // toggle focus mode below.
    if (mod)
        return false;
    // Compared by the text produced, not by key code, because the key and modifiers that give "?"
    // differ between keyboard layouts.
    if (event->text() == QLatin1String("?")) {
        m_store.openKeyboardShortcuts();
        return true;
    }
    if (key == Qt::Key_F) {
        m_store.toggleFocusMode();
        return true;
    }
    // The key is consumed even at the end of the list, where neighbourNote() returns an empty id
    // and the selection stays, so the focused widget does not act on the arrow as well.
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        const QString next = neighbourNote(state, state.selectedNoteId, key == Qt::Key_Down ? 1 : -1);
        if (!next.isEmpty())
            m_store.selectNote(next);
        return true;
    }
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && state.note(state.selectedNoteId)) {
        // The id is fixed before the question is asked, so a selection that changes while the
        // dialog is open cannot redirect the deletion to another note.
        const QString id = state.selectedNoteId;
        m_frame.dialogs.confirm(notesText(m_frame, "confirmDelete"), [this, id] { m_store.deleteNote(id); });
        return true;
    }
    return false;
}

} // namespace notes
