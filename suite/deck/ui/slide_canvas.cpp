/*
 * Shows the current slide as graphics items and turns mouse gestures into edits. A press picks a
 * mode, moves preview the change on the items alone, and the release hands the result to the
 * DeckEditor, after which refresh brings the items back in line with the model. While a mode is
 * active refresh leaves the items alone, so the mode must be None again before a result is stored.
 * Texts and table cells are edited in a field laid over the viewport, tracked by m_inPlace,
 * m_editingId and m_editingBox.
 */
#include "slide_canvas.h"

#include "element_items.h"
#include "element_painter.h"
#include "inplace_editor.h"
#include "suite/common/canvas/canvas_overlays.h"
#include "suite/common/canvas/css_color.h"
#include "suite/deck/model/canvas_math.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/deck_geometry.h"
#include "suite/deck/model/element_edits.h"
#include "suite/frame/ui/theme/theme.h"

#include <QGraphicsEffect>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace deck {

namespace {

const QColor kViolet(0x8b5cf6);
// Element z values are ranks counted up from 0, so this keeps the overlays above them.
constexpr double kOverlayZ = 1e6;

} // namespace

// paintDesk is called without a check on each paint, so it must not be empty.
DeskMask::DeskMask(std::function<void(QPainter *)> paintDesk) : m_paintDesk(std::move(paintDesk))
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void DeskMask::setSlide(const QRectF &slide)
{
    if (slide == m_slide)
        return;
    // Has to come before m_slide changes: the bounding rectangle follows from it, and the scene
    // must learn of the old area first.
    prepareGeometryChange();
    m_slide = slide;
}

QRectF DeskMask::boundingRect() const { return m_slide.adjusted(-1e4, -1e4, 1e4, 1e4); }

// With the odd-even rule the inner rectangle becomes a hole, so the mask covers the desk but not
// the slide. paint clips to this ring and elementAt hits it, which keeps drawing and picking in
// agreement.
QPainterPath DeskMask::shape() const
{
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(boundingRect());
    ring.addRect(m_slide);
    return ring;
}

void DeskMask::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setClipPath(shape(), Qt::IntersectClip);
    m_paintDesk(painter);
    painter->restore();
}

// Creates the overlays before connecting the signals and calling refresh, because the slots use
// them without a null check.
SlideCanvas::SlideCanvas(DeckEditor &editor, QString imagePlaceholder, QWidget *parent)
    : CanvasView(new QGraphicsScene, parent), m_editor(editor), m_placeholder(std::move(imagePlaceholder))
{
    setObjectName(QStringLiteral("deckCanvas"));
    // A view does not own its scene, so the canvas takes it as a child.
    scene()->setParent(this);
    // Items move during each drag, and without an index there is none to keep up to date.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    // Without tracking, moves with no button held would not arrive and hover could not set the
    // cursor.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The desk, the slide's shadow, fill and background picture change rarely.
    setCacheMode(QGraphicsView::CacheBackground);
    // What reaches past the slide's edges is not part of the slide: the desk is painted
    // again over it, below the overlays, so handles at an edge stay whole.
    m_deskMask = new DeskMask([this](QPainter *painter) { paintDesk(painter); });
    m_deskMask->setZValue(kOverlayZ - 1);
    m_deskMask->setVisible(false);
    scene()->addItem(m_deskMask);
    m_grid = new canvaskit::GridItem;
    m_grid->setZValue(kOverlayZ);
    m_grid->setVisible(false);
    // From here the z order rises: marquee, then frame, then guides, all above the grid.
    m_marquee = new canvaskit::MarqueeItem(kViolet);
    m_marquee->setZValue(kOverlayZ + 1);
    m_frame = new canvaskit::TransformFrame(kViolet);
    m_frame->setZValue(kOverlayZ + 2);
    m_guides = new canvaskit::GuidesItem(kViolet);
    m_guides->setZValue(kOverlayZ + 3);
    for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{m_grid, m_marquee, m_frame, m_guides})
        scene()->addItem(item);
    connect(this, &CanvasView::viewScaleChanged, this, &SlideCanvas::applyScale);
    connect(&m_editor.session(), &DeckSession::contentChanged, this, &SlideCanvas::refresh);
    connect(&m_editor, &DeckEditor::currentSlideChanged, this, &SlideCanvas::refresh);
    connect(&m_editor, &DeckEditor::selectionChanged, this, &SlideCanvas::refreshFrame);
    refresh();
}

