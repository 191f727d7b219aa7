#pragma once
// Column widths of tables dragged with the mouse: the edge between two columns (or a
// table's right edge) takes a resize cursor, follows the drag, and the widths it leaves are
// stored on the cells as `colwidth`, one undo step.
#include <QList>
#include <QObject>
#include <QPointer>

class QTextTable;

namespace richtext {

class RichTextEditor;

class TableColumnDrag : public QObject
{
public:
    explicit TableColumnDrag(RichTextEditor *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Edge
    {
        QTextTable *table = nullptr;
        int column = -1; // the column whose right edge it is
    };
    Edge edgeAt(const QPointF &documentPoint) const;
    void apply(const QList<double> &widths) const;
    void store() const;

    RichTextEditor *m_editor;
    QPointer<QTextTable> m_table;
    int m_column = -1;
    double m_pressX = 0;
    QList<double> m_startWidths;
    QList<double> m_widths;
    bool m_resizeCursor = false;
};

// The width of each column as laid out (the stored widths when every column has one).
QList<double> tableColumnWidths(QTextTable *table);

} // namespace richtext
