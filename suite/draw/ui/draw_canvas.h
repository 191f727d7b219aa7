#pragma once
// The drawing canvas: the drawing scene at the store's zoom and pan, the tools, selection,
// moving, the resize-and-rotate frame, the canvas size handles and the text editor.
// Gestures move the items directly and reach the store once, on release, as one step.
#include "suite/common/canvas/canvas_view.h"
#include "suite/common/canvas/transform_frame.h"
#include "suite/draw/model/draw_records.h"

#include <QPointer>
#include <functional>

class QGraphicsPathItem;
class QLabel;
#include <QPlainTextEdit>

namespace canvaskit {
class MarqueeItem;
}

namespace draw {

class DrawStore;
class DrawingScene;
class SizeHandles;

class DrawCanvas : public canvaskit::CanvasView
{
    Q_OBJECT
public:
    struct Texts
    {
        QString emptyText;  // an empty text element shows this
        QString dropImage;  // over the canvas while image files are dragged in
        QString imageFilter; // the file chooser's filter
    };
    DrawCanvas(DrawStore &store, Texts texts, QWidget *parent = nullptr);
    ~DrawCanvas() override;

    // The file the image tool places; by default a file chooser. Tests answer it.
    void setImageChooser(std::function<QString()> chooser) { m_chooseImage = std::move(chooser); }

    DrawingScene *drawingScene() const { return m_scene; }
    // Where a drawing point shows in the viewport.
    QPoint viewportPoint(const QPointF &drawingPoint) const;
    QPlainTextEdit *textEditor() const { return m_editor; }
    void editText(const QString &id);
    // Zooms by a factor about a viewport point (the centre when none).
    void zoomBy(double factor, std::optional<QPoint> about = std::nullopt);
    void resetView();
    void zoomToSelection();
    // Places a picture file with its top-left at a drawing point; false when unreadable.
    bool placeImage(const QString &path, const QPointF &at);

protected:
    double fitScale(const QSizeF &) const override { return 1; }
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { None, Move, Resize, Rotate, Marquee, Draw, Shape, Erase, Pan, CanvasSize };

    void refresh();
    void refreshFrame();
    void applyZoom();
    void storePan();
    void updateCursor();
    void pressSelect(QMouseEvent *event, const QPointF &p);
    void previewMove(const QPointF &p);
    void finishMove();
    void eraseAt(const QPointF &p);
    void finishText();
    void placeEditor();
    // The topmost element under a point that can be picked, as its group when grouped.
    const DrawingElement *pickAt(const QPointF &p) const;
    QRectF selectionBounds() const;
    bool movable(const DrawingElement &e) const;

    DrawStore &m_store;
    Texts m_texts;
    DrawingScene *m_scene;
    canvaskit::TransformFrame *m_frame;
    canvaskit::MarqueeItem *m_marquee;
    QGraphicsPathItem *m_preview;
    SizeHandles *m_sizeHandles;
    QLabel *m_dropNotice;
    std::function<QString()> m_chooseImage;

    Mode m_mode = Mode::None;
    QPointF m_start, m_last;
    QPoint m_startScreen;
    bool m_moved = false;
    QList<DrawingElement> m_moving; // as they were when the gesture began
    QList<QPointF> m_points;
    QString m_target;
    canvaskit::Handle m_handle = canvaskit::Handle::None;
    canvaskit::FrameBox m_startBox;
    QRectF m_box;
    double m_startAngle = 0, m_rotation = 0;
    QSizeF m_canvasSize;
    int m_sizeEdges = 0; // 1 right, 2 bottom, 3 both
    bool m_applyingView = false;

    QPointer<QPlainTextEdit> m_editor;
    QString m_editingId;
};

} // namespace draw
