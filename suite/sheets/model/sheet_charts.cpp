/*
 * Converts charts between their stored JSON and SheetChart, and turns range texts into the numbers
 * and shapes to draw. chartData and sparklineValues parse the range, then read each cell through
 * the evaluation pass; sparklineShape only does geometry on the numbers it is given. The
 * operations at the end take a workbook and return the edited one, finding charts by id in the
 * active sheet's JSON array.
 */
#include "sheet_charts.h"

#include "sheet.h"
#include "workbook_ops.h"
#include "suite/common/json_fields.h"

#include <algorithm>

namespace sheets {
namespace {

using L = QLatin1String;

// A cell without a usable number becomes 0 instead of being skipped, so a series keeps one value
// per label.
double chartNumber(const CellValue &value)
{
    if (value.isNumber())
        return value.number;
    return leadingNumber(toText(value)).value_or(0);
}

} // namespace

QJsonObject SheetChart::toJson() const
{
    // Starting from extra lets unknown fields survive a load and save; the known fields are then
    // written over it.
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("type"), type);
    o.insert(L("dataRange"), dataRange);
    o.insert(L("hasHeaders"), hasHeaders);
    // Only a null title drops the field; an empty title that is not null is still written.
    if (title.isNull())
        o.remove(L("title"));
    else
        o.insert(L("title"), title);
    o.insert(L("position"), QJsonObject{{L("x"), position.x}, {L("y"), position.y}, {L("w"), position.w}, {L("h"), position.h}});
    return o;
}

SheetChart SheetChart::fromJson(const QJsonObject &o)
{
    SheetChart c;
    c.id = json::text(o, L("id"));
    c.type = json::text(o, L("type"), c.type);
    c.dataRange = json::text(o, L("dataRange"));
    c.hasHeaders = json::boolean(o, L("hasHeaders"), true);
    if (o.value(L("title")).isString())
        c.title = o.value(L("title")).toString();
    const QJsonObject p = o.value(L("position")).toObject();
    // A default box supplies 60, 60, 420 and 300 for missing coordinates, also when the whole
    // position is absent.
    const ChartBox fallback;
    c.position = ChartBox{json::number(p, L("x"), fallback.x), json::number(p, L("y"), fallback.y),
                          json::number(p, L("w"), fallback.w), json::number(p, L("h"), fallback.h)};
    // Each field read above has to be listed here, otherwise it would also be kept in extra.
    c.extra = json::without(o, {L("id"), L("type"), L("dataRange"), L("hasHeaders"), L("title"), L("position")});
    return c;
}

// Entries that are no objects are skipped, so an index in this list may differ from the one in
// sheet.charts; use the id to find a chart again.
QList<SheetChart> chartsOf(const Sheet &sheet)
{
    QList<SheetChart> list;
    for (const QJsonValue &item : sheet.charts)
        if (item.isObject())
            list.append(SheetChart::fromJson(item.toObject()));
    return list;
}

// Each side is limited on its own: an x of -5 becomes 0 without changing the width, and a width of
// 100 becomes 180. There is no upper limit.
ChartBox boundedBox(ChartBox box)
{
    box.x = std::max(0.0, box.x);
    box.y = std::max(0.0, box.y);
    box.w = std::max(kChartMinWidth, box.w);
    box.h = std::max(kChartMinHeight, box.h);
    return box;
}

// A single address such as "B2" is refused; one cell has to be written "B2:B2". Corners may come
// in any order, as spanning sorts them: "C5:A1" equals "A1:C5".
std::optional<CellRange> chartRange(QStringView text)
{
    const QList<QStringView> corners = text.trimmed().split(QLatin1Char(':'));
    if (corners.size() != 2)
        return std::nullopt;
    const std::optional<CellPos> a = parseAddress(corners[0].trimmed());
    const std::optional<CellPos> b = parseAddress(corners[1].trimmed());
    if (!a || !b)
        return std::nullopt;
    return CellRange::spanning(*a, *b);
}

std::optional<ChartData> chartData(QStringView range, bool hasHeaders, Evaluation &pass)
{
    const std::optional<CellRange> r = chartRange(range);
    if (!r)
        return std::nullopt;
    ChartData data;
    // With headers, A1:C3 takes labels from A2 and A3 and series from columns B and C, leaving the
    // corner A1 unread. A range of a single row then gives series without values, not nullopt.
    const int firstRow = hasHeaders ? r->minRow + 1 : r->minRow;
    const int firstCol = hasHeaders ? r->minCol + 1 : r->minCol;
    for (int row = firstRow; row <= r->maxRow; ++row)
        data.labels.append(hasHeaders ? toText(pass.value(row, r->minCol)) : QString::number(row));
    for (int col = firstCol; col <= r->maxCol; ++col) {
        ChartSeries series;
        if (hasHeaders)
            series.name = toText(pass.value(r->minRow, col));
        // Covers both a range without headers and a header cell that is empty.
        if (series.name.isEmpty())
            series.name = columnLetters(col);
        for (int row = firstRow; row <= r->maxRow; ++row)
            series.values.push_back(chartNumber(pass.value(row, col)));
        data.series.append(std::move(series));
    }
    return data;
}

