/*
 * Edits a palette of two or three colours, held as hex text in m_min, m_mid and m_max, for a range
 * fixed at construction. A preset sets all three, while a custom end colour replaces one end and
 * drops the middle. Either way the preview row is rebuilt from the three members. The caller reads
 * the result through heatmap() or is told by a signal that removal was asked for.
 */
#include "heatmap_dialog.h"

#include "color_field.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace sheets {
namespace {

// The record takes the middle colour after the maximum, unlike the parameters here. The id and
// range stay blank, which is enough for drawing swatches; heatmap() fills them in. An empty mid
// means a palette of two colours.
Heatmap paletteOf(const QString &min, const QString &mid, const QString &max)
{
    return Heatmap{QString(), CellRange{}, min, max, mid, {}};
}

// Swatches of the palette at evenly spaced points from 0 to 1.
void addSwatches(QHBoxLayout *row, const Heatmap &palette, int count, int size)
{
    // Dividing by count - 1 puts both end colours in the row: 5 swatches fall at 0, 0.25, 0.5,
    // 0.75 and 1. The count must be at least 2, or the division is zero by zero.
    for (int i = 0; i < count; ++i) {
        auto *swatch = new QLabel;
        swatch->setFixedSize(size, size);
        swatch->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 1px solid #cbd5e1; border-radius: 3px; }")
                                  .arg(hexColor(palette.colorAt(double(i) / (count - 1)))));
        row->addWidget(swatch);
    }
}

} // namespace

