// The mailbox on disk: the envelope and its chunks of messages in the suite's SQLite file.
#include "mail_fixture.h"

#include "suite/common/chunked_list.h"
#include "suite/mail/model/mail_chunks.h"
#include "suite/mail/model/mail_message_reader.h"
#include "support/storage_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each id is the prefix and the index, so tests can name a message by its position. Folder and
// attachments depend on the index: 7 is in the inbox with one attachment, 9 is in the archive with
// none.
QList<mail::MailMessage> manyMessages(int count, const QString &prefix = QStringLiteral("m"))
{
    QList<mail::MailMessage> list;
    for (int i = 0; i < count; ++i) {
        mail::MailMessage m = mailMessage(prefix + QString::number(i), QStringLiteral("Alice <alice@exemple.test>"),
                                    QStringLiteral("Sujet %1 « été »").arg(i), i % 3 ? QStringLiteral("inbox") : QStringLiteral("archive"),
                                    i % 2 == 0);
        if (i % 7 == 0)
            m.attachments = {mail::MailAttachment{QStringLiteral("a%1").arg(i), QStringLiteral("plan.pdf"), 1200, QStringLiteral("PDF"),
                                            QStringLiteral("data:application/pdf;base64,AAAA"), {}}};
        list.append(m);
    }
    return list;
}

// The suite's storage file, with a second connection of the test's own that can make
// SQLite refuse chosen writes.
struct DiskBox
{
    QTemporaryDir dir;
    // The store is given a plain pointer to this object, so it is declared first and outlives the
    // store when members are destroyed in reverse order. The directory, declared before both, goes
    // last.
    std::unique_ptr<frame::SqliteKeyValueStore> kv = std::make_unique<frame::SqliteKeyValueStore>(dir.path());
    std::unique_ptr<mail::MailStore> store;
    StorageFile file{dir.path()};

    DiskBox() { open(); }

    mail::MailStore &open()
    {
        store = std::make_unique<mail::MailStore>(kv.get());
        store->setClock(fixedNow);
        store->restore();
        return *store;
    }

    // A restart: a new connection to the file and a new store.
    mail::MailStore &restart()
    {
        // The store goes first because it works on the connection replaced below. References
        // returned by earlier calls to open() or restart() are dead from here on.
        store.reset();
        kv = std::make_unique<frame::SqliteKeyValueStore>(dir.path());
        return open();
    }

    QStringList chunkKeys() { return file.keys("vellum-mail/emails/%"); }
};

} // namespace

TEST(MailStorage, SplitSaveSurvivesRestartAndOneChangeRewritesOneChunk)
{
    DiskBox box;
    box.store->update([](mail::MailState &s) { s.emails = manyMessages(1000); });
    const QStringList before = box.chunkKeys();
    ASSERT_GE(before.size(), 4);

    const QJsonObject envelope = QJsonDocument::fromJson(*box.kv->get(QStringLiteral("vellum-mail"))).object();
    const QJsonObject state = envelope.value(QLatin1String("state")).toObject();
    EXPECT_FALSE(state.contains(QLatin1String("emails"))) << "the messages live in their chunks";
    EXPECT_TRUE(state.contains(QLatin1String("contacts"))) << "Contacts reads them from the envelope";
    EXPECT_EQ(envelope.value(QLatin1String("version")).toInt(), 5);

    // Two changes mean two saves, and the second replaces the chunk the first had just written.
    // Hence one new key in the end, not two.
    box.store->markRead(QStringLiteral("m500"), false);
    box.store->toggleStar(QStringLiteral("m500"));
    const QStringList after = box.chunkKeys();
    EXPECT_EQ(after.size(), before.size()) << "the old chunk is removed";
    QStringList added = after;
    added.removeIf([&](const QString &key) { return before.contains(key); });
    EXPECT_EQ(added.size(), 1);

    const QList<mail::MailMessage> expected = box.store->emails();
    mail::MailStore &again = box.restart();
    EXPECT_EQ(again.emails(), expected);
    EXPECT_TRUE(again.email(QStringLiteral("m500"))->starred);
    EXPECT_EQ(MailBox::savedIn(*box.kv).value(QLatin1String("state")).toObject().value(QLatin1String("emails")).toArray().size(), 1000);
}

