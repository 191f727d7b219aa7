/*
 * Drives an update from check to restart as a small state machine and signals each step through
 * changed(). check() stores an offer, install() asks for it again and downloads it, and the
 * download's events move the progress and the status until the restart callback runs. Every
 * updater call is tied to m_operation, which check(), install() and dismiss() delete to abandon
 * the work before.
 */
#include "update_cycle.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

namespace updater {

Q_LOGGING_CATEGORY(lcUpdater, "nimbeo.updater")

UpdateCycle::UpdateCycle(Updater &updater, std::function<void()> restart, QObject *parent)
    : QObject(parent), m_updater(updater), m_restart(std::move(restart))
{
}

void UpdateCycle::set(Status status)
{
    m_status = status;
    Q_EMIT changed();
}

void UpdateCycle::check()
{
    delete m_operation;
    m_operation = new QObject(this);
    m_error.clear();
    set(Status::Checking);
    m_updater.check(m_operation, [this](const CheckResult &result) {
        // A failed check is logged and goes back to Idle with error() left empty; a failed
        // installation ends in Error.
        if (!result.error.isEmpty()) {
            qCWarning(lcUpdater).noquote() << "[Updater] Vérification échouée :" << result.error;
            return set(Status::Idle);
        }
        m_update = result.update;
        set(result.update ? Status::Available : Status::Idle);
    });
}

void UpdateCycle::install()
{
    if (m_status != Status::Available)
        return;
    delete m_operation;
    m_operation = new QObject(this);
    m_progress = 0;
    set(Status::Downloading);
    // The offer is asked for again: it may have been withdrawn since.
    m_updater.check(m_operation, [this](const CheckResult &result) {
        if (!result.error.isEmpty())
            return fail(result.error);
        if (!result.update) {
            m_update.reset();
            return set(Status::Idle);
        }
        m_update = result.update;
        download(*result.update);
    });
}

void UpdateCycle::download(const UpdateInfo &update)
{
    m_total = 0;
    m_downloaded = 0;
    m_updater.downloadAndInstall(m_operation, update, [this](const DownloadEvent &event) { onEvent(event); },
                                 [this](const QString &error) {
                                     // An empty error means success, and the restart callback is
                                     // optional.
                                     if (!error.isEmpty())
                                         return fail(error);
                                     if (m_restart)
                                         m_restart();
                                 });
}

void UpdateCycle::onEvent(const DownloadEvent &event)
{
    switch (event.kind) {
    case DownloadEvent::Started:
        // 0 stands for an unknown length; progress then stays at 0 until Finished.
        m_total = event.contentLength.value_or(0);
        break;
    case DownloadEvent::Progress:
        m_downloaded += event.chunkLength;
        // 512 of 2048 bytes gives 25; the cap holds if more arrives than announced.
        m_progress = m_total > 0 ? int(std::min<long>(100, std::lround(double(m_downloaded) / double(m_total) * 100))) : 0;
        break;
    case DownloadEvent::Finished:
        m_progress = 100;
        // set() already emits changed(), so this skips the emit below.
        return set(Status::Installing);
    }
    Q_EMIT changed();
}

void UpdateCycle::fail(const QString &message)
{
    qCWarning(lcUpdater).noquote() << "[Updater] Installation échouée :" << message;
    m_error = message.isEmpty() ? QStringLiteral("Erreur lors de la mise à jour.") : message;
    set(Status::Error);
}

void UpdateCycle::dismiss()
{
    delete m_operation;
    m_operation = nullptr;
    m_update.reset();
    m_error.clear();
    set(Status::Idle);
}

} // namespace updater
