#pragma once
// CSV exchange of the active sheet. Export writes values (formulas evaluated), import
// reads each field as a typed entry, so formulas come back as formulas.
#include "cell_map.h"
#include "evaluation.h"

#include <QString>
#include <optional>

namespace sheets {

// The pass's sheet as CSV: rows 1..largest row, columns A..largest column, fields joined
// by "," and lines by CR LF, no final line break; nullopt when the sheet has no cells.
// Texts that other programs would run as formulas get a leading quote, which reading
// takes off again.
std::optional<QString> sheetToCsv(Evaluation &pass);
// One field, quoted when it holds the separator, a quote or a line break.
QString csvField(const QString &text, QChar separator = QLatin1Char(','));

struct CsvRead
{
    CellMap cells;
    bool tooLarge = false; // more rows or columns than a sheet can address; cells is empty
};

// Line n is row n; fields are trimmed and empty ones add no cell.
CsvRead cellsFromCsv(QStringView text);

} // namespace sheets
