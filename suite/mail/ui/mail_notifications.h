#pragma once
// Desktop notifications for mail that arrives in the inbox unread while the page is open.
#include "suite/common/autosave/autosave_clock.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

namespace frame {
class DesktopNotifier;
class Translator;
}

namespace mail {

class MailStore;
struct MailMessage;

class NewMailNotifier : public QObject
{
public:
    // A burst of arrivals raises this many notifications, not one per message.
    static constexpr int kMaxPerChange = 2;
    // Each notification is taken away after this long, on the suite's clock.
    static constexpr qint64 kShownMs = 6000;

    // Asks for permission if the person was never asked; what the store holds now is not new.
    // `wanted` says whether a new message is worth a notification (the person's switches).
    NewMailNotifier(MailStore &store, frame::DesktopNotifier &notifier, const frame::Translator &tr,
                    std::function<bool(const MailMessage &)> wanted, QObject *parent);

private:
    void messagesChanged();
    void show(const MailMessage &message);

    MailStore &m_store;
    frame::DesktopNotifier &m_notifier;
    const frame::Translator &m_tr;
    std::function<bool(const MailMessage &)> m_wanted;
    QSet<QString> m_seen;
    QHash<QString, std::shared_ptr<autosave::AutosaveClock::Alarm>> m_closing; // by message id
};

} // namespace mail
