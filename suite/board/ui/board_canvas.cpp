/*
 * Shows one board in a pan-and-zoom scene and turns mouse and keyboard input into calls on the
 * store. The store's records are the truth: a change there comes back as a signal, and `sync` fits
 * the scene items, connector routes, selection frame and connection dots to the records. A press
 * on the canvas picks a mode, moves then change only the items and overlays on screen, and the
 * release writes the result to the store. Text is edited in a field laid over the element, written
 * back when it closes. The item maps and the group and connector lookups are filled by `sync`, so
 * it has to run before picking, dragging or routing can work.
 */
#include "board_canvas.h"

#include "board_items.h"
#include "element_painter.h"
#include "suite/board/model/board_routing.h"
#include "suite/board/model/boards_store.h"
#include "suite/common/canvas/canvas_overlays.h"
#include "suite/common/canvas/css_color.h"
#include "suite/common/canvas/rotation.h"
#include "suite/common/canvas/stroke_geometry.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace board {

using namespace Qt::Literals::StringLiterals;

namespace {

// In scene units, so its size on screen follows the zoom: 20 pixels at zoom 1, 10 at zoom 0.5.
constexpr double kPatternCell = 20;
constexpr double kRotationReach = 18; // screen pixels beyond a corner

// The types whose text is edited in place. `editText` and `closeEditor` use the label for a shape
// and the content for the other two, so a type added here needs its field chosen in both.
bool editable(const QString &type) { return type == "sticky"_L1 || type == "text"_L1 || type == "shape"_L1; }

} // namespace

BoardCanvas::BoardCanvas(BoardsStore &store, QString boardId, QWidget *parent)
    : PanZoomView(nullptr, parent), m_store(store), m_boardId(std::move(boardId))
{
    setObjectName(u"boardCanvas"_s);
    m_scene.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setScene(&m_scene);
    setZoomLimits(kMinZoom, kMaxZoom);
    setMouseTracking(true);
    setCacheMode(QGraphicsView::CacheNone);
    // The overlays share the scene with the elements, and the scene owns what is added to it.
    // Picking tells them apart by casting to the item type, so an overlay is never taken for an
    // element.
    m_frame = new canvaskit::TransformFrame(kSelection);
    m_frame->setZValue(kOverlayLayer);
    m_scene.addItem(m_frame);
    m_marquee = new canvaskit::MarqueeItem(kSelection);
    m_marquee->setZValue(kOverlayLayer);
    m_marquee->setVisible(false);
    m_scene.addItem(m_marquee);
    m_dots = new ConnectorToolOverlay;
    m_dots->setVisible(false);
    m_scene.addItem(m_dots);
    m_strokePreview = new StrokePreview;
    m_strokePreview->setVisible(false);
    m_scene.addItem(m_strokePreview);
    connect(this, &PanZoomView::viewChanged, this, &BoardCanvas::applyScale);
    // The store reports changes of every board, so those of other boards are passed over.
    connect(&store, &BoardsStore::boardChanged, this, [this](const QString &id) {
        if (id == m_boardId)
            sync();
    });
    connect(&store, &BoardsStore::selectionChanged, this, &BoardCanvas::refreshSelection);
    // `sync` makes the items at the present zoom, but the overlays get their scale only from
    // `applyScale`, so both run once before the first view change.
    sync();
    applyScale();
}

// Closing the editor may call `updateElement`, so the store, held by reference, must outlive the
// canvas.
BoardCanvas::~BoardCanvas()
{
    // The field writes on leaving focus; the page is going, so it writes now.
    closeEditor(true);
}

// Looked up anew for each use, and null once the store has no such board, so callers test it
// before reading.
const Board *BoardCanvas::board() const { return m_store.board(m_boardId); }

// Switching tools drops a half-made connector. `m_tool` is set before `refreshDots`, which reads
// it to decide whether the dots show, and choosing the current tool again tells nobody.
void BoardCanvas::setTool(Tool tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    m_connectFrom.clear();
    refreshDots();
    viewport()->setCursor(tool == Tool::Select ? Qt::ArrowCursor : Qt::CrossCursor);
    Q_EMIT toolChanged(tool);
}

void BoardCanvas::setShapeKind(const QString &kind) { m_shapeKind = kind; }

void BoardCanvas::setDark(bool dark)
{
    m_dark = dark;
    // Without a colour of its own the board's background depends on the theme, and the elements'
    // backdrops are mixed from it, so they are worked out again too.
    if (const Board *b = board())
        refreshBackdrops(*b);
    resetCachedContent();
    viewport()->update();
}

