/*
 * Covers a page with a translucent backdrop and holds a card whose body the caller fills through
 * body(). The overlay is a child of the page and watches it through an event filter, so it keeps
 * the page's size. A press outside the card only emits dismissed(); closing or deleting the
 * overlay is left to whoever listens.
 */
#include "page_overlay.h"

#include "suite/frame/ui/theme/theme.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace frame {

PageOverlay::PageOverlay(QWidget *page, int cardWidth, const QString &title)
    : QWidget(page), m_card(new QFrame(this)), m_title(new QLabel(title)), m_body(new QVBoxLayout)
{
    setGeometry(page->rect());
    // A child widget isn't resized with its parent unless a layout does it, so eventFilter() needs
    // to see the page's resize events.
    page->installEventFilter(this);
    m_card->setProperty("role", "card");
    m_card->setFixedWidth(cardWidth);
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 12);
    shadow->setColor(QColor(0, 0, 0, theme::isDark() ? 150 : 60));
    m_card->setGraphicsEffect(shadow);
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    m_title->setProperty("role", "heading");
    m_title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    if (!title.isEmpty())
        layout->addWidget(m_title);
    else
        m_title->hide();
    m_body->setSpacing(12);
    layout->addLayout(m_body);
    auto *outer = new QVBoxLayout(this);
    // Stretches of 1 and 2 set the card above the middle: 300 spare pixels split into 100 above
    // and 200 below.
    outer->addStretch(1);
    outer->addWidget(m_card, 0, Qt::AlignHCenter);
    outer->addStretch(2);
    // A child added to a page that is already visible stays hidden until shown; raise() then puts
    // it over its siblings.
    show();
    raise();
}

void PageOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(2, 6, 23, theme::isDark() ? 150 : 90));
}

void PageOverlay::mousePressEvent(QMouseEvent *event)
{
    // The card is a direct child, so its geometry and the event position are both in the overlay's
    // coordinates.
    if (!m_card->geometry().contains(event->position().toPoint()))
        Q_EMIT dismissed();
}

bool PageOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The event is passed on, not consumed, so the page still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace frame
