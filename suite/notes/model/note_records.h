#pragma once
// The records of "vellum-notes". An absent reminder is an empty text and is left out of
// the JSON; every record keeps the fields it does not know in `extra`.
#include "note_content.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace notes {

struct Note
{
    QString id;
    QString notebookId;
    QString title;
    NoteContent content; // the document tree, or null
    QStringList tags;
    bool pinned = false;
    QString color = QStringLiteral("default");
    QString createdAt;
    QString updatedAt;
    bool archived = false;
    QString reminder; // UTC ISO text; empty: none
    QJsonObject extra;

    QJsonObject toJson() const;
    // Every field but the content.
    QJsonObject fieldsJson() const;
    static Note fromJson(const QJsonObject &object);
    // Sets the fields the patch names (JSON names); null clears the reminder.
    void apply(const QJsonObject &patch);
    bool operator==(const Note &) const = default;
};

struct Notebook
{
    QString id;
    QString name;
    QString color = QStringLiteral("#6366f1");
    QString icon = QStringLiteral("BookOpen");
    QJsonObject extra;

    QJsonObject toJson() const;
    static Notebook fromJson(const QJsonObject &object);
    void apply(const QJsonObject &patch);
    bool operator==(const Notebook &) const = default;
};

struct NoteVersion
{
    QString id;
    QString noteId;
    QJsonValue content = QJsonValue::Null;
    QString title;
    QString savedAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static NoteVersion fromJson(const QJsonObject &object);
    bool operator==(const NoteVersion &) const = default;
};

QString newNoteId();

struct NoteColor
{
    const char *key;
    const char *label;
    const char *step; // palette step of the accent strip
};
// default, yellow, green, blue, pink, purple, orange.
const QList<NoteColor> &noteColors();
QString noteColorStep(const QString &key);

// The eight colours offered for notebooks, the first one preselected.
const QStringList &notebookColors();
// The twelve notebook icons by stored name ("BookOpen" …), and the line icon that draws each.
const QStringList &notebookIcons();
QString notebookIconName(const QString &storedIcon);

inline const QString &defaultNotebookId()
{
    static const QString id = QStringLiteral("default-notebook");
    return id;
}

inline const QString &trashId()
{
    static const QString id = QStringLiteral("__trash__");
    return id;
}

} // namespace notes