SlideCanvas::~SlideCanvas()
{
    // The field must not store into an editor whose page is going away.
    if (m_inPlace)
        m_inPlace->disconnect(this);
}

void SlideCanvas::setGridShown(bool shown)
{
    m_gridShown = shown;
    m_grid->setVisible(shown);
}

// Brings everything shown in line with the model, and is called on each content or slide change
// and after each gesture. The items are skipped during a gesture, so a change arriving then cannot
// overwrite the preview; the refresh at the release catches up.
void SlideCanvas::refresh()
{
    const QSizeF size = m_editor.content().slideSize;
    setContentSize(size);
    const canvas::GridLines lines = canvas::grid(size);
    m_grid->setLines(QRectF(QPointF(0, 0), size), lines.xs, lines.ys);
    m_guides->setArea(QRectF(QPointF(0, 0), size));
    m_deskMask->setSlide(QRectF(QPointF(0, 0), size));
    if (m_mode == Mode::None)
        syncItems();
    refreshFrame();
    // The background is cached by the view, so a new slide fill would not show without this.
    resetCachedContent();
    viewport()->update();
}

// Reuses items by element id, so an unchanged element keeps its item. Each item found is taken out
// of m_items; what remains there belongs to elements no longer on the slide and is deleted.
void SlideCanvas::syncItems()
{
    const DeckSlide &slide = m_editor.currentSlide();
    QHash<QString, ElementItem *> next;
    const QList<int> order = paintOrder(slide.elements);
    for (int rank = 0; rank < order.size(); ++rank) {
        const SlideElement &e = slide.elements[order[rank]];
        ElementItem *item = m_items.take(e.id);
        // An item is made for one element type, so a changed type needs a new item.
        if (item && item->element().type != e.type) {
            delete item;
            item = nullptr;
        }
        if (item) {
            item->setElement(e);
        } else {
            item = makeElementItem(e, m_placeholder);
            scene()->addItem(item);
        }
        // The rank is the place in paint order, not in the element list: with an order of 2, 0, 1
        // the element at index 2 gets z 0 and lies at the bottom.
        item->setZValue(rank);
        // The element whose text is being edited stays hidden, or it would show behind the field.
        item->setVisible(e.id != m_editingId || !m_inPlace);
        next.insert(e.id, item);
    }
    qDeleteAll(m_items);
    m_items = next;
    const QRectF slideRect(QPointF(0, 0), m_editor.content().slideSize);
    bool outside = false;
    // The mask is needed only if something reaches past the slide. The effect's rectangle is used
    // where there is one, since a shadow can cross the edge while its element does not.
    for (const ElementItem *item : std::as_const(m_items)) {
        const QGraphicsEffect *effect = item->graphicsEffect();
        if (!slideRect.contains(item->mapRectToScene(effect ? effect->boundingRect() : item->boundingRect()))) {
            outside = true;
            break;
        }
    }
    m_deskMask->setVisible(outside);
}

// Null when nothing or more than one element is selected, and also when the selected id is not on
// the current slide. The pointer goes into the model, so use it before anything is stored.
const SlideElement *SlideCanvas::singleSelected() const
{
    const QStringList ids = m_editor.selection();
    return ids.size() == 1 ? m_editor.currentSlide().element(ids.first()) : nullptr;
}

