#pragma once
// Sending with a short window to take the message back. The message waits in the mail
// store's outbox, not in this object, so leaving the page, quitting or a crash never
// loses a message the user was told is sent.
//
//   Idle --send()--> Pending --window ends / flush()--> Idle (filed in "sent")
//                    Pending --undo()--> Idle (back in the composer)
#include "mail_records.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace mail {

class MailStore;

class UndoSend : public QObject
{
    Q_OBJECT
public:
    explicit UndoSend(MailStore &store, int windowMs = 10000, QObject *parent = nullptr);
    // Sends what is still pending.
    ~UndoSend() override;

    bool isPending() const { return !m_outboxId.isEmpty(); }
    int windowMs() const { return m_windowMs; }
    // From 1 when the window opens down to 0 when it ends.
    double remaining() const;

    // Queues the message and opens the window; a message still pending is sent first.
    void send(const ComposeState &message);
    // Takes the pending message back and reopens the composer with it.
    std::optional<ComposeState> undo();
    // Sends the pending message now.
    void flush();

Q_SIGNALS:
    void pendingChanged(bool pending);
    void sent(const QString &messageId);

private:
    MailStore &m_store;
    int m_windowMs;
    QString m_outboxId;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace mail
