/*
 * Shows desktop notifications by calling the freedesktop notification service over the session
 * bus; a build without D-Bus gets a notifier that shows nothing. Untagged notifications are sent
 * without waiting for an answer. Tagged ones are sent asynchronously, and the id the service
 * answers with is kept per tag, so that a later notification can replace the earlier one and
 * close() can name it. A close that comes before the id is remembered and carried out when the
 * answer arrives.
 */
#include "desktop_notifier.h"

#include <QLoggingCategory>

#ifdef NIMBEO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QSet>
#include <QVariantMap>
#endif

namespace frame {

Q_LOGGING_CATEGORY(lcNotify, "nimbeo.notify")

namespace {

#ifdef NIMBEO_HAVE_DBUS
// org.freedesktop.Notifications on the session bus; there is nothing to ask for.
class FreedesktopNotifier final : public DesktopNotifier
{
public:
    Permission permission() const override
    {
        // A connected session bus counts as permission; no call is made to the notification
        // service itself.
        return QDBusConnection::sessionBus().isConnected() ? Permission::Granted : Permission::Denied;
    }
    void requestPermission() override {}
    void notify(const QString &title, const QString &body) override { send(title, body, 0u, {}); }

    void notifyTagged(const QString &tag, const QString &title, const QString &body) override
    {
        // value() gives 0 for a tag without a known id, which asks for a new notification; a known
        // id such as 7 asks the service to replace number 7.
        send(title, body, m_ids.value(tag), tag);
    }

    void close(const QString &tag) override
    {
        const auto found = m_ids.constFind(tag);
        if (found == m_ids.cend()) {
            // The service has not answered with the id yet: close it once it does.
            m_closeWhenShown.insert(tag);
            return;
        }
        QDBusMessage call = method(QStringLiteral("CloseNotification"));
        call << *found;
        // The call already carries its own copy of the id, so the entry can go. The next
        // notification under this tag starts again with 0.
        m_ids.erase(found);
        QDBusConnection::sessionBus().send(call);
    }

private:
    static QDBusMessage method(const QString &name)
    {
        return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                              QStringLiteral("/org/freedesktop/Notifications"),
                                              QStringLiteral("org.freedesktop.Notifications"), name);
    }

    void send(const QString &title, const QString &body, quint32 replaces, const QString &tag)
    {
        QDBusMessage call = method(QStringLiteral("Notify"));
        // The arguments must keep the order and types of Notify, which is why the id is a quint32.
        // The final -1 leaves the display time to the service.
        call << QStringLiteral("Nimbeo") << replaces << QStringLiteral("nimbeo") << title << body << QStringList()
             << QVariantMap() << -1;
        if (tag.isEmpty()) {
            if (!QDBusConnection::sessionBus().send(call))
                qCWarning(lcNotify) << "The notification service could not be reached";
            return;
        }
        // A new notification cancels a close still waiting under the same tag; otherwise this one
        // would be closed as soon as its id arrived.
        m_closeWhenShown.remove(tag);
        auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), &m_context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_context, [this, tag](QDBusPendingCallWatcher *done) {
            done->deleteLater();
            const QDBusPendingReply<quint32> reply = *done;
            if (reply.isError()) {
                qCWarning(lcNotify) << "The notification service could not be reached";
                return;
            }
            m_ids.insert(tag, reply.value());
            // The id has to be stored before this, because close() looks it up and would otherwise
            // only queue the tag again.
            if (m_closeWhenShown.remove(tag))
                close(tag);
        });
    }

    QObject m_context; // owns the pending calls; their answers die with the notifier
    QHash<QString, quint32> m_ids;
    QSet<QString> m_closeWhenShown;
};
#endif

class SilentNotifier final : public DesktopNotifier
{
public:
    Permission permission() const override { return Permission::Denied; }
    void requestPermission() override {}
    void notify(const QString &, const QString &) override {}
};

} // namespace

std::unique_ptr<DesktopNotifier> createSystemNotifier()
{
#ifdef NIMBEO_HAVE_DBUS
    return std::make_unique<FreedesktopNotifier>();
#else
    return std::make_unique<SilentNotifier>();
#endif
}

} // namespace frame
