#pragma once
#include <QApplication>
#include <QStringList>
#include <functional>
#include <memory>

class KeyValueStore;
class MainWindow;
class Suite;
class Updater;

// Catches a store write that the storage refused, wherever a user action caused it: the
// change stays on screen and the user is told it is not saved, instead of the program ending.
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
    using ProcessStarter = std::function<bool(const QString &program, const QStringList &arguments)>;

    // arguments: the process arguments (launch argument, options kept for a restart).
    SuiteRun(KeyValueStore &storage, const QStringList &arguments, QObject *parent = nullptr);
    ~SuiteRun() override;

    Suite &suite() { return *m_suite; }
    MainWindow &window() { return *m_window; }

    // On the next turn of the event loop: pending saves written, pages torn down, every store
    // read afresh from the storage, then `path` shown in the same window.
    void reloadAt(const QString &path);
    // Tears the suite down like reloadAt(), starts the program again with the same
    // arguments, and ends this run with code 0.
    void restart();
    // Tests: what restart() starts, instead of a new process.
    void setProcessStarter(ProcessStarter starter) { m_starter = std::move(starter); }

Q_SIGNALS:
    void reloaded();

private:
    void build();
    void tearDown();

    KeyValueStore &m_storage;
    QStringList m_arguments;
    std::unique_ptr<Suite> m_suite;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<MainWindow> m_window;
    ProcessStarter m_starter;
};
