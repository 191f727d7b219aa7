/*
 * Draws the ruler and keeps two indent distances in millimetres, each measured inward from its own
 * end of the text width. A press near a marker picks the one to drag, moves turn the pointer's
 * position into millimetres, and release ends the drag. Every change of a distance passes through
 * setLeftMm or setRightMm, which clamp it against the other marker.
 */
#include "ruler.h"
#include "suite/writer/ui/writer_texts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace writer {

Ruler::Ruler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("writerRuler"));
    setToolTip({});
    setSettings({});
}

void Ruler::setSettings(const PageSettings &settings)
{
    m_settings = settings;
    // At 3.78 px per mm, a paper 210 mm wide gives 793.8, rounded to 794 px.
    setFixedSize(int(std::lround(settings.paperMm().width() * kPixelsPerMm)), 26);
    // New margins can leave too little room, so both are clamped again, the left one first. With
    // 60 and 50 on a text width of 100, left becomes 100 - 50 - 5 = 45 and right stays at 50.
    setLeftMm(m_left);
    setRightMm(m_right);
    update();
}

void Ruler::setDark(bool dark)
{
    m_dark = dark;
    update();
}

double Ruler::textWidthMm() const
{
    return qMax(0.0, m_settings.paperMm().width() - m_settings.margins.left - m_settings.margins.right);
}

void Ruler::setLeftMm(double mm)
{
    // The inner qMax keeps the upper bound from falling below 0 when the text is narrower than the
    // gap, as qBound needs an ordered range.
    m_left = qBound(0.0, mm, qMax(0.0, textWidthMm() - m_right - kMinGapMm));
    update();
}

void Ruler::setRightMm(double mm)
{
    m_right = qBound(0.0, mm, qMax(0.0, textWidthMm() - m_left - kMinGapMm));
    update();
}

double Ruler::textLeftPx() const { return m_settings.margins.left * kPixelsPerMm; }

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor paper = m_dark ? QColor(0x1e293b) : QColor(0xffffff);
    const QColor shade = m_dark ? QColor(0x0f172a) : QColor(0xe2e8f0);
    const QColor ink = m_dark ? QColor(0x94a3b8) : QColor(0x64748b);
    p.fillRect(rect(), paper);
    const double left = textLeftPx();
    const double textWidth = textWidthMm() * kPixelsPerMm;
    p.fillRect(QRectF(0, 0, left, height()), shade);
    p.fillRect(QRectF(left + textWidth, 0, width() - left - textWidth, height()), shade);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    for (int mm = 0; mm <= int(textWidthMm()); mm += 5) {
        const double x = left + mm * kPixelsPerMm;
        const bool cm = mm % 10 == 0;
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(x, height() - (cm ? 9 : 5)), QPointF(x, height() - 1));
        if (cm && mm > 0)
            p.drawText(QRectF(x - 12, 2, 24, 12), Qt::AlignCenter, QString::number(mm / 10));
    }
    p.setPen(QPen(m_dark ? QColor(0x334155) : QColor(0xcbd5e1), 1));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    const auto marker = [&](double x) {
        QPainterPath path;
        path.moveTo(x - 5, height() - 10);
        path.lineTo(x + 5, height() - 10);
        path.lineTo(x, height() - 3);
        path.closeSubpath();
        p.fillPath(path, QColor(0x3b82f6));
    };
    marker(left + m_left * kPixelsPerMm);
    marker(left + textWidth - m_right * kPixelsPerMm);
}

void Ruler::mousePressEvent(QMouseEvent *event)
{
    const double x = event->position().x();
    const double leftX = textLeftPx() + m_left * kPixelsPerMm;
    const double rightX = textLeftPx() + (textWidthMm() - m_right) * kPixelsPerMm;
    // The 5 mm gap is 18.9 px, wider than both 7 px zones together. They can overlap only when the
    // text itself is too narrow, and then the left marker wins.
    if (std::abs(x - leftX) <= 7)
        m_drag = Drag::Left;
    else if (std::abs(x - rightX) <= 7)
        m_drag = Drag::Right;
    setToolTip(m_drag == Drag::Left ? wt(u"leftIndent") : m_drag == Drag::Right ? wt(u"rightIndent") : QString());
}

void Ruler::mouseMoveEvent(QMouseEvent *event)
{
    // This may lie outside the text; the setters clamp it. For the right marker it is turned
    // round: 150 mm on a text width of 160 gives 10.
    const double mm = (event->position().x() - textLeftPx()) / kPixelsPerMm;
    if (m_drag == Drag::Left)
        setLeftMm(mm);
    else if (m_drag == Drag::Right)
        setRightMm(textWidthMm() - mm);
}

void Ruler::mouseReleaseEvent(QMouseEvent *) { m_drag = Drag::None; }

} // namespace writer
