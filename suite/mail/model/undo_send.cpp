/*
 * Holds the id of one queued message while its undo window runs. A single-shot timer, a new send
 * or the destructor ends the window through flush, and undo withdraws the message from the store
 * instead.
 */
#include "undo_send.h"

#include "mail_store.h"
#include "suite/frame/model/store/key_value_store.h"

namespace mail {

UndoSend::UndoSend(MailStore &store, int windowMs, QObject *parent)
    : QObject(parent), m_store(store), m_windowMs(windowMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &UndoSend::flush);
}

UndoSend::~UndoSend()
{
    // An exception leaving a destructor would end the program, so a failed save is only logged.
    try {
        flush();
    } catch (const frame::StorageError &error) {
        // The store holds the message as sent in memory; the next saved change writes it.
        qWarning("Could not save a sent message: %s", error.what());
    }
}

double UndoSend::remaining() const
{
    if (!isPending() || m_windowMs <= 0)
        return 0;
    // With a window of 10000 ms, 2500 ms elapsed gives 0.75. The clamp covers a timer that fires
    // late.
    return std::clamp(1.0 - double(m_clock.elapsed()) / m_windowMs, 0.0, 1.0);
}

void UndoSend::send(const ComposeState &message)
{
    flush();
    m_outboxId = m_store.queueSend(message);
    if (m_windowMs <= 0) {
        flush();
        return;
    }
    m_clock.start();
    m_timer.start(m_windowMs);
    Q_EMIT pendingChanged(true);
}

std::optional<ComposeState> UndoSend::undo()
{
    if (!isPending())
        return std::nullopt;
    m_timer.stop();
    const QString id = std::exchange(m_outboxId, QString());
    std::optional<ComposeState> message = m_store.cancelQueuedSend(id);
    Q_EMIT pendingChanged(false);
    return message;
}

void UndoSend::flush()
{
    if (!isPending())
        return;
    m_timer.stop();
    // The id is cleared before the store is called, so a flush reached again from there finds
    // nothing pending.
    const QString id = std::exchange(m_outboxId, QString());
    const QString sentId = m_store.sendQueued(id);
    Q_EMIT pendingChanged(false);
    if (!sentId.isEmpty())
        Q_EMIT sent(sentId);
}

} // namespace mail
