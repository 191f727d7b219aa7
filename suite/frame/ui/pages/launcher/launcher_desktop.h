#pragma once
// What the launcher schedules while it is shown: update checks (5 s after it appears, then
// every 4 hours, inside the shell only) with their notice card, and the release news
// (800 ms after it appears with a signed-in user). Everything stops with the launcher.
#include <QObject>

class QTimer;
class QWidget;
namespace updater {
class UpdateCycle;
}

namespace frame {

struct FrameContext;
class ReleaseNewsDialog;
class UpdateNotice;

class LauncherDesktop : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstCheckMs = 5000;
    static constexpr int kCheckEveryMs = 14'400'000;
    static constexpr int kNewsDelayMs = 800;

    LauncherDesktop(FrameContext &frame, QWidget *launcher);

    updater::UpdateCycle *updates() const { return m_cycle; }
    UpdateNotice *notice() const { return m_notice; }
    void place();

private:
    void scheduledCheck();
    void showNews();

    FrameContext &m_frame;
    QWidget *m_launcher;
    updater::UpdateCycle *m_cycle = nullptr;
    UpdateNotice *m_notice = nullptr;
    QTimer *m_newsTimer;
    QString m_newsUser;
};

} // namespace frame
