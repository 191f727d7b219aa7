/*
 * Works out how the library's documents map onto storage rows, without reading or writing the
 * storage itself. rowNames() names a row for each document and key() turns that name into a
 * storage key. plan() then compares the storage's envelope, the rows as last saved and the current
 * documents to decide what to write, name and retire. Layout carries the envelope's lists to and
 * from JSON, and legacyKeys() covers numbered rows.
 */
#include "library_rows.h"

#include "suite/common/chunked_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace frame {

namespace libraryrows {
namespace {

// A value that is not an array gives an empty list.
QStringList texts(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        if (item.isString() && !item.toString().isEmpty())
            list.append(item.toString());
    return list;
}

// Number 7 of store s becomes s/docs/7, which cannot clash with the s/doc/ keys of named rows.
QString numberedKey(const QString &storeName, qint64 number)
{
    return storeName + QLatin1String("/docs/") + QString::number(number);
}

} // namespace

QString key(const QString &storeName, const QString &rowName) { return storeName + QLatin1String("/doc/") + rowName; }

QStringList rowNames(const QList<SuiteDocument> &docs)
{
    QStringList names;
    names.reserve(docs.size());
    QHash<QString, int> seen;
    seen.reserve(docs.size());
    for (const SuiteDocument &doc : docs) {
        // Ids a, b, a give a, b, a~2. The suffix follows position: without the first a, the last
        // record's row becomes a.
        const int count = ++seen[doc.id];
        names.append(count == 1 ? doc.id : doc.id + QLatin1Char('~') + QString::number(count));
    }
    return names;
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
    return {{QLatin1String("ids"), QJsonArray::fromStringList(rows)}, {QLatin1String("retired"), QJsonArray::fromStringList(retired)}};
}

Layout Layout::fromJson(const QJsonObject &object)
{
    return {texts(object.value(QLatin1String("ids"))), texts(object.value(QLatin1String("retired")))};
}

void legacyKeys(const QString &storeName, const QJsonObject &docRows, QStringList &named, QStringList &retired)
{
    QList<qint64> rows, left;
    qint64 next = 0;
    chunked::readLayout(docRows, rows, next, left, QLatin1StringView("rows"));
    for (const qint64 number : std::as_const(rows))
        named.append(numberedKey(storeName, number));
    for (const qint64 number : std::as_const(left))
        retired.append(numberedKey(storeName, number));
}

// With stored rows a, x, b, saved rows a and b, and documents c, a (a unchanged), b is dropped and
// its key retired, the layout names x, c, a, and only c is written.
Plan plan(const QString &storeName, const Layout &stored, const QHash<QString, SuiteDocument> &saved,
          const QList<SuiteDocument> &docs)
{
    Plan result;
    result.names = rowNames(docs);
    const QSet<QString> current(result.names.cbegin(), result.names.cend());
    const QSet<QString> named(stored.rows.cbegin(), stored.rows.cend());
    // A row this run saved but no longer has was removed here, unlike a stored row it never held.
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        if (!current.contains(it.key()))
            result.dropped.append(it.key());
    const QSet<QString> dropped(result.dropped.cbegin(), result.dropped.cend());

    // Rows someone else wrote, and rows this run could not read, stay named.
    for (const QString &row : stored.rows)
        if (!current.contains(row) && !dropped.contains(row))
            result.layout.rows.append(row);
    result.layout.rows.append(result.names);

    for (qsizetype i = 0; i < docs.size(); ++i) {
        const QString &row = result.names.at(i);
        const auto it = saved.constFind(row);
        // An unchanged document is still written when the envelope stopped naming its row, since
        // the new envelope will name it again.
        if (it == saved.cend() || !same(*it, docs.at(i)) || !named.contains(row))
            result.write.append(i);
    }
    // Keys retired by earlier saves are carried over, so they are not forgotten before their rows
    // are removed.
    result.layout.retired = stored.retired;
    for (const QString &row : std::as_const(result.dropped)) {
        const QString rowKey = key(storeName, row);
        if (!result.layout.retired.contains(rowKey))
            result.layout.retired.append(rowKey);
    }
    return result;
}

} // namespace libraryrows

} // namespace frame
