#pragma once
// A pivot table computed on demand from the header row of a sheet and the rows below it.
// It reads the texts as typed: formulas are not evaluated.
#include "sheet.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace sheets {

inline constexpr int kPivotLastRow = 1000;

struct PivotSource
{
    QStringList fields;  // the non-empty headers of row 1, columns A to Z
    QList<int> columns;  // the column of each field
    QList<QStringList> rows; // per data row, the raw text under each field
};

// Data rows run from row 2 until the first whose first field is empty, at most to
// kPivotLastRow.
PivotSource pivotSource(const Sheet &sheet);

enum class PivotAggregate { Sum, Count, Mean, Min, Max };

struct PivotSettings
{
    int rowField = -1;   // index into fields; -1 none
    int columnField = -1;
    int valueField = -1;
    PivotAggregate aggregate = PivotAggregate::Sum;
};

// What the dialog starts with: rows by the first field, columns by the second, values of
// the third.
PivotSettings defaultPivotSettings(const PivotSource &source);

struct PivotResult
{
    QStringList rowKeys;    // code-unit order; "" is a key
    QStringList columnKeys; // "Total" alone without a column field
    std::vector<std::vector<double>> cells; // [row key][column key]
    std::vector<double> rowTotals, columnTotals;
    double grandTotal = 0;
    PivotAggregate aggregate = PivotAggregate::Sum;
};

// nullopt without a row or a value field.
std::optional<PivotResult> computePivot(const PivotSource &source, const PivotSettings &settings);

// A value as shown: counts whole, other aggregates to at most two decimals.
QString pivotValueText(double value, PivotAggregate aggregate, const QLocale &locale);

// ";"-separated lines after a byte-order mark. Fields holding the separator, a quote or a
// line break are quoted, and texts another program would run as formulas are guarded.
QString pivotCsv(const PivotResult &result, const QString &rowFieldName, const QLocale &locale);
inline constexpr char16_t kPivotCsvName[] = u"tableau_croise.csv";

} // namespace sheets
