/*
 * Puts the suite together: it owns the applications' stores, the router and the services shared by
 * the pages, and links them with callbacks. The constructor creates the stores on one storage,
 * restores them, starts the session and then wires one application to another, with the task
 * reminders started last. installPages() registers page factories by route pattern, which pass
 * each new page the shared frame and the stores it works on. Stores therefore outlive pages, and
 * the page host must be gone before the suite is.
 */
#include "suite.h"

#include "shell/desktop_shell.h"
#include "suite/analytics/ui/analytics_page.h"
#include "suite/board/model/board_documents.h"
#include "suite/board/ui/board_page.h"
#include "suite/calendar/ui/calendar_page.h"
#include "suite/chat/model/chat_session.h"
#include "suite/chat/ui/chat_page.h"
#include "suite/frame/model/ai/ai_service.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/ui/deck_page.h"
#include "suite/drive/ui/drive_page.h"
#include "suite/frame/ui/pages/documents/documents_page.h"
#include "suite/frame/ui/pages/launcher/launcher_page.h"
#include "suite/frame/ui/pages/auth/forgot_password_page.h"
#include "suite/frame/ui/pages/auth/login_page.h"
#include "suite/frame/ui/pages/auth/register_page.h"
#include "suite/frame/ui/pages/auth/reset_password_page.h"
#include "suite/frame/ui/pages/placeholder_page.h"
#include "suite/frame/ui/pages/settings/settings_page.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/writer/ui/writer_page.h"
#include "suite/sheets/ui/sheets_page.h"
#include "suite/contacts/ui/contacts_page.h"
#include "suite/mail/ui/mail_page.h"
#include "suite/draw/model/draw_documents.h"
#include "suite/draw/ui/draw_page.h"
#include "suite/forms/model/form_documents.h"
#include "suite/forms/ui/forms_page.h"
#include "suite/forms/ui/public_form_page.h"
#include "suite/meetings/ui/guest_join_page.h"
#include "suite/meetings/ui/video_page.h"
#include "suite/messages/ui/join_channel_page.h"
#include "suite/messages/ui/messages_page.h"
#include "suite/notes/model/note_documents.h"
#include "suite/notes/ui/notes_page.h"
#include "suite/tasks/ui/tasks_page.h"

namespace {

template <class Store>
Store &restored(Store &store)
{
    store.restore();
    return store;
}

} // namespace

Suite::Suite(const QString &dataDir)
    : Suite(*new frame::SqliteKeyValueStore(dataDir), SuiteServices{{}, {}, dataDir + QStringLiteral("/drive-content")})
{
    // m_storage refers to the object created with new above, and from here m_ownStorage owns it.
    // The other constructor leaves m_ownStorage empty, so there the caller keeps the storage and
    // must let it outlive the suite.
    m_ownStorage.reset(&m_storage);
}

