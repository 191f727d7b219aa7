#include "cell_display.h"

#include "suite/sheets/model/evaluation.h"

#include <QRegularExpression>
#include <cmath>

namespace sheets {

namespace {

const QChar kNarrowSpace(0x202F);
const QChar kNoBreakSpace(0x00A0);

} // namespace

QString frenchNumber(double value, int maxDecimals, bool grouped)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    QString text = QString::number(std::abs(value), 'f', maxDecimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, kNarrowSpace);
    const bool negative = value < 0 && (whole != QLatin1String("0") || !fraction.isEmpty());
    return (negative ? QStringLiteral("-") : QString()) + whole
        + (fraction.isEmpty() ? QString() : QLatin1Char(',') + fraction);
}

QString displayValue(const CellValue &value, const QString &numberFormat)
{
    if (value.isBool())
        return value.boolean ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
    if (!value.isNumber())
        return value.text;
    const double x = value.number;
    if (numberFormat == QLatin1String("currency")) {
        QString text = QString::number(std::abs(x), 'f', 2);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        QString whole = text.left(point);
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, kNarrowSpace);
        return (x < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') + text.mid(point + 1) + kNoBreakSpace
            + QStringLiteral("€");
    }
    if (numberFormat == QLatin1String("percent"))
        return frenchNumber(x * 100, 2, true) + kNoBreakSpace + QLatin1Char('%');
    if (numberFormat == QLatin1String("number"))
        return frenchNumber(x, 3, true);
    if (std::isfinite(x) && x == std::floor(x) && std::abs(x) < 1e15)
        return QString::number(qint64(x));
    return frenchNumber(x, 10, true);
}

std::optional<EntryShape> readEntryShape(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('=')))
        return std::nullopt;
    static const QRegularExpression date(QStringLiteral("^\\d{1,2}[/-]\\d{1,2}[/-]\\d{4}$"));
    if (date.match(text).hasMatch())
        return EntryShape{text, QStringLiteral("date")};
    if (text.endsWith(QLatin1Char('%'))) {
        QString rest = text.chopped(1);
        rest.replace(rest.indexOf(QLatin1Char(',')), rest.contains(QLatin1Char(',')) ? 1 : 0, QStringLiteral("."));
        if (const std::optional<double> p = leadingNumber(rest))
            return EntryShape{numberToText(*p / 100), QStringLiteral("percent")};
        return std::nullopt;
    }
    QString compact = text;
    compact.remove(QLatin1Char(' ')).remove(kNoBreakSpace).remove(kNarrowSpace);
    if (const qsizetype comma = compact.indexOf(QLatin1Char(',')); comma >= 0)
        compact[comma] = QLatin1Char('.');
    static const QRegularExpression currency(QStringLiteral("^(?:[€$]([\\d.,]+)|([\\d.,]+)[€$])$"));
    const QRegularExpressionMatch m = currency.match(compact);
    if (m.hasMatch()) {
        const QString digits = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (const std::optional<double> n = leadingNumber(digits))
            return EntryShape{numberToText(*n), QStringLiteral("currency")};
    }
    return std::nullopt;
}

CellPos jumpFrom(const Sheet &sheet, CellPos from, int dRow, int dCol)
{
    CellPos pos = from;
    for (;;) {
        const CellPos next{pos.row + dRow, pos.col + dCol};
        if (next.row < 1 || next.row > kGridRows || next.col < 0 || next.col >= kGridCols)
            return pos;
        pos = next;
        const CellPtr cell = sheet.cells.get(pos.row, pos.col);
        if (cell && !cell->raw.isEmpty())
            return pos;
    }
}

SelectionSummary summarize(Evaluation &evaluation, const CellRange &range)
{
    SelectionSummary s;
    s.rows = range.maxRow - range.minRow + 1;
    s.cols = range.maxCol - range.minCol + 1;
    const Sheet &sheet = evaluation.workbook().sheet(evaluation.sheetIndex());
    // Only stored cells can hold a value: walk the records, not the whole block.
    sheet.cells.forEachInRows(range.minRow, range.maxRow, [&](int row, int col, const CellPtr &) {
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
        s.min = s.numbers ? std::min(s.min, *n) : *n;
        s.max = s.numbers ? std::max(s.max, *n) : *n;
        s.sum += *n;
        ++s.numbers;
    });
    return s;
}

CellRange mergeBlockAt(const Sheet &sheet, int row, int col)
{
    QString key = cellAddress(row, col);
    if (!sheet.merges.contains(key)) {
        const std::optional<QString> covering = sheet.coveringMerge(row, col);
        if (!covering)
            return CellRange{row, row, col, col};
        key = *covering;
    }
    const std::optional<CellPos> top = parseAddress(key);
    const MergeSpan span = sheet.merges.value(key);
    return CellRange{top->row, top->row + span.rowSpan - 1, top->col, top->col + span.colSpan - 1};
}

} // namespace sheets
