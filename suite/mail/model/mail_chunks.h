#pragma once
// The messages of "vellum-mail" are saved in chunks: runs of the message list, each a
// JSON array under its own key, named in list order by the envelope. A change rewrites
// only the chunks whose messages changed; a chunk's key is never written twice, so the
// envelope write alone decides which mailbox is the saved one.
#include "mail_records.h"

#include <QJsonObject>

namespace mailchunks {

// Chunks are cut at this many messages and merged while below the smaller size.
inline constexpr qsizetype largest = 256;
inline constexpr qsizetype smallest = 64;

QString key(const QString &storeName, qint64 number);

struct Chunk
{
    qint64 number = 0;
    QList<MailMessage> messages; // as written under the chunk's key
};

// What the envelope names: the chunks in list order, the next unused number, and the
// chunks left over by earlier saves that are still to be removed.
struct Layout
{
    QList<Chunk> chunks;
    qint64 next = 0;
    QList<qint64> retired;

    // {"chunks":[…],"next":N,"retired":[…]}
    QJsonObject toJson() const;
    // The numbers only; the messages are read from each chunk. next is raised above
    // every number named, so a damaged counter never reuses a key.
    static Layout fromJson(const QJsonObject &object);
};

struct Plan
{
    Layout layout;          // what the envelope will name once written
    QList<qsizetype> fresh; // indexes of layout.chunks that must be written first
};

// The chunks for emails: every saved chunk whose messages are still a run of the list,
// unchanged, is kept; the rest is cut into new chunks numbered from saved.next. Chunks
// saved but no longer named are added to the retired list.
Plan plan(const Layout &saved, const QList<MailMessage> &emails);

// Equal messages; quick when the two share their texts, as copies of one message do.
bool same(const MailMessage &a, const MailMessage &b);

} // namespace mailchunks
