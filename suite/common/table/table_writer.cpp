/*
 * Guards texts that a spreadsheet would run as formulas and writes files so that the target
 * changes only once the bytes are complete. writeXlsxFile builds the workbook in a scratch folder
 * and passes its bytes to writeFileAtomically, which also serves other formats. It does not apply
 * the guard, since its cells are typed as strings; callers writing untyped cells use formulaSafe
 * themselves.
 */
#include "table_writer.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace table {

bool runsAsFormula(const QString &value)
{
    if (value.isEmpty())
        return false;
    const QChar first = value.at(0);
    if (first == u'=' || first == u'@' || first == u'\t' || first == u'\r')
        return true;
    if (first != u'+' && first != u'-')
        return false;
    // "+33 6 00 00 00 01", "-12,5", "+1 (555) 010-0199": a number, not a call.
    for (const QChar c : QStringView(value).mid(1))
        if (!c.isDigit() && !QStringView(u" .,()/+-").contains(c))
            return true;
    return false;
}

namespace {

// A text that is a quote and a formula is guarded too, so that reading takes off exactly
// the quote writing added.
bool needsGuard(const QString &value)
{
    return runsAsFormula(value) || (value.startsWith(u'\'') && runsAsFormula(value.mid(1)));
}

} // namespace

QString formulaSafe(const QString &value)
{
    return needsGuard(value) ? u'\'' + value : value;
}

// "=A1" is stored as "'=A1" and comes back whole. A text that was "'=A1" from the start is stored
// with two quotes and loses one. "'hello" keeps its quote, as "hello" needs no guard.
QString formulaUnguarded(const QString &cell)
{
    return cell.startsWith(u'\'') && needsGuard(cell.mid(1)) ? cell.mid(1) : cell;
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // The order matters: commit, which puts the new file in place of the old, runs only after a
    // full write. On an early exit QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool writeXlsxFile(const QString &path, const QString &sheetName, const QList<QStringList> &rows, QString *error)
{
    // The library writes to a file name of its own choosing; building the workbook in a
    // private folder first keeps the target untouched until the bytes are complete.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        if (error)
            *error = scratch.errorString();
        return false;
    }
    const QByteArray scratchFile = QFile::encodeName(scratch.filePath(QStringLiteral("book.xlsx")));
    // The library's own temporary files go to the scratch folder too. Both names are kept in
    // variables because the library receives raw pointers into them.
    const QByteArray tmpdir = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *workbook = workbook_new_opt(scratchFile.constData(), &options);
    if (!workbook) {
        if (error)
            *error = QStringLiteral("xlsx");
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Skipped cells stay blank, and the later ones keep their column because c still
            // advances.
            if (row.at(c).isEmpty())
                continue;
            worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), row.at(c).toUtf8().constData(), r == 0 ? bold : nullptr);
        }
    }
    // Closing is what writes the file, and it frees the workbook even on failure, so workbook,
    // sheet and bold must not be used after this.
    if (const lxw_error result = workbook_close(workbook); result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    QFile built(QString::fromLocal8Bit(scratchFile));
    if (!built.open(QIODevice::ReadOnly)) {
        if (error)
            *error = built.errorString();
        return false;
    }
    // The bytes are read before scratch goes out of scope and deletes the folder.
    return writeFileAtomically(path, built.readAll(), error);
}

} // namespace table
