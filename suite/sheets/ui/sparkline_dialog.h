#pragma once
// "Insérer une sparkline": line or bars, the range of values and the cell that shows it.
#include <QDialog>

namespace frame {
struct FrameContext;
}

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace sheets {

class SparklineDialog : public QDialog
{
    Q_OBJECT
public:
    SparklineDialog(frame::FrameContext &frame, const QString &range, const QString &destination, QWidget *parent);
    QString type() const; // "line" or "bar"
    QString range() const;
    QString destination() const;

private:
    QButtonGroup *m_types;
    QLineEdit *m_range;
    QLineEdit *m_destination;
    QPushButton *m_insert;
};

} // namespace sheets
