#pragma once
// Everything one run of the suite holds: the storage, every store (created and restored
// in a fixed order), the router and the shell services. Pages are made from here.
#include "suite/analytics/model/analytics_store.h"
#include "suite/board/model/boards_store.h"
#include "suite/deck/model/deck_versions.h"
#include "suite/drive/model/content_store.h"
#include "suite/drive/model/drive_store.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/apps/app_opener.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/document_list.h"
#include "suite/frame/model/network/network_policy.h"
#include "suite/frame/model/releases/seen_releases.h"
#include "suite/frame/model/notifications/desktop_notifier.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/pages/launcher/launcher_services.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "suite/mail/model/mail_settings.h"
#include "suite/mail/model/mail_store.h"
#include "suite/tasks/model/task_reminders.h"
#include "suite/messages/model/messaging_connection.h"
#include "suite/messages/model/messaging_store.h"
#include "suite/tasks/model/tasks_store.h"
#include "suite/notes/model/notes_store.h"
#include "suite/writer/model/references/citations_store.h"
#include "suite/forms/model/forms_store.h"
#include "suite/draw/model/draw_store.h"
#include "suite/writer/model/review/comments_store.h"
#include "suite/writer/model/review/versions_store.h"
#include "suite/writer/model/writer_stores.h"

#include "suite/calendar/model/calendar_store.h"
#include "suite/chat/model/chat_store.h"
#include "suite/meetings/model/meetings_store.h"
#include "suite/writer/model/recovery_journal.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace chat {
class ChatSession;
}
namespace frame {
class AiService;
class PageHost;
}


// What a test puts in place of the machine's own.
struct SuiteServices
{
    std::unique_ptr<frame::DesktopNotifier> notifier; // null: the system's
    std::function<QDateTime()> clock;          // null: the system clock (reminders)
    QString driveContentDir = {};              // empty: a folder of the run, removed at its end
};

class Suite
{
public:
    // Throws StorageError when the data directory cannot hold the store file.
    explicit Suite(const QString &dataDir);
    // Tests: a store of their own, kept by the caller.
    explicit Suite(frame::KeyValueStore &storage, SuiteServices services = {});
    ~Suite();

    frame::FrameContext &frame() { return m_frame; }
    frame::DocumentLibrary &library() { return m_library; }
    frame::SessionStore &session() { return m_session; }
    frame::LanguageStore &language() { return m_language; }
    frame::ThemeStore &theme() { return m_theme; }
    frame::Router &router() { return m_router; }
    frame::Dialogs &dialogs() { return m_dialogs; }
    frame::LinkOpener &links() { return m_links; }
    frame::NetworkPolicy &network() { return m_network; }
    messages::MessagingStore &messaging() { return m_messaging; }
    frame::AppOpener &apps() { return m_apps; }
    board::BoardsStore &boards() { return m_boards; }
    writer::WriterStores &writerStores() { return m_writerStores; }
    writer::CitationsStore &citations() { return m_citations; }
    frame::LauncherServices &launcher() { return m_launcher; }
    tasks::TaskReminders &taskReminders() { return m_taskReminders; }

    // Gives the host a page factory for every route.
    void installPages(frame::PageHost &host);

private:
    std::unique_ptr<frame::KeyValueStore> m_ownStorage;
    frame::KeyValueStore &m_storage;
    frame::MemoryKeyValueStore m_runStorage;
    // Declared, hence created and restored, in the suite's store order.
    frame::DocumentLibrary m_library;
    frame::SessionStore m_session;
    frame::LanguageStore m_language;
    frame::ThemeStore m_theme;
    tasks::TasksStore m_tasks;
    deck::DeckVersionStore m_deckVersions;
    writer::CommentsStore m_writerComments;
    writer::VersionsStore m_writerVersions;
    contacts::ContactsStore m_contacts;
    frame::AiSettingsStore m_aiSettings;
    mail::MailSettingsStore m_mailSettings;
    mail::MailStore m_mail;
    calendar::CalendarStore m_calendar;
    notes::NotesStore m_notes;
    forms::FormsStore m_forms;
    draw::DrawStore m_draw;
    chat::ChatStore m_chat;
    meetings::MeetingsStore m_meetings;
    // Team messages live in memory, behind the one connection to their service.
    std::unique_ptr<messages::MessagingConnection> m_messagingConnection = messages::openMessagingConnection();
    messages::MessagingStore m_messaging{*m_messagingConnection};
    std::optional<QTemporaryDir> m_runContents;
    drive::ContentStore m_driveContents;
    drive::DriveStore m_drive;
    board::BoardsStore m_boards;
    analytics::AnalyticsStore m_analytics;
    writer::CitationsStore m_citations;
    writer::RecoveryJournal m_writerJournal{m_storage};
    writer::WriterStores m_writerStores{m_writerComments, m_writerVersions, m_writerJournal, m_citations};
    // Application stores: each application adds its members above this line.
    frame::Translator m_tr;
    frame::Router m_router;
    frame::Dialogs m_dialogs;
    frame::LinkOpener m_links;
    frame::NetworkPolicy m_network;
    frame::AppOpener m_apps;
    frame::LauncherServices m_launcher;
    QList<frame::DocumentSource> m_documentSources;
    std::unique_ptr<frame::DesktopNotifier> m_notifier;
    frame::SeenReleases m_seenReleases;
    frame::FrameContext m_frame;
    // Task reminders run for the whole run, not only while the Tasks page is open.
    tasks::TaskReminders m_taskReminders;
    // The chat's answers keep streaming when its page closes.
    std::unique_ptr<frame::AiService> m_chatAi;
    std::unique_ptr<chat::ChatSession> m_chatSession;
};
