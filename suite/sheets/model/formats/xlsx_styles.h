#pragma once
// Cell formats to and from the styles of an XLSX file: fonts, fills, borders, alignment
// and the four number formats the suite knows. What has no counterpart is left out.
#include "suite/sheets/model/cell.h"

#include <QByteArray>
#include <QHash>
#include <memory>
#include <vector>

namespace pugi {
class xml_document;
}

namespace sheets::xlsx {

// One entry per cell style (the s attribute of a cell); null where the style is the
// default look.
std::vector<std::shared_ptr<const CellFormat>> readStyles(const pugi::xml_document &styles);

// The styles part of a written file: one cell style for each distinct cell format, in the
// order they are first asked for. Not to be shared between threads.
class StyleTable
{
public:
    StyleTable();
    // The s attribute for the format; 0 (the default look) for none.
    int styleFor(const CellFormat *format);
    // dxfs: the differential formats of conditional rules, written after the cell styles.
    QByteArray stylesXml(const QByteArray &dxfs = {}) const;

private:
    int indexOf(QList<QByteArray> &list, const QByteArray &entry);

    QHash<const CellFormat *, int> m_byRecord;
    QHash<QByteArray, int> m_byContent;
    QList<QByteArray> m_fonts, m_fills, m_borders, m_numFmts, m_xfs;
};

// Text for XML content and attributes; characters XML cannot hold are left out.
QByteArray escaped(const QString &text);

} // namespace sheets::xlsx