// Each of the 700 loop steps saves on its own, which could leave many tiny chunks. The total stays
// 850 (300 + 400 + 150), since a first deletion only moves a message to the trash. Four chunks
// would be the least possible; 12 leaves room for chunks that are not full.
TEST(MailStorage, MessagesAddedAndRemovedOneByOneKeepChunksFewAndWhole)
{
    DiskBox box;
    mail::MailStore &store = *box.store;
    store.update([](mail::MailState &s) { s.emails = manyMessages(300); });
    for (int i = 0; i < 400; ++i)
        store.receiveEmail(QStringLiteral("bob@exemple.test"), {}, QStringLiteral("Nouveau %1").arg(i), {});
    for (int i = 0; i < 150; ++i) {
        mail::ComposeState message;
        message.to = {QStringLiteral("carla@exemple.test")};
        message.subject = QStringLiteral("Réponse %1").arg(i);
        store.sendEmail(message);
    }
    for (int i = 0; i < 300; i += 2)
        store.bulkDelete({QStringLiteral("m%1").arg(i)});

    EXPECT_LE(box.chunkKeys().size(), 12) << "850 messages in chunks of at most 256";
    // Copied out before the restart, which destroys the store this list belongs to.
    const QList<mail::MailMessage> expected = store.emails();
    EXPECT_EQ(box.restart().emails(), expected);
}

TEST(MailStorage, WholeMailboxOfAnEarlierVersionLoadsAndIsSplitByTheFirstSave)
{
    DiskBox box;
    QJsonArray emails;
    for (const mail::MailMessage &m : manyMessages(300))
        emails.append(m.toJson());
    const QJsonObject state{{"emails", emails}, {"mailSetupDone", true}, {"searchHistory", QJsonArray{"budget"}},
                            {"account", QJsonObject{{"email", "moi@exemple.test"}, {"name", "Moi"}}}};
    // The version is 5 here too, as in a split mailbox, so the number cannot tell the two forms
    // apart. The emails array inside the state can.
    box.kv->set(QStringLiteral("vellum-mail"), QJsonDocument(QJsonObject{{"state", state}, {"version", 5}}).toJson());

    mail::MailStore &store = box.restart();
    ASSERT_EQ(store.emails().size(), 300);
    EXPECT_EQ(store.email(QStringLiteral("m7"))->attachments.size(), 1);
    EXPECT_TRUE(box.chunkKeys().isEmpty()) << "restoring writes nothing";

    store.markRead(QStringLiteral("m1"), true);
    EXPECT_EQ(box.chunkKeys().size(), 2);
    const QJsonObject saved = QJsonDocument::fromJson(*box.kv->get(QStringLiteral("vellum-mail"))).object();
    EXPECT_FALSE(saved.value(QLatin1String("state")).toObject().contains(QLatin1String("emails")));

    const QList<mail::MailMessage> expected = store.emails();
    mail::MailStore &again = box.restart();
    EXPECT_EQ(again.emails(), expected);
    EXPECT_EQ(again.state().searchHistory, QStringList{QStringLiteral("budget")});
    EXPECT_EQ(again.state().account.email, QLatin1String("moi@exemple.test"));
}

TEST(MailStorage, RefusedWriteLeavesTheSavedMailboxAsItWas)
{
    // Refused at the last step (the envelope) and at the first (a chunk).
    for (const char *refused : {"vellum-mail", "vellum-mail/emails/%"}) {
        SCOPED_TRACE(refused);
        DiskBox box;
        box.store->update([](mail::MailState &s) { s.emails = manyMessages(600); });
        const QStringList keysBefore = box.file.keys();
        const QList<mail::MailMessage> saved = box.store->emails();

        box.file.refuseWrites(refused);
        // A chunk holds at most 256 neighbouring messages, so m10 and m400, 390 apart, lie in
        // different chunks and this save has to write two. The error reaches the caller, but the
        // change is not rolled back in memory.
        EXPECT_THROW(box.store->bulkMove({QStringLiteral("m10"), QStringLiteral("m400")}, QStringLiteral("trash")), frame::StorageError);
        EXPECT_EQ(box.store->email(QStringLiteral("m10"))->folder, QLatin1String("trash")) << "the change stands in memory";
        EXPECT_EQ(box.file.keys(), keysBefore) << "no new chunk is left behind";

        // Another store on the same file still reads the old mailbox.
        {
            frame::SqliteKeyValueStore other(box.dir.path());
            mail::MailStore reader(&other);
            reader.restore();
            EXPECT_EQ(reader.emails(), saved);
        }

        // Once writes succeed again, the next change saves both.
        box.file.allowWrites();
        // The earlier move was never written, so this save must carry it along with the new
        // change, starting from the last layout that reached the file.
        box.store->markRead(QStringLiteral("m1"), true);
        const QList<mail::MailMessage> expected = box.store->emails();
        mail::MailStore &again = box.restart();
        EXPECT_EQ(again.emails(), expected);
        EXPECT_EQ(again.email(QStringLiteral("m400"))->folder, QLatin1String("trash"));
    }
}

