// XLSX workbooks: sheets in file order, shared and inline strings, numbers, booleans,
// errors, formulas (kept where the suite computes the value the file stored, the stored
// value otherwise), cell styles, merges, column widths, row heights and frozen panes.
#include "workbook_files.h"
#include "xlsx_formulas.h"
#include "xlsx_rules.h"
#include "xlsx_styles.h"

#include "suite/common/table/zip_archive.h"
#include "suite/sheets/model/evaluation.h"
#include "suite/sheets/model/formula_text.h"

#include <QHash>
#include <QtConcurrent/QtConcurrentMap>
#include <QLoggingCategory>
#include <pugixml.hpp>

#include <atomic>
#include <cmath>
#include <numeric>

namespace sheets {
namespace {

Q_LOGGING_CATEGORY(lcXlsx, "nimbeo.sheets.xlsx")

struct Failure
{
    // Thrown from deep inside the reading code and turned into an error code before it can leave:
    // readXlsxWorkbook catches it for the parts it loads itself, and readPart catches it on the
    // worker thread, because QtConcurrent would not carry an exception of this type across threads
    // unchanged.
    ImportError error;
};

// Hands out the archive's parts by path and turns an archive that will not open, or a part past
// the limits, into a Failure. An absent part is an ordinary result, so the caller decides whether
// the import can do without it: shared strings and styles may be missing, the workbook part and
// its relationships may not.
class Parts
{
public:
    Parts(const QByteArray &data, const ImportLimits &limits) : m_archive(data, zipLimits(limits))
    {
        if (!m_archive.isOpen())
            throw Failure{m_archive.tooLarge() ? ImportError::TooLarge : ImportError::Unreadable};
    }

    // nullopt when the part is absent; a part past the limits fails the import.
    std::optional<QByteArray> bytes(const QString &name)
    {
        std::optional<QByteArray> bytes = m_archive.read(name);
        // read() gives nothing for an absent part and for one refused for its size alike. Without
        // this test an oversized styles part would be taken for a missing one and its formats
        // silently dropped.
        if (!bytes && m_archive.tooLarge())
            throw Failure{ImportError::TooLarge};
        return bytes;
    }

    // false when the part is absent; a part present but unreadable fails the import.
    bool load(const QString &name, pugi::xml_document &doc)
    {
        const std::optional<QByteArray> data = bytes(name);
        if (!data)
            return false;
        parse(*data, doc);
        return true;
    }

