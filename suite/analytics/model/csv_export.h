#pragma once
// The dashboards' CSV files: a UTF-8 byte-order mark, a header row, every value between
// double quotes (inner quotes doubled), rows joined by line feeds. A value a spreadsheet
// would run as a formula is written behind a quote.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace analytics {

struct CsvTable
{
    QStringList header;
    QList<QStringList> rows;
    QString fileName;

    bool isEmpty() const { return rows.isEmpty(); }
};

// Empty for a table without rows: nothing is written for an empty list.
QByteArray csvBytes(const CsvTable &table);

} // namespace analytics