// Compares items with records by id: new ones are made, changed ones updated, vanished ones
// deleted. Equal records are left alone, so a small change on a large board does not rebuild its
// items. With no board the scene stays as it is.
void BoardCanvas::sync()
{
    const Board *b = board();
    if (!b)
        return;
    QSet<QString> seen;
    seen.reserve(b->elements.size());
    // Rebuilt from nothing at each run, so an element that has left its group can be picked alone
    // again.
    m_grouped.clear();
    for (const BoardElement &e : b->elements) {
        seen.insert(e.id);
        if (e.type == "group"_L1)
            for (const QString &child : e.childIds)
                m_grouped.insert(child);
        ElementItem *item = m_items.value(e.id);
        if (!item) {
            item = new ElementItem(e);
            // `applyScale` runs only when the view changes, so an item made between two changes
            // has to be given the zoom here.
            item->setViewScale(zoom());
            m_scene.addItem(item);
            m_items.insert(e.id, item);
        } else if (!(item->element() == e)) {
            item->setElement(e);
        }
    }
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (!seen.contains(it.key())) {
            // Deleting a graphics item also takes it out of its scene. `erase` gives the next
            // position, which is why the loop advances only in the other branch.
            delete it.value();
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
    // These steps read the item map, so they come after it is complete. Connectors come before the
    // selection, which marks both kinds of item.
    refreshBackdrops(*b);
    syncConnectors(*b);
    refreshSelection();
    refreshDots();
    viewport()->update();
}

void BoardCanvas::refreshBackdrops(const Board &b)
{
    // An element stands on its frame's fill, or on the canvas.
    const QColor canvas = backgroundColour(b);
    // Fill by child id; an element not found here stands on the canvas. A child named by two
    // frames gets the fill of the later one.
    QHash<QString, QColor> onFrame;
    for (const BoardElement &e : b.elements)
        if (e.type == "frame"_L1) {
            QColor fill = canvaskit::cssColor(e.fill, QColor(241, 245, 249, 178));
            // A see-through fill shows the canvas through it.
            const double a = fill.alphaF();
            // Each channel is fill × a + canvas × (1 − a), and the result is opaque. A black fill
            // with alpha 0.25 on a white canvas gives 0 × 0.25 + 1 × 0.75 = 0.75, a light grey.
            fill = QColor::fromRgbF(fill.redF() * a + canvas.redF() * (1 - a), fill.greenF() * a + canvas.greenF() * (1 - a),
                                    fill.blueF() * a + canvas.blueF() * (1 - a));
            for (const QString &child : e.childIds)
                onFrame.insert(child, fill);
        }
    for (ElementItem *item : std::as_const(m_items))
        item->setBackdrop(onFrame.value(item->id(), canvas));
}

// Needs the element items in place, since both ends are looked up among them. Matches connector
// items to records in the same way as `sync` does for elements.
void BoardCanvas::syncConnectors(const Board &b)
{
    QSet<QString> seen;
    m_connectorsOf.clear();
    for (const BoardConnector &c : b.connectors) {
        seen.insert(c.id);
        ConnectorItem *item = m_connectors.value(c.id);
        if (!item) {
            item = new ConnectorItem(c);
            item->setViewScale(zoom());
            m_scene.addItem(item);
            m_connectors.insert(c.id, item);
        } else if (!(item->connector() == c)) {
            item->setConnector(c);
        }
        // Entered under both ends, so moving either element finds the connector. `refreshRoutes`
        // relies on this index holding only ids that have an item in `m_connectors`.
        m_connectorsOf.insert(c.fromId, c.id);
        m_connectorsOf.insert(c.toId, c.id);
        const ElementItem *from = m_items.value(c.fromId);
        const ElementItem *to = m_items.value(c.toId);
        // A connector whose end is gone is kept in the board but not drawn.
        item->setVisible(from && to);
        // Routed on every run, even when the connector's own record is unchanged, because a moved
        // or resized element changes the route without touching the connector.
        if (from && to)
            item->setRoute(route(c.style, c.fromAnchor, anchorPoint(from->element().box(), c.fromAnchor),
                                 anchorPoint(to->element().box(), c.toAnchor)));
    }
    for (auto it = m_connectors.begin(); it != m_connectors.end();) {
        if (!seen.contains(it.key())) {
            delete it.value();
            it = m_connectors.erase(it);
        } else {
            ++it;
        }
    }
}

// Follows a gesture in progress: the ends come from the items' present place and size, not from
// the records, which stay unchanged until the mouse is released. Call it after the items have been
// moved.
void BoardCanvas::refreshRoutes(const QSet<QString> &movedIds)
{
    // A set, so a connector with both ends among the moved elements is routed once.
    QSet<QString> touched;
    for (const QString &id : movedIds)
        for (auto it = m_connectorsOf.constFind(id); it != m_connectorsOf.cend() && it.key() == id; ++it)
            touched.insert(it.value());
    for (const QString &cid : touched) {
        ConnectorItem *item = m_connectors.value(cid);
        const BoardConnector &c = item->connector();
        const ElementItem *from = m_items.value(c.fromId);
        const ElementItem *to = m_items.value(c.toId);
        // A connector with a missing end is hidden and has no route to refresh.
        if (!from || !to)
            continue;
        const QRectF fromBox(from->pos(), from->size());
        const QRectF toBox(to->pos(), to->size());
        item->setRoute(route(c.style, c.fromAnchor, anchorPoint(fromBox, c.fromAnchor), anchorPoint(toBox, c.toAnchor)));
    }
}

// The store's selection can hold element ids and connector ids together. Both kinds of item are
// marked, but only elements add a box to the frame, and ids without an item here have no effect.
void BoardCanvas::refreshSelection()
{
    const QStringList &selection = m_store.selection();
    const QSet<QString> chosen(selection.begin(), selection.end());
    QList<canvaskit::FrameBox> boxes;
    for (ElementItem *item : std::as_const(m_items)) {
        const bool on = chosen.contains(item->id());
        item->setSelected(on);
        if (on)
            boxes.append({QRectF(item->pos(), item->size()), item->element().rotation});
    }
    for (ConnectorItem *item : std::as_const(m_connectors))
        item->setSelected(chosen.contains(item->connector().id));
    // Handles need exactly one element box, and that element unlocked. With several boxes, or a
    // locked element, the frame is drawn without them.
    const bool handles = boxes.size() == 1 && m_items.value(selection.value(0)) && !m_items.value(selection.value(0))->element().locked;
    m_frame->setBoxes(boxes, handles);
}

// Hands the zoom to everything that draws or measures in screen pixels. An overlay or item kind
// added to the scene with such sizes has to be listed here.
void BoardCanvas::applyScale()
{
    const double z = zoom();
    for (ElementItem *item : std::as_const(m_items))
        item->setViewScale(z);
    for (ConnectorItem *item : std::as_const(m_connectors))
        item->setViewScale(z);
    m_frame->setViewScale(z);
    m_marquee->setViewScale(z);
    m_dots->setViewScale(z);
}

// Cells under 4 screen pixels are not drawn. With cells of 20 the limit is zoom 0.2; at 0.15 they
// would be 3 pixels wide, so the background stays plain.
bool BoardCanvas::patternShown() const { return kPatternCell * zoom() >= 4; }

// The board's own colour wins over the theme. Otherwise theme and pattern choose the shade, a
// blank board differing slightly from a patterned one. Exported pictures and frame backdrops use
// the same answer, so they match the screen.
QColor BoardCanvas::backgroundColour(const Board &b) const
{
    if (!b.bgColor.isEmpty())
        return canvaskit::cssColor(b.bgColor, Qt::white);
    if (m_dark)
        return b.background == "blank"_L1 ? QColor(0x0f, 0x17, 0x2a) : QColor(0x11, 0x18, 0x27);
    return b.background == "blank"_L1 ? QColor(Qt::white) : QColor(0xf8, 0xfa, 0xfc);
}

void BoardCanvas::drawBackground(QPainter *painter, const QRectF &rect)
{
    const Board *b = board();
    if (!b)
        return;
    painter->fillRect(rect, backgroundColour(*b));
    if (b->background == "blank"_L1 || !patternShown())
        return;
    // Only the exposed area, so a pattern costs what the screen shows, not what the board holds.
    const double left = std::floor(rect.left() / kPatternCell) * kPatternCell;
    // Rounding down to a whole cell keeps the pattern fixed to the scene whichever strip is
    // repainted: an edge at 47 starts at 40, one at -5 starts at -20. Cutting off the decimals
    // instead would start the latter at 0 and leave part of the strip empty.
    const double top = std::floor(rect.top() / kPatternCell) * kPatternCell;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (b->background == "dots"_L1) {
        // Dots fade as their cells shrink, so a zoomed-out board is not a grey blanket.
        QColor ink = m_dark ? QColor(0x47, 0x55, 0x69) : QColor(0x94, 0xa3, 0xb8);
        // Full ink from zoom 0.8, where (16 − 4) / 12 = 1; half at zoom 0.5, where (10 − 4) / 12 =
        // 0.5. Below zoom 0.38 the lower limit of 0.3 holds, so dots stay visible until the
        // pattern is dropped.
        ink.setAlphaF(std::clamp((kPatternCell * zoom() - 4) / 12, 0.3, 1.0));
        QPen pen(ink, 2);
        // A cosmetic pen keeps its width in screen pixels, so dots neither swell nor vanish with
        // the zoom.
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::SquareCap);
        painter->setPen(pen);
        QList<QPointF> dots;
        for (double y = top; y <= rect.bottom(); y += kPatternCell)
            for (double x = left; x <= rect.right(); x += kPatternCell)
                dots.append(QPointF(x, y));
        painter->drawPoints(dots.constData(), int(dots.size()));
    } else {
        // Any background other than blank and dots lands here and gets horizontal lines; only the
        // grid adds the vertical ones.
        QPen pen(m_dark ? QColor(0x1e, 0x29, 0x3b) : QColor(0xe2, 0xe8, 0xf0), 1);
        pen.setCosmetic(true);
        painter->setPen(pen);
        QList<QLineF> lines;
        for (double y = top; y <= rect.bottom(); y += kPatternCell)
            lines.append(QLineF(rect.left(), y, rect.right(), y));
        if (b->background == "grid"_L1)
            for (double x = left; x <= rect.right(); x += kPatternCell)
                lines.append(QLineF(x, rect.top(), x, rect.bottom()));
        painter->drawLines(lines);
    }
    painter->restore();
}

