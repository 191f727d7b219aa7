#pragma once
// The rule-driven formats of a sheet in an XLSX file: heat maps as colour scales, data bars,
// and data validations. Conditional rules with their own fills are not written yet.
#include "suite/sheets/model/sheet.h"

#include <QByteArray>

namespace pugi {
class xml_node;
}

namespace sheets::xlsx {

// The conditionalFormatting and dataValidations elements, in the order the file wants them
// after mergeCells; empty when the sheet has none.
QByteArray formatRulesXml(const Sheet &sheet);
// What of those elements the suite can show: two- and three-colour scales, data bars, list,
// number and free validations (within the grid's cells).
void readFormatRules(const pugi::xml_node &worksheet, Sheet &sheet);

} // namespace sheets::xlsx
