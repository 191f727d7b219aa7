/*
 * Lets the mouse resize table columns by filtering the viewport's events before the editor handles
 * them. A left press near an edge found by edgeAt records the table, column, pointer position and
 * starting widths. Moves then work out new widths from that record and apply them to the table
 * format, and the release writes the last widths into the cells' attributes. A non-null m_table
 * marks a running drag. Hit testing and unfixed widths both rest on the edges that contentEdges
 * measures from the layout.
 */
#include "table_columns.h"

#include "block_style.h"
#include "rich_text_editor.h"
#include "suite/common/json_fields.h"
#include "text_properties.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace richtext {
namespace {

constexpr double kGrab = 4;       // how near an edge the pointer takes it
constexpr double kNarrowest = 24; // a column never gets thinner

// Left of each column's content, then the table's right edge.
QList<double> contentEdges(QTextTable *table)
{
    QAbstractTextDocumentLayout *layout = table->document()->documentLayout();
    const QRectF box = layout->frameBoundingRect(table);
    QList<double> edges(table->columns() + 1, -1);
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the same merged cell for every position it covers, so a cell counts
            // only at its top-left position. The first row with a cell starting in this column
            // sets the edge.
            if (cell.row() == r && cell.column() == c && edges[c] < 0)
                edges[c] = layout->blockBoundingRect(cell.firstCursorPosition().block()).left();
        }
    edges[table->columns()] = box.right();
    return edges;
}

double padding(QTextTable *table) { return table->format().cellPadding(); }

} // namespace

QList<double> tableColumnWidths(QTextTable *table)
{
    const QList<QTextLength> constraints = table->format().columnWidthConstraints();
    if (constraints.size() == table->columns()
        && std::all_of(constraints.cbegin(), constraints.cend(), [](const QTextLength &l) { return l.type() == QTextLength::FixedLength; })) {
        QList<double> widths;
        for (const QTextLength &length : constraints)
            widths.append(length.rawValue());
        return widths;
    }
    // A fixed column width is the column's whole pitch, padding and border included.
    const QList<double> edges = contentEdges(table);
    const double pad = padding(table);
    QList<double> widths;
    for (int c = 0; c < table->columns(); ++c) {
        // Content starts one padding inside its column, so stepping back by it gives the boundary.
        // With edges 10, 110 and 205 and a padding of 4, column 0 is 106 - 6 = 100 and column 1 is
        // 205 - 106 = 99.
        const double right = c + 1 < table->columns() ? edges[c + 1] - pad : edges[c + 1];
        widths.append(qMax(kNarrowest, right - (edges[c] - pad)));
    }
    return widths;
}

TableColumnDrag::TableColumnDrag(RichTextEditor *editor) : QObject(editor), m_editor(editor)
{
    // Without tracking, moves arrive only while a button is held, and the resize cursor could not
    // appear on hover.
    editor->viewport()->setMouseTracking(true);
    editor->viewport()->installEventFilter(this);
}

TableColumnDrag::Edge TableColumnDrag::edgeAt(const QPointF &point) const
{
    QTextDocument *doc = m_editor->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    // Walks only the direct children of the root frame, so a table nested in a cell is not found.
    // Plain blocks give a null frame and are skipped.
    for (auto it = doc->rootFrame()->begin(); !it.atEnd(); ++it) {
        auto *table = qobject_cast<QTextTable *>(it.currentFrame());
        if (!table)
            continue;
        const QRectF box = layout->frameBoundingRect(table);
        if (point.y() < box.top() || point.y() > box.bottom())
            continue;
        const QList<double> edges = contentEdges(table);
        for (int c = 0; c < table->columns(); ++c) {
            const double x = c + 1 < table->columns() ? edges[c + 1] - padding(table) : edges[c + 1];
            if (qAbs(point.x() - x) <= kGrab)
                return {table, c};
        }
    }
    return {};
}

void TableColumnDrag::apply(const QList<double> &widths) const
{
    QTextTableFormat format = m_table->format();
    QList<QTextLength> constraints;
    for (double w : widths)
        constraints.append(QTextLength(QTextLength::FixedLength, w));
    format.setColumnWidthConstraints(constraints);
    // A default length is variable, which drops any overall table width so that the columns decide
    // it.
    format.setWidth(QTextLength());
    m_table->setFormat(format);
}

void TableColumnDrag::store() const
{
    QTextCursor edit(m_editor->document());
    // One edit block makes the writes to all cells undo together.
    edit.beginEditBlock();
    for (int r = 0; r < m_table->rows(); ++r)
        for (int c = 0; c < m_table->columns(); ++c) {
            QTextTableCell cell = m_table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextCharFormat format = cell.format();
            QJsonObject attrs = cachedObject(format.stringProperty(props::CellAttrs));
            QJsonArray widths;
            // A merged cell stores one rounded width per column it covers: starting at column 1
            // with span 2, widths 100, 80.4 and 59.6 give [80, 60].
            for (int s = 0; s < cell.columnSpan() && c + s < m_widths.size(); ++s)
                widths.append(qRound(m_widths[c + s]));
            attrs.insert(QStringLiteral("colwidth"), widths);
            format.setProperty(props::CellAttrs, json::compact(attrs));
            cell.setFormat(format);
        }
    edit.endEditBlock();
}

bool TableColumnDrag::eventFilter(QObject *, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF scroll(m_editor->horizontalScrollBar()->value(), m_editor->verticalScrollBar()->value());
    const QPointF point = m_editor->toDocument(mouse->position()) + scroll;
    // m_table is a QPointer, so a table deleted in mid-drag reads as null and the drag is over.
    if (m_table) {
        if (type == QEvent::MouseMove) {
            m_widths = m_startWidths;
            // Measured from the press, not the previous move, so clamping leaves no drift. A
            // column of 100 pressed at x 210 becomes 70 at x 180, and 24 at x 100. Other columns
            // keep their widths.
            m_widths[m_column] = qMax(kNarrowest, m_startWidths[m_column] + point.x() - m_pressX);
            apply(m_widths);
        } else if (type == QEvent::MouseButtonRelease) {
            store();
            m_table = nullptr;
        }
        // Swallowed during a drag, so the editor does not move the caret or select text.
        return true;
    }
    const Edge edge = m_editor->isReadOnly() ? Edge{} : edgeAt(point);
    if (type == QEvent::MouseButtonPress && edge.table && mouse->button() == Qt::LeftButton) {
        m_table = edge.table;
        m_column = edge.column;
        m_pressX = point.x();
        // m_widths is filled here too because a release without a move still calls store.
        m_startWidths = m_widths = tableColumnWidths(edge.table);
        return true;
    }
    // The cursor changes only on entering or leaving an edge, and not while a button is held, as
    // in a text selection.
    if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton && bool(edge.table) != m_resizeCursor) {
        m_resizeCursor = edge.table;
        m_editor->viewport()->setCursor(m_resizeCursor ? Qt::SplitHCursor : Qt::IBeamCursor);
    }
    return false;
}

} // namespace richtext
