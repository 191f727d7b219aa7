/*
 * Edits a private copy of the page settings, m_settings, and reports user changes through
 * settingsEdited. Controls pass a small change function to edit(), which applies it to a copy,
 * stores the result, calls refresh() and emits. Settings from outside come in through
 * setSettings(), which refreshes the controls without emitting. While refresh() writes to the
 * controls, m_refreshing stops the margin boxes and the opacity slider from treating those writes
 * as user edits.
 */
#include "page_layout_panel.h"
#include "suite/writer/ui/writer_texts.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace writer {
namespace {

// The caption goes on a second line of the button. The "layoutChoice" property is a hook by which
// a style sheet can single out these buttons.
QPushButton *choice(const QString &text, const QString &caption = {})
{
    auto *b = new QPushButton(caption.isEmpty() ? text : text + QLatin1Char('\n') + caption);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("layoutChoice", true);
    return b;
}

} // namespace

PageLayoutPanel::PageLayoutPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("writerLayoutPanel"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(300);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(8);
    auto *title = new QLabel(wt(u"pageLayout"));
    title->setProperty("role", "heading");
    title->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    column->addWidget(title);

    section(column, wt(u"pageSize"));
    auto *sizes = new QGridLayout;
    // m_sizes keeps the order of paperSizes(), because refresh() pairs button and paper by index.
    // Two go in a row: index 3 lands in row 1, column 1.
    for (int i = 0; i < paperSizes().size(); ++i) {
        const PaperSize &paper = paperSizes()[i];
        QPushButton *b = choice(paper.label, QStringLiteral("%1 × %2 mm").arg(paper.widthMm).arg(paper.heightMm));
        const QString id = paper.id;
        connect(b, &QPushButton::clicked, this, [this, id] { edit([&](PageSettings &s) { s.size = id; }); });
        sizes->addWidget(b, i / 2, i % 2);
        m_sizes.append(b);
    }
    column->addLayout(sizes);

    section(column, wt(u"orientation"));
    auto *orientation = new QHBoxLayout;
    // Portrait must come first: refresh() treats button 0 as portrait and button 1 as landscape.
    for (const auto &[label, value] : {std::pair{wt(u"portrait"), QStringLiteral("portrait")},
                                       std::pair{wt(u"landscape"), QStringLiteral("landscape")}}) {
        QPushButton *b = choice(label);
        const QString v = value;
        connect(b, &QPushButton::clicked, this, [this, v] { edit([&](PageSettings &s) { s.orientation = v; }); });
        orientation->addWidget(b);
        m_orientations.append(b);
    }
    column->addLayout(orientation);

    section(column, wt(u"margins"));
    auto *presets = new QGridLayout;
    for (int i = 0; i < marginPresets().size(); ++i) {
        // The handler keeps its own copy of the preset. These buttons are not checkable, so they
        // are not collected for refresh(); the effect shows in the four margin boxes.
        const MarginPreset preset = marginPresets()[i];
        auto *b = new QPushButton(preset.label);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, preset] { edit([&](PageSettings &s) { s.margins = preset.margins; }); });
        presets->addWidget(b, i / 2, i % 2);
    }
    column->addLayout(presets);
    auto *fields = new QGridLayout;
    // The order top, right, bottom, left is repeated in the pointer array below and in refresh().
    // All three must agree, or a box would show one side and change another.
    const QStringList sides{wt(u"marginTop"), wt(u"marginRight"), wt(u"marginBottom"), wt(u"marginLeft")};
    for (int i = 0; i < 4; ++i) {
        auto *box = new QSpinBox;
        box->setObjectName(QStringLiteral("writerMargin%1").arg(i));
        box->setRange(0, 80);
        box->setSuffix(QStringLiteral(" mm"));
        connect(box, &QSpinBox::valueChanged, this, [this, i](int value) {
            // The boxes hold whole millimetres, so showing a margin of 12.7 sets 13 and fires this
            // signal. Without the guard, merely displaying the settings would store 13 and report
            // an edit.
            if (m_refreshing)
                return;
            edit([&](PageSettings &s) {
                // Turns the box index into the field to write: box 2 changes the bottom margin.
                double *side[4] = {&s.margins.top, &s.margins.right, &s.margins.bottom, &s.margins.left};
                *side[i] = value;
            });
        });
        // Labels take rows 0 and 2 and their boxes rows 1 and 3, so the left margin, index 3, has
        // its label in row 2 and its box in row 3, both in column 1.
        fields->addWidget(new QLabel(sides[i]), (i / 2) * 2, i % 2);
        fields->addWidget(box, (i / 2) * 2 + 1, i % 2);
        m_margins.append(box);
    }
    column->addLayout(fields);

    section(column, wt(u"columns"));
    auto *columns = new QHBoxLayout;
    const QStringList names{wt(u"columnsOne"), wt(u"columnsTwo"), wt(u"columnsThree")};
    // n is the column count itself, stored at index n - 1; refresh() uses the same offset.
    for (int n = 1; n <= 3; ++n) {
        QPushButton *b = choice(names[n - 1]);
        connect(b, &QPushButton::clicked, this, [this, n] { edit([&](PageSettings &s) { s.columns = n; }); });
        columns->addWidget(b);
        m_columns.append(b);
    }
    column->addLayout(columns);

    section(column, wt(u"backgroundColour"));
    auto *colourRow = new QHBoxLayout;
    auto *pick = new QPushButton(wt(u"choose"));
    pick->setFocusPolicy(Qt::NoFocus);
    connect(pick, &QPushButton::clicked, this, [this] {
        const QColor start = m_settings.backgroundColor ? QColor::fromString(*m_settings.backgroundColor) : QColor(Qt::white);
        const QColor chosen = QColorDialog::getColor(start, this, wt(u"backgroundColour"));
        // Cancelling the dialog gives an invalid colour, which leaves the settings as they are.
        if (chosen.isValid())
            edit([&](PageSettings &s) { s.setBackgroundColor(chosen.name()); });
    });
    m_colourLabel = new QLabel;
    m_colourLabel->setProperty("role", "muted");
    m_colourReset = new QPushButton(wt(u"reset"));
    m_colourReset->setObjectName(QStringLiteral("writerBackgroundReset"));
    m_colourReset->setFocusPolicy(Qt::NoFocus);
    connect(m_colourReset, &QPushButton::clicked, this, [this] { edit([](PageSettings &s) { s.setBackgroundColor({}); }); });
    colourRow->addWidget(pick);
    colourRow->addWidget(m_colourLabel, 1);
    colourRow->addWidget(m_colourReset);
    column->addLayout(colourRow);

    section(column, wt(u"pageBorder"));
    auto *borders = new QGridLayout;
    for (int i = 0; i < borderPresets().size(); ++i) {
        const BorderPreset preset = borderPresets()[i];
        QPushButton *b = choice(preset.label);
        connect(b, &QPushButton::clicked, this, [this, preset] {
            edit([&](PageSettings &s) {
                // The preset with an empty border means no border and is stored as an absent
                // value. refresh() turns absent back into an empty string, so that preset's button
                // matches again.
                if (preset.border.isEmpty())
                    s.pageBorder.reset();
                else
                    s.pageBorder = preset.border;
            });
        });
        borders->addWidget(b, i / 3, i % 3);
        m_borders.append(b);
    }
    column->addLayout(borders);

    section(column, wt(u"watermark"));
    m_watermark = new QLineEdit;
    m_watermark->setObjectName(QStringLiteral("writerWatermarkText"));
    m_watermark->setPlaceholderText(wt(u"watermarkPlaceholder"));
    // textEdited fires for typing but not for setText(), so refresh() can fill this field without
    // the guard the boxes need.
    connect(m_watermark, &QLineEdit::textEdited, this, [this](const QString &text) { edit([&](PageSettings &s) { s.setWatermarkText(text); }); });
    column->addWidget(m_watermark);
    m_watermarkDetails = new QWidget;
    auto *details = new QVBoxLayout(m_watermarkDetails);
    details->setContentsMargins(0, 0, 0, 0);
    auto *markColour = new QPushButton(wt(u"colour"));
    markColour->setFocusPolicy(Qt::NoFocus);
    connect(markColour, &QPushButton::clicked, this, [this] {
        // The colour belongs to an existing watermark, so without one there is nothing to read or
        // change.
        if (!m_settings.watermark)
            return;
        const QColor chosen = QColorDialog::getColor(QColor::fromString(m_settings.watermark->color), this, wt(u"colour"));
        if (chosen.isValid())
            edit([&](PageSettings &s) { s.watermark->color = chosen.name(); });
    });
    m_opacityLabel = new QLabel;
    m_opacity = new QSlider(Qt::Horizontal);
    m_opacity->setRange(5, 50);
    connect(m_opacity, &QSlider::valueChanged, this, [this](int value) {
        // The slider is limited to 5 to 50 percent. Showing a stored opacity of 0.8 would push it
        // to 50, and without the guard that value would be written back. A user's 30 is stored as
        // 0.3.
        if (m_refreshing || !m_settings.watermark)
            return;
        edit([&](PageSettings &s) { s.watermark->opacity = value / 100.0; });
    });
    auto *removeMark = new QPushButton(wt(u"removeWatermark"));
    removeMark->setProperty("role", "danger");
    connect(removeMark, &QPushButton::clicked, this, [this] { edit([](PageSettings &s) { s.setWatermarkText({}); }); });
    details->addWidget(markColour);
    details->addWidget(m_opacityLabel);
    details->addWidget(m_opacity);
    details->addWidget(removeMark);
    column->addWidget(m_watermarkDetails);
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // Has to come after all controls are built, since refresh() uses them without null checks.
    refresh();
    hide();
}

