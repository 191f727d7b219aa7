#pragma once
// How a cell looks before the grid's own colours (selection, active cell) are laid over
// it: the first of a matching conditional rule, a heat map, the cell's format and the
// sheet's theme that says anything, field by field. The extents that heat maps and data
// bars scale by are found once per pass, on first use, never per cell.
#include "cell.h"
#include "format_rules.h"
#include "suite/common/document_theme.h"

#include <QHash>
#include <optional>
#include <vector>

namespace sheets {

class Evaluation;

// The fill a theme gives a cell that has none of its own; the grid turns it into a
// colour of its light or dark look.
enum class ThemeFill : quint8 {
    None,      // no theme: the grid's cell colour
    Plain,     // an empty cell of the heading row
    Heading,   // the accent, behind a filled cell of the heading row
    Band,      // rows 3, 5, 7…: the accent at 10 % over the background
    Background // the theme's background
};

struct CellAppearance
{
    std::optional<quint32> fill; // 0xRRGGBB from a rule, a heat map or the format
    ThemeFill themeFill = ThemeFill::None;
    std::optional<quint32> ink;  // from a rule or the format
    bool headingInk = false;     // white text of a theme's heading row
    bool bold = false;
    QString fontFamily; // a CSS font stack; empty for the page font
    std::optional<quint32> barColor;
    double barFraction = 0; // of the cell's width, when barColor is set
};

class AppearancePass
{
public:
    // The pass reads the sheet the evaluation reads; both must outlive it.
    explicit AppearancePass(Evaluation &evaluation);

    const doctheme::DocumentTheme &theme() const { return m_theme; }
    bool themed() const { return m_themed; }
    CellAppearance resolve(int row, int col, const Cell *cell, const CellValue &value);

private:
    NumberSpan numbersIn(const CellRange &range);

    Evaluation &m_evaluation;
    const Sheet &m_sheet;
    const doctheme::DocumentTheme &m_theme;
    bool m_themed;
    QList<ConditionalRule> m_rules;
    QList<Heatmap> m_heatmaps;
    std::vector<std::optional<NumberSpan>> m_heatSpans;
    QHash<QString, NumberSpan> m_barSpans; // by range text
};

} // namespace sheets
