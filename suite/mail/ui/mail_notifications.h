#pragma once
// Desktop notifications for mail that arrives in the inbox unread while the page is open.
#include <QObject>
#include <QSet>

namespace frame {
class DesktopNotifier;
class Translator;
}

namespace mail {

class MailStore;

class NewMailNotifier : public QObject
{
public:
    // A burst of arrivals raises this many notifications, not one per message.
    static constexpr int kMaxPerChange = 2;

    // Asks for permission if the person was never asked; what the store holds now is not new.
    NewMailNotifier(MailStore &store, frame::DesktopNotifier &notifier, const frame::Translator &tr, QObject *parent);

private:
    void messagesChanged();

    MailStore &m_store;
    frame::DesktopNotifier &m_notifier;
    const frame::Translator &m_tr;
    QSet<QString> m_seen;
};

} // namespace mail
