/*
 * Builds the XML parts of an XLSX package from a workbook, zips them in memory and hands the bytes
 * to an atomic file write. Each sheet is first evaluated into a flat list of Prepared cells, in
 * parallel. One thread then numbers the styles across all sheets, and the sheets' XML is written
 * in parallel from those lists. This order matters: sheetXml needs the style numbers, and the
 * styles part must be made after the last cell has been numbered. Sheet n has to carry the same
 * number in the workbook, relationship, content type and part names.
 */
#include "xlsx_export.h"

#include "xlsx_formulas.h"
#include "xlsx_rules.h"
#include "xlsx_styles.h"

#include "suite/common/table/table_writer.h"
#include "suite/sheets/model/evaluation.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <charconv>
#include <cmath>
#include <numeric>
#include <zip.h>

namespace sheets::xlsx {
namespace {

constexpr int kMaxNameLength = 31;

// Replaces forbidden characters one for one, so "Q1/Q2" becomes "Q1_Q2", then strips outer
// apostrophes and spaces before cutting to length. Two sheets may still get the same result;
// fileSheetNames tells them apart.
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

// The whole trimmed text must be the word: " true " counts, "true story" does not. The value is
// left untouched when the answer is false.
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

// A cell as the file gets it, prepared for every sheet on a core of its own.
struct Prepared
{
    enum Kind : quint8 { Blank, Number, Boolean, Text, FormulaNumber, FormulaBoolean, FormulaText };
    // Rows count from 1 and columns from 0, as in the sheet's cell map.
    int row, col;
    Kind kind;
    // Booleans use this too, as 1 or 0.
    double number = 0;
    // Escaped once while preparing, so sheetXml can join them into the XML as they are.
    QByteArray text, formula; // escaped
    // Borrowed from the workbook's cell and null when it has no format; the workbook must outlive
    // this list.
    const CellFormat *format;
    // Stays 0 until writeWorkbook numbers the styles.
    int style = 0;
};

std::vector<Prepared> prepareSheet(const Workbook &workbook, int index)
{
    const Sheet &sheet = workbook.sheet(index);
    std::vector<Prepared> out;
    out.reserve(size_t(sheet.cells.size()));
    // Each call has its own Evaluation, so sheets prepared at the same time share no evaluation
    // pass.
    Evaluation pass(workbook, index);
    pass.computeIndependentFormulas();
    sheet.cells.forEach([&](int row, int col, const CellPtr &cell) {
        Prepared p{row, col, Prepared::Blank, 0, {}, {}, cell->format.get()};
        // An empty cell is worth writing only for its format; without one it is left out of the
        // file.
        if (cell->raw.isEmpty()) {
            if (!p.format)
                return;
        } else if (cell->isFormula()) {
            // The named ranges are passed so that a name in the formula is written as the range it
            // stands for.
            p.formula = escaped(exportFormula(cell->raw, sheet.namedRanges));
            const CellValue value = pass.value(row, col);
            if (value.isBool()) {
                p.kind = Prepared::FormulaBoolean;
                p.number = value.boolean ? 1 : 0;
            } else if (value.isNumber() && std::isfinite(value.number)) {
                // XLSX has no number form for infinity or NaN, so a result that is not finite
                // falls through to the text case.
                p.kind = Prepared::FormulaNumber;
                p.number = value.number;
            } else {
                p.kind = Prepared::FormulaText;
                p.text = escaped(toText(value));
            }
        } else if (const std::optional<double> number = wholeNumber(cell->raw)) {
            // Tried before the text case, so "2,5" goes out as the number 2.5. Text that looks
            // like a date is refused by wholeNumber and stays text.
            p.kind = Prepared::Number;
            p.number = *number;
        } else if (bool value = false; isBooleanWord(cell->raw, value)) {
            p.kind = Prepared::Boolean;
            p.number = value ? 1 : 0;
        } else {
            p.kind = Prepared::Text;
            p.text = escaped(cell->raw);
        }
        out.push_back(std::move(p));
    });
    return out;
}

// to_chars gives the shortest text that reads back as the same double, with a point whatever the
// locale. Callers must pass finite values, as it would write "inf" or "nan" for others.
void appendNumber(QByteArray &out, double value)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? end - buffer : 0);
}

void appendInt(QByteArray &out, qint64 value)
{
    char buffer[24];
    // A qint64 takes at most 20 characters, so the buffer cannot run out and the error code needs
    // no check.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end - buffer);
}