std::vector<double> sparklineValues(QStringView range, Evaluation &pass)
{
    const QList<QStringView> corners = range.trimmed().split(QLatin1Char(':'));
    if (corners.size() > 2)
        return {};
    // For a single address front and back are the same element, so one cell is read. The corners
    // are deliberately not normalised, unlike in chartRange.
    const std::optional<CellPos> a = parseAddress(corners.front().trimmed());
    const std::optional<CellPos> b = parseAddress(corners.back().trimmed());
    if (!a || !b)
        return {};
    std::vector<double> values;
    for (int row = a->row; row <= b->row; ++row)
        for (int col = a->col; col <= b->col; ++col) {
            const CellValue value = pass.value(row, col);
            // Cells that give no number are left out, not read as 0 as in a chart, so the values
            // around them become neighbours.
            if (value.isNumber())
                values.push_back(value.number);
            else if (value.isText())
                if (const std::optional<double> n = leadingNumber(value.text))
                    values.push_back(*n);
        }
    return values;
}

SparklineShape sparklineShape(QStringView type, const std::vector<double> &values)
{
    SparklineShape shape;
    const auto n = qsizetype(values.size());
    // Besides having nothing to show, a single value would make the line's step divide by n - 1 =
    // 0.
    if (n < 2)
        return shape;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const double min = *lo;
    // Equal values would give a spread of 0 and a division by it; with 1 every share is 0 and the
    // line runs flat along the bottom.
    const double spread = *hi > *lo ? *hi - *lo : 1;
    // The drawing area plus a margin on both sides fills kSparklineBox: 86 + 4 = 90 and 16 + 4 =
    // 20. These must change together.
    constexpr double margin = 2, width = 86, height = 16;
    for (qsizetype i = 0; i < n; ++i) {
        // For 0, 5, 10 the middle share is 0.5. As a bar it is 8 high with its top at 2 + 16 - 8 =
        // 10; as a point it lies at x = 2 + 43 = 45, y = 10. Y grows downwards, hence the
        // inversions, and any type other than "bar" gives a line.
        const double share = (values[i] - min) / spread;
        if (type == QLatin1String("bar")) {
            const double barHeight = share * height;
            shape.bars.append(QRectF(margin + double(i) * width / double(n), margin + height - barHeight,
                                     width / double(n) - 1, barHeight));
        } else {
            shape.points.append(QPointF(margin + double(i) / double(n - 1) * width, margin + (1 - share) * height));
        }
    }
    return shape;
}

namespace ops {

Workbook saveChart(const Workbook &wb, const SheetChart &chart)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        for (qsizetype i = 0; i < sheet.charts.size(); ++i)
            if (sheet.charts.at(i).toObject().value(L("id")).toString() == chart.id) {
                // Replacing in place keeps the chart's rank in the array. The return leaves only
                // the lambda, before the append below.
                sheet.charts.replace(i, chart.toJson());
                return;
            }
        sheet.charts.append(chart.toJson());
    });
}

// Every entry with this id goes, and the others keep their order and stored form. An unknown id
// leaves the array's content as it was.
Workbook removeChart(const Workbook &wb, const QString &id)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        QJsonArray kept;
        for (const QJsonValue &stored : std::as_const(sheet.charts))
            if (stored.toObject().value(L("id")).toString() != id)
                kept.append(stored);
        sheet.charts = kept;
    });
}

Workbook insertSparkline(const Workbook &wb, const QString &address, const QString &range, const QString &type)
{
    const std::optional<CellPos> at = parseAddress(address.trimmed());
    if (!at)
        return wb;
    const QJsonObject line{{L("range"), range.trimmed().toUpper()}, {L("type"), type}};
    // The format is set first because the edit below dereferences the cell at this address and so
    // needs one to exist there.
    Workbook next = setFormat(wb, CellRange::spanning(*at, *at), {{L("sparkline"), line}});
    return editActiveSheet(next, [&](Sheet &sheet) {
        // The text is cleared on a copy that then takes the cell's place, so whoever still holds
        // the former cell keeps its text.
        auto cell = std::make_shared<Cell>(*sheet.cells.get(*at));
        cell->raw.clear();
        sheet.cells.set(at->row, at->col, std::move(cell));
    });
}

} // namespace ops
} // namespace sheets
