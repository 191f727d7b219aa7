/*
 * Checks the search language, the extraction of plain text from HTML bodies, the pipeline that
 * turns messages into list rows, and the short texts and dates shown in them. Search queries run
 * against four fixed messages and are judged by the ids that match. The list test reuses one set
 * of messages under changing options, so each expectation depends on the options left by the steps
 * before it. Times are fixed, which keeps snoozing and date labels reproducible.
 */
#include "mail_fixture.h"

#include "suite/mail/model/mail_list.h"
#include "suite/mail/model/mail_time.h"

#include <gtest/gtest.h>

namespace {

// Each message isolates something: a and b lie one millisecond apart across midnight UTC, b alone
// is read, c alone is starred and has another recipient, and d alone has an attachment. In d the
// word "budget" occurs only in an attribute and a script, where a search must not find it.
QList<mail::MailMessage> searchFixture()
{
    mail::MailMessage a = mailMessage(QStringLiteral("a"), QStringLiteral("Alice Roussel <alice@exemple.test>"),
                                QStringLiteral("Réunion"));
    a.body = QStringLiteral("<p>Le <b>budget</b> est prêt</p>");
    a.date = QStringLiteral("2026-03-24T23:59:59.999Z");
    mail::MailMessage b = mailMessage(QStringLiteral("b"), QStringLiteral("Alice Roussel <alice@exemple.test>"),
                                QStringLiteral("Budget"), QStringLiteral("inbox"), true);
    b.date = QStringLiteral("2026-03-25T00:00:00.000Z");
    mail::MailMessage c = mailMessage(QStringLiteral("c"), QStringLiteral("Bruno Malicet <bruno@exemple.test>"),
                                QStringLiteral("Divers"));
    c.body = QStringLiteral("<p>rien</p>");
    c.to = {QStringLiteral("Equipe Projet <equipe@exemple.test>")};
    c.starred = true;
    c.date = QStringLiteral("2026-03-26T09:00:00.000Z");
    mail::MailMessage d = mailMessage(QStringLiteral("d"), QStringLiteral("carole@exemple.test"), QStringLiteral("Plan \"final\""));
    d.body = QStringLiteral("<div data-x=\"budget\">L&#39;ordre&nbsp;du jour<script>budget()</script></div>");
    d.attachments = {mail::MailAttachment{QStringLiteral("f"), QStringLiteral("plan.pdf"), 10, QStringLiteral("PDF"), {}, {}}};
    d.date = QStringLiteral("2026-03-27T09:00:00.000Z");
    return {a, b, c, d};
}

// Ids come back in fixture order, so the expected lists have to be written in that order.
QStringList matching(const QString &query)
{
    const mail::MailSearchQuery q = mail::MailSearchQuery::parse(query);
    QStringList ids;
    for (const mail::MailMessage &m : searchFixture())
        if (mail::matchesSearch(q, m))
            ids.append(m.id);
    return ids;
}

} // namespace

TEST(MailSearch, TokensKeepQuotedPartsTogether)
{
    // Quotes stay in the token, which lets later parsing tell a phrase from a bare word; runs of
    // spaces between tokens produce nothing.
    EXPECT_EQ(mail::mailsearch::tokens(QStringLiteral("  from:\"Alice Roussel\"  budget \"plan final\" ")),
              (QStringList{QStringLiteral("from:\"Alice Roussel\""), QStringLiteral("budget"), QStringLiteral("\"plan final\"")}));
}

struct QueryCase
{
    const char *query;
    QStringList ids;
};

class MailSearchQueries : public ::testing::TestWithParam<QueryCase>
{
};

// Queries hold UTF-8 text, so they are decoded before parsing. The raw query is printed on failure
// because the test's name carries only its index.
TEST_P(MailSearchQueries, Match)
{
    EXPECT_EQ(matching(QString::fromUtf8(GetParam().query)), GetParam().ids) << GetParam().query;
}

