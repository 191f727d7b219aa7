// A mailbox of 20,000 messages: restoring it, one saved change, a search, the list of a
// folder, the unread count the launcher shows, and the sanitiser on deeply nested bodies.
#include "mail_bench_data.h"
#include "suite/common/html/html_sanitizer.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/mail/model/mail_message_reader.h"
#include "suite/mail/model/mail_store.h"
#include "suite/mail/model/mail_time.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using benchmail::benchNow;
using benchmail::messageCount;

struct Fixture
{
    QTemporaryDir dir;
    frame::SqliteKeyValueStore kv{dir.path()};
    std::unique_ptr<mail::MailStore> store;

    Fixture()
    {
        store = std::make_unique<mail::MailStore>(&kv);
        store->setClock([] { return benchNow; });
        store->restore();
        store->update([](mail::MailState &s) { s.emails = benchmail::bigMailbox(); });
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_Restore(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        mail::MailStore restored(&f.kv);
        restored.restore();
        benchmark::DoNotOptimize(restored.emails().size());
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond);

// The texts of a restore: the envelope and every chunk it names.
QList<QByteArray> savedTexts(const frame::KeyValueStore &kv)
{
    const QByteArray envelope = *kv.get(QStringLiteral("vellum-mail"));
    QList<QByteArray> texts{envelope};
    const QJsonObject chunks = QJsonDocument::fromJson(envelope).object().value(QLatin1String("state")).toObject().value(QLatin1String("emailChunks")).toObject();
    for (const QJsonValue &number : chunks.value(QLatin1String("chunks")).toArray())
        texts.append(*kv.get(mail::mailchunks::key(QStringLiteral("vellum-mail"), qint64(number.toDouble()))));
    return texts;
}

// The parts of a restore: reading the texts, then reading the messages from them.
void BM_ReadOnly(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(savedTexts(f.kv).size());
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

void BM_MessagesFromText(benchmark::State &state)
{
    const QList<QByteArray> texts = savedTexts(fixture().kv);
    for (auto _ : state) {
        QList<mail::MailMessage> messages;
        for (qsizetype i = 1; i < texts.size(); ++i)
            mail::mailreader::readMessages(texts.at(i), messages);
        benchmark::DoNotOptimize(messages.size());
    }
}
BENCHMARK(BM_MessagesFromText)->Unit(benchmark::kMillisecond);

// The same texts through JSON values and fromJson, as messages in another shape are read.
void BM_MessagesThroughJsonValues(benchmark::State &state)
{
    const QList<QByteArray> texts = savedTexts(fixture().kv);
    for (auto _ : state) {
        QList<mail::MailMessage> messages;
        for (qsizetype i = 1; i < texts.size(); ++i)
            for (const QJsonValue &item : QJsonDocument::fromJson(texts.at(i)).array())
                messages.append(mail::MailMessage::fromJson(item.toObject()));
        benchmark::DoNotOptimize(messages.size());
    }
}
BENCHMARK(BM_MessagesThroughJsonValues)->Unit(benchmark::kMillisecond);

// A mailbox saved whole by an earlier version: read once, split by the first save.
void BM_RestoreWholeMailbox(benchmark::State &state)
{
    QJsonArray emails;
    for (const mail::MailMessage &m : fixture().store->emails())
        emails.append(m.toJson());
    frame::MemoryKeyValueStore kv;
    kv.set(QStringLiteral("vellum-mail"),
           QJsonDocument(QJsonObject{{"state", QJsonObject{{"emails", emails}}}, {"version", 5}}).toJson(QJsonDocument::Compact));
    for (auto _ : state) {
        mail::MailStore restored(&kv);
        restored.restore();
        benchmark::DoNotOptimize(restored.emails().size());
    }
}
BENCHMARK(BM_RestoreWholeMailbox)->Unit(benchmark::kMillisecond);

void BM_OneUpdate(benchmark::State &state)
{
    mail::MailStore &store = *fixture().store;
    const QString id = store.emails().at(messageCount / 2).id;
    bool read = false;
    for (auto _ : state) {
        store.markRead(id, read);
        read = !read;
    }
}
BENCHMARK(BM_OneUpdate)->Unit(benchmark::kMillisecond);

// The envelope of an update, with the plan of its chunks, without any write.
void BM_SaveText(benchmark::State &state)
{
    mail::MailStore &store = *fixture().store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.envelopeText().size());
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State &state)
{
    mail::MailStore &store = *fixture().store;
    mail::MailListOptions options;
    options.query = QStringLiteral("from:alice is:unread budget");
    store.listRows(options); // first search strips each body once
    for (auto _ : state)
        benchmark::DoNotOptimize(store.listRows(options).size());
}
BENCHMARK(BM_Search)->Unit(benchmark::kMillisecond);

void BM_SearchFirstTime(benchmark::State &state)
{
    const QList<mail::MailMessage> messages = fixture().store->emails();
    mail::MailListOptions options;
    options.query = QStringLiteral("réunion jeudi");
    for (auto _ : state) {
        mail::MailSearchCache cache;
        benchmark::DoNotOptimize(mail::maillist::rows(messages, options, benchNow.toMSecsSinceEpoch(), &cache).size());
    }
}
BENCHMARK(BM_SearchFirstTime)->Unit(benchmark::kMillisecond);

void BM_ListPipeline(benchmark::State &state)
{
    mail::MailStore &store = *fixture().store;
    mail::MailListOptions options;
    options.groupByThread = true;
    options.filter = mail::QuickFilter::Unread;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.listRows(options).size());
}
BENCHMARK(BM_ListPipeline)->Unit(benchmark::kMillisecond);

void BM_UnreadCount(benchmark::State &state)
{
    mail::MailStore &store = *fixture().store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.unreadCount(QStringLiteral("inbox")));
}
BENCHMARK(BM_UnreadCount)->Unit(benchmark::kMillisecond);

// A hostile body of n nested blocks around one line: the work grows with n, not n².
void BM_SanitizeNested(benchmark::State &state)
{
    const int levels = int(state.range(0));
    QString body;
    body.reserve(levels * 11 + 16);
    for (int i = 0; i < levels; ++i)
        body += QLatin1String("<div>");
    body += QLatin1String("<b>au fond</b>");
    for (int i = 0; i < levels; ++i)
        body += QLatin1String("</div>");
    for (auto _ : state)
        benchmark::DoNotOptimize(htmlsafe::sanitize(body).size());
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(BM_SanitizeNested)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
