/*
 * Converts notes, notebooks and versions to and from JSON objects and applies partial changes to
 * them. Writing starts from the extra members and sets the known fields over them, so members a
 * note doesn't know survive being read and written again. A patch takes the same road: the record
 * is turned into an object, the patch is merged in and the result is read back. For notes the
 * content stays out of that round trip, as turning it into JSON may mean parsing its saved text.
 */
#include "note_records.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QUuid>

namespace notes {
namespace {

using L = QLatin1String;

QString iso(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

QString newNoteId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Asking for the content's value parses a saved text that has not been read yet; use fieldsJson()
// where the tree isn't needed.
QJsonObject Note::toJson() const
{
    QJsonObject object = fieldsJson();
    object.insert(L("content"), content.value());
    return object;
}

QJsonObject Note::fieldsJson() const
{
    // The extras must come first, so that a known field wins over an extra member of the same
    // name.
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("notebookId"), notebookId);
    object.insert(L("title"), title);
    object.insert(L("tags"), QJsonArray::fromStringList(tags));
    object.insert(L("pinned"), pinned);
    object.insert(L("color"), color);
    object.insert(L("createdAt"), createdAt);
    object.insert(L("updatedAt"), updatedAt);
    object.insert(L("archived"), archived);
    // No reminder means no member at all, rather than an empty text; the removal also covers one
    // left among the extras.
    if (reminder.isEmpty())
        object.remove(L("reminder"));
    else
        object.insert(L("reminder"), reminder);
    return object;
}

// Members may come in any order and missing ones keep the defaults of a new Note. Texts of the
// wrong type become empty, a colour of the wrong type becomes "default", and unknown members go to
// extra, from where fieldsJson() writes them back.
Note Note::fromJson(const QJsonObject &object)
{
    // One pass over the members: restoring thousands of notes is on the start-up path.
    Note note;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        if (key == L("id"))
            note.id = value.toString();
        else if (key == L("notebookId"))
            note.notebookId = value.toString();
        else if (key == L("title"))
            note.title = value.toString();
        else if (key == L("content"))
            note.content = value;
        else if (key == L("tags")) {
            const QJsonArray tags = value.toArray();
            note.tags.reserve(tags.size());
            // Entries that are not texts are skipped, so ["a", 1, "b"] gives the tags a and b.
            for (const QJsonValue &tag : tags)
                if (tag.isString())
                    note.tags.append(tag.toString());
        } else if (key == L("pinned"))
            note.pinned = value.toBool();
        else if (key == L("color"))
            note.color = value.isString() ? value.toString() : QStringLiteral("default");
        else if (key == L("createdAt"))
            note.createdAt = value.toString();
        else if (key == L("updatedAt"))
            note.updatedAt = value.toString();
        else if (key == L("archived"))
            note.archived = value.toBool();
        else if (key == L("reminder"))
            note.reminder = value.toString();
        else
            note.extra.insert(key, value);
    }
    return note;
}

// Merges a patch of JSON members into the note. Members the patch doesn't mention keep their
// value, and unknown ones end up in extra.
void Note::apply(const QJsonObject &patch)
{
    // The content is carried over as it is, so an unchanged tree is never read again.
    NoteContent kept = content;
    QJsonObject merged = fieldsJson();
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        // A patch cannot change which note this is.
        if (it.key() == L("id"))
            continue;
        // A new tree gets a cell of its own, so copies of the note made earlier keep the old one.
        // For the reminder below, null, an empty text or a value that isn't a text all clear it.
        if (it.key() == L("content"))
            kept = NoteContent(it.value());
        else if (it.key() == L("reminder") && (it.value().isNull() || it->toString().isEmpty()))
            merged.remove(L("reminder"));
        else
            merged.insert(it.key(), it.value());
    }
    *this = fromJson(merged);
    // Has to follow the assignment of the whole note, which leaves the content null because merged
    // has no such member.
    content = kept;
}

QJsonObject Notebook::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("name"), name);
    object.insert(L("color"), color);
    object.insert(L("icon"), icon);
    return object;
}

