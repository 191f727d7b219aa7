/*
 * Builds the controls around the board canvas: a tool bar, a small map of the whole board and a
 * find bar. The widgets hold little board state of their own and look the board up in the store by
 * id each time, treating a null result as no board. The tool bar and map change the canvas
 * directly, or the store's settings, then redraw from the signals that come back. The find bar
 * keeps a list of matching ids, selects one at a time in the store and announces it through a
 * signal.
 */
#include "board_chrome.h"

#include "element_painter.h"
#include "suite/board/model/boards_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace board {

using namespace Qt::Literals::StringLiterals;

namespace {

// The button is created without a parent; adding it to a layout that is already set on a widget
// gives it one, and with it an owner.
QToolButton *toolButton(const QString &icon, const QString &tip, const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(frame::icons::icon(icon, frame::theme::text()));
    b->setIconSize(QSize(18, 18));
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setFixedSize(38, 38);
    return b;
}

// Unlisted kinds fall back to the square. The map holds pointers to string literals, so the
// returned pointer stays valid for the whole run.
const char *shapeIcon(const QString &kind)
{
    static const QHash<QString, const char *> icons{
        {u"rect"_s, "square"},           {u"ellipse"_s, "circle"},       {u"diamond"_s, "diamond"},
        {u"triangle"_s, "triangle"},     {u"arrow-right"_s, "arrow-right"}, {u"star"_s, "star"},
        {u"hexagon"_s, "hexagon"},       {u"parallelogram"_s, "rectangle-horizontal"}, {u"cylinder"_s, "cylinder"},
        {u"callout"_s, "message-square"}, {u"cross"_s, "plus"}};
    return icons.value(kind, "square");
}

} // namespace

// Buttons are stored by the integer value of their tool, which is the key refresh() compares with
// the canvas's current tool.
BoardToolBar::BoardToolBar(BoardCanvas &canvas, BoardsStore &store, ChromeText text, QWidget *parent)
    : QFrame(parent), m_canvas(canvas), m_store(store), m_text(std::move(text))
{
    setObjectName(u"boardToolBar"_s);
    setProperty("role", u"card"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 6, 5, 6);
    layout->setSpacing(2);
    const std::tuple<Tool, const char *, const char16_t *, const char *> tools[] = {
        {Tool::Select, "mouse-pointer-2", u"toolSelect", "boardToolSelect"},
        {Tool::Sticky, "sticky-note", u"toolSticky", "boardToolSticky"},
        {Tool::Text, "type", u"toolText", "boardToolText"},
        {Tool::Shape, "shapes", u"toolShapes", "boardToolShape"},
        {Tool::Image, "image", u"toolImage", "boardToolImage"},
        {Tool::Frame, "frame", u"toolFrame", "boardToolFrame"},
        {Tool::Draw, "pencil", u"toolDraw", "boardToolDraw"},
        {Tool::Connector, "spline", u"toolConnector", "boardToolConnector"}};
    for (const auto &[tool, icon, key, name] : tools) {
        QToolButton *b = toolButton(QString::fromLatin1(icon), m_text(key), QString::fromLatin1(name));
        m_tools.insert(int(tool), b);
        layout->addWidget(b);
        // With InstantPopup a press opens the menu instead of emitting clicked, so the shape tool
        // is chosen through the menu's actions. Each action sets the kind before the tool, so the
        // kind is already in place when toolChanged goes out.
        if (tool == Tool::Shape) {
            auto *menu = new QMenu(b);
            for (const QString &kind : shapeKinds())
                menu->addAction(frame::icons::icon(QString::fromLatin1(shapeIcon(kind)), frame::theme::text()), m_text(u"shape_"_s + kind),
                                this, [this, kind] {
                                    m_canvas.setShapeKind(kind);
                                    m_canvas.setTool(Tool::Shape);
                                });
            b->setMenu(menu);
            b->setPopupMode(QToolButton::InstantPopup);
        } else {
            // The init capture copies the loop's value into the lambda, which outlives the loop.
            connect(b, &QToolButton::clicked, this, [this, tool = tool] { m_canvas.setTool(tool); });
        }
    }
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    m_snap = toolButton(u"magnet"_s, {}, u"boardSnapToggle"_s);
    // The new value is the opposite of what the store holds, not the button's own check mark. That
    // mark is set again from the store in refresh().
    connect(m_snap, &QToolButton::clicked, this, [this] {
        const QString id = m_canvas.boardId();
        if (const Board *b = m_store.board(id))
            m_store.updateBoardSettings(id, [on = !b->snapEnabled](Board &board) { board.snapEnabled = on; });
    });
    layout->addWidget(m_snap);
    connect(&canvas, &BoardCanvas::toolChanged, this, &BoardToolBar::refresh);
    connect(&store, &BoardsStore::boardChanged, this, &BoardToolBar::refresh);
    refresh();
}

