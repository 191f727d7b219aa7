#pragma once
// Cutting laid-out text into bands: the pages and columns of print, and the balanced
// columns of the card on screen. A band ends between lines, never inside a table row or
// a contents block, and paragraphs and headings of levels 1 to 3 keep two lines together
// at its end and at the start of the next one.
#include <QList>

class QTextBlock;
class QTextDocument;

namespace writer {

constexpr double kColumnGap = 24; // 1.5rem

struct FlowUnit
{
    double top = 0, bottom = 0;
    int line = 0;  // index of the line in its block
    int lines = 1; // lines of its block
    bool keepTwo = false;
    bool pageBreakAfter = false;
    bool headerRow = false;             // a table's header row: kept with the row after it
    double headerTop = 0, headerBottom = 0; // the header row repeated above a table's later rows
};

struct FlowBand
{
    double from = 0, to = 0;
    bool endsPage = false; // a page break, or the end of the text
    double headerFrom = 0, headerTo = 0; // a table's header row drawn again above the band
};

bool isPageBreakBlock(const QTextBlock &block);
// The document must be laid out.
QList<FlowUnit> flowUnits(const QTextDocument &doc);
// Bands of at most `height` (a unit taller than that gets a band of its own); with
// `pageBreaks` (print) a page break closes its band and a band that starts inside a table
// makes room for its header row.
QList<FlowBand> cutIntoBands(const QList<FlowUnit> &units, double height, bool pageBreaks);
// At most `columns` bands of the smallest height that holds all the text.
QList<FlowBand> balanceColumns(const QList<FlowUnit> &units, int columns);

} // namespace writer
