/*
 * Turns mouse, wheel, key and drop input into edits of the active drawing in the store, and
 * mirrors the store back into the scene. For drags, a press picks a mode from the active tool,
 * moves preview on scene items and overlays, and the release writes the result to the store;
 * erasing, new texts and images are written at once. The store's change signal runs refresh(),
 * which leaves the scene items alone while a mode is active. Zoom and pan live in the store too,
 * and applyZoom() brings the view in line with them. Text is edited in a widget laid over the
 * hidden element and saved by finishText().
 */
#include "draw_canvas.h"

#include "drawing_scene.h"
#include "element_items.h"
#include "size_handles.h"
#include "suite/common/canvas/canvas_overlays.h"
#include "suite/common/canvas/css_color.h"
#include "suite/common/canvas/rotation.h"
#include "suite/draw/model/draw_store.h"
#include "suite/draw/model/element_geometry.h"
#include "suite/frame/ui/theme/theme.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsPathItem>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace draw {

namespace {

const QColor kOrange(0xf9, 0x73, 0x16);
// Base z value of the overlays: the size handles sit at +0, the shape preview at +1, the selection
// frame at +2 and the marquee at +3.
constexpr double kOverlayZ = 1e7;
// Image files up to this size are embedded byte for byte; larger ones are encoded again.
constexpr qint64 kStoredAsReadBytes = 1024 * 1024;

bool isPenTool(const QString &tool)
{
    return tool == QLatin1String("pen") || tool == QLatin1String("pencil") || tool == QLatin1String("marker");
}

bool isShapeTool(const QString &tool)
{
    return tool == QLatin1String("rect") || tool == QLatin1String("ellipse") || tool == QLatin1String("triangle")
        || tool == QLatin1String("line") || tool == QLatin1String("arrow");
}

// A wide white ring under a thin dark one keeps the cursor visible on dark and light ground alike.
// The hot spot (10, 10) is the centre of the 20 pixel pixmap, which is also the centre of the
// ring.
QCursor eraserCursor()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QRectF(3, 3, 14, 14));
    p.setPen(QPen(QColor(0x1e293b), 1.5));
    p.drawEllipse(QRectF(3, 3, 14, 14));
    return QCursor(pixmap, 10, 10);
}

// Returns the picture as a data URL that can be kept inside the element, so the drawing no longer
// depends on the file. The path gives the original bytes, the image the decoded pixels for when
// those bytes are not used.
QString imageDataUrl(const QString &path, const QImage &image)
{
    QFile file(path);
    // A file that is too large, cannot be opened or is not of an image type falls through to the
    // encoding below. Base64 adds a third: 1,048,576 bytes become about 1.4 million characters.
    if (file.size() <= kStoredAsReadBytes && file.open(QIODevice::ReadOnly)) {
        const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
        if (mime.startsWith(QLatin1String("image/")))
            return QStringLiteral("data:") + mime + QStringLiteral(";base64,") + QString::fromLatin1(file.readAll().toBase64());
    }
    // Large pictures are kept at twice their shown width at most: the store holds them.
    const QImage kept = image.width() > 800 ? image.scaledToWidth(800, Qt::SmoothTransformation) : image;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so a picture that has one goes to PNG, where -1 means the default
    // setting. The rest become JPEG at quality 85. The URL prefix must name the same format as the
    // one saved.
    const bool alpha = kept.hasAlphaChannel();
    kept.save(&buffer, alpha ? "PNG" : "JPEG", alpha ? -1 : 85);
    return (alpha ? QStringLiteral("data:image/png;base64,") : QStringLiteral("data:image/jpeg;base64,")) + QString::fromLatin1(bytes.toBase64());
}

// Outline shown while a shape is dragged from a to b. The box is normalized so that dragging up or
// left works too, and the triangle therefore points up whatever the direction. Line and arrow
// share the plain segment at the end, so the preview of an arrow has no head.
QPainterPath shapePreview(const QString &tool, const QPointF &a, const QPointF &b)
{
    QPainterPath path;
    const QRectF box = QRectF(a, b).normalized();
    if (tool == QLatin1String("rect"))
        path.addRect(box);
    else if (tool == QLatin1String("ellipse"))
        path.addEllipse(box);
    else if (tool == QLatin1String("triangle"))
        path.addPolygon(QPolygonF({QPointF(box.center().x(), box.top()), box.bottomRight(), box.bottomLeft(), QPointF(box.center().x(), box.top())}));
    else {
        path.moveTo(a);
        path.lineTo(b);
    }
    return path;
}

} // namespace

