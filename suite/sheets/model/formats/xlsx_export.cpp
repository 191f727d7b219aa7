#include "xlsx_export.h"

#include "xlsx_formulas.h"
#include "xlsx_styles.h"

#include "suite/common/table/table_writer.h"
#include "suite/sheets/model/evaluation.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>
#include <numeric>
#include <xlsxwriter.h>

namespace sheets::xlsx {
namespace {

constexpr int kMaxNameLength = 31;

QString validName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        out += QStringView(u"[]:*?/\\").contains(c) ? u'_' : c;
    while (out.startsWith(u'\''))
        out.remove(0, 1);
    while (out.endsWith(u'\''))
        out.chop(1);
    out = out.trimmed();
    if (out.isEmpty())
        out = QStringLiteral("Feuil");
    return out.left(kMaxNameLength);
}

bool isBooleanWord(const QString &raw, bool &value)
{
    const QString word = raw.trimmed();
    if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        value = true;
    else if (word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        value = false;
    else
        return false;
    return true;
}

// A cell as the file gets it, prepared away from the library (which is not to be shared
// between threads): every sheet is evaluated on a core of its own.
struct Prepared
{
    enum Kind : quint8 { Blank, Number, Boolean, Text, FormulaNumber, FormulaText };
    int row, col;
    Kind kind;
    double number = 0;
    QByteArray text, formula;
    const CellFormat *format;
};

std::vector<Prepared> prepareSheet(const Workbook &workbook, int index)
{
    const Sheet &sheet = workbook.sheet(index);
    std::vector<Prepared> out;
    out.reserve(size_t(sheet.cells.size()));
    Evaluation pass(workbook, index);
    sheet.cells.forEach([&](int row, int col, const CellPtr &cell) {
        Prepared p{row, col, Prepared::Blank, 0, {}, {}, cell->format.get()};
        if (cell->raw.isEmpty()) {
            if (!p.format)
                return;
        } else if (cell->isFormula()) {
            p.formula = exportFormula(cell->raw, sheet.namedRanges).toUtf8();
            const CellValue value = pass.value(row, col);
            if (value.isNumber() || value.isBool()) {
                p.kind = Prepared::FormulaNumber;
                p.number = value.isBool() ? (value.boolean ? 1 : 0) : value.number;
            } else {
                p.kind = Prepared::FormulaText;
                p.text = value.text.toUtf8();
            }
        } else if (const std::optional<double> number = wholeNumber(cell->raw)) {
            p.kind = Prepared::Number;
            p.number = *number;
        } else if (bool value = false; isBooleanWord(cell->raw, value)) {
            p.kind = Prepared::Boolean;
            p.number = value ? 1 : 0;
        } else {
            p.kind = Prepared::Text;
            p.text = cell->raw.toUtf8();
        }
        out.push_back(std::move(p));
    });
    return out;
}

class Writer
{
public:
    explicit Writer(lxw_workbook *book) : m_book(book), m_formats(book) {}

    lxw_error writeSheet(const Sheet &sheet, const QString &name, const std::vector<Prepared> &cells)
    {
        lxw_worksheet *ws = workbook_add_worksheet(m_book, name.toUtf8().constData());
        if (!ws)
            return LXW_ERROR_SHEETNAME_ALREADY_USED;
        for (auto it = sheet.colWidths.cbegin(); it != sheet.colWidths.cend(); ++it)
            if (it.key() >= 0 && it.key() < kMaxCols && it.value() >= 0)
                worksheet_set_column_pixels(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), uint32_t(it.value()), nullptr);
        for (auto it = sheet.rowHeights.cbegin(); it != sheet.rowHeights.cend(); ++it)
            if (it.key() >= 1 && it.key() <= kMaxRow && it.value() >= 0)
                worksheet_set_row_pixels(ws, lxw_row_t(it.key() - 1), uint32_t(it.value()), nullptr);
        if (sheet.freezeRows > 0 || sheet.freezeCols > 0)
            worksheet_freeze_panes(ws, lxw_row_t(std::clamp(sheet.freezeRows, 0, kMaxRow - 1)),
                                   lxw_col_t(std::clamp(sheet.freezeCols, 0, kMaxCols - 1)));
        // Merging writes an empty first cell: merges go first, the cells over them.
        for (auto it = sheet.merges.cbegin(); it != sheet.merges.cend(); ++it) {
            const std::optional<CellPos> at = parseAddress(it.key());
            if (!at || (it->rowSpan <= 1 && it->colSpan <= 1))
                continue;
            const int lastRow = std::min(kMaxRow, at->row + std::max(1, it->rowSpan) - 1);
            const int lastCol = std::min(kMaxCols - 1, at->col + std::max(1, it->colSpan) - 1);
            const CellPtr anchor = sheet.cells.get(*at);
            worksheet_merge_range(ws, lxw_row_t(at->row - 1), lxw_col_t(at->col), lxw_row_t(lastRow - 1), lxw_col_t(lastCol), "",
                                  m_formats.formatFor(anchor ? anchor->format.get() : nullptr));
        }
        for (const Prepared &cell : cells)
            if (const lxw_error status = writeCell(ws, cell); status != LXW_NO_ERROR)
                return status;
        return LXW_NO_ERROR;
    }

private:
    lxw_error writeCell(lxw_worksheet *ws, const Prepared &cell)
    {
        const lxw_row_t r = lxw_row_t(cell.row - 1);
        const lxw_col_t c = lxw_col_t(cell.col);
        lxw_format *format = m_formats.formatFor(cell.format);
        switch (cell.kind) {
        case Prepared::Blank:
            return worksheet_write_blank(ws, r, c, format);
        case Prepared::Number:
            return worksheet_write_number(ws, r, c, cell.number, format);
        case Prepared::Boolean:
            return worksheet_write_boolean(ws, r, c, cell.number != 0, format);
        case Prepared::Text:
            return worksheet_write_string(ws, r, c, cell.text.constData(), format);
        case Prepared::FormulaNumber:
            return worksheet_write_formula_num(ws, r, c, cell.formula.constData(), format, cell.number);
        case Prepared::FormulaText:
            return worksheet_write_formula_str(ws, r, c, cell.formula.constData(), format, cell.text.constData());
        }
        return LXW_NO_ERROR;
    }

    lxw_workbook *m_book;
    FormatTable m_formats;
};

void fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
}

} // namespace

