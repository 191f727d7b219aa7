/*
 * Works out the figures of a selection from evaluated values, reads border texts into strokes and
 * paints them, and builds a cell's tooltip. paintCellBorders() passes each side's text through
 * borderStroke() and leaves out a side that gives no stroke.
 */
#include "cell_display.h"

#include "suite/sheets/model/evaluation.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace sheets {

SelectionSummary summarize(Evaluation &evaluation, const CellRange &range)
{
    SelectionSummary s;
    // Both ends belong to the range: rows 2 to 5 make 4. This is the size of the selection,
    // however few cells are stored in it.
    s.rows = range.maxRow - range.minRow + 1;
    s.cols = range.maxCol - range.minCol + 1;
    const Sheet &sheet = evaluation.workbook().sheet(evaluation.sheetIndex());
    // Only stored cells can hold a value: walk the records, not the whole block.
    sheet.cells.forEachInRows(range.minRow, range.maxRow, [&](int row, int col, const CellPtr &) {
        // The walk is limited by rows alone, so the columns are checked here.
        if (col < range.minCol || col > range.maxCol)
            return;
        const CellValue v = evaluation.value(row, col);
        if (v.isEmpty())
            return;
        ++s.count;
        std::optional<double> n;
        if (v.isNumber())
            n = v.number;
        else if (v.isText())
            n = numericText(v.text);
        if (!n)
            return;
        // The first number sets both limits; starting from the 0 defaults, 5 and 8 would give a
        // minimum of 0. This needs numbers to be raised last.
        s.min = s.numbers ? std::min(s.min, *n) : *n;
        s.max = s.numbers ? std::max(s.max, *n) : *n;
        s.sum += *n;
        ++s.numbers;
    });
    return s;
}

} // namespace sheets

namespace sheets {

std::optional<BorderStroke> borderStroke(const QString &css)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)px\\s+(solid|dashed|dotted|double)\\s+(#[0-9a-fA-F]{3,8})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(css);
    if (!m.hasMatch())
        return std::nullopt;
    BorderStroke stroke;
    // Keeps strokes between 0.5 and 8: "0px" becomes 0.5 and "20px" becomes 8.
    stroke.width = std::clamp(m.captured(1).toDouble(), 0.5, 8.0);
    const QString style = m.captured(2);
    // "double" is accepted but drawn as one solid line.
    stroke.style = style == QLatin1String("dashed") ? Qt::DashLine : style == QLatin1String("dotted") ? Qt::DotLine : Qt::SolidLine;
    // The pattern lets 3 to 8 digits through, but not each length is a colour: "#12345" matches
    // and is turned down here.
    stroke.color = QColor::fromString(m.captured(3));
    if (!stroke.color.isValid())
        return std::nullopt;
    return stroke;
}

QString markerTip(const Cell &cell, const QString &suggestionPrefix)
{
    QStringList lines;
    if (cell.rare().comment)
        for (const CellComment &comment : *cell.rare().comment)
            lines.append(comment.author + QStringLiteral(": ") + comment.text);
    // Tests for null, not for empty: a suggestion that is set but empty still gets its line.
    if (!cell.rare().suggestion.isNull())
        lines.append(suggestionPrefix + cell.rare().suggestion);
    return lines.join(QLatin1Char('\n'));
}

} // namespace sheets

namespace sheets {

void paintCellBorders(QPainter &p, const QRect &rect, const CellFormat &format)
{
    const QRectF box = QRectF(rect).adjusted(0, 0, 1, 1);
    // A pen is centred on its line, so moving the line in by half the width keeps the stroke
    // inside: a 2 px top border runs at top + 1 and covers top to top + 2. The painter keeps the
    // last pen set here.
    auto side = [&p](const QString &css, auto line) {
        if (const std::optional<BorderStroke> stroke = borderStroke(css)) {
            p.setPen(QPen(stroke->color, stroke->width, stroke->style, Qt::FlatCap));
            p.drawLine(line(stroke->width / 2));
        }
    };
    side(format.borderTop, [&](double h) { return QLineF(box.left(), box.top() + h, box.right(), box.top() + h); });
    side(format.borderBottom, [&](double h) { return QLineF(box.left(), box.bottom() - h, box.right(), box.bottom() - h); });
    side(format.borderLeft, [&](double h) { return QLineF(box.left() + h, box.top(), box.left() + h, box.bottom()); });
    side(format.borderRight, [&](double h) { return QLineF(box.right() - h, box.top(), box.right() - h, box.bottom()); });
}

} // namespace sheets
