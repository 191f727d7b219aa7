#pragma once
// The preset tables of the formatting controls — fonts, sizes, borders, cell styles, text
// styles, line heights — and the changes that are more than one patch over the
// selection. Labels are translation keys; patches are CellFormat fields, null removing one.
#include "cell_validation.h"
#include "format_rules.h"
#include "workbook.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace sheets {

struct FontChoice
{
    QString label; // the family's own name; "" for the default entry
    QString stack; // null: removes the font
};
const QList<FontChoice> &fontChoices();
const QList<int> &fontSizes();

struct FormatPreset
{
    const char16_t *key;
    QJsonObject patch;
};
const QList<FormatPreset> &borderPresets();
const QList<FormatPreset> &cellStyles();
const QList<FormatPreset> &textStyles();

struct LineHeight
{
    const char16_t *key;
    int px;
};
const QList<LineHeight> &lineHeights();

// What "clear formatting" sets: styles off and colours, sizes, fonts, alignment, number
// format and borders removed; data bars, sparklines and indents stay.
QJsonObject clearFormatPatch();
QJsonObject quoteBlockPatch();
QJsonObject codeBlockPatch();
// The indent of every selected cell from the active cell's, 16 px a step within 0..96.
QJsonObject indentPatch(double activeIndent, int steps);

namespace ops {

// A border preset; "outer" draws the outline of the range only, leaving the inner
// borders as they were.
Workbook applyBorders(const Workbook &wb, const CellRange &range, const QJsonObject &sides, bool outlineOnly);
// The active row's 26 cells: a rule under them and a light fill, records kept.
Workbook horizontalSeparator(const Workbook &wb, int row);
Workbook setRowHeights(const Workbook &wb, int firstRow, int lastRow, int px);
// The sheet's colour theme.
Workbook setTheme(const Workbook &wb, const QString &themeId);
// Every cell of the range gets a data bar of that colour over the range.
Workbook setDataBars(const Workbook &wb, const CellRange &range, const QString &color);
// The active sheet's rule list replaced, in order.
Workbook setConditionalRules(const Workbook &wb, const QList<ConditionalRule> &rules);
Workbook addHeatmap(const Workbook &wb, const Heatmap &map);
// Every heat map of the active sheet over that cell goes.
Workbook removeHeatmapsAt(const Workbook &wb, int row, int col);
// nullopt removes the cell's rule.
Workbook setValidation(const Workbook &wb, int row, int col, const std::optional<CellValidation> &rule);

} // namespace ops
} // namespace sheets
