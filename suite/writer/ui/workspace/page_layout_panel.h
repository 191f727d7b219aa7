#pragma once
// The "Mise en page" side panel: paper size, orientation, margins, columns, background
// colour, page border and watermark. Every change applies at once.
#include "suite/writer/model/page_settings.h"

#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace writer {

class PageLayoutPanel : public QFrame
{
    Q_OBJECT
public:
    explicit PageLayoutPanel(QWidget *parent = nullptr);

    void setSettings(const PageSettings &settings);
    QLineEdit *watermarkField() const { return m_watermark; }

Q_SIGNALS:
    void settingsEdited(const writer::PageSettings &settings);

private:
    void edit(const std::function<void(PageSettings &)> &change);
    void refresh();
    QLabel *section(QVBoxLayout *column, const QString &title);

    PageSettings m_settings;
    bool m_refreshing = false;
    QList<QPushButton *> m_sizes;
    QList<QPushButton *> m_orientations;
    QList<QPushButton *> m_columns;
    QList<QPushButton *> m_borders;
    QList<QSpinBox *> m_margins;
    QLabel *m_colourLabel;
    QPushButton *m_colourReset;
    QLineEdit *m_watermark;
    QWidget *m_watermarkDetails;
    QSlider *m_opacity;
    QLabel *m_opacityLabel;
};

} // namespace writer