    // Static so that worker threads can parse bytes already fetched without touching the archive,
    // which is read on the calling thread.
    static void parse(const QByteArray &bytes, pugi::xml_document &doc)
    {
        // Declarations of entities have no place in these parts; refusing them keeps
        // expansion attacks out whatever the parser would do with them.
        if (bytes.left(4096).contains("<!DOCTYPE") || bytes.left(4096).contains("<!ENTITY"))
            throw Failure{ImportError::Unreadable};
        // load_buffer works on its own copy of the bytes. load() relies on that: its buffer is
        // gone when it returns, while the document lives on with the caller.
        if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
            throw Failure{ImportError::Unreadable};
    }

private:
    static table::ZipLimits zipLimits(const ImportLimits &limits)
    {
        table::ZipLimits z;
        z.maxPartBytes = limits.maxPartBytes;
        // The parts together may take twice what a single one may: with 50 MB a part, the total
        // stops at 100 MB.
        z.maxTotalBytes = limits.maxPartBytes * 2;
        return z;
    }
    table::ZipArchive m_archive;
};

// Serves the entries of the shared strings as well as inline strings. Runs are joined in document
// order without a separator, so "Net " and "price" give "Net price"; the formatting of the single
// runs is lost.
QString textOf(const pugi::xml_node &node)
{
    // Plain <t>, or runs <r><t>; phonetic runs are left out.
    QString out;
    for (const pugi::xml_node &child : node.children()) {
        const std::string_view name = child.name();
        if (name == "t")
            out += QString::fromUtf8(child.text().get());
        else if (name == "r")
            out += QString::fromUtf8(child.child("t").text().get());
    }
    return out;
}

// Turns a relationship's target into a path inside the archive. Both "/xl/worksheets/sheet1.xml"
// and "worksheets/sheet1.xml" become "xl/worksheets/sheet1.xml": a leading slash counts from the
// root of the archive, other targets from the folder of the workbook part.
QString partPath(const QString &target)
{
    if (target.startsWith(u'/'))
        return target.mid(1);
    QString path = QStringLiteral("xl/") + target;
    path.replace(QLatin1String("/./"), QLatin1String("/"));
    return path;
}

// A cell reference such as "B12"; false for anything else or a position past the limits.
bool readPosition(const char *ref, int &row, int &col)
{
    qint64 c = 0, r = 0;
    const char *p = ref;
    for (; (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'); ++p) {
        // Letters are digits of base 26 without a zero, and setting bit 0x20 folds upper case to
        // lower. "AB12" gives 1, then 1 * 26 + 2 = 28. Testing the limit after each letter also
        // stops a long run of letters before it can overflow; the digits below get the same
        // treatment.
        c = c * 26 + ((*p | 0x20) - 'a' + 1);
        if (c > kMaxCols)
            return false;
    }
    if (p == ref)
        return false;
    const char *digits = p;
    for (; *p >= '0' && *p <= '9'; ++p) {
        r = r * 10 + (*p - '0');
        if (r > kMaxRow)
            return false;
    }
    if (p == digits || *p || r < 1)
        return false;
    // Rows stay counted from 1 and columns become counted from 0, as elsewhere in this code:
    // "AB12" is row 12, column 27. The outputs are written at the very end, so a failed call
    // leaves them as they were.
    row = int(r);
    col = int(c - 1);
    return true;
}

// The suite's text of a number the file holds ("12.5", "1E-3").
QString numberRaw(const char *text)
{
    const std::string_view v(text);
    // Whole numbers of up to 15 digits are already in their shortest form.
    if (!v.empty() && v.size() <= 15 && v[0] != '0' && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return QString::fromLatin1(v.data(), qsizetype(v.size()));
    bool ok = false;
    const double value = QByteArray::fromRawData(v.data(), qsizetype(v.size())).toDouble(&ok);
    return ok ? numberToText(value) : QString::fromUtf8(text);
}

// The value the file holds beside a formula that was kept, for keepStoredWhereDifferent to
// compare. Such a cell has a non-empty entry, so it is sure to have a record in the sheet as well.
struct StoredResult
{
    int row, col;
    CellValue value;
};

// Compares the suite's result with the file's by the type the file stored. Booleans and the
// numbers 1 and 0 count as equal in both directions, so a formula is not given up over that
// difference alone.
bool sameValue(const CellValue &ours, const CellValue &stored)
{
    if (stored.isNumber()) {
        if (ours.isBool())
            return stored.number == (ours.boolean ? 1 : 0);
        // The tolerance is relative for large values and absolute below 1: a stored 1000000
        // accepts a difference of 0.001, a stored 0.5 one of 1e-9. The test for equality comes
        // first because two equal infinities have no usable difference.
        return ours.isNumber()
               && (ours.number == stored.number || std::abs(ours.number - stored.number) <= 1e-9 * std::max(1.0, std::abs(stored.number)));
    }
    if (stored.isBool())
        return (ours.isBool() && ours.boolean == stored.boolean) || (ours.isNumber() && ours.number == (stored.boolean ? 1 : 0));
    // Error names differ between programs; an error is an error.
    if (stored.isError())
        return ours.isError();
    return ours.isText() && ours.text == stored.text;
}

// The entry that stands for a value as a constant. It is used for typed cells without a usable
// formula and for formulas that give way to their stored value.
QString constantRaw(const CellValue &value)
{
    if (value.isNumber())
        return numberToText(value.number);
    if (value.isBool())
        return value.boolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return value.text;
}

// Reads one worksheet and serves for one call of read(), which moves the collected cells and row
// heights out of the members. Sheets are read in parallel with a reader apiece; what the readers
// share is constant, except the atomic cell budget.
class SheetReader
{
public:
    SheetReader(const QStringList &shared, const std::vector<std::shared_ptr<const CellFormat>> &styles, std::atomic<qint64> &cellBudget)
        : m_shared(shared), m_styles(styles), m_cellBudget(cellBudget)
    {
    }

    // The cells come first because the steps after them need them: column widths are clipped to
    // the extent of the cells, and merges remove records from the finished map.
    Sheet read(const pugi::xml_document &doc, const QString &name, std::vector<StoredResult> &results)
    {
        Sheet sheet = Sheet::create(name);
        const pugi::xml_node ws = doc.child("worksheet");
        readCells(ws.child("sheetData"), results);
        sheet.cells = CellMap::fromEntries(std::move(m_entries));
        const std::optional<CellRange> extent = sheet.cells.extent();
        const int lastCol = std::max(kGridCols - 1, extent ? extent->maxCol : 0);
        for (const pugi::xml_node &col : ws.child("cols").children("col")) {
            // The file counts columns from 1 and often lets one entry run to the last column there
            // is. Clipping the end to the shown grid or the last used column, whichever is
            // further, keeps such an entry from storing thousands of useless widths.
            const int min = col.attribute("min").as_int(), max = std::min(col.attribute("max").as_int(), lastCol + 1);
            const double width = col.attribute("width").as_double(-1);
            if (min < 1 || width < 0 || !col.attribute("customWidth").as_bool(true))
                continue;
            // The other programs' rounding of a width in characters of 7 px.
            const int px = int((256 * width + 18) / 256 * 7);
            // A width of 10 characters gives (2560 + 18) / 256 * 7 = 70.49, so 70 px. A width of 0
            // is stored as 0 itself, since the formula would be the wrong place to decide that a
            // column is hidden.
            for (int c = min; c <= max; ++c)
                sheet.colWidths.insert(c - 1, width == 0 ? 0 : px);
        }
        sheet.rowHeights = std::move(m_rowHeights);
        for (const pugi::xml_node &merge : ws.child("mergeCells").children("mergeCell")) {
            const QString ref = QString::fromLatin1(merge.attribute("ref").value());
            const qsizetype colon = ref.indexOf(u':');
            int r1, c1, r2, c2;
            // A reference without a colon, with an unreadable corner or with its corners in the
            // wrong order is skipped rather than failing the import. The temporary byte arrays
            // live until the whole condition is evaluated, so the pointers into them stay valid.
            if (colon < 0 || !readPosition(ref.left(colon).toLatin1().constData(), r1, c1)
                || !readPosition(ref.mid(colon + 1).toLatin1().constData(), r2, c2) || r2 < r1 || c2 < c1)
                continue;
            // The span counts both ends and is filed under the top-left cell: B2:D5 becomes 4 rows
            // by 3 columns at B2. In the loop below, covered cells that have an entry keep their
            // record.
            sheet.merges.insert(cellAddress(r1, c1), MergeSpan{r2 - r1 + 1, c2 - c1 + 1, {}});
            // The covered cells' empty styled records are never shown.
            for (int r = r1; r <= r2; ++r)
                for (int c = c1; c <= c2; ++c)
                    if (const CellPtr cell = sheet.cells.get(r, c); cell && cell->raw.isEmpty() && (r != r1 || c != c1))
                        sheet.cells.remove(r, c);
        }
        const pugi::xml_node pane = ws.child("sheetViews").child("sheetView").child("pane");
        // The prefix covers "frozen" and "frozenSplit". For a pane that is merely split the same
        // attributes hold distances, not counts of rows and columns, so it must not be read here.
        if (std::string_view(pane.attribute("state").value()).starts_with("frozen")) {
            sheet.freezeRows = std::clamp(pane.attribute("ySplit").as_int(), 0, kGridRows);
            sheet.freezeCols = std::clamp(pane.attribute("xSplit").as_int(), 0, kGridCols);
        }
        return sheet;
    }

private:
    // The first cell of a group of cells sharing one formula, filed under the group's index. Its
    // position is kept because the other cells' formulas are derived from their distance to it.
    struct SharedFormula
    {
        int row, col;
        QString raw; // the suite's entry, empty when it cannot read the formula
    };

    void readCells(const pugi::xml_node &data, std::vector<StoredResult> &results)
    {
        // Rows and cells may leave out their position, which then follows the previous one: after
        // row 4 a row without a number is row 5, and the first cell without a reference is in
        // column 0.
        int lastRow = 0;
        for (const pugi::xml_node &rowNode : data.children("row")) {
            const int row = rowNode.attribute("r").as_int(lastRow + 1);
            if (row < 1 || row > kMaxRow)
                throw Failure{ImportError::TooLarge};
            lastRow = row;
            if (rowNode.attribute("customHeight").as_bool()) {
                // Points become pixels at 96 per inch: 15 pt * 4 / 3 = 20 px. Heights outside 0 to
                // 2000 are ignored and the row keeps the default.
                if (const double ht = rowNode.attribute("ht").as_double(-1); ht >= 0 && ht < 2000)
                    m_rowHeights.insert(row, int(std::lround(ht * 4 / 3)));
            }
            int lastCol = -1;
            for (const pugi::xml_node &c : rowNode.children("c")) {
                int r = row, col = lastCol + 1;
                if (const pugi::xml_attribute ref = c.attribute("r"); ref && !readPosition(ref.value(), r, col))
                    throw Failure{ImportError::TooLarge};
                // readPosition has already limited a column that was spelt out; this catches one
                // reached by counting on from the previous cell.
                if (col >= kMaxCols)
                    throw Failure{ImportError::TooLarge};
                lastCol = col;
                readCell(c, row, col, results);
            }
        }
    }

    // Works out the stored value first, then the entry: the formula if the suite can read it, else
    // the stored value as a constant. A record is added only if the cell has an entry or a visible
    // format.
    void readCell(const pugi::xml_node &c, int row, int col, std::vector<StoredResult> &results)
    {
        const std::string_view type = c.attribute("t").value();
        const pugi::xml_node v = c.child("v");
        const char *text = v.text().get();
        CellValue stored;
        bool hasValue = true;
        if (type == "s") {
            // A missing or non-numeric index reads as -1 and, like one past the end of the table,
            // gives an empty text.
            const qsizetype index = v.text().as_llong(-1);
            stored = CellValue::fromText(index >= 0 && index < m_shared.size() ? m_shared.at(index) : QString());
        } else if (type == "inlineStr") {
            stored = CellValue::fromText(textOf(c.child("is")));
        } else if (type == "b") {
            stored = CellValue::fromBool(v.text().as_int() != 0);
        } else if (type == "str" || type == "e" || type == "d") {
            stored = CellValue::fromText(QString::fromUtf8(text));
        } else if (*text) {
            // Only marks that there is a number. Plain constants go from text to entry through
            // numberRaw, so the conversion to a double is left to the cells with a formula,
            // further down.
            stored = CellValue::fromNumber(0);
        } else {
            hasValue = false;
        }

        QString raw;
        if (const pugi::xml_node f = c.child("f"))
            raw = formulaOf(f, row, col);
        // An empty entry means no formula or one the suite cannot read; both continue as a
        // constant.
        const bool formula = !raw.isEmpty();
        if (!formula) {
            if (type.empty() || type == "n")
                raw = *text ? numberRaw(text) : QString();
            else
                raw = constantRaw(stored);
        } else if (hasValue) {
            if (type.empty() || type == "n")
                stored = CellValue::fromNumber(v.text().as_double());
            // A formula without a stored value is not listed, so there is nothing to compare it
            // with and it stays a formula.
            results.push_back({row, col, stored});
        }

        // A cell without the attribute uses style 0; an index past the table leaves the cell
        // without a format.
        const size_t style = c.attribute("s").as_uint();
        std::shared_ptr<const CellFormat> format = style < m_styles.size() ? m_styles[style] : nullptr;
        // Styled empty cells matter only when they show something: a fill or a border.
        if (raw.isEmpty()
            && (!format || (format->bgColor.isEmpty() && format->borderTop.isEmpty() && format->borderBottom.isEmpty()
                            && format->borderLeft.isEmpty() && format->borderRight.isEmpty())))
            return;
        // Counted after the test above, so dropped cells cost nothing. With a budget of 2 the
        // decrements give 1 and 0, and the third cell gives -1 and fails the import. The decrement
        // and the test are one atomic step, as other sheets draw on the same count.
        if (--m_cellBudget < 0)
            throw Failure{ImportError::TooLarge};
        auto cell = std::make_shared<Cell>();
        cell->raw = std::move(raw);
        cell->format = std::move(format);
        m_entries.emplace_back(cellKey(row, col), std::move(cell));
    }

    // Gives the suite's entry for a formula, or an empty text, which makes readCell fall back on
    // the stored value.
    QString formulaOf(const pugi::xml_node &f, int row, int col)
    {
        const std::string_view kind = f.attribute("t").value();
        if (kind == "dataTable")
            return {};
        const char *body = f.text().get();
        if (kind == "shared") {
            const int si = f.attribute("si").as_int(-1);
            if (*body) {
                // The cell that carries the text of a shared formula is recorded even if the
                // formula cannot be read, with an empty entry, so that the cells that refer to it
                // fall back as well.
                SharedFormula master{row, col, xlsx::importFormula(QString::fromUtf8(body)).value_or(QString())};
                m_sharedFormulas.insert(si, master);
                return master.raw;
            }
            const auto found = m_sharedFormulas.constFind(si);
            if (found == m_sharedFormulas.cend() || found->raw.isEmpty())
                return {};
            // With "=A2*2" recorded for row 2, a cell of the group in row 5 of the same column is
            // shifted by 3 rows and gets "=A5*2".
            return shiftReferences(found->raw, row - found->row, col - found->col, kSheetLimits);
        }
        if (!*body)
            return {};
        return xlsx::importFormula(QString::fromUtf8(body)).value_or(QString());
    }

    // These three are references to objects of readXlsxWorkbook, which must outlive the reader.
    const QStringList &m_shared;
    const std::vector<std::shared_ptr<const CellFormat>> &m_styles;
    std::atomic<qint64> &m_cellBudget;
    std::vector<CellMap::Entry> m_entries;
    QMap<int, int> m_rowHeights;
    QHash<int, SharedFormula> m_sharedFormulas;
};

// Formulas whose value in the suite differs from the one the file stored become that
// stored value: the workbook shows what its author saw. Each sheet is checked on its own
// core; the workbook is only read meanwhile.
void keepStoredWhereDifferent(Workbook &workbook, const std::vector<std::vector<StoredResult>> &results)
{
    std::vector<int> indexes(size_t(workbook.sheets.size()));
    std::iota(indexes.begin(), indexes.end(), 0);
    const Workbook &read = workbook;
    // blockingMapped returns its results in the order of the indexes, so entry i belongs to sheet
    // i. The changes are gathered here and applied after the parallel phase; changing a sheet
    // earlier would alter what the other threads compute.
    const std::vector<std::vector<std::pair<CellPos, QString>>> replacements = QtConcurrent::blockingMapped(
        indexes, [&read, &results](int i) {
            std::vector<std::pair<CellPos, QString>> replaced;
            if (results[size_t(i)].empty())
                return replaced;
            Evaluation pass(read, i);
            pass.computeIndependentFormulas();
            for (const StoredResult &r : results[size_t(i)])
                if (!sameValue(pass.value(r.row, r.col), r.value))
                    replaced.push_back({{r.row, r.col}, constantRaw(r.value)});
            return replaced;
        });
    for (int i = 0; i < workbook.sheets.size(); ++i) {
        if (replacements[size_t(i)].empty())
            continue;
        // Sheets and cells are shared and constant, so a change is made on a copy that then takes
        // the old one's place. Sheets without a replacement are not copied.
        auto sheet = std::make_shared<Sheet>(workbook.sheet(i));
        for (const auto &[pos, raw] : replacements[size_t(i)]) {
            // The record exists: a stored result is listed only with a non-empty entry, and
            // clearing the merges removes records with an empty one.
            auto cell = std::make_shared<Cell>(*sheet->cells.get(pos));
            cell->raw = raw;
            // A formula whose stored value is an empty text leaves nothing to show unless the cell
            // has a format.
            if (raw.isEmpty() && !cell->format)
                sheet->cells.remove(pos.row, pos.col);
            else
                sheet->cells.set(pos.row, pos.col, std::move(cell));
        }
        workbook.sheets[i] = std::move(sheet);
    }
}

struct SheetPart
{
    QString name;
    QByteArray bytes;
};

// What one worker returns. The error travels as a value because the exception is caught on the
// worker's thread.
struct SheetRead
{
    Sheet sheet;
    std::vector<StoredResult> results;
    ImportError error = ImportError::None;
};

} // namespace

namespace {

// Whether a sheet's formulas could read another sheet: every such reference names it with "!".
bool readsOtherSheets(const Sheet &sheet)
{
    // The test may say yes too often, for instance for a text such as "Done!" inside a formula.
    // That costs reading the whole workbook, whereas a missed reference would be computed without
    // its sheet.
    bool reads = std::any_of(sheet.namedRanges.cbegin(), sheet.namedRanges.cend(),
                             [](const QString &range) { return range.contains(u'!'); });
    sheet.cells.forEach([&reads](int, int, const CellPtr &cell) {
        reads = reads || (cell->isFormula() && cell->raw.contains(u'!'));
    });
    return reads;
}

} // namespace

// Reads the parts common to the workbook, then the sheets in parallel, then checks the formulas
// against the stored values. Failures on the way end in result.error with an empty workbook.
WorkbookRead readXlsxWorkbook(const QByteArray &data, const ImportLimits &limits, WorkbookPart part)
{
    WorkbookRead result;
    if (data.size() > limits.maxFileBytes) {
        result.error = ImportError::TooLarge;
        return result;
    }
    try {
        Parts parts(data, limits);
        pugi::xml_document workbookXml, rels;
        if (!parts.load(QStringLiteral("xl/workbook.xml"), workbookXml) || !parts.load(QStringLiteral("xl/_rels/workbook.xml.rels"), rels))
            throw Failure{ImportError::Unreadable};
        QHash<QByteArray, QString> targets;
        for (const pugi::xml_node &rel : rels.child("Relationships").children("Relationship"))
            targets.insert(rel.attribute("Id").value(), partPath(QString::fromUtf8(rel.attribute("Target").value())));

        QStringList shared;
        if (pugi::xml_document doc; parts.load(QStringLiteral("xl/sharedStrings.xml"), doc))
            for (const pugi::xml_node &si : doc.child("sst").children("si"))
                shared.append(textOf(si));
        std::vector<std::shared_ptr<const CellFormat>> styles;
        std::vector<RuleFormat> ruleLooks;
        if (pugi::xml_document doc; parts.load(QStringLiteral("xl/styles.xml"), doc)) {
            styles = xlsx::readStyles(doc);
            ruleLooks = xlsx::readDifferentialFormats(doc);
        }

        // The parts are read one after another; their cells are read on every core.
        std::vector<SheetPart> sheetParts;
        for (const pugi::xml_node &entry : workbookXml.child("workbook").child("sheets").children("sheet")) {
            // An entry whose relationship is unknown gives an empty path and is skipped like a
            // chart sheet. A known worksheet whose part is absent fails the import below.
            const QString path = targets.value(entry.attribute("r:id").value());
            if (path.isEmpty() || !path.contains(QLatin1String("worksheets/")))
                continue; // chart sheets hold no cells
            std::optional<QByteArray> bytes = parts.bytes(path);
            if (!bytes)
                throw Failure{ImportError::Unreadable};
            QString name = QString::fromUtf8(entry.attribute("name").value()).trimmed();
            if (name.isEmpty())
                name = QStringLiteral("Feuil%1").arg(sheetParts.size() + 1);
            sheetParts.push_back({name, std::move(*bytes)});
        }
        // One budget for the cells of the sheets read at the same time, hence atomic.
        std::atomic<qint64> budget = limits.maxCells;
        auto readPart = [&](const SheetPart &part) {
            SheetRead read;
            try {
                pugi::xml_document doc;
                Parts::parse(part.bytes, doc);
                SheetReader reader(shared, styles, budget);
                read.sheet = reader.read(doc, part.name, read.results);
                xlsx::readFormatRules(doc.child("worksheet"), ruleLooks, read.sheet);
            } catch (const Failure &failure) {
                read.error = failure.error;
            }
            return read;
        };
        std::vector<SheetRead> sheetsRead;
        if (part == WorkbookPart::FirstSheet && !sheetParts.empty()) {
            // The first sheet alone is enough as long as its formulas stay within it. If they may
            // not, its result is thrown away and the empty list makes the next step read the whole
            // workbook. If it failed, the error is kept and reported below.
            sheetsRead.push_back(readPart(sheetParts.front()));
            if (sheetsRead.front().error == ImportError::None && readsOtherSheets(sheetsRead.front().sheet))
                sheetsRead.clear(); // the whole workbook, then
        }
        if (sheetsRead.empty())
            sheetsRead = QtConcurrent::blockingMapped(sheetParts, readPart);
        // Frees the unpacked XML before the workbook is put together and computed.
        sheetParts.clear();
        Workbook workbook;
        std::vector<std::vector<StoredResult>> results;
        for (SheetRead &read : sheetsRead) {
            // The results are in file order, so with several failing sheets the first of them
            // decides the error.
            if (read.error != ImportError::None)
                throw Failure{read.error};
            workbook.sheets.append(std::make_shared<const Sheet>(std::move(read.sheet)));
            results.push_back(std::move(read.results));
        }
        if (workbook.sheets.isEmpty())
            throw Failure{ImportError::Unreadable};
        // Has to wait until the sheets are all in place, since a formula may read a sheet that
        // comes after its own.
        keepStoredWhereDifferent(workbook, results);
        result.workbook = std::move(workbook);
    } catch (const Failure &failure) {
        qCWarning(lcXlsx) << "Import XLSX failed:" << int(failure.error);
        result.error = failure.error;
        result.workbook = {};
    }
    return result;
}

} // namespace sheets
