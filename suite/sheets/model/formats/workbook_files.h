#pragma once
// Workbooks read from the files other programs write: CSV (one sheet), XLSX (every sheet
// with formulas, formats, merges and sizes) and XLS (the values of every sheet). A file
// is never trusted: sizes, entry counts, cell counts and positions are capped, and a
// file that cannot be read gives an error and no workbook.
#include "suite/sheets/model/workbook.h"

#include <QByteArray>
#include <QString>

namespace sheets {

enum class ImportError { None, UnsupportedFormat, TooLarge, Unreadable };

struct ImportLimits
{
    qint64 maxFileBytes = qint64(256) * 1024 * 1024;
    qint64 maxPartBytes = qint64(1) * 1024 * 1024 * 1024;
    qint64 maxCells = 20'000'000;
    int maxDecodeMs = 60'000;
};

struct WorkbookRead
{
    Workbook workbook;
    ImportError error = ImportError::None;
    bool ok() const { return error == ImportError::None; }
};

// By the file's extension: .csv, .xlsx or .xls (any case).
WorkbookRead readWorkbookFile(const QString &path, const ImportLimits &limits = {});
// What the caller will use: FirstSheet reads the other sheets only when the first one's
// formulas refer to them (a conversion to CSV writes the first sheet alone).
enum class WorkbookPart { All, FirstSheet };
WorkbookRead readXlsxWorkbook(const QByteArray &data, const ImportLimits &limits = {}, WorkbookPart part = WorkbookPart::All);
WorkbookRead readXlsWorkbook(const QString &path, const ImportLimits &limits = {});
bool isWorkbookFile(const QString &path);

} // namespace sheets