QStringList fileSheetNames(const Workbook &workbook)
{
    QStringList names;
    QSet<QString> taken;
    for (const SheetPtr &sheet : workbook.sheets) {
        const QString base = validName(sheet->name);
        QString name = base;
        for (int n = 2; taken.contains(name.toLower()); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            name = base.left(kMaxNameLength - int(suffix.size())) + suffix;
        }
        taken.insert(name.toLower());
        names.append(name);
    }
    return names;
}

bool writeWorkbook(const Workbook &workbook, const QString &path, QString *error)
{
    // The library writes to a file of its own; it is built in a private folder and moved
    // over the target only once complete.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        fail(error, scratch.errorString());
        return false;
    }
    const QByteArray scratchFile = QFile::encodeName(scratch.filePath(QStringLiteral("book.xlsx")));
    const QByteArray tmpdir = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *book = workbook_new_opt(scratchFile.constData(), &options);
    if (!book) {
        fail(error, QStringLiteral("cannot start the workbook"));
        return false;
    }
    const QStringList names = fileSheetNames(workbook);
    std::vector<int> indexes(size_t(workbook.sheets.size()));
    std::iota(indexes.begin(), indexes.end(), 0);
    const std::vector<std::vector<Prepared>> prepared =
        QtConcurrent::blockingMapped(indexes, [&workbook](int i) { return prepareSheet(workbook, i); });
    Writer writer(book);
    lxw_error status = LXW_NO_ERROR;
    for (int i = 0; i < workbook.sheets.size() && status == LXW_NO_ERROR; ++i)
        status = writer.writeSheet(workbook.sheet(i), names.at(i), prepared[size_t(i)]);
    if (status == LXW_NO_ERROR && workbook.activeIndex() > 0)
        if (lxw_worksheet *active = workbook_get_worksheet_by_name(book, names.at(workbook.activeIndex()).toUtf8().constData()))
            worksheet_activate(active);
    const lxw_error closed = workbook_close(book);
    if (status == LXW_NO_ERROR)
        status = closed;
    if (status != LXW_NO_ERROR) {
        fail(error, QString::fromUtf8(lxw_strerror(status)));
        return false;
    }
    QFile built(QString::fromLocal8Bit(scratchFile));
    if (!built.open(QIODevice::ReadOnly)) {
        fail(error, built.errorString());
        return false;
    }
    return table::writeFileAtomically(path, built.readAll(), error);
}

} // namespace sheets::xlsx
