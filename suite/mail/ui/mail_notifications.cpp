#include "mail_notifications.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/notifications/desktop_notifier.h"
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_store.h"

namespace mail {

NewMailNotifier::NewMailNotifier(MailStore &store, frame::DesktopNotifier &notifier, const frame::Translator &tr, QObject *parent)
    : QObject(parent), m_store(store), m_notifier(notifier), m_tr(tr)
{
    if (m_notifier.permission() == frame::DesktopNotifier::Permission::Undecided)
        m_notifier.requestPermission();
    for (const MailMessage &m : m_store.emails())
        m_seen.insert(m.id);
    connect(&m_store, &frame::PersistedStoreBase::changed, this, &NewMailNotifier::messagesChanged);
}

void NewMailNotifier::messagesChanged()
{
    if (m_notifier.permission() == frame::DesktopNotifier::Permission::Granted) {
        int shown = 0;
        for (const MailMessage &m : m_store.emails()) {
            if (shown == kMaxPerChange)
                break;
            if (m_seen.contains(m.id) || m.read || m.folder != mailfolders::inbox)
                continue;
            m_notifier.notify(m_tr(u"mail", u"notificationTitle"), mailaddress::displayName(m.from) + u'\n' + m.subject);
            ++shown;
        }
    }
    for (const MailMessage &m : m_store.emails())
        m_seen.insert(m.id);
}

} // namespace mail
