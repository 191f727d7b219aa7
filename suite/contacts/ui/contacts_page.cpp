/*
 * Lays out the contacts page as a header above three columns and turns clicks, keys and menu
 * choices into calls on the shared ContactsStore or into dialogs. Panels are not updated directly
 * after an edit: the store emits changed, scheduleRefresh() queues a single refresh(), and that
 * brings the sidebar, list and detail panel up to date. Dialogs pass through present(), which
 * replaces the one held in m_dialog, and escape() peels open layers off one at a time. Header and
 * panels have to exist before the first refresh(), because it uses both. Birthday checks run
 * beside this on their own timer.
 */
#include "contacts_page.h"

#include "contact_detail_panel.h"
#include "contact_list_panel.h"
#include "contacts_dialogs.h"
#include "contacts_sidebar.h"
#include "exchange_dialogs.h"
#include "manage_dialogs.h"
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contact_list.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/contacts/model/vcard.h"
#include "suite/common/palette_steps.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/pages/launcher/launcher_services.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/typing_field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace contacts {

ContactsPage::ContactsPage(frame::FrameContext &frame, ContactsStore &store, const mail::MailStore &mail, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_mail(mail), m_text(frame.tr)
{
    setObjectName(QStringLiteral("contactsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // buildHeader() also sets m_addMembers and m_darkMode, which refresh() dereferences without a
    // check, so it has to run before the refresh() at the end of the constructor.
    layout->addWidget(buildHeader());
    auto *columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    m_sidebar = new ContactsSidebar(frame, store, m_text);
    m_list = new ContactListPanel(frame, store, m_text);
    m_detail = new ContactDetailPanel(frame, store, m_text);
    columns->addWidget(m_sidebar);
    // Only the list has a stretch factor, so it takes the spare width when the window grows while
    // the panels on either side keep to their own size.
    columns->addWidget(m_list, 1);
    columns->addWidget(m_detail);
    layout->addLayout(columns, 1);

    connect(m_sidebar, &ContactsSidebar::settingsRequested, this, &ContactsPage::openSettings);
    connect(m_list, &ContactListPanel::contextMenuRequested, this, &ContactsPage::showContextMenu);
    connect(m_list, &ContactListPanel::newContactRequested, this, &ContactsPage::newContact);
    connect(m_list, &ContactListPanel::addMembersRequested, this, &ContactsPage::openAddMembers);
    connect(m_list, &ContactListPanel::exportSelectionRequested, this, &ContactsPage::openExport);
    // Store changes go through the queued path, so an action that changes the store several times
    // in a row costs one redraw instead of several.
    connect(&store, &frame::PersistedStoreBase::changed, this, &ContactsPage::scheduleRefresh);
    // The style sheet has the theme's colours written into it as text, so it must be built again
    // when the theme changes. The refresh then swaps the dark mode icon as well.
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, [this] {
        applyStyle();
        scheduleRefresh();
    });

    // Shortcuts are ignored while typing in a field; Escape is handled in keyPressEvent.
    const QList<QPair<QKeySequence, void (ContactsPage::*)()>> keys = {
        {QKeySequence(Qt::CTRL | Qt::Key_K), &ContactsPage::openSearch},
        {QKeySequence(Qt::CTRL | Qt::Key_N), &ContactsPage::newContact},
        {QKeySequence(Qt::CTRL | Qt::Key_E), &ContactsPage::openExport},
        {QKeySequence(Qt::CTRL | Qt::Key_I), &ContactsPage::openImport},
        {QKeySequence(Qt::Key_Question), &ContactsPage::openShortcuts},
    };
    for (const auto &[sequence, slot] : keys) {
        auto *shortcut = new QShortcut(sequence, this);
        // Limits the key to times when focus is on the page or a widget inside it. A dialog is a
        // window of its own, so these keys do not fire from within one.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The init-capture copies the member pointer out of the structured binding. The keys list
        // is gone once the constructor ends, so a reference into it would dangle by the time the
        // shortcut fires.
        connect(shortcut, &QShortcut::activated, this, [this, slot = slot] {
            if (!typing())
                (this->*slot)();
        });
    }
    auto *selectAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    selectAll->setContext(Qt::WidgetWithChildrenShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] {
        if (typing())
            return;
        // Collects ids from the store's whole contact list without asking the list panel what it
        // shows. Archived contacts are left out: with A, B (archived) and C, the selection becomes
        // A and C.
        QStringList ids;
        for (const Contact &c : m_store.state().contacts)
            if (!c.archived)
                ids.append(c.id);
        m_store.selectAll(ids);
    });
    auto *archive = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    archive->setContext(Qt::WidgetWithChildrenShortcut);
    connect(archive, &QShortcut::activated, this, [this] {
        // Delete works on the one contact in selectedContactId, not on the multiple selection in
        // selectedIds. It does nothing while a field is being edited, where the key has to remove
        // text.
        if (!typing() && !m_store.state().selectedContactId.isEmpty())
            m_store.archiveContact(m_store.state().selectedContactId);
    });

    m_birthdayTimer = new QTimer(this);
    m_birthdayTimer->setInterval(60000);
    connect(m_birthdayTimer, &QTimer::timeout, this, [this] { checkBirthdays(QDateTime::currentDateTime()); });
    m_birthdayTimer->start();
    // The repeating timer first fires after a full minute, so this runs an early check as soon as
    // the event loop is reached, when the constructor has finished.
    QTimer::singleShot(0, this, [this] { checkBirthdays(QDateTime::currentDateTime()); });

    applyStyle();
    refresh();
    frame::setPageTitle(this, m_frame.tr.mapEntry(u"apps", u"contacts", u"name"));
}

// This has to happen in the destructor body: the child widgets are still alive here and are
// deleted only later, by the base class. isAncestorOf() leaves the focus alone when it lies
// outside the page or in another window.
ContactsPage::~ContactsPage()
{
    // A field being edited saves on leaving the page.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
}

// The header is created without a parent and gets one when the constructor adds it to the page's
// layout. Only the two buttons that refresh() changes later are kept as members; the rest are
// reached through their signals.
QWidget *ContactsPage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("contactsHeader"));
    header->setFixedHeight(60);
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(14, 0, 14, 0);
    h->setSpacing(6);
    auto *back = textButton(QStringLiteral("arrow-left"), QStringLiteral("Nimbeo"));
    back->setObjectName(QStringLiteral("backLink"));
    back->setProperty("role", "link");
    connect(back, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    h->addWidget(back);
    auto *sep = label(QStringLiteral("/"), "muted");
    h->addWidget(sep);
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("contact"), 20, frame::theme::accent()));
    h->addWidget(icon);
    auto *title = label(m_text(u"title"), "pageTitle");
    h->addWidget(title);
    h->addStretch();

    auto *search = iconButton(QStringLiteral("search"), m_text(u"searchTip"));
    search->setObjectName(QStringLiteral("headerSearch"));
    connect(search, &QToolButton::clicked, this, &ContactsPage::openSearch);
    auto *filter = iconButton(QStringLiteral("list-filter"), m_text(u"advancedFilter"));
    filter->setObjectName(QStringLiteral("headerFilter"));
    connect(filter, &QToolButton::clicked, this, &ContactsPage::openSmartView);
    auto *stats = iconButton(QStringLiteral("chart-column"), m_text(u"statistics"));
    stats->setObjectName(QStringLiteral("headerStats"));
    connect(stats, &QToolButton::clicked, this, &ContactsPage::openStatistics);
    for (QToolButton *b : {search, filter, stats})
        h->addWidget(b);
    h->addSpacing(6);
    auto *import = textButton(QStringLiteral("upload"), m_text(u"import"));
    import->setObjectName(QStringLiteral("headerImport"));
    import->setToolTip(m_text(u"importTip"));
    connect(import, &QPushButton::clicked, this, &ContactsPage::openImport);
    auto *exportButton = textButton(QStringLiteral("download"), m_text(u"export"));
    exportButton->setObjectName(QStringLiteral("headerExport"));
    exportButton->setToolTip(m_text(u"exportTip"));
    connect(exportButton, &QPushButton::clicked, this, &ContactsPage::openExport);
    // Kept as a member because refresh() shows it only while a group is selected.
    m_addMembers = textButton(QStringLiteral("user-plus"), m_text(u"addMembers"));
    m_addMembers->setObjectName(QStringLiteral("headerAddMembers"));
    m_addMembers->setToolTip(m_text(u"addMembersTip"));
    connect(m_addMembers, &QPushButton::clicked, this, &ContactsPage::openAddMembers);
    auto *create = textButton(QStringLiteral("plus"), m_text(u"newContact"));
    create->setObjectName(QStringLiteral("headerNew"));
    create->setProperty("role", "primary");
    create->setToolTip(m_text(u"newContactTip"));
    connect(create, &QPushButton::clicked, this, &ContactsPage::newContact);
    for (QPushButton *b : {import, exportButton, m_addMembers, create})
        h->addWidget(b);
    h->addSpacing(6);
    // The moon is just a starting icon; refresh() sets the one that fits the current theme before
    // the constructor returns.
    m_darkMode = iconButton(QStringLiteral("moon"), m_text(u"darkMode"));
    m_darkMode->setObjectName(QStringLiteral("headerDark"));
    connect(m_darkMode, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    auto *settings = iconButton(QStringLiteral("settings"), m_text(u"settings"));
    settings->setObjectName(QStringLiteral("headerSettings"));
    connect(settings, &QToolButton::clicked, this, &ContactsPage::openSettings);
    auto *help = iconButton(QStringLiteral("keyboard"), m_text(u"shortcutsTip"));
    help->setObjectName(QStringLiteral("headerShortcuts"));
    connect(help, &QToolButton::clicked, this, &ContactsPage::openShortcuts);
    for (QToolButton *b : {m_darkMode, settings, help})
        h->addWidget(b);
    return header;
}

