/*
 * Builds the mail page and connects its panes, the stores and the composer. Actions from the list,
 * reader, header, menus and shortcuts mostly end in calls on the mail store; its change signal
 * leads back to refresh, which redraws the panes and opens or hides the composer to match the
 * store's compose state. Layout, density and shortcut overrides are likewise applied from the
 * settings store's signal. Construction order matters: the record writer comes before the header,
 * and the panes, composer and toast before the store signals. A missing document ends construction
 * early, which is why several methods check for null.
 */
#include "mail_page.h"

#include "composer_window.h"
#include "folder_pane.h"
#include "message_list_model.h"
#include "message_list_panel.h"
#include "mail_assistant_panel.h"
#include "mail_notifications.h"
#include "mail_settings_dialog.h"
#include "mail_shortcuts.h"
#include "message_list_view.h"
#include "reader_view.h"
#include "rules_editor.h"
#include "snooze_dialog.h"
#include "undo_toast.h"
#include "suite/common/html/html_sanitizer.h"
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/i18n/language_store.h"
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
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_compose.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_settings.h"
#include "suite/mail/model/mail_store.h"
#include "suite/mail/model/mail_time.h"
#include "suite/mail/model/undo_send.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail {

namespace {

// Any name other than the two tested, including an empty one, gives Comfortable, so an unknown
// setting still yields a usable list.
ListDensity densityOf(const QString &name)
{
    if (name == QLatin1String("compact"))
        return ListDensity::Compact;
    if (name == QLatin1String("spacious"))
        return ListDensity::Spacious;
    return ListDensity::Comfortable;
}

// The order is shared with the header: buildHeader and applyLayout pair button i with entry i, so
// the button list there must be changed together with this one.
const QStringList kLayouts{QStringLiteral("columns"), QStringLiteral("bottom"), QStringLiteral("list-only")};

} // namespace

