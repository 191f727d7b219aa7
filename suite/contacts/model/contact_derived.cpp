/*
 * Pure functions that turn a contact's stored fields into what is shown or compared: names,
 * initials, a colour, a day count and folded text. They keep no state beyond a constant palette.
 * Missing or unreadable input gives an empty text or nullopt instead of an error.
 */
#include "contact_derived.h"

#include <cmath>
#include <cstdint>

namespace contacts {

QString displayName(const Contact &c)
{
    QString name = c.firstName;
    if (!c.lastName.isEmpty()) {
        if (!name.isEmpty())
            name += u' ';
        name += c.lastName;
    }
    // The e-mail fallback comes before prefix and suffix are added, so a card holding only "Dr."
    // shows its e-mail and not a lone title.
    if (name.isEmpty())
        return c.email;
    if (!c.namePrefix.isEmpty())
        name = c.namePrefix + u' ' + name;
    if (!c.nameSuffix.isEmpty())
        name += u' ' + c.nameSuffix;
    return name;
}

QString initials(const Contact &c)
{
    QString out;
    if (!c.firstName.isEmpty())
        out += c.firstName.at(0).toUpper();
    if (!c.lastName.isEmpty())
        out += c.lastName.at(0).toUpper();
    if (out.isEmpty())
        out = c.email.left(2).toUpper();
    return out;
}

const QStringList &avatarColors()
{
    static const QStringList colors = {QStringLiteral("#f43f5e"), QStringLiteral("#f97316"), QStringLiteral("#eab308"),
                                       QStringLiteral("#22c55e"), QStringLiteral("#06b6d4"), QStringLiteral("#6366f1"),
                                       QStringLiteral("#a855f7"), QStringLiteral("#ec4899")};
    return colors;
}

QString avatarColor(const QString &name)
{
    // h stays an exact integer in a double; only the shifted term wraps to 32 bits.
    double h = 0;
    for (const QChar c : name) {
        // Going through int64 keeps the low 32 bits of a negative h too; a direct cast to an
        // unsigned type would be undefined. For "ab", h is 97, then 98 + (3104 - 97) = 3105, and
        // 3105 mod 8 picks index 1.
        const auto wrapped = static_cast<std::uint32_t>(static_cast<std::int64_t>(h));
        const auto shifted = static_cast<std::int32_t>(wrapped << 5);
        h = double(c.unicode()) + (double(shifted) - h);
    }
    // h can be negative, hence fabs. The divisor must equal the palette's length, or the index
    // leaves the list.
    return avatarColors().at(int(std::fmod(std::fabs(h), 8.0)));
}

// For "--04-15", mid(1, 6) keeps one dash, so "2000-04-15" is parsed.
std::optional<int> daysToBirthday(const QString &birthday, const QDate &today)
{
    // "--04-15": a birthday whose year is not known (2000 lets 29 February through).
    const QDate born = birthday.startsWith(QLatin1String("--"))
                           ? QDate::fromString(QLatin1String("2000") + birthday.mid(1, 6), Qt::ISODate)
                           : QDate::fromString(birthday.left(10), Qt::ISODate);
    if (!born.isValid() || !today.isValid())
        return std::nullopt;
    auto inYear = [&born](int year) {
        if (born.month() == 2 && born.day() == 29 && !QDate::isLeapYear(year))
            return QDate(year, 3, 1);
        return QDate(year, born.month(), born.day());
    };
    QDate next = inYear(today.year());
    // A birthday that falls today is not less than today and gives 0; one that was yesterday moves
    // to next year.
    if (next < today)
        next = inYear(today.year() + 1);
    return int(today.daysTo(next));
}

QString fold(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool plain = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    if (plain) {
        for (const QChar c : text)
            out += c.toLower();
        return out;
    }
    // Decomposition splits "é" into "e" and a combining mark, and the loop drops the mark. Pure
    // ASCII text has no marks and took the shorter way above.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c.toLower();
    return out;
}

} // namespace contacts