// Folds a burst of changes into one redraw. The first call sets m_pending and posts refresh() to
// the event loop; further calls return at once until it has run. Three store changes in one
// handler therefore give one refresh.
void ContactsPage::scheduleRefresh()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &ContactsPage::refresh, Qt::QueuedConnection);
}

void ContactsPage::refresh()
{
    // Cleared before the panels are touched, so a change signalled while they refresh queues
    // another pass. Clearing it at the end would wipe out that request's flag.
    m_pending = false;
    m_sidebar->refresh();
    m_list->refresh();
    m_detail->refresh();
    m_addMembers->setVisible(!m_store.state().selectedGroupId.isEmpty());
    // The icon shows what a click leads to, not the present state: a sun while dark, a moon while
    // light.
    m_darkMode->setIcon(frame::icons::icon(m_frame.theme.isDark() ? QStringLiteral("sun") : QStringLiteral("moon")));
}

// Guards the page's shortcuts. Without it Ctrl+A or Delete pressed in a text field could act on
// contacts instead of on the text.
bool ContactsPage::typing() const
{
    return frame::isTypingField(QApplication::focusWidget());
}

// A template so that callers get their own dialog type back and can go on to reach its field or
// connect its signals. That works because open() returns at once instead of waiting for the dialog
// to close.
template <class Dialog>
Dialog *ContactsPage::present(Dialog *dialog)
{
    // The earlier dialog is closed before m_dialog is overwritten; afterwards the page would have
    // no handle on it and Escape could not reach it.
    if (m_dialog)
        m_dialog->close();
    m_dialog = dialog;
    dialog->open();
    return dialog;
}

