#pragma once
// Copy and paste inside a workbook: the copied records with their positions relative to
// the selection's corner and their values as text, and the tab/line-feed text the system
// clipboard exchanges with other programs.
#include "workbook.h"

#include <QList>
#include <QString>

namespace sheets {
class Evaluation;

struct CellClipboard
{
    struct Item
    {
        int row = 0; // relative to the copied block's top-left
        int col = 0;
        CellPtr cell; // an absent cell as a record with an empty raw
        QString value;
    };
    int rows = 0;
    int cols = 0;
    QList<Item> items;

    bool isEmpty() const { return items.isEmpty(); }
    // Values, cells separated by tabs and rows by line feeds.
    QString text() const;
};

enum class PasteMode { All, Values, Formulas, Format };

// The selection of the evaluation's sheet.
CellClipboard copyRange(Evaluation &evaluation, const CellRange &range);
// Text from another program: one entry per tab-separated field, one row per line (a
// trailing line feed ends the last row; "\r\n" counts as one).
CellClipboard clipboardFromText(const QString &text);

namespace ops {
// Writes the copied cells at `at` on the active sheet; formulas are pasted as they were
// copied. Cells that would land outside the grid are dropped.
Workbook paste(const Workbook &wb, const CellClipboard &clipboard, CellPos at, PasteMode mode = PasteMode::All);
} // namespace ops

} // namespace sheets
