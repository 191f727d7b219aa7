/*
 * Recognises dates, percentages and currency amounts in typed text and turns them into a raw text
 * plus a number format. The tests run from the most specific shape down, and an entry that fits
 * none is stored exactly as typed. Committing an entry writes the raw text first and then lays the
 * format over the resulting cell.
 */
#include "entry_shape.h"

#include "cell_value.h"
#include "workbook_ops.h"

#include <QRegularExpression>

namespace sheets {

std::optional<EntryShape> readEntryShape(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('=')))
        return std::nullopt;
    static const QRegularExpression date(QStringLiteral("^\\d{1,2}[/-]\\d{1,2}[/-]\\d{4}$"));
    if (date.match(text).hasMatch())
        return EntryShape{text, QStringLiteral("date")};
    if (text.endsWith(QLatin1Char('%'))) {
        // "12,5%" loses its sign, becomes "12.5" and is stored as "0.125".
        QString rest = text.chopped(1);
        if (const qsizetype comma = rest.indexOf(QLatin1Char(',')); comma >= 0)
            rest[comma] = QLatin1Char('.');
        if (const std::optional<double> p = leadingNumber(rest))
            return EntryShape{numberToText(*p / 100), QStringLiteral("percent")};
        return std::nullopt;
    }
    QString compact = text;
    // Plain, no-break and narrow no-break spaces may group the digits or precede the symbol; the
    // pattern below allows none of them.
    compact.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
    if (const qsizetype comma = compact.indexOf(QLatin1Char(',')); comma >= 0)
        compact[comma] = QLatin1Char('.');
    static const QRegularExpression currency(QStringLiteral("^(?:[€$]([\\d.,]+)|([\\d.,]+)[€$])$"));
    const QRegularExpressionMatch m = currency.match(compact);
    if (!m.hasMatch())
        return std::nullopt;
    // Group 1 holds the digits after a leading symbol, group 2 those before a trailing one.
    const QString digits = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    // The digits as typed (1234.50), so the entry reads back the way it was written.
    if (leadingNumber(digits))
        return EntryShape{digits, QStringLiteral("currency")};
    return std::nullopt;
}

Workbook ops::commitEntry(const Workbook &wb, int row, int col, const QString &text)
{
    const std::optional<EntryShape> shape = readEntryShape(text);
    if (!shape)
        return setCellText(wb, row, col, text);
    const Workbook withText = setCellText(wb, row, col, shape->raw);
    return setFormat(withText, CellRange{row, row, col, col}, {{QStringLiteral("numberFormat"), shape->numberFormat}});
}

} // namespace sheets
