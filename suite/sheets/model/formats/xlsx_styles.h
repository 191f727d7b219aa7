#pragma once
// Cell formats to and from the styles of an XLSX file: fonts, fills, borders, alignment
// and the four number formats the suite knows. What has no counterpart is left out.
#include "suite/sheets/model/cell.h"

#include <QHash>
#include <memory>
#include <vector>

namespace pugi {
class xml_document;
}
struct lxw_workbook;
struct lxw_format;

namespace sheets::xlsx {

// One entry per cell style (the s attribute of a cell); null where the style is the
// default look.
std::vector<std::shared_ptr<const CellFormat>> readStyles(const pugi::xml_document &styles);

// The library's format for each distinct cell format, made once per workbook.
class FormatTable
{
public:
    explicit FormatTable(lxw_workbook *workbook) : m_workbook(workbook) {}
    // Null for no format (the default look).
    lxw_format *formatFor(const CellFormat *format);

private:
    lxw_workbook *m_workbook;
    QHash<const CellFormat *, lxw_format *> m_byRecord;
    QHash<QByteArray, lxw_format *> m_byContent;
};

} // namespace sheets::xlsx