// The other programs' width in characters that reads back as px.
double widthOf(int px)
{
    // The added half pixel guards against truncation: 64 px gives about 9.144, and (9.144 * 256 +
    // 18) / 256 * 7 is about 64.5, which truncates to 64 rather than risking 63.
    return px <= 0 ? 0 : ((px + 0.5) * 256 / 7 - 18) / 256;
}

// Writes the elements in the order the schema fixes: views, column widths, cells, merges, then
// format rules. Cells must come grouped by row in ascending order, because a row is opened once
// and the walk over the heights never goes back.
QByteArray sheetXml(const Sheet &sheet, const std::vector<Prepared> &cells, bool active, int firstDxf)
{
    QByteArray out;
    out.reserve(qsizetype(cells.size()) * 48 + 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    out += active ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">" : "<sheetViews><sheetView workbookViewId=\"0\">";
    // The limits leave at least one row and one column unfrozen, so the top left cell of the
    // scrolling pane is still inside the grid.
    const int freezeRows = std::clamp(sheet.freezeRows, 0, kMaxRow - 1), freezeCols = std::clamp(sheet.freezeCols, 0, kMaxCols - 1);
    if (freezeRows > 0 || freezeCols > 0) {
        out += "<pane";
        if (freezeCols > 0)
            out += " xSplit=\"" + QByteArray::number(freezeCols) + "\"";
        if (freezeRows > 0)
            out += " ySplit=\"" + QByteArray::number(freezeRows) + "\"";
        // With 1 frozen row and 2 frozen columns this is C2, and the active pane is the bottom
        // right one.
        out += " topLeftCell=\"" + cellAddress(freezeRows + 1, freezeCols).toLatin1() + "\" activePane=\""
               + (freezeRows > 0 && freezeCols > 0 ? "bottomRight" : freezeRows > 0 ? "bottomLeft" : "topRight") + "\" state=\"frozen\"/>";
    }
    out += "</sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    QByteArray cols;
    // Keys count from 0 and the file's columns from 1, so key 0 becomes min and max 1. Keys
    // outside the grid and negative widths are skipped.
    for (auto it = sheet.colWidths.cbegin(); it != sheet.colWidths.cend(); ++it)
        if (it.key() >= 0 && it.key() < kMaxCols && it.value() >= 0) {
            cols += "<col min=\"" + QByteArray::number(it.key() + 1) + "\" max=\"" + QByteArray::number(it.key() + 1) + "\" width=\"";
            appendNumber(cols, widthOf(it.value()));
            cols += it.value() == 0 ? "\" hidden=\"1\" customWidth=\"1\"/>" : "\" customWidth=\"1\"/>";
        }
    // The schema does not allow an empty cols element.
    if (!cols.isEmpty())
        out += "<cols>" + cols + "</cols>";
    out += "<sheetData>";
    // Rows with a height of their own appear even without cells.
    auto heights = sheet.rowHeights.cbegin();
    auto openRow = [&](int row) {
        out += "<row r=\"";
        appendInt(out, row);
        // Each piece leaves its last quote open for the closing text below, which therefore fits a
        // row with or without a height. A height of 20 is written as 15 points.
        if (const auto h = sheet.rowHeights.constFind(row); h != sheet.rowHeights.cend() && h.value() >= 0) {
            out += "\" ht=\"";
            appendNumber(out, h.value() * 0.75);
            out += "\" customHeight=\"1";
        }
        out += "\">";
    };
    // Writes the rows that have a height but no cells and come before the given row, then steps
    // over that row, since openRow writes its height. With heights on rows 2, 5 and 9 and cells on
    // row 5 alone, the call for 5 writes row 2 and the last call writes row 9.
    auto emptyRowsBefore = [&](int row) {
        for (; heights != sheet.rowHeights.cend() && heights.key() < row; ++heights)
            if (heights.key() >= 1 && heights.key() <= kMaxRow) {
                openRow(heights.key());
                out += "</row>";
            }
        if (heights != sheet.rowHeights.cend() && heights.key() == row)
            ++heights;
    };
    // 0 means that no row is open yet, as rows start at 1.
    int currentRow = 0;
    for (const Prepared &c : cells) {
        if (c.row != currentRow) {
            if (currentRow)
                out += "</row>";
            emptyRowsBefore(c.row);
            openRow(c.row);
            currentRow = c.row;
        }
        out += "<c r=\"" + columnLetters(c.col).toLatin1();
        appendInt(out, c.row);
        out += '"';
        // A cell without the attribute has style 0, so leaving it out says the same in fewer
        // bytes.
        if (c.style) {
            out += " s=\"";
            appendInt(out, c.style);
            out += '"';
        }
        // The cell's start tag is still open here; every case closes it, after adding a type where
        // the value is not a number.
        switch (c.kind) {
        case Prepared::Blank:
            out += "/>";
            break;
        case Prepared::Number:
            out += "><v>";
            appendNumber(out, c.number);
            out += "</v></c>";
            break;
        case Prepared::Boolean:
            out += c.number != 0 ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>";
            break;
        case Prepared::Text:
            // The text sits in the cell itself, so the package needs no shared strings part. The
            // space attribute keeps leading and trailing blanks.
            out += " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + c.text + "</t></is></c>";
            break;
        case Prepared::FormulaNumber:
            out += "><f>" + c.formula + "</f><v>";
            appendNumber(out, c.number);
            out += "</v></c>";
            break;
        case Prepared::FormulaBoolean:
            out += " t=\"b\"><f>" + c.formula + (c.number != 0 ? "</f><v>1</v></c>" : "</f><v>0</v></c>");
            break;
        case Prepared::FormulaText:
            out += " t=\"str\"><f>" + c.formula + "</f><v>" + c.text + "</v></c>";
            break;
        }
    }
    if (currentRow)
        out += "</row>";
    // One past the last row, so the heights still left below the last cell are written too.
    emptyRowsBefore(kMaxRow + 1);
    out += "</sheetData>";
    QByteArray merges;
    int mergeCount = 0;
    for (auto it = sheet.merges.cbegin(); it != sheet.merges.cend(); ++it) {
        const std::optional<CellPos> at = parseAddress(it.key());
        // A merge is skipped when its key is not an address or when it covers a single cell.
        if (!at || (it->rowSpan <= 1 && it->colSpan <= 1))
            continue;
        // A span below 1 counts as 1 and the end is held inside the grid. B2 with 3 rows and 2
        // columns gives B2:C4.
        const int lastRow = std::min(kMaxRow, at->row + std::max(1, it->rowSpan) - 1);
        const int lastCol = std::min(kMaxCols - 1, at->col + std::max(1, it->colSpan) - 1);
        merges += "<mergeCell ref=\"" + cellAddress(*at).toLatin1() + ':' + cellAddress(lastRow, lastCol).toLatin1() + "\"/>";
        ++mergeCount;
    }
    // The count covers the merges written, not those skipped above, and the element is left out
    // when there are none.
    if (mergeCount)
        out += "<mergeCells count=\"" + QByteArray::number(mergeCount) + "\">" + merges + "</mergeCells>";
    out += formatRulesXml(sheet, firstDxf);
    out += "</worksheet>";
    return out;
}

// The active index counts from 0, while sheetId and the relationship ids count from 1. The ids
// must match those in workbookRels, which tie each name to its part.
QByteArray workbookXml(const QStringList &names, int active)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                     "<bookViews><workbookView activeTab=\"" + QByteArray::number(active) + "\"/></bookViews><sheets>";
    for (qsizetype i = 0; i < names.size(); ++i)
        out += "<sheet name=\"" + escaped(names[i]) + "\" sheetId=\"" + QByteArray::number(i + 1) + "\" r:id=\"rId"
               + QByteArray::number(i + 1) + "\"/>";
    return out + "</sheets></workbook>";
}