TEST(MailStorage, ChunkThatCannotBeRemovedIsRemovedByALaterSave)
{
    DiskBox box;
    box.store->update([](mail::MailState &s) { s.emails = manyMessages(600); });
    // The trigger makes each DELETE on the table fail while inserts still work: the new chunk and
    // the envelope are saved, and the replaced chunk stays behind.
    box.file.sql("CREATE TRIGGER keep BEFORE DELETE ON kv BEGIN SELECT RAISE(ABORT, 'busy'); END;");
    box.store->markRead(QStringLiteral("m3"), true);
    const int withLeftover = int(box.chunkKeys().size());

    mail::MailStore &again = box.restart();
    EXPECT_EQ(again.email(QStringLiteral("m3"))->read, true);
    box.file.sql("DROP TRIGGER keep");
    // This save swaps one chunk for another and also removes the leftover, so the count falls by
    // one: with three live chunks, four keys become three. The restarted store has to learn of the
    // leftover from the file, as it did not retire that chunk itself.
    again.markRead(QStringLiteral("m599"), true);
    EXPECT_EQ(box.chunkKeys().size(), withLeftover - 1);
    const QList<mail::MailMessage> expected = again.emails();
    EXPECT_EQ(box.restart().emails(), expected);
}

TEST(MailStorage, UnreadableChunkKeepsTheRestAndIsNeverOverwritten)
{
    DiskBox box;
    box.store->update([](mail::MailState &s) { s.emails = manyMessages(600); });
    const QStringList chunks = box.chunkKeys();
    box.kv->set(chunks.first(), "[{\"id\":");

    mail::MailStore &store = box.restart();
    EXPECT_LT(store.emails().size(), 600);
    EXPECT_GT(store.emails().size(), 0);
    // Adding 400 messages forces new chunks to be written; the damaged one must neither be
    // rewritten nor have its key reused. The prefix n keeps the new ids apart from the m ids.
    store.update([](mail::MailState &s) { s.emails.append(manyMessages(400, QStringLiteral("n"))); });
    EXPECT_EQ(*box.kv->get(chunks.first()), QByteArray("[{\"id\":")) << "kept for whoever can mend it";
}

namespace {

struct ReaderCase
{
    const char *name;
    const char *json;
};

class MailReader : public ::testing::TestWithParam<ReaderCase>
{
};

} // namespace

// Qt's own parser and MailMessage::fromJson set the expected result, so the direct reader must
// agree with them on items that are not objects (skipped), on odd values and on what counts as an
// array.
TEST_P(MailReader, ReadsAsTheJsonRecordsDo)
{
    const QByteArray text = GetParam().json;
    QList<mail::MailMessage> expected;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    for (const QJsonValue &item : document.array())
        if (item.isObject())
            expected.append(mail::MailMessage::fromJson(item.toObject()));

    QList<mail::MailMessage> read;
    ASSERT_EQ(mail::mailreader::readMessages(text, read), document.isArray());
    // For broken text the expected list is empty, so the reader must also drop messages it had
    // read before the error, such as m in the case "broken".
    EXPECT_EQ(read, expected);
    // QString counts null and empty as equal, so the comparison above would miss an absent data
    // field read as an empty one. value(0) gives a default attachment when there is none.
    for (qsizetype i = 0; i < std::min(read.size(), expected.size()); ++i)
        EXPECT_EQ(read.at(i).attachments.value(0).data.isNull(), expected.at(i).attachments.value(0).data.isNull());
}

