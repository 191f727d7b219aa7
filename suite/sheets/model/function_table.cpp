/*
 * Turns a function name typed in English or French into an id, and the id into a call or a display
 * name. The id is simply the row of the name in one constant table, so both languages lead to the
 * same implementation, and inserting a row shifts the ids after it. Name lookup runs on a sorted
 * list derived from the table on first use, while suggestions keep the table's own order. An
 * unknown name gives -1, which callFunction accepts and answers with an error value.
 */
#include "formula_functions.h"

#include <array>

namespace sheets {
namespace {

struct Entry
{
    const char *name;
    const char *french; // null when the English name is the only one
    FunctionImpl impl;
    // False keeps a name callable without offering it: CONCATENATE runs the same code as CONCAT
    // but stays out of the suggestions.
    bool suggested = true;
};

// In the order the formula bar offers them.
const Entry kTable[] = {
    {"SUM", "SOMME", fn::sum},
    {"AVERAGE", "MOYENNE", fn::average},
    {"MIN", nullptr, fn::min},
    {"MAX", nullptr, fn::max},
    {"COUNT", "NB", fn::count},
    {"COUNTA", "NBVAL", fn::counta},
    {"COUNTBLANK", "NB.VIDE", fn::countblank},
    {"PRODUCT", "PRODUIT", fn::product},
    {"SUMPRODUCT", "SOMMEPROD", fn::sumproduct},
    {"IF", "SI", fn::ifFn},
    {"IFERROR", "SIERREUR", fn::iferror},
    {"AND", "ET", fn::andFn},
    {"OR", "OU", fn::orFn},
    {"NOT", "NON", fn::notFn},
    {"SUMIF", "SOMME.SI", fn::sumif},
    {"COUNTIF", "NB.SI", fn::countif},
    {"INDEX", nullptr, fn::index},
    {"MATCH", "EQUIV", fn::match},
    {"VLOOKUP", "RECHERCHEV", fn::vlookup},
    {"ROUND", "ARRONDI", fn::round},
    {"ROUNDUP", "ARRONDI.SUP", fn::roundup},
    {"ROUNDDOWN", "ARRONDI.INF", fn::rounddown},
    {"ABS", nullptr, fn::abs},
    {"SQRT", "RACINE", fn::sqrt},
    {"POWER", "PUISSANCE", fn::power},
    {"MOD", nullptr, fn::mod},
    {"INT", "ENT", fn::intFloor},
    {"CEILING", "PLAFOND", fn::ceiling},
    {"FLOOR", "PLANCHER", fn::floor},
    {"LEN", "NBCAR", fn::len},
    {"UPPER", "MAJUSCULE", fn::upper},
    {"LOWER", "MINUSCULE", fn::lower},
    {"TRIM", "SUPPRESPACE", fn::trim},
    {"CONCAT", "CONCATENER", fn::concat},
    {"CONCATENATE", nullptr, fn::concat, false},
    {"LEFT", "GAUCHE", fn::left},
    {"RIGHT", "DROITE", fn::right},
    {"MID", "STXT", fn::mid},
    {"FIND", "TROUVE", fn::find},
    {"SUBSTITUTE", "SUBSTITUE", fn::substitute},
    {"TEXT", "TEXTE", fn::text},
    {"VALUE", "VALEUR", fn::value},
    {"ISNUMBER", "ESTNUM", fn::isnumber},
    {"ISBLANK", "ESTVIDE", fn::isblank},
    {"ISTEXT", "ESTTEXTE", fn::istext},
    {"ISERROR", "ESTERREUR", fn::iserror},
    {"TODAY", "AUJOURDHUI", fn::today},
    {"NOW", "MAINTENANT", fn::now},
    {"YEAR", "ANNEE", fn::year},
    {"MONTH", "MOIS", fn::month},
    {"DAY", "JOUR", fn::day},
    {"PI", nullptr, fn::pi},
    {"EXP", nullptr, fn::exp},
    {"LN", nullptr, fn::ln},
    {"LOG", nullptr, fn::log10},
    {"LOG10", nullptr, fn::log10, false},
    {"SIN", nullptr, fn::sin},
    {"COS", nullptr, fn::cos},
    {"TAN", nullptr, fn::tan},
    // Written by the suite's own snippets, formula assistant and link command.
    {"MEDIAN", "MEDIANE", fn::median},
    {"STDEV", "ECARTYPE", fn::stdev},
    {"WEEKDAY", "JOURSEM", fn::weekday},
    {"DATEDIF", nullptr, fn::datedif},
    {"PMT", "VPM", fn::pmt},
    {"HYPERLINK", "LIEN_HYPERTEXTE", fn::hyperlink},
};

constexpr int kEntries = int(std::size(kTable));

// The text only views a literal of kTable, which lives as long as the program, so no copy is
// needed.
struct Name
{
    QLatin1StringView text;
    int id;
};

// Every accepted name, sorted for binary search.
const std::vector<Name> &sortedNames()
{
    static const std::vector<Name> names = [] {
        std::vector<Name> list;
        for (int i = 0; i < kEntries; ++i) {
            list.push_back({QLatin1StringView(kTable[i].name), i});
            if (kTable[i].french)
                list.push_back({QLatin1StringView(kTable[i].french), i});
        }
        // This order must stay the one functionId searches with, or lower_bound misses names. A
        // prefix sorts first: "NB" comes before "NB.SI".
        std::sort(list.begin(), list.end(), [](const Name &a, const Name &b) { return a.text < b.text; });
        return list;
    }();
    return names;
}

} // namespace

int functionId(QStringView name)
{
    // Upper-case into a small buffer: names are short and plain ASCII.
    char buffer[32];
    // At most 31 characters pass, so a table name of 32 or more could never be found.
    if (name.size() >= qsizetype(sizeof buffer))
        return -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // The table's names are plain ASCII, so one other character already rules out a match.
        if (c > 127)
            return -1;
        // Lower-case letters lie 32 above their capitals ('a' 97, 'A' 65). Digits and dots pass
        // through unchanged, so "nb.si" becomes "NB.SI".
        buffer[i] = (c >= u'a' && c <= u'z') ? char(c - 32) : char(c);
    }
    const QLatin1StringView upper(buffer, name.size());
    const std::vector<Name> &names = sortedNames();
    const auto it = std::lower_bound(names.begin(), names.end(), upper,
                                     [](const Name &n, QLatin1StringView key) { return n.text < key; });
    // lower_bound stops at the first name not less than the key, which for an unknown name is a
    // neighbour or the end; hence the test for equality.
    return it != names.end() && it->text == upper ? it->id : -1;
}

CellValue callFunction(int id, CallArgs &args)
{
    // The -1 of functionId may be passed in as it is: it ends here as a name error instead of
    // indexing the table.
    if (id < 0 || id >= kEntries)
        return CellValue::error(errors::kName);
    return kTable[id].impl(args);
}

QLatin1StringView functionName(int id)
{
    return id >= 0 && id < kEntries ? QLatin1StringView(kTable[id].name) : QLatin1StringView();
}

const QStringList &suggestedFunctionNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Entry &e : kTable)
            if (e.suggested)
                list.append(QLatin1String(e.name));
        // A second pass puts the French names after all the English ones. Rows without a French
        // name are skipped.
        for (const Entry &e : kTable)
            if (e.suggested && e.french && QLatin1String(e.french) != QLatin1String(e.name))
                list.append(QLatin1String(e.french));
        return list;
    }();
    return names;
}

// Unlike the suggestions, this includes the names marked as not suggested, in sorted order with
// both languages mixed.
QStringList acceptedFunctionNames()
{
    QStringList list;
    for (const Name &n : sortedNames())
        list.append(n.text);
    return list;
}

} // namespace sheets
