#pragma once
// Where the update cycle stands, for the launcher's notice: idle → checking → available →
// downloading → installing → restart, or error. Transient: a new run starts idle.
#include "updater.h"

#include <QLoggingCategory>
#include <QObject>
#include <functional>

namespace updater {

Q_DECLARE_LOGGING_CATEGORY(lcUpdater)

class UpdateCycle : public QObject
{
    Q_OBJECT
public:
    enum class Status { Idle, Checking, Available, Downloading, Installing, Error };

    // restart runs once the new program is in place.
    UpdateCycle(Updater &updater, std::function<void()> restart, QObject *parent = nullptr);

    Status status() const { return m_status; }
    const std::optional<UpdateInfo> &update() const { return m_update; }
    int progress() const { return m_progress; }
    const QString &error() const { return m_error; }
    bool isBusy() const { return m_status == Status::Downloading || m_status == Status::Installing; }

    void check();
    void install();
    void dismiss();

Q_SIGNALS:
    void changed();

private:
    void set(Status status);
    void download(const UpdateInfo &update);
    void onEvent(const DownloadEvent &event);
    void fail(const QString &message);

    Updater &m_updater;
    std::function<void()> m_restart;
    Status m_status = Status::Idle;
    std::optional<UpdateInfo> m_update;
    int m_progress = 0;
    qint64 m_total = 0;
    qint64 m_downloaded = 0;
    QString m_error;
    // Replaced to drop the answers of an earlier operation.
    QObject *m_operation = nullptr;
};

} // namespace updater
