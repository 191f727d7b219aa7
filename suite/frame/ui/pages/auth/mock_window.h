#pragma once
// The picture on the branding panel: a small window of the suite whose application
// tiles float gently while the panel is shown.
#include <QHash>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace frame {

class Translator;

class MockWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTiles = 12;

    explicit MockWindow(const Translator &tr, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {620, 260}; }
    QSize minimumSizeHint() const override { return {360, 170}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void paintChrome(QPainter &painter, const QRectF &window, bool dark);
    void paintTiles(QPainter &painter, const QRectF &body, bool dark);
    const QPixmap &whiteIcon(const QString &name, int size);

    const Translator &m_tr;
    QTimer m_float;
    qreal m_phase = 0;
    QHash<QString, QPixmap> m_icons;
};

} // namespace frame
