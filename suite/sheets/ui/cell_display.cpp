#include "cell_display.h"

#include "suite/sheets/model/evaluation.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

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
    // The exact decimal expansion, rounded to maxDecimals; to_chars is far cheaper than a
    // bignum conversion on the paint path.
    char digits[400];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, std::abs(value), std::chars_format::fixed, maxDecimals);
    std::string_view text(digits, size_t(written.ptr - digits));
    if (text.find('.') != std::string_view::npos) {
        while (text.ends_with('0'))
            text.remove_suffix(1);
        if (text.ends_with('.'))
            text.remove_suffix(1);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const bool negative = value < 0 && (whole != "0" || !fraction.empty());
    QString out;
    out.reserve(qsizetype(text.size() + whole.size() / 3 + 2));
    if (negative)
        out += QLatin1Char('-');
    for (size_t i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0)
            out += kNarrowSpace;
        out += QLatin1Char(whole[i]);
    }
    if (!fraction.empty()) {
        out += QLatin1Char(',');
        out += QLatin1String(fraction.data(), qsizetype(fraction.size()));
    }
    return out;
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

namespace sheets {

std::optional<BorderStroke> borderStroke(const QString &css)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)px\\s+(solid|dashed|dotted|double)\\s+(#[0-9a-fA-F]{3,8})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(css);
    if (!m.hasMatch())
        return std::nullopt;
    BorderStroke stroke;
    stroke.width = std::clamp(m.captured(1).toDouble(), 0.5, 8.0);
    const QString style = m.captured(2);
    stroke.style = style == QLatin1String("dashed") ? Qt::DashLine : style == QLatin1String("dotted") ? Qt::DotLine : Qt::SolidLine;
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
    if (!cell.rare().suggestion.isNull())
        lines.append(suggestionPrefix + cell.rare().suggestion);
    return lines.join(QLatin1Char('\n'));
}

} // namespace sheets

namespace sheets {

void paintCellBorders(QPainter &p, const QRect &rect, const CellFormat &format)
{
    const QRectF box = QRectF(rect).adjusted(0, 0, 1, 1);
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