// The scene is created inside the base class call, so it is fetched back through scene(); the cast
// holds because it is that same DrawingScene.
DrawCanvas::DrawCanvas(DrawStore &store, Texts texts, QWidget *parent)
    : CanvasView(new DrawingScene, parent), m_store(store), m_texts(std::move(texts)), m_scene(static_cast<DrawingScene *>(scene()))
{
    setObjectName(QStringLiteral("drawCanvas"));
    // A QGraphicsView does not own its scene, so the canvas becomes its parent and deletes it.
    m_scene->setParent(this);
    m_scene->setEmptyText(m_texts.emptyText);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setPadding(600);
    // applyZoom() sets the view centre itself; with an anchor, Qt would also shift the view
    // whenever the scale changes.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);

    m_sizeHandles = new SizeHandles;
    m_sizeHandles->setZValue(kOverlayZ);
    m_frame = new canvaskit::TransformFrame(kOrange);
    m_frame->setZValue(kOverlayZ + 2);
    m_marquee = new canvaskit::MarqueeItem(kOrange);
    m_marquee->setZValue(kOverlayZ + 3);
    m_preview = new QGraphicsPathItem;
    m_preview->setZValue(kOverlayZ + 1);
    // Adding the items hands them over to the scene, which deletes them; the member pointers
    // merely refer to them.
    for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{m_sizeHandles, m_frame, m_marquee, m_preview})
        m_scene->addItem(item);

    m_dropNotice = new QLabel(m_texts.dropImage, viewport());
    m_dropNotice->setObjectName(QStringLiteral("drawDropNotice"));
    m_dropNotice->setAlignment(Qt::AlignCenter);
    m_dropNotice->setStyleSheet(QStringLiteral("background: rgba(249,115,22,0.12); border: 2px dashed #f97316; border-radius: 12px;"
                                               "color: #c2410c; font-size: 18px; font-weight: 600;"));
    m_dropNotice->hide();

    // A cancelled dialog returns an empty path, and mousePressEvent treats a null callable the
    // same way.
    m_chooseImage = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), m_texts.imageFilter);
    };
    // Connected before the refresh() below, so that a scale change made there already reaches the
    // overlays. 1 / scale is the length of one screen pixel in drawing units, for example 0.5 at
    // scale 2.
    connect(this, &CanvasView::viewScaleChanged, this, [this](double scale) {
        m_frame->setViewScale(scale);
        m_marquee->setViewScale(scale);
        m_sizeHandles->setViewScale(scale);
        m_scene->setStrokeScale(1 / scale);
    });
    connect(&m_store, &frame::PersistedStoreBase::changed, this, &DrawCanvas::refresh);
    refresh();
}

// The editor is a child of the viewport and is still alive while this body runs. Without removing
// the filter, its last events could reach a canvas that is already half destroyed.
DrawCanvas::~DrawCanvas()
{
    if (m_editor)
        m_editor->removeEventFilter(this);
}

// Brings scene, handles, view, frame and cursor in line with the store. Without an active drawing
// everything stays as it was.
void DrawCanvas::refresh()
{
    const Drawing *drawing = m_store.activeDrawing();
    if (!drawing)
        return;
    setContentSize(QSizeF(drawing->width, drawing->height));
    // During a gesture the items hold previewed geometry that is not in the store yet, and showing
    // the store's state would undo it. mouseReleaseEvent resets the mode and calls refresh() to
    // catch up.
    if (m_mode == Mode::None) {
        m_scene->show(*drawing, m_store.activeContent());
        m_scene->setGlowing(m_store.state().selectedIds);
        // While the editor is open, the element beneath it must stay hidden even after the scene
        // has been shown anew.
        if (ElementItem *editing = m_scene->item(m_editingId))
            editing->setVisible(!m_editor);
    }
    m_sizeHandles->setArea(m_scene->area());
    m_sizeHandles->setVisible(m_store.state().activeTool == QLatin1String("select"));
    applyZoom();
    refreshFrame();
    updateCursor();
}

// True if neither the element nor its layer is locked. An element whose layer cannot be found
// counts as not movable.
bool DrawCanvas::movable(const DrawingElement &e) const
{
    const DrawingLayer *layer = m_store.activeContent().layer(e.layerId);
    return !e.locked && layer && !layer->locked;
}

// Frames the selected elements that can be moved. Handles appear just for a single resizable
// element that is not a group, the same condition under which pressSelect() lets a handle be
// grabbed.
void DrawCanvas::refreshFrame()
{
    QList<canvaskit::FrameBox> boxes;
    const DrawingContent &content = m_store.activeContent();
    const QStringList &selected = m_store.state().selectedIds;
    bool handles = false;
    for (const QString &id : selected) {
        const DrawingElement *e = content.element(id);
        if (!e || !movable(*e))
            continue;
        // The scene item's copy comes first, because a resize or rotate preview changes it before
        // the store knows of it.
        const DrawingElement shown = m_scene->item(id) ? m_scene->item(id)->element() : *e;
        // What cannot be resized gets its upright selection box, with rotation 0.
        if (resizable(shown))
            boxes.append({frameBox(shown), shown.rotation});
        else
            boxes.append({selectionBox(shown), 0});
        handles = selected.size() == 1 && resizable(shown) && shown.type != QLatin1String("group");
    }
    // No frame is drawn around a text while it is being edited.
    if (m_editor)
        boxes.clear();
    m_frame->setBoxes(boxes, handles);
}

