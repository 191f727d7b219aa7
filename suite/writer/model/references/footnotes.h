#pragma once
// The footnotes of a document: the references live in the text, their texts beside it in
// the record's "footnotes" field (id, number and text per reference, in document order),
// so they come back when the document is opened again.
#include "suite/common/richtext/model/node.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace writer {

struct FootnoteEntry
{
    QString id;
    int number = 1;
    QString text;
    bool operator==(const FootnoteEntry &) const = default;
};

// One entry per reference, numbered 1, 2, 3… in the order of the references.
QList<FootnoteEntry> footnoteEntries(const QStringList &idsInOrder, const QHash<QString, QString> &texts);
QJsonArray footnotesToJson(const QList<FootnoteEntry> &entries);
// The texts by reference id from the stored field; anything else is skipped.
QHash<QString, QString> footnoteTexts(const QJsonValue &stored);
// The notes as blocks that follow a document's text where a file has no notes of its own
// (paper, Markdown, HTML, text): a rule, then "1. text" per note. Nothing without notes.
QList<richtext::Node> footnoteBlocks(const QList<FootnoteEntry> &entries);

} // namespace writer
