#pragma once
// "Heatmap": a palette, preset or custom, for a new heat map over the selection; and the
// removal of the heat maps that cover the active cell.
#include "suite/sheets/model/format_rules.h"

#include <QDialog>

namespace frame {
struct FrameContext;
}

class QHBoxLayout;

namespace sheets {

class ColorField;

class HeatmapDialog : public QDialog
{
    Q_OBJECT
public:
    // covered: how many heat maps lie over the active cell (the removal is offered then).
    HeatmapDialog(frame::FrameContext &frame, const CellRange &selection, int covered, QWidget *parent);
    // The map "Appliquer" adds, with a new id.
    Heatmap heatmap() const;
    void choosePreset(int index);

Q_SIGNALS:
    void removeRequested();

private:
    void refreshPreview();

    CellRange m_selection;
    QString m_min, m_mid, m_max;
    ColorField *m_minField;
    ColorField *m_maxField;
    QHBoxLayout *m_preview;
};

} // namespace sheets
