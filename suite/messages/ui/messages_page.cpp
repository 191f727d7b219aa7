/*
 * Builds the notice page for /messages and the card function that JoinChannelPage shares. The page
 * brackets the store's session: its constructor calls init() and its destructor destroy(). A
 * conversation asked for by the dm query value is kept in m_dm and handed to the store once
 * conversations are present, either at once or on a later changed().
 */
#include "messages_page.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/messages/model/messaging_store.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace messages {

QWidget *messagesNotice(const QString &icon, const QString &title, const QString &text, const QString &button,
                        std::function<void()> clicked)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("messagesNotice"));
    card->setMaximumWidth(460);
    // The id selector keeps the border off the labels inside, which a bare rule would reach too.
    card->setStyleSheet(QStringLiteral("#messagesNotice { background:%1; border:1px solid %2; border-radius:16px; }")
                            .arg(frame::theme::surface().name(), frame::theme::border().name()));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(32, 32, 32, 28);
    layout->setSpacing(10);
    auto *mark = new QLabel;
    mark->setObjectName(QStringLiteral("noticeIcon"));
    mark->setPixmap(frame::icons::pixmap(icon, 44, frame::theme::step("violet-500")));
    mark->setAlignment(Qt::AlignCenter);
    layout->addWidget(mark);
    auto *heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("noticeTitle"));
    heading->setProperty("role", "title");
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto *body = new QLabel(text);
    body->setObjectName(QStringLiteral("noticeText"));
    body->setProperty("role", "muted");
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body);
    layout->addSpacing(8);
    auto *action = new QPushButton(button);
    // JoinChannelPage finds the button by this name to disable it and change its caption.
    action->setObjectName(QStringLiteral("noticeButton"));
    action->setProperty("role", "primary");
    QObject::connect(action, &QPushButton::clicked, action, std::move(clicked));
    layout->addWidget(action, 0, Qt::AlignCenter);
    // Comes after addWidget(), which gives the button its parent: made visible without one, it
    // would open as a window of its own. An empty caption hides it, so callers can then pass an
    // empty callback.
    action->setVisible(!button.isEmpty());
    return card;
}

MessagesPage::MessagesPage(frame::FrameContext &frame, MessagingStore &store, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_store(store), m_dm(route.query.queryItemValue(QStringLiteral("dm")))
{
    setObjectName(QStringLiteral("messagesPage"));
    frame::setPageTitle(this, frame.tr(u"messages", u"title"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(messagesNotice(QStringLiteral("messages-square"), frame.tr(u"messages", u"requiredTitle"),
                                     frame.tr(u"messages", u"requiredText"), frame.tr(u"messages", u"backToDashboard"),
                                     [&frame] { frame.router.push(QStringLiteral("/dashboard")); }),
                      0, Qt::AlignCenter);
    layout->addStretch();
    store.init(frame.session.user() ? frame.session.user()->id : QString());
    // Connected after init(), whose changed() this page does not need; the direct call below
    // covers conversations the store already holds.
    connect(&store, &MessagingStore::changed, this, &MessagesPage::selectRequestedConversation);
    selectRequestedConversation();
}

MessagesPage::~MessagesPage() { m_store.destroy(); }

void MessagesPage::selectRequestedConversation()
{
    if (m_dm.isEmpty() || m_store.conversations().isEmpty())
        return;
    // m_dm is emptied first because setActiveConversation() emits changed(), which calls this
    // method again; with the id still there it would recurse without end.
    const QString id = std::exchange(m_dm, QString());
    m_store.setActiveConversation(id);
}

} // namespace messages
