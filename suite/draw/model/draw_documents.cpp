/*
 * Connects the drawing store to the documents page and to the Draw tile. Listing, creating and
 * deleting all read or change the store directly, with no copy kept between calls.
 */
#include "draw_documents.h"

#include "draw_store.h"

namespace draw {

frame::DocumentSource drawingsDocumentSource(DrawStore &store)
{
    // The three callbacks hold the store by reference, so it must outlive the returned source.
    frame::DocumentSource source;
    source.kind = QStringLiteral("draw");
    source.list = [&store] {
        QList<frame::ListedDocument> items;
        for (const Drawing &d : store.state().drawings)
            items.append({d.id, d.title, QStringLiteral("draw"), QDateTime::fromString(d.updatedAt, Qt::ISODateWithMs),
                          QDateTime::fromString(d.createdAt, Qt::ISODateWithMs), QStringLiteral("/draw/") + d.id, false});
        return items;
    };
    source.remove = [&store](const QString &id) { store.deleteDrawing(id); };
    source.create = [&store] { return QStringLiteral("/draw/") + store.createDrawing().id; };
    return source;
}

QString latestDrawingOrNew(DrawStore &store)
{
    const QList<Drawing> &drawings = store.state().drawings;
    if (drawings.isEmpty())
        return store.createDrawing().id;
    // ISO texts in UTC sort as their times.
    const auto latest = std::max_element(drawings.begin(), drawings.end(),
                                         [](const Drawing &a, const Drawing &b) { return a.updatedAt < b.updatedAt; });
    return latest->id;
}

} // namespace draw
