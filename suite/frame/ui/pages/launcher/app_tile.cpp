/*
 * Draws one launcher tile and turns a left click on it into activated(). The icon and the two
 * labels sit in a layout, while the badge and the optional shortcut button float above it and are
 * placed by hand from the tile's width. Entering and leaving set m_hover, which selects the
 * painted colours and shows or hides the shortcut button. Once a shortcut has been made, that
 * button stays visible with a check mark and ignores further clicks.
 */
#include "app_tile.h"

#include "launcher_services.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/gradient_badge.h"

#include "suite/frame/ui/widgets/icons.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QToolButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace frame {

Q_LOGGING_CATEGORY(lcShortcut, "nimbeo.shortcut")

QString badgeText(int count) { return count > 99 ? QStringLiteral("99+") : QString::number(count); }

// Keeps a reference to app, which must therefore outlive the tile. The badge is parented directly
// and left out of the layout, so that it can overlap the icon.
AppTile::AppTile(const AppInfo &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_name(new QLabel), m_description(new QLabel), m_badge(new QLabel(this))
{
    setObjectName(QStringLiteral("tile-%1").arg(QLatin1String(app.id)));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(136);
    setMinimumWidth(128);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 16, 10, 12);
    layout->setSpacing(6);
    layout->addWidget(new GradientBadge(QLatin1String(app.icon), QLatin1String(app.gradientFrom),
                                        QLatin1String(app.gradientTo), 52),
                      0, Qt::AlignHCenter);
    m_name->setObjectName(QStringLiteral("tileName"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px; background: transparent;"));
    m_description->setAlignment(Qt::AlignCenter);
    m_description->setProperty("role", "muted");
    m_description->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent;"));
    layout->addWidget(m_name);
    layout->addWidget(m_description);
    m_badge->setObjectName(QStringLiteral("badge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QStringLiteral("background: #ef4444; color: white; border-radius: 10px; font-size: 11px;"
                                          "font-weight: 700; padding: 1px 6px;"));
    m_badge->hide();
    // A disabled widget gets no mouse clicks, so an unavailable application never emits
    // activated().
    if (!app.available)
        setEnabled(false);
}

void AppTile::setTexts(const QString &name, const QString &description)
{
    m_name->setText(name);
    m_description->setText(description);
    setToolTip(description);
}

// Zero or less hides the badge, and 120 reads "99+". On a tile 128 wide the badge starts at x 78,
// 12 pixels inside the right edge of the 52-pixel icon that spans 38 to 90.
void AppTile::setBadge(int count)
{
    m_badge->setVisible(count > 0);
    m_badge->setText(badgeText(count));
    m_badge->adjustSize();
    m_badge->setMinimumWidth(20);
    m_badge->move(width() / 2 + 14, 8);
}

// Does nothing for an unavailable application or on a second call, which leaves the first callback
// in place. Call it before setShortcutTitle(), which has no effect until the button exists.
void AppTile::enableShortcut(std::function<ShortcutReply()> make)
{
    if (!m_app.available || m_shortcut)
        return;
    m_makeShortcut = std::move(make);
    m_shortcut = new QToolButton(this);
    m_shortcut->setObjectName(QStringLiteral("shortcut"));
    m_shortcut->setFixedSize(26, 26);
    m_shortcut->setIconSize({14, 14});
    m_shortcut->setCursor(Qt::PointingHandCursor);
    m_shortcut->setIcon(icons::icon(QStringLiteral("monitor-down"), theme::mutedText()));
    m_shortcut->setStyleSheet(QStringLiteral("QToolButton { border-radius: 13px; border: 1px solid %1; background: %2; }")
                                  .arg(theme::border().name(), theme::surface().name()));
    m_shortcut->hide();
    connect(m_shortcut, &QToolButton::clicked, this, [this] {
        if (m_shortcutMade)
            return;
        const ShortcutReply reply = m_makeShortcut();
        // A failure leaves m_shortcutMade false, so another click tries again.
        if (!reply.made) {
            // Background work: the console hears about it, the screen does not change.
            qCWarning(lcShortcut).noquote() << "[Shortcut]" << reply.error;
            return;
        }
        // From here on leaveEvent() no longer hides the button.
        m_shortcutMade = true;
        m_shortcut->setIcon(icons::icon(QStringLiteral("check"), QColor(Qt::white)));
        m_shortcut->setStyleSheet(QStringLiteral("QToolButton { border-radius: 13px; border: none; background: %1; }")
                                      .arg(theme::step("emerald-500").name()));
        m_shortcut->show();
    });
}

void AppTile::setShortcutTitle(const QString &title)
{
    if (m_shortcut)
        m_shortcut->setToolTip(title);
}

// Keeps the shortcut button 8 pixels from the right edge: at a width of 128 its x is 94.
void AppTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_shortcut)
        m_shortcut->move(width() - m_shortcut->width() - 8, 8);
}

void AppTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = theme::surface();
    // Without hover the fill is translucent, less opaque in the dark theme, and what lies behind
    // the tile shows through.
    fill.setAlpha(m_hover ? 255 : (theme::isDark() ? 150 : 190));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    painter.fillPath(path, fill);
    QColor edge = m_hover ? theme::accent() : theme::border();
    edge.setAlpha(m_hover ? 160 : 120);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(path);
    // Follows the current width, since the tile may have been resized after setBadge() placed the
    // badge.
    m_badge->move(width() / 2 + 14, 8);
}

// A press that is dragged off the tile before release does not count. Left clicks on the shortcut
// button are taken by the button and do not arrive here.
void AppTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated();
}

void AppTile::enterEvent(QEnterEvent *)
{
    m_hover = true;
    if (m_shortcut)
        m_shortcut->show();
    update();
}

void AppTile::leaveEvent(QEvent *)
{
    m_hover = false;
    if (m_shortcut && !m_shortcutMade)
        m_shortcut->hide();
    update();
}

} // namespace frame
