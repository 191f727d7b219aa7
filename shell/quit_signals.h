#pragma once
// SIGTERM and SIGINT (logout, shutdown, kill, Ctrl+C) end the run as closing the window
// does: the event loop returns, the pages complete their pending saves, then the process
// ends. The signal handler only writes a byte; the rest runs on the interface thread.
#include <QObject>

class QSocketNotifier;

class QuitSignals : public QObject
{
    Q_OBJECT
public:
    // One per process; installs the handlers. received() is emitted on the interface thread.
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

Q_SIGNALS:
    void received(int signal);

private:
    QSocketNotifier *m_notifier = nullptr;
};
