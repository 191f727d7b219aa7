/*
 * Names and writes the export file: rows come from exportRows(), get their header, then go to the
 * XLSX or the CSV writer.
 */
#include "task_export.h"

#include "task_queries.h"
#include "suite/common/table/table_reader.h"
#include "suite/common/table/table_writer.h"

namespace tasks {

QString taskExportFileName(TaskExportFormat format)
{
    return format == TaskExportFormat::Xlsx ? QStringLiteral("vellum-taches.xlsx") : QStringLiteral("vellum-taches.csv");
}

bool writeTaskExport(const QString &path, TaskExportFormat format, const TasksState &state, const QDate &today,
                     QString *error)
{
    QList<QStringList> rows = exportRows(state, today);
    // Added before the formats part, so both get the header, and in CSV it passes through
    // formulaSafe like the other cells.
    rows.prepend(exportHeader());
    if (format == TaskExportFormat::Xlsx)
        return table::writeXlsxFile(path, QStringLiteral("Tâches"), rows, error);
    // CSV cells carry no type: a title such as "=1+1" would run as a formula.
    for (QStringList &row : rows)
        for (QString &cell : row)
            cell = table::formulaSafe(cell);
    return table::writeFileAtomically(path, table::writeCsv(rows), error);
}

} // namespace tasks