// Moves the view to the zoom and pan in the store. The flag makes a nested call return at once,
// should setting the scale or the centre lead back here, as through resizeEvent.
void DrawCanvas::applyZoom()
{
    const DrawState &s = m_store.state();
    if (m_applyingView)
        return;
    m_applyingView = true;
    if (std::abs(zoomFactor() - s.zoom) > 1e-9)
        setZoomFactor(s.zoom);
    // Pan is the distance in screen pixels from the centre of the drawing to the centre of the
    // view. With panX 100 at scale 2, the view centre lies 50 drawing units to the right of the
    // drawing's centre.
    const QPointF centre = m_scene->area().center() + QPointF(s.panX, s.panY) / viewScale();
    // Scroll bars hold whole pixels, so the wanted centre is often not reached exactly. A
    // difference of up to half a screen pixel is accepted, which avoids pointless scrolling.
    if (QLineF(mapToScene(viewport()->rect().center()), centre).length() * viewScale() > 0.5)
        centerOn(centre);
    m_applyingView = false;
}

// The reverse of applyZoom(): measures where the scroll bars have left the view and stores that as
// pan. Without it, the next applyZoom() would jump back to the old position.
void DrawCanvas::storePan()
{
    const QPointF offset = (mapToScene(viewport()->rect().center()) - m_scene->area().center()) * viewScale();
    m_store.setView(m_store.state().zoom, offset.x(), offset.y());
}

void DrawCanvas::showEvent(QShowEvent *event)
{
    CanvasView::showEvent(event);
    applyZoom();
}

// Pan is measured from the view centre, which moves when the viewport changes size, so the view
// has to be centred again. The editor comes last because its place depends on the new view.
void DrawCanvas::resizeEvent(QResizeEvent *event)
{
    CanvasView::resizeEvent(event);
    applyZoom();
    m_dropNotice->setGeometry(viewport()->rect().adjusted(24, 24, -24, -24));
    placeEditor();
}

