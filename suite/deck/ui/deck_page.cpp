/*
 * Assembles the editing page of one presentation and keeps its widgets in step with the model. The
 * constructor looks the route's id up in the library, builds session, editor and slide commands on
 * top of one another, then hands the editor to the widgets laid out around the canvas. User
 * actions come back as signals or as key presses caught by an application-wide event filter; the
 * session's and editor's change signals then refresh the title, save state, notes and comment
 * count. Which panes are visible follows from three shared fields, m_focus, m_side and
 * m_notesShown. The slide show and the speaker's view are separate windows that move each other
 * and the editor's current slide.
 */
#include "deck_page.h"

#include "deck_files.h"
#include "deck_ribbon.h"
#include "comments_panel.h"
#include "element_painter.h"
#include "find_panel.h"
#include "properties_panel.h"
#include "share_dialog.h"
#include "shortcuts_dialog.h"
#include "slide_canvas.h"
#include "presenter_view.h"
#include "slide_list.h"
#include "slide_show.h"
#include "slide_sorter.h"
#include "versions_panel.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/deck_keys.h"
#include "suite/deck/model/deck_session.h"
#include "suite/deck/model/deck_versions.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/deck/model/slide_comments.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/document_drawer.h"
#include "suite/frame/ui/widgets/app_header.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/missing_document_view.h"
#include "suite/frame/ui/widgets/typing_field.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

