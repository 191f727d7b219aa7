/*
 * Turns a laid-out document into a list of vertical units (text lines, table rows, whole frames)
 * and cuts that list into bands for pages or columns. flowUnits reads the geometry from the
 * document's layout; cutIntoBands works on the units alone, so it can be run again for different
 * heights. balanceColumns relies on that and calls it repeatedly to search for a height. Units and
 * bands share the document's vertical coordinates, so a caller can paint a band straight from the
 * same layout.
 */
#include "text_flow.h"

#include "suite/common/richtext/editor/drop_caps.h"
#include "suite/common/richtext/editor/text_properties.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace writer {

namespace props = richtext::props;
namespace {

constexpr double kFit = 0.5; // rounding slack of the layout

// A block with no stored type counts as a paragraph. Deeper headings and blocks of other types may
// be split after a single line.
bool keepsTwoLines(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    const QString type = format.stringProperty(props::BlockType);
    if (type.isEmpty() || type == QLatin1String("paragraph"))
        return true;
    return type == QLatin1String("heading") && format.headingLevel() <= 3;
}

// One ordinary cell in row 0 is enough to make it plain content, which is then neither repeated
// nor kept with the next row.
bool hasHeaderRow(QTextTable *table)
{
    for (int c = 0; c < table->columns(); ++c)
        if (table->cellAt(0, c).format().stringProperty(props::CellType) != QLatin1String("tableHeader"))
            return false;
    return true;
}

} // namespace

bool isPageBreakBlock(const QTextBlock &block)
{
    return block.blockFormat().stringProperty(props::BlockType) == QLatin1String("pageBreak");
}

QList<FlowUnit> flowUnits(const QTextDocument &doc)
{
    QList<FlowUnit> out;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    QTextFrame *root = doc.rootFrame();
    // A drop cap and the lines beside it are one unit: a page never cuts the letter.
    double besideLetterUntil = -1;
    // Folds a unit that starts above the letter's bottom into the previous one, whose bottom can
    // only grow. With a letter from 100 to 160, lines at 100–120, 120–140 and 140–165 become one
    // unit 100–165; a line at 165 starts a new one.
    const auto append = [&](FlowUnit unit) {
        if (!out.isEmpty() && unit.top < besideLetterUntil - kFit) {
            out.last().bottom = qMax(out.last().bottom, unit.bottom);
            return;
        }
        out.append(unit);
    };
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame(); frame && richtext::dropcap::isBox(frame)) {
            const QRectF box = layout->frameBoundingRect(frame);
            out.append({box.top(), box.bottom()});
            besideLetterUntil = box.bottom();
            continue;
        }
        if (QTextFrame *frame = it.currentFrame()) {
            // Table rows are never cut; any other frame is kept whole.
            const QRectF box = layout->frameBoundingRect(frame);
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table) {
                append({box.top(), box.bottom()});
                continue;
            }
            QList<double> tops;
            for (int r = 0; r < table->rows(); ++r) {
                double top = box.bottom();
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // A cell merged down from an earlier row reports that row; its top would pull
                    // this row up to it.
                    if (cell.row() != r)
                        continue;
                    top = qMin(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
                }
                // Cell text starts inside the padding and border, so both are taken off: text at
                // 240 with padding 6 and border 1 gives a row top of 233. Row 0 takes the frame's
                // top instead.
                tops.append(r == 0 ? box.top() : top - table->format().cellPadding() - table->format().border());
            }
            const bool header = tops.size() > 1 && hasHeaderRow(table);
            for (int r = 0; r < tops.size(); ++r) {
                FlowUnit row{tops[r], r + 1 < tops.size() ? tops[r + 1] : box.bottom()};
                row.headerRow = header && r == 0;
                if (header && r > 0) {
                    // The repeated row starts at the cells, not at the table's outer margin.
                    row.headerTop = tops[0] + table->format().topMargin();
                    row.headerBottom = tops[1];
                }
                append(row);
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QRectF rect = layout->blockBoundingRect(block);
        QTextLayout *lines = block.layout();
        const int count = lines ? lines->lineCount() : 0;
        const bool pageBreak = isPageBreakBlock(block);
        if (count == 0 || pageBreak) {
            // A page break gives only its flag and no height; a block without laid-out lines is
            // one unit of its full height.
            append({rect.top(), rect.top() + (pageBreak ? 0 : rect.height()), 0, 1, false, pageBreak});
            continue;
        }
        const double origin = rect.top(); // lines are placed relative to the block's layout
        // Lines merged into a drop cap's unit are not counted one by one.
        const bool keep = keepsTwoLines(block) && rect.top() >= besideLetterUntil - kFit;
        for (int i = 0; i < count; ++i) {
            const QTextLine line = lines->lineAt(i);
            append({origin + line.y(), origin + line.y() + line.height(), i, count, keep, false});
        }
    }
    return out;
}