// Boxes come from the items rather than the model. While a field is open no frame is drawn, and
// handles are asked for only with a single unlocked element.
void SlideCanvas::refreshFrame()
{
    QList<canvaskit::FrameBox> boxes;
    for (const QString &id : m_editor.selection()) {
        if (const ElementItem *item = m_items.value(id))
            boxes.append({QRectF(item->pos(), item->size()), item->turn()});
    }
    if (m_inPlace)
        boxes.clear();
    const SlideElement *single = singleSelected();
    m_frame->setBoxes(boxes, single && !single->locked);
}

// The desk's shadow is measured in screen pixels, so the cached background is wrong at a new
// scale. An open field is moved along with its box.
void SlideCanvas::applyScale(double scale)
{
    resetCachedContent();
    m_frame->setViewScale(scale);
    m_guides->setViewScale(scale);
    m_marquee->setViewScale(scale);
    if (m_inPlace)
        placeInPlace(m_editingBox);
}

QPoint SlideCanvas::viewportPoint(const QPointF &slidePoint) const { return mapFromScene(slidePoint); }

QList<double> SlideCanvas::shownVerticalGuides() const { return m_guides->verticals(); }
QList<double> SlideCanvas::shownHorizontalGuides() const { return m_guides->horizontals(); }

void SlideCanvas::paintDesk(QPainter *painter) const
{
    const QRectF slide(QPointF(0, 0), contentSize());
    painter->fillRect(slide.adjusted(-1e4, -1e4, 1e4, 1e4), frame::theme::isDark() ? QColor(0x0b1220) : QColor(0xe9edf3));
    // One screen pixel in slide units, with a floor that avoids dividing by zero. At scale 0.5 it
    // is 2, so the widest outline below grows by 12 pixels, or 24 units, and sits 8 units lower.
    const double px = 1 / std::max(0.01, viewScale());
    // A soft shadow under the slide, a few widening translucent outlines.
    painter->setPen(Qt::NoPen);
    for (int i = 1; i <= 6; ++i) {
        painter->setBrush(QColor(15, 23, 42, frame::theme::isDark() ? 28 : 10));
        const double grow = i * 2 * px;
        painter->drawRoundedRect(slide.adjusted(-grow, -grow + 4 * px, grow, grow + 4 * px), grow, grow);
    }
}

// The slide fill is painted after the desk because the shadow outlines also cover the slide's own
// area.
void SlideCanvas::drawBackground(QPainter *painter, const QRectF &rect)
{
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    paintDesk(painter);
    painter->restore();
    paintSlideFill(painter);
}

// Shared by the view and slidePicture, so both show the same background. White is the fallback
// colour, and a picture is stretched to the slide whatever its proportions.
void SlideCanvas::paintSlideFill(QPainter *painter) const
{
    const QRectF slide(QPointF(0, 0), contentSize());
    const DeckSlide &s = m_editor.currentSlide();
    painter->fillRect(slide, canvaskit::cssColor(s.background, Qt::white));
    if (!s.backgroundImage.isEmpty()) {
        const QImage image = imageFromSource(s.backgroundImage);
        if (!image.isNull())
            painter->drawImage(slide, image);
    }
}

// Both axes have their own factor: a slide of 960 by 540 drawn at 480 by 270 uses 0.5 twice, while
// other proportions stretch the picture.
QImage SlideCanvas::slidePicture(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const QRectF slide(QPointF(0, 0), contentSize());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size.width() / slide.width(), size.height() / slide.height());
    // Rendering the scene does not call the view's drawBackground, so the fill has to be painted
    // first.
    paintSlideFill(&p);
    // The overlays are hidden for the rendering and then given back their earlier state, as the
    // grid may have been hidden already. The desk mask can stay, since it paints only outside the
    // slide.
    const QList<QGraphicsItem *> overlays{m_frame, m_guides, m_marquee, m_grid};
    QList<bool> shown;
    for (QGraphicsItem *item : overlays) {
        shown.append(item->isVisible());
        item->hide();
    }
    scene()->render(&p, slide, slide);
    for (qsizetype i = 0; i < overlays.size(); ++i)
        overlays[i]->setVisible(shown[i]);
    return image;
}

