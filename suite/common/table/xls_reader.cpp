/*
 * Reads the first worksheet through FreeXL, cell by cell, into rows that all have the sheet's full
 * column count.
 */
#include "table_reader.h"

#include <QFile>
#include <freexl.h>

namespace table {
namespace {

QString cellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
        return QString::number(cell.value.double_value, 'g', 15);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return {};
    }
}

// Closes the workbook on each way out of the reader. It must not be copied, or the same handle
// would be closed twice.
struct Handle
{
    const void *xls = nullptr;
    ~Handle()
    {
        if (xls)
            freexl_close(xls);
    }
};

} // namespace

ReadResult readXls(const QString &path, const Limits &limits)
{
    ReadResult result;
    // A missing file has size 0, passes here and fails at the opening below.
    if (QFile(path).size() > limits.maxFileBytes) {
        result.error = ReadError::TooLarge;
        return result;
    }
    Handle handle;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The order is required: the sheet must be selected before its dimensions or cells are read,
    // and the first failure skips the calls after it.
    if (freexl_open(QFile::encodeName(path).constData(), &handle.xls) != FREEXL_OK
        || freexl_select_active_worksheet(handle.xls, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle.xls, &rows, &columns) != FREEXL_OK) {
        result.error = ReadError::Unreadable;
        return result;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        bool any = false;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            // The cell is looked at only when the call succeeded; otherwise the text stays empty
            // and the column keeps its place.
            const QString text = freexl_get_cell_value(handle.xls, r, c, &cell) == FREEXL_OK ? cellText(cell) : QString();
            any = any || !text.isEmpty();
            row.append(text);
        }
        // Rows without any text are left out and do not count towards the limit or the dropped
        // rows.
        if (!any)
            continue;
        if (result.table.rows.size() < limits.maxRows)
            result.table.rows.append(row);
        else
            ++result.table.droppedRows;
    }
    return result;
}

} // namespace table
