#pragma once
// What a cell shows for its value under its number format, in the French conventions:
// decimal comma, a narrow no-break space (U+202F) between thousands, a no-break space
// before "€" and "%".
#include "cell_value.h"

#include <QString>

namespace sheets {

QString displayValue(const CellValue &value, const QString &numberFormat);

// A number with a decimal comma, at most maxDecimals decimals (trailing zeros dropped),
// and a narrow no-break space between thousands when grouped; "NaN", "∞" and "-∞".
QString frenchNumber(double value, int maxDecimals, bool grouped);

} // namespace sheets
