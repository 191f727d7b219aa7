/*
 * Maps a document kind's id to its fixed record and builds the translated texts that depend on the
 * kind.
 */
#include "document_kinds.h"

#include "suite/frame/model/i18n/translations.h"

#include <array>

namespace frame {

namespace documentKinds {
namespace {

// The first entry is also the fallback of of(), so its position matters.
constexpr std::array<DocumentKind, 7> kKinds = {{
    {"writer", "Writer", "file-text", "blue-400", "blue-600"},
    {"sheets", "Sheets", "layout-grid", "emerald-400", "teal-600"},
    {"deck", "Deck", "presentation", "violet-400", "purple-600"},
    {"notes", "Notes", "notebook-pen", "amber-400", "yellow-500"},
    {"board", "Board", "pen-tool", "orange-500", "red-500"},
    {"draw", "Draw", "shapes", "lime-400", "green-600"},
    {"forms", "Forms", "clipboard-list", "fuchsia-400", "purple-600"},
}};

} // namespace

// An unknown or empty kind gives the writer record. The reference is to static data and stays
// valid.
const DocumentKind &of(const QString &kind)
{
    for (const DocumentKind &k : kKinds)
        if (kind == QLatin1String(k.id))
            return k;
    return kKinds[0];
}

QString untitledTitle(const Translator &tr, const QString &kind, const QString &title)
{
    // New records are titled "Sans titre" whatever the language: in English that is no title.
    const bool untitled = title.isEmpty() || (tr.lang() == QLatin1String("en") && title == QLatin1String("Sans titre"));
    // Going through of() means an unknown kind still finds a translation key, that of writer.
    return untitled ? tr.mapEntry(u"documents", u"untitledOf", QString::fromLatin1(of(kind).id)) : title;
}

QString newLabel(const Translator &tr, const QString &kind)
{
    return tr.mapEntry(u"documents", u"newOf", QString::fromLatin1(of(kind).id));
}

} // namespace documentKinds

} // namespace frame