// Order matters here: the model comes first, then the widgets that take it, then the connections,
// then a first refresh by hand, because no change signal has been sent yet. When the id names no
// deck the constructor returns early, so the model, the widget pointers and the event filter are
// all left out.
DeckPage::DeckPage(frame::FrameContext &frame, DeckVersionStore &versions, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_id(route.param(QStringLiteral("id")))
{
    setObjectName(QStringLiteral("deckPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // An id that exists but belongs to another type of document is treated like an unknown one.
    const std::optional<frame::SuiteDocument> doc = frame.library.getDoc(m_id);
    if (!doc || doc->type != QLatin1String("deck")) {
        // Nothing made here could be stored: offer a new deck instead of an editor.
        layout->addWidget(new frame::MissingDocumentView(frame, QStringLiteral("deck")));
        frame::setPageTitle(this, tr(u"appName"));
        return;
    }
    // The editor holds on to the session and the slide commands to the editor. The members are
    // declared in this same order, so they are destroyed in reverse, commands first and session
    // last.
    m_session = std::make_unique<DeckSession>(frame.library, versions, m_id);
    m_editor = std::make_unique<DeckEditor>(*m_session);
    m_slides = std::make_unique<SlideCommands>(*m_editor);

    // The header is built before the ribbon and the canvas exist. That works because its handlers
    // capture the page and read the members when they run, not now.
    m_header = buildHeader();
    m_ribbon = new DeckRibbon(frame, *m_editor, *m_slides);
    m_slideList = new SlideList(frame, *m_editor, *m_slides);
    m_canvas = new SlideCanvas(*m_editor, tr(u"imagePlaceholder"));
    m_properties = new PropertiesPanel(frame, *m_editor);
    m_notes = buildNotes();
    // Matches the initial m_notesShown, which is false; the two must agree or setFocusMode would
    // bring up a pane nobody asked for.
    m_notes->setVisible(false);
    m_sorter = new SlideSorter(frame, *m_editor, *m_slides);
    m_find = new FindPanel(frame, *m_editor);
    m_commentsPanel = new CommentsPanel(frame, *m_editor);
    m_versionsPanel = new VersionsPanel(frame, *m_editor);
    // All three start hidden, in line with a null m_side, so the properties panel has the right
    // column to begin with.
    for (QWidget *panel : {static_cast<QWidget *>(m_find), static_cast<QWidget *>(m_commentsPanel), static_cast<QWidget *>(m_versionsPanel)})
        panel->setVisible(false);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(m_canvas, 1);
    middle->addWidget(m_notes);
    auto *editing = new QWidget;
    auto *body = new QHBoxLayout(editing);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_slideList);
    body->addLayout(middle, 1);
    body->addWidget(m_properties);
    body->addWidget(m_find);
    body->addWidget(m_commentsPanel);
    body->addWidget(m_versionsPanel);
    // The editing body must be added first: toggleSorter goes back to it as widget(0).
    m_views = new QStackedWidget;
    m_views->addWidget(editing);
    m_views->addWidget(m_sorter);
    layout->addWidget(m_header);
    layout->addWidget(m_ribbon);
    layout->addWidget(m_views, 1);

    connect(m_ribbon, &DeckRibbon::imageRequested, this, [this] {
        chooseImage([this](const QString &url) { m_editor->insertImage(url); });
    });
    connect(m_ribbon, &DeckRibbon::backgroundImageRequested, this, [this] {
        chooseImage([this](const QString &url) { m_slides->setBackgroundImage(url); });
    });
    // The element's id is captured by value, so the chosen picture goes to the element that asked
    // for it and does not depend on the selection when the file dialog closes.
    auto replaceImage = [this](const QString &id) {
        chooseImage([this, id](const QString &url) { m_editor->updateElement(id, {{QStringLiteral("src"), url}}); });
    };
    connect(m_canvas, &SlideCanvas::imageRequested, this, replaceImage);
    connect(m_properties, &PropertiesPanel::imageRequested, this, replaceImage);
    connect(m_ribbon, &DeckRibbon::zoomChosen, m_canvas, &SlideCanvas::setZoom);
    connect(m_ribbon, &DeckRibbon::gridToggled, m_canvas, &SlideCanvas::setGridShown);
    connect(m_ribbon, &DeckRibbon::notesToggled, this, &DeckPage::setNotesShown);
    connect(m_ribbon, &DeckRibbon::shortcutsRequested, this, &DeckPage::toggleShortcuts);
    connect(m_ribbon, &DeckRibbon::presentRequested, this, &DeckPage::startShow);
    connect(m_ribbon, &DeckRibbon::sorterRequested, this, &DeckPage::toggleSorter);
    connect(m_ribbon, &DeckRibbon::findRequested, this, &DeckPage::openFind);
    connect(m_sorter, &SlideSorter::closeRequested, this, &DeckPage::toggleSorter);
    connect(m_find, &FindPanel::closeRequested, this, &DeckPage::closeSidePanel);
    connect(m_commentsPanel, &CommentsPanel::closeRequested, this, &DeckPage::closeSidePanel);
    connect(m_versionsPanel, &VersionsPanel::closeRequested, this, &DeckPage::closeSidePanel);
    connect(m_session.get(), &DeckSession::saveStatusChanged, this, &DeckPage::refreshSaveState);
    connect(m_session.get(), &DeckSession::titleChanged, this, &DeckPage::refreshTitle);
    // Any content change, an undo for instance, may alter notes and comments, so both are read
    // again. A mere change of slide, connected next, needs just the notes, because the comment
    // count covers the whole deck.
    connect(m_session.get(), &DeckSession::contentChanged, this, [this] {
        refreshNotes();
        refreshComments();
    });
    connect(m_editor.get(), &DeckEditor::currentSlideChanged, this, &DeckPage::refreshNotes);
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &DeckPage::applyLook);

    // applyLook dereferences the header, the ribbon and all the panels, so it can run no earlier
    // than this.
    applyLook();
    refreshSaveState();
    refreshTitle();
    refreshNotes();
    refreshComments();
    // Installed on the application, not on the page, so that a shortcut is seen before the focused
    // child widget consumes it. The filter therefore sees events of other windows too and has to
    // sort them out itself.
    qApp->installEventFilter(this);
    m_canvas->setFocus();
}

// The show and the speaker's view are created without a parent, so nothing else would delete them
// with the page. Both pointers are QPointers that turn null when the window closes and deletes
// itself, and deleting null does nothing; the same goes for the widget pointers of a page that
// found no deck.
DeckPage::~DeckPage()
{
    // Taken off before anything is deleted, so that no key press reaches handleKey while the
    // widgets it uses are going away.
    qApp->removeEventFilter(this);
    delete m_show;
    delete m_presenter;
    // The widgets read the editor while they go away: they must go first.
    delete m_canvas;
    delete m_slideList;
    delete m_properties;
    delete m_find;
    delete m_commentsPanel;
    delete m_versionsPanel;
    delete m_sorter;
    delete m_ribbon;
}

// Hides QObject::tr inside this class: keys are looked up in the suite's own "deck" texts, not in
// Qt's translation files.
QString DeckPage::tr(const char16_t *key) const { return m_frame.tr(u"deck", QStringView(key)); }

// Makes a flat icon button for the header. With `soon` it is disabled and its tooltip gets the
// "soon" text after a dash.
QToolButton *DeckPage::headerButton(const QString &icon, const QString &tip, bool soon)
{
    auto *button = new QToolButton;
    button->setIcon(frame::icons::icon(icon));
    // Keeps the icon's name on the button, since a QIcon cannot tell it afterwards; applyLook
    // reads it to draw the icon again in the new colours.
    button->setProperty("deckIcon", icon);
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    if (soon) {
        button->setEnabled(false);
        // A disabled button shows no tooltip by itself; the attribute keeps it visible.
        button->setAttribute(Qt::WA_AlwaysShowToolTips);
        button->setToolTip(tip + QStringLiteral(" — ") + m_frame.tr(u"common", u"soon"));
    }
    return button;
}

QWidget *DeckPage::buildHeader()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("deckHeader"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(4);
    QToolButton *back = frame::launcherBackButton(m_frame.router, QStringLiteral("deckBack"));
    QToolButton *drawer = headerButton(QStringLiteral("presentation"), tr(u"drawer"), false);
    drawer->setObjectName(QStringLiteral("deckDrawerButton"));
    connect(drawer, &QToolButton::clicked, this, [this] {
        // Created at the first click and kept as a child of the page, so later clicks open the
        // same drawer again.
        if (!m_drawer)
            m_drawer = new frame::DocumentDrawer(m_frame, QStringLiteral("deck"), m_id, this);
        m_drawer->open();
    });
    auto *logo = new QLabel;
    logo->setPixmap(frame::icons::pixmap(QStringLiteral("presentation"), 22, frame::theme::step(u"orange-500")));
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("deckTitle"));
    m_title->setPlaceholderText(m_frame.tr(u"common", u"untitled"));
    m_title->setMinimumWidth(220);
    // textEdited is sent for typing but not for setText, so a title put in by refreshTitle does
    // not come through here. The page title follows each keystroke, while the deck's own title
    // waits for editingFinished.
    connect(m_title, &QLineEdit::textEdited, this,
            [this](const QString &text) { frame::setPageTitle(this, tr(u"appName"), text); });
    connect(m_title, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field loses focus untouched; the modified flag, set
        // by typing and cleared by setText, filters that out. Enter can send the signal twice,
        // once for the key and once as returnPressed moves the focus to the canvas. Clearing the
        // flag before the commit lets just the first one through.
        if (m_title->isModified()) {
            m_title->setModified(false);
            m_session->commitTitle(m_title->text());
        }
    });
    connect(m_title, &QLineEdit::returnPressed, this, [this] {
        if (m_canvas)
            m_canvas->setFocus();
    });
    m_saveState = new QLabel;
    m_saveState->setObjectName(QStringLiteral("deckSaveState"));
    row->addWidget(back);
    row->addWidget(drawer);
    row->addSpacing(4);
    row->addWidget(logo);
    row->addWidget(m_title, 1);
    row->addWidget(m_saveState);
    row->addSpacing(12);

    auto *present = new QToolButton;
    present->setObjectName(QStringLiteral("deckPresent"));
    present->setIcon(frame::icons::icon(QStringLiteral("play"), Qt::white));
    present->setText(tr(u"presentShort"));
    present->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    present->setToolTip(tr(u"present"));
    present->setCursor(Qt::PointingHandCursor);
    present->setStyleSheet(QStringLiteral("QToolButton { background: #f97316; color: white; border-radius: 6px; padding: 4px 12px; "
                                          "font-weight: 600; } QToolButton:hover { background: #ea580c; }"));
    connect(present, &QToolButton::clicked, this, &DeckPage::startShow);
    row->addWidget(present);
    row->addSpacing(6);
    QToolButton *share = headerButton(QStringLiteral("share-2"), tr(u"share"), false);
    share->setObjectName(QStringLiteral("deckShare"));
    connect(share, &QToolButton::clicked, this, [this] {
        // A new dialog for each click, given the title as it stands then. open() returns at once,
        // so the dialog has to delete itself on closing.
        auto *dialog = new ShareDialog(m_frame, m_session->title(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    row->addWidget(share);
    QToolButton *find = headerButton(QStringLiteral("search"), tr(u"find"), false);
    find->setObjectName(QStringLiteral("deckFind"));
    connect(find, &QToolButton::clicked, this, &DeckPage::openFind);
    row->addWidget(find);
    m_comments = headerButton(QStringLiteral("message-square"), tr(u"comments"), false);
    m_comments->setObjectName(QStringLiteral("deckComments"));
    m_comments->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_comments, &QToolButton::clicked, this, &DeckPage::openComments);
    row->addWidget(m_comments);
    QToolButton *history = headerButton(QStringLiteral("history"), tr(u"versions"), false);
    history->setObjectName(QStringLiteral("deckVersions"));
    connect(history, &QToolButton::clicked, this, &DeckPage::openVersions);
    row->addWidget(history);
    QToolButton *themeToggle = headerButton(QStringLiteral("moon"), tr(u"themeToggle"), false);
    themeToggle->setObjectName(QStringLiteral("deckThemeToggle"));
    connect(themeToggle, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    row->addWidget(themeToggle);
    QToolButton *focus = headerButton(QStringLiteral("focus"), tr(u"focusMode"), false);
    focus->setObjectName(QStringLiteral("deckFocusButton"));
    // This button just enters focus mode: it disappears with the header, and the way back is the
    // LeaveFocus action in handleKey.
    connect(focus, &QToolButton::clicked, this, [this] { setFocusMode(true); });
    row->addWidget(focus);
    row->addWidget(headerButton(QStringLiteral("sparkles"), tr(u"assistant"), true));

    QToolButton *more = headerButton(QStringLiteral("ellipsis-vertical"), tr(u"more"), false);
    more->setObjectName(QStringLiteral("deckMore"));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto *menu = new QMenu(more);
    menu->setObjectName(QStringLiteral("deckMoreMenu"));
    menu->setToolTipsVisible(true);
    // The document has to exist in the library before the push, because the page opened for that
    // route looks its id up there.
    menu->addAction(frame::icons::icon(QStringLiteral("file-plus")), tr(u"newDeck"), this, [this] {
        const frame::SuiteDocument doc = m_frame.library.createDoc(QStringLiteral("deck"));
        m_frame.router.push(QStringLiteral("/deck/") + doc.id);
    });
    menu->addAction(frame::icons::icon(QStringLiteral("upload")), tr(u"importPptx"), this,
                    [this] { importPresentation(m_frame, *m_editor, this); })
        ->setObjectName(QStringLiteral("deckImportPptx"));
    menu->addAction(frame::icons::icon(QStringLiteral("file-down")), tr(u"exportPdf"), this, [this] { exportPdf(m_frame, *m_editor, this); })
        ->setObjectName(QStringLiteral("deckExportPdf"));
    menu->addAction(frame::icons::icon(QStringLiteral("history")), tr(u"saveVersion"), this, [this] {
        // The version is stored first, so that a versions panel on show at this moment lists it
        // when refreshed.
        m_session->saveManualVersion();
        if (m_side == m_versionsPanel)
            m_versionsPanel->refresh();
        m_frame.dialogs.message(tr(u"versionSaved"));
    });
    menu->addAction(frame::icons::icon(QStringLiteral("keyboard")), tr(u"shortcuts"), this, &DeckPage::toggleShortcuts);
    menu->addSeparator();
    QAction *remove = menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xef4444)), tr(u"deleteDeck"), this,
                                      &DeckPage::deleteDeck);
    remove->setObjectName(QStringLiteral("deckDeleteAction"));
    more->setMenu(menu);
    row->addWidget(more);
    return bar;
}

