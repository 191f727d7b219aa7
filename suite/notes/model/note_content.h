#pragma once
// A note's document tree. Restored notes keep the tree as its saved text until someone
// reads it, and the plain text and task progress are worked out once per content, so
// opening and searching thousands of notes never walks trees nobody looks at. Copies
// share one cell; a new content is a new cell. Used from the GUI thread only.
#include "note_text.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <memory>
#include <optional>

namespace notes {

class NoteContent
{
public:
    NoteContent() = default; // null
    NoteContent(const QJsonValue &value);
    NoteContent(const QJsonObject &object) : NoteContent(QJsonValue(object)) {}

    // A tree saved as the compact JSON text of an object; plain text and progress, when
    // saved along, spare reading it for the list and search.
    static NoteContent fromSavedText(const QByteArray &text, std::optional<QString> plain = std::nullopt,
                                     std::optional<TaskProgress> tasks = std::nullopt);

    const QJsonValue &value() const;
    operator const QJsonValue &() const { return value(); }
    bool isNull() const { return !m_cell; }

    QString plainText() const;
    TaskProgress taskProgress() const;
    // Compact JSON; the saved text itself while the content is unchanged.
    QByteArray savedText() const;

    // The same cell: true for copies of one content, cheap.
    bool isSameAs(const NoteContent &other) const { return m_cell == other.m_cell; }
    bool operator==(const NoteContent &other) const;

private:
    struct Cell;
    std::shared_ptr<Cell> m_cell; // null: the content is null
};

} // namespace notes
