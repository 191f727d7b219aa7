/*
 * Converts between cell positions and their written form. Column letters are a base-26 number
 * without a zero digit, which explains the plus and minus ones around each conversion. Two parsers
 * serve different needs: parseAddress ignores "$" and checks the limits, while readWrittenRef
 * records where each "$" stood so that WrittenRef::text can write it back.
 */
#include "sheet_address.h"

#include <algorithm>

namespace sheets {

CellRange CellRange::spanning(CellPos a, CellPos b)
{
    return {std::min(a.row, b.row), std::max(a.row, b.row), std::min(a.col, b.col), std::max(a.col, b.col)};
}

QString columnLetters(int col)
{
    QString letters;
    // Taking one off before dividing makes the digits run from A = 1 to Z = 26. Index 27 starts as
    // n = 28: 27 % 26 gives B, n becomes 1 and gives A, so "AB". A negative index never enters the
    // loop.
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

std::optional<int> columnIndex(QStringView letters)
{
    if (letters.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : letters) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'A' && u <= u'Z')
            digit = u - u'A' + 1;
        else if (u >= u'a' && u <= u'z')
            digit = u - u'a' + 1;
        else
            return std::nullopt;
        // "AB" gives 1, then 1 * 26 + 2 = 28, returned as index 27.
        value = value * 26 + digit;
        // Checking after each letter stops long texts early, before value can overflow.
        if (value > kMaxCols)
            return std::nullopt;
    }
    return int(value - 1);
}

QString cellAddress(int row, int col) { return columnLetters(col) + QString::number(row); }

QString WrittenRef::text() const
{
    // Letters come out in upper case, so a reference typed as $b7 is written back as $B7.
    return (colAbsolute ? QStringLiteral("$") : QString()) + columnLetters(col)
        + (rowAbsolute ? QStringLiteral("$") : QString()) + QString::number(row);
}

std::optional<WrittenRef> readWrittenRef(QStringView text, int maxDigits)
{
    WrittenRef ref;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && text[i] == u'$') {
        ref.colAbsolute = true;
        ++i;
    }
    const qsizetype lettersStart = i;
    while (i < n && ((text[i] >= u'A' && text[i] <= u'Z') || (text[i] >= u'a' && text[i] <= u'z')))
        ++i;
    const qsizetype letters = i - lettersStart;
    if (letters == 0 || letters > 3)
        return std::nullopt;
    ref.col = *columnIndex(text.sliced(lettersStart, letters));
    if (i < n && text[i] == u'$') {
        ref.rowAbsolute = true;
        ++i;
    }
    const qsizetype digitsStart = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9')
        ref.row = ref.row * 10 + (text[i++].unicode() - u'0');
    const qsizetype digits = i - digitsStart;
    // The text must be used up completely, so "A1B" fails. Seven digits can still name a row past
    // kMaxRow, or row 0, which is why readRef checks the row afterwards.
    if (digits == 0 || digits > std::min(maxDigits, 7) || i != n)
        return std::nullopt;
    return ref;
}

std::optional<CellPos> parseAddress(QStringView text)
{
    // Letters, then digits, ignoring "$" anywhere.
    qint64 col = 0;
    qint64 row = 0;
    int letters = 0;
    int digits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'$')
            continue;
        // Letters count only until the first digit. Setting bit 0x20 folds an ASCII letter to
        // lower case: "$b$12" gives col 2 and row 12, returned as row 12, column 1.
        if (digits == 0 && ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))) {
            col = col * 26 + ((u | 0x20) - u'a' + 1);
            if (col > kMaxCols)
                return std::nullopt;
            ++letters;
        } else if (letters > 0 && u >= u'0' && u <= u'9') {
            row = row * 10 + (u - u'0');
            if (row > kMaxRow)
                return std::nullopt;
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    // The row < 1 test rejects "A0", since rows start at 1.
    if (letters == 0 || digits == 0 || row < 1)
        return std::nullopt;
    return CellPos{int(row), int(col - 1)};
}

} // namespace sheets