// Builds the pane under the canvas. Its height is fixed, so the canvas takes all the room left in
// the column.
QWidget *DeckPage::buildNotes()
{
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("deckNotes"));
    pane->setAttribute(Qt::WA_StyledBackground);
    pane->setFixedHeight(120);
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(4);
    auto *title = new QLabel(tr(u"notesTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600;"));
    m_notesEdit = new QPlainTextEdit;
    m_notesEdit->setObjectName(QStringLiteral("deckNotesEdit"));
    m_notesEdit->setPlaceholderText(tr(u"notesPlaceholder"));
    // textChanged is sent for any change of text, typed or not, so the comparison lets through
    // real differences only. Typing "a" calls setNotes("a"); the contentChanged that follows runs
    // refreshNotes, which finds the same text and stops there.
    connect(m_notesEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (m_notesEdit->toPlainText() != m_editor->currentSlide().notes)
            m_slides->setNotes(m_notesEdit->toPlainText());
    });
    column->addWidget(title);
    column->addWidget(m_notesEdit, 1);
    return pane;
}

// Runs once at construction and again at each theme change. The colours are written into the style
// sheets as fixed values, so the sheets must be rebuilt to follow the theme.
void DeckPage::applyLook()
{
    const QString bar = QStringLiteral("background: %1; border-bottom: 1px solid %2;").arg(frame::theme::surface().name(), frame::theme::border().name());
    m_header->setStyleSheet(QStringLiteral("#deckHeader { %1 }").arg(bar));
    // Icons are drawn in the look's ink: a switch of look draws them again.
    for (QToolButton *button : m_header->findChildren<QToolButton *>())
        if (const QString icon = button->property("deckIcon").toString(); !icon.isEmpty())
            button->setIcon(frame::icons::icon(icon));
    m_ribbon->applyLook();
    m_title->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid transparent; background: transparent; font-size: 16px; "
                                          "font-weight: 600; padding: 4px 8px; } QLineEdit:hover { border-color: %1; } "
                                          "QLineEdit:focus { border-color: %2; }")
                               .arg(frame::theme::border().name(), frame::theme::accent().name()));
    m_slideList->setStyleSheet(QStringLiteral("#deckSlideList, #deckSlideListBody { background: %1; } #deckSlideList { border-right: 1px solid %2; }")
                                   .arg(frame::theme::surface().name(), frame::theme::border().name()));
    m_properties->setStyleSheet(QStringLiteral("#deckProperties, #deckPropertiesBody { background: %1; } #deckProperties { border-left: 1px solid %2; }")
                                    .arg(frame::theme::surface().name(), frame::theme::border().name()));
    m_notes->setStyleSheet(QStringLiteral("#deckNotes { background: %1; border-top: 1px solid %2; }")
                               .arg(frame::theme::surface().name(), frame::theme::border().name()));
    m_sorter->applyLook();
    m_find->applyLook();
    m_commentsPanel->applyLook();
    m_versionsPanel->applyLook();
    m_slideList->refresh();
    m_canvas->viewport()->update();
}

