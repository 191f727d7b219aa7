/*
 * Keeps an ordered list of bibliographic sources and converts it to and from JSON. A source's
 * number is its position, found by numberOf; addSource uses that to test a fresh id, updateSource
 * and removeSource to find their target. Reads go to m_state, changes go through update. Loaded
 * objects and edits both pass through CitationSource::fromJson, so they get the same type check
 * and the same split into known and extra fields.
 */
#include "citations_store.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QRandomGenerator>

namespace writer {
namespace {

// Must match the names CitationSource::toJson writes, since fromJson strips these from extra.
const QLatin1String kFields[] = {QLatin1String("id"), QLatin1String("type"), QLatin1String("authors"), QLatin1String("title"),
                                 QLatin1String("year"), QLatin1String("publisher"), QLatin1String("url")};

} // namespace

const QStringList &citationTypes()
{
    static const QStringList types{QStringLiteral("book"), QStringLiteral("article"), QStringLiteral("website"), QStringLiteral("other")};
    return types;
}

QJsonObject CitationSource::toJson() const
{
    // Starting from extra lets the members win if a name occurs in both.
    QJsonObject object = extra;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("type"), type);
    object.insert(QLatin1String("authors"), authors);
    object.insert(QLatin1String("title"), title);
    object.insert(QLatin1String("year"), year);
    object.insert(QLatin1String("publisher"), publisher);
    object.insert(QLatin1String("url"), url);
    return object;
}

CitationSource CitationSource::fromJson(const QJsonObject &object)
{
    CitationSource source;
    source.id = json::text(object, QLatin1String("id"));
    const QString type = json::text(object, QLatin1String("type"), source.type);
    // A type outside the list, say "thesis", becomes "other" and is written back that way.
    source.type = citationTypes().contains(type) ? type : QStringLiteral("other");
    source.authors = json::text(object, QLatin1String("authors"));
    source.title = json::text(object, QLatin1String("title"));
    source.year = json::text(object, QLatin1String("year"));
    source.publisher = json::text(object, QLatin1String("publisher"));
    source.url = json::text(object, QLatin1String("url"));
    source.extra = object;
    for (const QLatin1String &field : kFields)
        source.extra.remove(field);
    return source;
}

QJsonObject CitationsState::toJson() const
{
    QJsonArray list;
    for (const CitationSource &source : sources)
        list.append(source.toJson());
    return {{QStringLiteral("sources"), list}};
}

CitationsState CitationsState::fromJson(const QJsonObject &object)
{
    CitationsState state;
    for (const QJsonValue &value : object.value(QLatin1String("sources")).toArray())
        if (value.isObject())
            state.sources.append(CitationSource::fromJson(value.toObject()));
    return state;
}

CitationsStore::CitationsStore(frame::KeyValueStore *kv) : PersistedStore(QStringLiteral("vellum-citations"), 0, kv) {}

QString CitationsStore::addSource(CitationSource source)
{
    if (source.title.trimmed().isEmpty())
        return {};
    // Any id the caller set is replaced; drawing repeats until no listed source has the new one.
    do
        source.id = newShortId();
    while (numberOf(source.id) > 0);
    update([&](CitationsState &state) { state.sources.append(source); });
    return source.id;
}

void CitationsStore::updateSource(const QString &id, const QJsonObject &partial)
{
    const int number = numberOf(id);
    if (number == 0)
        return;
    // Merging as JSON lets a partial edit leave unnamed fields alone and carry unknown ones into
    // extra. The id is skipped because citations in texts refer to it.
    QJsonObject merged = m_state.sources[number - 1].toJson();
    for (auto it = partial.begin(); it != partial.end(); ++it)
        if (it.key() != QLatin1String("id"))
            merged.insert(it.key(), it.value());
    update([&](CitationsState &state) { state.sources[number - 1] = CitationSource::fromJson(merged); });
}

void CitationsStore::removeSource(const QString &id)
{
    // Later sources move up: removing number 2 of 4 turns 3 into 2 and 4 into 3.
    const int number = numberOf(id);
    if (number > 0)
        update([&](CitationsState &state) { state.sources.removeAt(number - 1); });
}

int CitationsStore::numberOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_state.sources.size(); ++i)
        if (m_state.sources[i].id == id)
            return int(i) + 1;
    return 0;
}

QString newShortId()
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString id;
    // bounded(36) yields 0 to 35, one index per character of digits, so the two must change
    // together. Uniqueness is left to the caller.
    for (int i = 0; i < 7; ++i)
        id.append(QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]));
    return id;
}

QString bibliographyItemText(const CitationSource &source, int number)
{
    // Without authors, number 3 titled "Atlas" from "Press" in 1999 gives "3. Atlas. Press, 1999."
    QString text = QString::number(number) + QStringLiteral(". ");
    if (!source.authors.isEmpty())
        text += source.authors + QStringLiteral(". ");
    text += source.title + QStringLiteral(". ");
    if (!source.publisher.isEmpty())
        text += source.publisher + QStringLiteral(", ");
    text += source.year + QLatin1Char('.');
    if (source.type == QLatin1String("website") && !source.url.isEmpty())
        text += QLatin1Char(' ') + source.url;
    return text;
}

} // namespace writer
