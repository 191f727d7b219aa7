#include "desktop_notifier.h"

#include <QLoggingCategory>

#ifdef NIMBEO_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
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
        return QDBusConnection::sessionBus().isConnected() ? Permission::Granted : Permission::Denied;
    }
    void requestPermission() override {}
    void notify(const QString &title, const QString &body) override
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        call << QStringLiteral("Nimbeo") << 0u << QStringLiteral("nimbeo") << title << body << QStringList()
             << QVariantMap() << -1;
        if (!QDBusConnection::sessionBus().send(call))
            qCWarning(lcNotify) << "The notification service could not be reached";
    }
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
