/*
 * Paints a miniature suite window entirely by hand, with no child widgets. A timer that runs only
 * while the widget is shown advances a phase and asks for a repaint; each repaint draws the
 * shadow, then the window chrome, then the application tiles on top, so the order of the calls is
 * the stacking order. The phase is the one value that moves the tiles, while theme colours and
 * translated names are read afresh on each paint. White tile icons are kept in a cache between
 * frames.
 */
#include "mock_window.h"

#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace frame {

namespace {

// paintTiles() sizes its grid for exactly two rows, which fits MockWindow::kTiles = 12 over 6
// columns; changing either number means changing that arithmetic too.
constexpr int kColumns = 6;
constexpr qreal kRadius = 18;

// A soft shadow: widening rounded rectangles of falling strength.
void softShadow(QPainter &painter, const QRectF &rect, qreal radius, QColor colour, int spread, qreal drop)
{
    painter.setPen(Qt::NoPen);
    // The base strength is read once, because the loop overwrites the colour's alpha on each pass.
    const int alpha = colour.alpha();
    for (int i = spread; i > 0; --i) {
        // Rings are drawn from the widest inwards and overlap, so strength builds up towards the
        // rectangle. With alpha 120 and spread 14 the divisor is 99: the outermost ring gets 120 *
        // 1 / 99 = 1 and the innermost 120 * 14 / 99 = 16, in whole numbers.
        colour.setAlpha(alpha * (spread - i + 1) / (spread * spread / 2 + 1));
        painter.setBrush(colour);
        painter.drawRoundedRect(rect.translated(0, drop).adjusted(-i, -i, i, i), radius + i, radius + i);
    }
}

} // namespace

// The translator is held by reference and read on each paint, so it must outlive the widget.
MockWindow::MockWindow(const Translator &tr, QWidget *parent)
    : QWidget(parent), m_tr(tr)
{
    setObjectName(QStringLiteral("mockWindow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Twenty steps a second of 0.07 radians each: a full swing takes about 90 steps, or 4.5
    // seconds.
    m_float.setInterval(50);
    connect(&m_float, &QTimer::timeout, this, [this] {
        m_phase += 0.07;
        update();
    });
}

void MockWindow::showEvent(QShowEvent *) { m_float.start(); }

void MockWindow::hideEvent(QHideEvent *) { m_float.stop(); }

// Renders an icon once per name and size, since painting happens on every tick. White suits both
// themes, so a theme change leaves the cache valid. The reference points into the hash and a later
// insertion may invalidate it: use it at once, as paintTiles() does, and do not store it.
const QPixmap &MockWindow::whiteIcon(const QString &name, int size)
{
    const QString key = name + QLatin1Char('@') + QString::number(size);
    auto found = m_icons.find(key);
    if (found == m_icons.end())
        found = m_icons.insert(key, icons::pixmap(name, size, Qt::white));
    return *found;
}

void MockWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool dark = theme::isDark();
    // The margins leave room for the shadow: 14 at the sides equals its spread, while the top
    // needs only 14 - 10 = 4 because the shadow is dropped by 10.
    const QRectF window = QRectF(rect()).adjusted(14, 6, -14, -22);
    softShadow(painter, window, kRadius, QColor(2, 6, 23, dark ? 120 : 70), 14, 10);
    paintChrome(painter, window, dark);
    // The top inset of 48 keeps the tiles clear of the title bar, whose dividing line
    // paintChrome() draws at 40.
    paintTiles(painter, window.adjusted(24, 48, -24, -18), dark);
}

void MockWindow::paintChrome(QPainter &painter, const QRectF &window, bool dark)
{
    painter.setPen(QPen(dark ? QColor(255, 255, 255, 30) : QColor(255, 255, 255, 180), 1));
    painter.setBrush(dark ? QColor(15, 23, 42, 235) : QColor(255, 255, 255, 246));
    painter.drawRoundedRect(window, kRadius, kRadius);

    // Title bar: the three window buttons and a search field.
    const qreal barY = window.top() + 20;
    const QColor lights[] = {QColor(0xf8, 0x71, 0x71), QColor(0xfb, 0xbf, 0x24), QColor(0x34, 0xd3, 0x99)};
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(lights[i]);
        painter.drawEllipse(QPointF(window.left() + 22 + i * 16, barY), 5, 5);
    }
    const QColor faint = dark ? QColor(255, 255, 255, 22) : QColor(15, 23, 42, 14);
    const QRectF search(window.center().x() - window.width() * 0.2, barY - 11, window.width() * 0.4, 22);
    painter.setBrush(faint);
    painter.drawRoundedRect(search, 11, 11);
    const QColor ink = dark ? QColor(255, 255, 255, 90) : QColor(15, 23, 42, 70);
    painter.drawPixmap(QPointF(search.left() + 10, search.top() + 4), icons::pixmap(QStringLiteral("search"), 14, ink));
    painter.setBrush(ink);
    // The bar standing in for the search text starts 30 in: 10 of padding, the 14 wide icon and a
    // gap of 6.
    painter.drawRoundedRect(QRectF(search.left() + 30, barY - 3, search.width() * 0.35, 6), 3, 3);
    // The user's avatar at the right end of the bar.
    QLinearGradient avatar(window.right() - 40, barY - 10, window.right() - 20, barY + 10);
    avatar.setColorAt(0, theme::step(QStringLiteral("blue-400")));
    avatar.setColorAt(1, theme::step(QStringLiteral("violet-500")));
    painter.setBrush(avatar);
    painter.drawEllipse(QPointF(window.right() - 30, barY), 10, 10);

    painter.setPen(QPen(faint, 1));
    painter.drawLine(QPointF(window.left() + 1, window.top() + 40), QPointF(window.right() - 1, window.top() + 40));
}

