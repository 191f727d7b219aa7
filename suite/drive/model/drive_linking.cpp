/*
 * Connects library documents to Drive items by docId: a document counts as linked once an item
 * carries its id, wherever that item lies, the trash included. linkLibraryDocuments collects the
 * missing links and adds them in one batch, while createDocument makes one document and sees that
 * its link ends up in the current folder.
 */
#include "drive_linking.h"

#include "drive_store.h"
#include "suite/frame/model/library/document_library.h"

#include <QSet>

namespace drive {

namespace {

bool isLinkable(const QString &type)
{
    return type == QLatin1String("writer") || type == QLatin1String("sheets") || type == QLatin1String("deck");
}

QString linkName(const QString &title)
{
    return title.trimmed().isEmpty() ? QStringLiteral("Sans titre") : title;
}

} // namespace

int linkLibraryDocuments(DriveStore &drive, const frame::DocumentLibrary &library)
{
    QSet<QString> linked;
    for (const DriveItem &item : drive.state().items)
        if (!item.docId.isEmpty())
            linked.insert(item.docId);
    QList<DriveItem> links;
    // The library is newest first; prepending oldest first keeps the newest on top.
    const QList<frame::SuiteDocument> &docs = library.docs();
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        if (!isLinkable(it->type) || linked.contains(it->id))
            continue;
        DriveItem link;
        link.type = it->type;
        link.name = linkName(it->title);
        link.docId = it->id;
        links.append(link);
    }
    // For the library order C, B, A the list is A, B, C here, and prepending one by one gives C,
    // B, A again.
    return drive.linkDocuments(links);
}

QString createDocument(DriveStore &drive, frame::DocumentLibrary &library, const QString &type)
{
    if (!isLinkable(type))
        return {};
    const frame::SuiteDocument doc = library.createDoc(type);
    // A listener of the library may have linked it at the root already: bring that link here.
    const QString folder = drive.state().currentFolderId;
    for (const DriveItem &item : drive.state().items)
        if (item.docId == doc.id) {
            // moveItem changes the list this loop runs over, so the function returns without
            // another step of the loop.
            drive.moveItem(item.id, folder);
            return documentAddress(type, doc.id);
        }
    drive.createLinkedDoc(type, linkName(doc.title), doc.id);
    return documentAddress(type, doc.id);
}

QString documentAddress(const QString &type, const QString &docId)
{
    if (!isLinkable(type) || docId.isEmpty())
        return {};
    return QLatin1Char('/') + type + QLatin1Char('/') + docId;
}

} // namespace drive