Notebook Notebook::fromJson(const QJsonObject &object)
{
    Notebook book;
    book.id = json::text(object, L("id"));
    book.name = json::text(object, L("name"));
    book.color = json::text(object, L("color"), book.color);
    book.icon = json::text(object, L("icon"), book.icon);
    book.extra = json::without(object, {L("id"), L("name"), L("color"), L("icon")});
    return book;
}

// Merges like Note::apply() and ignores the id too, but goes through the full toJson(), as a
// notebook has no tree to spare.
void Notebook::apply(const QJsonObject &patch)
{
    QJsonObject merged = toJson();
    for (auto it = patch.begin(); it != patch.end(); ++it)
        if (it.key() != L("id"))
            merged.insert(it.key(), it.value());
    *this = fromJson(merged);
}

QJsonObject NoteVersion::toJson() const
{
    QJsonObject object = extra;
    object.insert(L("id"), id);
    object.insert(L("noteId"), noteId);
    object.insert(L("content"), content);
    object.insert(L("title"), title);
    object.insert(L("savedAt"), savedAt);
    return object;
}

NoteVersion NoteVersion::fromJson(const QJsonObject &object)
{
    NoteVersion version;
    version.id = json::text(object, L("id"));
    version.noteId = json::text(object, L("noteId"));
    const QJsonValue content = object.value(L("content"));
    // A missing content is kept as null, so toJson() still writes the member; inserting an
    // undefined value would drop it.
    version.content = content.isUndefined() ? QJsonValue(QJsonValue::Null) : content;
    version.title = json::text(object, L("title"));
    // Anything but a text gives an empty time.
    version.savedAt = iso(object, L("savedAt"));
    version.extra = json::without(object, {L("id"), L("noteId"), L("content"), L("title"), L("savedAt")});
    return version;
}

const QList<NoteColor> &noteColors()
{
    // Each entry holds the stored key, the French label and the palette step. The keys are what
    // notes store in their color member.
    static const QList<NoteColor> colors = {
        {"default", "Défaut", "slate-300"}, {"yellow", "Jaune", "amber-400"},   {"green", "Vert", "green-400"},
        {"blue", "Bleu", "blue-400"},       {"pink", "Rose", "pink-400"},       {"purple", "Violet", "purple-400"},
        {"orange", "Orange", "orange-400"},
    };
    return colors;
}

QString noteColorStep(const QString &key)
{
    for (const NoteColor &color : noteColors())
        if (key == QLatin1String(color.key))
            return QString::fromLatin1(color.step);
    // An unknown key gets the same step as "default", so a note with a colour from elsewhere can
    // still be drawn.
    return QStringLiteral("slate-300");
}

const QStringList &notebookColors()
{
    static const QStringList colors = {QStringLiteral("#6366f1"), QStringLiteral("#3b82f6"), QStringLiteral("#10b981"),
                                       QStringLiteral("#f59e0b"), QStringLiteral("#ef4444"), QStringLiteral("#ec4899"),
                                       QStringLiteral("#8b5cf6"), QStringLiteral("#64748b")};
    return colors;
}

const QStringList &notebookIcons()
{
    static const QStringList icons = {QStringLiteral("BookOpen"), QStringLiteral("Star"),   QStringLiteral("Briefcase"),
                                      QStringLiteral("Heart"),    QStringLiteral("Zap"),    QStringLiteral("Globe"),
                                      QStringLiteral("Home"),     QStringLiteral("Lightbulb"), QStringLiteral("Book"),
                                      QStringLiteral("Folder"),   QStringLiteral("Archive"), QStringLiteral("Pen")};
    return icons;
}

// Puts a hyphen before each capital except at the very start and lowers the letters: "BookOpen"
// becomes "book-open". "Home" needs its own case because the rule would give "home", and an empty
// name falls back to the open book.
QString notebookIconName(const QString &storedIcon)
{
    // Stored names are in camel case; the line icons are named in kebab case.
    if (storedIcon == QLatin1String("Home"))
        return QStringLiteral("house");
    QString name;
    for (const QChar c : storedIcon) {
        if (c.isUpper() && !name.isEmpty())
            name += QLatin1Char('-');
        name += c.toLower();
    }
    return name.isEmpty() ? QStringLiteral("book-open") : name;
}

} // namespace notes
