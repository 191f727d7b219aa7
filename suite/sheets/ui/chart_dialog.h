#pragma once
// "Insérer un graphique" / "Modifier le graphique": type, data range, headers, title and a
// live preview drawn from the current values.
#include "suite/sheets/model/sheet_charts.h"

#include <QDialog>
#include <functional>

namespace frame {
struct FrameContext;
}

class QButtonGroup;
class QCheckBox;
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sheets {

class ChartDialog : public QDialog
{
    Q_OBJECT
public:
    // data reads a range's data from the grid's current values.
    using DataSource = std::function<std::optional<ChartData>(const QString &range, bool hasHeaders)>;
    ChartDialog(frame::FrameContext &frame, const SheetChart &chart, bool editing, bool dark, DataSource data, QWidget *parent);
    // The chart as the dialog leaves it: id and position kept.
    SheetChart chart() const;

private:
    void refresh();

    SheetChart m_chart;
    DataSource m_data;
    bool m_dark;
    QButtonGroup *m_types;
    QLineEdit *m_range;
    QCheckBox *m_headers;
    QLineEdit *m_title;
    QLabel *m_error;
    QChartView *m_preview;
    QPushButton *m_save;
};

} // namespace sheets
