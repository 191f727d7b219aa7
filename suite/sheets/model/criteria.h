#pragma once
// Criterion matching for SUMIF, COUNTIF and MATCH type 0: comparison operators with a
// number, "*" and "?" patterns, numbers, and texts compared without regard to case.
#include "cell_value.h"

namespace sheets {

class Criterion
{
public:
    enum class Mode { Compare, TextEqual, TextNotEqual, Pattern, NumberEqual };
    enum class Op { Ge, Le, Ne, Gt, Lt, Eq };

    explicit Criterion(const CellValue &criterion);
    bool matches(const CellValue &value) const;

    Mode mode() const { return m_mode; }
    Op op() const { return m_op; } // Compare
    double number() const { return m_number; } // Compare, NumberEqual
    const QString &text() const { return m_text; } // lower case: TextEqual, TextNotEqual, Pattern

private:
    Mode m_mode = Mode::TextEqual;
    Op m_op = Op::Eq;
    double m_number = 0;
    QString m_text; // lower case
};

// Whether text matches pattern as a whole; "*" any run, "?" one character. Both lower case.
bool wildcardMatch(QStringView text, QStringView pattern);

} // namespace sheets
