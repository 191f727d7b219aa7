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

} // namespace sheets