void DrawCanvas::updateCursor()
{
    const QString &tool = m_store.state().activeTool;
    if (tool == QLatin1String("hand"))
        viewport()->setCursor(m_mode == Mode::Pan ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    else if (tool == QLatin1String("text"))
        viewport()->setCursor(Qt::IBeamCursor);
    else if (tool == QLatin1String("eraser"))
        viewport()->setCursor(eraserCursor());
    else if (tool == QLatin1String("image"))
        viewport()->setCursor(Qt::DragCopyCursor);
    else if (isPenTool(tool) || isShapeTool(tool))
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->setCursor(Qt::ArrowCursor);
}

QPoint DrawCanvas::viewportPoint(const QPointF &drawingPoint) const { return mapFromScene(drawingPoint); }

void DrawCanvas::drawBackground(QPainter *painter, const QRectF &rect)
{
    painter->fillRect(rect, frame::theme::isDark() ? QColor(0x0b1220) : QColor(0xe2e8f0));
    const QRectF area = m_scene->area();
    // One screen pixel in drawing units, so that the shadow looks the same at any zoom. The lower
    // limit avoids a division by zero.
    const double px = 1 / std::max(0.01, viewScale());
    painter->setPen(Qt::NoPen);
    // Six translucent rectangles, grown by 2 to 12 screen pixels, lie over each other, so the
    // shadow is darkest near the page and fades outwards. The shift of 4 pixels down makes it
    // reach 16 pixels below the page but 8 above.
    for (int i = 1; i <= 6; ++i) {
        painter->setBrush(QColor(15, 23, 42, frame::theme::isDark() ? 30 : 12));
        const double grow = i * 2 * px;
        painter->drawRoundedRect(area.adjusted(-grow, -grow + 4 * px, grow, grow + 4 * px), grow, grow);
    }
}

// Returns the topmost element at p that can be picked, or its group if it belongs to one, so
// members are not picked singly. Locked elements let the search go on to what lies beneath. The
// pointer leads into the store's content: take what you need from it before changing the store.
const DrawingElement *DrawCanvas::pickAt(const QPointF &p) const
{
    const DrawingContent &content = m_store.activeContent();
    for (QGraphicsItem *item : m_scene->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        auto *element = dynamic_cast<ElementItem *>(item);
        if (!element || !element->isVisible() || !element->parentItem() || !element->parentItem()->isVisible())
            continue;
        const DrawingElement *e = content.element(element->id());
        if (!e || e->locked || e->type == QLatin1String("group"))
            continue;
        const QString group = m_store.groupOf(e->id);
        return group.isEmpty() ? e : content.element(group);
    }
    return nullptr;
}

// Box around all selected elements, locked ones included; ids that no longer have an element are
// skipped.
QRectF DrawCanvas::selectionBounds() const
{
    QList<DrawingElement> selected;
    for (const QString &id : m_store.state().selectedIds)
        if (const DrawingElement *e = m_store.activeContent().element(id))
            selected.append(*e);
    return unitedBox(selected, &selectionBox);
}

// Records the start of the gesture and chooses its mode. The start is kept in drawing units for
// geometry, and in viewport pixels for the click threshold and for panning, where the drawing
// itself moves under the pointer.
void DrawCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = mapToScene(event->position().toPoint());
    m_start = p;
    m_startScreen = event->position().toPoint();
    m_moved = false;
    // The middle button pans with any tool and leaves an open text editor open.
    if (event->button() == Qt::MiddleButton) {
        m_mode = Mode::Pan;
        return;
    }
    if (event->button() != Qt::LeftButton) {
        CanvasView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Saving the open text can change the store, so it has to happen before the drawing and its
    // elements are looked up below.
    finishText();
    const QString tool = m_store.state().activeTool;
    const Drawing *drawing = m_store.activeDrawing();
    if (!drawing)
        return;
    if (tool == QLatin1String("hand")) {
        m_mode = Mode::Pan;
        updateCursor();
    } else if (tool == QLatin1String("select")) {
        pressSelect(event, p);
    } else if (isPenTool(tool)) {
        // Without a layer to draw on the mode stays None, so no preview starts and the release
        // adds nothing.
        if (!m_store.drawableLayer())
            return;
        m_mode = Mode::Draw;
        m_points = {p};
        // The marker is previewed at three times the stroke width: 4 becomes 12. The pen is
        // cosmetic, so that is a width in screen pixels at any zoom.
        QPen pen(canvaskit::cssColor(m_store.state().strokeColor, Qt::black),
                 m_store.state().strokeWidth * (tool == QLatin1String("marker") ? 3 : 1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(true);
        m_preview->setPen(pen);
        m_preview->setOpacity(tool == QLatin1String("marker") ? 0.6 : 1);
        m_preview->setPath(QPainterPath(p));
    } else if (tool == QLatin1String("eraser")) {
        m_mode = Mode::Erase;
        // Erases on the press itself, so a click without movement works too.
        eraseAt(p);
    } else if (isShapeTool(tool)) {
        if (!m_store.drawableLayer())
            return;
        m_mode = Mode::Shape;
        QPen pen(canvaskit::cssColor(m_store.state().strokeColor, Qt::black), m_store.state().strokeWidth);
        pen.setCosmetic(true);
        // Dash lengths count in pen widths: at width 2, dashes and gaps are 8 pixels long.
        pen.setDashPattern({4, 4});
        m_preview->setPen(pen);
        m_preview->setOpacity(0.7);
        m_preview->setPath({});
    } else if (tool == QLatin1String("text")) {
        // Clicking an editable text opens it instead of adding another. For a text inside a group,
        // pickAt() returns the group, so a new text is created there.
        const DrawingElement *hit = pickAt(p);
        if (hit && hit->type == QLatin1String("text") && movable(*hit)) {
            editText(hit->id);
            return;
        }
        if (!m_store.drawableLayer())
            return;
        DrawingElement text;
        text.type = QStringLiteral("text");
        text.x = p.x();
        text.y = p.y();
        text.fontSize = 16;
        text.fontFamily = QStringLiteral("Inter, sans-serif");
        text.color = m_store.state().strokeColor;
        // The empty element has to be in the store first, because editText() finds it by id.
        editText(m_store.addElement(text).id);
    } else if (tool == QLatin1String("image")) {
        if (!m_store.drawableLayer())
            return;
        const QString path = m_chooseImage ? m_chooseImage() : QString();
        if (!path.isEmpty())
            placeImage(path, p);
    }
}

// Decides what a press with the select tool grabs, in this order: page size handles, resize
// handles, rotation spot, elements, empty ground. Needs an active drawing, which mousePressEvent
// has checked.
void DrawCanvas::pressSelect(QMouseEvent *event, const QPointF &p)
{
    const DrawingContent &content = m_store.activeContent();
    const Drawing &drawing = *m_store.activeDrawing();
    // The edges are bits: 1 changes the width, 2 the height, and 3 is the corner that changes
    // both.
    if (const int edges = m_sizeHandles->edgesAt(p)) {
        m_mode = Mode::CanvasSize;
        m_sizeEdges = edges;
        m_canvasSize = QSizeF(drawing.width, drawing.height);
        return;
    }
    const QStringList selected = m_store.state().selectedIds;
    if (selected.size() == 1) {
        const DrawingElement *single = content.element(selected.first());
        if (single && movable(*single) && resizable(*single) && single->type != QLatin1String("group")) {
            const canvaskit::Handle handle = m_frame->handleAt(p);
            if (handle != canvaskit::Handle::None) {
                m_mode = Mode::Resize;
                m_target = single->id;
                m_handle = handle;
                // The box and rotation at the press stay fixed during the gesture; every preview
                // is worked out from them, so rounding does not add up.
                m_startBox = {frameBox(*single), single->rotation};
                m_box = m_startBox.box;
                return;
            }
            // An element under the pointer wins over the rotation spot, so neighbours close to a
            // selected element can still be picked.
            if (canvaskit::hitsRotationHotSpot(frameBox(*single), single->rotation, p) && !pickAt(p)) {
                m_mode = Mode::Rotate;
                m_target = single->id;
                m_startBox = {frameBox(*single), single->rotation};
                m_startAngle = canvaskit::angleFrom(m_startBox.box.center(), p);
                m_rotation = single->rotation;
                return;
            }
        }
    }
    const DrawingElement *hit = pickAt(p);
    QStringList moving = selected;
    // A press anywhere inside the bounds of a multiple selection drags all of it, even between the
    // elements. m_target then stays empty, which tells the release that no single element was
    // clicked.
    if (!(selected.size() > 1 && selectionBounds().contains(p))) {
        if (!hit) {
            m_store.setSelection({});
            m_mode = Mode::Marquee;
            return;
        }
        // Pressing an element that is already selected keeps the whole selection; any other
        // element replaces it.
        if (!selected.contains(hit->id) || (event->modifiers() & Qt::ShiftModifier) == 0)
            moving = selected.contains(hit->id) ? selected : QStringList{hit->id};
        m_target = hit->id;
        m_store.setSelection(moving);
    }
    // Keeps copies of the elements as they are at the press, each group followed by its members.
    // Members come along without a lock check of their own, so that a group stays together.
    m_moving.clear();
    for (const QString &id : std::as_const(moving)) {
        const DrawingElement *e = content.element(id);
        if (!e || !movable(*e))
            continue;
        m_moving.append(*e);
        for (const QString &child : e->childIds)
            if (const DrawingElement *member = content.element(child))
                m_moving.append(*member);
    }
    m_mode = Mode::Move;
}

void DrawCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = mapToScene(event->position().toPoint());
    if (m_mode == Mode::None) {
        if (m_store.state().activeTool == QLatin1String("select")) {
            const int edges = m_sizeHandles->edgesAt(p);
            const canvaskit::Handle handle = m_frame->handleAt(p);
            // The cursor follows the edge bits: 3 is diagonal, 1 horizontal, 2 vertical.
            if (edges)
                viewport()->setCursor(edges == 3 ? Qt::SizeFDiagCursor : edges == 1 ? Qt::SizeHorCursor : Qt::SizeVerCursor);
            else if (handle != canvaskit::Handle::None)
                viewport()->setCursor(canvaskit::handleCursor(handle, m_frame->boxes().value(0).rotation));
            else
                updateCursor();
        }
        CanvasView::mouseMoveEvent(event);
        return;
    }
    const QPoint screen = event->position().toPoint();
    // Movement below 2 pixels, horizontal plus vertical, still counts as a click: (1, 0) is
    // ignored, (1, 1) starts the drag. Once passed, the threshold no longer applies. Drawing and
    // erasing skip it, since there each point matters.
    if (!m_moved && (screen - m_startScreen).manhattanLength() < 2 && m_mode != Mode::Draw && m_mode != Mode::Erase)
        return;
    m_moved = true;
    switch (m_mode) {
    case Mode::Move:
        previewMove(p);
        break;
    case Mode::Resize:
        // Starts from the stored element, which does not change during the drag, so one preview
        // never builds on another.
        if (ElementItem *item = m_scene->item(m_target); item && m_store.activeContent().element(m_target)) {
            m_box = canvaskit::resizeBox(m_startBox, m_handle, p, 4);
            item->setElement(transformed(*m_store.activeContent().element(m_target), m_box, m_startBox.rotation));
            m_frame->setBoxes({{m_box, m_startBox.rotation}}, true);
        }
        break;
    case Mode::Rotate:
        if (ElementItem *item = m_scene->item(m_target)) {
            m_rotation = canvaskit::turnedRotation(m_startBox.rotation, m_startAngle, canvaskit::angleFrom(m_startBox.box.center(), p),
                                                   event->modifiers() & Qt::ShiftModifier);
            DrawingElement turned = item->element();
            turned.rotation = m_rotation;
            item->setElement(turned);
            m_frame->setBoxes({{m_startBox.box, m_rotation}}, true);
        }
        break;
    case Mode::Marquee: {
        const QRectF rect = QRectF(m_start, p).normalized();
        // Eight screen pixels in drawing units, 4 at scale 2. The marquee stays hidden until one
        // side is longer, so a plain click does not make it flash.
        const double shown = 8 / viewScale();
        m_marquee->setMarquee(rect.width() > shown || rect.height() > shown ? rect : QRectF(), {});
        break;
    }
    case Mode::Draw: {
        // The raw points are collected for strokeFromPoints() at the release; the path serves the
        // preview alone.
        m_points.append(p);
        QPainterPath path = m_preview->path();
        path.lineTo(p);
        m_preview->setPath(path);
        break;
    }
    case Mode::Shape:
        m_preview->setPath(shapePreview(m_store.state().activeTool, m_start, p));
        break;
    case Mode::Erase:
        eraseAt(p);
        break;
    case Mode::Pan: {
        const QPoint d = screen - m_startScreen;
        // Moving the start along makes each event scroll by the distance since the last one.
        // Dragging 10 pixels right lowers the scroll value by 10, so the drawing follows the
        // pointer.
        m_startScreen = screen;
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
        break;
    }
    case Mode::CanvasSize: {
        const Drawing &d = *m_store.activeDrawing();
        // The pointer position is itself the new size, rounded to whole units and at least 100: x
        // = 640.4 gives 640, x = 60 gives 100. An edge whose bit is not set keeps its size.
        m_canvasSize = QSizeF(m_sizeEdges & 1 ? std::max(100.0, std::round(p.x())) : d.width,
                              m_sizeEdges & 2 ? std::max(100.0, std::round(p.y())) : d.height);
        // A resized copy is shown, and the store keeps the old size until the release.
        Drawing resized = d;
        resized.width = m_canvasSize.width();
        resized.height = m_canvasSize.height();
        m_scene->show(resized, m_store.activeContent());
        m_sizeHandles->setArea(m_scene->area());
        break;
    }
    case Mode::None:
        break;
    }
}

// Shows the elements shifted by the whole distance since the press, taken from the copies in
// m_moving. Snapping is left to finishMove(). Group members move as well, but just the selected
// ids get a frame.
void DrawCanvas::previewMove(const QPointF &p)
{
    const QPointF d = p - m_start;
    QList<canvaskit::FrameBox> boxes;
    for (const DrawingElement &e : std::as_const(m_moving))
        if (ElementItem *item = m_scene->item(e.id)) {
            const DrawingElement moved = shifted(e, d.x(), d.y());
            item->setGeometry(itemBox(moved), moved.has(FieldRotation) ? moved.rotation : 0);
            if (m_store.state().selectedIds.contains(e.id))
                boxes.append(resizable(moved) ? canvaskit::FrameBox{frameBox(moved), moved.rotation} : canvaskit::FrameBox{selectionBox(moved), 0});
        }
    m_frame->setBoxes(boxes, false);
}

// Writes a finished drag to the store in a single call. Groups and single elements are placed
// first, because members need to know how far their group really went. Relies on m_last, which
// mouseReleaseEvent sets beforehand.
void DrawCanvas::finishMove()
{
    const Drawing &drawing = *m_store.activeDrawing();
    const QPointF d = m_moved ? m_last - m_start : QPointF();
    if (d.isNull())
        return;
    QHash<QString, QPointF> groupShift;
    QList<DrawingElement> out;
    QSet<QString> members;
    for (const DrawingElement &e : std::as_const(m_moving))
        for (const QString &child : e.childIds)
            members.insert(child);
    for (const DrawingElement &e : std::as_const(m_moving)) {
        if (members.contains(e.id))
            continue;
        const DrawingElement moved = dropped(e, d.x(), d.y(), drawing.snapEnabled, drawing.snapSize);
        out.append(moved);
        // The real shift can differ from the drag because of snapping. If a group at x = 103 is
        // dragged by 14 and dropped() puts it at 120, its members must move by 17 to keep their
        // place in it.
        if (!e.childIds.isEmpty())
            groupShift.insert(e.id, QPointF(moved.x - e.x, moved.y - e.y));
    }
    for (const DrawingElement &e : std::as_const(m_moving))
        if (members.contains(e.id)) {
            // The drag distance is the fallback if no moved group lists this element as a child.
            QPointF shift = d;
            for (auto it = groupShift.constBegin(); it != groupShift.constEnd(); ++it)
                if (m_store.activeContent().element(it.key()) && m_store.activeContent().element(it.key())->childIds.contains(e.id))
                    shift = it.value();
            out.append(shifted(e, shift.x(), shift.y()));
        }
    m_store.replaceElements(out);
}

void DrawCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // A gesture ends with the left button, or with the middle one while panning; other releases
    // leave the mode as it is.
    if (event->button() != Qt::LeftButton && !(event->button() == Qt::MiddleButton && m_mode == Mode::Pan)) {
        CanvasView::mouseReleaseEvent(event);
        return;
    }
    const QPointF p = mapToScene(event->position().toPoint());
    m_last = p;
    // The mode is reset before anything is stored, so that the refresh() set off by a store change
    // already shows the new state in the scene.
    const Mode mode = std::exchange(m_mode, Mode::None);
    const DrawState &s = m_store.state();
    // Drawing strokes, shapes and resizing the page use this pointer unchecked; mousePressEvent
    // starts those modes only with an active drawing.
    const Drawing *drawing = m_store.activeDrawing();
    m_preview->setPath({});
    switch (mode) {
    case Mode::Move:
        // Without movement this was a click. It narrows a multiple selection to the clicked
        // element, or opens the editor if that element is a text and the sole selection. As
        // pressSelect() has already selected it, the first click is enough.
        if (m_moved)
            finishMove();
        else if (!(event->modifiers() & Qt::ShiftModifier) && m_store.state().selectedIds.size() > 1 && !m_target.isEmpty())
            m_store.setSelection({m_target});
        else if (const DrawingElement *e = m_store.activeContent().element(m_target);
                 e && e->type == QLatin1String("text") && s.selectedIds == QStringList{m_target})
            editText(m_target);
        break;
    case Mode::Resize:
        if (m_moved)
            if (const DrawingElement *e = m_store.activeContent().element(m_target))
                m_store.replaceElements({transformed(*e, m_box, m_startBox.rotation)});
        break;
    case Mode::Rotate:
        if (m_moved)
            m_store.updateElement(m_target, [this](DrawingElement &e) { e.rotation = m_rotation; });
        break;
    case Mode::Marquee: {
        m_marquee->setMarquee({}, {});
        const QRectF rect = QRectF(m_start, p).normalized();
        // Up to 4 drawing units both ways counts as a click on empty ground, for which
        // pressSelect() has already cleared the selection. A long, thin rectangle still selects.
        if (rect.width() <= 4 && rect.height() <= 4)
            break;
        const DrawingContent &content = m_store.activeContent();
        QStringList hits;
        for (const DrawingElement &e : content.elements) {
            const DrawingLayer *layer = content.layer(e.layerId);
            const std::optional<QRectF> box = marqueeBox(e);
            // Touching the rectangle is enough; an element need not lie fully inside. Those that
            // are locked, on a hidden layer or without a marquee box are passed over.
            if (!layer || !layer->visible || e.locked || !box || !box->intersects(rect))
                continue;
            const QString group = m_store.groupOf(e.id);
            // A member stands for its group, which is listed once however many of its members are
            // hit.
            const QString picked = group.isEmpty() ? e.id : group;
            if (!hits.contains(picked))
                hits.append(picked);
        }
        m_store.setSelection(hits);
        break;
    }
    case Mode::Draw:
        // strokeFromPoints() may return nothing, in which case no element is added.
        if (const auto stroke = strokeFromPoints(s.activeTool, m_points, s.strokeColor, s.strokeWidth, drawing->snapEnabled, drawing->snapSize))
            m_store.addElement(*stroke);
        m_points.clear();
        break;
    case Mode::Shape: {
        const ShapeStyle style{s.fillColor, s.strokeColor, s.strokeWidth, drawing->snapEnabled, drawing->snapSize};
        if (const auto shape = shapeFromDrag(s.activeTool, m_start, p, style))
            m_store.addElement(*shape);
        break;
    }
    case Mode::Pan:
        // Has to come before the refresh() below, which would otherwise move the view back to the
        // old pan.
        storePan();
        break;
    case Mode::CanvasSize:
        if (m_moved)
            m_store.updateDrawingSettings(drawing->id, [this](Drawing &d) {
                d.width = m_canvasSize.width();
                d.height = m_canvasSize.height();
            });
        break;
    // Nothing is left to store here: eraseAt() has already deleted what it hit.
    case Mode::Erase:
    case Mode::None:
        break;
    }
    // An old target must not survive: the next press inside a multiple selection leaves m_target
    // untouched and counts on it being empty.
    m_target.clear();
    m_moving.clear();
    refresh();
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so the text
// case has to be handled again.
void DrawCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const DrawingElement *hit = pickAt(mapToScene(event->position().toPoint()));
    if (hit && hit->type == QLatin1String("text") && movable(*hit) && m_store.state().activeTool == QLatin1String("select"))
        editText(hit->id);
    else
        CanvasView::mouseDoubleClickEvent(event);
}

void DrawCanvas::eraseAt(const QPointF &p)
{
    const DrawingContent &content = m_store.activeContent();
    // A reach of 10 screen pixels in drawing units: 5 at zoom 2, 20 at zoom 0.5.
    const double t = 10 / std::max(0.05, m_store.state().zoom);
    // The ids are gathered first and deleted afterwards, because deleting changes the list being
    // walked.
    QStringList hits;
    for (const DrawingElement &e : content.elements) {
        const DrawingLayer *layer = content.layer(e.layerId);
        // What cannot be seen or is locked is left alone.
        if (!layer || !layer->visible || layer->locked || e.locked)
            continue;
        if (eraserHits(e, p, t))
            hits.append(e.id);
    }
    if (!hits.isEmpty())
        m_store.deleteElements(hits);
}

void DrawCanvas::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units. A smaller movement gives 0 steps and is accepted without
    // effect, so it does not scroll the view instead. Two notches up zoom by 1.1 * 1.1 = 1.21.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        event->accept();
        return;
    }
    zoomBy(std::pow(1.1, steps), event->position().toPoint());
    event->accept();
}