void DeckPage::refreshSaveState()
{
    switch (m_session->saveStatus()) {
    case autosave::SaveStatus::Saved:
        m_saveState->setText(m_frame.tr(u"common", u"saved"));
        m_saveState->setStyleSheet(QStringLiteral("color: #10b981;"));
        break;
    case autosave::SaveStatus::Pending:
        m_saveState->setText(m_frame.tr(u"common", u"saving"));
        m_saveState->setStyleSheet(QStringLiteral("color: #94a3b8;"));
        break;
    // Both outcomes mean that the last changes are not stored, so they share one red label.
    case autosave::SaveStatus::Failed:
    case autosave::SaveStatus::Missing:
        m_saveState->setText(m_frame.tr(u"common", u"notSaved"));
        m_saveState->setStyleSheet(QStringLiteral("color: #ef4444;"));
        break;
    }
}

// The field is left alone while it has focus, so a title signal cannot overwrite what the user is
// typing. The page title is updated either way.
void DeckPage::refreshTitle()
{
    const QString title = m_session->title();
    if (!m_title->hasFocus()) {
        // The default title is shown as an empty field, which lets the placeholder appear in the
        // user's language. For "Sans titre" the field is empty, while the page title still
        // receives "Sans titre".
        const QString shown = title == QLatin1String("Sans titre") ? QString() : title;
        // setText moves the cursor and clears the undo history even for an identical text, hence
        // the test.
        if (m_title->text() != shown)
            m_title->setText(shown);
    }
    frame::setPageTitle(this, tr(u"appName"), title);
}

