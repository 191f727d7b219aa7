#pragma once
// The costly part of painting a cell's text — the number written out, the font and the
// shaped, elided glyphs — kept per cell until its record, its value or its size changes.
// Records are shared between workbook versions and never changed, so an edit makes only
// its own cell (and the cells whose value moved) lay out again.
#include "suite/sheets/model/cell.h"
#include "suite/sheets/model/cell_value.h"

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QSize>
#include <QStaticText>

namespace sheets {

struct CellText
{
    CellPtr cell; // the record the text was made for
    CellValue value;
    QSize size;
    QString shown; // the displayed value before eliding; empty: nothing to draw
    QStaticText text;
    QFont font;
    QPointF offset;    // from the cell's top-left
    bool clip = false; // wrapped text taller than its cell
};

class CellTextCache
{
public:
    // The text of a cell drawn in a box of `size`, laid out again only when needed.
    const CellText &get(quint64 key, const CellPtr &cell, const CellValue &value, QSize size, const QFont &base);
    void clear() { m_entries.clear(); }
    qsizetype size() const { return m_entries.size(); }

private:
    QHash<quint64, CellText> m_entries;
};

} // namespace sheets