// Zooms about a viewport point, or the view centre if none is given. It writes to the store alone;
// the view follows through applyZoom().
void DrawCanvas::zoomBy(double factor, std::optional<QPoint> about)
{
    const QPoint anchor = about.value_or(viewport()->rect().center());
    const QPointF fixedPoint = mapToScene(anchor);
    const double zoom = std::clamp(m_store.state().zoom * factor, 0.05, 8.0);
    // The point under the anchor stays there: the view centre moves towards it.
    const QPointF centre = fixedPoint - QPointF(anchor - viewport()->rect().center()) / zoom;
    // Example: the pointer is 100 pixels right of the view centre, over x = 500, and the new zoom
    // is 2. The centre becomes 500 - 100 / 2 = 450; with the drawing's centre at 400, pan is (450
    // - 400) * 2 = 100.
    const QPointF pan = (centre - m_scene->area().center()) * zoom;
    m_store.setView(zoom, pan.x(), pan.y());
}

void DrawCanvas::resetView() { m_store.setView(1, 0, 0); }

void DrawCanvas::zoomToSelection()
{
    const QRectF box = selectionBounds();
    if (box.isNull())
        return;
    // The margin of 80 units on each side also keeps the divisions below away from zero when the
    // selection is a flat line. A selection of 240 by 140 grows to 400 by 300; in a view of 800 by
    // 900 the zoom is min(2, 3) = 2.
    const QRectF grown = box.adjusted(-80, -80, 80, 80);
    const QSizeF view = viewport()->size();
    const double zoom = std::clamp(std::min(view.width() / grown.width(), view.height() / grown.height()), 0.05, 8.0);
    const QPointF pan = (grown.center() - m_scene->area().center()) * zoom;
    m_store.setView(zoom, pan.x(), pan.y());
}

