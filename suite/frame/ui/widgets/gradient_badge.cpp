/*
 * Paints a fixed-size square badge: two theme steps are resolved to colours once, at construction,
 * and each paint fills a rounded square with their diagonal gradient and centres a white icon on
 * it.
 */
#include "gradient_badge.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QPainter>
#include <QPainterPath>

namespace frame {

GradientBadge::GradientBadge(const QString &icon, const QString &from, const QString &to, int size, QWidget *parent)
    : QWidget(parent), m_icon(icon), m_from(theme::step(from)), m_to(theme::step(to))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GradientBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    QPainterPath path;
    // Radius and icon both follow the width: a 40-pixel badge gets corners of 11.2 and a 20-pixel
    // icon at (10, 10).
    const qreal radius = width() * 0.28;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, gradient);
    const int iconSize = width() / 2;
    const QPixmap pixmap = icons::pixmap(m_icon, iconSize, Qt::white);
    painter.drawPixmap((width() - iconSize) / 2, (height() - iconSize) / 2, pixmap);
}

} // namespace frame
