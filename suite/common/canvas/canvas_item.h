#pragma once
// A box placed on a canvas scene: its position is the box's top-left corner in scene
// units and it turns clockwise about the box centre. Subclasses paint in box coordinates.
#include <QColor>
#include <QGraphicsItem>
#include <QString>

namespace canvaskit {

class CanvasItem : public QGraphicsItem
{
public:
    explicit CanvasItem(QString id, QGraphicsItem *parent = nullptr);

    const QString &id() const { return m_id; }
    QSizeF size() const { return m_size; }
    double turn() const { return m_rotation; }
    void setGeometry(const QRectF &box, double rotation);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // A soft shadow behind what the item paints; a transparent colour removes it.
    void setShadow(const QColor &colour, double blur, const QPointF &offset);

protected:
    virtual void paintBody(QPainter *painter) = 0;
    // Room drawn outside the box (strokes, arrow heads).
    virtual double overhang() const { return 0; }

private:
    QString m_id;
    QSizeF m_size;
    double m_rotation = 0;
};

} // namespace canvaskit
