/*
 * Supplies the "/" menu: a fixed table of commands, a filter over titles and descriptions, and a
 * parser that finds the filter in the text before the caret. The parser gives the text that the
 * filter takes, and both are plain functions without state beyond the table.
 */
#include "slash_commands.h"

#include <optional>

namespace writer {

const QList<SlashCommand> &slashCommands()
{
    // Order matters: the filter keeps it and stops at ten matches, so entries further down show
    // only once the filter has narrowed the list. The id is not searched, so "heading" finds
    // nothing while "titre" finds the headings.
    static const QList<SlashCommand> commands{
        {QStringLiteral("paragraph"), QStringLiteral("Texte normal"), QStringLiteral("Paragraphe standard"), QStringLiteral("¶")},
        {QStringLiteral("heading1"), QStringLiteral("Titre 1"), QStringLiteral("Grand titre de section"), QStringLiteral("H1")},
        {QStringLiteral("heading2"), QStringLiteral("Titre 2"), QStringLiteral("Titre de sous-section"), QStringLiteral("H2")},
        {QStringLiteral("heading3"), QStringLiteral("Titre 3"), QStringLiteral("Petit titre"), QStringLiteral("H3")},
        {QStringLiteral("bulletList"), QStringLiteral("Liste à puces"), QStringLiteral("Liste non ordonnée"), QStringLiteral("•")},
        {QStringLiteral("orderedList"), QStringLiteral("Liste numérotée"), QStringLiteral("Liste ordonnée"), QStringLiteral("1.")},
        {QStringLiteral("taskList"), QStringLiteral("Liste de tâches"), QStringLiteral("Cases à cocher"), QStringLiteral("☑")},
        {QStringLiteral("blockquote"), QStringLiteral("Citation"), QStringLiteral("Bloc de citation"), QStringLiteral("\"")},
        {QStringLiteral("codeBlock"), QStringLiteral("Bloc de code"), QStringLiteral("Code avec coloration syntaxique"), QStringLiteral("</>")},
        {QStringLiteral("horizontalRule"), QStringLiteral("Séparateur"), QStringLiteral("Ligne horizontale"), QStringLiteral("—")},
        {QStringLiteral("table"), QStringLiteral("Tableau"), QStringLiteral("Tableau 3×3"), QStringLiteral("⊞")},
        {QStringLiteral("pageBreak"), QStringLiteral("Saut de page"), QStringLiteral("Insérer un saut de page"), QStringLiteral("⤓")},
        {QStringLiteral("coverClassic"), QStringLiteral("Page de garde classique"), QStringLiteral("Couverture sobre et élégante"), QStringLiteral("📋")},
        {QStringLiteral("coverModern"), QStringLiteral("Page de garde moderne"), QStringLiteral("Couverture moderne avec accent"), QStringLiteral("🎨")},
        {QStringLiteral("coverAcademic"), QStringLiteral("Page de garde académique"), QStringLiteral("Couverture universitaire"), QStringLiteral("🎓")},
        {QStringLiteral("coverCorporate"), QStringLiteral("Page de garde corporate"), QStringLiteral("Couverture professionnelle"), QStringLiteral("🏢")},
        {QStringLiteral("drawing"), QStringLiteral("Zone de dessin"), QStringLiteral("Insérer un canvas de dessin libre"), QStringLiteral("✏️")},
    };
    return commands;
}

// The overload with a list does the work; this one gives it the built-in table.
QList<SlashCommand> filterSlashCommands(const QString &filter) { return filterSlashCommands(slashCommands(), filter); }

QList<SlashCommand> filterSlashCommands(const QList<SlashCommand> &commands, const QString &filter)
{
    QList<SlashCommand> out;
    for (const SlashCommand &command : commands) {
        // Tested before the match, so the list never exceeds ten. An empty filter matches each
        // entry and returns the first ten, from "paragraph" to "horizontalRule".
        if (out.size() == 10)
            break;
        // Case is ignored but accents count: "COUV" finds the four cover pages, while "numerotee"
        // does not find "Liste numérotée".
        if (command.title.contains(filter, Qt::CaseInsensitive) || command.description.contains(filter, Qt::CaseInsensitive))
            out.append(command);
    }
    return out;
}

std::optional<SlashQuery> slashQuery(const QString &before)
{
    // Only the last slash is considered. In "a /b/c" that is the one before "c", which follows a
    // letter, so the result is nullopt although an earlier slash stands after a space.
    const qsizetype slash = before.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt;
    // Keeps "and/or" from opening the menu. The test for slash > 0 comes first because a slash at
    // the start has no character before it.
    if (slash > 0 && !before.at(slash - 1).isSpace())
        return std::nullopt;
    const QString filter = before.mid(slash + 1);
    // A tab or line break ends the query just as a space does. A lone "/" passes with an empty
    // filter.
    for (const QChar c : filter)
        if (c.isSpace())
            return std::nullopt;
    // For "text /ti" the index is 5 and the filter "ti". Slash and filter reach to the end of the
    // text.
    return SlashQuery{int(slash), filter};
}

} // namespace writer
