#pragma once
// Markdown and text files of a note. Markdown files are CommonMark (suite/common/richtext/model/markdown.h).
// Text files keep the note's structure: a line per block, headings as "#", list items as "- " (or "1. "), tasks as "- [ ]" / "- [x]",
// quotations as "> ", code between fences, nested items indented by two spaces.
#include "note_records.h"

namespace notes {

struct ExportedFile
{
    QString fileName;
    QString mimeType;
    QByteArray data; // UTF-8
};

// The note's body in the structured line form of text files.
QString structuredText(const QJsonValue &content);

// "{title}\n====\n\n{body}" as "{title}.md" ("note.md" without a title).
ExportedFile exportMarkdown(const Note &note);
// "{title}\n\n{body}" as "{title}.txt" ("note.txt" without a title).
ExportedFile exportText(const Note &note);

struct ImportedNote
{
    QString title;
    QJsonObject content; // a document tree
};

// The first line (without leading "#") is the title and an "=" underline under it is
// dropped; the other lines become blocks, read back from the structured line form.
ImportedNote importNoteText(const QString &text);
// The same title rule; the body is read as Markdown.
ImportedNote importMarkdown(const QString &text);

} // namespace notes
