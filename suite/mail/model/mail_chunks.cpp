#include "mail_chunks.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

namespace mailchunks {

namespace {

using L = QLatin1StringView;

// Copies of one list or text share their data, so most comparisons end at the pointer.
template <class T>
bool sameData(const T &a, const T &b)
{
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

bool holds(const Chunk &chunk, const QList<MailMessage> &emails, qsizetype at)
{
    if (chunk.messages.size() > emails.size() - at)
        return false;
    for (qsizetype i = 0; i < chunk.messages.size(); ++i)
        if (!same(chunk.messages.at(i), emails.at(at + i)))
            return false;
    return true;
}

QJsonArray numbers(const QList<qint64> &list)
{
    QJsonArray array;
    for (const qint64 n : list)
        array.append(double(n));
    return array;
}

} // namespace

QString key(const QString &storeName, qint64 number)
{
    return storeName + QLatin1String("/emails/") + QString::number(number);
}

bool same(const MailMessage &a, const MailMessage &b)
{
    return sameData(a.id, b.id) && a.read == b.read && a.starred == b.starred && sameData(a.folder, b.folder)
           && sameData(a.threadId, b.threadId) && sameData(a.from, b.from) && sameData(a.to, b.to)
           && sameData(a.cc, b.cc) && sameData(a.bcc, b.bcc) && sameData(a.subject, b.subject)
           && sameData(a.body, b.body) && sameData(a.date, b.date) && sameData(a.attachments, b.attachments)
           && sameData(a.labelIds, b.labelIds) && sameData(a.snoozedUntil, b.snoozedUntil)
           && sameData(a.scheduledFor, b.scheduledFor) && sameData(a.mailboxId, b.mailboxId) && a.extra == b.extra;
}

QJsonObject Layout::toJson() const
{
    QList<qint64> named;
    named.reserve(chunks.size());
    for (const Chunk &chunk : chunks)
        named.append(chunk.number);
    return {{L("chunks"), numbers(named)}, {L("next"), double(next)}, {L("retired"), numbers(retired)}};
}

Layout Layout::fromJson(const QJsonObject &object)
{
    Layout layout;
    layout.next = qint64(object.value(L("next")).toDouble());
    for (const QJsonValue &value : object.value(L("chunks")).toArray()) {
        const qint64 number = qint64(value.toDouble(-1));
        if (number < 0)
            continue;
        layout.chunks.append(Chunk{number, {}});
        layout.next = std::max(layout.next, number + 1);
    }
    for (const QJsonValue &value : object.value(L("retired")).toArray()) {
        const qint64 number = qint64(value.toDouble(-1));
        if (number < 0)
            continue;
        layout.retired.append(number);
        layout.next = std::max(layout.next, number + 1);
    }
    return layout;
}

Plan plan(const Layout &saved, const QList<MailMessage> &emails)
{
    QHash<QString, qsizetype> startOf;
    startOf.reserve(saved.chunks.size());
    for (qsizetype i = 0; i < saved.chunks.size(); ++i)
        if (!saved.chunks.at(i).messages.isEmpty())
            startOf.insert(saved.chunks.at(i).messages.first().id, i);

    struct Run
    {
        qsizetype begin;
        qsizetype end;
        qsizetype kept; // index of the saved chunk it is, or -1 when written anew
    };
    QList<Run> runs;
    qsizetype pending = 0; // start of the messages not yet in a run

    // Small runs join their neighbour, so single messages added one by one never
    // leave a trail of tiny chunks.
    auto cut = [&](qsizetype end) {
        if (end == pending)
            return;
        const qsizetype size = end - pending;
        if (!runs.isEmpty()) {
            Run &last = runs.last();
            const qsizetype lastSize = last.end - last.begin;
            if ((size < smallest || lastSize < smallest) && lastSize + size <= largest) {
                last.end = end;
                last.kept = -1;
                pending = end;
                return;
            }
        }
        runs.append({pending, end, -1});
        pending = end;
    };

    const qsizetype count = emails.size();
    qsizetype at = 0;
    while (at < count) {
        const qsizetype found = startOf.value(emails.at(at).id, -1);
        if (found >= 0 && holds(saved.chunks.at(found), emails, at)) {
            const qsizetype size = saved.chunks.at(found).messages.size();
            const qsizetype waiting = at - pending;
            if (waiting > 0 && (waiting < smallest || size < smallest) && waiting + size <= largest) {
                at += size;
                continue;
            }
            cut(at);
            runs.append({at, at + size, found});
            at += size;
            pending = at;
            continue;
        }
        ++at;
        if (at - pending >= largest)
            cut(at);
    }
    cut(count);

    Plan result;
    result.layout.next = saved.next;
    QSet<qint64> kept;
    result.layout.chunks.reserve(runs.size());
    for (const Run &run : runs) {
        Chunk chunk;
        if (run.kept >= 0) {
            chunk.number = saved.chunks.at(run.kept).number;
            kept.insert(chunk.number);
        } else {
            chunk.number = result.layout.next++;
            result.fresh.append(result.layout.chunks.size());
        }
        chunk.messages = emails.mid(run.begin, run.end - run.begin);
        result.layout.chunks.append(std::move(chunk));
    }
    result.layout.retired = saved.retired;
    for (const Chunk &chunk : saved.chunks)
        if (!kept.contains(chunk.number) && !result.layout.retired.contains(chunk.number))
            result.layout.retired.append(chunk.number);
    return result;
}

} // namespace mailchunks