// Focus is set after present() has opened the dialog, so typing goes straight into the search
// field.
void ContactsPage::openSearch() { present(new SearchDialog(m_store, m_text, this))->field()->setFocus(); }

void ContactsPage::openImport() { present(new ImportDialog(m_store, m_mail, m_text, this)); }

void ContactsPage::openExport() { present(new ExportDialog(m_store, m_text, this)); }

void ContactsPage::openStatistics() { present(statisticsDialog(m_store, m_text, this)); }

void ContactsPage::openDuplicates() { present(new DuplicatesDialog(m_store, m_text, this)); }

void ContactsPage::openSmartView() { present(new SmartViewDialog(m_store, m_text, this)); }

void ContactsPage::openShortcuts() { present(shortcutsDialog(m_text, this)); }

void ContactsPage::openSettings()
{
    auto *dialog = present(new ContactsSettingsDialog(m_frame, m_store, m_mail, m_text, this));
    // Queued because openImport() and openDuplicates() close the current dialog through present(),
    // and that is the settings dialog sending the signal. The delay lets its handler finish before
    // it is closed.
    connect(dialog, &ContactsSettingsDialog::importRequested, this, &ContactsPage::openImport, Qt::QueuedConnection);
    connect(dialog, &ContactsSettingsDialog::duplicatesRequested, this, &ContactsPage::openDuplicates,
            Qt::QueuedConnection);
}

