// The Messages pages as they behave without the hosted service.
#include "suite/messages/model/messaging_connection.h"
#include "suite/messages/model/messaging_store.h"
#include "suite/messages/ui/join_channel_page.h"
#include "suite/messages/ui/messages_page.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Holds one page at a time over a store whose service is unavailable. The page is declared last so
// that it is destroyed before the store it was given.
class MessagesPagesTest : public ::testing::Test, protected FrameParts
{
protected:
    template <class Page>
    Page &open(const QString &pattern, const QString &path, const QHash<QString, QString> &params = {})
    {
        // No route matching happens here, so the caller must pass the params that the pattern
        // would yield for the path.
        frame::RouteMatch route{pattern, path, params, {}};
        auto *page = new Page(frame, store, route);
        // The fixture owns the page; the returned reference is good only until the next open().
        shown.reset(page);
        page->resize(1280, 800);
        page->show();
        return *page;
    }
    // The label is used without a null check, so a page must be open and must contain a label with
    // this object name.
    QString text(const char *name) const { return shown->findChild<QLabel *>(QLatin1String(name))->text(); }

    messages::UnavailableMessagingConnection connection;
    messages::MessagingStore store{connection};
    std::unique_ptr<QWidget> shown;
};

// The notice has to name both settings the user must provide, and its button must really change
// the route.
TEST_F(MessagesPagesTest, TheNoticeSaysTheServiceIsNeededAndLeadsBack)
{
    open<messages::MessagesPage>("/messages", "/messages");
    EXPECT_EQ(text("noticeTitle"), "Supabase requis");
    EXPECT_TRUE(text("noticeText").contains("NIMBEO_REALTIME_URL"));
    EXPECT_TRUE(text("noticeText").contains("NIMBEO_REALTIME_KEY"));
    auto *back = shown->findChild<QPushButton *>("noticeButton");
    EXPECT_EQ(back->text(), "Retour au dashboard");
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(router.current().path, "/dashboard");
}

TEST_F(MessagesPagesTest, AnInvitationEndsInChannelNotFound)
{
    open<messages::JoinChannelPage>("/messages/join/:channelId", "/messages/join/x", {{"channelId", "x"}});
    EXPECT_EQ(shown->findChild<QLabel *>("joinHeading")->text(), "Invitation à rejoindre un canal");
    EXPECT_EQ(text("noticeTitle"), "Chargement du canal…");
    // Right after opening, the page still shows its loading text; the outcome appears once pending
    // events have run. The loading check must therefore come before this call and the outcome
    // checks after it.
    drainEvents();
    EXPECT_EQ(text("noticeTitle"), "Canal introuvable");
    EXPECT_EQ(text("noticeText"), "Ce lien est invalide, expiré, ou le canal a été supprimé. Demandez un nouveau lien à "
                                  "l'administrateur du canal.");
    auto *back = shown->findChild<QPushButton *>("noticeButton");
    EXPECT_EQ(back->text(), "Retour aux Messages");
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(router.current().path, "/messages");
}

} // namespace