// All conditions must hold together. "FROM:ALICE" also finds c, because matching is by substring
// and that sender's surname contains "alice"; the quoted full name leaves only a and b. "before"
// excludes the given day and "after" includes it. An unreadable date is ignored, so "before:demain
// budget" acts as "budget", whereas "is:unknown" matches nothing. Tests are named by index because
// queries contain characters GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailSearchQueries,
    ::testing::Values(
        QueryCase{"", {"a", "b", "c", "d"}},
        // unread, sender contains "alice", "budget" in sender, subject or body text
        QueryCase{"from:alice is:unread budget", {"a"}},
        QueryCase{"FROM:ALICE", {"a", "b", "c"}},
        QueryCase{"from:\"alice roussel\"", {"a", "b"}},
        QueryCase{"before:2026-03-25", {"a"}},
        QueryCase{"after:2026-03-26", {"c", "d"}},
        QueryCase{"before:demain budget", {"a", "b"}},
        QueryCase{"is:read", {"b"}},
        QueryCase{"is:starred", {"c"}},
        QueryCase{"has:attachment", {"d"}},
        QueryCase{"to:equipe", {"c"}},
        QueryCase{"subject:\"plan\"", {"d"}},
        QueryCase{"\"est prêt\"", {"a"}},
        QueryCase{"l'ordre du jour", {"d"}},
        QueryCase{"is:unknown", {}},
        // markup is skipped, never read as text
        QueryCase{"data-x", {}},
        QueryCase{"b>budget", {}}),
    [](const auto &info) { return "q" + std::to_string(info.index); });

TEST(MailSearch, PlainTextSkipsTagsAndCollapsesSpace)
{
    // A tag separates words, and the newline next to it collapses into the same single space. A
    // '<' followed by a space is kept as text.
    EXPECT_EQ(mail::mailsearch::plainText(QStringLiteral("<p>Un</p>\n<ul><li>deux &amp; trois</li></ul> 3 < 4")),
              QStringLiteral("Un deux & trois 3 < 4"));
    // A tag that is never closed swallows the rest of the text instead of leaking its attributes
    // into it.
    EXPECT_EQ(mail::mailsearch::plainText(QStringLiteral("avant<img src=x onerror=alert(1)")), QStringLiteral("avant"));
    // Entities are decoded after tags are skipped; the other way round, this escaped text would be
    // taken for a tag and vanish. The result is therefore plain text that may contain '<' and must
    // be escaped again before use as HTML.
    EXPECT_EQ(mail::mailsearch::plainText(QStringLiteral("&lt;script&gt;")), QStringLiteral("<script>"));
}

TEST(MailSearch, LoweredTextIsTheSameAsToLower)
{
    for (const QString &text : {QString(), QStringLiteral("Point BUDGET n°12 : ÉTÉ, Ça VA"), QStringLiteral("İstanbul et Iİ"),
                                QStringLiteral("\U00010400 Deseret"), QStringLiteral("ΣΟΦΙΑΣ ǅ Ǆ ẞ"), QStringLiteral("ＡＢＣ ⅫⅠ Ⓐ")})
        EXPECT_EQ(mail::mailsearch::lowered(text), text.toLower()) << qPrintable(text);
}

TEST(MailSearch, AdvancedFormBuildsTheQueryInOrder)
{
    // The upper date comes before the lower one, both in the arguments and in the query. Free
    // words go last with their spaces collapsed, and an entirely empty form gives an empty query.
    EXPECT_EQ(mail::mailsearch::advancedQuery(QStringLiteral("alice"), QStringLiteral("bob"), QStringLiteral("plan"), true, true,
                                        true, QStringLiteral("2026-03-31"), QStringLiteral("2026-03-01"),
                                        QStringLiteral(" budget  annuel ")),
              QStringLiteral("from:alice to:bob subject:plan has:attachment is:unread is:starred before:2026-03-31 "
                             "after:2026-03-01 budget annuel"));
    EXPECT_TRUE(mail::mailsearch::advancedQuery({}, {}, {}, false, false, false, {}, {}, {}).isEmpty());
}