// Goes through what lies under the point from the top down and gives the first element that may be
// picked, or null. Clicks, the context menu and double clicks share it, so a change to the group
// rules reaches all of them.
ElementItem *BoardCanvas::elementAt(const QPointF &scenePoint) const
{
    const QList<QGraphicsItem *> under = m_scene.items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem *g : under) {
        auto *item = dynamic_cast<ElementItem *>(g);
        if (!item)
            continue;
        if (m_grouped.contains(item->id())) {
            // A group's child is picked as its group.
            for (ElementItem *other : std::as_const(m_items))
                if (other->element().type == "group"_L1 && other->element().childIds.contains(item->id()))
                    return other;
        }
        // Once selected, a group can be grabbed anywhere in its shape, including the gaps between
        // its members.
        if (item->element().type == "group"_L1 && !m_store.selection().contains(item->id())) {
            // An unselected group is picked by its members, not by the empty space inside.
            bool onMember = false;
            for (QGraphicsItem *h : under)
                if (auto *member = dynamic_cast<ElementItem *>(h); member && item->element().childIds.contains(member->id()))
                    onMember = true;
            // Going on rather than giving up lets an element lying behind the gap be picked.
            if (!onMember)
                continue;
        }
        return item;
    }
    return nullptr;
}

ConnectorItem *BoardCanvas::connectorAt(const QPointF &scenePoint) const
{
    for (QGraphicsItem *g : m_scene.items(scenePoint, Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (auto *item = dynamic_cast<ConnectorItem *>(g); item && item->isVisible())
            return item;
    return nullptr;
}

// The dots are a copy of the elements' anchor points, so they are rebuilt after each `sync` and
// each change of tool. Strokes and groups offer none and so cannot be an end of a new connector.
void BoardCanvas::refreshDots()
{
    const bool on = m_tool == Tool::Connector;
    m_dots->setVisible(on);
    if (!on)
        return;
    QList<ConnectorToolOverlay::Dot> dots;
    for (const ElementItem *item : std::as_const(m_items)) {
        const BoardElement &e = item->element();
        if (e.type == "draw"_L1 || e.type == "group"_L1)
            continue;
        for (const QString &anchor : anchors())
            dots.append({e.id, anchor, anchorPoint(e.box(), anchor)});
    }
    m_dots->setDots(dots);
    // A start already clicked is marked again at its anchor's present place, since its element may
    // have moved between the two clicks.
    if (!m_connectFrom.isEmpty())
        if (const ElementItem *from = m_items.value(m_connectFrom))
            m_dots->setStart(m_connectFrom, anchorPoint(from->element().box(), m_connectAnchor));
}

// Makes the element of the current tool around the clicked scene point, then goes back to
// selecting, so each choice of tool makes one element. Tools without an element of this kind leave
// through the default case.
void BoardCanvas::createAt(const QPointF &p)
{
    BoardElement e;
    switch (m_tool) {
    case Tool::Sticky:
        e.type = u"sticky"_s;
        // Half the size is taken off to centre the note: a click at (200, 200) gives a box from
        // (120, 140) to (280, 260).
        e.x = p.x() - 80, e.y = p.y() - 60, e.width = 160, e.height = 120;
        e.color = u"yellow"_s;
        e.fontSize = 14;
        break;
    case Tool::Text:
        e.type = u"text"_s;
        e.x = p.x() - 80, e.y = p.y() - 15, e.width = 200, e.height = 40;
        e.content = u"Texte"_s;
        e.fontSize = 18;
        e.fontFamily = u"Inter"_s;
        e.color = u"#1e293b"_s;
        e.align = u"left"_s;
        break;
    case Tool::Shape:
        e.type = u"shape"_s;
        e.kind = m_shapeKind;
        e.x = p.x() - 60, e.y = p.y() - 40, e.width = 120, e.height = 80;
        e.fill = u"#bfdbfe"_s;
        e.stroke = u"#60a5fa"_s;
        e.strokeWidth = 2;
        break;
    case Tool::Frame:
        e.type = u"frame"_s;
        e.label = u"Section"_s;
        e.x = p.x() - 150, e.y = p.y() - 100, e.width = 300, e.height = 200;
        e.fill = u"rgba(241,245,249,0.7)"_s;
        e.stroke = u"#94a3b8"_s;
        break;
    default:
        return;
    }
    // Kept because `setTool` overwrites `m_tool`, and the choice to open the editor comes after
    // it.
    const Tool used = m_tool;
    const BoardElement added = m_store.addElement(m_boardId, e);
    setTool(Tool::Select);
    // The id comes from the returned record, as the store gives a new one. `editText` looks it up
    // among the items and does nothing unless the store's signal has already run `sync` for the
    // new element.
    m_store.select({added.id});
    if (used == Tool::Sticky || used == Tool::Text)
        editText(added.id);
}

// The first click on a dot sets the start, the second on another element's dot makes the
// connector. A click beside the dots drops the start but keeps the tool.
void BoardCanvas::connectorClick(const QPointF &p)
{
    const int dot = m_dots->dotAt(p);
    if (dot < 0) {
        m_connectFrom.clear();
        m_dots->setStart({}, {});
        return;
    }
    // A copy, because adding the connector can run `sync`, which replaces the list of dots while
    // this one is in use.
    const ConnectorToolOverlay::Dot d = m_dots->dots().at(dot);
    if (m_connectFrom.isEmpty()) {
        m_connectFrom = d.elementId;
        m_connectAnchor = d.anchor;
        m_dots->setStart(d.elementId, d.at);
        return;
    }
    // The start is kept, so the next click can still finish the connector elsewhere.
    if (d.elementId == m_connectFrom)
        return;
    BoardConnector c;
    c.fromId = m_connectFrom;
    c.fromAnchor = m_connectAnchor;
    c.toId = d.elementId;
    c.toAnchor = d.anchor;
    c.style = u"elbow"_s;
    // Cleared before the store is called: the resulting `sync` refreshes the dots and would
    // otherwise mark the old start again.
    m_connectFrom.clear();
    m_store.addConnector(m_boardId, c);
    setTool(Tool::Select);
}

// Decides what the whole gesture will be. The order of the tests is the order of precedence:
// panning, context menu, tools, then for the select tool resize, rotation, connector, empty canvas
// and element.
void BoardCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton || (handMode() && event->button() == Qt::LeftButton)) {
        PanZoomView::mousePressEvent(event);
        return;
    }
    // Writes the open text before anything is picked or created, so the rest of the press works on
    // the updated board. A press that pans has already left and keeps the field open.
    closeEditor(true);
    const QPointF p = toScene(event->position());
    if (event->button() == Qt::RightButton) {
        const ElementItem *item = elementAt(p);
        Q_EMIT contextMenuRequested(event->globalPosition().toPoint(), item ? item->id() : QString());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_start = p;
    m_moved = false;
    switch (m_tool) {
    case Tool::Connector:
        connectorClick(p);
        return;
    case Tool::Draw:
        m_mode = Mode::Stroke;
        // Starts a fresh stroke; the moves add their points and the release turns them into an
        // element.
        m_stroke = {p};
        m_strokePreview->setPoints(m_stroke);
        m_strokePreview->setVisible(true);
        return;
    case Tool::Image:
        setTool(Tool::Select);
        Q_EMIT imageRequested(p);
        return;
    case Tool::Sticky:
    case Tool::Text:
    case Tool::Shape:
    case Tool::Frame:
        createAt(p);
        return;
    case Tool::Select:
        break;
    }

    // A reference to the store's own list, so it shows the new selection after `select`. The
    // toggle below therefore edits a copy.
    const QStringList &selection = m_store.selection();
    if (selection.size() == 1) {
        if (ElementItem *single = m_items.value(selection.first()); single && !single->element().locked) {
            // Handles and the rotation zone are tried before any element, because they may lie
            // over a neighbour that would otherwise take the press.
            m_handle = m_frame->handleAt(p);
            m_startBox = {QRectF(single->pos(), single->size()), single->element().rotation};
            if (m_handle != canvaskit::Handle::None) {
                m_mode = Mode::Resize;
                m_pressed = single->id();
                m_resized = m_startBox.box;
                return;
            }
            // Screen pixels turned into scene units: 18 pixels are 9 units at zoom 2 and 36 at
            // zoom 0.5, so the zone feels equally wide at any zoom.
            const double reach = kRotationReach / zoom();
            for (const QPointF &corner : canvaskit::turnedCorners(m_startBox.box, m_startBox.rotation)) {
                const double d = QLineF(corner, p).length();
                // Rotation takes a ring around each corner, from 4 to 18 pixels out and outside
                // the box; at zoom 2 that is more than 2 and up to 9 scene units.
                if (d > 4 / zoom() && d <= reach && !m_startBox.box.contains(p)) {
                    m_mode = Mode::Rotate;
                    m_pressed = single->id();
                    m_startAngle = canvaskit::angleFrom(m_startBox.box.center(), p);
                    m_rotation = m_startBox.rotation;
                    return;
                }
            }
        }
    }
    // A connector is taken only where no element can be picked, so elements win where the two
    // overlap.
    if (ConnectorItem *c = connectorAt(p); c && !elementAt(p)) {
        m_store.select({c->connector().id});
        return;
    }
    ElementItem *item = elementAt(p);
    if (!item) {
        // With a modifier held, a plain click on empty canvas leaves the selection alone; the
        // marquee then starts either way.
        if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier)))
            m_store.select({});
        m_mode = Mode::Marquee;
        m_marquee->setMarquee(QRectF(p, p), {});
        m_marquee->setVisible(true);
        return;
    }
    const QString id = item->id();
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        QStringList next = selection;
        if (next.contains(id))
            next.removeAll(id);
        else
            next.append(id);
        // Returns without setting a mode, so a press with a modifier only toggles the element and
        // cannot begin a drag.
        m_store.select(next);
        return;
    }
    // Pressing one of several selected elements keeps them all, so they can be dragged together.
    // If no drag follows, the release narrows the selection to the pressed one.
    if (!selection.contains(id))
        m_store.select({id});
    m_pressed = id;
    m_mode = Mode::Drag;
    m_dragOrigins.clear();
    for (const QString &sid : m_store.selection()) {
        const ElementItem *moving = m_items.value(sid);
        if (!moving || moving->element().locked)
            continue;
        // Positions at the press. Every move is worked out from these, and `finishDrag` takes its
        // targets from them, so each unlocked selected element must be entered.
        m_dragOrigins.insert(sid, moving->pos());
        // A frame or group carries its children.
        for (const QString &child : moving->element().childIds)
            if (const ElementItem *c = m_items.value(child); c && !m_dragOrigins.contains(child))
                m_dragOrigins.insert(child, c->pos());
    }
}

