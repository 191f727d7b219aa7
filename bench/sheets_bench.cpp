// Formula engine and workbook editing costs on full 500 x 26 sheets: a whole-sheet
// evaluation, a 13,000-cell reference chain, reading formulas, edits with their undo
// snapshot (and the memory the history holds), the CSV conversion of a mixed sheet, and
// XLSX export and import of a workbook of 40 mixed sheets, a 3-level
// sort of 500 rows and a replace all over a full sheet.
#include "suite/sheets/model/cell_value.h"
#include "suite/sheets/model/evaluation.h"
#include "suite/sheets/model/find_replace.h"
#include "suite/sheets/model/formats/workbook_files.h"
#include "suite/sheets/model/formats/xlsx_export.h"
#include "suite/sheets/model/sheet_csv.h"
#include "suite/sheets/model/sort_rows.h"
#include "suite/sheets/model/workbook_ops.h"
#include "suite/sheets/model/workbook_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace sheets;

namespace {

// Calls entry once for each of the 13,000 cells, rows counted from 1 and columns from 0, and
// stores the text as the raw entry. No value is computed here.
Workbook workbookFrom(const std::function<QString(int row, int col)> &entry)
{
    std::vector<CellMap::Entry> entries;
    for (int row = 1; row <= kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col) {
            auto cell = std::make_shared<Cell>();
            cell->raw = entry(row, col);
            entries.emplace_back(cellKey(row, col), std::move(cell));
        }
    Sheet sheet = Sheet::create();
    sheet.cells = CellMap::fromEntries(std::move(entries));
    Workbook wb;
    wb.sheets.append(std::make_shared<const Sheet>(std::move(sheet)));
    return wb;
}

// Every cell sums the 10 x 10 block starting on the next row: formulas read formulas.
Workbook sumsWorkbook()
{
    return workbookFrom([](int row, int col) {
        // The block always spans ten columns, so from column Q (16) on it stays at Q to Z: R3 and
        // Z3 both read Q4:Z13. Each formula looks only at rows below its own, which rules out a
        // cycle. Row 500 sums rows 501 to 510, where no cell is filled.
        const int first = std::min(col, kGridCols - 10);
        return QStringLiteral("=SUM(%1%2:%3%4)/100+1")
            .arg(columnLetters(first))
            .arg(row + 1)
            .arg(columnLetters(first + 9))
            .arg(row + 10);
    });
}

// A1 = 1 and each following cell, column after column, adds 1 to the previous one.
Workbook chainWorkbook()
{
    return workbookFrom([](int row, int col) {
        // Position along the chain, 0 to 12,999. B1 has i = 1 * 500 + 1 - 1 = 500, so prev = 499
        // turns back into row 499 % 500 + 1 = 500 and column 499 / 500 = 0: the formula is
        // =A500+1.
        const int i = col * kGridRows + row - 1;
        if (i == 0)
            return QStringLiteral("1");
        const int prev = i - 1;
        return QStringLiteral("=%1+1").arg(cellAddress(prev % kGridRows + 1, prev / kGridRows));
    });
}

// Sums over ranges, lookups, IF chains and text functions over a block of data.
Workbook mixedWorkbook()
{
    return workbookFrom([](int row, int col) {
        // Columns A to F hold the data that the formulas read, so no formula depends on another.
        // F1 is (7 + 65) % 97 = 72, written 72,5.
        if (col < 6)
            return QString::number((row * 7 + col * 13) % 97) + (col == 5 ? QStringLiteral(",5") : QString());
        switch (col % 5) {
        case 0:
            return QStringLiteral("=SUM(A%1:F%2)").arg(std::max(1, row - 5)).arg(row);
        case 1:
            return QStringLiteral("=VLOOKUP(%1;A1:F500;3)").arg((row * 11) % 97);
        case 2:
            return QStringLiteral("=IF(A%1>50;\"haut\";IF(A%1>20;\"moyen\";\"bas\"))").arg(row);
        case 3:
            return QStringLiteral("=UPPER(LEFT(CONCAT(\"réf-\";B%1;\"-\";C%1);8))").arg(row);
        default:
            // MATCH has a key to find in every row: 7 and 97 share no factor, so A1:A97 holds each
            // number from 0 to 96 once. In row 1 the key 1 sits at A14, since 14 * 7 % 97 = 1.
            return QStringLiteral("=COUNTIF(A1:A500;\">%1\")+MATCH(%2;A1:A500;0)").arg(row % 90).arg(row % 97);
        }
    });
}

void BM_FullSheetSums(benchmark::State &state)
{
    const Workbook wb = sumsWorkbook();
    // The untimed pass below fills this cache, so the loop measures evaluation without the reading
    // of formulas.
    FormulaCache cache;
    { Evaluation warm(wb, 0, &cache); warm.evaluateSheet(); }
    double corner = 0;
    for (auto _ : state) {
        Evaluation pass(wb, 0, &cache);
        const auto values = pass.evaluateSheet();
        corner = values.front().second.number;
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["A1"] = corner;
}
BENCHMARK(BM_FullSheetSums)->Unit(benchmark::kMillisecond);

void BM_FullSheetSumsFirstPass(benchmark::State &state)
{
    const Workbook wb = sumsWorkbook();
    for (auto _ : state) {
        FormulaCache cache; // formulas read too
        Evaluation pass(wb, 0, &cache);
        benchmark::DoNotOptimize(pass.evaluateSheet().data());
    }
}
BENCHMARK(BM_FullSheetSumsFirstPass)->Unit(benchmark::kMillisecond);

void BM_Chain13000(benchmark::State &state)
{
    const Workbook wb = chainWorkbook();
    FormulaCache cache;
    { Evaluation warm(wb, 0, &cache); warm.value(kGridRows, kGridCols - 1); }
    double last = 0;
    for (auto _ : state) {
        Evaluation pass(wb, 0, &cache);
        // Only the last cell is asked for, which pulls in the 12,999 before it. The counter should
        // read 13000; another number means the chain was not followed to its end.
        last = pass.value(kGridRows, kGridCols - 1).number;
    }
    state.counters["Z500"] = last;
}
BENCHMARK(BM_Chain13000)->Unit(benchmark::kMillisecond);

void BM_Parse100k(benchmark::State &state)
{
    const QString shapes[] = {
        QStringLiteral("SUM(A%1:B%2)+C%1*2"),
        QStringLiteral("IF(A%1>3;\"oui\";\"non\")"),
        QStringLiteral("VLOOKUP(B%1;$A$1:$D$%2;3;FAUX)"),
        QStringLiteral("ROUND(AVERAGE(C%1:C%2)/1.2;2)"),
        QStringLiteral("A%1&\" \"&B%2"),
        QStringLiteral("(A%1+B%1)*(C%2-D%2)^2"),
        QStringLiteral("COUNTIF(Feuil2!A1:A%2;\">=10\")"),
        QStringLiteral("IFERROR(A%1/B%2;0)"),
    };
    std::vector<QString> formulas;
    for (int i = 0; i < 100000; ++i)
        formulas.push_back(QString(shapes[i % 8])
                               .replace(QLatin1String("%1"), QString::number(i % 500 + 1))
                               .replace(QLatin1String("%2"), QString::number(i % 997 + 2)));
    for (auto _ : state)
        for (const QString &f : formulas)
            benchmark::DoNotOptimize(compileFormula(f, nullptr));
    state.SetItemsProcessed(state.iterations() * qint64(formulas.size()));
}
BENCHMARK(BM_Parse100k)->Unit(benchmark::kMillisecond);

size_t heapInUse()
{
    // Free memory goes back to the system first; uordblks then counts the bytes in allocated
    // chunks. The figure covers the whole process, so only the difference between two calls is
    // meaningful.
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// 1,000 edits of single cells across a full sheet, each with its undo snapshot.
void BM_EditsWithHistory(benchmark::State &state)
{
    size_t workbookBytes = 0, withHistory = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = heapInUse();
        auto session = std::make_unique<WorkbookSession>(mixedWorkbook());
        workbookBytes = heapInUse() - before;
        state.ResumeTiming();
        // Rows repeat every 500 edits and columns every 26, so a pair comes back only after 6,500:
        // the 1,000 edits hit 1,000 different cells, starting with A1, B38 and C75.
        for (int i = 0; i < 1000; ++i)
            session->setCellText(i * 37 % kGridRows + 1, i % kGridCols, QString::number(i));
        state.PauseTiming();
        withHistory = heapInUse() - before;
        session.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["workbook_kB"] = double(workbookBytes) / 1024;
    state.counters["after_1000_kB"] = double(withHistory) / 1024;
    // withHistory includes the workbook itself, so 2.0 would mean that the history weighs as much
    // as the workbook.
    state.counters["ratio"] = double(withHistory) / double(workbookBytes);
}
BENCHMARK(BM_EditsWithHistory)->Unit(benchmark::kMillisecond);

void BM_MixedSheetToCsv(benchmark::State &state)
{
    const QString text = [] {
        Evaluation source(mixedWorkbook(), 0);
        QString csv;
        const Workbook &wb = source.workbook();
        // The separators rely on cells coming row by row from column A with none absent: a missing
        // A cell would join two lines. Raw entries are written, so the text holds formulas, not
        // results.
        wb.active().cells.forEach([&](int row, int col, const CellPtr &cell) {
            if (col == 0 && row > 1)
                csv += QStringLiteral("\r\n");
            if (col > 0)
                csv += QLatin1Char(',');
            csv += csvField(cell->raw);
        });
        return csv;
    }();
    for (auto _ : state) {
        const CsvRead read = cellsFromCsv(text);
        Evaluation pass(ops::setCells(Workbook::createDefault(), 0, read.cells), 0);
        benchmark::DoNotOptimize(sheetToCsv(pass));
    }
}
BENCHMARK(BM_MixedSheetToCsv)->Unit(benchmark::kMillisecond);

constexpr int kWorkbookSheets = 40;

// 40 sheets of the mixed sheet, 520,000 cells.
Workbook fortySheets()
{
    const SheetPtr mixed = mixedWorkbook().sheets.first();
    Workbook wb;
    for (int i = 1; i <= kWorkbookSheets; ++i) {
        auto sheet = std::make_shared<Sheet>(*mixed);
        sheet->name = QStringLiteral("Feuil%1").arg(i);
        wb.sheets.append(sheet);
    }
    return wb;
}

// Cells a second (items_per_second): every formula evaluated for the value stored beside it.
void BM_XlsxExport40Sheets(benchmark::State &state)
{
    const Workbook wb = fortySheets();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forty.xlsx"));
    for (auto _ : state)
        benchmark::DoNotOptimize(xlsx::writeWorkbook(wb, path));
    state.SetItemsProcessed(state.iterations() * kWorkbookSheets * kGridRows * kGridCols);
}
BENCHMARK(BM_XlsxExport40Sheets)->Unit(benchmark::kMillisecond)->UseRealTime();

// Cells a second: unpacked, parsed, and every formula checked against its stored value.
void BM_XlsxImport40Sheets(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forty.xlsx"));
    xlsx::writeWorkbook(fortySheets(), path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        const WorkbookRead read = readXlsxWorkbook(bytes);
        if (!read.ok())
            state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(read.workbook.sheets.size());
    }
    state.SetItemsProcessed(state.iterations() * kWorkbookSheets * kGridRows * kGridCols);
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_XlsxImport40Sheets)->Unit(benchmark::kMillisecond)->UseRealTime();

// 500 full rows ordered by a town (few values), then a number, then a name, descending;
// the pass that gives the keys is built each time, as after an edit.
void BM_Sort500Rows3Levels(benchmark::State &state)
{
    static const char *const towns[] = {"Paris", "Lyon", "Évry", "Nantes", "Île-d'Yeu", "Brest", "Orléans"};
    const Workbook wb = workbookFrom([](int row, int col) {
        switch (col) {
        case 0: return QString::fromUtf8(towns[(row * 7919) % 7]);
        case 1: return QString::number((row * 31) % 17);
        case 2: return QStringLiteral("client %1").arg((row * 131) % 499);
        case 3: return QStringLiteral("=B%1*2").arg(row);
        default: return QStringLiteral("r%1c%2").arg(row).arg(col);
        }
    });
    const std::vector<SortLevel> levels{{0, false}, {1, true}, {2, false}};
    for (auto _ : state) {
        Evaluation pass(wb, 0);
        benchmark::DoNotOptimize(ops::sortRows(wb, pass, levels));
    }
}
BENCHMARK(BM_Sort500Rows3Levels)->Unit(benchmark::kMillisecond);

// Replace all over 13,000 cells, every one a match: the search and the one change.
void BM_ReplaceAllFullSheet(benchmark::State &state)
{
    const Workbook wb = workbookFrom([](int row, int col) { return QStringLiteral("banana %1 %2").arg(row).arg(col); });
    const FindQuery query{QStringLiteral("a")};
    for (auto _ : state) {
        const std::vector<CellPos> matches = findMatches(wb.active(), query);
        benchmark::DoNotOptimize(ops::replaceMatches(wb, matches, query, QStringLiteral("b")));
    }
}
BENCHMARK(BM_ReplaceAllFullSheet)->Unit(benchmark::kMillisecond);

} // namespace