void DeckPage::refreshNotes()
{
    const QString notes = m_editor->currentSlide().notes;
    if (m_notesEdit->toPlainText() != notes && !m_notesEdit->hasFocus()) {
        // Loading a slide's notes is not an edit. With signals on, notes that the widget
        // normalises, such as "\r\n" turned into "\n", would differ from the slide's and be
        // written back as a change.
        const QSignalBlocker block(m_notesEdit);
        m_notesEdit->setPlainText(notes);
    }
}

void DeckPage::refreshComments()
{
    // Counts over the whole deck, not the current slide. 0 gives no text beside the icon, 9 gives
    // "9" and 10 gives "9+", which keeps the button narrow.
    const int open = commentops::openCount(m_editor->content());
    m_comments->setText(open == 0 ? QString() : open > 9 ? QStringLiteral("9+") : QString::number(open));
}

// Changes m_focus alone and derives the visibility from it together with m_side and m_notesShown.
// Leaving the mode thus restores what was there before: with notes switched on they return, and
// with a side panel open the properties stay hidden. A side panel that is open is not hidden by
// the mode.
void DeckPage::setFocusMode(bool on)
{
    m_focus = on;
    for (QWidget *w : {m_header, static_cast<QWidget *>(m_ribbon), static_cast<QWidget *>(m_slideList)})
        w->setVisible(!on);
    // The right column holds the find panel instead while it is open.
    m_properties->setVisible(!on && !m_side);
    m_notes->setVisible(!on && m_notesShown);
}

