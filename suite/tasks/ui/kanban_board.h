#pragma once
// The Kanban board of the open project: its columns by order, each with its cards, drawn
// by hand so that thousands of cards stay cheap. Each column scrolls on its own; the
// board scrolls sideways in its scroll area.
//
// Dragging a card starts after kDragThreshold pixels; over another column the card moves
// to that column's end at once, and the drop puts it before the card under the pointer
// (or at the end). Dragging a column's handle reorders the columns. Every move goes
// through TasksStore::moveTask; a move into the done column that needs the blockers'
// question waits for the drop and asks it.
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace frame {
struct FrameContext;
}

class QLineEdit;

namespace tasks {

struct Task;
struct TaskColumn;
class TasksStore;

class KanbanBoard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDragThreshold = 8;
    static constexpr int kColumnWidth = 280;
    static constexpr int kColumnGap = 14;
    static constexpr int kMargin = 18;
    static constexpr int kHeaderHeight = 46;
    static constexpr int kFooterHeight = 44;

    KanbanBoard(frame::FrameContext &frame, TasksStore &store, QWidget *parent = nullptr);

    // Reads the open project's columns and cards again.
    void rebuild();

    // Where things are, in this widget's coordinates (empty when not shown).
    QRect cardRect(const QString &taskId) const;
    QRect columnRect(const QString &columnId) const;
    QRect handleRect(const QString &columnId) const;
    QRect menuRect(const QString &columnId) const;
    QRect addTaskRect(const QString &columnId) const;
    QRect newColumnRect() const;
    // Card ids of a column as shown, top first.
    QStringList cardOrder(const QString &columnId) const;
    void scrollColumn(const QString &columnId, int dy);
    void startRename(const QString &columnId);

    QSize sizeHint() const override;

Q_SIGNALS:
    void newColumnRequested();
    void contextMenuRequested(const QString &taskId, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Card
    {
        QString taskId;
        int y = 0; // from the top of the column's card area, before scrolling
        int height = 0;
    };
    struct Column
    {
        QString id;
        QList<Card> cards;
        int contentHeight = 0;
        int scroll = 0;
    };

    int columnIndexAt(const QPoint &pos) const;
    int columnX(int index) const;
    QRect cardArea(int index) const;
    QRect cardRectIn(int index, const Card &card) const;
    const Card *cardAt(int index, const QPoint &pos) const;
    int cardHeight(const Task &task) const;
    void clampScroll(Column &column);
    void paintColumn(QPainter &p, int index, const QRect &clip);
    void paintHeader(QPainter &p, const TaskColumn &column, const QRect &rect, int count);
    void paintCard(QPainter &p, const Task &task, const QRect &rect, bool lifted);
    void showColumnMenu(const QString &columnId);
    QRect liftedRect() const;
    void moveLive(const QPoint &pos);
    void dropCard(const QPoint &pos);
    void dropColumn(const QPoint &pos);
    void moveWithQuestion(const QString &taskId, const QString &columnId, int index);
    void putBack(const QString &taskId, const QString &columnId, int index);
    int storeIndex(const QString &taskId) const;

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QList<Column> m_columns;
    QHash<QString, int> m_heightCache; // title → height of its wrapped lines
    // Pointer state
    QPoint m_pressPos;
    QString m_pressTask;
    QString m_pressColumn; // a column handle was pressed
    // Where the dragged card started, to put it back when a drop is refused.
    QString m_originColumn;
    int m_originIndex = 0;
    bool m_dragging = false;
    QPoint m_dragPos;
    QPoint m_grabOffset;
    QString m_hoverTask;
    QPointer<QWidget> m_renameEditor;
};

} // namespace tasks
