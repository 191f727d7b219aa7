#pragma once
// The costly part of painting a cell's text — the number written out, the font and the
// shaped, elided glyphs — kept per cell until its record, its value or its size changes.
// Records are shared between workbook versions and never changed, so an edit makes only
// its own cell (and the cells whose value moved) lay out again.
#include "suite/sheets/model/cell.h"
#include "suite/sheets/model/cell_value.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QPointF>
#include <QSize>
#include <QStaticText>

namespace sheets {

// What the cell's look adds to its own format: weight and font from rules and themes.
struct TextStyle
{
    bool bold = false;
    QString fontFamily; // a CSS font stack; empty for the page font
    bool alignRight = false; // the value of a data bar sits at its right
    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

struct CellText
{
    CellPtr cell; // the record the text was made for
    CellValue value;
    QSize size;
    TextStyle style;
    QString shown; // the displayed value before eliding; empty: nothing to draw
    QStaticText text;
    // Numbers skip shaping: their glyphs are placed straight from the font's advances.
    QGlyphRun run;
    bool useRun = false;
    QFont font;
    QPointF offset;    // from the cell's top-left (the baseline's start for a run)
    bool clip = false; // wrapped text taller than its cell
    // Turned text is laid out in a box of boxSize centred on the cell, then turned by
    // rotation degrees (counter-clockwise).
    double rotation = 0;
    QSizeF boxSize;
};

class CellTextCache
{
public:
    // The text of a cell drawn in a box of `size`, laid out again only when needed.
    const CellText &get(quint64 key, const CellPtr &cell, const CellValue &value, QSize size, const QFont &base,
                        const TextStyle &style = {});
    // What was last laid out for the key; null when nothing was.
    const CellText *find(quint64 key) const
    {
        const auto it = m_entries.constFind(key);
        return it == m_entries.cend() ? nullptr : &*it;
    }
    void clear() { m_entries.clear(); }
    qsizetype size() const { return m_entries.size(); }

private:
    void layOut(CellText &entry);
    bool layOutRun(CellText &entry, const QRect &inner, Qt::Alignment align);
    void layOutTurned(CellText &entry, const QRect &inner, Qt::Alignment align);

    QHash<quint64, CellText> m_entries;
    QFont m_rawFontFor; // the font m_rawFont was made from
    QRawFont m_rawFont;
};

} // namespace sheets
