#pragma once
// The layers panel: layers from top to bottom with visibility, lock, name (double-click
// renames), up and down, deletion after a confirmation, and the active layer's opacity.
#include <QFrame>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace frame {
struct FrameContext;
} // namespace frame

namespace draw {

class DrawStore;

class LayersPanel : public QFrame
{
    Q_OBJECT
public:
    LayersPanel(DrawStore &store, frame::FrameContext &frame, QWidget *parent = nullptr);
    void refresh();
    void retranslate();

private:
    QWidget *layerRow(const struct DrawingLayer &layer, bool active, bool deletable);
    void rename(const QString &layerId, QLabel *name);

    DrawStore &m_store;
    frame::FrameContext &m_frame;
    QLabel *m_title;
    QWidget *m_addButton;
    QVBoxLayout *m_rows;
    QLabel *m_opacityLabel;
    QSlider *m_opacity;
};

} // namespace draw