// Adds the picture at the given point and returns false if it cannot be read or there is no layer
// to draw on. dropEvent uses the result to try the next file.
bool DrawCanvas::placeImage(const QString &path, const QPointF &at)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so that width and height below are those of the
    // upright picture.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull() || !m_store.drawableLayer())
        return false;
    DrawingElement e;
    e.type = QStringLiteral("image");
    e.x = at.x();
    e.y = at.y();
    // Shrinks to a width of 400 but never enlarges: 1600 by 1200 becomes 400 by 300, while 200 by
    // 100 stays as it is.
    const double scale = std::min(1.0, 400.0 / image.width());
    e.width = image.width() * scale;
    e.height = image.height() * scale;
    e.src = imageDataUrl(path, image);
    m_store.addElement(e);
    return true;
}

void DrawCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    // Any URL is welcome at this point; whether it is a local, readable picture is found out at
    // the drop.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        m_dropNotice->setGeometry(viewport()->rect().adjusted(24, 24, -24, -24));
        m_dropNotice->show();
    }
}

void DrawCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void DrawCanvas::dragLeaveEvent(QDragLeaveEvent *) { m_dropNotice->hide(); }

void DrawCanvas::dropEvent(QDropEvent *event)
{
    m_dropNotice->hide();
    const QPointF at = mapToScene(event->position().toPoint());
    // Stops at the first file that can be placed, so one drop adds one picture at most. If none
    // can be, the drop is not accepted.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile() && placeImage(url.toLocalFile(), at)) {
            event->acceptProposedAction();
            return;
        }
}