void DeckPage::setNotesShown(bool shown)
{
    // Remembered even in focus mode, where the pane stays hidden; setFocusMode(false) then applies
    // the choice.
    m_notesShown = shown;
    m_notes->setVisible(shown && !m_focus);
}

void DeckPage::toggleShortcuts()
{
    // Built at first use as a child of the page, then merely shown and hidden.
    if (!m_shortcuts)
        m_shortcuts = new ShortcutsDialog(m_frame, this);
    m_shortcuts->setVisible(!m_shortcuts->isVisible());
}

SlideShow *DeckPage::slideShow() const { return m_show; }

PresenterView *DeckPage::presenter() const { return m_presenter; }

TextSource DeckPage::showText() const
{
    // Captures the frame context by reference and not the page, so the returned function does not
    // depend on the page; the context has to outlive whoever keeps the function.
    return [&frame = m_frame](QStringView key) { return frame.tr(u"deck", key); };
}

// Opens the show at the editor's current slide. While one is running, a second call brings that
// window to the front instead of starting another.
void DeckPage::startShow()
{
    // The editor is null on a page that found no deck, and there is nothing to show then.
    if (!m_editor)
        return;
    if (m_show) {
        m_show->raise();
        m_show->activateWindow();
        return;
    }
    m_show = new SlideShow(m_editor->content().slides, m_editor->currentSlideIndex(), showText());
    // Closing the window deletes it, which resets the QPointer m_show, so the next call builds a
    // new show from the slides of that time.
    m_show->setAttribute(Qt::WA_DeleteOnClose);
    // The editor follows the show, so leaving it finds the speaker where they stopped.
    connect(m_show, &SlideShow::slideChanged, this, [this](int index) {
        m_editor->setCurrentSlide(index);
        if (m_presenter)
            m_presenter->goTo(index);
    });
    connect(m_show, &SlideShow::presenterRequested, this, &DeckPage::openPresenter);
    m_show->present();
}