QByteArray workbookRels(qsizetype sheets)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (qsizetype i = 1; i <= sheets; ++i)
        out += "<Relationship Id=\"rId" + QByteArray::number(i)
               + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet"
               + QByteArray::number(i) + ".xml\"/>";
    // This id has no number after "rId", so it cannot clash with a sheet's id however many there
    // are.
    return out + "<Relationship Id=\"rIdStyles\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                 "Target=\"styles.xml\"/></Relationships>";
}

// The Default entry types every .xml part as plain XML, so the workbook, the styles and each sheet
// need an Override of their own. The sheet paths must match the part names in writeWorkbook.
QByteArray contentTypes(qsizetype sheets)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                     "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                     "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                     "<Override PartName=\"/xl/workbook.xml\" "
                     "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                     "<Override PartName=\"/xl/styles.xml\" "
                     "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    for (qsizetype i = 1; i <= sheets; ++i)
        out += "<Override PartName=\"/xl/worksheets/sheet" + QByteArray::number(i)
               + ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    return out + "</Types>";
}

const QByteArray kRootRels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                             "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";

// The parts as one ZIP archive in memory; empty on failure.
QByteArray zipped(const std::vector<std::pair<QByteArray, QByteArray>> &parts, QString *error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // A buffer source without initial data: libzip grows it as it writes the archive.
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip_t *archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &zipError) : nullptr;
    if (!archive) {
        if (error)
            *error = QString::fromUtf8(zip_error_strerror(&zipError));
        // A failed open does not take over the source, so it must be freed here.
        if (target)
            zip_source_free(target);
        zip_error_fini(&zipError);
        return {};
    }
    // Closing or discarding the archive drops its reference to the target. This extra one keeps
    // the written bytes readable afterwards and is given back at the end.
    zip_source_keep(target);
    bool ok = true;
    for (const auto &[name, bytes] : parts) {
        // The last argument 0 leaves the bytes with the caller, and libzip reads them only in
        // zip_close. The parts must therefore stay alive and unchanged until then.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // On success the archive owns the source; on failure it is still ours to free. A null
            // source is accepted.
            zip_source_free(source);
            ok = false;
            break;
        }
        // The fastest deflate: these parts are plain, repetitive XML.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    QByteArray out;
    // Compression and writing happen in zip_close. If it fails the archive stays open, so that
    // path has to discard it.
    if (ok && zip_close(archive) == 0) {
        zip_stat_t stat;
        zip_source_stat(target, &stat);
        if (zip_source_open(target) == 0) {
            out.resize(qsizetype(stat.size));
            // A short read clears the result, so the caller sees a failure and not a truncated
            // archive.
            if (zip_source_read(target, out.data(), stat.size) != zip_int64_t(stat.size))
                out.clear();
            zip_source_close(target);
        }
    } else {
        // The message belongs to the archive, so it is copied before the discard frees it.
        if (error)
            *error = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
    }
    zip_source_free(target);
    zip_error_fini(&zipError);
    return out;
}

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
        // Compared in lower case: "Data" and "data" become "Data" and "data (2)". The number rises
        // until the name is free, even against a sheet really called "data (2)".
        for (int n = 2; taken.contains(name.toLower()); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            // The base is shortened to make room for the suffix, so a name of 31 characters keeps
            // 27 before " (2)".
            name = base.left(kMaxNameLength - int(suffix.size())) + suffix;
        }
        taken.insert(name.toLower());
        names.append(name);
    }
    return names;
}

