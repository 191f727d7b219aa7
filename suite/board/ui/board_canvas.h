#pragma once
// The board's canvas: the patterned background drawn for the visible area only, frames,
// elements by zIndex, connectors on top, and the tools. Pointer work is shown on the
// items while the button is down and stored through the store when it is released, as
// one undo step.
#include "suite/common/canvas/pan_zoom_view.h"
#include "suite/common/canvas/transform_frame.h"

#include <QHash>
#include <QPointer>

#include <QPlainTextEdit>

namespace canvaskit {
class MarqueeItem;
}

namespace board {

class BoardsStore;
class ConnectorItem;
class ConnectorToolOverlay;
class ElementItem;
class StrokePreview;
struct Board;
struct BoardElement;

enum class Tool { Select, Sticky, Text, Shape, Frame, Image, Draw, Connector };

class BoardCanvas : public canvaskit::PanZoomView
{
    Q_OBJECT
public:
    BoardCanvas(BoardsStore &store, QString boardId, QWidget *parent = nullptr);
    ~BoardCanvas() override;

    const QString &boardId() const { return m_boardId; }
    Tool tool() const { return m_tool; }
    void setTool(Tool tool);
    const QString &shapeKind() const { return m_shapeKind; }
    void setShapeKind(const QString &kind);
    // Dark palette for the automatic background.
    void setDark(bool dark);

    // Reads the board into the items; the store's notices call it.
    void sync();
    ElementItem *itemOf(const QString &id) const { return m_items.value(id); }
    ConnectorItem *connectorItemOf(const QString &id) const { return m_connectors.value(id); }
    // Opens the text field over a sticky, text or shape.
    void editText(const QString &id);
    QPlainTextEdit *textEditor() const { return m_editor; }
    // Stores what the open text field holds and closes it.
    void finishEditing() { closeEditor(true); }
    // The board's content (all of it, or the given elements) painted at `pixelRatio`.
    QImage contentPicture(const QStringList &ids, double pixelRatio) const;
    // Zoom and pan showing the box with a margin; the view less the side panels.
    void frameBox(const QRectF &box, const QSizeF &view, double margin, double maxZoom);
    // Whether the pattern is drawn at the current zoom.
    bool patternShown() const;

Q_SIGNALS:
    void toolChanged(Tool tool);
    void contextMenuRequested(const QPoint &globalPos, const QString &elementId);
    // The image tool was used at this board point.
    void imageRequested(const QPointF &at);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { None, Drag, Resize, Rotate, Marquee, Stroke };

    const Board *board() const;
    void syncConnectors(const Board &board);
    void refreshBackdrops(const Board &board);
    void refreshSelection();
    void refreshRoutes(const QSet<QString> &movedIds);
    void applyScale();
    ElementItem *elementAt(const QPointF &scenePoint) const;
    ConnectorItem *connectorAt(const QPointF &scenePoint) const;
    void createAt(const QPointF &point);
    void connectorClick(const QPointF &point);
    void refreshDots();
    void finishDrag(const QPointF &delta);
    void finishTransform(bool rotating);
    void finishMarquee();
    void finishStroke();
    void closeEditor(bool keep);
    QColor backgroundColour(const Board &board) const;

    BoardsStore &m_store;
    QString m_boardId;
    QGraphicsScene m_scene;
    QHash<QString, ElementItem *> m_items;
    QHash<QString, ConnectorItem *> m_connectors;
    QMultiHash<QString, QString> m_connectorsOf; // element id → connector ids
    QSet<QString> m_grouped;                     // children of groups, not picked on their own
    canvaskit::TransformFrame *m_frame;
    canvaskit::MarqueeItem *m_marquee;
    ConnectorToolOverlay *m_dots;
    StrokePreview *m_strokePreview;
    Tool m_tool = Tool::Select;
    QString m_shapeKind = QStringLiteral("rect");
    bool m_dark = false;

    Mode m_mode = Mode::None;
    QPointF m_start;
    bool m_moved = false;
    QString m_pressed;
    QHash<QString, QPointF> m_dragOrigins;
    canvaskit::Handle m_handle = canvaskit::Handle::None;
    canvaskit::FrameBox m_startBox;
    QRectF m_resized;
    double m_startAngle = 0;
    double m_rotation = 0;
    QRectF m_marqueeRect;
    QList<QPointF> m_stroke;
    QString m_connectFrom, m_connectAnchor;

    QPointer<QPlainTextEdit> m_editor;
    QString m_editingId;
};

} // namespace board
