#pragma once
// Painting one cell from its resolved look, shared by the grid and the printed pages:
// theme fills in the light or dark palette, data bars, sparklines and (turned) text.
#include "cell_text_cache.h"
#include "suite/sheets/model/cell_appearance.h"
#include "suite/sheets/model/sheet_charts.h"

#include <QColor>
#include <QPainter>

namespace sheets {

// The colour of a theme's fill; `cell` is the palette's plain cell colour. In the dark
// look the theme's light background gives way to a tint of its accent.
QColor themeFillColor(ThemeFill fill, const doctheme::DocumentTheme &theme, const QColor &cell, bool dark);
// What the cell's look adds to the text's own format.
TextStyle textStyleOf(const CellAppearance &look);
// The bar from the left edge, 60 % of the height, translucent, closed by a 2 px line.
void paintDataBar(QPainter &p, const QRect &rect, const CellAppearance &look);
// The format's sparkline, if any, stretched over the cell; drawn from the pass's values.
void paintSparkline(QPainter &p, const QRect &rect, const CellFormat *format, Evaluation &pass);
// The text laid out by CellTextCache, turned when it is, clipped to the cell when needed.
void paintCellText(QPainter &p, const QRect &rect, const CellText &shown, const QColor &ink);

} // namespace sheets
