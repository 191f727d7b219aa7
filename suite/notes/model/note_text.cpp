/*
 * Reads saved note content as plain JSON: plainText() and taskProgress() walk the tree recursively
 * through its "content" arrays, adding to one result passed by reference, while normalizeTag() and
 * wordCount() work on bare strings.
 */
#include "note_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace notes {
namespace {

using L = QLatin1String;

// A node with type "text" and a "text" key is a leaf; any other node is searched through its
// children. Texts "a" and "b" give "a b", with no space in front.
void collectTexts(const QJsonObject &node, QString &out)
{
    const auto text = node.constFind(L("text"));
    if (text != node.constEnd() && node.value(L("type")).toString() == L("text")) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += text->toString();
        return;
    }
    const auto content = node.constFind(L("content"));
    if (content == node.constEnd())
        return;
    const QJsonArray children = content->toArray();
    for (const QJsonValue &child : children)
        collectTexts(child.toObject(), out);
}

// The children of a task are walked too, so nested tasks count. A missing "checked" counts as not
// done.
void countTasks(const QJsonObject &node, TaskProgress &progress)
{
    if (node.value(L("type")).toString() == L("taskItem")) {
        ++progress.total;
        if (node.value(L("attrs")).toObject().value(L("checked")).toBool())
            ++progress.done;
    }
    const QJsonArray children = node.value(L("content")).toArray();
    for (const QJsonValue &child : children)
        countTasks(child.toObject(), progress);
}

} // namespace

QString plainText(const QJsonValue &content)
{
    QString out;
    if (content.isObject())
        collectTexts(content.toObject(), out);
    return out;
}

TaskProgress taskProgress(const QJsonValue &content)
{
    TaskProgress progress;
    if (content.isObject())
        countTasks(content.toObject(), progress);
    return progress;
}

QString normalizeTag(const QString &raw)
{
    // Trimming comes first, or outer spaces would become dashes: " To  Do " gives "to-do".
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return raw.trimmed().toLower().replace(spaces, QStringLiteral("-"));
}

int wordCount(const QString &plain)
{
    // A word is counted at its first character, so runs of spaces add nothing.
    int words = 0;
    bool inWord = false;
    for (const QChar c : plain) {
        if (c.isSpace()) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

} // namespace notes
