#pragma once
// The active sheet on paper: its filled block of the grid cut into pages that fit the
// paper, down then across. Frozen rows and columns are repeated on every page, and so
// are the row and column headers when the grid shows them.
#include "cell_text_cache.h"
#include "suite/sheets/model/cell_appearance.h"
#include "suite/sheets/model/evaluation.h"

#include <QFont>
#include <QSizeF>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace sheets {

class SheetPrinter
{
public:
    // pass: an evaluation of the sheet to print, kept for the printer's life.
    SheetPrinter(Evaluation &pass, bool showGrid, bool showHeaders);

    // Pages for paper of this size in screen pixels (96 to the inch).
    int pageCount(QSizeF page) const { return int(layOut(page).size()); }
    // Every page onto the device (a printer or a PDF writer); false when it could not paint.
    bool print(QPagedPaintDevice &device);
    void paintPage(QPainter &p, int index, QSizeF page);

private:
    struct Page
    {
        int row1, row2, col1, col2; // the block besides the frozen rows and columns
    };
    std::vector<Page> layOut(QSizeF page) const;
    void paintCells(QPainter &p, const std::vector<int> &rows, const std::vector<int> &cols, QPointF origin);
    void paintHeaders(QPainter &p, const std::vector<int> &rows, const std::vector<int> &cols);

    Evaluation &m_pass;
    const Sheet &m_sheet;
    AppearancePass m_looks;
    bool m_showGrid, m_showHeaders;
    int m_lastRow = 0, m_lastCol = -1;
    int m_frozenRows = 0, m_frozenCols = 0;
    CellTextCache m_texts;
    QFont m_font;
};

} // namespace sheets
