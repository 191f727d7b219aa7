#pragma once
// The "Mes documents" list: library documents merged with the notes, boards, drawings and
// forms of their own stores, then filtered, searched and sorted.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace frame {

class DocumentLibrary;
struct LibraryChange;

struct ListedDocument
{
    QString id;
    QString title;
    QString kind; // writer, sheets, deck, notes, board, draw, forms
    QDateTime updatedAt;
    QDateTime createdAt;
    QString route;
    bool fromLibrary = false;
};

// One application store that lists its items on the page. Stores that do not exist yet
// are simply absent.
struct DocumentSource
{
    QString kind;
    std::function<QList<ListedDocument>()> list;
    std::function<void(const QString &id)> remove;
    std::function<QString()> create; // returns the route of the new item
};

enum class DocumentSort { Updated, Created, Name };

struct DocumentQuery
{
    QString kind;   // empty: all
    QString search; // case-insensitive "contains"
    DocumentSort sort = DocumentSort::Updated;
    bool descending = true;

    // Choosing the key in use reverses the direction; another key starts descending.
    void choose(DocumentSort key);
};

namespace documents {

const QStringList &kinds();
QList<ListedDocument> merged(const DocumentLibrary &library, const QList<DocumentSource> &sources);
// Brings a merged list up to date with one change of the library, as merging again would;
// false for a change it cannot follow (a Reset), when the list must be merged again.
bool applyChange(QList<ListedDocument> &items, const DocumentLibrary &library, const LibraryChange &change);
QList<ListedDocument> filtered(const QList<ListedDocument> &items, const DocumentQuery &query);
// French collation ignoring case and accents.
int compareTitles(const QString &a, const QString &b);

} // namespace documents

} // namespace frame
