#include "sheet_csv.h"

#include "suite/common/table/table_writer.h"

namespace sheets {

QString csvField(const QString &text, QChar separator)
{
    const bool quote = text.contains(separator) || text.contains(QLatin1Char('"'))
                       || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote)
        return text;
    QString out = text;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

std::optional<QString> sheetToCsv(Evaluation &pass)
{
    const Sheet &sheet = pass.workbook().sheet(pass.sheetIndex());
    const std::optional<CellRange> extent = sheet.cells.extent();
    if (!extent)
        return std::nullopt;
    pass.computeIndependentFormulas();
    QString out;
    for (int row = 1; row <= extent->maxRow; ++row) {
        if (row > 1)
            out += QLatin1String("\r\n");
        for (int col = 0; col <= extent->maxCol; ++col) {
            if (col > 0)
                out += QLatin1Char(',');
            const CellValue value = pass.value(row, col);
            // A text another program would run as a formula goes out behind a quote.
            if (!value.isEmpty())
                out += csvField(value.isText() ? table::formulaSafe(value.text) : exportText(value));
        }
    }
    return out;
}

CsvRead cellsFromCsv(QStringView text)
{
    CsvRead result;
    std::vector<CellMap::Entry> entries;
    if (text.startsWith(QChar(0xfeff)))
        text = text.sliced(1);
    // At most one record a separator: sized once, not grown to twice what it holds.
    entries.reserve(size_t(text.count(u',') + text.count(u'\n') + text.count(u'\r') + 1));
    int row = 1;
    int col = 0;
    QString field;
    bool quoted = false;
    auto endField = [&] {
        // A text of its own size: the field's buffer is reused and has room to spare.
        const QString trimmed = table::formulaUnguarded(QStringView(field).trimmed().toString());
        field.truncate(0);
        if (!trimmed.isEmpty() && !result.tooLarge) {
            if (row > kMaxRow || col >= kMaxCols)
                result.tooLarge = true;
            else {
                auto cell = std::make_shared<Cell>();
                cell->raw = trimmed;
                entries.emplace_back(cellKey(row, col), std::move(cell));
            }
        }
        ++col;
    };
    for (qsizetype i = 0; i < text.size() && !result.tooLarge; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF and a lone CR end a line like LF; fields never span lines.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endField();
            ++row;
            col = 0;
            quoted = false;
        } else if (c == u'"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
                field += QLatin1Char('"');
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            endField();
        } else {
            field += c;
        }
    }
    if (!result.tooLarge)
        endField();
    if (!result.tooLarge)
        result.cells = CellMap::fromEntries(std::move(entries));
    return result;
}

} // namespace sheets
