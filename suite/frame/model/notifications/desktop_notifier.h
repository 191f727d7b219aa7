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
};

// The platform's notifier; one that shows nothing where the platform has none we speak.
std::unique_ptr<DesktopNotifier> createSystemNotifier();

} // namespace frame