// Brings the check marks in line with canvas and store. setChecked() does not emit clicked, so
// this cannot set off the handlers again. A missing board counts as snapping off.
void BoardToolBar::refresh()
{
    for (auto it = m_tools.cbegin(); it != m_tools.cend(); ++it)
        it.value()->setChecked(it.key() == int(m_canvas.tool()));
    const Board *b = m_store.board(m_canvas.boardId());
    const bool snap = b && b->snapEnabled;
    m_snap->setChecked(snap);
    m_snap->setToolTip(m_text(snap ? u"snapOff" : u"snapOn"));
}

BoardMinimap::BoardMinimap(BoardCanvas &canvas, BoardsStore &store, QWidget *parent)
    : QWidget(parent), m_canvas(canvas), m_store(store)
{
    setObjectName(u"boardMinimap"_s);
    setFixedSize(160, 100);
    setCursor(Qt::PointingHandCursor);
    connect(&canvas, &canvaskit::PanZoomView::viewChanged, this, qOverload<>(&QWidget::update));
    connect(&store, &BoardsStore::boardChanged, this, [this] {
        const Board *b = m_store.board(m_canvas.boardId());
        setVisible(b && !b->elements.isEmpty());
        update();
    });
    const Board *b = store.board(canvas.boardId());
    // Sets the first visibility; the handler above only runs on later changes. The map is hidden
    // while the board has no elements.
    setVisible(b && !b->elements.isEmpty());
}

// The margin of 40 board units on each side keeps the area from being empty even for a single
// element without size. An empty rectangle is returned only when there is nothing to map.
QRectF BoardMinimap::mappedArea() const
{
    const Board *b = m_store.board(m_canvas.boardId());
    if (!b || b->elements.isEmpty())
        return {};
    QStringList ids;
    for (const BoardElement &e : b->elements)
        ids.append(e.id);
    return boundsOf(*b, ids).adjusted(-40, -40, 40, 40);
}

// Board to widget coordinates, with one scale for both axes and the content centred. For a 1000 by
// 500 area in the 160 by 100 widget, the scale is 0.9 * min(0.16, 0.2) = 0.144 and the offset is
// (8, 14). Points pass through the chain from right to left: moved to the area's origin, scaled,
// then offset.
QTransform BoardMinimap::mapping() const
{
    const QRectF area = mappedArea();
    if (area.isEmpty())
        return {};
    const double scale = 0.9 * std::min(width() / area.width(), height() / area.height());
    const QPointF offset((width() - area.width() * scale) / 2, (height() - area.height() * scale) / 2);
    return QTransform().translate(offset.x(), offset.y()).scale(scale, scale).translate(-area.left(), -area.top());
}

void BoardMinimap::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // On the dark palette the map is dark too, so it does not glare in the corner.
    p.setPen(QPen(frame::theme::isDark() ? QColor(0x33, 0x41, 0x55) : QColor(0xcb, 0xd5, 0xe1), 1));
    p.setBrush(frame::theme::isDark() ? QColor(0x1e, 0x29, 0x3b) : QColor(0xf8, 0xfa, 0xfc));
    // The half-pixel inset puts the 1-pixel outline on pixel centres, so its straight sides stay
    // sharp.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const Board *b = m_store.board(m_canvas.boardId());
    if (!b)
        return;
    const QTransform t = mapping();
    p.setPen(Qt::NoPen);
    for (const BoardElement &e : b->elements) {
        p.setBrush(e.type == "sticky"_L1 ? QColor(0xfe, 0xf0, 0x8a)
                   : e.type == "frame"_L1 ? QColor(148, 163, 184, 77)
                                           : QColor(0xbf, 0xdb, 0xfe));
        p.drawRect(t.mapRect(e.box()));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kSelection, 1.5));
    // Clipped to the widget less one pixel, so the outline still shows along the edges when the
    // view reaches beyond the mapped area.
    p.drawRect(t.mapRect(m_canvas.visibleArea()).intersected(QRectF(rect()).adjusted(1, 1, -1, -1)));
}

