#pragma once
// Lists the ribbon offers: colours, fonts, sizes, zoom steps and text styles.
#include <QList>
#include <QString>

namespace writer::ribbon {

struct Named
{
    QString label;
    QString value;
};

const QList<Named> &textColours();      // English names, as the titles show
const QList<Named> &highlightColours();
const QList<Named> &fonts();            // "Défaut" first, with an empty stack
const QList<int> &fontSizes();          // pixels; "Auto" is offered before them
const QList<int> &zoomSteps();
const QList<Named> &lineHeights();      // "Interligne" (clears) first
const QStringList &textStyles();        // Paragraphe … Code

} // namespace writer::ribbon