// Shows the gesture without writing it: only items and overlays change here, so a long drag causes
// no saves or undo steps on the way.
void BoardCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (panning()) {
        PanZoomView::mouseMoveEvent(event);
        return;
    }
    const QPointF p = toScene(event->position());
    switch (m_mode) {
    case Mode::Drag: {
        const QPointF delta = p - m_start;
        // Under 3 screen pixels the press still counts as a click: 5 scene units at zoom 0.5 are
        // 2.5 pixels. Once passed, the limit no longer applies, so an element can be dragged back
        // to where it began.
        if (!m_moved && QLineF(QPointF(), delta * zoom()).length() < 3)
            return;
        m_moved = true;
        QSet<QString> moved;
        for (auto it = m_dragOrigins.cbegin(); it != m_dragOrigins.cend(); ++it) {
            // Start plus the whole distance, not a step from the last move, so rounding does not
            // add up.
            m_items.value(it.key())->showAt(it.value() + delta);
            moved.insert(it.key());
        }
        refreshRoutes(moved);
        QList<canvaskit::FrameBox> boxes;
        for (const QString &sid : m_store.selection())
            if (const ElementItem *item = m_items.value(sid))
                boxes.append({QRectF(item->pos(), item->size()), item->element().rotation});
        m_frame->setBoxes(boxes, false);
        return;
    }
    case Mode::Resize: {
        m_moved = true;
        // Worked out from the box at the press each time, so the result depends only on where the
        // pointer is now, not on its path.
        m_resized = canvaskit::resizeBox(m_startBox, m_handle, p, 1);
        if (ElementItem *item = m_items.value(m_pressed)) {
            item->setGeometry(m_resized, m_startBox.rotation);
            refreshRoutes({m_pressed});
        }
        m_frame->setBoxes({{m_resized, m_startBox.rotation}}, true);
        return;
    }
    case Mode::Rotate: {
        m_moved = true;
        m_rotation = canvaskit::turnedRotation(m_startBox.rotation, m_startAngle,
                                               canvaskit::angleFrom(m_startBox.box.center(), p),
                                               event->modifiers() & Qt::ShiftModifier);
        // No routes to refresh: anchors are taken from the box without its rotation, and turning
        // leaves that box as it was.
        if (ElementItem *item = m_items.value(m_pressed))
            item->setGeometry(m_startBox.box, m_rotation);
        m_frame->setBoxes({{m_startBox.box, m_rotation}}, true);
        return;
    }
    case Mode::Marquee: {
        const QRectF rect = QRectF(m_start, p).normalized();
        m_marqueeRect = rect;
        QList<QRectF> hits;
        // The same test as in `finishMarquee`; keep the two alike, or the outlines shown will
        // differ from what gets selected.
        for (const ElementItem *item : std::as_const(m_items))
            if (!m_grouped.contains(item->id()) && rect.intersects(item->element().box()))
                hits.append(item->element().box());
        m_marquee->setMarquee(rect, hits);
        return;
    }
    case Mode::Stroke:
        m_stroke.append(p);
        m_strokePreview->setPoints(m_stroke);
        return;
    case Mode::None:
        break;
    }
    // Reached only when no gesture is running: the pointer is hovering, so just the dots or the
    // cursor react.
    if (m_tool == Tool::Connector) {
        m_dots->setPointer(p, m_dots->dotAt(p));
        return;
    }
    if (m_tool == Tool::Select && !handMode()) {
        const canvaskit::Handle h = m_frame->handleAt(p);
        viewport()->setCursor(h != canvaskit::Handle::None ? canvaskit::handleCursor(h, m_frame->boxes().value(0).rotation)
                                                           : Qt::ArrowCursor);
    }
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (panning()) {
        PanZoomView::mouseReleaseEvent(event);
        return;
    }
    const QPointF p = toScene(event->position());
    // The mode is cleared before the finishing step, so whatever the store's signals set off
    // already finds the canvas at rest.
    const Mode mode = std::exchange(m_mode, Mode::None);
    switch (mode) {
    case Mode::Drag:
        // A press without movement writes nothing. In a selection of several it picks out the
        // pressed element, unless Shift is held.
        if (m_moved)
            finishDrag(p - m_start);
        else if (!(event->modifiers() & Qt::ShiftModifier) && m_store.selection().size() > 1)
            m_store.select({m_pressed});
        break;
    case Mode::Resize:
    case Mode::Rotate:
        if (m_moved)
            finishTransform(mode == Mode::Rotate);
        break;
    case Mode::Marquee:
        finishMarquee();
        break;
    case Mode::Stroke:
        finishStroke();
        break;
    case Mode::None:
        break;
    }
}