bool writeWorkbook(const Workbook &workbook, const QString &path, QString *error)
{
    const QStringList names = fileSheetNames(workbook);
    std::vector<int> indexes(size_t(workbook.sheets.size()));
    std::iota(indexes.begin(), indexes.end(), 0);
    // blockingMapped waits for all sheets and returns the results in the order of the indexes, so
    // prepared[i] belongs to sheet i.
    std::vector<std::vector<Prepared>> prepared =
        QtConcurrent::blockingMapped(indexes, [&workbook](int i) { return prepareSheet(workbook, i); });
    // Styles are numbered once, in reading order; the sheets' parts are then written apart.
    StyleTable styles;
    for (std::vector<Prepared> &cells : prepared)
        for (Prepared &cell : cells)
            cell.style = styles.styleFor(cell.format);
    const std::vector<QByteArray> sheetParts = QtConcurrent::blockingMapped(indexes, [&](int i) {
        return sheetXml(workbook.sheet(i), prepared[size_t(i)], i == workbook.activeIndex(), firstDifferentialFormat(workbook, i));
    });
    // The cell lists are no longer needed once the XML exists; their memory is released before the
    // archive is built. The formats belong to the workbook and remain.
    prepared.clear();
    std::vector<std::pair<QByteArray, QByteArray>> parts{
        {"[Content_Types].xml", contentTypes(names.size())},
        {"_rels/.rels", kRootRels},
        {"xl/workbook.xml", workbookXml(names, workbook.activeIndex())},
        {"xl/_rels/workbook.xml.rels", workbookRels(names.size())},
        {"xl/styles.xml", styles.stylesXml(differentialFormatsXml(workbook))},
    };
    // Part numbers start at 1, as in the relationships and content types.
    for (size_t i = 0; i < sheetParts.size(); ++i)
        parts.push_back({"xl/worksheets/sheet" + QByteArray::number(qint64(i + 1)) + ".xml", sheetParts[i]});
    const QByteArray bytes = zipped(parts, error);
    if (bytes.isEmpty()) {
        // Keeps the message zipped() gave and falls back to a general one when there is none.
        fail(error, error && !error->isEmpty() ? *error : QStringLiteral("cannot build the archive"));
        return false;
    }
    return table::writeFileAtomically(path, bytes, error);
}

} // namespace sheets::xlsx
