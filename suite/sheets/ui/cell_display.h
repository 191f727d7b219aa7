#pragma once
// What a cell shows and how typed entries are read: the pure rules behind the grid,
// kept apart from the widgets so they can be tested on their own.
#include "suite/sheets/model/cell_value.h"
#include "suite/sheets/model/display_value.h"
#include "suite/sheets/model/sheet.h"
#include "suite/sheets/model/sheet_address.h"
#include "suite/sheets/model/entry_shape.h"
#include "suite/sheets/model/grid_navigation.h"

#include <QColor>
#include <QPainter>
#include <QString>
#include <optional>

namespace sheets {

class Evaluation;

// A cell border written as "1px solid #64748b" (width, style, colour); nullopt for "none",
// an empty text or anything unreadable.
struct BorderStroke
{
    double width = 1;
    Qt::PenStyle style = Qt::SolidLine;
    QColor color;
};
std::optional<BorderStroke> borderStroke(const QString &css);
// The four borders of a format, each stroke inside its cell so a neighbour's fill never
// covers it (the grid and the printed pages).
void paintCellBorders(QPainter &p, const QRect &rect, const CellFormat &format);

// A cell's tooltip: one line per comment ("author: text") and its pending suggestion.
QString markerTip(const Cell &cell, const QString &suggestionPrefix);

// The figures of the selection status bar.
struct SelectionSummary
{
    int rows = 0, cols = 0;
    int count = 0;   // non-empty values
    int numbers = 0; // values that read as numbers
    double sum = 0, min = 0, max = 0;
    double mean() const { return numbers ? sum / numbers : 0; }
};
SelectionSummary summarize(Evaluation &evaluation, const CellRange &range);

} // namespace sheets
