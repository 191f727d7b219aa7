/*
 * Turns a table into CSV bytes; without rows the result has neither header nor byte-order mark.
 */
#include "csv_export.h"

#include "suite/common/table/table_writer.h"

namespace analytics {

namespace {

void appendRow(QByteArray &out, const QStringList &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        QString cell = table::formulaSafe(cells.at(i));
        // Inner quotes are doubled before the outer ones are added, so a"b is written as "a""b".
        cell.replace(u'"', QStringLiteral("\"\""));
        out += '"';
        out += cell.toUtf8();
        out += '"';
    }
}

} // namespace

QByteArray csvBytes(const CsvTable &table)
{
    if (table.rows.isEmpty())
        return {};
    QByteArray out("\xEF\xBB\xBF");
    appendRow(out, table.header);
    for (const QStringList &row : table.rows) {
        out += '\n';
        appendRow(out, row);
    }
    return out;
}

} // namespace analytics
