#pragma once
// The data rule of a cell, stored in the sheet's `validations` under its address: a list
// of allowed texts, a number with optional limits, or free text.
#include "sheet.h"

#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace sheets {

struct CellValidation
{
    QString type; // "list", "number" or "text"
    QStringList list;
    std::optional<double> min, max;
    QString message; // null when absent
    QJsonObject extra;

    QJsonObject toJson() const;
    static CellValidation fromJson(const QJsonObject &object);
    bool isList() const { return type == QLatin1String("list"); }
    bool isNumber() const { return type == QLatin1String("number"); }
};

// The rule of a cell, if any.
std::optional<CellValidation> validationAt(const Sheet &sheet, int row, int col);

// Whether an entry may be committed under the rule. "" always may (it clears the cell).
// A number rule wants a whole decimal number ("," or "." as the point) within its limits;
// a list rule wants one of its texts.
bool acceptsEntry(const CellValidation &rule, const QString &text);

} // namespace sheets
