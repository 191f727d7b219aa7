/*
 * A button that holds its colour as text and paints it as its icon. Setting the colour from code
 * is silent; only a choice confirmed in the picker emits colorChanged.
 */
#include "color_field.h"

#include "suite/common/palette_steps.h"

#include <QColorDialog>
#include <QPainter>

namespace sheets {

QIcon swatchIcon(const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(palette::rgb(u"slate-300")));
    p.setBrush(colour);
    // The half-pixel inset puts the one-pixel outline on whole pixels: at size 22 the edges run
    // from 1.5 to 20.5.
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 3, 3);
    return QIcon(pixmap);
}

ColorField::ColorField(const QString &hex, QWidget *parent) : QToolButton(parent)
{
    setIconSize(QSize(22, 22));
    setAutoRaise(true);
    setColor(hex);
    connect(this, &QToolButton::clicked, this, [this] {
        auto *dialog = new QColorDialog(QColor::fromString(m_color), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Cancelling never gets here, so the old colour stays. The name has the form #rrggbb,
        // without alpha.
        connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor &c) {
            setColor(c.name());
            Q_EMIT colorChanged(m_color);
        });
        dialog->open();
    });
}

void ColorField::setColor(const QString &hex)
{
    m_color = hex;
    setIcon(swatchIcon(QColor::fromString(hex), 22));
    setToolTip(hex);
}

} // namespace sheets
