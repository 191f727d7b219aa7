/*
 * Applies single property values to an element in place and brings numbers into their range before
 * storing them. For a table it also keeps the counts, the row and column sizes, the cells and the
 * outer size in step. This works in two directions: a new outer size is spread over the rows or
 * columns, while a new count changes the lists and the outer size follows from their sum.
 */
#include "element_edits.h"

#include <cmath>
#include <numeric>

namespace deck {

namespace elementedit {

namespace {

// The start value must be 0.0: with an int 0 the sum would be cut to a whole number at each step.
double sum(const QList<double> &values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// Sizes scaled so that together they come near `total`, each rounded and at least 10.
QList<double> scaled(QList<double> sizes, int count, double fallback, double total)
{
    // Missing sizes are filled in before scaling, so they shrink or grow with the others; surplus
    // ones are dropped.
    while (sizes.size() < count)
        sizes.append(fallback);
    sizes.resize(count);
    const double before = sum(sizes);
    // Three columns of 100 brought to 200 become 67 each, 201 together, which is why the callers
    // take the sum as the new size. If the sizes add up to nothing, the factor is 1 and each is
    // raised to 10.
    const double factor = before > 0 ? total / before : 1;
    for (double &size : sizes)
        size = std::max(std::round(size * factor), 10.0);
    return sizes;
}

QString cellLabel(int row, int col) { return QStringLiteral("Cellule %1,%2").arg(row + 1).arg(col + 1); }

} // namespace

bool setWidth(SlideElement &e, double width)
{
    // std::max would let a NaN through, and it would then spread to the columns of a table.
    if (!std::isfinite(width))
        return false;
    e.width = std::max(width, 10.0);
    if (e.is(elementtype::table)) {
        e.colWidths = scaled(e.colWidths, e.cols, 100, e.width);
        // The minimum per column can win over the request: three equal columns asked for a width
        // of 10 end at 30.
        e.width = sum(e.colWidths);
    }
    return true;
}

bool setHeight(SlideElement &e, double height)
{
    if (!std::isfinite(height))
        return false;
    e.height = std::max(height, 10.0);
    if (e.is(elementtype::table)) {
        e.rowHeights = scaled(e.rowHeights, e.rows, 40, e.height);
        e.height = sum(e.rowHeights);
    }
    return true;
}

// The angle is cut off, not wrapped: 190 becomes 180, not -170.
void setRotation(SlideElement &e, double degrees) { e.rotation = std::clamp(degrees, -180.0, 180.0); }
void raise(SlideElement &e) { ++e.zIndex; }
void lower(SlideElement &e) { e.zIndex = std::max(e.zIndex - 1, 0); }
void setFontSize(SlideElement &e, double size) { e.fontSize = std::clamp(size, 8.0, 200.0); }

void setTextBackground(SlideElement &e, const QString &color)
{
    // White in this six-digit form, in either case, is stored as no colour; other spellings of
    // white are kept as given.
    e.bgColor = color.compare(QLatin1String("#ffffff"), Qt::CaseInsensitive) == 0 ? QString() : color;
}

void setOpacityPercent(SlideElement &e, double percent) { e.opacity = std::clamp(percent, 0.0, 100.0) / 100.0; }
void setStrokeWidth(SlideElement &e, double width) { e.strokeWidth = std::clamp(width, 0.0, 20.0); }
void setBorderRadius(SlideElement &e, double radius) { e.borderRadius = std::clamp(radius, 0.0, 100.0); }

void setGradientEnabled(SlideElement &e, bool on)
{
    if (!on) {
        e.gradient.reset();
        return;
    }
    // Switching on again keeps the colours and angle already chosen.
    if (e.gradient)
        return;
    ShapeGradient g;
    g.startColor = e.fill.isEmpty() ? QStringLiteral("#4f46e5") : e.fill;
    e.gradient = g;
}

ElementShadow &touchShadow(SlideElement &e)
{
    if (!e.shadow)
        e.shadow = ElementShadow{};
    // The reference points into the element, so it is valid only while the element and its shadow
    // exist.
    return *e.shadow;
}

// Values written through the reference from touchShadow() are not checked there; this brings them
// into range.
void clampShadow(ElementShadow &s)
{
    s.blur = std::clamp(s.blur, 0.0, 50.0);
    s.offsetX = std::clamp(s.offsetX, -50.0, 50.0);
    s.offsetY = std::clamp(s.offsetY, -50.0, 50.0);
    s.opacity = std::clamp(s.opacity, 0.0, 1.0);
}

bool setTableRows(SlideElement &e, int rows)
{
    if (!e.is(elementtype::table) || rows < 1 || rows == e.rows)
        return false;
    rows = std::min(rows, 20);
    const double height = e.rowHeights.isEmpty() ? 40 : e.rowHeights[0];
    // Only shortens. Letting resize() grow the list would add rows of height 0, so the loop below
    // appends the real height.
    e.rowHeights.resize(std::min<qsizetype>(e.rowHeights.size(), rows));
    while (e.rowHeights.size() < rows)
        e.rowHeights.append(height);
    e.cells.resize(std::min<qsizetype>(e.cells.size(), rows));
    // Counts from the cells actually stored, so rows that had no cells yet are filled in as well.
    for (int r = e.cells.size(); r < rows; ++r) {
        QList<TableCell> line;
        for (int c = 0; c < e.cols; ++c)
            line.append(TableCell{cellLabel(r, c), {}, {}, {}, {}, {}, {}});
        e.cells.append(line);
    }
    e.rows = rows;
    // Three rows of 40 raised to five give a height of 200.
    e.height = sum(e.rowHeights);
    return true;
}

bool setTableCols(SlideElement &e, int cols)
{
    if (!e.is(elementtype::table) || cols < 1 || cols == e.cols)
        return false;
    cols = std::min(cols, 20);
    const double width = e.colWidths.isEmpty() ? 100 : e.colWidths[0];
    e.colWidths.resize(std::min<qsizetype>(e.colWidths.size(), cols));
    while (e.colWidths.size() < cols)
        e.colWidths.append(width);
    // Each stored row is cut or filled from its own length, so rows of uneven length come out
    // equal.
    for (int r = 0; r < e.cells.size(); ++r) {
        QList<TableCell> &line = e.cells[r];
        line.resize(std::min<qsizetype>(line.size(), cols));
        for (int c = line.size(); c < cols; ++c)
            line.append(TableCell{cellLabel(r, c), {}, {}, {}, {}, {}, {}});
    }
    e.cols = cols;
    e.width = sum(e.colWidths);
    return true;
}

bool setCellText(SlideElement &e, int row, int col, const QString &text)
{
    if (!e.is(elementtype::table) || row < 0 || col < 0 || row >= e.rows || col >= e.cols)
        return false;
    // The row and column counts may exceed the cells stored, so the missing ones are added blank
    // before the text is set.
    while (e.cells.size() <= row)
        e.cells.append(QList<TableCell>());
    QList<TableCell> &line = e.cells[row];
    while (line.size() <= col)
        line.append(TableCell{});
    line[col].text = text;
    return true;
}

} // namespace elementedit

} // namespace deck
