/*
 * Works out the forms of a note's content on demand. A cell starts from a tree or from a saved
 * text; value() parses the text into a tree, and savedText() writes a tree out as text.
 * plainText() and taskProgress() go through value() unless their result came along with the saved
 * text. Each result is stored in the shared cell from const methods and without a lock, so work
 * done through one copy serves the others.
 */
#include "note_content.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNoteContent, "nimbeo.notes.content")

namespace notes {

struct NoteContent::Cell
{
    mutable std::optional<QJsonValue> value;
    mutable QByteArray text; // empty until asked for, or the saved text
    mutable std::optional<QString> plain;
    mutable std::optional<TaskProgress> tasks;
};

NoteContent::NoteContent(const QJsonValue &value)
{
    // Null and undefined get no cell, which is the state isNull() tests.
    if (value.isNull() || value.isUndefined())
        return;
    m_cell = std::make_shared<Cell>();
    m_cell->value = value;
}

NoteContent NoteContent::fromSavedText(const QByteArray &text, std::optional<QString> plain, std::optional<TaskProgress> tasks)
{
    NoteContent content;
    content.m_cell = std::make_shared<Cell>();
    content.m_cell->text = text;
    content.m_cell->plain = std::move(plain);
    content.m_cell->tasks = tasks;
    return content;
}

const QJsonValue &NoteContent::value() const
{
    static const QJsonValue null(QJsonValue::Null);
    if (!m_cell)
        return null;
    // A failed parse gives neither object nor array, so null is cached and the text is parsed, and
    // the warning logged, only once.
    if (!m_cell->value) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(m_cell->text, &error);
        if (error.error != QJsonParseError::NoError)
            // The saved text stays what savedText() writes back, so nothing is lost.
            qCWarning(lcNoteContent).noquote() << "Saved note content could not be read:" << error.errorString();
        m_cell->value = document.isObject() ? QJsonValue(document.object())
                        : document.isArray() ? QJsonValue(document.array())
                                             : QJsonValue(QJsonValue::Null);
    }
    return *m_cell->value;
}

QString NoteContent::plainText() const
{
    if (!m_cell)
        return {};
    if (!m_cell->plain)
        m_cell->plain = notes::plainText(value());
    return *m_cell->plain;
}

TaskProgress NoteContent::taskProgress() const
{
    if (!m_cell)
        return {};
    if (!m_cell->tasks)
        m_cell->tasks = notes::taskProgress(value());
    return *m_cell->tasks;
}

QByteArray NoteContent::savedText() const
{
    if (!m_cell)
        return QByteArrayLiteral("null");
    // A plain text abc is written as ["abc"], and cutting the last and first character leaves
    // "abc" with its quotes.
    if (m_cell->text.isEmpty()) {
        const QJsonValue &v = *m_cell->value;
        if (v.isObject())
            m_cell->text = QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        else if (v.isArray())
            m_cell->text = QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
        else // a text or a number: wrapped to use the document writer, then unwrapped
            m_cell->text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
    }
    return m_cell->text;
}

bool NoteContent::operator==(const NoteContent &other) const
{
    if (m_cell == other.m_cell)
        return true;
    if (!m_cell || !other.m_cell)
        return false;
    // Equal unread texts settle it without parsing. Different texts can still hold the same tree,
    // for instance with members in another order, so they go on to value().
    if (!m_cell->value && !other.m_cell->value && m_cell->text == other.m_cell->text)
        return true;
    return value() == other.value();
}

} // namespace notes
