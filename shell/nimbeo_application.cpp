/*
 * Runs the suite inside one window and can swap that suite for a new one while the event loop goes
 * on. build() creates the suite with its updater and fills in the launcher's services; tearDown()
 * takes both away after the window has dropped its pages. reloadAt() and restart() queue their
 * work on a zero timer, then go through tearDown(), build() and attach() with the window kept.
 * Separately, the application object keeps a refused store write from ending the event loop.
 */
#include "nimbeo_application.h"

#include "desktop_shell.h"
#include "main_window.h"
#include "suite.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/ui/shell/qt_language.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/updater/program_installer.h"
#include "suite/updater/updater.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QTimer>

bool NimbeoApplication::notify(QObject *receiver, QEvent *event)
{
    // Only StorageError stops here; other exceptions pass through to the caller.
    try {
        return QApplication::notify(receiver, event);
    } catch (const frame::StorageError &error) {
        // The storage's watcher tells the user (StorageAlerts); the change stays on screen.
        qWarning("A change could not be saved: %s", error.what());
        return false;
    }
}

SuiteRun::SuiteRun(frame::KeyValueStore &storage, const QStringList &arguments, QString driveContentDir, QObject *parent)
    : QObject(parent), m_storage(storage), m_arguments(arguments), m_program(updater::installedProgramPath()),
      m_driveContentDir(std::move(driveContentDir))
{
    // The window's constructor attaches to the suite, so the suite must exist first.
    build();
    m_window = std::make_unique<MainWindow>(*m_suite, m_arguments);
}

SuiteRun::~SuiteRun()
{
    // Pages first: their destructors complete pending saves into the stores.
    m_window.reset();
    // Built on the suite's network object, so it goes before the suite.
    m_updater.reset();
    m_suite.reset();
}

void SuiteRun::build()
{
    m_suite = std::make_unique<Suite>(m_storage, SuiteServices{{}, {}, m_driveContentDir});
    Suite &suite = *m_suite;
    // The saved theme is in place before the first page is drawn.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        frame::theme::apply(*app, suite.theme().isDark());
        // The handler refers to this very suite; tearDown() cuts the connection before the suite
        // goes.
        connect(&suite.theme(), &frame::PersistedStoreBase::changed, this, [app, &suite] { frame::theme::apply(*app, suite.theme().isDark()); });
    }
    // Qt's own buttons and menus speak the interface language too.
    frame::qtlanguage::apply(suite.language().lang());
    connect(&suite.language(), &frame::PersistedStoreBase::changed, this, [&suite] { frame::qtlanguage::apply(suite.language().lang()); });
    m_updater = std::make_unique<updater::Updater>(suite.network(), updater::UpdaterConfig::fromBuild());
    frame::LauncherServices &launcher = suite.launcher();
    launcher.updater = m_updater.get();
    launcher.restart = [this] { restart(); };
    launcher.createShortcut = [this](const QString &appId, const QString &appLabel) {
        const ShortcutResult result = DesktopShell::createShortcut(appId, appLabel, m_dataFolder);
        return frame::ShortcutReply{result.ok, result.error};
    };
    launcher.reloadAtLogin = [this] { reloadAt(QStringLiteral("/login")); };
}

// Leaves m_suite null and the window without pages: build() and attach() must follow unless the
// process exits.
void SuiteRun::tearDown()
{
    m_window->detach();
    disconnect(&m_suite->theme(), nullptr, this, nullptr);
    disconnect(&m_suite->language(), nullptr, this, nullptr);
    m_updater.reset();
    m_suite.reset();
}

void SuiteRun::open(const std::optional<QString> &app, const QString &route)
{
    MainWindow &window = *m_window;
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
    if (!route.isEmpty())
        m_suite->router().push(route);
    if (app && frame::apps::isAppId(*app))
        m_suite->apps().open(*app);
}

void SuiteRun::reloadAt(const QString &path)
{
    // Not from inside the page that asked: it is about to be destroyed.
    QTimer::singleShot(0, this, [this, path] {
        // The old suite goes first, so that its pending saves are in the storage when the new
        // stores read it.
        tearDown();
        build();
        m_window->attach(*m_suite);
        m_suite->router().replace(path);
        Q_EMIT reloaded();
    });
}

void SuiteRun::restart()
{
    QTimer::singleShot(0, this, [this] {
        // Copied now, because tearDown() destroys the router.
        const QString path = m_suite->router().current().path;
        // The next process reads the storage: every pending save must be in it first.
        tearDown();
        // The first argument is the program's own name; startDetached() takes the program
        // separately.
        QStringList arguments = m_arguments;
        if (!arguments.isEmpty())
            arguments.removeFirst();
        if (QProcess::startDetached(m_program, arguments)) {
            DesktopShell::exit(0);
            return;
        }
        qWarning("The program could not be started again: %s", qPrintable(m_program));
        // The old suite is already gone, so a failed start needs a new one before the run can
        // continue.
        build();
        m_window->attach(*m_suite);
        m_suite->router().replace(path);
        Q_EMIT reloaded();
    });
}