// The last three cases are not arrays to the parser: one is cut off, one has an object at the top,
// one has text after the closing bracket.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailReader,
    ::testing::Values(
        ReaderCase{"usual", R"([{"attachments":[{"id":"a","name":"n.pdf","size":42000,"type":"PDF"}],"bcc":[],"body":"<p>x</p>",
"cc":["c@x.test"],"date":"2026-03-01T00:00:00.000Z","folder":"archive","from":"A <a@x.test>","id":"m1","labelIds":["l"],
"read":true,"starred":false,"subject":"Été","threadId":"t","to":["b@x.test","d@x.test"]},{"id":"m2"}])"},
        ReaderCase{"escapes", R"([{"id":"m\"1","subject":"a\\b\/c\n\t\u00e9\u20ac","body":"\ud83d\ude00 smile","from":"\u0000"}])"},
        ReaderCase{"nullsAndMissing", R"([{"id":"m","threadId":null,"folder":null,"read":null,"to":null,"snoozedUntil":"2026-04-01T00:00:00.000Z","scheduledFor":"s","mailboxId":"mb"}])"},
        ReaderCase{"unknownFieldsKept", R"([{"id":"m","priority":"high","to":["a",1,null]},{"id":"n","attachments":[{"id":"a","extra":true,"data":""}]}])"},
        ReaderCase{"oddKinds", R"([{"id":5,"read":"yes","starred":1,"subject":["x"]}, 7, "text", null, {"id":"last","attachments":[{"data":"data:x"}]}])"},
        ReaderCase{"spacedOut", " [ { \"id\" : \"m\" , \"to\" : [ \"a\" , \"b\" ] , \"read\" : true } ] "},
        ReaderCase{"hugeNumbers", R"([{"id":"m","attachments":[{"id":"a","size":6.7e71},{"id":"b","size":-3.5e40},{"id":"c","size":12.75}]}])"},
        ReaderCase{"empty", "[]"},
        ReaderCase{"broken", R"([{"id":"m"},{"id":)"},
        ReaderCase{"notAnArray", R"({"id":"m"})"},
        ReaderCase{"trailingGarbage", R"([{"id":"m"}] x)"}),
    [](const ::testing::TestParamInfo<ReaderCase> &info) { return std::string(info.param.name); });

TEST(MailReader, OversizedNumbersAreClampedBeforeTheyAreConverted)
{
    QList<mail::MailMessage> read;
    ASSERT_TRUE(mail::mailreader::readMessages(R"([{"id":"m","attachments":[{"size":6.7e71},{"size":-3.5e40},{"size":12.75}]}])", read));
    ASSERT_EQ(read.value(0).attachments.size(), 3);
    // Converting a double outside the integer's range is undefined in C++, so the limits come
    // before the conversion: 6.7e71 becomes the maximum and -3.5e40 becomes 0, while 12.75 just
    // loses its fraction.
    EXPECT_EQ(read[0].attachments[0].size, mail::kMaxAttachmentSize);
    EXPECT_EQ(read[0].attachments[1].size, 0);
    EXPECT_EQ(read[0].attachments[2].size, 12);

    QList<qint64> chunks, retired;
    qint64 next = 0;
    // Chunk numbers out of range are dropped, not clamped, since a clamped number could name
    // another chunk: of 1e300, 2 and -5 only 2 stays. The next number is clamped instead, to 2^53,
    // up to which a double holds every integer exactly.
    chunked::readLayout(QJsonDocument::fromJson(R"({"emails":[1e300,2,-5],"next":6.7e71,"retired":[3]})").object(), chunks,
                        next, retired, QLatin1String("emails"));
    EXPECT_EQ(chunks, QList<qint64>{2});
    EXPECT_EQ(next, qint64(1) << 53);
    EXPECT_EQ(retired, QList<qint64>{3});
}

TEST(MailChunks, OneChangedMessageMakesOneNewChunkAndRetiresItsOldOne)
{
    const QList<mail::MailMessage> emails = manyMessages(1000);
    const mail::mailchunks::Layout first = mail::mailchunks::plan({}, emails).layout;
    for (const mail::mailchunks::Chunk &chunk : first.chunks)
        EXPECT_LE(chunk.records.size(), chunked::largest);

    // Writing to this copy detaches it, so the chunks in the first layout keep the old message for
    // plan to compare with.
    QList<mail::MailMessage> changed = emails;
    changed[700].read = !changed[700].read;
    const mail::mailchunks::Plan next = mail::mailchunks::plan(first, changed);
    ASSERT_EQ(next.fresh.size(), 1);
    EXPECT_EQ(next.layout.chunks.size(), first.chunks.size());
    EXPECT_EQ(next.layout.retired.size(), 1);
    // fresh holds positions in the new layout's chunks, not chunk numbers. The new chunk takes the
    // number the first layout had set aside as next, so no existing chunk is overwritten.
    EXPECT_EQ(next.layout.chunks.at(next.fresh.first()).number, first.next);
    QList<mail::MailMessage> joined;
    for (const mail::mailchunks::Chunk &chunk : next.layout.chunks)
        joined.append(chunk.records);
    EXPECT_EQ(joined, changed);
}
