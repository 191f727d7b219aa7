#pragma once
// A colour chosen in a dialog: a swatch button that opens the colour picker.
#include <QToolButton>

namespace sheets {

class ColorField : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorField(const QString &hex, QWidget *parent = nullptr);
    QString color() const { return m_color; }
    void setColor(const QString &hex);

Q_SIGNALS:
    void colorChanged(const QString &hex);

private:
    QString m_color;
};

// A rounded square of the colour, for menus and swatch rows.
QIcon swatchIcon(const QColor &colour, int size = 16);

} // namespace sheets