void BoardCanvas::finishDrag(const QPointF &delta)
{
    const Board *b = board();
    if (!b)
        return;
    // Frames and groups first: they carry their children, and a child that was dragged
    // too then takes its own place.
    QStringList holders, others;
    for (const QString &id : m_store.selection())
        if (const BoardElement *e = b->element(id); e && !e->locked)
            (e->holdsChildren() ? holders : others).append(id);
    // Targets are absolute places. A frame at 100 and its selected child at 120, dragged by 10, go
    // to 110 and 130: if moving the frame has already carried the child to 130, placing it at 130
    // changes nothing, whereas adding 10 again would give 140.
    QHash<QString, QPointF> targets;
    for (const QString &id : holders + others)
        targets.insert(id, m_dragOrigins.value(id) + delta);
    m_store.batch(m_boardId, [&] {
        for (const QString &id : holders + others)
            m_store.moveElement(m_boardId, id, targets.value(id).x(), targets.value(id).y());
    });
    // A drop the store refused or snapped elsewhere shows where the element really is.
    sync();
}

void BoardCanvas::finishTransform(bool rotating)
{
    const BoardElement *e = board() ? board()->element(m_pressed) : nullptr;
    if (!e)
        return;
    // The smallest size is applied only on release. The top left corner stays put, so a box pulled
    // down to 5 × 5 is saved as 20 × 20 from the same corner; text may be as wide as 50 and as
    // high as 20 at least.
    const QSizeF minimum = e->type == "text"_L1 ? QSizeF(50, 20) : QSizeF(20, 20);
    QRectF box = rotating ? m_startBox.box : m_resized;
    box.setSize(box.size().expandedTo(minimum));
    const double rotation = m_rotation;
    m_store.updateElement(m_boardId, m_pressed, [&](BoardElement &el) {
        el.x = box.x();
        el.y = box.y();
        el.width = box.width();
        el.height = box.height();
        // A resize leaves the saved rotation alone, as `m_rotation` belongs to the last turn and
        // may be another element's.
        if (rotating)
            el.rotation = rotation;
    });
    m_handle = canvaskit::Handle::None;
    sync();
}

