/*
 * Translates conditional formats, colour scales, data bars and data validations between the
 * suite's sheets and the XML of XLSX worksheets, in both directions. Rules refer to their looks by
 * position in one list for the whole workbook, so the functions that write the list, find a
 * sheet's first position in it and write the rules must walk the same rules in the same order.
 * Reading likewise needs the looks first, then a sheet whose cells are already filled, because
 * data bars are stored in the formats of existing cells. Precedence runs in opposite directions on
 * the two sides, so it is reversed on the way out and on the way in. What has no counterpart in
 * the suite is skipped without failing the import.
 */
#include "xlsx_rules.h"

#include "xlsx_styles.h"
#include "suite/sheets/model/cell_validation.h"
#include "suite/sheets/model/format_rules.h"

#include <QMap>
#include <algorithm>
#include <QUuid>
#include <cmath>
#include <pugixml.hpp>

namespace sheets::xlsx {
namespace {

// The file wants opaque alpha first and no "#": "#1a2b3c" becomes "FF1A2B3C". A colour that cannot
// be parsed falls back to the value 0, so callers for which a colour is optional test it first.
QByteArray argb(const QString &hex)
{
    return "FF" + hexColor(parseHexColor(hex).value_or(0)).mid(1).toUpper().toLatin1();
}

// Keeps the last six digits, which drops the alpha if there is one: "FF1A2B3C" becomes "#1a2b3c".
// A missing rgb attribute, as with theme colours, gives a null text, which callers take as no
// colour.
QString fromArgb(const char *argb)
{
    const QString text = QString::fromLatin1(argb);
    return text.size() >= 6 ? QLatin1Char('#') + text.right(6).toLower() : QString();
}

// 17 significant digits are enough for a double to be read back as exactly the same value; the
// price is that 0.1 is written as 0.10000000000000001.
QByteArray number(double value)
{
    return QByteArray::number(value, 'g', 17);
}

// The ranges of a space-separated sqref, clipped to the grid the suite shows.
QList<CellRange> rangesOf(const char *sqref)
{
    QList<CellRange> ranges;
    for (const QString &part : QString::fromLatin1(sqref).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (std::optional<CellRange> range = parseRangeText(part); range && range->minRow <= kGridRows && range->minCol < kGridCols) {
            // Rows count from 1 and columns from 0, hence the different upper bounds. A range that
            // starts outside the grid is dropped, one that runs out of it is cut. readFormatRules
            // depends on this, as it visits the cells of a range one by one.
            range->maxRow = std::min(range->maxRow, kGridRows);
            range->maxCol = std::min(range->maxCol, kGridCols - 1);
            ranges.append(*range);
        }
    return ranges;
}

// Writes the validation of one cell, or nothing when the rule cannot be expressed; the caller
// counts the non-empty results.
QByteArray validationXml(const QString &address, const CellValidation &rule)
{
    QByteArray out = "<dataValidation";
    QByteArray formulas;
    if (rule.isList()) {
        const QString joined = rule.list.join(QLatin1Char(','));
        // A list literal holds no commas of its own and at most 255 characters.
        if (joined.size() > 255 || std::any_of(rule.list.begin(), rule.list.end(), [](const QString &v) { return v.contains(QLatin1Char(',')); }))
            return {};
        out += " type=\"list\"";
        formulas = "<formula1>\"" + escaped(joined) + "\"</formula1>";
    } else if (rule.isNumber()) {
        out += " type=\"decimal\"";
        if (rule.min && rule.max) {
            out += " operator=\"between\"";
            formulas = "<formula1>" + number(*rule.min) + "</formula1><formula2>" + number(*rule.max) + "</formula2>";
        } else if (rule.min || rule.max) {
            // With a single bound the operator carries the direction and the one formula holds
            // whichever bound is set.
            out += rule.min ? " operator=\"greaterThanOrEqual\"" : " operator=\"lessThanOrEqual\"";
            formulas = "<formula1>" + number(rule.min ? *rule.min : *rule.max) + "</formula1>";
        } else {
            out += " operator=\"between\"";
            // "Some number, without bounds" is written as a range near the limits of a double. On
            // reading, readFormatRules drops bounds of 1e300 and beyond, so the rule comes back
            // without bounds.
            formulas = "<formula1>-1E+307</formula1><formula2>1E+307</formula2>";
        }
    } else {
        // A rule that is neither a list nor a number restricts nothing, but is still written to
        // keep its message; reading turns it back into a text rule.
        out += " type=\"none\"";
    }
    out += " allowBlank=\"1\" showErrorMessage=\"1\"";
    if (!rule.message.isEmpty())
        out += " error=\"" + escaped(rule.message) + "\"";
    return out + " sqref=\"" + address.toLatin1() + "\">" + formulas + "</dataValidation>";
}

// The suite's name first, the file's second. ruleXml looks up the first and readFormatRules the
// second, so a new pair here works in both directions. Operators of the file that are not listed,
// such as "notEqual", make the reader skip the rule.
const std::pair<const char *, const char *> kOperators[] = {
    {"gt", "greaterThan"}, {"gte", "greaterThanOrEqual"}, {"lt", "lessThan"},
    {"lte", "lessThanOrEqual"}, {"eq", "equal"}, {"between", "between"},
};

QByteArray ruleXml(const ConditionalRule &rule, int dxf, int priority)
{
    QByteArray head = "<cfRule dxfId=\"" + QByteArray::number(dxf) + "\" priority=\"" + QByteArray::number(priority) + "\"";
    // The formula is written for the top-left cell of the range, and the program that opens the
    // file shifts it for the others. For B2:B9 the test names B2 and applies to B3 one row down.
    const QByteArray corner = cellAddress(rule.range.minRow, rule.range.minCol).toLatin1();
    if (rule.rule == QLatin1String("empty"))
        return head + " type=\"containsBlanks\"><formula>LEN(TRIM(" + corner + "))=0</formula></cfRule>";
    if (rule.rule == QLatin1String("notEmpty"))
        return head + " type=\"notContainsBlanks\"><formula>LEN(TRIM(" + corner + "))&gt;0</formula></cfRule>";
    for (const auto &[ours, theirs] : kOperators)
        if (rule.rule == QLatin1String(ours)) {
            QByteArray out = head + " type=\"cellIs\" operator=\"" + theirs + "\"><formula>" + number(rule.value.value_or(0)) + "</formula>";
            if (rule.rule == QLatin1String("between"))
                out += "<formula>" + number(rule.value2.value_or(0)) + "</formula>";
            return out + "</cfRule>";
        }
    return {};
}

// The look of one rule. Bold has three states: unset writes nothing and leaves the cell's own
// weight, while true and false are both written. The font must come before the fill, as the format
// fixes the order of these elements.
QByteArray differentialFormat(const RuleFormat &format)
{
    QByteArray font;
    if (format.bold)
        font += *format.bold ? "<b/>" : "<b val=\"0\"/>";
    if (parseHexColor(format.color))
        font += "<color rgb=\"" + argb(format.color) + "\"/>";
    QByteArray out = "<dxf>";
    if (!font.isEmpty())
        out += "<font>" + font + "</font>";
    // In these formats programs take the colour of a solid fill from bgColor, unlike in ordinary
    // cell styles; writing the same colour to both elements suits either reading.
    if (parseHexColor(format.bgColor))
        out += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + argb(format.bgColor) + "\"/><bgColor rgb=\""
               + argb(format.bgColor) + "\"/></patternFill></fill>";
    return out + "</dxf>";
}

} // namespace

// One look per rule, with no merging of equal ones, because a rule finds its look purely by
// counting. Without rules the result is empty and not an empty list.
QByteArray differentialFormatsXml(const Workbook &workbook)
{
    QByteArray list;
    int count = 0;
    for (const SheetPtr &sheet : workbook.sheets)
        for (const ConditionalRule &rule : conditionalRules(sheet->conditionalFormats)) {
            list += differentialFormat(rule.format);
            ++count;
        }
    return count ? "<dxfs count=\"" + QByteArray::number(count) + "\">" + list + "</dxfs>" : QByteArray();
}

// The number of rules on the sheets before this one: if the first two sheets have 2 and 3 rules,
// the looks of the third start at 5. An index past the last sheet gives the total.
int firstDifferentialFormat(const Workbook &workbook, int sheetIndex)
{
    int first = 0;
    for (int i = 0; i < sheetIndex && i < workbook.sheets.size(); ++i)
        first += int(conditionalRules(workbook.sheet(i).conditionalFormats).size());
    return first;
}

QByteArray formatRulesXml(const Sheet &sheet, int firstDxf)
{
    QByteArray out;
    // A later rule of the suite overrides an earlier one: it takes the higher precedence.
    const QList<ConditionalRule> rules = conditionalRules(sheet.conditionalFormats);
    // Looks count upwards while priorities count down, and in the file the lowest number wins.
    // With 3 rules and a first look of 5, the rules get looks 5, 6, 7 and priorities 3, 2, 1.
    for (qsizetype i = 0; i < rules.size(); ++i)
        out += "<conditionalFormatting sqref=\"" + rangeText(rules[i].range).toLatin1() + "\">"
               + ruleXml(rules[i], firstDxf + int(i), int(rules.size() - i)) + "</conditionalFormatting>";
    // Colour scales and bars continue after the rules, so no priority on the sheet is used twice
    // and the rules take precedence over them.
    int priority = int(rules.size()) + 1;
    for (const Heatmap &map : heatmaps(sheet.heatmaps)) {
        out += "<conditionalFormatting sqref=\"" + rangeText(map.range).toLatin1() + "\"><cfRule type=\"colorScale\" priority=\""
               + QByteArray::number(priority++) + "\"><colorScale><cfvo type=\"min\"/>";
        // The threshold and its colour are added under the same condition, since a scale needs as
        // many colours as thresholds, in the same order.
        const bool mid = !map.midColor.isNull();
        if (mid)
            out += "<cfvo type=\"percent\" val=\"50\"/>";
        out += "<cfvo type=\"max\"/><color rgb=\"" + argb(map.minColor) + "\"/>";
        if (mid)
            out += "<color rgb=\"" + argb(map.midColor) + "\"/>";
        out += "<color rgb=\"" + argb(map.maxColor) + "\"/></colorScale></cfRule></conditionalFormatting>";
    }
    // Bars live in the cells' formats: one rule per range and colour.
    QMap<std::pair<QString, QString>, bool> bars;
    sheet.cells.forEach([&](int, int, const CellPtr &cell) {
        // A bar whose range cannot be parsed is left out, which also keeps odd text out of the
        // sqref.
        if (cell->format && cell->format->dataBar && parseRangeText(cell->format->dataBar->range))
            bars.insert({cell->format->dataBar->range.toUpper(), cell->format->dataBar->color}, true);
    });
    // The map's keys make a hundred cells with the same bar into one rule, and its sorted order
    // gives the same output for the same sheet. Ranges were put in upper case so that "a1:a9" and
    // "A1:A9" do not count as two.
    for (auto it = bars.cbegin(); it != bars.cend(); ++it)
        // The suite's bars start at zero for ranges of positive numbers.
        out += "<conditionalFormatting sqref=\"" + escaped(it.key().first) + "\"><cfRule type=\"dataBar\" priority=\""
               + QByteArray::number(priority++) + "\"><dataBar><cfvo type=\"num\" val=\"0\"/><cfvo type=\"max\"/><color rgb=\""
               + argb(it.key().second) + "\"/></dataBar></cfRule></conditionalFormatting>";
    QByteArray validations;
    int count = 0;
    for (auto it = sheet.validations.constBegin(); it != sheet.validations.constEnd(); ++it) {
        // Keys that are no address and values that are no object are passed over.
        if (!parseAddress(it.key()) || !it.value().isObject())
            continue;
        const QByteArray one = validationXml(it.key().toUpper(), CellValidation::fromJson(it.value().toObject()));
        if (!one.isEmpty()) {
            validations += one;
            ++count;
        }
    }
    // Validations come last because the format wants them after the conditional formats; the count
    // attribute covers the ones really written.
    if (count)
        out += "<dataValidations count=\"" + QByteArray::number(count) + "\">" + validations + "</dataValidations>";
    return out;
}

// Gives the looks in file order for readFormatRules to index. A look from which nothing could be
// read is added as well, because leaving it out would shift the ones after it.
std::vector<RuleFormat> readDifferentialFormats(const pugi::xml_document &styles)
{
    std::vector<RuleFormat> looks;
    for (const pugi::xml_node &dxf : styles.child("styleSheet").child("dxfs").children("dxf")) {
        RuleFormat look;
        // A bold element without a value means bold, one with val="0" means explicitly not bold,
        // and without the element the look leaves bold unset.
        if (const pugi::xml_node b = dxf.child("font").child("b"))
            look.bold = b.attribute("val").as_bool(true);
        look.color = fromArgb(dxf.child("font").child("color").attribute("rgb").value());
        const pugi::xml_node fill = dxf.child("fill").child("patternFill");
        // The background colour is asked first, as it is the one that shows in a solid fill here;
        // the foreground colour serves files that give nothing else.
        look.bgColor = fromArgb(fill.child("bgColor").attribute("rgb").value());
        if (look.bgColor.isNull())
            look.bgColor = fromArgb(fill.child("fgColor").attribute("rgb").value());
        looks.push_back(look);
    }
    return looks;
}

// Adds a worksheet's rules to a sheet that already holds its cells. Conditional rules are
// collected first and put in order at the end, while scales, bars and validations go straight into
// the sheet.
void readFormatRules(const pugi::xml_node &worksheet, const std::vector<RuleFormat> &looks, Sheet &sheet)
{
    std::vector<std::pair<int, ConditionalRule>> ruled; // by priority
    for (const pugi::xml_node &block : worksheet.children("conditionalFormatting")) {
        const QList<CellRange> ranges = rangesOf(block.attribute("sqref").value());
        for (const pugi::xml_node &rule : block.children("cfRule")) {
            const std::string_view type = rule.attribute("type").value();
            if (type == "cellIs" || type == "containsBlanks" || type == "notContainsBlanks") {
                ConditionalRule read = ConditionalRule::createDefault(CellRange{});
                const int dxf = rule.attribute("dxfId").as_int(-1);
                // A missing or out-of-range index gives an empty look, and the rule itself is
                // still kept.
                read.format = dxf >= 0 && size_t(dxf) < looks.size() ? looks[size_t(dxf)] : RuleFormat();
                if (type == "containsBlanks" || type == "notContainsBlanks") {
                    read.rule = type == "containsBlanks" ? QStringLiteral("empty") : QStringLiteral("notEmpty");
                    read.value.reset();
                } else {
                    const std::string_view op = rule.attribute("operator").value();
                    const auto known = std::find_if(std::begin(kOperators), std::end(kOperators), [op](const auto &o) { return op == o.second; });
                    // The second flag starts as true because only "between" has a second value to
                    // fail on; the first must be set by a successful conversion.
                    bool ok1 = false, ok2 = true;
                    pugi::xml_node formula = rule.child("formula");
                    read.value = QString::fromUtf8(formula.text().get()).toDouble(&ok1);
                    if (op == "between")
                        read.value2 = QString::fromUtf8(formula.next_sibling("formula").text().get()).toDouble(&ok2);
                    // Formulas other than plain numbers have no counterpart.
                    if (known == std::end(kOperators) || !ok1 || !ok2)
                        continue;
                    read.rule = QLatin1String(known->first);
                }
                // The suite's rule has a single range, so a rule on "A1:A5 C1:C5" becomes two with
                // the same look and priority and an id of their own.
                for (const CellRange &range : ranges) {
                    read.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
                    read.range = range;
                    ruled.emplace_back(rule.attribute("priority").as_int(), read);
                }
            } else if (type == "colorScale") {
                QStringList colours;
                for (const pugi::xml_node &colour : rule.child("colorScale").children("color"))
                    colours.append(fromArgb(colour.attribute("rgb").value()));
                // A scale is taken only with two or three colours that are all given as rgb. One
                // theme colour, read as a null text, is enough to skip it.
                if (colours.size() < 2 || colours.size() > 3 || colours.contains(QString()))
                    continue;
                for (const CellRange &range : ranges)
                    sheet.heatmaps.append(Heatmap{QUuid::createUuid().toString(QUuid::WithoutBraces), range, colours.first(),
                                                  colours.last(), colours.size() == 3 ? colours[1] : QString(), {}}
                                              .toJson());
            } else if (type == "dataBar") {
                const QString colour = fromArgb(rule.child("dataBar").child("color").attribute("rgb").value());
                if (colour.isEmpty())
                    continue;
                for (const CellRange &range : ranges) {
                    // Only cells with a record can hold a number, so only they get a bar.
                    const QJsonObject bar{{QStringLiteral("range"), rangeText(range)}, {QStringLiteral("color"), colour}};
                    // The positions are gathered first and the cells changed afterwards, so the
                    // map is not modified while it is being walked.
                    std::vector<std::pair<int, int>> cells;
                    sheet.cells.forEachInRows(range.minRow, range.maxRow, [&](int row, int col, const CellPtr &) {
                        if (col >= range.minCol && col <= range.maxCol)
                            cells.emplace_back(row, col);
                    });
                    for (const auto &[row, col] : cells) {
                        // Cells and formats are shared, so both are copied before the bar is
                        // merged in; the rest of the cell's format stays as it was.
                        auto cell = std::make_shared<Cell>(*sheet.cells.get(row, col));
                        cell->format = std::make_shared<const CellFormat>(
                            (cell->format ? *cell->format : CellFormat()).merged({{QStringLiteral("dataBar"), bar}}));
                        sheet.cells.set(row, col, cell);
                    }
                }
            }
        }
    }
    // The rule of lowest precedence comes first: later ones override it.
    std::stable_sort(ruled.begin(), ruled.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<ConditionalRule> rules = conditionalRules(sheet.conditionalFormats);
    for (const auto &[priority, rule] : ruled)
        rules.append(rule);
    sheet.conditionalFormats = rulesToJson(rules);
    for (const pugi::xml_node &node : worksheet.child("dataValidations").children("dataValidation")) {
        const std::string_view type = node.attribute("type").value();
        CellValidation rule;
        if (type == "list") {
            // Keeps only a list written out between quotes. The values are trimmed and empty ones
            // dropped: "Yes, No,,Maybe" gives Yes, No and Maybe.
            QString list = QString::fromUtf8(node.child("formula1").text().get()).trimmed();
            // A list read from cells of the sheet has no counterpart.
            if (!list.startsWith(QLatin1Char('"')) || !list.endsWith(QLatin1Char('"')) || list.size() < 2)
                continue;
            rule.type = QStringLiteral("list");
            for (const QString &value : list.mid(1, list.size() - 2).split(QLatin1Char(',')))
                if (!value.trimmed().isEmpty())
                    rule.list.append(value.trimmed());
        } else if (type == "decimal" || type == "whole") {
            rule.type = QStringLiteral("number");
            bool ok1 = false, ok2 = false;
            const double a = QString::fromUtf8(node.child("formula1").text().get()).toDouble(&ok1);
            const double b = QString::fromUtf8(node.child("formula2").text().get()).toDouble(&ok2);
            const std::string_view op = node.attribute("operator").value();
            // A bound that is a formula or a reference fails to convert and is left open, as are
            // the huge values validationXml writes for "no bound". The rule still asks for a
            // number then.
            auto bounded = [](bool ok, double v) { return ok && std::isfinite(v) && std::abs(v) < 1e300 ? std::optional<double>(v) : std::nullopt; };
            // A missing operator means "between", the default of the format.
            if (op.empty() || op == "between") {
                rule.min = bounded(ok1, a);
                rule.max = bounded(ok2, b);
            } else if (op == "greaterThan" || op == "greaterThanOrEqual") {
                rule.min = bounded(ok1, a);
            } else if (op == "lessThan" || op == "lessThanOrEqual") {
                rule.max = bounded(ok1, a);
            } else if (op == "equal") {
                rule.min = rule.max = bounded(ok1, a);
            } else {
                continue;
            }
        } else if (type == "none" || type.empty()) {
            rule.type = QStringLiteral("text");
        } else {
            continue;
        }
        if (const char *error = node.attribute("error").value(); *error)
            rule.message = QString::fromUtf8(error);
        const QJsonObject stored = rule.toJson();
        // The suite keeps validations cell by cell, so a range is spread over its cells with the
        // same object. If ranges overlap, the later one replaces the earlier.
        for (const CellRange &range : rangesOf(node.attribute("sqref").value()))
            for (int row = range.minRow; row <= range.maxRow; ++row)
                for (int col = range.minCol; col <= range.maxCol; ++col)
                    sheet.validations.insert(cellAddress(row, col), stored);
    }
}

} // namespace sheets::xlsx