void DeckPage::openPresenter()
{
    if (m_presenter) {
        m_presenter->raise();
        m_presenter->activateWindow();
        return;
    }
    // A running show decides the starting slide; without one the view starts where the editor is.
    const int start = m_show ? m_show->state().index() : m_editor->currentSlideIndex();
    m_presenter = new PresenterView(m_editor->content().slides, start, showText(), frame::theme::isDark());
    m_presenter->setAttribute(Qt::WA_DeleteOnClose);
    // Counterpart of the handler in startShow: whichever of the two windows moves, the editor and
    // the other window follow. Each handler tests its pointer when it runs, so the windows may be
    // opened and closed in either order.
    connect(m_presenter, &PresenterView::slideChanged, this, [this](int index) {
        m_editor->setCurrentSlide(index);
        if (m_show)
            m_show->goTo(index);
    });
    // m_show is null here when the speaker's view was opened without a show.
    m_presenter->present(m_show);
}

// Takes its direction from the page on view rather than from a flag, so it cannot get out of step
// with m_views. The focus moves along, because key presses go to the focused widget and it would
// otherwise stay in the hidden page.
void DeckPage::toggleSorter()
{
    const bool open = m_views->currentWidget() != m_sorter;
    if (open)
        m_sorter->open();
    m_views->setCurrentWidget(open ? static_cast<QWidget *>(m_sorter) : m_views->widget(0));
    if (open)
        m_sorter->setFocus();
    else
        m_canvas->setFocus();
}

// Gives the right column to `panel`, or back to the properties when it is null. It hides the other
// panels but does not show `panel` itself; the open methods call its activate() next.
void DeckPage::showSidePanel(QWidget *panel)
{
    // The side panels live in the editing body, which the sorter covers, so the sorter has to be
    // left for a panel to be seen.
    if (m_views->currentWidget() == m_sorter)
        toggleSorter();
    for (QWidget *w : {static_cast<QWidget *>(m_find), static_cast<QWidget *>(m_commentsPanel), static_cast<QWidget *>(m_versionsPanel)})
        if (w != panel)
            w->hide();
    m_side = panel;
    // Same rule as in setFocusMode: the properties need both no focus mode and no side panel.
    m_properties->setVisible(!m_focus && !panel);
}

void DeckPage::openFind()
{
    showSidePanel(m_find);
    m_find->activate();
}

void DeckPage::openComments()
{
    showSidePanel(m_commentsPanel);
    m_commentsPanel->activate();
}

void DeckPage::openVersions()
{
    showSidePanel(m_versionsPanel);
    m_versionsPanel->activate();
}

void DeckPage::closeSidePanel()
{
    showSidePanel(nullptr);
    m_canvas->setFocus();
}

// Asks for a picture and passes it to `use` as a data URL. The dialog blocks until it is answered
// and `use` runs at most once before the return, so taking it by reference is enough. Cancelling
// gives an empty path and ends without a message.
void DeckPage::chooseImage(const std::function<void(const QString &)> &use)
{
    const QString path = QFileDialog::getOpenFileName(this, tr(u"insertImage"), QString(), tr(u"imageFilter"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // An empty url stands for both a file that does not open and an empty answer from
    // imageDataUrl, so one message covers the two.
    const QString url = file.open(QIODevice::ReadOnly) ? imageDataUrl(file.readAll()) : QString();
    if (url.isEmpty()) {
        m_frame.dialogs.message(tr(u"imageUnreadable"));
        return;
    }
    use(url);
}

void DeckPage::deleteDeck()
{
    const QString title = m_session->title().isEmpty() ? m_frame.tr(u"common", u"untitled") : m_session->title();
    m_frame.dialogs.confirm(m_frame.tr(u"deck", u"deleteDeckConfirm", {{QStringLiteral("title"), title}}), [this] {
        // The deletion comes before the push, because it needs this page's session and the push
        // leads away from the page.
        m_session->deleteDocument();
        m_frame.router.push(QStringLiteral("/dashboard"));
    });
}

// Picks out the key presses meant for this page and gives them to handleKey. Qt offers an
// unhandled key to the focused widget and then to its parents, and the filter sees each step. With
// the focus in the notes field, the press is taken when it reaches that field and passed on when
// it reaches the pane around it.
bool DeckPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_editor)
        return QWidget::eventFilter(watched, event);
    // Null when the watched object is no widget, such as the native window's QWindow, which
    // receives the key before the focused widget does.
    auto *widget = qobject_cast<QWidget *>(watched);
    QWidget *focus = QApplication::focusWidget();
    // Once per key press: when it reaches the focused widget of this page's window.
    const bool ours = widget && (focus ? widget == focus : widget == window())
                      && (isAncestorOf(widget) || widget == this || (m_shortcuts && m_shortcuts->isAncestorOf(widget))
                          || widget == m_shortcuts);
    // isAncestorOf stops at window borders, so a separate dialog keeps its keys although the page
    // is its parent. The shortcuts dialog is tested by name above, so the key that opened it can
    // also hide it. A hidden page takes no keys.
    if (!ours || !isVisible())
        return QWidget::eventFilter(watched, event);
    // True swallows the key before the focused widget sees it; false lets it arrive there as
    // usual.
    return handleKey(static_cast<QKeyEvent *>(event));
}