QLabel *PageLayoutPanel::section(QVBoxLayout *column, const QString &title)
{
    auto *label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 12px; margin-top: 8px;"));
    column->addWidget(label);
    return label;
}

// Does not emit settingsEdited, so an owner can answer that signal by calling this without
// starting a loop.
void PageLayoutPanel::setSettings(const PageSettings &settings)
{
    m_settings = settings;
    refresh();
}

// The single path for user changes. The change function works on a copy, so old and new can be
// compared; an edit that alters nothing, such as choosing the current size, ends there without a
// signal.
void PageLayoutPanel::edit(const std::function<void(PageSettings &)> &change)
{
    PageSettings next = m_settings;
    change(next);
    if (next == m_settings)
        return;
    // Stored and shown before the signal goes out, so a listener finds the panel already up to
    // date. The signal carries the local copy, which a setSettings() call from a listener does not
    // alter.
    m_settings = next;
    refresh();
    Q_EMIT settingsEdited(next);
}

void PageLayoutPanel::refresh()
{
    // Qt delivers the controls' signals during the setters below, so the flag has to cover the
    // whole method. An early return added in between would leave it set, and margin and opacity
    // edits would then be ignored.
    m_refreshing = true;
    for (int i = 0; i < m_sizes.size(); ++i)
        m_sizes[i]->setChecked(paperSizes()[i].id == m_settings.size);
    m_orientations[0]->setChecked(!m_settings.landscape());
    m_orientations[1]->setChecked(m_settings.landscape());
    const double sides[4] = {m_settings.margins.top, m_settings.margins.right, m_settings.margins.bottom, m_settings.margins.left};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->setValue(int(std::lround(sides[i])));
    for (int i = 0; i < 3; ++i)
        m_columns[i]->setChecked(m_settings.columns == i + 1);
    for (int i = 0; i < m_borders.size(); ++i)
        m_borders[i]->setChecked(borderPresets()[i].border == m_settings.pageBorder.value_or(QString()));
    m_colourLabel->setText(m_settings.backgroundColor.value_or(wt(u"whiteDefault")));
    m_colourReset->setVisible(bool(m_settings.backgroundColor));
    // setText() moves the text cursor to the end. Skipping it when the text already matches lets
    // the user type in the middle of the watermark, as each keystroke comes back here through
    // edit().
    if (m_watermark->text() != (m_settings.watermark ? m_settings.watermark->text : QString()))
        m_watermark->setText(m_settings.watermark ? m_settings.watermark->text : QString());
    m_watermarkDetails->setVisible(bool(m_settings.watermark));
    if (m_settings.watermark) {
        // Rounds because the product can fall just below a whole number: 0.29 * 100 is slightly
        // under 29, and plain truncation would show 28.
        const int percent = int(std::lround(m_settings.watermark->opacity * 100));
        m_opacity->setValue(percent);
        m_opacityLabel->setText(wt(u"opacity", {{QStringLiteral("n"), percent}}));
    }
    m_refreshing = false;
}

} // namespace writer