// Members are built in the order the class declares them, not in the order of this list, and
// several use others: the version and comment stores take m_library, m_apps takes m_router,
// m_taskReminders takes m_tasks and the notifier. When driveContentDir is empty, the comma
// expression first creates m_runContents and then uses its path, so m_runContents must be declared
// before m_driveContents. The router's lambda asks m_session at each call, so it answers for the
// session as it is then.
Suite::Suite(frame::KeyValueStore &storage, SuiteServices services)
    : m_storage(storage),
      m_library(&storage),
      m_session(&storage),
      m_language(&storage),
      m_theme(&storage),
      m_tasks(&storage),
      m_deckVersions(&storage, &m_library),
      m_writerComments(&storage, &m_library),
      m_writerVersions(&storage, &m_library),
      m_contacts(&storage),
      m_aiSettings(&storage),
      m_mailSettings(&storage),
      m_mail(&storage),
      m_calendar(&storage),
      m_notes(&storage),
      m_forms(&storage),
      m_draw(&storage),
      m_chat(&storage),
      m_meetings(&storage),
      m_driveContents(services.driveContentDir.isEmpty() ? (m_runContents.emplace(), m_runContents->path()) : services.driveContentDir),
      m_drive(&storage, &m_driveContents),
      m_boards(&storage),
      m_analytics(&storage),
      m_citations(&storage),
      m_tr(m_language),
      m_router([this] { return m_session.isAuthenticated(); }),
      m_apps(m_library, m_router),
      m_notifier(services.notifier ? std::move(services.notifier) : frame::createSystemNotifier()),
      m_seenReleases(m_storage),
      m_frame{m_library, m_session, m_language, m_theme, m_tr, m_router, m_dialogs, m_links, m_network,
              m_apps, m_launcher, m_documentSources, *m_notifier, m_seenReleases},
      m_taskReminders(m_tasks, *m_notifier)
{
    // The library comes first: the deck and writer stores below were built with a pointer to it.
    restored(m_library);
    restored(m_session);
    restored(m_language);
    restored(m_theme);
    restored(m_tasks);
    restored(m_deckVersions);
    restored(m_writerComments);
    restored(m_writerVersions);
    m_library.setDeckDefaultContent(&deck::defaultDeckContent);
    restored(m_contacts);
    restored(m_aiSettings);
    restored(m_mailSettings);
    restored(m_mail);
    restored(m_calendar);
    restored(m_notes);
    // Added once the store is restored. Forms, drawings and boards join the list in the same way,
    // in this order.
    m_documentSources.append(notes::notesDocumentSource(m_notes));
    restored(m_forms);
    m_documentSources.append(forms::formsDocumentSource(m_forms));
    // Runs when called, not now, so it sees the forms as they are then; the drawing and board
    // callbacks below work alike.
    m_apps.firstFormOrNew = [this] { return forms::firstFormOrNew(m_forms); };
    restored(m_draw);
    m_documentSources.append(draw::drawingsDocumentSource(m_draw));
    m_apps.latestDrawingOrNew = [this] { return draw::latestDrawingOrNew(m_draw); };
    restored(m_chat);
    restored(m_meetings);
    restored(m_drive);
    restored(m_boards);
    m_documentSources.append(board::boardsDocumentSource(m_boards));
    m_apps.firstBoardOrNew = [this] { return board::firstBoardOrNew(m_boards); };
    restored(m_analytics);
    restored(m_citations);
    // Application stores are restored above this line, in the order of their members.
    m_session.initSession();
    m_chatAi = std::make_unique<frame::AiService>(m_network, m_aiSettings);
    m_chatSession = std::make_unique<chat::ChatSession>(m_chat, *m_chatAi);
    m_launcher.launchApp = &DesktopShell::getLaunchApp;
    // Tasks with a due date appear in the calendar as all-day entries.
    m_calendar.setTaskProvider([this] {
        // A new list is built from the tasks at each call, so no second copy has to be kept in
        // step. Archived tasks are included with their flag for the receiver to judge; tasks
        // without a due date are left out.
        QList<calendar::DueTask> due;
        // Only the first ten characters count: "2030-05-17T22:30:00Z" gives 17 May 2030, with no
        // shift to local time. Text that is no ISO date yields an invalid QDate, and the task is
        // still added.
        for (const tasks::Task &task : m_tasks.state().tasks)
            if (!task.dueDate.isEmpty())
                due.append({task.id, task.title, task.description, QDate::fromString(task.dueDate.left(10), Qt::ISODate), task.archived});
        return due;
    });
    // Reads the settings at each call, so a sender blocked later is covered without setting this
    // again.
    m_mail.setBlockedSenders([this] { return m_mailSettings.settings().blockedSenders; });
    m_launcher.unreadMail = [this] { return m_mail.unreadCount(QStringLiteral("inbox")); };
    m_launcher.composeMail = [this](const QString &address) {
        // Each call creates another mail document, whose id completes the route. The message is
        // opened in the mail store before the route changes, so it is there when the page appears.
        const frame::SuiteDocument doc = m_library.createDoc(QStringLiteral("mail"));
        mail::ComposeState message;
        message.to = {address};
        m_mail.openCompose(message);
        m_router.push(QStringLiteral("/mail/") + doc.id);
    };
    m_launcher.startMeeting = [this](const QString &roomName) {
        // The route carries no room id: the video page gets only the frame and m_meetings, so the
        // room must be active before the push.
        m_meetings.setActiveRoom(m_meetings.createRoom(roomName).id);
        m_router.push(QStringLiteral("/video"));
    };
    m_launcher.unreadMessages = [this] { return m_messaging.getTotalUnread(); };
    m_launcher.messagingProfile = [this](const QString &email, const QString &name) { return m_messaging.findProfile(email, name); };
    m_launcher.openDirectMessage = [this](const QString &userId) {
        // The conversation id arrives through a callback; an empty one leaves the user on the
        // current page. Encoding keeps the id a single query value: "a&b" becomes "a%26b" instead
        // of starting a second parameter.
        m_messaging.openDM(userId, [this](const QString &conversationId) {
            if (!conversationId.isEmpty())
                m_router.push(QStringLiteral("/messages?dm=") + QString::fromLatin1(QUrl::toPercentEncoding(conversationId)));
        });
    };
    // Due means not after today as the UTC calendar has it.
    m_launcher.dueTasks = [this] { return tasks::dueTaskCount(m_tasks.state(), QDateTime::currentDateTimeUtc().date()); };
    // A supplied clock has to be in place before the reminders start.
    if (services.clock)
        m_taskReminders.setClock(std::move(services.clock));
    m_taskReminders.start();
}

