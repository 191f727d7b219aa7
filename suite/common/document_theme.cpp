/*
 * Holds a fixed table of themes and looks them up by id. makeThemes() builds the rows,
 * documentThemes() keeps the single shared list, and documentTheme() searches it, so callers
 * receive references into that list and not copies.
 */
#include "document_theme.h"

namespace doctheme {

namespace {

QList<DocumentTheme> makeThemes()
{
    const QString inter = QStringLiteral("Inter, system-ui, sans-serif");
    const QString georgia = QStringLiteral("Georgia, serif");
    const QString arial = QStringLiteral("Arial, Helvetica, sans-serif");
    // The arguments follow the order of the struct's fields, because the aggregate below is filled
    // by position. Labels come as QString since some hold accented letters, while ids and colours
    // are plain ASCII and can go through fromLatin1().
    auto row = [](const char *id, const QString &label, const QString &heading, const QString &body,
                  const char *h1, const char *h2, const char *h3, const char *accent, const char *bg) {
        return DocumentTheme{QString::fromLatin1(id), label, heading, body, QString::fromLatin1(h1),
                             QString::fromLatin1(h2), QString::fromLatin1(h3), QString::fromLatin1(accent),
                             QString::fromLatin1(bg)};
    };
    return {
        row("defaut", QStringLiteral("Défaut"), {}, {}, "#0f172a", "#1e293b", "#334155", "#2563eb", "#ffffff"),
        row("classique", QStringLiteral("Classique"), georgia, georgia, "#111827", "#374151", "#4b5563", "#374151",
            "#fffbf0"),
        row("moderne", QStringLiteral("Moderne"), inter, inter, "#1d4ed8", "#2563eb", "#3b82f6", "#3b82f6", "#f0f4ff"),
        row("elegant", QStringLiteral("Élégant"), QStringLiteral("Garamond, Georgia, serif"), georgia, "#1e3a5f",
            "#1e3a8a", "#1d4ed8", "#b45309", "#f8f5ef"),
        row("nature", QStringLiteral("Nature"), georgia, {}, "#14532d", "#166534", "#15803d", "#16a34a", "#f0fdf4"),
        row("corporate", QStringLiteral("Corporate"), arial, arial, "#1e3a8a", "#1e40af", "#1d4ed8", "#1d4ed8",
            "#eff6ff"),
        row("academique", QStringLiteral("Académique"), georgia, {}, "#7f1d1d", "#991b1b", "#b91c1c", "#dc2626",
            "#fff5f5"),
        row("creatif", QStringLiteral("Créatif"), inter, inter, "#5b21b6", "#6d28d9", "#7c3aed", "#8b5cf6", "#faf5ff"),
    };
}

} // namespace

const QList<DocumentTheme> &documentThemes()
{
    // Built on the first call and kept until the program ends, so references to the list and its
    // rows stay valid meanwhile.
    static const QList<DocumentTheme> themes = makeThemes();
    return themes;
}

const DocumentTheme &documentTheme(QStringView id)
{
    const QList<DocumentTheme> &themes = documentThemes();
    for (const DocumentTheme &theme : themes)
        if (theme.id == id)
            return theme;
    // The fallback relies on the table never being empty and on "defaut" staying its first row.
    // The comparison above is case-sensitive, so "Nature" ends here too.
    return themes.first();
}

} // namespace doctheme
