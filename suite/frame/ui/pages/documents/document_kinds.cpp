/*
 * Looks up the fixed names, icons and colours of each document kind by its identifier, and
 * supplies a default title for untitled documents.
 */
#include "document_kinds.h"

#include <array>

namespace documentKinds {
namespace {

// The first entry doubles as the fallback of of(), so reordering the table changes what unknown
// kinds become.
constexpr std::array<DocumentKind, 7> kKinds = {{
    {"writer", "Writer", "Nouveau document", "Document sans titre", "file-text", "blue-400", "blue-600"},
    {"sheets", "Sheets", "Nouveau tableur", "Tableur sans titre", "layout-grid", "emerald-400", "teal-600"},
    {"deck", "Deck", "Nouvelle présentation", "Présentation sans titre", "presentation", "violet-400", "purple-600"},
    {"notes", "Notes", "Nouvelle note", "Note sans titre", "notebook-pen", "amber-400", "yellow-500"},
    {"board", "Board", "Nouveau tableau", "Tableau sans titre", "pen-tool", "orange-500", "red-500"},
    {"draw", "Draw", "Nouveau dessin", "Dessin sans titre", "shapes", "lime-400", "green-600"},
    {"forms", "Forms", "Nouveau formulaire", "Formulaire sans titre", "clipboard-list", "fuchsia-400", "purple-600"},
}};

} // namespace

// An unknown or empty kind yields the writer entry. The reference stays valid throughout the
// program.
const DocumentKind &of(const QString &kind)
{
    for (const DocumentKind &k : kKinds)
        if (kind == QLatin1String(k.id))
            return k;
    return kKinds[0];
}

QString untitledTitle(const QString &kind, const QString &title)
{
    // For "sheets", an empty title becomes "Tableur sans titre"; a title of spaces is kept.
    return title.isEmpty() ? QString::fromUtf8(of(kind).untitled) : title;
}

} // namespace documentKinds
