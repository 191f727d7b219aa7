#pragma once
// Formulas between the suite's notation and the one XLSX files hold: English function
// names, "," between arguments, named ranges spelt out, and calls written so that other
// programs compute what the suite does.
#include "suite/sheets/model/formula_tokenizer.h"

#include <QString>
#include <optional>

namespace sheets::xlsx {

// A formula entry ("=" first) as an XLSX file holds it, without the "=".
QString exportFormula(const QString &raw, const NamedRanges &names);
// A formula from a file (without "=") as an entry the suite reads the same way, or nullopt
// when it uses what the suite's language lacks (functions it does not know, whole columns,
// quoted sheet names with spaces, arrays, error literals, exponents).
std::optional<QString> importFormula(QStringView text);

// What a constant entry is written as: a number only when the whole trimmed entry is one
// (a decimal comma read as a point); "14/12/2026" and "3 pommes" are no numbers.
std::optional<double> wholeNumber(const QString &raw);

} // namespace sheets::xlsx
