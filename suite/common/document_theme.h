#pragma once
// The eight document themes shared by Writer, Sheets and Deck: fonts and colours.
#include <QList>
#include <QString>

namespace doctheme {

struct DocumentTheme
{
    QString id;
    QString label;
    QString headingFont; // empty: the default font is inherited
    QString bodyFont;    // empty: the default font is inherited
    QString h1;
    QString h2;
    QString h3;
    QString accent;
    QString bg;
};

// All eight, "defaut" first.
const QList<DocumentTheme> &documentThemes();
// The theme of that id; an unknown id gives the first row ("defaut").
const DocumentTheme &documentTheme(QStringView id);

} // namespace doctheme