// Returns whether the key was used. The tests run from special to general: select all, then the
// keys of the sorter and the side panel, then the action that deckKeyAction found.
bool DeckPage::handleKey(QKeyEvent *event)
{
    const bool inField = frame::isTypingField(QApplication::focusWidget());
    const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Inside a text field the shortcut is left to the field, which selects its own text.
    if (!inField && ctrl && event->key() == Qt::Key_A) {
        m_editor->selectAll();
        return true;
    }
    const DeckKey key = deckKeyAction(event->key(), event->modifiers(), inField);
    // The sorter and the find panel take Escape and Delete for themselves: the canvas they
    // cover must not lose its selected elements to them.
    const bool ownKey = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (ownKey && m_views->currentWidget() == m_sorter && key.action != DeckKeyAction::Undo) {
        if (event->key() == Qt::Key_Escape)
            toggleSorter();
        else
            m_sorter->deleteSelected();
        return true;
    }
    // In focus mode Escape is not taken here but goes on to the action found for it, so a side
    // panel does not close before the mode ends.
    if (event->key() == Qt::Key_Escape && m_side && !m_focus) {
        closeSidePanel();
        return true;
    }
    switch (key.action) {
    case DeckKeyAction::None:
        return false;
    case DeckKeyAction::Undo:
        m_editor->undo();
        return true;
    case DeckKeyAction::Redo:
        m_editor->redo();
        return true;
    case DeckKeyAction::StartShow:
        startShow();
        return true;
    case DeckKeyAction::ToggleSorter:
        toggleSorter();
        return true;
    case DeckKeyAction::ToggleFind:
        openFind();
        return true;
    // Outside focus mode there is nothing to leave, so the key goes on to the focused widget.
    case DeckKeyAction::LeaveFocus:
        if (!m_focus)
            return false;
        setFocusMode(false);
        return true;
    case DeckKeyAction::ToggleShortcuts:
        toggleShortcuts();
        return true;
    case DeckKeyAction::Copy:
        m_editor->copy();
        return true;
    case DeckKeyAction::Paste:
        m_editor->paste();
        return true;
    case DeckKeyAction::Duplicate:
        m_editor->duplicate();
        return true;
    case DeckKeyAction::Group:
        m_editor->group();
        return true;
    case DeckKeyAction::Ungroup:
        m_editor->ungroup();
        return true;
    // With nothing selected the key is reported as unused, so the focused widget can still act on
    // it; Nudge below follows the same rule.
    case DeckKeyAction::DeleteSelection:
        if (m_editor->selection().isEmpty())
            return false;
        m_editor->deleteSelection();
        return true;
    case DeckKeyAction::Nudge:
        if (m_editor->selection().isEmpty())
            return false;
        m_editor->nudge(key.nudge.x(), key.nudge.y());
        return true;
    }
    // Each case above returns, so this line just gives the function a result for a value outside
    // the listed actions.
    return false;
}

} // namespace deck
