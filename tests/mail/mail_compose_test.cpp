/*
 * Checks the drafts built for replies and forwards, signature placement, attachment reading and
 * snooze times. Most tests call the mailcompose and mailsnooze functions with fixed values and
 * compare the returned state; one sends a reply through a MailBox store to see which thread it
 * joins. The shared launch message supplies recipients for the reply tests, and snooze cases are
 * written in Paris local time.
 */
#include "mail_fixture.h"

#include "suite/mail/model/mail_compose.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The account appears twice, with a display name and capitals in To and as a bare address in Cc,
// so dropping it takes a comparison of parsed, case-folded addresses rather than of whole strings.
mail::MailMessage launch()
{
    mail::MailMessage m = mailMessage(QStringLiteral("m"), QStringLiteral("Hugo Lefebvre <hugo@exemple.test>"),
                                QStringLiteral("Re: Lancement"));
    m.to = {QStringLiteral("Demo Nimbeo <DEMO@nimbeo.example>"), QStringLiteral("ana@exemple.test"),
            QStringLiteral("Marc <marc@exemple.test>")};
    m.cc = {QStringLiteral("demo@nimbeo.example"), QStringLiteral("zoe@exemple.test")};
    m.threadId = QStringLiteral("thread-launch");
    return m;
}

} // namespace

TEST(MailCompose, ReplyKeepsAnExistingPrefix)
{
    const mail::ComposeState reply = mail::mailcompose::reply(launch());
    EXPECT_EQ(reply.to, QStringList{QStringLiteral("Hugo Lefebvre <hugo@exemple.test>")});
    EXPECT_EQ(reply.subject, QStringLiteral("Re: Lancement"));
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_EQ(reply.replyToId, QLatin1String("m"));
    EXPECT_TRUE(reply.open);
    // The prefix is added when missing, not doubled when present, and still written for an empty
    // subject.
    EXPECT_EQ(mail::mailcompose::replySubject(QStringLiteral("Lancement")), QStringLiteral("Re: Lancement"));
    EXPECT_EQ(mail::mailcompose::replySubject(QString()), QStringLiteral("Re: "));
}

TEST(MailCompose, ReplyAllNeverAddressesTheAccount)
{
    const mail::ComposeState reply = mail::mailcompose::replyAll(launch(), QStringLiteral("demo@nimbeo.example"));
    // The sender comes first, followed by the original To recipients in their order; Cc recipients
    // stay in Cc.
    EXPECT_EQ(reply.to, (QStringList{QStringLiteral("Hugo Lefebvre <hugo@exemple.test>"), QStringLiteral("ana@exemple.test"),
                                     QStringLiteral("Marc <marc@exemple.test>")}));
    EXPECT_EQ(reply.cc, QStringList{QStringLiteral("zoe@exemple.test")});
    EXPECT_EQ(reply.subject, QStringLiteral("Re: Lancement"));
    EXPECT_EQ(reply.replyToId, QLatin1String("m"));
}

TEST(MailCompose, SentReplyAllJoinsTheThread)
{
    MailBox box;
    // The original has to be in the mailbox before sending: the draft names it through replyToId,
    // and the sent message must end up in its thread, making two messages there.
    box.setEmails({launch()});
    const QString id = box.store->sendEmail(mail::mailcompose::replyAll(launch(), box.store->state().account.email));
    EXPECT_EQ(box.store->email(id)->threadId, QLatin1String("thread-launch"));
    EXPECT_EQ(box.store->getThread(QStringLiteral("thread-launch")).size(), 2);
}