void MockWindow::paintTiles(QPainter &painter, const QRectF &body, bool dark)
{
    // A greeting line drawn as text placeholders, then the grid.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark ? QColor(255, 255, 255, 70) : QColor(15, 23, 42, 60));
    painter.drawRoundedRect(QRectF(body.left(), body.top(), body.width() * 0.32, 10), 5, 5);
    painter.setBrush(dark ? QColor(255, 255, 255, 30) : QColor(15, 23, 42, 24));
    painter.drawRoundedRect(QRectF(body.left(), body.top() + 18, body.width() * 0.2, 7), 3.5, 3.5);

    const qreal labelHeight = 16;
    const qreal rowGap = 10;
    const QRectF grid = body.adjusted(0, 40, 0, 0);
    const qreal cell = grid.width() / kColumns;
    // The tile is limited by the column width and by the height left for two rows, whichever is
    // smaller. At the size hint of 620 x 260 the grid is 544 x 126, so the width allows 68.7, the
    // height (126 - 32 - 10) / 2 - 4 = 38, and the tile is 38. The lower bound of 28 also absorbs
    // the negative heights of a very small widget.
    const qreal tile = std::clamp(std::min(cell - 22, (grid.height() - 2 * labelHeight - rowGap) / 2 - 4), 28.0, 64.0);
    const qreal gridHeight = 2 * (tile + labelHeight) + rowGap;
    // Centres the grid vertically; when it is taller than its space the offset stays 0, so it
    // never climbs into the greeting lines.
    const qreal top = grid.top() + std::max(0.0, (grid.height() - gridHeight) / 2);

    QFont font = painter.font();
    font.setPixelSize(10);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    const auto all = apps::all();
    for (int i = 0; i < kTiles && i < int(all.size()); ++i) {
        const AppInfo &app = all[i];
        const int row = i / kColumns, column = i % kColumns;
        // Each tile is 0.9 radians ahead of the one before, so they bob by up to 3 pixels in a
        // wave and not in step.
        const qreal lift = std::sin(m_phase + i * 0.9) * 3.0;
        const QRectF box(grid.left() + column * cell + (cell - tile) / 2, top + row * (tile + labelHeight + rowGap) + lift,
                         tile, tile);
        const qreal radius = tile * 0.28;
        const QColor from = theme::step(QString::fromLatin1(app.gradientFrom));
        const QColor to = theme::step(QString::fromLatin1(app.gradientTo));
        QColor glow = to;
        glow.setAlpha(dark ? 70 : 60);
        // The box already contains the lift, so subtracting it from the drop keeps the glow still
        // while the tile moves above it. The label below cancels the lift in the same way.
        softShadow(painter, box.adjusted(4, 4, -4, -4), radius, glow, 6, 6 - lift);

        QLinearGradient fill(box.topLeft(), box.bottomRight());
        fill.setColorAt(0, from);
        fill.setColorAt(1, to);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
        QLinearGradient shine(box.topLeft(), QPointF(box.left(), box.center().y()));
        shine.setColorAt(0, QColor(255, 255, 255, 60));
        shine.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setBrush(shine);
        painter.drawRoundedRect(box, radius, radius);

        const int iconSize = int(tile * 0.46);
        painter.drawPixmap(QPointF(box.center().x() - iconSize / 2.0, box.center().y() - iconSize / 2.0),
                           whiteIcon(QLatin1String(app.icon), iconSize));

        const QString name = m_tr.mapEntry(u"apps", QString::fromLatin1(app.id), u"name");
        painter.setPen(dark ? QColor(226, 232, 240, 200) : QColor(51, 65, 85, 220));
        const QRectF label(box.center().x() - cell / 2, box.bottom() + 4 - lift, cell, labelHeight);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                         painter.fontMetrics().elidedText(name, Qt::ElideRight, int(cell) - 4));
    }
}

} // namespace frame
