/*
 * Resolves an invitation by showing one card at a time: loading, then found or not found, then
 * joined. The constructor starts the lookup, whose answer picks the next card; the join button
 * sends joinChannel, and its success shows a last card before moving on to /messages. Answers may
 * come after the page is gone, so their callbacks hold it through a QPointer and test it first.
 */
#include "join_channel_page.h"

#include "messages_page.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/messages/model/messaging_connection.h"
#include "suite/messages/model/messaging_store.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace messages {

namespace {
// How long the joined card stays before the route changes.
constexpr int kRedirectMs = 1000;
}

JoinChannelPage::JoinChannelPage(frame::FrameContext &frame, MessagingStore &store, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("joinChannelPage"));
    frame::setPageTitle(this, frame.tr(u"messages", u"title"));
    m_layout = new QVBoxLayout(this);
    m_layout->addStretch();
    auto *heading = new QLabel(frame.tr(u"messages", u"joinHeading"));
    heading->setObjectName(QStringLiteral("joinHeading"));
    heading->setProperty("role", "sectionTitle");
    heading->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(heading);
    m_layout->addSpacing(12);
    m_layout->addStretch();
    // The two stretches must be in place already, as showCard() puts the card before the last
    // layout item: with stretch, heading, spacing and stretch, count() is 4 and the card lands at
    // index 3.
    showCard(messagesNotice(QStringLiteral("loader"), frame.tr(u"messages", u"loadingChannel"), {}, {}, {}));
    QPointer<JoinChannelPage> self(this);
    store.connection().lookUpInvitation(route.param(QStringLiteral("channelId")),
                                        [self](const std::optional<ChannelInvitation> &invitation) {
                                            if (!self)
                                                return;
                                            if (invitation)
                                                self->showFound(*invitation);
                                            else
                                                self->showCard(messagesNotice(
                                                    QStringLiteral("link-2-off"), self->m_frame.tr(u"messages", u"notFound"),
                                                    self->m_frame.tr(u"messages", u"notFoundText"),
                                                    self->m_frame.tr(u"messages", u"backToMessages"),
                                                    [self] { self->m_frame.router.push(QStringLiteral("/messages")); }));
                                        });
}

void JoinChannelPage::showCard(QWidget *card)
{
    // Deletes at once, not later, so this must not run inside a click on the card's own button;
    // deleting null the first time does nothing. The deleted card leaves the layout, so the
    // insertion index stays right.
    delete m_card;
    m_card = card;
    m_layout->insertWidget(m_layout->count() - 1, card, 0, Qt::AlignCenter);
}

void JoinChannelPage::showFound(const ChannelInvitation &invitation)
{
    // The id is copied, since the callbacks run after the invitation reference has ended.
    const QString id = invitation.channelId;
    const auto open = [this, id] {
        m_store.setActiveConversation(id);
        m_frame.router.push(QStringLiteral("/messages"));
    };
    if (invitation.alreadyMember) {
        showCard(messagesNotice(QStringLiteral("users"), invitation.name, m_frame.tr(u"messages", u"alreadyMember"),
                            m_frame.tr(u"messages", u"goToChannel"), open));
        return;
    }
    showCard(messagesNotice(QStringLiteral("users"), invitation.name, {}, m_frame.tr(u"messages", u"join"), [this, id, open] {
        // Disabled before the request goes out, so a second click cannot send a second
        // joinChannel. messagesNotice() creates the button under this name, so the search finds
        // it.
        m_card->findChild<QPushButton *>(QStringLiteral("noticeButton"))->setEnabled(false);
        m_card->findChild<QPushButton *>(QStringLiteral("noticeButton"))->setText(m_frame.tr(u"messages", u"joining"));
        QPointer<JoinChannelPage> self(this);
        m_store.connection().perform(QStringLiteral("joinChannel"), {{QStringLiteral("channelId"), id}},
                                     [self, open](const std::optional<QJsonObject> &result) {
                                         if (!self || !result)
                                             return;
                                         self->showCard(messagesNotice(QStringLiteral("circle-check"),
                                                                   self->m_frame.tr(u"messages", u"joined"),
                                                                   self->m_frame.tr(u"messages", u"redirecting"), {}, {}));
                                         // The page is the timer's context: if it goes within the
                                         // second, open, which uses this, is not run.
                                         QTimer::singleShot(kRedirectMs, self, open);
                                     });
    }));
}

} // namespace messages