// Fills a band until a unit does not fit, then steps back to a permitted cut. Empty input still
// gives one empty band, so a blank document has a page.
QList<FlowBand> cutIntoBands(const QList<FlowUnit> &all, double height, bool pageBreaks)
{
    QList<FlowBand> bands;
    const qsizetype n = all.size();
    double start = n ? all.first().top : 0;
    qsizetype bandFirst = 0;
    const auto repeated = [&](qsizetype first) {
        return pageBreaks && first < n ? all[first].headerBottom - all[first].headerTop : 0.0;
    };
    const auto band = [&](double from, double to, bool endsPage) {
        FlowBand b{from, to, endsPage};
        if (repeated(bandFirst) > 0) {
            b.headerFrom = all[bandFirst].headerTop;
            b.headerTo = all[bandFirst].headerBottom;
        }
        return b;
    };
    for (qsizetype i = 0; i < n;) {
        const FlowUnit &u = all[i];
        // The first unit of a band is accepted whatever its height; otherwise a row taller than
        // the page would be retried forever. The room for a repeated header depends on the band's
        // first unit, hence bandFirst and not i.
        if (u.bottom - start <= height - repeated(bandFirst) + kFit || i == bandFirst) {
            ++i;
            if (pageBreaks && u.pageBreakAfter) {
                bands.append(band(start, qMax(start, u.bottom), true));
                start = i < n ? all[i].top : u.bottom;
                bandFirst = i;
            }
            continue;
        }
        qsizetype cut = i;
        if (u.keepTwo && u.line > 0) {
            const int before = u.line, after = u.lines - u.line;
            if (before < 2)
                cut = i - before;
            else if (after < 2)
                cut = u.lines - 2 >= 2 ? i - (before - (u.lines - 2)) : i - before;
            // Stepping back to the band's start would make no progress, so the two-line rule gives
            // way.
            if (cut <= bandFirst)
                cut = i;
        }
        // A header row never stays alone at the foot of a band.
        if (cut - 1 > bandFirst && all[cut - 1].headerRow)
            --cut;
        bands.append(band(start, qMax(start, all[cut].top), false));
        start = all[cut].top;
        bandFirst = cut;
        // Units moved to the next band are measured again from its new start.
        i = cut;
    }
    if (bandFirst < n || bands.isEmpty())
        bands.append(band(start, qMax(start, n ? all.last().bottom : 0), true));
    else
        bands.last().endsPage = true;
    return bands;
}

QList<FlowBand> balanceColumns(const QList<FlowUnit> &units, int columns)
{
    if (units.isEmpty() || columns <= 1)
        return cutIntoBands(units, 1e9, false);
    const double total = units.last().bottom - units.first().top;
    // The search runs between an even share of the text and a height that holds it all: 900 px in
    // 3 columns starts with 300 and 901.
    double low = total / columns, high = total + 1;
    QList<FlowBand> best = cutIntoBands(units, high, false);
    if (cutIntoBands(units, low, false).size() <= columns)
        return cutIntoBands(units, low, false);
    // The fewest bands never grow with the height: search the smallest height that fits.
    while (high - low > 1) {
        const double mid = (low + high) / 2;
        QList<FlowBand> bands = cutIntoBands(units, mid, false);
        if (bands.size() <= columns) {
            high = mid;
            // best matches high throughout, so the result fits the columns when the loop stops
            // within a pixel.
            best = std::move(bands);
        } else {
            low = mid;
        }
    }
    return best;
}

} // namespace writer
