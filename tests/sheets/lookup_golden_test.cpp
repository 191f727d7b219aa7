// Thousands of lookups and criteria, generated from a fixed seed over a sheet of mixed
// data, against the results the evaluator gave before lookups had indexes
// (tests/fixtures/sheets/lookup_golden.tsv). NIMBEO_WRITE_GOLDEN=FILE writes the table anew.
#include "sheet_fixture.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <random>

using namespace sheets;
using namespace sheets::testing;

namespace {

// Rows of data in columns A to F. The ranges, the ascending and descending columns and the stored
// results all depend on this number.
constexpr int kDataRows = 240;
constexpr int kFormulas = 4000;

// Produces the data and the formulas from one random engine. Every draw advances it, so adding,
// removing or reordering a call to pick changes all that follows and makes the stored table
// useless until it is written anew.
class Generator
{
public:
    // Gives 0 to n-1; n must not be 0. The plain remainder keeps the draws independent of the
    // standard library, whose distributions may differ from one implementation to another, while
    // mt19937 itself yields a fixed sequence.
    unsigned pick(unsigned n) { return unsigned(m_random() % n); }
    // The array length is taken from the type, so a word added to a list changes what later draws
    // select.
    template<typename T, size_t N> const T &among(const T (&items)[N]) { return items[pick(N)]; }

    // A data cell of column col (A..F) at row.
    QString data(int row, int col)
    {
        static const char *const words[] = {"Paris", "paris", "Lyon", "LYON", "Nice", "nantes", "Lille", "abc",
                                            "ABD", "abcd", "x*y", "b", "12,5", "7 pommes", "VRAI", "faux", "#N/A", ""};
        switch (col) {
        case 0: // numbers with duplicates, a few texts and gaps
            // One cell in ten is a gap and one in eight of the others is a word, which may itself
            // be empty. The rest are whole numbers from -10 to 49, few enough to repeat often over
            // 240 rows.
            return pick(10) == 0 ? QString() : pick(8) == 0 ? QString::fromLatin1(among(words))
                                                            : QString::number(int(pick(60)) - 10);
        case 1:
            return QString::fromLatin1(among(words));
        case 2: // ascending, with repeats
            // Rows 1 and 2 give 0, rows 3 to 5 give 1, and so on up to 80 in row 240. MATCH with
            // type 1 relies on this order.
            return QString::number(row / 3);
        case 3: // descending
            // Runs from 239 in row 1 down to 0 in row 240, as MATCH with type -1 needs.
            return QString::number(kDataRows - row);
        case 4:
            // A third of the cells are formulas on column A of the same row, so lookups also meet
            // computed values. The others are numbers from 0.0 to 99.9.
            return pick(3) == 0 ? QStringLiteral("=A%1*2").arg(row) : QString::number(pick(1000) / 10.0, 'f', 1);
        default:
            return pick(4) == 0 ? QStringLiteral("=B%1&\"-\"&A%1").arg(row) : QString::fromLatin1(among(words));
        }
    }

    QString key()
    {
        static const char *const keys[] = {"\"paris\"", "\"LYON\"", "\"Nice\"", "\"nowhere\"", "\"abc\"", "\"ab*\"",
                                           "\"?b?\"", "\"\"", "\"12,5\"", "\"VRAI\"", "VRAI", "FAUX", "0", "7",
                                           "12.5", "-3", "45", "1000", "\"#N/A\""};
        // One key in three is an address in column A, so it may be a number, a word or an empty
        // cell. The others are literals, with the same content both quoted and bare in places,
        // since the text "VRAI" and the boolean are different keys.
        if (pick(3) == 0)
            return QStringLiteral("A%1").arg(1 + pick(kDataRows)); // a key read from a cell
        return QString::fromLatin1(among(keys));
    }

    QString criterion()
    {
        // Comparisons, wildcards, empty texts and bare values are mixed so that each way of
        // reading a criterion comes up.
        static const char *const criteria[] = {"\">5\"", "\"<=10\"", "\">=0\"", "\"<0\"", "\"<>abc\"", "\"<>\"",
                                               "\"=\"", "\"abc\"", "\"ab*\"", "\"?b?\"", "\"*\"", "\"paris\"",
                                               "\"=paris\"", "\"=7\"", "\"<>7\"", "7", "0", "\"\"", "\">abc\"",
                                               "\"12,5\"", "VRAI", "\"vrai\"", "\"-*\"", "\"*s\""};
        return QString::fromLatin1(among(criteria));
    }

    QString range(bool column)
    {
        // The top row is 1 to 120 and the bottom row lies between it and 240: with top at 120,
        // pick(121) adds 0 to 120. A range is therefore never reversed and never leaves the data.
        const int top = 1 + int(pick(kDataRows / 2));
        const int bottom = top + int(pick(kDataRows - top + 1));
        const QChar first = QChar(u'A' + char16_t(pick(6)));
        if (column)
            return QStringLiteral("%1%2:%1%3").arg(first).arg(top).arg(bottom);
        // Adds up to two columns and stops at F: starting from E, an offset of 2 would pass the
        // end and gives F.
        const QChar last = QChar(u'A' + char16_t(std::min(5u, unsigned(first.unicode() - u'A') + pick(3))));
        return QStringLiteral("%1%2:%3%4").arg(first).arg(top).arg(last).arg(bottom);
    }

