#pragma once
// The documents of "vellum-documents" are saved one to a row: each record as JSON under a
// key of its own, named in list order by the envelope. A change rewrites only the rows of
// the documents that changed; a row's key is never written twice, so the envelope write
// alone decides which library is the saved one, even on a storage without transactions.
#include "suite_document.h"

#include <QJsonObject>
#include <QList>

namespace libraryrows {

QString key(const QString &storeName, qint64 number);

struct Row
{
    qint64 number = 0;
    SuiteDocument doc; // as written under the row's key
};

// What the envelope names: the rows in list order, the next unused number, and rows left
// over by earlier saves that are still to be removed.
struct Layout
{
    QList<Row> rows;
    qint64 next = 0;
    QList<qint64> retired;

    // {"rows":[…],"next":N,"retired":[…]}
    QJsonObject toJson() const;
    // The numbers only; the documents are read from each row. next is raised above every
    // number named, so a damaged counter never reuses a key.
    static Layout fromJson(const QJsonObject &object);
};

struct Plan
{
    Layout layout;          // what the envelope will name once written
    QList<qsizetype> fresh; // indexes of layout.rows that must be written first
};

// The rows for docs: a saved row whose document is unchanged is kept, every other
// document gets a new row numbered from saved.next. Saved rows no longer named are
// added to the retired list.
Plan plan(const Layout &saved, const QList<SuiteDocument> &docs);

// Equal records; quick when the two share their data, as copies of one record do.
bool same(const SuiteDocument &a, const SuiteDocument &b);

QByteArray rowText(const SuiteDocument &doc);

} // namespace libraryrows
