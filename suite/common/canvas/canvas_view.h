#pragma once
// A view that fits a fixed-size content (a slide, a page, an artboard) into its viewport
// at a zoom percentage, centred on a desk colour, and re-fits when resized.
#include <QGraphicsView>
#include <cmath>

namespace canvaskit {

class CanvasView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit CanvasView(QGraphicsScene *scene, QWidget *parent = nullptr);

    void setContentSize(const QSizeF &size);
    QSizeF contentSize() const { return m_content; }
    void setZoom(int percent);
    int zoom() const { return int(std::lround(m_zoom * 100)); }
    // The zoom as a factor of the fit, 0.05–8.
    void setZoomFactor(double factor);
    double zoomFactor() const { return m_zoom; }
    // Screen pixels per content unit.
    double viewScale() const { return m_scale; }
    // Space kept around the content at 100 %, in pixels.
    void setPadding(int pixels);

Q_SIGNALS:
    void viewScaleChanged(double scale);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Fit scale for an area; the default is min of the two ratios.
    virtual double fitScale(const QSizeF &available) const;

private:
    void refit();

    QSizeF m_content{960, 540};
    double m_zoom = 1;
    int m_padding = 32;
    double m_scale = 1;
};

} // namespace canvaskit
