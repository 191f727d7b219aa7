/*
 * Works out the look of one cell at a time by letting conditional rules, heat maps, the cell's
 * format and the theme fill in whatever the stronger source left open. The constructor gathers the
 * sheet's rules, heat maps and theme once, and resolve() is then called per cell. Number spans are
 * cached in the pass and are not refreshed, so changed values need a new pass.
 */
#include "cell_appearance.h"

#include "evaluation.h"

namespace sheets {

// Members are initialised in the order the class declares them: the theme, rules and heat maps
// read `m_sheet`, so it must stay declared before them.
AppearancePass::AppearancePass(Evaluation &evaluation)
    : m_evaluation(evaluation), m_sheet(evaluation.workbook().sheet(evaluation.sheetIndex())),
      m_theme(doctheme::documentTheme(m_sheet.themeId)), m_themed(m_theme.id != QLatin1String("defaut")),
      m_rules(conditionalRules(m_sheet.conditionalFormats)), m_heatmaps(heatmaps(m_sheet.heatmaps))
{
    // One slot per heat map, under the same index; an empty slot means that its span has not been
    // computed yet.
    m_heatSpans.resize(size_t(m_heatmaps.size()));
}

NumberSpan AppearancePass::numbersIn(const CellRange &range)
{
    NumberSpan span;
    // Only stored cells hold numbers: walk the records of the rows, not the whole block.
    m_sheet.cells.forEachInRows(range.minRow, range.maxRow, [&](int row, int col, const CellPtr &) {
        if (col < range.minCol || col > range.maxCol)
            return;
        if (const std::optional<double> x = ruleNumber(m_evaluation.value(row, col)))
            span.add(*x);
    });
    return span;
}

CellAppearance AppearancePass::resolve(int row, int col, const Cell *cell, const CellValue &value)
{
    CellAppearance a;
    const CellFormat *format = cell && cell->format ? cell->format.get() : nullptr;
    const bool heading = m_themed && row == 1 && !value.isEmpty();

    // Matching rules merge in order, a later one overriding an earlier one field by field.
    RuleFormat ruled;
    for (const ConditionalRule &rule : std::as_const(m_rules)) {
        if (!rule.range.contains(row, col) || !rule.holds(value))
            continue;
        if (!rule.format.bgColor.isNull())
            ruled.bgColor = rule.format.bgColor;
        if (!rule.format.color.isNull())
            ruled.color = rule.format.color;
        if (rule.format.bold)
            ruled.bold = rule.format.bold;
    }

    // A rule colour that does not parse leaves the fill unset, so the weaker sources below still
    // get their turn.
    a.fill = parseHexColor(ruled.bgColor);
    if (!a.fill) {
        for (qsizetype i = 0; i < m_heatmaps.size(); ++i) {
            const Heatmap &map = m_heatmaps[i];
            if (!map.range.contains(row, col))
                continue;
            std::optional<NumberSpan> &span = m_heatSpans[size_t(i)];
            if (!span)
                span = numbersIn(map.range);
            const std::optional<double> x = ruleNumber(value);
            // Equal extremes would divide by zero, so such a map gives no colour. With a span of
            // 10 to 50, the value 20 gives (20 - 10) / (50 - 10) = 0.25.
            if (x && std::isfinite(*x) && span->any && span->max != span->min)
                a.fill = map.colorAt((*x - span->min) / (span->max - span->min));
            break; // the first heat map over the cell decides
        }
    }
    if (!a.fill && format)
        a.fill = parseHexColor(format->bgColor);
    if (!a.fill && m_themed)
        a.themeFill = row == 1 ? (value.isEmpty() ? ThemeFill::Plain : ThemeFill::Heading)
                      : row % 2 == 1 ? ThemeFill::Band
                                     : ThemeFill::Background;

    a.ink = parseHexColor(ruled.color);
    if (!a.ink && format)
        a.ink = parseHexColor(format->color);
    a.headingInk = !a.ink && heading;

    // Presence decides, not truth: an explicit false in a rule or the format turns off the bold
    // that a heading would otherwise have.
    a.bold = ruled.bold ? *ruled.bold : format && format->bold ? *format->bold : heading;

    if (format && !format->fontFamily.isEmpty())
        a.fontFamily = format->fontFamily;
    else if (heading && !m_theme.headingFont.isEmpty())
        a.fontFamily = m_theme.headingFont;
    else if (m_themed)
        a.fontFamily = m_theme.bodyFont;

    if (format && format->dataBar) {
        a.barColor = parseHexColor(format->dataBar->color);
        if (a.barColor) {
            // Cells whose bars name the same range text share one walk over the records. A range
            // that does not parse is cached as an empty span, so it is not parsed again for the
            // next cell.
            auto it = m_barSpans.constFind(format->dataBar->range);
            if (it == m_barSpans.constEnd()) {
                const std::optional<CellRange> range = parseRangeText(format->dataBar->range);
                it = m_barSpans.insert(format->dataBar->range, range ? numbersIn(*range) : NumberSpan());
            }
            a.barFraction = dataBarFraction(*it, ruleNumber(value));
        }
    }
    return a;
}

} // namespace sheets