Suite::~Suite() = default;

// MainWindow::attach() calls this for every new page host. The lambdas hold this suite's address
// and hand its members to pages, so SuiteRun detaches the window before it destroys the suite.
void Suite::installPages(frame::PageHost &host)
{
    host.setFallback([this](const frame::RouteMatch &route) { return new frame::PlaceholderPage(m_frame, route); });
    host.setFactory(QStringLiteral("/dashboard"), [this](const frame::RouteMatch &) { return new frame::LauncherPage(m_frame); });
    host.setFactory(QStringLiteral("/documents"), [this](const frame::RouteMatch &) { return new frame::DocumentsPage(m_frame); });
    host.setFactory(QStringLiteral("/login"), [this](const frame::RouteMatch &route) { return new frame::LoginPage(m_frame, route); });
    host.setFactory(QStringLiteral("/register"), [this](const frame::RouteMatch &route) { return new frame::RegisterPage(m_frame, route); });
    host.setFactory(QStringLiteral("/forgot-password"), [this](const frame::RouteMatch &route) { return new frame::ForgotPasswordPage(m_frame, route); });
    host.setFactory(QStringLiteral("/reset-password"), [this](const frame::RouteMatch &route) { return new frame::ResetPasswordPage(m_frame, route); });
    host.setFactory(QStringLiteral("/contacts"), [this](const frame::RouteMatch &) { return new contacts::ContactsPage(m_frame, m_contacts, m_mail); });
    host.setFactory(QStringLiteral("/settings"), [this](const frame::RouteMatch &) { return new frame::SettingsPage(m_frame, m_aiSettings); });
    host.setFactory(QStringLiteral("/sheets/:id"), [this](const frame::RouteMatch &route) { return new sheets::SheetsPage(m_frame, route); });
    host.setFactory(QStringLiteral("/writer/:id"), [this](const frame::RouteMatch &route) { return new writer::WriterPage(m_frame, m_writerStores, route); });
    host.setFactory(QStringLiteral("/calendar/:id"), [this](const frame::RouteMatch &route) { return new calendar::CalendarPage(m_frame, m_calendar, route); });
    host.setFactory(QStringLiteral("/deck/:id"), [this](const frame::RouteMatch &route) { return new deck::DeckPage(m_frame, m_deckVersions, route); });
    host.setFactory(QStringLiteral("/notes/:id"), [this](const frame::RouteMatch &route) { return new notes::NotesPage(m_frame, m_notes, m_aiSettings, route); });
    host.setFactory(QStringLiteral("/mail/:id"), [this](const frame::RouteMatch &route) { return new mail::MailPage(m_frame, m_mail, m_mailSettings, m_aiSettings, route); });
    host.setFactory(QStringLiteral("/tasks/:id"), [this](const frame::RouteMatch &route) { return new tasks::TasksPage(m_frame, m_tasks, m_aiSettings, route); });
    host.setFactory(QStringLiteral("/forms/:id"), [this](const frame::RouteMatch &route) { return new forms::FormsPage(m_frame, m_forms, route); });
    // Works on the same m_forms as FormsPage above, with a token in the route instead of an id.
    host.setFactory(QStringLiteral("/f/:token"), [this](const frame::RouteMatch &route) { return new forms::PublicFormPage(m_frame, m_forms, route); });
    host.setFactory(QStringLiteral("/draw/:id"), [this](const frame::RouteMatch &route) { return new draw::DrawPage(m_frame, m_draw, route); });
    // The session belongs to the suite, so it goes on existing when the user leaves the page and
    // is handed to the next one.
    host.setFactory(QStringLiteral("/chat"), [this](const frame::RouteMatch &) { return new chat::ChatPage(m_frame, m_chat, *m_chatSession, m_aiSettings); });
    host.setFactory(QStringLiteral("/messages"), [this](const frame::RouteMatch &route) { return new messages::MessagesPage(m_frame, m_messaging, route); });
    host.setFactory(QStringLiteral("/messages/join/:channelId"), [this](const frame::RouteMatch &route) { return new messages::JoinChannelPage(m_frame, m_messaging, route); });
    host.setFactory(QStringLiteral("/drive"), [this](const frame::RouteMatch &route) {
        // The route /drive?item=d7 passes "d7"; without the item parameter the page gets an empty
        // string.
        return new drive::DrivePage(m_frame, m_drive, route.query.queryItemValue(QStringLiteral("item")));
    });
    host.setFactory(QStringLiteral("/analytics"), [this](const frame::RouteMatch &) {
        // Pointers into the live stores, not copies: the page can read current data, but each
        // store must keep its state object at the same address while the page exists.
        analytics::Sources sources;
        sources.documents = &m_library.docs();
        sources.drive = &m_drive.state();
        sources.tasks = &m_tasks.state();
        sources.notes = &m_notes.state();
        sources.forms = &m_forms.state();
        sources.calendar = &m_calendar.state();
        sources.chat = &m_chat.state();
        sources.mail = &m_mail.emails();
        sources.contacts = &m_contacts.state();
        sources.boards = &m_boards.state();
        sources.meetings = &m_meetings.state();
        // The same eleven stores that fill the sources above, so a new source belongs in both
        // lists.
        const QList<frame::PersistedStoreBase *> watched{&m_library, &m_drive, &m_tasks, &m_notes, &m_forms,
                                                  &m_calendar, &m_chat, &m_mail, &m_contacts, &m_boards, &m_meetings};
        return new analytics::AnalyticsPage(m_frame, m_analytics, sources, watched);
    });
    host.setFactory(QStringLiteral("/video"), [this](const frame::RouteMatch &) { return new meetings::VideoPage(m_frame, m_meetings); });
    // Serves both patterns below: /join/abc carries a code in the route, plain /join has none.
    const auto guestJoin = [this](const frame::RouteMatch &route) {
        return new meetings::GuestJoinPage(m_frame, m_meetings, route, meetings::MeetingServer::fromBuild());
    };
    host.setFactory(QStringLiteral("/join/:code"), guestJoin);
    host.setFactory(QStringLiteral("/join"), guestJoin);
    host.setFactory(QStringLiteral("/board/:id"), [this](const frame::RouteMatch &route) { return new board::BoardPage(m_frame, m_boards, route); });
    // Application pages: one setFactory per route pattern, above this line.
}