TEST(MailList, PipelineOrdersFiltersAndGroupsThreads)
{
    QList<mail::MailMessage> messages;
    // The thread's messages are dated 21, 22 and 23 March at 10:00, and only t1 is unread.
    for (int i = 0; i < 3; ++i) {
        mail::MailMessage m = mailMessage(QStringLiteral("t%1").arg(i), QStringLiteral("x@exemple.test"), QStringLiteral("Fil"));
        m.threadId = QStringLiteral("fil");
        m.date = QStringLiteral("2026-03-2%1T10:00:00.000Z").arg(i + 1);
        m.read = i != 1;
        messages.append(m);
    }
    mail::MailMessage other = mailMessage(QStringLiteral("o"), QStringLiteral("y@exemple.test"), QStringLiteral("Seul"));
    // Falls between t2 and t1, so the ungrouped order has to interleave it with the thread.
    other.date = QStringLiteral("2026-03-22T12:00:00.000Z");
    other.starred = true;
    messages.append(other);
    mail::MailMessage snoozed = mailMessage(QStringLiteral("s"), QStringLiteral("y@exemple.test"), QStringLiteral("Plus tard"));
    // Twelve hours after the fixed clock, so the message is still asleep and absent from the
    // inbox.
    snoozed.snoozedUntil = QStringLiteral("2026-03-29T00:00:00.000Z");
    messages.append(snoozed);
    mail::MailMessage elsewhere = mailMessage(QStringLiteral("e"), QStringLiteral("z@exemple.test"), QStringLiteral("Partagé"));
    elsewhere.mailboxId = QStringLiteral("team");
    messages.append(elsewhere);
    const qint64 now = fixedNow().toMSecsSinceEpoch();
    // Writes each row as "id/thread count". A row refers to its message by position, so rows are
    // valid only for the list they were computed from.
    auto ids = [&](const QList<mail::MailRow> &rows) {
        QStringList list;
        for (const mail::MailRow &row : rows)
            list.append(messages.at(row.index).id + QLatin1Char('/') + QString::number(row.threadCount));
        return list;
    };

    mail::MailListOptions options;
    // Newest first. Ungrouped rows still carry the size of their thread, hence 3 on every t row.
    EXPECT_EQ(ids(mail::maillist::rows(messages, options, now)), (QStringList{"t2/3", "o/1", "t1/3", "t0/3"}));
    options.groupByThread = true;
    // Grouping keeps the newest message of a thread as its row: t2 stands for all three.
    EXPECT_EQ(ids(mail::maillist::rows(messages, options, now)), (QStringList{"t2/3", "o/1"}));
    options.filter = mail::QuickFilter::Unread;
    // Grouping is still on here. The filter runs before threads are counted, so t1 is the only one
    // left of its thread and shows 1.
    EXPECT_EQ(ids(mail::maillist::rows(messages, options, now)), (QStringList{"o/1", "t1/1"})) << "counts follow the quick filter";
    // Resetting the options drops the filter and grouping, which would otherwise carry over into
    // the next expectation.
    options = {};
    options.folder = QStringLiteral("snoozed");
    EXPECT_EQ(ids(mail::maillist::rows(messages, options, now)), (QStringList{"s/1"}));
    options.folder = QStringLiteral("starred");
    EXPECT_EQ(ids(mail::maillist::rows(messages, options, now)), (QStringList{"o/1"}));
    options = {};
    options.activeMailboxId = QStringLiteral("team");
    EXPECT_EQ(ids(mail::maillist::rows(messages, options, now)), (QStringList{"e/1"}));
    options = {};
    options.query = QStringLiteral("seul");
    mail::MailSearchCache cache;
    EXPECT_EQ(ids(mail::maillist::rows(messages, options, now, &cache)), (QStringList{"o/1"}));
    // Index 3 is the message "o". Subject and body both change because the builder put the word in
    // each, and either one would still match. Reusing the same cache shows that stale text is not
    // served.
    messages[3].subject = QStringLiteral("Autre");
    messages[3].body = QStringLiteral("<p>Autre</p>");
    EXPECT_TRUE(mail::maillist::rows(messages, options, now, &cache).isEmpty()) << "the cache follows edits";
}

