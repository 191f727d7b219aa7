/*
 * Runs a deck as a slideshow in its own window. Keys, dots and arrow buttons lead to goTo(), which
 * moves m_state, starts m_motion and announces the new slide; paintEvent() then turns the
 * animation's value into an exit or entry pose. Slides are painted from cached images that
 * picture() fills on demand. While a slide is at rest, drawAhead() has its neighbours rendered on
 * pool threads, and all access to the caches stays on the interface thread.
 */
#include "slide_show.h"

#include "slide_painter.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>

namespace deck {

namespace {

constexpr int kLaserDiameter = 24;

QToolButton *controlButton(const QString &icon, const QString &tip)
{
    auto *button = new QToolButton;
    button->setIcon(frame::icons::icon(icon, Qt::white));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The tighter side decides the width. In a 1280 × 800 area the height would allow 1422, so the
// width stays 1280 and the frame is 1280 × 720, 40 below the top; in 1000 × 450 it is 800 × 450,
// 100 from the left.
QRectF slideFrame(const QRectF &area)
{
    const double width = std::min(area.width(), area.height() * 16.0 / 9.0);
    const QSizeF size(width, width * 9.0 / 16.0);
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// m_slides is declared before m_state, so it is already filled when m_state reads its size;
// swapping the two members would break this.
SlideShow::SlideShow(QList<DeckSlide> slides, int start, TextSource text, QWidget *parent)
    : QWidget(parent, Qt::Window), m_slides(std::move(slides)), m_state(int(m_slides.size()), start), m_text(std::move(text))
{
    setObjectName(QStringLiteral("deckSlideShow"));
    // Qt no longer clears the window before a paint, so both branches of paintEvent() must fill
    // the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(m_text(u"presentShort"));
    // An empty deck gets one blank slide. This has to come before the picture list is sized and
    // the dots are built, as both follow m_slides.
    if (m_slides.isEmpty())
        m_slides.append(DeckSlide{});
    // Null images have size 0 × 0, which differs from a real frame size, so picture() draws each
    // slide when it is first needed.
    m_pictures.resize(m_slides.size());
    buildControls();

    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, [this] {
        m_state.tick();
        m_time->setText(showClockText(m_state.elapsedSeconds()));
    });
    m_clock.start();
    m_motion.setStartValue(0.0);
    m_motion.setEndValue(2.0);
    connect(&m_motion, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_motion, &QVariantAnimation::finished, this, [this] {
        m_leaving = -1;
        update();
    });
    refreshControls();
}

void SlideShow::present()
{
    // Set before the full-screen request, so that a refused one leaves a window of a usable size.
    resize(1280, 720);
    // Full screen is a request some platforms refuse (and the test platform has no
    // screen to fill): the show then stays a window.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        show();
    else
        showFullScreen();
    raise();
    activateWindow();
    setFocus();
}

void SlideShow::buildControls()
{
    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("showControls"));
    m_controls->setAttribute(Qt::WA_StyledBackground);
    m_controls->setStyleSheet(QStringLiteral(
        "#showControls { background: rgba(15, 23, 42, 0.82); border-radius: 10px; }"
        "QToolButton { color: white; border: none; border-radius: 6px; padding: 4px 8px; }"
        "QToolButton:hover { background: rgba(255, 255, 255, 0.16); }"
        "QToolButton:checked { background: #dc2626; }"
        "QLabel { color: white; padding: 0 8px; }"));
    auto *row = new QHBoxLayout(m_controls);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    m_previous = controlButton(QStringLiteral("chevron-left"), m_text(u"previousSlide"));
    m_previous->setObjectName(QStringLiteral("showPrevious"));
    // The index is read at the click, not when the button is built; the dots below capture their
    // own fixed i instead.
    connect(m_previous, &QToolButton::clicked, this, [this] { goTo(m_state.index() - 1); });
    m_next = controlButton(QStringLiteral("chevron-right"), m_text(u"nextSlide"));
    m_next->setObjectName(QStringLiteral("showNext"));
    connect(m_next, &QToolButton::clicked, this, [this] { goTo(m_state.index() + 1); });
    row->addWidget(m_previous);
    for (int i = 0; i < m_slides.size(); ++i) {
        auto *dot = new QToolButton;
        dot->setObjectName(QStringLiteral("showDot"));
        dot->setFixedSize(14, 14);
        dot->setCursor(Qt::PointingHandCursor);
        dot->setToolTip(QString::number(i + 1));
        connect(dot, &QToolButton::clicked, this, [this, i] { goTo(i); });
        m_dots.append(dot);
        row->addWidget(dot);
    }
    row->addWidget(m_next);
    m_time = new QLabel(showClockText(0));
    m_time->setObjectName(QStringLiteral("showClock"));
    row->addWidget(m_time);
    m_laserButton = controlButton(QStringLiteral("mouse-pointer-2"), m_text(u"showLaser"));
    m_laserButton->setObjectName(QStringLiteral("showLaser"));
    m_laserButton->setCheckable(true);
    // A click has already flipped the button's own checked state. setLaser() works from m_state,
    // and refreshControls() then sets the button to match, so the button and the L key stay in
    // step. setChecked() does not emit clicked, so there is no loop.
    connect(m_laserButton, &QToolButton::clicked, this, [this] { setLaser(!m_state.laser()); });
    auto *presenter = controlButton(QStringLiteral("monitor"), m_text(u"showPresenter"));
    presenter->setObjectName(QStringLiteral("showPresenter"));
    presenter->setText(m_text(u"showPresenter"));
    presenter->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(presenter, &QToolButton::clicked, this, &SlideShow::presenterRequested);
    auto *close = controlButton(QStringLiteral("x"), m_text(u"showClose"));
    close->setObjectName(QStringLiteral("showClose"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    row->addWidget(m_laserButton);
    row->addWidget(presenter);
    row->addWidget(close);
    m_controls->hide();
}

// Centres the bar 20 above the bottom edge, at most 24 narrower than the window. A 400 × 40 bar in
// a 1280 × 720 window lands at x 440, y 660.
void SlideShow::layoutControls()
{
    m_controls->adjustSize();
    const QSize size = m_controls->sizeHint().boundedTo(QSize(width() - 24, 200));
    m_controls->setGeometry((width() - size.width()) / 2, height() - size.height() - 20, size.width(), size.height());
}

// Copies m_state into the widgets; call it after any change to the state. The layout comes last
// because hiding an arrow changes the bar's size hint.
void SlideShow::refreshControls()
{
    m_previous->setVisible(m_state.hasPrevious());
    m_next->setVisible(m_state.hasNext());
    for (int i = 0; i < m_dots.size(); ++i)
        m_dots[i]->setStyleSheet(i == m_state.index() ? QStringLiteral("background: white; border-radius: 7px;")
                                                      : QStringLiteral("background: rgba(255,255,255,0.35); border-radius: 7px;"));
    m_controls->setVisible(m_state.controlsVisible() && !m_state.black());
    m_laserButton->setChecked(m_state.laser());
    layoutControls();
}

bool SlideShow::goTo(int index)
{
    // Taken before jumpTo() changes the index, since startMotion() needs the slide being left. A
    // refused jump returns without repainting or emitting.
    const int from = m_state.index();
    if (!m_state.jumpTo(index))
        return false;
    startMotion(from);
    refreshControls();
    Q_EMIT slideChanged(m_state.index());
    return true;
}

void SlideShow::startMotion(int from)
{
    // A move made during another one cuts it short: the new motion starts from the slide that was
    // being entered, at rest.
    m_motion.stop();
    const int exitMs = transitionDuration(m_slides[from].transition);
    const int entryMs = transitionDuration(m_slides[m_state.index()].transition);
    if (exitMs + entryMs == 0) {
        m_leaving = -1;
        update();
        return;
    }
    m_leaving = from;
    // One run over both phases: the exit fills [0, 1] and the entry [1, 2], each as long
    // as its own transition (an instant phase takes no time).
    m_motion.setDuration(exitMs + entryMs);
    // Clears the middle key of an earlier motion, which would otherwise bend this one. With a 300
    // ms exit and a 500 ms entry, the value 1 is placed at 300 / 800 = 0.375 of the run; with no
    // exit, the run goes from 1 to 2 in 500 ms.
    m_motion.setKeyValues({});
    m_motion.setStartValue(exitMs ? 0.0 : 1.0);
    if (exitMs && entryMs)
        m_motion.setKeyValueAt(double(exitMs) / (exitMs + entryMs), 1.0);
    m_motion.setEndValue(entryMs ? 2.0 : 1.0);
    m_motion.start();
}

namespace {

// Shared by picture() and drawAhead(), so a picture drawn ahead is interchangeable with one drawn
// on demand.
SlidePaintOptions showOptions()
{
    SlidePaintOptions options;
    options.shadows = false;
    options.placeholders = false;
    return options;
}

} // namespace

const QImage &SlideShow::picture(int index)
{
    const QSize size = slideFrame(rect()).size().toSize();
    const qreal ratio = devicePixelRatioF();
    QImage &cached = m_pictures[index];
    // QImage::size() counts device pixels, hence the ratio: a 1280 × 720 frame at 1.5 needs a 1920
    // × 1080 image. A resize or a change of screen scale therefore makes the old picture fail this
    // test.
    if (cached.size() != size * ratio) {
        const auto ahead = m_ahead.constFind(index);
        // result() waits if the worker is still busy, which avoids drawing the same slide twice.
        if (ahead != m_ahead.cend() && m_aheadSize == size * ratio)
            cached = ahead->drawing.result();
        else
            cached = renderSlide(m_slides[index], size, ratio, showOptions());
        // With the entry gone, the watcher in drawAhead() finds no matching ticket and leaves the
        // cached picture alone.
        m_ahead.remove(index);
    }
    return cached;
}

bool SlideShow::drawn(int index) const
{
    return index >= 0 && index < m_pictures.size() && m_pictures[index].size() == slideFrame(rect()).size().toSize() * devicePixelRatioF();
}

// Called from each paint at rest, so it must be cheap when nothing is left to do: neighbours
// already drawn or under way are skipped.
void SlideShow::drawAhead()
{
    const QSize size = slideFrame(rect()).size().toSize();
    const qreal ratio = devicePixelRatioF();
    if (size.isEmpty())
        return;
    if (m_aheadSize != size * ratio) {
        // Workers already running are not stopped; their tickets no longer match, so their results
        // are dropped when they finish.
        m_ahead.clear();
        m_aheadSize = size * ratio;
    }
    for (int index : {m_state.index() + 1, m_state.index() - 1}) {
        if (index < 0 || index >= m_slides.size() || m_pictures[index].size() == m_aheadSize || m_ahead.contains(index))
            continue;
        // Tells apart two drawings of the same slide. If slide 4 was started with ticket 7 and
        // again with 9 after a resize, the end of 7 finds 9 in the map and is ignored. Tickets
        // start at 1, so the 0 of a missing entry does not match either.
        const quint64 ticket = ++m_aheadTickets;
        // The worker gets its own copy of the slide and touches no member of the show.
        QFuture<QImage> drawing = QtConcurrent::run([slide = m_slides[index], size, ratio] { return renderSlide(slide, size, ratio, showOptions()); });
        m_ahead.insert(index, {drawing, ticket});
        // The watcher goes with the show: a drawing that ends after it is dropped.
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, index, ticket] {
            watcher->deleteLater();
            // A drawing for an older window size, or already taken by picture().
            if (m_ahead.value(index).ticket != ticket)
                return;
            m_ahead.remove(index);
            const QImage image = watcher->result();
            if (image.size() == m_aheadSize)
                m_pictures[index] = image;
        });
        // Attached after the connection, so that a drawing that is already finished still reports.
        watcher->setFuture(drawing);
    }
}

void SlideShow::paintPosed(QPainter &p, int index, const QRectF &frame, const SlidePose &pose)
{
    if (pose.opacity <= 0 || pose.visibleTo <= pose.visibleFrom)
        return;
    p.save();
    p.setOpacity(pose.opacity);
    // Read from the last call to the first: the slide is moved so its centre is the origin, scaled
    // and narrowed there, then put at the frame's centre plus the shift. A turn of 60° halves the
    // width. setTransform() replaces whatever transform the painter had.
    QTransform t;
    t.translate(frame.center().x() + pose.shift * frame.width(), frame.center().y());
    // A turn about the vertical axis, seen from afar: the slide narrows by the cosine. An
    // affine step keeps the frame cheap where a perspective one costs several frames.
    t.scale(pose.scale * std::cos(qDegreesToRadians(pose.turn)), pose.scale);
    t.translate(-frame.width() / 2, -frame.height() / 2);
    p.setTransform(t);
    const QRectF local(QPointF(), frame.size());
    // visibleFrom and visibleTo are fractions of the width: 0.25 to 1 on a 1280 frame shows x 320
    // to 1280.
    p.setClipRect(QRectF(local.width() * pose.visibleFrom, 0, local.width() * (pose.visibleTo - pose.visibleFrom), local.height()));
    p.drawImage(local, picture(index));
    p.restore();
}

void SlideShow::paintMotion(QPainter &p, int from, int to, double progress)
{
    const QRectF frame = slideFrame(rect());
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int d = m_state.direction();
    // Exactly 1 already belongs to the entry. A progress of 0.4 is the exit at 0.4, and 1.4 is the
    // entry at 0.4.
    if (progress < 1)
        paintPosed(p, from, frame, transitionPose(m_slides[from].transition, TransitionPhase::Exit, d, progress));
    else
        paintPosed(p, to, frame, transitionPose(m_slides[to].transition, TransitionPhase::Entry, d, progress - 1));
}

void SlideShow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_state.black()) {
        p.fillRect(rect(), Qt::black);
        QFont font = p.font();
        font.setPixelSize(18);
        p.setFont(font);
        p.setPen(QColor(0x94a3b8));
        p.drawText(rect(), Qt::AlignCenter, m_text(u"showBlackHint"));
        return;
    }
    if (m_leaving >= 0 && transitioning()) {
        paintMotion(p, m_leaving, m_state.index(), m_motion.currentValue().toDouble());
    } else {
        // A slide at rest is the end of its own entry. Drawing ahead waits until no motion runs
        // and the visible slide has been painted.
        paintMotion(p, m_state.index(), m_state.index(), 2);
        drawAhead();
    }
    if (m_state.laser() && rect().contains(m_pointer.toPoint())) {
        p.setRenderHint(QPainter::Antialiasing);
        QRadialGradient glow(m_pointer, kLaserDiameter / 2.0);
        glow.setColorAt(0, QColor(255, 40, 40));
        glow.setColorAt(0.55, QColor(239, 68, 68, 230));
        glow.setColorAt(1, QColor(239, 68, 68, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(m_pointer, kLaserDiameter / 2.0, kLaserDiameter / 2.0);
    }
}

void SlideShow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space:
        // On the black screen these keys are swallowed, so the deck cannot move unseen.
        if (!m_state.black())
            goTo(m_state.index() + 1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!m_state.black())
            goTo(m_state.index() - 1);
        return;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_L:
        setLaser(!m_state.laser());
        return;
    case Qt::Key_B:
        m_state.toggleBlack();
        refreshControls();
        update();
        return;
    case Qt::Key_P:
        Q_EMIT presenterRequested();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SlideShow::setLaser(bool on)
{
    // m_state is changed through a toggle, so it is flipped only when it differs from the wanted
    // value.
    if (on != m_state.laser())
        m_state.toggleLaser();
    setCursor(on ? Qt::BlankCursor : Qt::ArrowCursor);
    refreshControls();
    update();
}

void SlideShow::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF before = m_pointer;
    m_pointer = event->position();
    if (!m_state.controlsVisible()) {
        m_state.setControlsVisible(true);
        refreshControls();
    }
    if (m_state.laser()) {
        const double r = kLaserDiameter / 2.0 + 2;
        // Repaints two small squares instead of the window: the old place to erase the glow and
        // the new one to draw it. The radius is 12 plus 2 spare for soft edges.
        update(QRectF(before, QSizeF()).adjusted(-r, -r, r, r).toAlignedRect());
        update(QRectF(m_pointer, QSizeF()).adjusted(-r, -r, r, r).toAlignedRect());
    }
}

void SlideShow::mousePressEvent(QMouseEvent *event)
{
    // A left click brings the slide back from black; in other cases a click on the slide does not
    // advance the show.
    if (m_state.black() && event->button() == Qt::LeftButton) {
        m_state.resume();
        refreshControls();
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SlideShow::leaveEvent(QEvent *)
{
    m_state.setControlsVisible(false);
    // Outside the window, so paintEvent() draws no laser until the mouse comes back.
    m_pointer = QPointF(-100, -100);
    refreshControls();
    update();
}

void SlideShow::resizeEvent(QResizeEvent *)
{
    // Pictures need no work here: their size no longer fits, and the next paint redraws them.
    layoutControls();
}

} // namespace deck
