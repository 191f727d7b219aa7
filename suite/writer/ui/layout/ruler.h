#pragma once
// The ruler above the page: the paper's width with the margins shaded, a tick every 5 mm
// over the text width, centimetres labelled from the left margin, and the two indent
// markers that can be dragged (they only move on the ruler).
#include "suite/writer/model/page_settings.h"

#include <QWidget>

namespace writer {

class Ruler : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kPixelsPerMm = 3.78;
    static constexpr double kMinGapMm = 5;

    explicit Ruler(QWidget *parent = nullptr);

    void setSettings(const PageSettings &settings);
    void setDark(bool dark);
    double textWidthMm() const;
    // Left marker: millimetres from the left margin. Right marker: millimetres from the
    // right end of the text width.
    double leftMm() const { return m_left; }
    double rightMm() const { return m_right; }
    // Both clamp to the text width and keep 5 mm between the markers.
    void setLeftMm(double mm);
    void setRightMm(double mm);
    // The left marker follows the indent of the paragraph at the caret (12 mm a level).
    void setIndentLevel(int level) { setLeftMm(level * 12.0); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double textLeftPx() const;
    enum class Drag { None, Left, Right };
    PageSettings m_settings;
    bool m_dark = false;
    double m_left = 0;
    double m_right = 0;
    Drag m_drag = Drag::None;
};

} // namespace writer
