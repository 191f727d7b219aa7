/*
 * Recognises what kind of series a list of texts forms and writes its next entries. Each
 * recogniser either claims the whole list or returns nullopt, and fillSeries tries them in a fixed
 * order: numbers, months, weekdays, quarters, full dates, then month and year. The order matters
 * because some texts fit several kinds. The recognisers count on fillSeries for a list that is not
 * empty and holds no empty text.
 */
#include "fill_series.h"

#include "cell_value.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace sheets {
namespace {

// An absolute bound, used both for differences between steps and for differences between ratios.
constexpr double kTolerance = 0.0001;

std::optional<double> wholeNumber(QString text)
{
    if (const qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0)
        text[comma] = QLatin1Char('.');
    bool ok = false;
    const double x = text.toDouble(&ok);
    return ok && std::isfinite(x) ? std::optional(x) : std::nullopt;
}

bool isInteger(double x) { return std::abs(x - std::round(x)) < 1e-9; }

// Ten decimals are enough to hide binary noise such as 0.30000000000000004.
QString decimalText(double x) { return numberToText(std::round(x * 1e10) / 1e10); }

std::optional<QStringList> numberSeries(const QList<double> &xs, int n)
{
    QStringList out;
    if (xs.size() == 1) {
        for (int i = 1; i <= n; ++i)
            out << decimalText(xs[0] + i);
        return out;
    }
    // The first two values fix the step and later gaps are compared with it. Two values thus
    // normally count as arithmetic, so a geometric series takes three or more: 2, 4 continues with
    // 6, but 2, 4, 8 with 16.
    const double d = xs[1] - xs[0];
    bool arithmetic = true;
    for (qsizetype i = 1; i < xs.size(); ++i)
        arithmetic = arithmetic && std::abs((xs[i] - xs[i - 1]) - d) <= kTolerance;
    if (arithmetic) {
        const bool integers = isInteger(d) && std::all_of(xs.cbegin(), xs.cend(), isInteger);
        for (int i = 1; i <= n; ++i) {
            // Multiplying the step by i, rather than adding it repeatedly, keeps rounding errors
            // from piling up over a long fill.
            const double x = xs.last() + i * d;
            out << (integers ? QString::number(qint64(std::llround(x))) : decimalText(x));
        }
        return out;
    }
    // A zero would end up as a divisor in the ratios below.
    if (std::any_of(xs.cbegin(), xs.cend(), [](double x) { return x == 0; }))
        return std::nullopt;
    const double q = xs[1] / xs[0];
    bool geometric = std::abs(q - 1) > kTolerance;
    for (qsizetype i = 1; i < xs.size(); ++i)
        geometric = geometric && std::abs(xs[i] / xs[i - 1] - q) <= kTolerance;
    if (!geometric)
        return std::nullopt;
    double x = xs.last();
    for (int i = 1; i <= n; ++i) {
        x *= q;
        // Wholeness is decided entry by entry: 8, 4, 2 has the ratio 0.5 and continues with a
        // whole 1, then a fraction rounded to six decimals.
        out << (isInteger(x) ? QString::number(qint64(std::llround(x))) : numberToText(std::round(x * 1e6) / 1e6));
    }
    return out;
}

QStringList words(const char *list) { return QString::fromUtf8(list).split(QLatin1Char(' ')); }

enum class CaseRule { Capitalise, Upper };

// The first list holding every value continues cyclically after the last one.
std::optional<QStringList> listSeries(const QStringList &values, int n, const QList<QStringList> &lists, CaseRule rule)
{
    for (const QStringList &list : lists) {
        QList<qsizetype> positions;
        // The lists are in lower case, so lowering the value makes the search ignore case; a value
        // not found gives -1 and rules the list out.
        for (const QString &v : values)
            positions << list.indexOf(v.toLower());
        if (positions.contains(-1))
            continue;
        const QChar first = values.first().at(0);
        // The first value alone sets the case of the results. Capitalise looks at its first
        // letter, so "JAN" continues as "Feb"; Upper wants the whole text in capitals, so "Q1"
        // continues as "Q2".
        const bool upper = rule == CaseRule::Capitalise ? first.isUpper() : values.first() == values.first().toUpper();
        QStringList out;
        for (int i = 1; i <= n; ++i) {
            // The remainder wraps past the end: "dec" is at 11, and (11 + 1) % 12 is 0, "jan".
            QString entry = list.at((positions.last() + i) % list.size());
            if (upper && rule == CaseRule::Upper)
                entry = entry.toUpper();
            else if (upper)
                entry[0] = entry[0].toUpper();
            out << entry;
        }
        return out;
    }
    return std::nullopt;
}

const QList<QStringList> &monthLists()
{
    // English short names come before the French ones, so "Jan" continues as "Feb";
    // a French-only entry ("fév", "mai") still finds its own list.
    static const QList<QStringList> lists{
        words("janvier février mars avril mai juin juillet août septembre octobre novembre décembre"),
        words("january february march april may june july august september october november december"),
        words("jan feb mar apr may jun jul aug sep oct nov dec"),
        words("jan fév mar avr mai juin juil août sep oct nov déc"),
    };
    return lists;
}

// "mar" is also a month, and months are tried first: alone it continues as "apr", while "lun",
// "mar" fails every month list and continues here as "mer".
const QList<QStringList> &weekdayLists()
{
    static const QList<QStringList> lists{
        words("lundi mardi mercredi jeudi vendredi samedi dimanche"),
        words("lun mar mer jeu ven sam dim"),
        words("monday tuesday wednesday thursday friday saturday sunday"),
        words("mon tue wed thu fri sat sun"),
    };
    return lists;
}

const QList<QStringList> &quarterLists()
{
    static const QList<QStringList> lists{words("t1 t2 t3 t4"), words("q1 q2 q3 q4")};
    return lists;
}

std::optional<QStringList> dateSeries(const QStringList &values, int n)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})$"));
    QList<QDate> dates;
    for (const QString &v : values) {
        const QRegularExpressionMatch m = shape.match(v);
        // The groups are day, month, year, the reverse of QDate's arguments. A date that does not
        // exist, such as 31/02/2024, is invalid and ends the attempt.
        const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
        if (!d.isValid())
            return std::nullopt;
        dates << d;
    }
    qint64 step = 1;
    QDate from = dates.first();
    if (dates.size() >= 2) {
        const qint64 d = dates[0].daysTo(dates[1]);
        bool even = true;
        for (qsizetype i = 1; i < dates.size(); ++i)
            even = even && dates[i - 1].daysTo(dates[i]) == d;
        if (even) {
            // Evenly spaced dates keep their gap in days: 01/01/2024 and 08/01/2024 give
            // 15/01/2024. The gap is negative when the dates descend.
            step = d;
            from = dates.last();
        }
    }
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << from.addDays(step * i).toString(QStringLiteral("dd/MM/yyyy"));
    return out;
}