TEST(MailCompose, ForwardQuotesTheBody)
{
    mail::MailMessage m = launch();
    m.body = QStringLiteral("<p>Plan</p>");
    const mail::ComposeState fwd = mail::mailcompose::forward(m);
    EXPECT_TRUE(fwd.to.isEmpty());
    // A forward starts without recipients and without a link to the original, unlike a reply.
    EXPECT_TRUE(fwd.replyToId.isEmpty());
    EXPECT_EQ(fwd.subject, QStringLiteral("Tr: Re: Lancement"));
    EXPECT_EQ(fwd.body, QStringLiteral("<br><br><hr><p><strong>Message transféré</strong></p><p>Plan</p>"));
    m.subject = QStringLiteral("Tr: Plan");
    // The prefix depends on the language. "Tr: " is recognised as already there in the default
    // one, but in English it is ordinary subject text, so "Fwd: " goes in front of it.
    EXPECT_EQ(mail::mailcompose::forward(m).subject, QStringLiteral("Tr: Plan"));
    EXPECT_EQ(mail::mailcompose::forward(m, mail::MailLanguage::English).subject, QStringLiteral("Fwd: Tr: Plan"));
}

TEST(MailCompose, SignatureFollowsTheBody)
{
    // The "<br><br>" separator appears only when both parts have content. Passing true as the last
    // argument puts the signature before the body.
    EXPECT_EQ(mail::mailcompose::withSignature(QString(), QStringLiteral("<p>S</p>")), QStringLiteral("<p>S</p>"));
    EXPECT_EQ(mail::mailcompose::withSignature(QStringLiteral("<p>B</p>"), QStringLiteral("<p>S</p>")),
              QStringLiteral("<p>B</p><br><br><p>S</p>"));
    EXPECT_EQ(mail::mailcompose::withSignature(QStringLiteral("<p>B</p>"), QString()), QStringLiteral("<p>B</p>"));
    EXPECT_EQ(mail::mailcompose::withSignature(QStringLiteral("<p>B</p>"), QStringLiteral("<p>S</p>"), true),
              QStringLiteral("<p>S</p><br><br><p>B</p>"));
}

TEST(MailAttachments, LimitIsTwentyFiveMebibytes)
{
    QTemporaryDir dir;
    auto write = [&](const QString &name, qint64 size) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing an empty file with resize fills it with zero bytes, which gives large files
        // without writing their content and makes the encoded data below predictable.
        file.resize(size);
        return file.fileName();
    };
    const QString exact = write(QStringLiteral("limite.pdf"), mail::mailcompose::maxAttachmentBytes);
    const QString above = write(QStringLiteral("gros fichier.mov"), mail::mailcompose::maxAttachmentBytes + 1);
    const QString small = write(QStringLiteral("notes"), 3);

    // The choice mixes an oversized file, two acceptable ones and a missing one. Accepted files
    // keep the order of the choice, and each of the two others adds an error without stopping the
    // batch.
    const mail::mailcompose::AttachmentBatch batch =
        mail::mailcompose::readAttachments({above, small, exact, dir.filePath(QStringLiteral("absent.txt"))});
    ASSERT_EQ(batch.accepted.size(), 2) << "the other files of the choice are kept";
    EXPECT_EQ(batch.accepted.at(0).name, QLatin1String("notes"));
    // A name without an extension gets the type "FILE".
    EXPECT_EQ(batch.accepted.at(0).type, QLatin1String("FILE"));
    EXPECT_EQ(batch.accepted.at(0).size, 3);
    EXPECT_TRUE(batch.accepted.at(0).data.startsWith(QLatin1String("data:"))) << qPrintable(batch.accepted.at(0).data);
    // Three zero bytes are 24 zero bits, or four base64 digits of value 0, hence "AAAA" without
    // padding.
    EXPECT_TRUE(batch.accepted.at(0).data.endsWith(QLatin1String(";base64,AAAA")));
    EXPECT_EQ(batch.accepted.at(1).type, QLatin1String("PDF"));
    EXPECT_EQ(batch.accepted.at(1).size, mail::mailcompose::maxAttachmentBytes);
    ASSERT_EQ(batch.errors.size(), 2);
    EXPECT_EQ(batch.errors.at(0), QStringLiteral("Le fichier « gros fichier.mov » dépasse la limite de 25 Mo."));
}

