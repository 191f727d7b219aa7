#pragma once
// Desktop notifications: the freedesktop service on Linux. Tests use a fake.
#include <QString>
#include <memory>

namespace frame {

class DesktopNotifier
{
public:
    enum class Permission { Undecided, Granted, Denied };

    virtual ~DesktopNotifier() = default;
    virtual Permission permission() const = 0;
    // Asks the person once; the answer is permission() afterwards.
    virtual void requestPermission() = 0;
    virtual void notify(const QString &title, const QString &body) = 0;
    // Shown under `tag`: a later notification with the same tag takes its place, and
    // close(tag) takes it away. Where the platform has no such thing, a plain notify().
    virtual void notifyTagged(const QString &tag, const QString &title, const QString &body)
    {
        Q_UNUSED(tag);
        notify(title, body);
    }
    virtual void close(const QString &tag) { Q_UNUSED(tag); }
};

// The platform's notifier; one that shows nothing where the platform has none we speak.
std::unique_ptr<DesktopNotifier> createSystemNotifier();

} // namespace frame