void ContactsPage::openAddMembers()
{
    // Checked here as well as by hiding the header button, since the list panel's
    // addMembersRequested signal also leads here. With no group selected there is nothing to add
    // to and the call does nothing.
    const QString group = m_store.state().selectedGroupId;
    if (!group.isEmpty())
        present(new AddMembersDialog(m_store, m_text, group, this));
}

// A contact created while a group is selected starts out as a member of that group; otherwise it
// starts with default fields.
void ContactsPage::newContact()
{
    Contact fields;
    if (!m_store.state().selectedGroupId.isEmpty())
        fields.groupIds = {m_store.state().selectedGroupId};
    m_store.createContact(fields);
    // The detail panel catches up with the store through a queued refresh, so the name field is
    // looked up on a later turn of the event loop. If no such field is found, the focus stays
    // where it is.
    QTimer::singleShot(0, this, [this] {
        if (auto *first = m_detail->findChild<QLineEdit *>(QStringLiteral("detailFirstName")))
            first->setFocus();
    });
}

void ContactsPage::showContextMenu(const QString &contactId, const QPoint &globalPos)
{
    // The pointer leads into the store's state and is used only while the menu is being built. An
    // unknown id gives null and no menu opens.
    const Contact *c = m_store.state().contact(contactId);
    if (!c)
        return;
    if (m_menu)
        m_menu->close();
    auto *menu = new QMenu(this);
    m_menu = menu;
    menu->setObjectName(QStringLiteral("contactMenu"));
    // popup() returns while the menu is still showing, so the menu cannot be a local object. It is
    // created on the heap and deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFixedWidth(196);
    auto *head = new QWidget;
    auto *h = new QHBoxLayout(head);
    h->setContentsMargins(10, 6, 10, 6);
    auto *av = new QLabel;
    av->setPixmap(avatar(*c, 30));
    h->addWidget(av);
    auto *who = new QVBoxLayout;
    who->setSpacing(0);
    who->addWidget(label(contacts::displayName(*c)));
    who->addWidget(label(c->email, "muted"));
    h->addLayout(who, 1);
    // An ordinary action holds only an icon and text, so the avatar, name and address go in
    // through a widget action. That action takes ownership of the head widget, and the menu owns
    // the action.
    auto *headAction = new QWidgetAction(menu);
    headAction->setDefaultWidget(head);
    menu->addAction(headAction);
    menu->addSeparator();
    // The actions capture this id, or copies of the text they need, because the store may have
    // changed by the time one is chosen and the pointer could then be stale.
    const QString id = c->id;
    menu->addAction(frame::icons::icon(QStringLiteral("star")), c->starred ? m_text(u"unstar") : m_text(u"star"), this,
                    [this, id] { m_store.updateContact(id, [](Contact &x) { x.starred = !x.starred; }); });
    // Offered only when there is an address to write to and the launcher has a mail composer set;
    // calling an empty one would fail.
    if (!c->email.isEmpty() && m_frame.launcher.composeMail)
        menu->addAction(frame::icons::icon(QStringLiteral("mail")), m_text(u"sendEmail"), this,
                        [this, email = c->email] { m_frame.launcher.composeMail(email); });
    // Colleagues are not offered duplicating here, nor archiving, restoring or deleting further
    // down.
    if (!c->isColleague())
        menu->addAction(frame::icons::icon(QStringLiteral("copy")), m_text(u"duplicate"), this,
                        [this, id] { m_store.duplicateContact(id); });
    menu->addAction(frame::icons::icon(QStringLiteral("download")), m_text(u"exportVcf"), this, [this, id] {
        // Looked up again by id, since the contact may have been removed while the menu was open.
        const Contact *contact = m_store.state().contact(id);
        if (!contact)
            return;
        // An empty path means no file was chosen, so nothing is written and no error appears. The
        // message is kept for a write that failed.
        const QString path = choosers().saveFile(this, vcard::fileNameFor(*contact));
        if (!path.isEmpty() && !saveBytes(path, vcard::write({*contact})))
            m_frame.dialogs.message(m_text(u"writeError"));
    });
    if (!c->isColleague()) {
        menu->addSeparator();
        // An active contact can only be archived from this menu; deleting for good is offered once
        // it is archived. That makes removal two separate steps, with a confirmation on the
        // second.
        if (c->archived) {
            menu->addAction(frame::icons::icon(QStringLiteral("archive-restore")), m_text(u"restore"), this,
                            [this, id] { m_store.restoreContact(id); });
            menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), frame::theme::step(u"red-500")), m_text(u"deleteForever"),
                            this, [this, id, name = contacts::displayName(*c)] {
                                // The contact is deleted only in the confirm callback. The name
                                // was copied when the menu was built, so the question needs no
                                // further lookup.
                                m_frame.dialogs.confirm(m_text(u"confirmDeleteNamed", {{QStringLiteral("name"), name}}),
                                                        [this, id] { m_store.deleteContact(id); });
                            });
        } else {
            menu->addAction(frame::icons::icon(QStringLiteral("archive")), m_text(u"archive"), this,
                            [this, id] { m_store.archiveContact(id); });
        }
    }
    // Kept away from the right and bottom edges of the window.
    const QRect area = window()->geometry();
    // Both values are in screen coordinates. With the window's right edge at 1279 the limit is
    // 1279 - 180 - 16 = 1083, so a click at 1200 opens the menu at 1083, which just fits its fixed
    // width of 196. Clicks further left keep their position.
    QPoint at = globalPos;
    at.setX(std::min(at.x(), area.right() - 180 - 16));
    at.setY(std::min(at.y(), area.bottom() - 200 - 16));
    menu->popup(at);
}