MailPage::MailPage(frame::FrameContext &frame, MailStore &store, MailSettingsStore &settings, frame::AiSettingsStore &ai,
                   const frame::RouteMatch &route, MailPageOptions options, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_settings(settings), m_aiSettings(ai), m_text(frame.tr),
      m_docId(route.param(QStringLiteral("id"))), m_options(std::move(options))
{
    setObjectName(QStringLiteral("mailPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    const std::optional<frame::SuiteDocument> doc = frame.library.getDoc(m_docId);
    // Without the document the page is just this view. No writer, panes, timers or store
    // connections are made, and the code that can still run on such a page (resizing, the
    // destructor, the title) has to cope with that.
    if (!doc) {
        outer->addWidget(new frame::MissingDocumentView(frame, QStringLiteral("mail"), this));
        frame::setPageTitle(this, QStringLiteral("Mail"));
        return;
    }
    m_docTitle = doc->title;
    // Must exist before buildHeader, which connects the title field to it and dereferences it for
    // the save indicator.
    m_writer = new frame::RecordWriter(frame.library, m_docId, kTitleDelayMs, this);
    outer->addWidget(buildHeader(doc->title, true));

    m_folders = new FolderPane(frame, store);
    m_list = new MessageListPanel(frame, store);
    m_reader = new ReaderView(frame, store);
    m_outerSplit = new QSplitter(Qt::Horizontal);
    m_outerSplit->setObjectName(QStringLiteral("outerSplit"));
    // The person cannot drag a pane down to nothing; the minimum widths set in applyLayout hold
    // instead.
    m_outerSplit->setChildrenCollapsible(false);
    m_outerSplit->setHandleWidth(1);
    m_innerSplit = new QSplitter(Qt::Vertical);
    m_innerSplit->setObjectName(QStringLiteral("innerSplit"));
    m_innerSplit->setChildrenCollapsible(false);
    m_innerSplit->setHandleWidth(1);
    m_ai = new frame::AiService(frame.network, ai, this);
    if (!m_options.aiBaseUrl.isEmpty())
        m_ai->setBaseUrl(m_options.aiBaseUrl);
    m_assistant = new MailAssistantPanel(m_text, store, ai, *m_ai);
    m_assistant->hide();
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_outerSplit, 1);
    body->addWidget(m_assistant);
    outer->addLayout(body, 1);
    connect(m_assistant, &MailAssistantPanel::closeRequested, this, [this] { setAssistantShown(false); });
    connect(m_assistant, &MailAssistantPanel::replyRequested, this, [this](const QString &id, const QString &bodyHtml) {
        if (const MailMessage *m = m_store.email(id)) {
            ComposeState answer = mailcompose::reply(*m);
            answer.body = bodyHtml;
            compose(answer);
        }
    });

    m_undo = new UndoSend(store, m_options.undoWindowMs, this);
    m_composer = new ComposerWindow(m_text, [this](const QString &typed) { return m_store.getContactSuggestions(typed); }, this);
    m_composer->hide();
    // The composer is handed its message and question boxes as functions, so it reaches the
    // frame's dialogs without knowing the frame.
    m_composer->alert = [this](const QString &message) { m_frame.dialogs.message(message); };
    m_composer->confirm = [this](const QString &question, std::function<void()> yes) { m_frame.dialogs.confirm(question, std::move(yes)); };
    m_toast = new UndoToast(m_text(u"sent"), m_text(u"undo"), *m_undo, this);

    // Every splitter move restarts this single-shot timer, so the widths are stored once, 300 ms
    // after the last move, and not for each pixel of a drag.
    m_widthSave = new QTimer(this);
    m_widthSave->setSingleShot(true);
    m_widthSave->setInterval(300);
    connect(m_widthSave, &QTimer::timeout, this, [this] {
        // A hidden pane reports size 0, which must not replace a stored width. The second size is
        // the list's width in the columns layout alone; in "bottom" that place is held by the
        // inner splitter.
        const QList<int> sizes = m_outerSplit->sizes();
        if (sizes.size() >= 2 && sizes.at(0) > 0)
            m_settings.setSidebarWidth(sizes.at(0));
        if (m_layout == QLatin1String("columns") && sizes.size() >= 3 && sizes.at(1) > 0)
            m_settings.setListWidth(sizes.at(1));
    });
    connect(m_outerSplit, &QSplitter::splitterMoved, m_widthSave, qOverload<>(&QTimer::start));

    connect(m_folders, &FolderPane::composeRequested, this, [this] { compose(); });
    MessageListView *view = m_list->view();
    connect(view, &MessageListView::messageClicked, this, &MailPage::openMessage);
    connect(view, &MessageListView::contextMenuAt, this, &MailPage::showContextMenu);
    connect(view, &MessageListView::deletePressed, this, [this] { deleteMessage(m_store.state().selectedEmailId); });
    connect(m_reader, &ReaderView::replyRequested, this, &MailPage::reply);
    connect(m_reader, &ReaderView::replyAllRequested, this, &MailPage::replyAll);
    connect(m_reader, &ReaderView::forwardRequested, this, &MailPage::forward);
    connect(m_reader, &ReaderView::snoozeRequested, this, &MailPage::snooze);
    connect(m_reader, &ReaderView::deleteRequested, this, &MailPage::deleteMessage);
    connect(m_reader, &ReaderView::composeRequested, this, [this](const QString &address) {
        ComposeState message;
        message.to = {address};
        compose(message);
    });
    // The reader only asks for printing; the printer and its dialog live here for the length of
    // one call, and a cancelled dialog prints nothing.
    m_reader->printRequested = [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            m_reader->print(printer);
    };

    connect(m_composer, &ComposerWindow::sendRequested, this, &MailPage::send);
    // The result of saving goes back to the composer, which stays open, unlike sending and
    // scheduling, which both close the compose state.
    connect(m_composer, &ComposerWindow::draftRequested, this, [this](const ComposeState &message) {
        m_composer->draftSaved(m_store.saveDraft(message));
    });
    connect(m_composer, &ComposerWindow::scheduleRequested, this, [this](const ComposeState &message, const QDateTime &when) {
        m_store.scheduleEmail(message, mailtime::iso(when));
        m_store.closeCompose();
    });
    connect(m_composer, &ComposerWindow::closed, this, [this] { m_store.closeCompose(); });
    connect(m_composer, &ComposerWindow::geometryWanted, this, &MailPage::placeFloating);
    // The pending message returns to the store's compose state, and refresh then shows it in the
    // composer. When there is nothing left to undo the optional is empty and the click does
    // nothing.
    connect(m_toast, &UndoToast::undoClicked, this, [this] {
        if (std::optional<ComposeState> message = m_undo->undo())
            m_store.openCompose(*message);
    });
    connect(m_undo, &UndoSend::pendingChanged, this, &MailPage::placeFloating);

    m_minuteTimer = new QTimer(this);
    m_minuteTimer->setInterval(60 * 1000);
    // Snoozed and scheduled messages are looked at once a minute while the page exists; the
    // constructor also does it once at the start, so one already due does not wait for the first
    // tick.
    connect(m_minuteTimer, &QTimer::timeout, this, [this] {
        m_store.checkSnooze();
        m_store.checkScheduled();
    });
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(180 * 1000);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] {
        if (m_store.state().mailSetupDone)
            refreshMailbox();
    });

    // Called after the composer is created, since applyLayout raises it, and before the settings
    // signal is connected, so this first layout is applied directly.
    applyLayout(settings.settings().splitView);
    store.checkSnooze();
    store.checkScheduled();
    store.syncContacts();
    if (store.state().mailSetupDone)
        refreshMailbox();
    m_minuteTimer->start();
    m_refreshTimer->start();

    // A positive delay shows placeholder rows first; when it ends, the list is refreshed so that
    // the real rows take their place. Zero or less skips this.
    if (m_options.placeholderMs > 0) {
        view->setPlaceholders(true);
        QTimer::singleShot(m_options.placeholderMs, this, [this] {
            m_list->view()->setPlaceholders(false);
            m_list->refresh();
        });
    }
    // Created after the start-up checks and the first mailbox refresh, so what the store holds by
    // now counts as seen. The switches are read at each call, so a changed setting applies to the
    // next message: with notifyOnlyImportant on, an unstarred message is passed over.
    new mail::NewMailNotifier(store, frame.notifier, frame.tr, [this](const MailMessage &m) {
        const MailSettings &s = m_settings.settings();
        return s.notifyNewMessage && (!s.notifyOnlyImportant || m.starred);
    }, this);
    auto *shortcuts = new mail::MailShortcuts(*this, [this] { return m_settings.settings().shortcutsEnabled; },
                                              [this](const QString &action) { runShortcut(action); });
    shortcuts->setOverrides(settings.settings().keybindingOverrides);
    // Connected only now, when everything refresh touches exists. Changes made by the start-up
    // calls above did not reach the page through this signal; the refresh at the end of the
    // constructor shows them.
    connect(&store, &frame::PersistedStoreBase::changed, this, &MailPage::refresh);
    connect(&settings, &frame::PersistedStoreBase::changed, this, [this, shortcuts] {
        shortcuts->setOverrides(m_settings.settings().keybindingOverrides);
        m_list->view()->setDensity(densityOf(m_settings.settings().density));
        // The comparison keeps the splitters as they are when some other setting changes, such as
        // a pane width stored after a drag, as long as the stored layout name is a known one.
        if (m_settings.settings().splitView != m_layout)
            applyLayout(m_settings.settings().splitView);
    });
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &MailPage::restyle);
    restyle();
    refresh();
}

