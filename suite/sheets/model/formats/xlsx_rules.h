#pragma once
// The rule-driven formats of a sheet in an XLSX file: conditional rules (their looks are
// the styles part's differential formats), heat maps as colour scales, data bars, and data
// validations.
#include "suite/sheets/model/format_rules.h"
#include "suite/sheets/model/workbook.h"

#include <QByteArray>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}

namespace sheets::xlsx {

// The styles part's dxfs element: one entry per conditional rule, sheet after sheet.
QByteArray differentialFormatsXml(const Workbook &workbook);
// The index of the first entry of that sheet's rules.
int firstDifferentialFormat(const Workbook &workbook, int sheetIndex);
// The conditionalFormatting and dataValidations elements, in the order the file wants them
// after mergeCells; empty when the sheet has none.
QByteArray formatRulesXml(const Sheet &sheet, int firstDxf);

// The looks of the styles part's dxfs, by index.
std::vector<RuleFormat> readDifferentialFormats(const pugi::xml_document &styles);
// What of those elements the suite can show: comparisons, blanks and their opposite, two-
// and three-colour scales, data bars, list, number and free validations (within the grid).
void readFormatRules(const pugi::xml_node &worksheet, const std::vector<RuleFormat> &looks, Sheet &sheet);

} // namespace sheets::xlsx
