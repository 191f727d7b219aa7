#include "library_rows.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace libraryrows {

namespace {

using L = QLatin1StringView;

QJsonArray numbers(const QList<qint64> &list)
{
    QJsonArray array;
    for (const qint64 n : list)
        array.append(double(n));
    return array;
}

// Negative or non-numeric entries are dropped.
QList<qint64> readNumbers(const QJsonValue &value)
{
    QList<qint64> list;
    for (const QJsonValue &entry : value.toArray()) {
        const double number = entry.toDouble(-1);
        if (number >= 0)
            list.append(qint64(number));
    }
    return list;
}

} // namespace

QString key(const QString &storeName, qint64 number)
{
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
    QJsonArray named;
    for (const Row &row : rows)
        named.append(double(row.number));
    return {{L("rows"), named}, {L("next"), double(next)}, {L("retired"), numbers(retired)}};
}

Layout Layout::fromJson(const QJsonObject &object)
{
    Layout layout;
    layout.next = std::max<qint64>(0, qint64(object.value(L("next")).toDouble()));
    for (const qint64 number : readNumbers(object.value(L("rows")))) {
        layout.rows.append(Row{number, {}});
        layout.next = std::max(layout.next, number + 1);
    }
    layout.retired = readNumbers(object.value(L("retired")));
    for (const qint64 number : std::as_const(layout.retired))
        layout.next = std::max(layout.next, number + 1);
    return layout;
}

Plan plan(const Layout &saved, const QList<SuiteDocument> &docs)
{
    QHash<QString, qsizetype> savedAt;
    savedAt.reserve(saved.rows.size());
    for (qsizetype i = 0; i < saved.rows.size(); ++i)
        savedAt.insert(saved.rows.at(i).doc.id, i);

    Plan result;
    result.layout.next = saved.next;
    result.layout.rows.reserve(docs.size());
    QList<bool> kept(saved.rows.size(), false);
    for (const SuiteDocument &doc : docs) {
        const qsizetype at = savedAt.value(doc.id, -1);
        // A second record with the same id gets a row of its own.
        if (at >= 0 && !kept.at(at) && same(saved.rows.at(at).doc, doc)) {
            kept[at] = true;
            result.layout.rows.append(Row{saved.rows.at(at).number, doc});
            continue;
        }
        result.fresh.append(result.layout.rows.size());
        result.layout.rows.append(Row{result.layout.next++, doc});
    }
    result.layout.retired = saved.retired;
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