void BoardCanvas::finishMarquee()
{
    m_marquee->setVisible(false);
    // Taken and emptied together: a later click without a move then finds an empty rectangle
    // instead of the previous one.
    const QRectF rect = std::exchange(m_marqueeRect, {});
    const Board *b = board();
    // Up to 4 scene units in either direction counts as a click, and the selection stays as the
    // press left it.
    if (!b || rect.width() <= 4 || rect.height() <= 4)
        return;
    QStringList hits;
    // Touching is enough; an element need not lie inside. Members of a group are passed over, so
    // the group is selected as a whole through its own box.
    for (const BoardElement &e : b->elements)
        if (!m_grouped.contains(e.id) && rect.intersects(e.box()))
            hits.append(e.id);
    m_store.select(hits);
}

// Turns the collected points into one element. The tool stays as it is, so several strokes can be
// drawn in a row.
void BoardCanvas::finishStroke()
{
    m_strokePreview->setVisible(false);
    const QList<QPointF> points = canvaskit::simplifyStroke(m_stroke);
    m_stroke.clear();
    // One point alone has no line to draw, so a mere click leaves nothing on the board.
    if (points.size() < 2)
        return;
    const QRectF box = QPolygonF(points).boundingRect();
    QList<QPointF> relative;
    // Points are kept relative to the box corner, so moving the stroke changes only x and y.
    // Points (110, 50) and (130, 40) give the corner (110, 40) and the points (0, 10) and (20, 0).
    for (const QPointF &pt : points)
        relative.append(pt - box.topLeft());
    BoardElement e;
    e.type = u"draw"_s;
    e.x = box.x();
    e.y = box.y();
    e.width = box.width();
    e.height = box.height();
    e.points = canvaskit::flatFromPoints(relative);
    e.stroke = u"#1e293b"_s;
    e.strokeWidth = 2;
    m_store.addElement(m_boardId, e);
}

void BoardCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_tool != Tool::Select || event->button() != Qt::LeftButton)
        return;
    // A group's member is picked as its group, which is not editable, so its text opens only after
    // ungrouping.
    if (ElementItem *item = elementAt(toScene(event->position())); item && editable(item->element().type))
        editText(item->id());
}

// Lays a text field over the element. Only one is open at a time, so the previous one is closed
// and written first; the item is looked up after that, because the write may run `sync`.
void BoardCanvas::editText(const QString &id)
{
    closeEditor(true);
    const ElementItem *item = m_items.value(id);
    if (!item || !editable(item->element().type))
        return;
    const BoardElement &e = item->element();
    m_editingId = id;
    m_editor = new QPlainTextEdit(viewport());
    m_editor->setObjectName(u"boardTextEditor"_s);
    m_editor->setPlainText(e.type == "shape"_L1 ? e.label : e.content);
    QFont font(u"Inter"_s);
    // Follows the zoom but stays readable: at zoom 0.5 the 7 pixels are raised to 8.
    font.setPixelSize(std::max(8, int(14 * zoom())));
    m_editor->setFont(font);
    m_editor->setStyleSheet(u"QPlainTextEdit { border: 2px solid #f97316; border-radius: 6px; padding: %1px %2px;"
                            " background: rgba(255,255,255,0.96); color: #1e293b; }"_s
                                .arg(qRound(8 * zoom()))
                                .arg(qRound(10 * zoom())));
    // The field belongs to the viewport, not the scene, so the box has to be turned into viewport
    // pixels.
    const QPointF topLeft = toViewport(e.box().topLeft());
    m_editor->setGeometry(QRectF(topLeft, e.box().size() * zoom()).toRect());
    // Installed before the field gets the focus, so that leaving it or pressing Escape reaches
    // `eventFilter`.
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
}

