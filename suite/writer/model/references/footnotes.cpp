/*
 * Pairs the ordered footnote references with their texts and converts the result to stored JSON or
 * to printable blocks. Numbers come from the order of the references: footnoteTexts ignores the
 * stored ones, and footnoteEntries counts afresh.
 */
#include "footnotes.h"

#include <QJsonObject>

namespace writer {

QList<FootnoteEntry> footnoteEntries(const QStringList &idsInOrder, const QHash<QString, QString> &texts)
{
    QList<FootnoteEntry> entries;
    entries.reserve(idsInOrder.size());
    // The size before the append gives the number, so the first entry gets 1. An id without a text
    // still gets an entry, with an empty text.
    for (const QString &id : idsInOrder)
        entries.append({id, int(entries.size()) + 1, texts.value(id)});
    return entries;
}

QJsonArray footnotesToJson(const QList<FootnoteEntry> &entries)
{
    QJsonArray out;
    for (const FootnoteEntry &entry : entries)
        out.append(QJsonObject{{QStringLiteral("id"), entry.id}, {QStringLiteral("number"), entry.number},
                               {QStringLiteral("text"), entry.text}});
    return out;
}

QHash<QString, QString> footnoteTexts(const QJsonValue &stored)
{
    QHash<QString, QString> texts;
    for (const QJsonValue &value : stored.toArray()) {
        const QJsonObject entry = value.toObject();
        const QString id = entry.value(QLatin1String("id")).toString();
        // If an id occurs twice, the later text wins.
        if (!id.isEmpty() && entry.value(QLatin1String("text")).isString())
            texts.insert(id, entry.value(QLatin1String("text")).toString());
    }
    return texts;
}

QList<richtext::Node> footnoteBlocks(const QList<FootnoteEntry> &entries)
{
    if (entries.isEmpty())
        return {};
    QList<richtext::Node> blocks{richtext::makeNode(QStringLiteral("horizontalRule"))};
    // The number is filled in first, so a "%1" inside a note's text stays as typed.
    for (const FootnoteEntry &entry : entries)
        blocks << richtext::makeNode(QStringLiteral("paragraph"), {},
                                     {richtext::makeText(QStringLiteral("%1. %2").arg(entry.number).arg(entry.text))});
    return blocks;
}

} // namespace writer