TEST(MailAttachments, KindsByExtension)
{
    // The extension is compared without regard to case. The kind is a broad family, whereas
    // attachmentType returns the extension itself in capitals.
    EXPECT_EQ(mail::mailcompose::attachmentKind(QStringLiteral("photo.JPEG")), QLatin1String("image"));
    EXPECT_EQ(mail::mailcompose::attachmentKind(QStringLiteral("film.mkv")), QLatin1String("video"));
    EXPECT_EQ(mail::mailcompose::attachmentKind(QStringLiteral("lot.tar.gz")), QLatin1String("archive"));
    EXPECT_EQ(mail::mailcompose::attachmentKind(QStringLiteral("rapport.odt")), QLatin1String("document"));
    EXPECT_EQ(mail::mailcompose::attachmentType(QStringLiteral("rapport.odt")), QLatin1String("ODT"));
}

// A preset with the current time and the wake-up time expected from it. The name becomes part of
// the test's name, so it may hold only letters, digits and underscores.
struct SnoozeCase
{
    const char *name;
    mail::SnoozePreset preset;
    QDateTime now;
    QDateTime expected;
};

class MailSnooze : public ::testing::TestWithParam<SnoozeCase>
{
};

const QTimeZone paris("Europe/Paris");

QDateTime local(int month, int day, int hour, int minute) { return QDateTime(QDate(2026, month, day), QTime(hour, minute), paris); }

TEST_P(MailSnooze, Presets)
{
    const SnoozeCase &c = GetParam();
    // The current time is passed in UTC to show that the zone argument decides the local hour.
    // QDateTime compares instants, so the result need not be expressed in the same zone as the
    // expected value.
    EXPECT_EQ(mail::mailsnooze::until(c.preset, c.now.toUTC(), paris), c.expected)
        << qPrintable(mail::mailsnooze::until(c.preset, c.now, paris).toString(Qt::ISODate));
}

// One hour is added, then rounded up to a quarter: 10:07 gives 11:07, then 11:15, while 10:30
// gives exactly 11:30. From a Monday, NextMonday is a full week away. Paris moves to summer time
// on 29 March 2026, so the Tuesday case crosses the change and must still land on 09:00 local
// time.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailSnooze,
    ::testing::Values(SnoozeCase{"hourRoundsUp", mail::SnoozePreset::InOneHour, local(3, 24, 10, 7), local(3, 24, 11, 15)},
                      SnoozeCase{"hourOnQuarter", mail::SnoozePreset::InOneHour, local(3, 24, 10, 30), local(3, 24, 11, 30)},
                      SnoozeCase{"hourAcrossMidnight", mail::SnoozePreset::InOneHour, local(3, 24, 23, 50), local(3, 25, 1, 0)},
                      SnoozeCase{"evening", mail::SnoozePreset::ThisEvening, local(3, 24, 10, 7), local(3, 24, 20, 0)},
                      SnoozeCase{"tomorrow", mail::SnoozePreset::TomorrowMorning, local(3, 31, 22, 0), local(4, 1, 9, 0)},
                      SnoozeCase{"mondayFromTuesday", mail::SnoozePreset::NextMonday, local(3, 24, 10, 0), local(3, 30, 9, 0)},
                      SnoozeCase{"mondayFromMonday", mail::SnoozePreset::NextMonday, local(3, 30, 8, 0), local(4, 6, 9, 0)},
                      SnoozeCase{"mondayFromSunday", mail::SnoozePreset::NextMonday, local(3, 29, 8, 0), local(3, 30, 9, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MailSnooze, CustomTimeMustNotBePast)
{
    const QDateTime now = fixedNow();
    // The limit is inclusive: the present moment is accepted, a minute earlier is not, and an
    // invalid date is refused.
    EXPECT_TRUE(mail::mailsnooze::acceptable(now, now));
    EXPECT_FALSE(mail::mailsnooze::acceptable(now.addSecs(-60), now));
    EXPECT_FALSE(mail::mailsnooze::acceptable(QDateTime(), now));
}
