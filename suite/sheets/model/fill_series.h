#pragma once
// The continuation of a series dragged with the fill handle: numbers (arithmetic or
// geometric), month and weekday names in French or English, quarters, dates and
// month/year texts.
#include <QStringList>
#include <optional>

namespace sheets {

// The next n texts after values (trimmed texts in order); nullopt when they form no series.
std::optional<QStringList> fillSeries(const QStringList &values, int n);

} // namespace sheets
