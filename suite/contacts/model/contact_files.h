#pragma once
// Contacts to and from files: CSV export, and reading entries from .vcf, .csv, .xlsx or
// .xls files for import.
#include "contacts_state.h"
#include "suite/common/table/table_reader.h"

namespace contacts {

// One row per contact: the fixed columns, then one per custom field. Values that a
// spreadsheet would run as a formula are written behind a quote, which reading takes off.
QByteArray writeCsv(const QList<Contact> &contacts, const QList<ContactGroup> &groups,
                    const QList<CustomFieldDef> &fieldDefs);

// Rows with an e-mail, or both names, under the headers' known aliases.
QList<Contact> entriesFromTable(const QList<QStringList> &rows);

enum class FileError { None, Unsupported, Unreadable, TooLarge };

struct FileEntries
{
    QList<Contact> entries;
    FileError error = FileError::None;
    int droppedRows = 0; // rows beyond the import cap
};

constexpr qint64 kMaxImportBytes = 20 * 1024 * 1024;
constexpr int kMaxImportRows = 50000;

FileEntries readEntriesFile(const QString &path);
bool isImportFile(const QString &path);

} // namespace contacts
