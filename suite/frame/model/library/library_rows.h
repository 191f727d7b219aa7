#pragma once
// The documents of "vellum-documents" are saved one to a row: each record as JSON under a
// key named after the document's id, the envelope listing the rows in list order. A change
// rewrites only the rows of the documents that changed.
//
// Saving is read-modify-write: the envelope the storage holds now is read inside the
// save's transaction, and rows it names that this run does not hold (written by another
// process, or unreadable) stay named. So two writers on one storage never take each
// other's documents away.
#include "suite_document.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace frame {

namespace libraryrows {

// The key of a row: the store's name, "/doc/" and the row's name.
QString key(const QString &storeName, const QString &rowName);
// Row names of the documents in list order: each id, with "~2", "~3"… for repeats.
QStringList rowNames(const QList<SuiteDocument> &docs);

// What the envelope names: the rows in list order, and the keys of rows left over by
// earlier saves that are still to be removed.
struct Layout
{
    QStringList rows;
    QStringList retired;

    // {"ids":[…],"retired":[…]}
    QJsonObject toJson() const;
    static Layout fromJson(const QJsonObject &object);
};

// The keys of a library saved by an earlier version, one numbered row per document:
// {"rows":[…],"next":N,"retired":[…]}. named: the rows in list order; retired: the rest.
void legacyKeys(const QString &storeName, const QJsonObject &docRows, QStringList &named, QStringList &retired);

struct Plan
{
    QStringList names;     // the row name of each document
    Layout layout;         // what the envelope will name
    QList<qsizetype> write; // indexes of the documents whose rows are written
    QStringList dropped;   // rows of this run that its documents no longer have
};

// stored: what the storage's envelope names now; saved: the rows as this run last wrote or
// read them. A row is written when its document is new, changed, or missing from stored.
Plan plan(const QString &storeName, const Layout &stored, const QHash<QString, SuiteDocument> &saved,
          const QList<SuiteDocument> &docs);

// Equal records; quick when the two share their data, as copies of one record do.
bool same(const SuiteDocument &a, const SuiteDocument &b);

QByteArray rowText(const SuiteDocument &doc);

} // namespace libraryrows

} // namespace frame