// Takes the text out of the field and removes it; `keep` decides whether the text is written. Does
// nothing when no field is open, so callers need not ask first.
void BoardCanvas::closeEditor(bool keep)
{
    if (!m_editor)
        return;
    QPlainTextEdit *editor = m_editor;
    // Cleared first, because hiding the field takes its focus away and writing the text can run
    // code that comes back here. A second call then returns at once.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    const QString id = std::exchange(m_editingId, {});
    const QString text = editor->toPlainText();
    editor->hide();
    // Deleted later, not now: this may be running inside the field's own event, called from
    // `eventFilter`.
    editor->deleteLater();
    const BoardElement *e = board() ? board()->element(id) : nullptr;
    if (!keep || !e)
        return;
    // Unchanged text is not written, so opening and leaving a field adds no undo step.
    if (e->type == "shape"_L1 ? e->label == text : e->content == text)
        return;
    m_store.updateElement(m_boardId, id, [&text](BoardElement &el) { (el.type == "shape"_L1 ? el.label : el.content) = text; });
    setFocus();
}

// Escape keeps the text just as leaving the field does, and is consumed so that nothing else acts
// on it. Losing the focus is passed on as usual.
bool BoardCanvas::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::FocusOut) {
            closeEditor(true);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            closeEditor(true);
            return true;
        }
    }
    return PanZoomView::eventFilter(watched, event);
}

// The fit is worked out for the size given in `view`, not for the widget's present size.
void BoardCanvas::frameBox(const QRectF &box, const QSizeF &view, double margin, double maxZoom)
{
    const Viewport v = fitBox(box, view, margin, maxZoom);
    setView(v.zoom, v.pan);
}

// Renders the named elements, or the whole board when `ids` is empty, on the board's background.
// Ids without an item are skipped.
QImage BoardCanvas::contentPicture(const QStringList &ids, double pixelRatio) const
{
    const Board *b = board();
    if (!b)
        return {};
    QStringList chosen = ids;
    if (chosen.isEmpty())
        for (const BoardElement &e : b->elements)
            chosen.append(e.id);
    QRectF area;
    // Mapping to the scene takes in the rotation, so the corners of a turned element are not cut
    // off.
    for (const QString &id : std::as_const(chosen))
        if (const ElementItem *item = m_items.value(id))
            area = area.united(item->mapRectToScene(QRectF(QPointF(0, 0), item->size())));
    if (area.isEmpty())
        area = QRectF(0, 0, 400, 300);
    area = area.adjusted(-40, -40, 40, 40);
    QImage picture((area.size() * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(backgroundColour(*b));
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(pixelRatio, pixelRatio);
    painter.translate(-area.topLeft());
    // Drawn from the records, not from the screen: every element, selection frames left out.
    QList<const ElementItem *> items;
    const QSet<QString> wanted(chosen.begin(), chosen.end());
    for (const QString &id : std::as_const(chosen))
        if (const ElementItem *item = m_items.value(id))
            items.append(item);
    // Painted from the bottom up, as on screen. The sort is stable, so elements at the same height
    // keep the order of the ids.
    std::stable_sort(items.begin(), items.end(), [](const ElementItem *a, const ElementItem *c) { return a->zValue() < c->zValue(); });
    for (const ElementItem *item : std::as_const(items)) {
        painter.save();
        // Combined with the transform already set; replacing it would lose the scaling and the
        // shift to the picture's corner.
        painter.setTransform(item->sceneTransform(), true);
        paintElement(painter, item->element(), false, pixelRatio, item->picture(), item->backdrop());
        painter.restore();
    }
    // Connectors come after all elements and so lie over them. One with an end outside the picture
    // is left out, as it would lead nowhere.
    for (const ConnectorItem *c : std::as_const(m_connectors)) {
        if (!c->isVisible() || !wanted.contains(c->connector().fromId) || !wanted.contains(c->connector().toId))
            continue;
        // A fresh item takes only the record and the route, so the selection mark and zoom of the
        // one on screen stay out of the picture.
        ConnectorItem copy(c->connector());
        copy.setRoute(c->route());
        copy.setViewScale(1);
        copy.paint(&painter, nullptr, nullptr);
    }
    return picture;
}

} // namespace board
