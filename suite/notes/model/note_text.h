#pragma once
// What is read out of a note's content without an editor: its plain text, its task
// progress, and the tag form.
#include <QJsonValue>
#include <QString>

namespace notes {

// The texts of all text nodes in document order, joined with single spaces.
QString plainText(const QJsonValue &content);

struct TaskProgress
{
    int total = 0;
    int done = 0;
    bool operator==(const TaskProgress &) const = default;
};
TaskProgress taskProgress(const QJsonValue &content);

// Trimmed, lower case, every run of white space as "-".
QString normalizeTag(const QString &raw);

// Whitespace-separated words of a plain text.
int wordCount(const QString &plain);

} // namespace notes