TEST(MailList, DateLabels)
{
    const QTimeZone paris("Europe/Paris");
    const QDateTime now(QDate(2026, 3, 28), QTime(12, 0), paris); // a Saturday
    // Labels depend on the local day: 07:05 UTC is 08:05 in Paris, still on winter time that day.
    // Then come yesterday, a weekday abbreviation within the past week (24 March is a Tuesday) and
    // day/month for older dates. Unreadable dates give an empty label.
    EXPECT_EQ(mail::maillist::dateLabel(QStringLiteral("2026-03-28T07:05:00.000Z"), now, paris), QStringLiteral("08:05"));
    EXPECT_EQ(mail::maillist::dateLabel(QStringLiteral("2026-03-27T09:00:00.000Z"), now, paris), QStringLiteral("Hier"));
    EXPECT_EQ(mail::maillist::dateLabel(QStringLiteral("2026-03-24T09:00:00.000Z"), now, paris), QStringLiteral("mar"));
    EXPECT_EQ(mail::maillist::dateLabel(QStringLiteral("2026-03-02T09:00:00.000Z"), now, paris), QStringLiteral("02/03"));
    EXPECT_EQ(mail::maillist::dateLabel(QStringLiteral("n'importe quoi"), now, paris), QString());
}

TEST(MailList, RowTexts)
{
    // Units step by 1024: 42000 / 1024 is about 41.02, shown as 41, and 1572864 is 1.5 times
    // 1048576.
    EXPECT_EQ(mail::maillist::formatSize(512), QStringLiteral("512 o"));
    EXPECT_EQ(mail::maillist::formatSize(42000), QStringLiteral("41 Ko"));
    EXPECT_EQ(mail::maillist::formatSize(1572864), QStringLiteral("1.5 Mo"));
    EXPECT_EQ(mail::maillist::initials(QStringLiteral("élise marchand <e@x.test>")), QStringLiteral("ÉM"));
    EXPECT_EQ(mail::maillist::countBadge(100), QStringLiteral("99+"));
    // The limit counts characters of the extracted text: "Bonjour", a space, "à" and a space make
    // exactly 10, and the trailing space is kept.
    EXPECT_EQ(mail::maillist::excerpt(QStringLiteral("<p>Bonjour</p><p>à tous</p>"), 10), QStringLiteral("Bonjour à "));
}

TEST(MailTime, ReadsIsoTexts)
{
    const QDateTime when(QDate(2026, 3, 25), QTime(14, 30, 5, 123), Qt::UTC);
    // The two spellings name the same instant: 16:30 at +02:00 is 14:30 UTC.
    EXPECT_EQ(mail::mailtime::toMs(QStringLiteral("2026-03-25T14:30:05.123Z")), when.toMSecsSinceEpoch());
    EXPECT_EQ(mail::mailtime::toMs(QStringLiteral("2026-03-25T16:30:05.123+02:00")), when.toMSecsSinceEpoch());
    // Instants before 1970 are negative and valid, so a failed reading has to be recognised by
    // comparing with mailtime::invalid, not by testing the sign. Month 13 is such a failure.
    EXPECT_EQ(mail::mailtime::toMs(QStringLiteral("1969-12-31T23:59:59.000Z")), -1000);
    EXPECT_EQ(mail::mailtime::toMs(QStringLiteral("2026-13-25T14:30:05.123Z")), mail::mailtime::invalid);
}