// Walks the items from the top down. Overlays are not ElementItems and are passed over, so an
// element under the frame can still be picked.
ElementItem *SlideCanvas::elementAt(const QPointF &scenePoint) const
{
    for (QGraphicsItem *item : scene()->items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        // What is hidden past the slide's edge cannot be picked.
        if (item == m_deskMask)
            return nullptr;
        auto *element = dynamic_cast<ElementItem *>(item);
        // A group's member is picked as its group.
        while (element && dynamic_cast<ElementItem *>(element->parentItem()))
            element = static_cast<ElementItem *>(element->parentItem());
        if (element && element->isVisible())
            return element;
    }
    return nullptr;
}

// Tries in turn a resize handle, the rotation spot, an element and finally the marquee. hover
// follows the same order for its cursor, so change the two together.
void SlideCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        CanvasView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Comes before the selection is read, because closing the field may store text and so change
    // the model.
    closeInPlace();
    const QPointF p = mapToScene(event->position().toPoint());
    m_start = p;
    m_moved = false;
    m_mode = Mode::None;
    if (const SlideElement *single = singleSelected()) {
        const canvaskit::Handle handle = single->locked ? canvaskit::Handle::None : m_frame->handleAt(p);
        if (handle != canvaskit::Handle::None) {
            m_mode = Mode::Resize;
            // The id is kept, not the pointer, because the model may change before the release.
            m_target = single->id;
            m_handle = handle;
            m_startBox = {single->box(), single->rotation};
            m_resized = single->box();
            return;
        }
        // An element at this point wins over the rotation spot, so it can still be clicked.
        if (canvas::hitsRotationHotSpot(*single, p) && !elementAt(p)) {
            m_mode = Mode::Rotate;
            m_target = single->id;
            m_startAngle = canvas::angleFrom(single->center(), p);
            m_rotation = single->rotation;
            m_startBox = {single->box(), single->rotation};
            return;
        }
    }
    if (ElementItem *item = elementAt(p)) {
        const QString id = item->id();
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        m_wasSelected = m_editor.selection().contains(id);
        // A plain press on an element already selected leaves the selection alone, so several
        // elements can be dragged together. If there was no drag, the release narrows the
        // selection to this one.
        if (shift || !m_wasSelected)
            m_editor.clickElement(id, shift);
        // A locked element, or one that the click left out of the selection, starts no drag.
        if (!item->element().locked && m_editor.selection().contains(id)) {
            m_mode = Mode::Drag;
            m_target = id;
            m_drag = {};
        }
        return;
    }
    m_mode = Mode::Marquee;
    m_marqueeRect = QRectF(p, p);
}

void SlideCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = mapToScene(event->position().toPoint());
    if (!(event->buttons() & Qt::LeftButton) || m_mode == Mode::None) {
        hover(p);
        CanvasView::mouseMoveEvent(event);
        return;
    }
    const QPointF d = p - m_start;
    // Ignores moves under two screen pixels so that a click does not shift anything: at scale 0.5
    // a move of 3 units is 1.5 pixels and is ignored, 4 units count. Once passed, the test is off,
    // so going back to the start is followed.
    if (!m_moved && std::hypot(d.x(), d.y()) * viewScale() < 2)
        return;
    m_moved = true;
    switch (m_mode) {
    case Mode::Drag: {
        // Gets the whole distance from the press, not the last step. m_drag is kept because the
        // release stores exactly what was previewed.
        m_drag = m_editor.previewDrag(m_target, d.x(), d.y());
        QList<canvaskit::FrameBox> boxes;
        for (auto it = m_drag.positions.constBegin(); it != m_drag.positions.constEnd(); ++it) {
            if (ElementItem *item = m_items.value(it.key())) {
                item->setGeometry(QRectF(it.value(), item->size()), item->turn());
                boxes.append({QRectF(it.value(), item->size()), item->turn()});
            }
        }
        m_frame->setBoxes(boxes, boxes.size() == 1);
        m_guides->setGuides(m_drag.verticalGuides, m_drag.horizontalGuides);
        break;
    }
    case Mode::Resize: {
        // Worked out from the box at the press each time, so rounding does not add up over many
        // moves.
        m_resized = canvaskit::resizeBox(m_startBox, m_handle, p, canvas::kMinimumSize);
        if (ElementItem *item = m_items.value(m_target)) {
            // Texts take their new box at once so they rewrap instead of stretching.
            item->setElement(canvas::resized(item->element(), m_resized));
            m_frame->setBoxes({{QRectF(item->pos(), item->size()), item->turn()}}, true);
        }
        break;
    }
    case Mode::Rotate: {
        const SlideElement *e = m_editor.currentSlide().element(m_target);
        if (!e)
            break;
        m_rotation = canvas::turnedRotation(m_startBox.rotation, m_startAngle, canvas::angleFrom(e->center(), p),
                                            event->modifiers() & Qt::ShiftModifier);
        if (ElementItem *item = m_items.value(m_target))
            item->setGeometry(m_startBox.box, m_rotation);
        m_frame->setBoxes({{m_startBox.box, m_rotation}}, true);
        break;
    }
    case Mode::Marquee: {
        // Normalized so that any direction works: from (100, 100) to (40, 60) gives a box at (40,
        // 60), 60 wide and 40 high.
        m_marqueeRect = QRectF(m_start, p).normalized();
        QList<QRectF> highlights;
        const DeckSlide &slide = m_editor.currentSlide();
        for (const QString &id : canvas::marqueeHits(slide, m_marqueeRect))
            highlights.append(slide.element(id)->box());
        m_marquee->setMarquee(m_marqueeRect, highlights);
        break;
    }
    case Mode::None:
        break;
    }
}

void SlideCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        CanvasView::mouseReleaseEvent(event);
        return;
    }
    // The mode is cleared first, so that a refresh set off by the store below already updates the
    // items.
    const Mode mode = std::exchange(m_mode, Mode::None);
    m_guides->setGuides({}, {});
    switch (mode) {
    case Mode::Drag:
        if (m_moved)
            m_editor.commitDrag(m_drag);
        else if (m_wasSelected && !(event->modifiers() & Qt::ShiftModifier))
            m_editor.setSelection({m_target});
        break;
    case Mode::Resize:
        if (m_moved)
            m_editor.commitResize(m_target, m_resized);
        break;
    case Mode::Rotate:
        if (m_moved)
            m_editor.commitRotation(m_target, m_rotation);
        break;
    case Mode::Marquee:
        m_marquee->setMarquee({}, {});
        // Called even when the pointer did not move, so a plain click on empty space arrives as an
        // empty rectangle.
        m_editor.releaseMarquee(QRectF(m_start, mapToScene(event->position().toPoint())).normalized());
        break;
    case Mode::None:
        break;
    }
    // Whatever was previewed and not stored goes back to the model's values.
    refresh();
}

// Opens what suits the element: a field for a text or a table cell, and a request for a picture
// when an image element has none that loads. A point in a table that hits no cell opens nothing.
void SlideCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointF p = mapToScene(event->position().toPoint());
    ElementItem *item = elementAt(p);
    if (!item || event->button() != Qt::LeftButton) {
        CanvasView::mouseDoubleClickEvent(event);
        return;
    }
    m_mode = Mode::None;
    const SlideElement &e = item->element();
    if (e.is(elementtype::text)) {
        editText(e.id);
    } else if (e.is(elementtype::table)) {
        if (const std::optional<canvas::CellIndex> cell = canvas::tableCellAt(e, p))
            editCell(e.id, cell->row, cell->col);
    } else if (e.is(elementtype::image) && imageFromSource(e.src).isNull()) {
        Q_EMIT imageRequested(e.id);
    }
}

