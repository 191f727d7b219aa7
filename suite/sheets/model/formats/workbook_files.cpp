/*
 * Turns a CSV, XLSX or XLS file into a WorkbookRead, choosing the reader by suffix and giving it
 * the size and cell limits it takes. CSV and XLSX are parsed from bytes read here, while XLS goes
 * by path to a table decoder whose JSON is then built into sheets. A failure at any step returns
 * through failed(), so callers check ok() before using the workbook. Rows count from 1 and columns
 * from 0.
 */
#include "workbook_files.h"

#include "suite/common/table/table_reader.h"
#include "suite/sheets/model/cell_value.h"
#include "suite/sheets/model/sheet_csv.h"
#include "suite/sheets/model/workbook_ops.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sheets {
namespace {

WorkbookRead failed(ImportError error)
{
    WorkbookRead read;
    read.error = error;
    return read;
}

ImportError importError(table::ReadError error)
{
    switch (error) {
    case table::ReadError::None: return ImportError::None;
    case table::ReadError::UnsupportedFormat: return ImportError::UnsupportedFormat;
    case table::ReadError::TooLarge: return ImportError::TooLarge;
    case table::ReadError::Unreadable: return ImportError::Unreadable;
    }
    // Reached only by a value outside the enumerators above; it counts as a failure, not as None.
    return ImportError::Unreadable;
}

WorkbookRead readCsvWorkbook(const QByteArray &bytes)
{
    const CsvRead csv = cellsFromCsv(table::decodeText(bytes));
    if (csv.tooLarge)
        return failed(ImportError::TooLarge);
    WorkbookRead read;
    // The cells go into sheet 0 of a default workbook, so an empty CSV still gives a workbook.
    read.workbook = ops::setCells(Workbook::createDefault(), 0, csv.cells);
    return read;
}

} // namespace

bool isWorkbookFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls");
}

WorkbookRead readXlsWorkbook(const QString &path, const ImportLimits &limits)
{
    table::Limits decode;
    decode.maxFileBytes = limits.maxFileBytes;
    decode.maxPartBytes = limits.maxPartBytes;
    decode.maxRows = kMaxRow;
    decode.maxDecodeMs = limits.maxDecodeMs;
    QByteArray json;
    if (const table::ReadError error = table::decodeXls(path, {QStringLiteral("--workbook")}, decode, json);
        error != table::ReadError::None)
        return failed(importError(error));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return failed(ImportError::Unreadable);
    WorkbookRead read;
    // One budget for all sheets together, spent on non-empty cells: with maxCells 2, the third one
    // fails the whole import.
    qint64 budget = limits.maxCells;
    for (const QJsonValue &entry : document.object().value(QLatin1String("sheets")).toArray()) {
        const QJsonObject object = entry.toObject();
        QString name = object.value(QLatin1String("name")).toString().trimmed();
        if (name.isEmpty())
            name = QStringLiteral("Feuil%1").arg(read.workbook.sheets.size() + 1);
        Sheet sheet = Sheet::create(name);
        std::vector<CellMap::Entry> cells;
        for (const QJsonValue &rowValue : object.value(QLatin1String("rows")).toArray()) {
            const QJsonArray pair = rowValue.toArray();
            const int row = pair.at(0).toInt();
            const QJsonArray values = pair.at(1).toArray();
            // Each row is a pair of its number and its values. A malformed pair reads as row 0 and
            // is refused here too. This check must come before cellKey, so that keys are made only
            // for positions inside the grid.
            if (row < 1 || row > kMaxRow || values.size() > kMaxCols)
                return failed(ImportError::TooLarge);
            for (int col = 0; col < values.size(); ++col) {
                const QJsonValue value = values.at(col);
                // Numbers become text because a cell keeps its content as raw text; null gives an
                // empty text and takes no cell.
                QString raw = value.isDouble() ? numberToText(value.toDouble()) : value.toString();
                if (raw.isEmpty())
                    continue;
                if (--budget < 0)
                    return failed(ImportError::TooLarge);
                auto cell = std::make_shared<Cell>();
                cell->raw = std::move(raw);
                cells.emplace_back(cellKey(row, col), std::move(cell));
            }
        }
        sheet.cells = CellMap::fromEntries(std::move(cells));
        read.workbook.sheets.append(std::make_shared<const Sheet>(std::move(sheet)));
    }
    if (read.workbook.sheets.isEmpty())
        return failed(ImportError::Unreadable);
    return read;
}

WorkbookRead readWorkbookFile(const QString &path, const ImportLimits &limits)
{
    if (!isWorkbookFile(path))
        return failed(ImportError::UnsupportedFormat);
    const QString suffix = QFileInfo(path).suffix().toLower();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(ImportError::Unreadable);
    if (file.size() > limits.maxFileBytes)
        return failed(ImportError::TooLarge);
    // The decoder opens the file itself, so the open and size checks above serve as an early exit
    // for XLS.
    if (suffix == QLatin1String("xls"))
        return readXlsWorkbook(path, limits);
    // The read is bounded as well: a file that grows after the size check brings in at most one
    // byte past the limit.
    const QByteArray bytes = file.read(limits.maxFileBytes + 1);
    // read() returns plain bytes even when it fails, so the error state is what tells a failed
    // read from an empty file.
    if (file.error() != QFileDevice::NoError)
        return failed(ImportError::Unreadable);
    return suffix == QLatin1String("csv") ? readCsvWorkbook(bytes) : readXlsxWorkbook(bytes, limits);
}

} // namespace sheets