// Takes the time as an argument instead of reading the clock, so a caller can ask about a given
// moment. The notices that are due are returned even when there is no system tray to show them in.
QList<BirthdayNotice> ContactsPage::checkBirthdays(const QDateTime &now)
{
    const QList<BirthdayNotice> notices = m_reminders.due(m_store.state().contacts, now);
    if (notices.isEmpty() || !QSystemTrayIcon::isSystemTrayAvailable())
        return notices;
    // A notification that cannot be shown is dropped.
    auto *tray = new QSystemTrayIcon(frame::icons::icon(QStringLiteral("cake")), this);
    // The icon must be visible before showMessage() can display anything through it.
    tray->show();
    for (const BirthdayNotice &notice : notices)
        tray->showMessage(notice.title, notice.body);
    // The tray icon exists only to carry the messages and goes away after ten seconds. The page is
    // its parent, so leaving earlier deletes it too, and the timer, bound to the icon, then does
    // not fire.
    QTimer::singleShot(10000, tray, &QObject::deleteLater);
    return notices;
}

// Each press undoes one layer, topmost first: menu, dialog, multiple selection, open contact. With
// three contacts selected and one open, the first press clears the three and the second closes the
// open one.
void ContactsPage::escape()
{
    if (m_menu) {
        m_menu->close();
        return;
    }
    if (m_dialog) {
        m_dialog->close();
        return;
    }
    if (!m_store.state().selectedIds.isEmpty()) {
        m_store.clearSelection();
        return;
    }
    if (!m_store.state().selectedContactId.isEmpty())
        m_store.selectContact(QString());
}