void DrawCanvas::editText(const QString &id)
{
    const DrawingElement *e = m_store.activeContent().element(id);
    if (!e || e->type != QLatin1String("text"))
        return;
    finishText();
    m_editingId = id;
    // As a child of the viewport, the editor is placed in viewport pixels and does not scale with
    // the scene, which is why placeEditor() works out its font and position.
    m_editor = new QPlainTextEdit(viewport());
    m_editor->setObjectName(QStringLiteral("drawTextEditor"));
    m_editor->setPlainText(e->content);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->installEventFilter(this);
    // The box has no scroll bars and does not wrap lines, so it must grow with the text.
    connect(m_editor, &QPlainTextEdit::textChanged, this, &DrawCanvas::placeEditor);
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
    m_editor->moveCursor(QTextCursor::End);
    if (ElementItem *item = m_scene->item(id))
        item->setVisible(false);
    refreshFrame();
}

void DrawCanvas::placeEditor()
{
    if (!m_editor)
        return;
    const DrawingElement *e = m_store.activeContent().element(m_editingId);
    if (!e)
        return;
    QFont font = textFont(*e);
    // Matches the text size on screen: 16 at scale 1.5 gives 24 pixels. Below 6 pixels it could no
    // longer be edited comfortably.
    font.setPixelSize(std::max(6, int(std::lround(e->fontSize * viewScale()))));
    m_editor->setFont(font);
    const QColor ink = canvaskit::cssColor(e->color, Qt::black);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgba(255,255,255,0.85); color: %1; border: 1px dashed #f97316;"
                                           " border-radius: 2px; padding: 0; }")
                                .arg(ink.name(QColor::HexArgb)));
    const QFontMetrics metrics(font);
    // The longest line sets the width, with 24 pixels to spare and never less than 60, so an empty
    // text still has a box to type in.
    int width = 60;
    const QStringList lines = m_editor->toPlainText().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line) + 24);
    const int height = int(lines.size() * metrics.lineSpacing()) + 12;
    const QPoint at = viewportPoint(QPointF(e->x, e->y));
    // The element's x is the left edge, the middle or the right edge of the text, depending on its
    // alignment. With x at 300 and a width of 120, the box starts at 300, 240 or 180, before the 4
    // pixels taken off below.
    const int left = e->align == QLatin1String("center") ? at.x() - width / 2 : e->align == QLatin1String("right") ? at.x() - width : at.x();
    m_editor->setGeometry(left - 4, at.y() - 4, width, height);
}

