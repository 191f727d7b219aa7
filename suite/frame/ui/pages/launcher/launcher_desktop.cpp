/*
 * Runs the launcher's timers. With an updater in the frame, the constructor builds an update
 * cycle, its notice and two check timers, a single shot and a repeating one, which share one slot.
 * The release news has its own single-shot timer, started just for a user who is signed in at
 * construction; a later session change can stop it but not start it again.
 */
#include "launcher_desktop.h"

#include "launcher_services.h"
#include "release_news.h"
#include "release_news_dialog.h"
#include "update_notice.h"
#include "suite/frame/model/releases/seen_releases.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/updater/update_cycle.h"

#include <QTimer>
#include <QWidget>

namespace frame {

LauncherDesktop::LauncherDesktop(FrameContext &frame, QWidget *launcher)
    : QObject(launcher), m_frame(frame), m_launcher(launcher), m_newsTimer(new QTimer(this))
{
    // Without an updater, m_cycle and m_notice stay null. scheduledCheck() uses m_cycle unchecked,
    // which holds because the timers made in this branch are what calls it.
    if (updater::Updater *updater = frame.launcher.updater) {
        m_cycle = new updater::UpdateCycle(*updater, frame.launcher.restart, this);
        m_cycle->setObjectName(QStringLiteral("updateCycle"));
        m_notice = new UpdateNotice(frame, *m_cycle, launcher);
        auto *first = new QTimer(this);
        first->setObjectName(QStringLiteral("firstUpdateCheck"));
        first->setSingleShot(true);
        connect(first, &QTimer::timeout, this, &LauncherDesktop::scheduledCheck);
        first->start(kFirstCheckMs);
        auto *every = new QTimer(this);
        every->setObjectName(QStringLiteral("updateCheckEvery"));
        connect(every, &QTimer::timeout, this, &LauncherDesktop::scheduledCheck);
        every->start(kCheckEveryMs);
    }

    m_newsTimer->setObjectName(QStringLiteral("releaseNewsTimer"));
    m_newsTimer->setSingleShot(true);
    connect(m_newsTimer, &QTimer::timeout, this, &LauncherDesktop::showNews);
    const auto &user = frame.session.user();
    if (frame.session.isAuthenticated() && user) {
        m_newsUser = user->id;
        m_newsTimer->start(kNewsDelayMs);
    }
    // Another user before the delay is over: this one's news are not due.
    connect(&frame.session, &PersistedStoreBase::changed, this, [this] {
        const auto &now = m_frame.session.user();
        if (!m_frame.session.isAuthenticated() || !now || now->id != m_newsUser)
            m_newsTimer->stop();
    });
}

void LauncherDesktop::place()
{
    if (m_notice)
        m_notice->place();
}

void LauncherDesktop::scheduledCheck()
{
    // A check would hide a download or installation that is under way.
    if (!m_cycle->isBusy())
        m_cycle->check();
}

void LauncherDesktop::showNews()
{
    const std::optional<QString> seen = m_frame.seenReleases.lastSeen(m_newsUser);
    // An empty optional never equals a version, so a user with no recorded release gets the dialog
    // too.
    if (seen == releases::currentVersion())
        return;
    auto *dialog = new ReleaseNewsDialog(m_frame, m_newsUser, seen, m_launcher);
    dialog->show();
}

} // namespace frame
