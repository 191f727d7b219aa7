#pragma once
// The items of "vellum-drive" are saved in chunks of the item list, each a JSON array under
// "vellum-drive/items/N", named in list order by the envelope's "itemChunks": a change to
// one of 10,000 items rewrites one chunk, not the whole list.
#include "drive_item.h"
#include "suite/common/chunked_list.h"

namespace drive {

namespace itemchunks {

QString key(const QString &storeName, qint64 number);

using Chunk = chunked::Chunk<DriveItem>;
using Layout = chunked::Layout<DriveItem>;
using Plan = chunked::Plan<DriveItem>;

Plan plan(const Layout &saved, const QList<DriveItem> &items);
bool same(const DriveItem &a, const DriveItem &b);
QByteArray chunkText(const QList<DriveItem> &items);
// False when the text is not a JSON array; items without an id are skipped.
bool readChunk(const QByteArray &text, QList<DriveItem> &items);

} // namespace itemchunks

} // namespace drive
