/*
 * Reads a cell's data rule from the sheet's JSON, writes it back, and decides whether a typed text
 * satisfies it. A rule is parsed anew at each lookup and its unknown keys travel in extra. Types
 * other than list and number accept any text.
 */
#include "cell_validation.h"

#include "sheet_address.h"

#include <QJsonArray>
#include <cmath>

namespace sheets {
namespace {

QLatin1String L(const char *s) { return QLatin1String(s); }

// Limits may be stored as numbers or as text: " 12 " gives 12, while "abc" and "inf" give no
// limit.
std::optional<double> optionalNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double n = value.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(n))
            return n;
    }
    return std::nullopt;
}

} // namespace

QJsonObject CellValidation::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("type"), type);
    // The allowed texts are written only for a list rule.
    if (isList())
        o.insert(L("list"), QJsonArray::fromStringList(list));
    if (min)
        o.insert(L("min"), *min);
    if (max)
        o.insert(L("max"), *max);
    if (!message.isNull())
        o.insert(L("message"), message);
    return o;
}

CellValidation CellValidation::fromJson(const QJsonObject &object)
{
    CellValidation v;
    v.type = object.value(L("type")).toString();
    for (const QJsonValue &entry : object.value(L("list")).toArray())
        if (entry.isString())
            v.list.append(entry.toString());
    v.min = optionalNumber(object.value(L("min")));
    v.max = optionalNumber(object.value(L("max")));
    if (object.value(L("message")).isString())
        v.message = object.value(L("message")).toString();
    v.extra = object;
    for (const char *known : {"type", "list", "min", "max", "message"})
        v.extra.remove(L(known));
    return v;
}

std::optional<CellValidation> validationAt(const Sheet &sheet, int row, int col)
{
    // Saves building the address when the sheet has no rules at all.
    if (sheet.validations.isEmpty())
        return std::nullopt;
    const QJsonValue value = sheet.validations.value(cellAddress(row, col));
    if (!value.isObject())
        return std::nullopt;
    return CellValidation::fromJson(value.toObject());
}

bool acceptsEntry(const CellValidation &rule, const QString &text)
{
    if (text.isEmpty())
        return true;
    // A list rule without entries restricts nothing; otherwise the match is exact, including case
    // and spaces.
    if (rule.isList())
        return rule.list.isEmpty() || rule.list.contains(text);
    if (!rule.isNumber())
        return true;
    QString number = text.trimmed();
    // Only the first comma becomes a point: "1,5" reads as 1.5, but "1,234,5" turns into "1.234,5"
    // and is refused.
    if (const qsizetype comma = number.indexOf(QLatin1Char(',')); comma >= 0)
        number[comma] = QLatin1Char('.');
    bool ok = false;
    const double n = number.toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return false;
    // Limits are inclusive: with 1 and 10, "10" passes and "10,5" does not.
    return !(rule.min && n < *rule.min) && !(rule.max && n > *rule.max);
}

} // namespace sheets
