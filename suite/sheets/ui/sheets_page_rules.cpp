// The rule-driven formats of the design tab — conditional rules, heat maps, data bars and
// validation — and the sheet's colour theme.
#include "color_field.h"
#include "heatmap_dialog.h"
#include "rules_dialog.h"
#include "sheet_grid.h"
#include "sheets_page.h"
#include "suite/common/font_stack.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/sheets/model/format_presets.h"
#include "suite/sheets/model/workbook_session.h"
#include "validation_dialog.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace sheets {
namespace {

// One theme of the menu: its accent as a dot, its label in its heading font and a sample
// in its body font.
class ThemeTile : public QAbstractButton
{
public:
    // Holds the theme by reference, so the theme must outlive the tile. The object name carries
    // the theme id, by which the menu later finds the tile to check.
    ThemeTile(const doctheme::DocumentTheme &theme, const QString &label, const QString &sample)
        : m_theme(theme), m_label(label), m_sample(sample)
    {
        setObjectName(QStringLiteral("sheetsTheme_") + theme.id);
        setCheckable(true);
        setFixedSize(200, 52);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPalette &pal = palette();
        const QColor accent = QColor::fromString(m_theme.accent);
        // A checked tile gets a tint of alpha 46 and an accent border, a merely hovered one alpha
        // 24 and no border. The rectangle sits one pixel inside the tile, because the 1.5 pixel
        // pen is centred on its edge and would otherwise be clipped.
        if (isChecked() || underMouse()) {
            QColor tint = accent;
            tint.setAlpha(isChecked() ? 46 : 24);
            p.setPen(isChecked() ? QPen(accent, 1.5) : Qt::NoPen);
            p.setBrush(tint);
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // Placed for the fixed size: 20 above, 12 of dot and 20 below make up the height of 52.
        // The text starts at 32, ten pixels past the dot, and is 200 - 38 = 162 wide, which leaves
        // six on the right.
        p.drawEllipse(QRectF(10, 20, 12, 12));
        QFont heading = font();
        heading.setPixelSize(14);
        heading.setBold(true);
        if (!m_theme.headingFont.isEmpty())
            heading.setFamilies(fontstack::families(m_theme.headingFont));
        p.setFont(heading);
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(QRect(32, 6, width() - 38, 22), Qt::AlignLeft | Qt::AlignVCenter, m_label);
        QFont body = font();
        body.setPixelSize(12);
        if (!m_theme.bodyFont.isEmpty())
            body.setFamilies(fontstack::families(m_theme.bodyFont));
        p.setFont(body);
        p.setPen(pal.color(QPalette::PlaceholderText));
        p.drawText(QRect(32, 27, width() - 38, 20), Qt::AlignLeft | Qt::AlignVCenter, m_sample);
    }
    // Hover is read while painting, so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    const doctheme::DocumentTheme &m_theme;
    QString m_label, m_sample;
};

} // namespace

// Builds the controls once; selection, active cell and active sheet are read when a control is
// used, so the handlers follow the grid as it is then.
void SheetsPage::addRuleControls(QHBoxLayout *row)
{
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    QToolButton *rules = actionButton(QStringLiteral("sheetsConditional"), QStringLiteral("highlighter"), tr(u"conditional"));
    connect(rules, &QToolButton::clicked, this, &SheetsPage::openRulesDialog);
    QToolButton *heat = actionButton(QStringLiteral("sheetsHeatmap"), QStringLiteral("flame"), tr(u"heatmap"));
    connect(heat, &QToolButton::clicked, this, &SheetsPage::openHeatmapDialog);

    QToolButton *bars = menuButton(QStringLiteral("sheetsDataBars"), QStringLiteral("chart-bar-decreasing"), tr(u"dataBars"));
    for (const DataBarColor &bar : dataBarColors()) {
        const QString colour = QLatin1String(bar.color);
        connect(bars->menu()->addAction(swatchIcon(QColor::fromString(colour)), tr(bar.key)), &QAction::triggered, this,
                [this, colour] {
                    const CellRange range = m_grid->selection();
                    change([&](const Workbook &wb) { return ops::setDataBars(wb, range, colour); });
                });
    }
    bars->menu()->addSeparator();
    // Taking the bars off is a format patch with an explicit null for dataBar, not a workbook
    // operation like the colours above.
    connect(bars->menu()->addAction(tr(u"barNone")), &QAction::triggered, this,
            [this] { m_session->setFormat(m_grid->selection(), {{QStringLiteral("dataBar"), QJsonValue(QJsonValue::Null)}}); });

    QToolButton *validation = actionButton(QStringLiteral("sheetsValidation"), QStringLiteral("shield-check"), tr(u"validation"));
    connect(validation, &QToolButton::clicked, this, &SheetsPage::openValidationDialog);

    QToolButton *themes = menuButton(QStringLiteral("sheetsTheme"), QStringLiteral("palette"), tr(u"sheetTheme"));
    auto *grid = new QWidget(themes->menu());
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    int index = 0;
    for (const doctheme::DocumentTheme &theme : doctheme::documentThemes()) {
        auto *tile = new ThemeTile(theme, m_frame.tr(u"sheets", QStringLiteral("theme_") + theme.id), tr(u"themeSample"));
        // The id is copied, as the handler runs long after the loop. A click on a widget inside a
        // menu does not close the menu by itself, hence the explicit close.
        connect(tile, &QAbstractButton::clicked, this, [this, id = theme.id, menu = themes->menu()] {
            change([&](const Workbook &wb) { return ops::setTheme(wb, id); });
            menu->close();
        });
        // Two columns, filled row by row: index 3 lands in row 1, column 1.
        layout->addWidget(tile, index / 2, index % 2);
        ++index;
    }
    auto *tiles = new QWidgetAction(themes->menu());
    tiles->setDefaultWidget(grid);
    themes->menu()->addAction(tiles);
    // The theme belongs to the sheet and a click flips a tile's own check mark, so the marks are
    // set afresh at each opening. The name must be built with the same prefix as in ThemeTile, or
    // no tile would be checked.
    connect(themes->menu(), &QMenu::aboutToShow, this, [this, grid] {
        const QString current = doctheme::documentTheme(m_session->activeSheet().themeId).id;
        for (auto *tile : grid->findChildren<QAbstractButton *>())
            tile->setChecked(tile->objectName() == QStringLiteral("sheetsTheme_") + current);
    });
    for (QToolButton *button : {rules, heat, bars, validation, themes})
        row->addWidget(button);
}

// Opens without blocking, so the result arrives through accepted. The returned pointer is good
// only until the dialog closes, as it then deletes itself. The dialog starts from the active
// sheet's rules, and the accepted list goes back in one edit.
RulesDialog *SheetsPage::openRulesDialog()
{
    auto *dialog = new RulesDialog(m_frame, conditionalRules(m_session->activeSheet().conditionalFormats),
                                   m_grid->selection(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const QList<ConditionalRule> rules = dialog->rules();
        change([&](const Workbook &wb) { return ops::setConditionalRules(wb, rules); });
    });
    dialog->open();
    return dialog;
}

HeatmapDialog *SheetsPage::openHeatmapDialog()
{
    // Fixed at opening, so that a removal acts on the cell whose heat maps were counted, even if
    // the active cell has moved since.
    const CellPos at = m_grid->active();
    int covered = 0;
    for (const Heatmap &map : heatmaps(m_session->activeSheet().heatmaps))
        covered += map.range.contains(at.row, at.col) ? 1 : 0;
    auto *dialog = new HeatmapDialog(m_frame, m_grid->selection(), covered, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const Heatmap map = dialog->heatmap();
        change([&](const Workbook &wb) { return ops::addHeatmap(wb, map); });
    });
    // Removal has its own signal and takes effect without the dialog being accepted.
    connect(dialog, &HeatmapDialog::removeRequested, this,
            [this, at] { change([&](const Workbook &wb) { return ops::removeHeatmapsAt(wb, at.row, at.col); }); });
    dialog->open();
    return dialog;
}

ValidationDialog *SheetsPage::openValidationDialog()
{
    // Works on the active cell alone, not on the selection. The rule is optional, and an empty one
    // is passed on to setValidation as it is.
    const CellPos at = m_grid->active();
    auto *dialog = new ValidationDialog(m_frame, cellAddress(at), validationAt(m_session->activeSheet(), at.row, at.col), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, at] {
        const std::optional<CellValidation> rule = dialog->rule();
        change([&](const Workbook &wb) { return ops::setValidation(wb, at.row, at.col, rule); });
    });
    dialog->open();
    return dialog;
}

} // namespace sheets