// The flush writes a title edit still waiting for its delay; the writer is null on a page whose
// document is missing. Deleting the undo object here, and not leaving it to the parent's child
// cleanup, ends it while the page's members and the toast that refers to it are still alive. Qt
// takes a deleted child off its parent's list, so it is not deleted twice.
MailPage::~MailPage()
{
    if (m_writer)
        m_writer->flush();
    // The outbox holds the pending message; UndoSend's end files it in "Envoyés".
    delete m_undo;
}

// Needs m_writer to be set, whatever hasRecord says; that flag only decides whether the title can
// be edited.
QWidget *MailPage::buildHeader(const QString &title, bool hasRecord)
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("mailHeader"));
    header->setFixedHeight(56);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(4);
    auto *back = iconButton(QStringLiteral("arrow-left"), m_text(u"back"), QStringLiteral("backButton"));
    connect(back, &QToolButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    row->addWidget(back);
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("mail"), 22, frame::theme::step("orange-500")));
    row->addWidget(icon);
    m_title = new QLineEdit(title);
    m_title->setObjectName(QStringLiteral("mailTitle"));
    m_title->setPlaceholderText(m_text(u"titlePlaceholder"));
    m_title->setMaximumWidth(280);
    m_title->setEnabled(hasRecord);
    // textEdited fires for typing but not for setText, so only the person's own edits are written.
    // The page and window titles follow at once, while the record waits for the writer's delay.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_docTitle = text;
        m_writer->change({{QStringLiteral("title"), text}});
        updateTitle();
    });
    // Pressing Enter or leaving the field writes the title without waiting for the delay.
    connect(m_title, &QLineEdit::editingFinished, m_writer, &frame::RecordWriter::flush);
    row->addWidget(m_title, 1);
    auto *indicator = new frame::SaveIndicator(m_frame, *m_writer);
    indicator->setObjectName(QStringLiteral("saveIndicator"));
    indicator->setStyleSheet(QStringLiteral("font-size: 12px;"));
    row->addWidget(indicator);
    row->addStretch();

    const QList<QPair<QString, QString>> layouts{{QStringLiteral("columns-3"), QStringLiteral("layoutColumns")},
                                                 {QStringLiteral("rows-2"), QStringLiteral("layoutBottom")},
                                                 {QStringLiteral("list"), QStringLiteral("layoutListOnly")}};
    for (int i = 0; i < layouts.size(); ++i) {
        QToolButton *button = iconButton(layouts.at(i).first, m_text(layouts.at(i).second), layouts.at(i).second);
        button->setCheckable(true);
        // A click only stores the layout name: the second button (i = 1) stores "bottom". The
        // page's handler for settings changes then calls applyLayout, which moves the panes and
        // sets the checked buttons.
        connect(button, &QToolButton::clicked, this, [this, i] {
            m_settings.set([i](MailSettings &s) { s.splitView = kLayouts.at(i); });
        });
        m_layoutButtons.append(button);
        row->addWidget(button);
    }
    row->addSpacing(8);
    // Spelling, reading aloud and dictation only show their own state on this page.
    const QList<QPair<QString, QString>> switches{{QStringLiteral("spell-check"), QStringLiteral("spellCheck")},
                                                  {QStringLiteral("volume-2"), QStringLiteral("readAloud")},
                                                  {QStringLiteral("mic"), QStringLiteral("dictation")}};
    for (const auto &[icon, key] : switches) {
        QToolButton *button = iconButton(icon, m_text(key), key + QStringLiteral("Switch"));
        button->setCheckable(true);
        row->addWidget(button);
    }
    row->addSpacing(8);
    // The icon shows the theme a click leads to: a sun while the theme is dark, a moon while it is
    // light. Restyle swaps it after each change.
    m_themeButton = iconButton(frame::theme::isDark() ? QStringLiteral("sun") : QStringLiteral("moon"), m_text(u"theme"),
                                       QStringLiteral("themeButton"));
    connect(m_themeButton, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    row->addWidget(m_themeButton);
    m_assistantButton = iconButton(QStringLiteral("sparkles"), m_text(u"aiTitle"), QStringLiteral("assistantButton"));
    m_assistantButton->setCheckable(true);
    // The button has already toggled itself when clicked arrives, so its new state says whether to
    // show the panel.
    connect(m_assistantButton, &QToolButton::clicked, this, [this](bool on) { setAssistantShown(on); });
    row->addWidget(m_assistantButton);
    auto *rules = iconButton(QStringLiteral("filter"), m_text(u"rulesTitle"), QStringLiteral("rulesButton"));
    connect(rules, &QToolButton::clicked, this, [this] {
        auto *dialog = new RulesDialog(m_text, m_store, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    row->addWidget(rules);
    auto *settingsButton = iconButton(QStringLiteral("settings"), m_text(u"settingsTitle"), QStringLiteral("settingsButton"));
    connect(settingsButton, &QToolButton::clicked, this, &MailPage::openSettings);
    row->addWidget(settingsButton);
    m_refreshButton = iconButton(QStringLiteral("refresh-cw"), m_text(u"refreshTip"), QStringLiteral("refreshButton"));
    connect(m_refreshButton, &QToolButton::clicked, this, &MailPage::refreshMailbox);
    row->addWidget(m_refreshButton);
    auto *more = iconButton(QStringLiteral("ellipsis-vertical"), m_text(u"moreOptions"), QStringLiteral("moreButton"));
    connect(more, &QToolButton::clicked, this, &MailPage::showMoreMenu);
    row->addWidget(more);
    return header;
}

void MailPage::setAssistantShown(bool shown)
{
    if (!m_assistant)
        return;
    m_assistant->setVisible(shown);
    // The panel can also be closed from its own close request, so the button is set here to follow
    // either way.
    m_assistantButton->setChecked(shown);
}

void MailPage::openSettings()
{
    // One settings dialog at a time: a second request brings the open one to the front.
    if (m_settingsDialog) {
        m_settingsDialog->raise();
        return;
    }
    m_settingsDialog = new MailSettingsDialog(m_frame, m_store, m_settings, this);
    m_settingsDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_settingsDialog->open();
}

// Rebuilds the splitters for one layout name: all panes are taken out and hidden, then those the
// layout uses are put back in order, sized and shown. Both the constructor and the settings signal
// come through here, so it must work from any earlier arrangement.
void MailPage::applyLayout(const QString &layout)
{
    // An unknown name falls back to "columns", so the rest of the method meets only the three
    // known layouts.
    m_layout = kLayouts.contains(layout) ? layout : QStringLiteral("columns");
    for (int i = 0; i < m_layoutButtons.size(); ++i)
        m_layoutButtons.at(i)->setChecked(kLayouts.at(i) == m_layout);
    const MailSettings &s = m_settings.settings();
    // Widgets out of the current layout wait, hidden, as children of the page.
    for (QWidget *part : std::initializer_list<QWidget *>{m_folders, m_list, m_reader, m_innerSplit}) {
        part->hide();
        // Changing the parent also removes a pane from the splitter that held it. Both splitters
        // are therefore empty below, and the order of the addWidget calls alone decides the order
        // of the panes.
        part->setParent(this);
    }
    m_folders->setMinimumWidth(160);
    m_folders->setMaximumWidth(320);
    // The list is kept between 260 and 480 pixels only beside the reader. The other layouts must
    // lift both limits again, as values from an earlier "columns" would otherwise stay on the
    // widget.
    m_list->setMinimumWidth(m_layout == QLatin1String("columns") ? 260 : 0);
    m_list->setMaximumWidth(m_layout == QLatin1String("columns") ? 480 : QWIDGETSIZE_MAX);
    m_list->setMinimumHeight(0);
    m_reader->setMinimumHeight(0);
    m_outerSplit->addWidget(m_folders);
    // The page may not have its real size yet, as in the constructor, so at least 1280 is assumed.
    // With a sidebar of 220 and a list of 360, the reader is then given 700.
    const int total = std::max(width(), 1280);
    if (m_layout == QLatin1String("columns")) {
        m_outerSplit->addWidget(m_list);
        m_outerSplit->addWidget(m_reader);
        m_reader->show();
        m_outerSplit->setSizes({s.sidebarWidth, s.listWidth, total - s.sidebarWidth - s.listWidth});
    } else if (m_layout == QLatin1String("bottom")) {
        m_innerSplit->addWidget(m_list);
        m_innerSplit->addWidget(m_reader);
        m_reader->show();
        m_outerSplit->addWidget(m_innerSplit);
        m_innerSplit->show();
        m_outerSplit->setSizes({s.sidebarWidth, total - s.sidebarWidth});
        // The inner splitter may also not be laid out yet, hence the floor of 700, which gives the
        // list 280 and the reader 420.
        const int height = std::max(m_innerSplit->height(), 700);
        m_innerSplit->setSizes({height * 40 / 100, height * 60 / 100});
    } else {
        m_outerSplit->addWidget(m_list);
        m_outerSplit->setSizes({s.sidebarWidth, total - s.sidebarWidth});
    }
    // The last pane, whichever the layout put there, takes the extra width when the page grows;
    // the folder pane in front keeps its width.
    m_outerSplit->setStretchFactor(m_outerSplit->count() - 1, 1);
    m_folders->show();
    m_list->show();
    m_list->view()->setDensity(densityOf(s.density));
    // The composer floats above the splitters as a child of the page, so it is put back on top
    // after the panes have changed parents.
    if (m_composer)
        m_composer->raise();
}

// Runs on every store change, so it must be cheap to repeat and must not disturb a message being
// written. The reader is skipped in "list-only", where it is out of the layout.
void MailPage::refresh()
{
    m_folders->refresh();
    m_list->refresh();
    if (m_layout != QLatin1String("list-only"))
        m_reader->refresh();
    const ComposeState &compose = m_store.state().compose;
    // The compose state is loaded only while the composer is hidden, so new mail arriving during
    // writing does not overwrite the text. isHidden looks at the composer's own state: once shown
    // it is not loaded again, even if the page itself is not yet on screen, where isVisible would
    // still be false.
    if (compose.open && m_composer->isHidden()) {
        ComposeState opening = compose;
        const MailSettings &s = m_settings.settings();
        // A signature is added only when there is neither a reply id nor a draft id; the body of a
        // reply or a reopened draft is loaded as it stands.
        if (opening.replyToId.isEmpty() && opening.draftId.isEmpty() && s.signatureEnabled)
            opening.body = mailcompose::withSignature(opening.body, s.activeSignature(), s.signaturePosition == QLatin1String("top"));
        m_composer->load(opening);
        m_composer->show();
        // Has to follow show, because placeFloating leaves a composer that is not visible where it
        // is.
        placeFloating();
        // Focus then goes to the recipient field when there is no address yet, and otherwise to
        // the subject, as for a message started from an address in the reader.
        m_composer->raise();
        (opening.to.isEmpty() ? m_composer->toField()->input() : m_composer->subjectField())->setFocus();
    } else if (!compose.open && m_composer->isVisible()) {
        m_composer->hide();
    }
    updateTitle();
}

void MailPage::restyle()
{
    setStyleSheet(mail::styleSheet());
    recolourIcons(this);
    // Set after the general recolouring, since this button changes its picture as well as its
    // colour.
    m_themeButton->setIcon(frame::icons::icon(frame::theme::isDark() ? QStringLiteral("sun") : QStringLiteral("moon"), frame::theme::mutedText()));
    if (m_list)
        m_list->view()->viewport()->update();
    if (m_folders)
        m_folders->refresh();
    if (m_reader)
        m_reader->restyle();
}

// A title "Work" with three unread messages in the inbox starts "(3) Work"; with none unread the
// bracket is dropped. An empty title and the literal "Sans titre" are both shown as "Mail".
QString MailPage::windowTitleText() const
{
    const bool titled = !m_docTitle.isEmpty() && m_docTitle != QLatin1String("Sans titre");
    const QString title = (titled ? m_docTitle : QStringLiteral("Mail")) + QStringLiteral(" — Nimbeo");
    const int unread = m_store.unreadCount(mailfolders::inbox);
    return unread > 0 ? QStringLiteral("(%1) ").arg(unread) + title : title;
}

void MailPage::updateTitle()
{
    const QString title = windowTitleText();
    setProperty("pageTitle", title);
    // window() is the page itself while it has no parent window; then only the property is set.
    if (window() != this)
        window()->setWindowTitle(title);
}

// The checks run from actions that need no message, through moving in the list, to those that need
// a selected one. An unknown action falls through and does nothing.
void MailPage::runShortcut(const QString &action)
{
    if (action.startsWith(QLatin1String("go-"))) {
        // The rest of the name is the folder id: "go-inbox" selects "inbox".
        m_store.selectFolder(action.mid(3));
        return;
    }
    if (action == QLatin1String("compose"))
        return compose();
    if (action == QLatin1String("help")) {
        // The same key closes the help when it is already open.
        if (m_help) {
            m_help->close();
            return;
        }
        m_help = new mail::ShortcutsHelpDialog(m_text, m_settings.settings().keybindingOverrides, this);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
        m_help->show();
        return;
    }
    const QString selected = m_store.state().selectedEmailId;
    if (action == QLatin1String("next-email") || action == QLatin1String("prev-email")) {
        // Moves among the rows the list shows now, in their order, not among all messages of the
        // store.
        const QStringList ids = m_list->model()->shownIds();
        const qsizetype at = ids.indexOf(selected);
        qsizetype to = -1;
        // Without a selection in the list (at = -1), next goes to the first row, while previous
        // leaves -1 and does nothing. With three rows, next from index 2 gives 3, which the range
        // check below rejects, so there is no wrapping; an empty list rejects 0 in the same way.
        if (action == QLatin1String("next-email"))
            to = at < 0 ? 0 : at + 1;
        else if (at > 0)
            to = at - 1;
        if (to < 0 || to >= ids.size())
            return;
        m_store.selectEmail(ids.at(to));
        // Moving by key marks as read just as a click does, but a draft is only selected here and
        // not opened in the composer.
        m_store.markRead(ids.at(to), true);
        return;
    }
    // The selected id may outlive its message, so the store is asked as well before any action
    // uses it.
    if (selected.isEmpty() || !m_store.email(selected))
        return;
    if (action == QLatin1String("archive"))
        m_store.archiveEmail(selected);
    else if (action == QLatin1String("delete"))
        deleteMessage(selected);
    else if (action == QLatin1String("reply"))
        reply(selected);
    else if (action == QLatin1String("forward"))
        forward(selected);
    else if (action == QLatin1String("mark-unread"))
        m_store.markRead(selected, false);
    else if (action == QLatin1String("star"))
        m_store.toggleStar(selected);
}

void MailPage::openMessage(const QString &id)
{
    if (id.isEmpty())
        return;
    m_store.selectEmail(id);
    // Already read messages are left alone, which spares the store a needless change.
    if (const MailMessage *m = m_store.email(id); m && !m->read)
        m_store.markRead(id, true);
    // Looked up again, as the pointer from before markRead may no longer be good once the store
    // has changed.
    if (const MailMessage *m = m_store.email(id); m && m->folder == mailfolders::drafts) {
        // A draft opens in the composer, to go on writing it.
        ComposeState draft;
        draft.to = m->to;
        draft.cc = m->cc;
        draft.bcc = m->bcc;
        draft.subject = m->subject;
        draft.body = m->body;
        draft.attachments = m->attachments;
        // Names the draft this text came from, and also keeps refresh from adding a signature to
        // it.
        draft.draftId = m->id;
        m_store.openCompose(draft);
    }
}

// Replaces whatever the composer shows. Refresh loads a compose state only into a hidden composer,
// so it has to be hidden before the store opens the new one; otherwise the old text would stay on
// screen. Reply, reply to all and forward end here too.
void MailPage::compose(const ComposeState &state)
{
    if (m_composer->isVisible())
        m_store.closeCompose();
    m_composer->hide();
    m_store.openCompose(state);
}

void MailPage::reply(const QString &id)
{
    if (const MailMessage *m = m_store.email(id))
        compose(mailcompose::reply(*m));
}

void MailPage::replyAll(const QString &id)
{
    if (const MailMessage *m = m_store.email(id))
        compose(mailcompose::replyAll(*m, m_store.state().account.email));
}

void MailPage::forward(const QString &id)
{
    if (const MailMessage *m = m_store.email(id)) {
        // Any interface language other than "en" gets the French form.
        ComposeState forwarded = mailcompose::forward(*m, m_text.lang() == QLatin1String("en") ? MailLanguage::English : MailLanguage::French);
        // The forwarded text comes from outside: only its safe form enters the editor.
        forwarded.body = htmlsafe::sanitize(forwarded.body);
        compose(forwarded);
    }
}

// Deletes in two stages: the first call acts at once on a message outside the trash, and a message
// already in the trash needs an answer first. An id the store no longer knows is ignored.
void MailPage::deleteMessage(const QString &id)
{
    const MailMessage *m = m_store.email(id);
    if (!m)
        return;
    if (m->folder != mailfolders::trash) {
        m_store.deleteEmail(id);
        return;
    }
    // Out of the trash it is gone for good: asked first, naming the message.
    const QString name = m->subject.isEmpty() ? m_text(u"noSubject") : m->subject;
    // The question may be answered later, so the function keeps the id and not the message
    // pointer.
    m_frame.dialogs.confirm(m_text(u"confirmDelete", {{QStringLiteral("name"), name}}), [this, id] { m_store.deleteEmail(id); });
}

void MailPage::snooze(const QString &id)
{
    if (!m_store.email(id))
        return;
    // The dialog takes the time from the store, so the offered moments are reckoned on the same
    // clock as the store's own.
    auto *dialog = new SnoozeDialog(m_text, [this] { return m_store.now(); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SnoozeDialog::chosen, this, [this, id](const QDateTime &until) { m_store.snoozeEmail(id, mailtime::iso(until)); });
    dialog->open();
}

void MailPage::refreshMailbox()
{
    // Guards against loading again from within loadMail, should a signal or event during it lead
    // back here. The constructor, the three-minute timer, the header button and the menu share
    // this entry.
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_store.loadMail();
    // Kept for the menu as well, whose refresh entry shows this time once it is valid.
    m_lastRefresh = QDateTime::currentDateTime();
    m_refreshing = false;
    m_refreshButton->setToolTip(m_text(u"lastSync") + m_lastRefresh.toString(QStringLiteral("HH:mm")));
}

void MailPage::send(const ComposeState &message)
{
    // Closing comes first, so the composer goes away at once; the undo object then takes the
    // message, and the toast offers to bring it back.
    m_store.closeCompose();
    m_undo->send(message);
}

void MailPage::showContextMenu(const QString &id, const QPoint &globalPos)
{
    const MailMessage *m = m_store.email(id);
    if (!m)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("messageMenu"));
    // popup returns before anything is chosen and the menu deletes itself on closing, so each
    // action keeps the id and looks the message up when it runs.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMinimumWidth(200);
    menu->addAction(frame::icons::icon(QStringLiteral("reply")), m_text(u"reply"), this, [this, id] { reply(id); });
    menu->addAction(frame::icons::icon(QStringLiteral("forward")), m_text(u"forward"), this, [this, id] { forward(id); });
    menu->addSeparator();
    // Copied when the menu opens, so the entry does what its label said even if the message is
    // marked otherwise in the meantime.
    const bool read = m->read;
    menu->addAction(frame::icons::icon(read ? QStringLiteral("mail") : QStringLiteral("mail-open")), read ? m_text(u"markUnreadMenu") : m_text(u"markRead"),
                    this, [this, id, read] { m_store.markRead(id, !read); });
    menu->addAction(frame::icons::icon(QStringLiteral("star")), m->starred ? m_text(u"unstar") : m_text(u"markImportant"), this,
                    [this, id] { m_store.toggleStar(id); });
    menu->addAction(frame::icons::icon(QStringLiteral("archive")), m_text(u"archive"), this, [this, id] { m_store.archiveEmail(id); });
    QMenu *move = menu->addMenu(frame::icons::icon(QStringLiteral("folder-input")), m_text(u"moveTo"));
    for (const QString &folder : mailfolders::systemFolders()) {
        // Starred is a mark on a message rather than a place to move it to, and moving to the
        // present folder would change nothing.
        if (folder == mailfolders::starred || folder == m->folder)
            continue;
        move->addAction(frame::icons::icon(folderIcon(folder)), folderName(m_text, folder, {}), this,
                        [this, id, folder] { m_store.moveToFolder(id, folder); });
    }
    menu->addSeparator();
    menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), frame::theme::step("red-500")), m_text(u"delete"), this, [this, id] { deleteMessage(id); });
    menu->popup(globalPos);
}