void ContactsPage::keyPressEvent(QKeyEvent *event)
{
    // The key is consumed even when escape() finds nothing to close, so it does not travel on to
    // the parent widget.
    if (event->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        && m_list->view()->hasFocus()) {
        // Without a current row the key is not handled here and falls through to the base class.
        const QModelIndex index = m_list->view()->currentIndex();
        if (index.isValid()) {
            const QString id = index.data(Qt::UserRole).toString();
            // Once a multiple selection has begun, the key adds or removes the current row;
            // otherwise it opens that contact. Opening one in the middle of selecting would
            // interrupt the selection.
            if (!m_store.state().selectedIds.isEmpty())
                m_store.toggleSelection(id);
            else
                m_store.selectContact(id);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool ContactsPage::event(QEvent *event)
{
    // Uses the same queued refresh as a store change, then still hands the event to QWidget, which
    // needs it for its own handling.
    if (event->type() == QEvent::LanguageChange)
        scheduleRefresh();
    return QWidget::event(event);
}

// Fills a template of @ tokens with the theme's colours and sets the result on the page. Dialogs
// created with the page as parent inherit the sheet, which is why rules for them, such as QDialog,
// stand here too.
void ContactsPage::applyStyle()
{
    const bool dark = frame::theme::isDark();
    const QString surface = frame::theme::surface().name(), border = frame::theme::border().name(), text = frame::theme::text().name(),
                  muted = frame::theme::mutedText().name(), accent = frame::theme::accent().name(),
                  bg = frame::theme::background().name();
    const QString soft = dark ? palette::hex(u"slate-700") : palette::hex(u"slate-100");
    const QString accentSoft = dark ? QStringLiteral("#1e3a8a") : palette::hex(u"blue-50");
    QString css = QStringLiteral(R"(
#contactsHeader { background: @surface; border-bottom: 1px solid @border; }
#contactsSidebar { background: @bg; border-right: 1px solid @border; }
#contactList { background: @bg; }
#contactDetail { background: @surface; border-left: 1px solid @border; }
#contactRows { background: transparent; }
QLabel[role="pageTitle"] { font-size: 18px; font-weight: 700; }
QLabel[role="section"], QPushButton[role="section"] { color: @muted; font-size: 11px; font-weight: 700; letter-spacing: 0.6px; padding: 6px 8px 4px 8px; background: transparent; border: none; text-align: left; }
QPushButton[role="nav"] { background: transparent; border: none; border-radius: 8px; text-align: left; padding: 0 10px; }
QPushButton[role="nav"]:hover { background: @soft; }
QPushButton[role="nav"][active="true"] { background: @accentSoft; color: @accent; font-weight: 600; }
QLabel[role="count"] { background: @soft; color: @muted; border-radius: 9px; padding: 1px 7px; font-size: 12px; }
QLabel[role="accent"] { color: @accent; font-weight: 600; }
QPushButton[role="chip"] { background: transparent; border: none; border-radius: 7px; padding: 4px 9px; color: @muted; font-size: 13px; }
QPushButton[role="chip"]:hover { background: @soft; }
QPushButton[role="chip"][active="true"] { background: @accentSoft; color: @accent; font-weight: 600; }
#archiveBanner { background: @banner; border: 1px solid @bannerBorder; border-radius: 10px; }
#selectionBar { background: @bar; border-radius: 14px; }
#selectionBar QLabel { color: white; font-weight: 600; }
QPushButton[role="bar"] { background: transparent; color: white; border: none; padding: 6px 10px; border-radius: 8px; }
QPushButton[role="bar"]:hover { background: rgba(255,255,255,0.14); }
QFrame[role="field"] { border-radius: 8px; }
QFrame[role="field"]:hover { background: @soft; }
QLabel[role="fieldLabel"] { color: @muted; font-size: 12px; }
QLabel[role="placeholder"] { color: @muted; font-style: italic; }
QLabel[role="fieldError"] { color: #dc2626; font-size: 12px; }
QLineEdit[role="name"] { font-size: 17px; font-weight: 700; border: 1px solid transparent; background: transparent; padding: 4px; }
QLineEdit[role="name"]:focus, QLineEdit[role="name"]:hover { border: 1px solid @border; }
QLineEdit[role="inline"] { border: 1px solid transparent; background: transparent; }
QLineEdit[role="inline"]:focus { border: 1px solid @accent; }
QToolButton[role="action"] { background: @soft; border-radius: 10px; padding: 8px 4px; font-size: 12px; }
QToolButton[role="action"]:disabled { background: transparent; border: 1px dashed @border; color: @muted; }
QPushButton[role="tagChip"] { background: @accentSoft; color: @accent; border: none; border-radius: 11px; padding: 3px 10px; font-size: 12px; }
QPushButton[role="row"] { background: transparent; border: none; border-radius: 10px; text-align: left; }
QPushButton[role="row"]:hover { background: @soft; }
QPushButton[role="tab"] { background: transparent; border: none; border-bottom: 2px solid transparent; border-radius: 0; padding: 8px 12px; color: @muted; }
QPushButton[role="tab"]:checked { border-bottom: 2px solid @accent; color: @accent; font-weight: 600; }
QPushButton[role="dropZone"] { border: 2px dashed @border; border-radius: 14px; background: @bg; }
QPushButton[role="dropZone"]:hover { border-color: @accent; }
QPushButton[role="pick"] { text-align: left; font-size: 13px; }
QPushButton[role="pick"]:checked { border: 2px solid @accent; background: @accentSoft; }
QLabel[role="kbd"] { background: @soft; border: 1px solid @border; border-radius: 6px; padding: 2px 8px; font-family: monospace; }
QLabel[role="danger"] { color: #dc2626; font-weight: 600; }
QLabel[role="warning"] { color: #d97706; font-weight: 600; }
QProgressBar { background: @soft; border: none; border-radius: 3px; }
QProgressBar::chunk { background: @accent; border-radius: 3px; }
QDialog { background: @surface; }
)");
    // Order matters, because the replacement is plain text and some tokens begin with another. If
    // @accent went first, @accentSoft would turn into something like #123456Soft, which is no
    // colour. The longer token must therefore precede the shorter, as @bannerBorder does @banner.
    const QList<QPair<const char *, QString>> colours = {
        {"@bannerBorder", dark ? QStringLiteral("#92400e") : palette::hex(u"amber-200")},
        {"@banner", dark ? QStringLiteral("#422006") : palette::hex(u"amber-50")},
        {"@bar", dark ? palette::hex(u"slate-700") : palette::hex(u"slate-900")},
        {"@surface", surface}, {"@border", border}, {"@text", text}, {"@muted", muted},
        {"@accentSoft", accentSoft}, {"@accent", accent}, {"@bg", bg}, {"@soft", soft}};
    for (const auto &[token, colour] : colours)
        css.replace(QLatin1String(token), colour);
    setStyleSheet(css);
}

} // namespace contacts