// A locked element gets the plain arrow, since a press would not drag it.
void SlideCanvas::hover(const QPointF &p)
{
    if (const SlideElement *single = singleSelected()) {
        const canvaskit::Handle handle = single->locked ? canvaskit::Handle::None : m_frame->handleAt(p);
        if (handle != canvaskit::Handle::None) {
            viewport()->setCursor(canvaskit::handleCursor(handle, single->rotation));
            return;
        }
        if (canvas::hitsRotationHotSpot(*single, p) && !elementAt(p)) {
            viewport()->setCursor(canvaskit::rotateCursor());
            return;
        }
    }
    const ElementItem *item = elementAt(p);
    viewport()->setCursor(item && !item->element().locked ? Qt::SizeAllCursor : Qt::ArrowCursor);
}

void SlideCanvas::placeInPlace(const QRectF &sceneBox)
{
    if (!m_inPlace)
        return;
    const QRect r = mapFromScene(sceneBox).boundingRect();
    // Grown by 2 pixels a side to hold the field's border: a box of 200 by 80 gives a field of 204
    // by 84.
    m_inPlace->setGeometry(r.adjusted(-2, -2, 2, 2));
}

// Does nothing for an id not on the slide or an element that is not a text. Font and margin are
// scaled to the view, so the text keeps its size on screen when the field replaces the item.
void SlideCanvas::editText(const QString &id)
{
    const SlideElement *found = m_editor.currentSlide().element(id);
    if (!found || !found->is(elementtype::text))
        return;
    closeInPlace();
    const SlideElement e = *found;
    m_editor.setSelection({id});
    auto *field = new InPlaceEditor(InPlaceEditor::Kind::Text, viewport());
    field->setObjectName(QStringLiteral("deckTextField"));
    QFont font = elementFont(e);
    // A 24 pixel font at scale 0.5 becomes 12. The minimum of 1 is there because QFont rejects a
    // pixel size of 0.
    font.setPixelSize(std::max(1, qRound(e.fontSize * viewScale())));
    field->setFont(font);
    field->setPlainText(e.content);
    field->setAlignment(e.align == QLatin1String("right")    ? Qt::AlignRight
                        : e.align == QLatin1String("center") ? Qt::AlignHCenter
                                                             : Qt::AlignLeft);
    // name() leaves out the alpha value, so a transparent background has to be written as a word.
    const QColor bg = canvaskit::isTransparent(e.bgColor) ? QColor(Qt::transparent) : canvaskit::cssColor(e.bgColor);
    field->setStyleSheet(QStringLiteral("QTextEdit { border: 2px solid #8b5cf6; background: %1; color: %2; }")
                             .arg(bg.alpha() ? bg.name() : QStringLiteral("transparent"),
                                  canvaskit::cssColor(e.color, QColor(0x0f172a)).name()));
    field->document()->setDocumentMargin(4 * viewScale());
    // Must be set before placeInPlace, which returns at once without a field, and before
    // refreshFrame, which hides the frame because of it.
    m_inPlace = field;
    m_editingId = id;
    m_editingBox = e.box();
    placeInPlace(m_editingBox);
    field->setLayout(1.3, e.verticalAlign == QLatin1String("middle")   ? Qt::AlignVCenter
                          : e.verticalAlign == QLatin1String("bottom") ? Qt::AlignBottom
                                                                       : Qt::AlignTop);
    // The text at opening is captured, so leaving without a change stores nothing. The field is
    // closed first, so the refresh after the store finds none and shows the item again.
    connect(field, &InPlaceEditor::committed, this, [this, id, before = e.content](const QString &text) {
        closeInPlace();
        if (text != before)
            m_editor.updateElement(id, {{QStringLiteral("content"), text}});
    });
    connect(field, &InPlaceEditor::cancelled, this, [this] { closeInPlace(); });
    if (ElementItem *item = m_items.value(id))
        item->setVisible(false);
    refreshFrame();
    field->show();
    field->setFocus(Qt::OtherFocusReason);
    field->moveCursor(QTextCursor::End);
}