void MailPage::showMoreMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("moreMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(frame::icons::icon(QStringLiteral("pencil")), m_text(u"newMessage"), this, [this] { compose(); });
    menu->addAction(frame::icons::icon(QStringLiteral("mail-plus")), m_text(u"newMailbox"), this, [this] {
        // The new mailbox is a document of its own, opened through the router; this page's
        // document is not touched.
        const frame::SuiteDocument doc = m_frame.library.createDoc(QStringLiteral("mail"));
        m_frame.router.push(QStringLiteral("/mail/") + doc.id);
    });
    menu->addAction(frame::icons::icon(QStringLiteral("refresh-cw")),
                    m_lastRefresh.isValid() ? m_text(u"refreshedAt") + m_lastRefresh.toString(QStringLiteral("HH:mm")) : m_text(u"refresh"),
                    this, &MailPage::refreshMailbox);
    menu->addAction(frame::icons::icon(QStringLiteral("download")), m_text(u"importMessages"));
    menu->addSeparator();
    menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), frame::theme::step("red-500")), m_text(u"deleteMailbox"), this, [this] {
        const QString title = m_docTitle.isEmpty() ? m_text(u"titlePlaceholder") : m_docTitle;
        m_frame.dialogs.confirm(m_text(u"deleteMailboxConfirm", {{QStringLiteral("name"), title}}), [this] {
            m_frame.library.deleteDoc(m_docId);
            m_frame.router.push(QStringLiteral("/dashboard"));
        });
    });
    // Found by the object name given in buildHeader, so the two names must stay the same.
    QToolButton *more = findChild<QToolButton *>(QStringLiteral("moreButton"));
    // The left edge lies 220 pixels left of the button's right edge, so the menu opens inwards
    // from the end of the header: a button 32 wide gives an offset of -188.
    menu->popup(more->mapToGlobal(QPoint(more->width() - 220, more->height())));
}

// The composer and the toast lie outside every layout, so they are placed by hand on a resize,
// when the composer opens or asks for it, and when the pending message changes.
void MailPage::placeFloating()
{
    if (m_composer && m_composer->isVisible())
        m_composer->setGeometry(m_composer->placement(size()));
    if (m_toast)
        m_toast->move((width() - m_toast->width()) / 2, height() - m_toast->height() - 24);
}

void MailPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFloating();
}

bool MailPage::event(QEvent *event)
{
    // A new parent can mean a new top-level window, which has to be given the title. The call is
    // queued, so it runs after the change is complete and window() gives the new one.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange)
        QMetaObject::invokeMethod(this, &MailPage::updateTitle, Qt::QueuedConnection);
    return QWidget::event(event);
}

} // namespace mail
