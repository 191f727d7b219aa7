#pragma once
// Drive and the document library: every Writer, Sheets and Deck document gets a linked
// item, and documents made from Drive are made in the library.
#include <QString>

namespace frame {
class DocumentLibrary;
}

namespace drive {

class DriveStore;

// Links, at the root, every document no item links yet; returns how many were added.
int linkLibraryDocuments(DriveStore &drive, const frame::DocumentLibrary &library);
// A new document of that type in the library and its link in the current folder; returns
// the document's address ("/writer/{id}"…).
QString createDocument(DriveStore &drive, frame::DocumentLibrary &library, const QString &type);
// The editor's address of a linked item, empty for anything else.
QString documentAddress(const QString &type, const QString &docId);

} // namespace drive
