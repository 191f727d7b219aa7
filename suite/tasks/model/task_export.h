#pragma once
// The tasks export file: the export rows of the state under their header, as one sheet
// "Tâches" in an XLSX workbook or as CSV.
#include "tasks_state.h"

#include <QDate>

namespace tasks {

enum class TaskExportFormat { Xlsx, Csv };

// "vellum-taches.xlsx" or "vellum-taches.csv".
QString taskExportFileName(TaskExportFormat format);

// Writes the file whole or not at all; on failure error says why.
bool writeTaskExport(const QString &path, TaskExportFormat format, const TasksState &state, const QDate &today,
                     QString *error = nullptr);

} // namespace tasks
