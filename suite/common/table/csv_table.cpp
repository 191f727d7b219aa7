/*
 * Turns CSV bytes into rows of texts and rows back into CSV bytes. readCsv decodes the data, picks
 * the separator from the first line, then passes over the characters once, with a flag for being
 * inside quotes; endRow closes each row and applies the row limit. writeCsv always separates with
 * commas, whatever separator a file was read with.
 */
#include "table_reader.h"

#include <QStringDecoder>

namespace table {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80–0x9F.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString decodeText(QByteArray data)
{
    // Removed ahead of both decodings, or the Windows-1252 fallback would show the mark as three
    // stray characters.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Stateless: a sequence cut short at the end is an error, not held for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    // One bad sequence discards the whole UTF-8 result. Each byte becomes one character here, so
    // the sizes match: 0x80 takes entry 0, the euro sign, and 0xE9 stays U+00E9.
    text.resize(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data.at(i));
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

namespace {

// Separators and line breaks inside quotes do not count, so a;b;"1,5" has two semicolons and no
// comma. A tie goes to the comma. A doubled quote flips the flag twice and changes nothing.
QChar guessSeparator(const QString &text)
{
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? QChar(u';') : QChar(u',');
}

bool needsQuotes(const QString &field)
{
    for (const QChar c : field)
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    return false;
}

} // namespace

ReadResult readCsv(const QByteArray &data, const Limits &limits)
{
    ReadResult result;
    if (data.size() > limits.maxFileBytes) {
        result.error = ReadError::TooLarge;
        return result;
    }
    const QString text = decodeText(data);
    const QChar separator = guessSeparator(text);
    QStringList row;
    QString field;
    bool quoted = false;
    bool rowHasContent = false;
    auto endRow = [&] {
        row.append(field);
        field.clear();
        // A blank line is one empty field without content and is skipped, not counted as dropped.
        // A line holding just a separator has two fields and is kept, as is a lone pair of quotes.
        if (rowHasContent || row.size() > 1) {
            if (result.table.rows.size() < limits.maxRows)
                result.table.rows.append(row);
            else
                ++result.table.droppedRows;
        }
        row.clear();
        rowHasContent = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote stands for one, so "a""b" reads a"b; a single one
                // closes the quoted part.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            rowHasContent = true;
        } else if (c == separator) {
            row.append(field);
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            // CR LF, a lone CR and a lone LF each end one row.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            endRow();
        } else {
            field += c;
            rowHasContent = true;
        }
    }
    // Keeps a last row that has no line break after it. After a final line break all three are
    // empty and no row is added.
    if (rowHasContent || !row.isEmpty() || !field.isEmpty())
        endRow();
    return result;
}

QByteArray writeCsv(const QList<QStringList> &rows)
{
    QString out;
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i)
                out += u',';
            const QString &field = row.at(i);
            if (needsQuotes(field)) {
                QString escaped = field;
                escaped.replace(QLatin1String("\""), QLatin1String("\"\""));
                out += u'"' + escaped + u'"';
            } else {
                out += field;
            }
        }
        // The last row gets a line end too. An empty row becomes a blank line, which readCsv
        // skips.
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

} // namespace table