    QString formula()
    {
        switch (pick(9)) {
        case 0:
            // The range is one to three columns wide while the column number goes up to 4, so some
            // lookups ask for a column outside it.
            return QStringLiteral("=VLOOKUP(%1;%2;%3)").arg(key(), range(false)).arg(1 + pick(4));
        case 1:
            return QStringLiteral("=MATCH(%1;%2;0)").arg(key(), range(pick(2) == 0));
        case 2:
            return QStringLiteral("=MATCH(%1;C1:C%2;1)").arg(key()).arg(1 + pick(kDataRows));
        case 3:
            return QStringLiteral("=MATCH(%1;D%2:D%3;-1)").arg(key()).arg(1 + pick(20)).arg(kDataRows - pick(20));
        case 4:
            return QStringLiteral("=COUNTIF(%1;%2)").arg(range(pick(2) == 0), criterion());
        case 5:
            return QStringLiteral("=SUMIF(%1;%2)").arg(range(true), criterion());
        case 6:
            // The two ranges are drawn separately, so they may differ in size and position, and
            // the summed one may span several columns.
            return QStringLiteral("=SUMIF(%1;%2;%3)").arg(range(true), criterion(), range(pick(3) != 0));
        case 7:
            return QStringLiteral("=INDEX(E1:F%1;MATCH(%2;B1:B%1;0);%3)").arg(kDataRows).arg(key()).arg(1 + pick(2));
        default:
            // NB.SI and SOMME.SI are the French names of COUNTIF and SUMIF, used here so that both
            // spellings are covered.
            return QStringLiteral("=NB.SI(%1;%2)+SOMME.SI(%3;%4;E1:E%5)")
                .arg(range(true), criterion(), range(true), criterion())
                .arg(kDataRows);
        }
    }

private:
    // Changing the seed changes the whole sheet, so the stored table would have to be written
    // again.
    std::mt19937 m_random{20270102};
};

// A value as one field: n: number (17 digits), t: text, b: boolean.
QString encode(const CellValue &v)
{
    if (v.isNumber())
        return QStringLiteral("n:") + QString::number(v.number, 'g', 17);
    if (v.isBool())
        return v.boolean ? QStringLiteral("b:1") : QStringLiteral("b:0");
    return QStringLiteral("t:") + v.text;
}

} // namespace

TEST(LookupGolden, ThousandsOfLookupsAndCriteriaGiveTheStoredResults)
{
    Generator gen;
    Sheet sheet = Sheet::create(QStringLiteral("Feuil1"));
    // An empty entry leaves the cell absent instead of storing a blank one.
    auto put = [&sheet](int row, int col, const QString &raw) {
        if (raw.isEmpty())
            return;
        auto cell = std::make_shared<Cell>();
        cell->raw = raw;
        sheet.cells.set(row, col, cell);
    };
    for (int row = 1; row <= kDataRows; ++row)
        for (int col = 0; col < 6; ++col)
            put(row, col, gen.data(row, col));
    std::vector<std::pair<CellPos, QString>> formulas;
    for (int i = 0; i < kFormulas; ++i) {
        // The formulas fill columns H to O, 500 to a column: number 0 goes to H1 and number 500 to
        // I1. The generated ranges stay within A to F, so no formula reads another one or itself.
        const CellPos at{1 + i % 500, 7 + i / 500};
        formulas.emplace_back(at, gen.formula());
        put(at.row, at.col, formulas.back().second);
    }
    Workbook wb;
    wb.sheets.append(std::make_shared<const Sheet>(std::move(sheet)));
    // One pass serves all 4000 formulas, unlike valueOf, which starts a fresh one for each cell.
    // The sheet has been moved into the workbook by now, so put must not be called any more.
    Evaluation pass(wb, 0, nullptr, fixedClock());
    QStringList lines;
    for (const auto &[at, formula] : formulas)
        lines.append(cellAddress(at) + QLatin1Char('\t') + formula + QLatin1Char('\t') + encode(pass.value(at.row, at.col)));

    // In writing mode the test ends as skipped, so a run that compared nothing does not count as
    // passed.
    if (const QString target = qEnvironmentVariable("NIMBEO_WRITE_GOLDEN"); !target.isEmpty()) {
        QFile out(target);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        GTEST_SKIP() << "wrote " << target.toStdString();
    }
    QFile stored(QStringLiteral(NIMBEO_SHEETS_FIXTURES "/lookup_golden.tsv"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(stored.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same
    // position.
    ASSERT_EQ(expected.size(), lines.size());
    int differences = 0;
    // Every difference is counted, but only the first 20 are printed.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i] != expected[i] && ++differences <= 20)
            ADD_FAILURE() << "now  " << lines[i].toStdString() << "\nwas  " << expected[i].toStdString();
    EXPECT_EQ(differences, 0);
}
