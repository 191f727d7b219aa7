#pragma once
#include <QApplication>
#include <QStringList>
#include <memory>
#include <optional>

namespace frame {
class KeyValueStore;
}

class MainWindow;
class Suite;
namespace updater {
class Updater;
}

// Catches a store write that the storage refused, wherever a user action caused it: the
// change stays on screen instead of the program ending (the storage's watcher tells the user).
class NimbeoApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// One run of the suite in its window, with what the desktop shell lends the pages: the
// signed self-update, desktop shortcuts, restart, and the full reload after sign-out.
class SuiteRun : public QObject
{
    Q_OBJECT
public:
    // arguments: the process arguments (launch argument, options kept for a restart).
    // driveContentDir: where Drive keeps uploaded contents (empty: a folder of the run).
    SuiteRun(frame::KeyValueStore &storage, const QStringList &arguments, QString driveContentDir = {}, QObject *parent = nullptr);
    ~SuiteRun() override;

    Suite &suite() { return *m_suite; }
    MainWindow &window() { return *m_window; }

    // A later start's request: the window comes forward, then shows the route and opens the
    // application (as its launcher tile does) that the start named.
    void open(const std::optional<QString> &app, const QString &route);

    // On the next turn of the event loop: pending saves written, pages torn down, every store
    // read afresh from the storage, then `path` shown in the same window.
    void reloadAt(const QString &path);
    // On the next turn of the event loop: tears the suite down like reloadAt() (pending
    // saves written), starts program() detached with the same arguments, and ends this run
    // with code 0. When the program cannot be started the suite comes back on the page it
    // showed, and the run goes on.
    void restart();
    // The program restart() starts: the installed one, unless a test names another.
    const QString &program() const { return m_program; }
    void setProgram(const QString &program) { m_program = program; }
    // The data folder the run keeps its storage in; desktop shortcuts start the suite on it.
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }

Q_SIGNALS:
    void reloaded();

private:
    void build();
    void tearDown();

    frame::KeyValueStore &m_storage;
    QStringList m_arguments;
    std::unique_ptr<Suite> m_suite;
    std::unique_ptr<updater::Updater> m_updater;
    std::unique_ptr<MainWindow> m_window;
    QString m_program;
    QString m_dataFolder;
    QString m_driveContentDir;
};