// Indexes past the table's end are refused; negative ones are not checked, so the caller must not
// pass them.
void SlideCanvas::editCell(const QString &id, int row, int col)
{
    const SlideElement *found = m_editor.currentSlide().element(id);
    if (!found || !found->is(elementtype::table) || row >= found->cells.size() || col >= found->cells[row].size())
        return;
    closeInPlace();
    const SlideElement e = *found;
    const TableCell cell = e.cells[row][col];
    double x = e.x;
    double y = e.y;
    // The cell starts after the columns and rows before it: with widths of 80 and 120, column 2
    // starts 200 units right of the table's edge.
    for (int c = 0; c < col; ++c)
        x += e.colWidth(c);
    for (int r = 0; r < row; ++r)
        y += e.rowHeight(r);
    const bool header = row == 0 && e.headerRow;
    auto *field = new InPlaceEditor(InPlaceEditor::Kind::Cell, viewport());
    field->setObjectName(QStringLiteral("deckCellField"));
    QFont font;
    font.setPixelSize(std::max(1, qRound(12 * viewScale())));
    font.setBold(header || cell.bold.value_or(false));
    font.setItalic(cell.italic.value_or(false));
    field->setFont(font);
    field->setPlainText(cell.text);
    field->setStyleSheet(QStringLiteral("QTextEdit { border: 2px solid #8b5cf6; background: %1; color: %2; }")
                             .arg(header ? canvaskit::cssColor(e.headerBgColor, QColor(0x4f46e5)).name()
                                         : canvaskit::cssColor(cell.bgColor, Qt::white).name(),
                                  header ? canvaskit::cssColor(e.headerTextColor, Qt::white).name()
                                         : canvaskit::cssColor(cell.textColor, QColor(0x0f172a)).name()));
    field->document()->setDocumentMargin(4 * viewScale());
    m_inPlace = field;
    // Left empty so that no item is hidden: the table stays visible around the cell being edited.
    m_editingId = QString();
    m_editingBox = QRectF(x, y, e.colWidth(col), e.rowHeight(row));
    placeInPlace(m_editingBox);
    field->setLayout(1.2, Qt::AlignVCenter);
    connect(field, &InPlaceEditor::committed, this, [this, id, row, col, before = cell.text](const QString &text) {
        closeInPlace();
        if (text != before)
            m_editor.changeElement(id, [&](SlideElement &t) { elementedit::setCellText(t, row, col, text); });
    });
    connect(field, &InPlaceEditor::cancelled, this, [this] { closeInPlace(); });
    refreshFrame();
    field->show();
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

// May be called at any time, and returns at once when no field is open.
void SlideCanvas::closeInPlace()
{
    if (!m_inPlace)
        return;
    InPlaceEditor *field = m_inPlace;
    // Cleared before finish, because the committed handler calls this method again and must then
    // return at once.
    m_inPlace = nullptr;
    // Leaving by a click elsewhere still stores, through the focus change.
    field->finish(true);
    field->hide();
    // This may be running inside one of the field's own signals, so the field cannot be deleted on
    // the spot.
    field->deleteLater();
    // Finds no item after a cell edit, as the id is empty then.
    if (ElementItem *item = m_items.value(m_editingId))
        item->setVisible(true);
    m_editingId.clear();
    refreshFrame();
    setFocus(Qt::OtherFocusReason);
}

} // namespace deck