// Starts as a two-colour palette from white to blue, with m_mid left empty. Of covered, only
// whether it is above zero matters: that adds the remove button.
HeatmapDialog::HeatmapDialog(frame::FrameContext &frame, const CellRange &selection, int covered, QWidget *parent)
    : QDialog(parent), m_selection(selection), m_min(QStringLiteral("#ffffff")), m_max(QStringLiteral("#1e40af"))
{
    auto tr = [&frame](const char16_t *key) { return frame.tr(u"sheets", QStringView(key)); };
    setObjectName(QStringLiteral("sheetsHeatmapDialog"));
    setWindowTitle(tr(u"heatmap"));
    setMinimumWidth(400);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr(u"heatmap"));
    title->setProperty("role", "heading");
    auto *subtitle = new QLabel(tr(u"heatRange") + QLatin1Char(' ') + rangeText(selection));
    subtitle->setProperty("role", "muted");
    layout->addWidget(title);
    layout->addWidget(subtitle);

    auto *presetsTitle = new QLabel(tr(u"heatPresets"));
    presetsTitle->setStyleSheet(QStringLiteral("font-weight: 600; margin-top: 6px;"));
    layout->addWidget(presetsTitle);
    const QList<HeatmapPreset> &presets = heatmapPresets();
    for (int i = 0; i < presets.size(); ++i) {
        const HeatmapPreset &preset = presets[i];
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("sheetsHeatPreset_") + QString::fromUtf16(preset.key));
        button->setFlat(true);
        // The button has no text of its own to size it, so its height is set to hold the row
        // inside: 18 for a swatch plus margins of 4 and 4 makes 26.
        button->setMinimumHeight(34);
        auto *line = new QHBoxLayout(button);
        line->setContentsMargins(10, 4, 10, 4);
        addSwatches(line, paletteOf(QLatin1String(preset.minColor), preset.midColor ? QLatin1String(preset.midColor) : QString(),
                                    QLatin1String(preset.maxColor)),
                    5, 18);
        auto *label = new QLabel(tr(preset.key));
        // Lets clicks on the name through to the button beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addSpacing(8);
        line->addWidget(label, 1);
        // Only the index is captured; choosePreset() looks the preset up again, so the list has to
        // keep its order.
        connect(button, &QPushButton::clicked, this, [this, i] { choosePreset(i); });
        layout->addWidget(button);
    }

    auto *customTitle = new QLabel(tr(u"heatCustom"));
    customTitle->setStyleSheet(QStringLiteral("font-weight: 600; margin-top: 6px;"));
    layout->addWidget(customTitle);
    auto *custom = new QHBoxLayout;
    m_minField = new ColorField(m_min);
    m_minField->setObjectName(QStringLiteral("sheetsHeatMin"));
    m_maxField = new ColorField(m_max);
    m_maxField->setObjectName(QStringLiteral("sheetsHeatMax"));
    custom->addWidget(new QLabel(tr(u"heatMin")));
    custom->addWidget(m_minField);
    custom->addSpacing(16);
    custom->addWidget(new QLabel(tr(u"heatMax")));
    custom->addWidget(m_maxField);
    custom->addStretch();
    layout->addLayout(custom);
    // The middle colour belonged to the preset, so it is dropped once an end is picked by hand;
    // the scale then runs straight between the two ends. The maximum's handler does the same.
    connect(m_minField, &ColorField::colorChanged, this, [this](const QString &hex) {
        m_min = hex;
        m_mid = QString();
        refreshPreview();
    });
    connect(m_maxField, &ColorField::colorChanged, this, [this](const QString &hex) {
        m_max = hex;
        m_mid = QString();
        refreshPreview();
    });

    auto *previewTitle = new QLabel(tr(u"heatPreview"));
    previewTitle->setStyleSheet(QStringLiteral("font-weight: 600; margin-top: 6px;"));
    layout->addWidget(previewTitle);
    auto *previewRow = new QHBoxLayout;
    previewRow->addWidget(new QLabel(tr(u"heatLow")));
    // The swatches have a layout of their own, so refreshPreview() can empty it without touching
    // the low and high labels on either side.
    m_preview = new QHBoxLayout;
    m_preview->setSpacing(3);
    previewRow->addLayout(m_preview);
    previewRow->addWidget(new QLabel(tr(u"heatHigh")));
    previewRow->addStretch();
    layout->addLayout(previewRow);
    refreshPreview();

    auto *buttons = new QDialogButtonBox;
    if (covered > 0) {
        QPushButton *remove = buttons->addButton(tr(u"heatRemove"), QDialogButtonBox::DestructiveRole);
        remove->setObjectName(QStringLiteral("sheetsHeatRemove"));
        remove->setProperty("role", "danger");
        // A button with the destructive role triggers neither accepted nor rejected, so the dialog
        // is closed here. It ends as rejected, which keeps a removal apart from applying a
        // palette.
        connect(remove, &QPushButton::clicked, this, [this] {
            Q_EMIT removeRequested();
            reject();
        });
    }
    buttons->addButton(frame.tr(u"common", u"cancel"), QDialogButtonBox::RejectRole);
    QPushButton *apply = buttons->addButton(tr(u"apply"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("sheetsHeatApply"));
    apply->setProperty("role", "primary");
    apply->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// setColor() on the fields does not emit colorChanged. If it did, the handlers in the constructor
// would clear the middle colour just taken from the preset.
void HeatmapDialog::choosePreset(int index)
{
    const HeatmapPreset &preset = heatmapPresets().at(index);
    m_min = QLatin1String(preset.minColor);
    m_mid = preset.midColor ? QString(QLatin1String(preset.midColor)) : QString();
    m_max = QLatin1String(preset.maxColor);
    m_minField->setColor(m_min);
    m_maxField->setColor(m_max);
    refreshPreview();
}

void HeatmapDialog::refreshPreview()
{
    // The old swatches are removed first, or each change would add seven more to the row. With
    // seven, the fourth falls at 3/6 = 0.5, so the midpoint of the scale is shown.
    frame::clearLayout(m_preview);
    addSwatches(m_preview, paletteOf(m_min, m_mid, m_max), 7, 22);
}

// Each call makes a new id, so two calls return two different heatmaps for the same choice; read
// it once per accepted dialog.
Heatmap HeatmapDialog::heatmap() const
{
    Heatmap map = paletteOf(m_min, m_mid, m_max);
    map.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    map.range = m_selection;
    return map;
}

} // namespace sheets