std::optional<QStringList> monthYearSeries(const QStringList &values, int n)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})[/-](\\d{4})$"));
    int month = 0, year = 0;
    for (const QString &v : values) {
        const QRegularExpressionMatch m = shape.match(v);
        if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(1).toInt() > 12)
            return std::nullopt;
        month = m.captured(1).toInt();
        year = m.captured(2).toInt();
    }
    QStringList out;
    for (int i = 1; i <= n; ++i) {
        // December rolls into the next year: 11/2024 is followed by 12/2024 and 01/2025.
        if (++month > 12) {
            month = 1;
            ++year;
        }
        out << QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
    }
    return out;
}

} // namespace

std::optional<QStringList> fillSeries(const QStringList &input, int n)
{
    if (n <= 0 || input.isEmpty())
        return std::nullopt;
    QStringList values;
    for (const QString &v : input)
        values << v.trimmed();
    if (std::any_of(values.cbegin(), values.cend(), [](const QString &v) { return v.isEmpty(); }))
        return std::nullopt;
    QList<double> numbers;
    for (const QString &v : values)
        if (const std::optional<double> x = wholeNumber(v))
            numbers << *x;
    // Texts that are all numbers are settled here, even when they form no series; a mix of numbers
    // and other texts goes on to the recognisers below.
    if (numbers.size() == values.size())
        return numberSeries(numbers, n);
    if (auto months = listSeries(values, n, monthLists(), CaseRule::Capitalise))
        return months;
    if (auto days = listSeries(values, n, weekdayLists(), CaseRule::Capitalise))
        return days;
    if (auto quarters = listSeries(values, n, quarterLists(), CaseRule::Upper))
        return quarters;
    if (auto dates = dateSeries(values, n))
        return dates;
    return monthYearSeries(values, n);
}

} // namespace sheets