// Closes the editor and saves its text. Does nothing when none is open, so it can be called at any
// time, also by a queued call that comes too late.
void DrawCanvas::finishText()
{
    if (!m_editor)
        return;
    QPlainTextEdit *editor = m_editor;
    // Cleared before anything else, so that events from hiding the editor and the refresh() after
    // the store update find no editor open.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    const QString id = std::exchange(m_editingId, QString());
    const QString text = editor->toPlainText();
    editor->hide();
    // This can run inside the editor's own key event, where deleting it directly would destroy an
    // object still in use.
    editor->deleteLater();
    // Unchanged text is not written, which spares the store a needless change.
    if (const DrawingElement *e = m_store.activeContent().element(id); e && e->content != text)
        m_store.updateElement(id, [&text](DrawingElement &el) { el.content = text; });
    // Needed here as well, because with unchanged text there is no store update to make the
    // element visible again.
    if (ElementItem *item = m_scene->item(id))
        item->setVisible(true);
    refreshFrame();
}

bool DrawCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Escape and Enter both save the text. Shift+Enter is let through to the editor, where
            // it starts a new line.
            if (key->key() == Qt::Key_Escape || ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier))) {
                finishText();
                setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Queued, so that the editor is closed after the focus change has been fully handled
            // and not in the middle of it.
            QMetaObject::invokeMethod(this, &DrawCanvas::finishText, Qt::QueuedConnection);
        }
    }
    return CanvasView::eventFilter(watched, event);
}

} // namespace draw
