/*
 * Builds a pivot table from a sheet and writes it out as CSV. The first row supplies the field
 * names and the rows below become lists of texts, one per field. The computation sorts the
 * distinct keys, then sends each numeric value to four accumulators: its cell, its row, its column
 * and the whole. The chosen aggregate is read from them only at the end. Settings refer to fields
 * by index, and an index outside the field list means no field.
 */
#include "pivot_table.h"

#include "cell_value.h"
#include "sheet_csv.h"
#include "suite/common/table/table_writer.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace sheets {
namespace {

// Keeps what every aggregate needs, so one pass over the data serves them all. The infinite
// starting bounds let the first value replace both.
struct Bucket
{
    double sum = 0;
    int count = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();

    void add(double x)
    {
        sum += x;
        ++count;
        min = std::min(min, x);
        max = std::max(max, x);
    }
    double value(PivotAggregate aggregate) const
    {
        // A combination without values shows 0, instead of an infinite bound or a division by
        // zero.
        if (count == 0)
            return 0;
        switch (aggregate) {
        case PivotAggregate::Sum: return sum;
        case PivotAggregate::Count: return count;
        case PivotAggregate::Mean: return sum / count;
        case PivotAggregate::Min: return min;
        case PivotAggregate::Max: return max;
        }
        return 0;
    }
};

// A French user types 12,5 and sees 12,5 in the grid: the first comma is read as the
// decimal point, as the grid does, so the pivot does not sum 12.
std::optional<double> typedNumber(QString text)
{
    // With a point present the text is left alone, so in "1,234.5" the comma is not turned into a
    // second point.
    if (!text.contains(QLatin1Char('.')))
        if (const qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0)
            text[comma] = QLatin1Char('.');
    return leadingNumber(text);
}

QStringList sortedKeys(const QList<QStringList> &rows, int field)
{
    QStringList keys;
    for (const QStringList &row : rows)
        keys.append(row.at(field));
    // unique removes only neighbouring duplicates, so the sort must come first. Keys are compared
    // as text: "10" comes before "9".
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace

PivotSource pivotSource(const Sheet &sheet)
{
    PivotSource source;
    // Columns with a blank header are skipped, so fields and columns stay parallel: headers in
    // columns 0 and 2 give fields 0 and 1, and field 1 reads column 2.
    for (int col = 0; col < kGridCols; ++col)
        if (const CellPtr cell = sheet.cells.get(1, col)) {
            const QString name = cell->raw.trimmed();
            if (!name.isEmpty()) {
                source.fields.append(name);
                source.columns.append(col);
            }
        }
    // The loop below takes the first named column, so there must be one.
    if (source.fields.isEmpty())
        return source;
    for (int row = 2; row <= kPivotLastRow; ++row) {
        const CellPtr first = sheet.cells.get(row, source.columns.front());
        // An empty cell in the first named column ends the data, even if other columns go on.
        if (!first || first->raw.isEmpty())
            break;
        QStringList texts;
        for (int col : source.columns) {
            const CellPtr cell = sheet.cells.get(row, col);
            // A missing cell becomes an empty text, so each row has one entry per field and
            // computePivot can index it by field.
            texts.append(cell ? cell->raw : QString());
        }
        source.rows.append(texts);
    }
    return source;
}

PivotSettings defaultPivotSettings(const PivotSource &source)
{
    const auto n = source.fields.size();
    // The first three fields fill the settings in turn, with -1 where the source has too few.
    // computePivot returns nothing without a row or value field, but does without a column field.
    return PivotSettings{n > 0 ? 0 : -1, n > 1 ? 1 : -1, n > 2 ? 2 : -1, PivotAggregate::Sum};
}

std::optional<PivotResult> computePivot(const PivotSource &source, const PivotSettings &settings)
{
    const auto fieldCount = int(source.fields.size());
    const auto valid = [&](int field) { return field >= 0 && field < fieldCount; };
    if (!valid(settings.rowField) || !valid(settings.valueField))
        return std::nullopt;
    const bool byColumn = valid(settings.columnField);
    PivotResult result;
    result.aggregate = settings.aggregate;
    result.rowKeys = sortedKeys(source.rows, settings.rowField);
    // Without a column field, all values fall into a single column called "Total".
    result.columnKeys = byColumn ? sortedKeys(source.rows, settings.columnField) : QStringList{QStringLiteral("Total")};

    QHash<QString, int> rowIndex, columnIndex;
    for (int i = 0; i < result.rowKeys.size(); ++i)
        rowIndex.insert(result.rowKeys[i], i);
    for (int i = 0; i < result.columnKeys.size(); ++i)
        columnIndex.insert(result.columnKeys[i], i);
    const auto rows = size_t(result.rowKeys.size()), columns = size_t(result.columnKeys.size());
    // Cells lie row after row in one vector: with 3 columns, row 2 and column 1 are at 2 * 3 + 1 =
    // 7.
    std::vector<Bucket> cells(rows * columns), rowBuckets(rows), columnBuckets(columns);
    Bucket whole;
    for (const QStringList &row : source.rows) {
        const std::optional<double> x = typedNumber(row.at(settings.valueField));
        // Values that are not numbers count nowhere, not even in Count. Their keys were collected
        // beforehand, so a row with no numbers still appears, with 0.
        if (!x)
            continue;
        const auto r = size_t(rowIndex.value(row.at(settings.rowField)));
        const auto c = byColumn ? size_t(columnIndex.value(row.at(settings.columnField))) : 0;
        cells[r * columns + c].add(*x);
        // Totals gather the values themselves, because aggregates cannot be combined afterwards:
        // with 10 in one cell and 20 and 30 in another the mean is 20, while averaging the cell
        // means would give 17.5.
        rowBuckets[r].add(*x);
        columnBuckets[c].add(*x);
        whole.add(*x);
    }
    const PivotAggregate a = settings.aggregate;
    result.cells.assign(rows, std::vector<double>(columns));
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns; ++c)
            result.cells[r][c] = cells[r * columns + c].value(a);
        result.rowTotals.push_back(rowBuckets[r].value(a));
    }
    for (const Bucket &b : columnBuckets)
        result.columnTotals.push_back(b.value(a));
    result.grandTotal = whole.value(a);
    return result;
}

