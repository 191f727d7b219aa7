#pragma once
// The value of a cell: a number, a text or a boolean. The empty value is the empty text.
// Errors are texts that begin with "#".
#include <QString>
#include <QStringView>
#include <optional>

namespace sheets {

struct CellValue
{
    enum class Type : quint8 { Text, Number, Boolean };

    Type type = Type::Text;
    bool boolean = false;
    double number = 0;
    QString text;

    CellValue() = default;
    static CellValue fromNumber(double n)
    {
        CellValue v;
        v.type = Type::Number;
        v.number = n;
        return v;
    }
    static CellValue fromText(QString t)
    {
        CellValue v;
        v.text = std::move(t);
        return v;
    }
    static CellValue fromBool(bool b)
    {
        CellValue v;
        v.type = Type::Boolean;
        v.boolean = b;
        return v;
    }
    static CellValue error(const char *code) { return fromText(QString::fromLatin1(code)); }

    bool isNumber() const { return type == Type::Number; }
    bool isText() const { return type == Type::Text; }
    bool isBool() const { return type == Type::Boolean; }
    bool isEmpty() const { return type == Type::Text && text.isEmpty(); }
    bool isError() const { return type == Type::Text && text.startsWith(QLatin1Char('#')); }

    friend bool operator==(const CellValue &a, const CellValue &b);
};

namespace errors {
inline constexpr const char *kDiv0 = "#DIV/0!";
inline constexpr const char *kValue = "#VALEUR!";
inline constexpr const char *kRef = "#REF!";
inline constexpr const char *kNA = "#N/A";
inline constexpr const char *kName = "#NOM?";
inline constexpr const char *kSyntax = "#ERREUR";
} // namespace errors

// The longest text a formula may produce; a longer result is "#VALEUR!", so one formula
// can never build a text of gigabytes.
inline constexpr qsizetype kMaxTextLength = 32767;

// A formula's text result, or "#VALEUR!" past kMaxTextLength.
inline CellValue textResult(QString t)
{
    return t.size() > kMaxTextLength ? CellValue::error(errors::kValue) : CellValue::fromText(std::move(t));
}

// The longest prefix, after leading white space, that reads as a decimal literal
// (sign, digits, fraction, exponent, or the word Infinity); nullopt when there is none.
std::optional<double> leadingNumber(QStringView text);

// The coercions shared by the operators and the functions.
double toNumber(const CellValue &value);
QString toText(const CellValue &value);
bool toBoolean(const CellValue &value);

// The shortest decimal text that reads back as the same double, with a point; exponent
// form from 1e21 up and below 1e-6 ("1e+21", "1e-7"); "NaN", "Infinity", "-Infinity".
QString numberToText(double value);

// The value of a constant entry (a raw text that is no formula).
CellValue constantValue(const QString &raw);
// Whether a text has the shape of a typed date (dd/mm/yyyy, d-m-yyyy, mm/yyyy).
bool looksLikeDate(QStringView text);

// The text of a value for a CSV field: numbers as numberToText, booleans "true"/"false".
QString exportText(const CellValue &value);

} // namespace sheets
