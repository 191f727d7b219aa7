/*
 * Works out the smallest set of rows a save has to write. plan compares the rows of the last save
 * with the documents of now, and Layout's JSON functions carry the row numbers to and from the
 * envelope. Those functions leave the documents out, so each row read back needs its document
 * filled in before plan can recognise it as unchanged.
 */
#include "library_rows.h"

#include "suite/common/chunked_list.h"

#include <QHash>
#include <QJsonDocument>
#include <QSet>

namespace libraryrows {

QString key(const QString &storeName, qint64 number)
{
    // Store "vellum-documents" and number 7 give "vellum-documents/docs/7".
    return storeName + QLatin1String("/docs/") + QString::number(number);
}

bool same(const SuiteDocument &a, const SuiteDocument &b)
{
    // QJsonValue and QJsonObject compare shared data by pointer first.
    return a.id == b.id && a.updatedAt == b.updatedAt && a.title == b.title && a.type == b.type
           && a.createdAt == b.createdAt && a.content == b.content && a.fields == b.fields;
}

QByteArray rowText(const SuiteDocument &doc) { return QJsonDocument(doc.toJson()).toJson(QJsonDocument::Compact); }

QJsonObject Layout::toJson() const
{
    QList<qint64> named;
    named.reserve(rows.size());
    for (const Row &row : rows)
        named.append(row.number);
    return chunked::layoutJson(named, next, retired, QLatin1StringView("rows"));
}

Layout Layout::fromJson(const QJsonObject &object)
{
    Layout layout;
    QList<qint64> named;
    chunked::readLayout(object, named, layout.next, layout.retired, QLatin1StringView("rows"));
    for (const qint64 number : std::as_const(named))
        layout.rows.append(Row{number, {}});
    return layout;
}

Plan plan(const Layout &saved, const QList<SuiteDocument> &docs)
{
    QHash<QString, qsizetype> savedAt;
    savedAt.reserve(saved.rows.size());
    // When saved rows share an id, the last one replaces the others in this lookup; the others
    // cannot be kept and are retired.
    for (qsizetype i = 0; i < saved.rows.size(); ++i)
        savedAt.insert(saved.rows.at(i).doc.id, i);

    Plan result;
    result.layout.next = saved.next;
    result.layout.rows.reserve(docs.size());
    QList<bool> kept(saved.rows.size(), false);
    // With A in row 0, B in row 1 and next at 2, editing B keeps row 0 for A and gives B row 2.
    // Then next is 3, fresh holds index 1, and row 1 is retired.
    for (const SuiteDocument &doc : docs) {
        const qsizetype at = savedAt.value(doc.id, -1);
        // A second record with the same id gets a row of its own.
        if (at >= 0 && !kept.at(at) && same(saved.rows.at(at).doc, doc)) {
            kept[at] = true;
            result.layout.rows.append(Row{saved.rows.at(at).number, doc});
            continue;
        }
        // The size before the append is the index the new row is about to take.
        result.fresh.append(result.layout.rows.size());
        result.layout.rows.append(Row{result.layout.next++, doc});
    }
    result.layout.retired = saved.retired;
    // Numbers retired by earlier saves are carried over; the set keeps a number from being listed
    // twice.
    QSet<qint64> retired(saved.retired.cbegin(), saved.retired.cend());
    for (qsizetype i = 0; i < saved.rows.size(); ++i) {
        const qint64 number = saved.rows.at(i).number;
        if (!kept.at(i) && !retired.contains(number)) {
            retired.insert(number);
            result.layout.retired.append(number);
        }
    }
    return result;
}

} // namespace libraryrows