QString pivotValueText(double value, PivotAggregate aggregate, const QLocale &locale)
{
    if (aggregate == PivotAggregate::Count)
        return locale.toString(qint64(value));
    const double rounded = std::round(value * 100) / 100;
    // -0.001 rounds to negative zero, which equals 0 and is replaced so that no minus sign shows.
    // The shortest form writes 12.5 without a trailing zero.
    return locale.toString(rounded == 0 ? 0.0 : rounded, 'f', QLocale::FloatingPointShortest);
}

QString pivotCsv(const PivotResult &result, const QString &rowFieldName, const QLocale &locale)
{
    // Field names and keys come from the sheet, so they pass through formulaSafe. csvField comes
    // last so that it handles the text as finally written.
    const auto field = [](const QString &text) { return csvField(table::formulaSafe(text), QLatin1Char(';')); };
    const auto number = [&](double x) { return csvField(pivotValueText(x, result.aggregate, locale), QLatin1Char(';')); };
    QStringList lines;
    QStringList header{field(rowFieldName.isEmpty() ? QStringLiteral("Ligne") : rowFieldName)};
    for (const QString &key : result.columnKeys)
        header.append(field(key));
    header.append(QStringLiteral("Total"));
    lines.append(header.join(QLatin1Char(';')));
    // Row keys, cells and row totals have equal lengths, so one index serves all three. Each line
    // holds its key, one number per column and the row total, matching the header.
    for (size_t r = 0; r < result.rowTotals.size(); ++r) {
        QStringList line{field(result.rowKeys.at(qsizetype(r)))};
        for (double x : result.cells[r])
            line.append(number(x));
        line.append(number(result.rowTotals[r]));
        lines.append(line.join(QLatin1Char(';')));
    }
    QStringList totals{QStringLiteral("Total")};
    for (double x : result.columnTotals)
        totals.append(number(x));
    totals.append(number(result.grandTotal));
    lines.append(totals.join(QLatin1Char(';')));
    // The leading U+FEFF is a byte order mark, by which spreadsheet programs recognise the
    // encoding once the text is saved as UTF-8.
    return QChar(0xfeff) + lines.join(QLatin1Char('\n'));
}

} // namespace sheets
