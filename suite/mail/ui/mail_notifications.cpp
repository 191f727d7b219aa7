/*
 * Turns changes of the mail store into desktop notifications. Each change scans the message list
 * against the ids already seen, shows the few messages that qualify, then marks every id as seen.
 * A shown message gets its own alarm, held in a hash by message id until it has rung and closed
 * the notification.
 */
#include "mail_notifications.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/notifications/desktop_notifier.h"
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_store.h"

namespace mail {

NewMailNotifier::NewMailNotifier(MailStore &store, frame::DesktopNotifier &notifier, const frame::Translator &tr,
                                 std::function<bool(const MailMessage &)> wanted, QObject *parent)
    : QObject(parent), m_store(store), m_notifier(notifier), m_tr(tr), m_wanted(std::move(wanted))
{
    if (m_notifier.permission() == frame::DesktopNotifier::Permission::Undecided)
        m_notifier.requestPermission();
    for (const MailMessage &m : m_store.emails())
        m_seen.insert(m.id);
    connect(&m_store, &frame::PersistedStoreBase::changed, this, &NewMailNotifier::messagesChanged);
}

void NewMailNotifier::messagesChanged()
{
    // Without permission nothing is shown, but the ids are still recorded below, so a later grant
    // does not announce old mail.
    if (m_notifier.permission() == frame::DesktopNotifier::Permission::Granted) {
        int shown = 0;
        // With three qualifying arrivals in one change, two are shown; the third is marked as seen
        // below and is not announced later.
        for (const MailMessage &m : m_store.emails()) {
            if (shown == kMaxPerChange)
                break;
            if (m_seen.contains(m.id) || m.read || m.folder != mailfolders::inbox || !m_wanted(m))
                continue;
            show(m);
            ++shown;
        }
    }
    for (const MailMessage &m : m_store.emails())
        m_seen.insert(m.id);
}

void NewMailNotifier::show(const MailMessage &message)
{
    // Tagged with the message, so the same message never stacks up twice.
    const QString tag = message.id;
    m_notifier.notifyTagged(tag, m_tr(u"mail", u"notificationTitle"), mailaddress::displayName(message.from) + u'\n' + message.subject);
    std::shared_ptr<autosave::AutosaveClock::Alarm> alarm = autosave::AutosaveClock::current().makeAlarm([this, tag] {
        m_notifier.close(tag);
        // Not from inside the alarm's own ring: drop it once this call is over.
        QMetaObject::invokeMethod(this, [this, tag] { m_closing.remove(tag); }, Qt::QueuedConnection);
    });
    alarm->setAt(autosave::AutosaveClock::current().nowMs() + kShownMs);
    m_closing.insert(tag, std::move(alarm));
}

} // namespace mail
