#pragma once
// The editing canvas of the current slide: one item per element, the selection frame,
// marquee, snapping guides, grid and the in-place editors. Pointer work is previewed on
// the items and stored through the editor when the button is released.
#include "inplace_editor.h"
#include "suite/common/canvas/canvas_view.h"
#include "suite/common/canvas/transform_frame.h"
#include "suite/deck/model/snapping.h"

#include <QGraphicsItem>
#include <QHash>
#include <QPointer>
#include <functional>

namespace canvaskit {
class GridItem;
class GuidesItem;
class MarqueeItem;
} // namespace canvaskit

namespace deck {

class DeckEditor;
struct SlideElement;

class ElementItem;

// The desk painted again around the slide, over elements that reach past its edges.
class DeskMask : public QGraphicsItem
{
public:
    explicit DeskMask(std::function<void(QPainter *)> paintDesk);
    void setSlide(const QRectF &slide);
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    std::function<void(QPainter *)> m_paintDesk;
    QRectF m_slide;
};

class SlideCanvas : public canvaskit::CanvasView
{
    Q_OBJECT
public:
    // `imagePlaceholder`: the text of an empty image's placeholder.
    SlideCanvas(DeckEditor &editor, QString imagePlaceholder, QWidget *parent = nullptr);
    ~SlideCanvas() override;

    void setGridShown(bool shown);
    bool gridShown() const { return m_gridShown; }
    // Re-reads the current slide into the items.
    void refresh();

    ElementItem *itemOf(const QString &id) const { return m_items.value(id); }
    // Where a point in slide units shows in the viewport.
    QPoint viewportPoint(const QPointF &slidePoint) const;
    QList<double> shownVerticalGuides() const;
    QList<double> shownHorizontalGuides() const;
    InPlaceEditor *inPlaceEditor() const { return m_inPlace; }
    // What the slide shows, without the selection frame, guides or grid, scaled to `size`.
    QImage slidePicture(const QSize &size);
    // Opens the field over a text element.
    void editText(const QString &id);
    void editCell(const QString &id, int row, int col);

Q_SIGNALS:
    // The empty picture of this image was double-clicked.
    void imageRequested(const QString &elementId);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    // The desk colour and the slide's soft shadow.
    void paintDesk(QPainter *painter) const;
    // The slide's fill and background picture over its whole box.
    void paintSlideFill(QPainter *painter) const;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    enum class Mode { None, Drag, Resize, Rotate, Marquee };

    void syncItems();
    void refreshFrame();
    void applyScale(double scale);
    ElementItem *elementAt(const QPointF &scenePoint) const;
    const SlideElement *singleSelected() const;
    void hover(const QPointF &scenePoint);
    void closeInPlace();
    void placeInPlace(const QRectF &sceneBox);

    DeckEditor &m_editor;
    QString m_placeholder;
    QHash<QString, ElementItem *> m_items;
    DeskMask *m_deskMask;
    canvaskit::TransformFrame *m_frame;
    canvaskit::GuidesItem *m_guides;
    canvaskit::MarqueeItem *m_marquee;
    canvaskit::GridItem *m_grid;
    bool m_gridShown = false;

    Mode m_mode = Mode::None;
    QString m_target;
    QPointF m_start;
    bool m_moved = false;
    bool m_wasSelected = false;
    DragResult m_drag;
    canvaskit::Handle m_handle = canvaskit::Handle::None;
    canvaskit::FrameBox m_startBox;
    QRectF m_resized;
    double m_startAngle = 0;
    double m_rotation = 0;
    QRectF m_marqueeRect;

    QPointer<InPlaceEditor> m_inPlace;
    QString m_editingId;
    QRectF m_editingBox;
};

} // namespace deck