// Centres the canvas on the clicked board point. With a view of 800 by 600, zoom 2 and point (100,
// 50), the pan is (400 - 200, 300 - 100) = (200, 200), which puts the point at 100 * 2 + 200 = 400
// across, the middle.
void BoardMinimap::mousePressEvent(QMouseEvent *event)
{
    const QPointF boardPoint = mapping().inverted().map(event->position());
    const QSizeF view = m_canvas.viewport()->size();
    const double z = m_canvas.zoom();
    m_canvas.setView(z, QPointF(view.width() / 2, view.height() / 2) - boardPoint * z);
}

// Ids come back in the order of the board's element list, which is the order stepping follows. An
// empty query must return early, because every string contains the empty string.
QStringList findMatches(const Board &board, const QString &query)
{
    QStringList ids;
    if (query.isEmpty())
        return ids;
    for (const BoardElement &e : board.elements) {
        // One branch is a temporary, so the whole expression yields a temporary string; binding it
        // to a const reference keeps it alive for the loop body. Other element types get an empty
        // text and never match.
        const QString &text = (e.type == "sticky"_L1 || e.type == "text"_L1) ? e.content
            : (e.type == "shape"_L1 || e.type == "frame"_L1)                 ? e.label
                                                                             : QString();
        if (text.contains(query, Qt::CaseInsensitive))
            ids.append(e.id);
    }
    return ids;
}

BoardFindBar::BoardFindBar(BoardsStore &store, QString boardId, ChromeText text, QWidget *parent)
    : QFrame(parent), m_store(store), m_boardId(std::move(boardId)), m_text(std::move(text))
{
    setObjectName(u"boardFindBar"_s);
    setProperty("role", u"card"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    auto *glass = new QLabel;
    glass->setPixmap(frame::icons::pixmap(u"search"_s, 16, frame::theme::mutedText()));
    layout->addWidget(glass);
    m_field = new QLineEdit;
    m_field->setObjectName(u"boardFindField"_s);
    m_field->setPlaceholderText(m_text(u"searchPlaceholder"));
    m_field->setMinimumWidth(200);
    m_field->installEventFilter(this);
    layout->addWidget(m_field);
    m_counter = new QLabel(u"0"_s);
    m_counter->setObjectName(u"boardFindCounter"_s);
    m_counter->setProperty("role", u"muted"_s);
    m_counter->setMinimumWidth(44);
    m_counter->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_counter);
    const std::tuple<int, const char *, const char16_t *> steps[] = {{-1, "chevron-up", u"findPrevious"}, {1, "chevron-down", u"findNext"}};
    for (const auto &[by, icon, tip] : steps) {
        auto *b = new QToolButton;
        b->setIcon(frame::icons::icon(QString::fromLatin1(icon), frame::theme::text()));
        b->setToolTip(m_text(tip));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, by = by] { step(by); });
        layout->addWidget(b);
    }
    auto *close = new QToolButton;
    close->setIcon(frame::icons::icon(u"x"_s, frame::theme::text()));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        Q_EMIT closed();
    });
    layout->addWidget(close);
    connect(m_field, &QLineEdit::textChanged, this, &BoardFindBar::search);
    hide();
}

void BoardFindBar::open()
{
    // Qualified because this class's own show(int) hides the inherited show().
    QFrame::show();
    raise();
    m_field->setFocus();
    m_field->selectAll();
}

// Runs on each text change and starts again at the first match. Without matches the store's
// selection is cleared too.
void BoardFindBar::search()
{
    const Board *b = m_store.board(m_boardId);
    m_matches = b ? findMatches(*b, m_field->text()) : QStringList();
    m_index = 0;
    if (m_matches.isEmpty()) {
        m_counter->setText(u"0"_s);
        m_store.select({});
        return;
    }
    show(0);
}

// The index must lie within m_matches, which both callers ensure by checking for an empty list
// first. The counter is one-based: index 0 of 3 reads "1 / 3".
void BoardFindBar::show(int index)
{
    m_index = index;
    m_counter->setText(u"%1 / %2"_s.arg(index + 1).arg(m_matches.size()));
    m_store.select({m_matches[index]});
    Q_EMIT matchShown(m_matches[index]);
}

void BoardFindBar::step(int by)
{
    if (m_matches.isEmpty())
        return;
    const int n = int(m_matches.size());
    // Wraps at both ends. Adding n is needed because % keeps the sign in C++: with n = 5, going
    // back from 0 gives -1 % 5 = -1, then 4, the last match; going on from 4 gives 0.
    show(((m_index + by) % n + n) % n);
}

// Watches the text field's keys: Enter steps forward, Shift+Enter back, and Escape closes the bar
// as its button does. Returning true keeps these keys from the field; everything else passes
// through.
bool BoardFindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            step(key->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hide();
            Q_EMIT closed();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace board
