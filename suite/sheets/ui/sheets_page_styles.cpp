// The text and cell style controls of the ribbon: font, size, the small toggles, turning,
// preset styles, clearing, indents and line heights, and the block styles of the insert
// tab. Each one is a single change of the session over the selection.
#include "sheet_commands.h"
#include "sheet_grid.h"
#include "sheets_page.h"
#include "suite/common/font_stack.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/sheets/model/format_presets.h"
#include "suite/sheets/model/workbook_session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>
#include <QLabel>

namespace sheets {
namespace {

// A menu row that shows its style: "Aa" drawn in the style beside the label.
QWidgetAction *sampleRow(QMenu *menu, const QString &label, const QJsonObject &patch)
{
    // The action belongs to the menu. The widget is created without a parent and is taken over by
    // the action in setDefaultWidget(), so neither needs deleting here.
    auto *row = new QWidgetAction(menu);
    // Collects a style sheet from the patch, field by field; a missing, null or wrongly typed
    // field adds nothing. A patch with bold true and color "#555555" appends
    // "color:#555555;font-weight:700;" to the padding and radius.
    QString css = QStringLiteral("padding: 4px 8px; border-radius: 4px;");
    if (patch.value(QLatin1String("bgColor")).isString())
        css += QStringLiteral("background:%1;").arg(patch.value(QLatin1String("bgColor")).toString());
    if (patch.value(QLatin1String("color")).isString())
        css += QStringLiteral("color:%1;").arg(patch.value(QLatin1String("color")).toString());
    if (patch.value(QLatin1String("bold")).toBool())
        css += QStringLiteral("font-weight:700;");
    if (patch.value(QLatin1String("italic")).toBool())
        css += QStringLiteral("font-style:italic;");
    // Capped so that a large heading does not blow up its menu row: 24 is shown at 18, 14 stays
    // 14.
    if (patch.value(QLatin1String("fontSize")).isDouble())
        css += QStringLiteral("font-size:%1px;").arg(std::min(18, patch.value(QLatin1String("fontSize")).toInt()));
    // Just the first family of the stack is used; value(0) gives an empty string rather than
    // failing when the list is empty.
    if (patch.value(QLatin1String("fontFamily")).isString())
        css += QStringLiteral("font-family:'%1';").arg(fontstack::families(patch.value(QLatin1String("fontFamily")).toString()).value(0));
    auto *widget = new QWidget;
    auto *line = new QHBoxLayout(widget);
    line->setContentsMargins(10, 3, 16, 3);
    auto *sample = new QLabel(QStringLiteral("Aa"));
    sample->setStyleSheet(QStringLiteral("QLabel {") + css + QStringLiteral("}"));
    sample->setFixedWidth(44);
    sample->setAlignment(Qt::AlignCenter);
    line->addWidget(sample);
    line->addWidget(new QLabel(label), 1);
    row->setDefaultWidget(widget);
    row->setText(label);
    return row;
}

} // namespace

// Common path for edits of the workbook: the edit gets the current workbook and returns the new
// one, which the session applies. It runs before this method returns, so callers may capture
// locals by reference; an edit stored for later could not. Plain cell formats go through
// setFormat() of the session instead.
void SheetsPage::change(const std::function<Workbook(const Workbook &)> &edit)
{
    m_session->apply(edit(m_session->workbook()));
}

void SheetsPage::addFontControls(QHBoxLayout *row)
{
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    // Reads the selection when called, not when built, so a choice formats what is selected at
    // that moment.
    auto patch = [this](const QJsonObject &p) { m_session->setFormat(m_grid->selection(), p); };
    m_fontBox = new QComboBox;
    m_fontBox->setObjectName(QStringLiteral("sheetsFont"));
    m_fontBox->setToolTip(tr(u"font"));
    // Without focus, picking an entry leaves keyboard input where it was, in the grid for
    // instance.
    m_fontBox->setFocusPolicy(Qt::NoFocus);
    m_fontBox->setFixedWidth(124);
    for (const FontChoice &font : fontChoices()) {
        m_fontBox->addItem(font.label.isEmpty() ? tr(u"fontDefault") : font.label, font.stack);
        if (!font.stack.isEmpty())
            m_fontBox->setItemData(m_fontBox->count() - 1, QFont(fontstack::families(font.stack).value(0)), Qt::FontRole);
    }
    // activated comes from the user's choice, not from setting the index in code, so showing
    // another font in the box does not format the cells again.
    connect(m_fontBox, &QComboBox::activated, this, [this, patch](int index) {
        const QString stack = m_fontBox->itemData(index).toString();
        // An empty stack, as the default entry has, is sent as null and not as an empty string.
        patch({{QStringLiteral("fontFamily"), stack.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(stack)}});
    });
    m_sizeBox = new QComboBox;
    m_sizeBox->setObjectName(QStringLiteral("sheetsFontSize"));
    m_sizeBox->setToolTip(tr(u"fontSize"));
    m_sizeBox->setFocusPolicy(Qt::NoFocus);
    // Zero stands for automatic: the handler turns it into a null fontSize, while 12 is sent as
    // the number 12.
    m_sizeBox->addItem(tr(u"sizeAuto"), 0);
    for (int size : fontSizes())
        m_sizeBox->addItem(QString::number(size), size);
    connect(m_sizeBox, &QComboBox::activated, this, [this, patch](int index) {
        const int size = m_sizeBox->itemData(index).toInt();
        patch({{QStringLiteral("fontSize"), size ? QJsonValue(size) : QJsonValue(QJsonValue::Null)}});
    });
    row->addWidget(m_fontBox);
    row->addWidget(m_sizeBox);
}

void SheetsPage::addToggle(QHBoxLayout *row, const QString &field, const QString &icon, const char16_t *key)
{
    // The field name serves three times: in the button name, with "bold" giving "sheetsBold", as
    // the argument of toggleStyle() and as the key in m_styleButtons. It must not be empty, since
    // its first character is read.
    QToolButton *button = actionButton(QStringLiteral("sheets") + field.at(0).toUpper() + field.mid(1), icon,
                                       m_frame.tr(u"sheets", QStringView(key)));
    button->setCheckable(true);
    connect(button, &QToolButton::clicked, this, [this, field] { m_commands->toggleStyle(field); });
    m_styleButtons.insert(field, button);
    row->addWidget(button);
}

void SheetsPage::addRotateControl(QHBoxLayout *row)
{
    QToolButton *rotate = menuButton(QStringLiteral("sheetsRotate"), QStringLiteral("rotate-ccw"), m_frame.tr(u"sheets", u"rotate"));
    // The patch holds the chosen angle itself, not a step, so choosing 45 twice still gives 45.
    for (int degrees : {0, 45, 90, -45, -90})
        connect(rotate->menu()->addAction(QStringLiteral("%1°").arg(degrees)), &QAction::triggered, this,
                [this, degrees] { m_session->setFormat(m_grid->selection(), {{QStringLiteral("rotate"), degrees}}); });
    row->addWidget(rotate);
}

void SheetsPage::addPresetControls(QHBoxLayout *row)
{
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    auto patch = [this](const QJsonObject &p) { m_session->setFormat(m_grid->selection(), p); };
    // Both preset menus come from the same loop. The table holds pointers to the preset lists, so
    // these are not copied and must outlive the loop.
    for (const auto &[name, icon, key, presets] :
         {std::tuple{"sheetsCellStyle", "swatch-book", u"cellStyle", &cellStyles()},
          std::tuple{"sheetsTextStyle", "heading", u"textStyle", &textStyles()}}) {
        QToolButton *button = menuButton(QString::fromLatin1(name), QString::fromLatin1(icon), tr(key));
        for (const FormatPreset &preset : *presets) {
            QWidgetAction *entry = sampleRow(button->menu(), tr(preset.key), preset.patch);
            connect(entry, &QAction::triggered, this, [patch, p = preset.patch] { patch(p); });
            button->menu()->addAction(entry);
        }
        row->addWidget(button);
    }
    QToolButton *clear = actionButton(QStringLiteral("sheetsClearFormat"), QStringLiteral("remove-formatting"), tr(u"clearFormat"));
    connect(clear, &QToolButton::clicked, this, [patch] { patch(clearFormatPatch()); });
    row->addWidget(clear);

    for (const auto &[name, icon, key, steps] : {std::tuple{"sheetsIndentLess", "indent-decrease", u"indentLess", -1},
                                                 std::tuple{"sheetsIndentMore", "indent-increase", u"indentMore", 1}}) {
        QToolButton *button = actionButton(QString::fromLatin1(name), QString::fromLatin1(icon), tr(key));
        connect(button, &QToolButton::clicked, this, [this, patch, steps] {
            // The indent is worked out from the active cell and then set on the whole selection,
            // so cells with different indents end up with the same one. A missing cell, format or
            // padding counts as 0.
            const CellPtr cell = m_session->activeSheet().cells.get(m_grid->active());
            patch(indentPatch(cell && cell->format ? cell->format->paddingLeft.value_or(0) : 0, steps));
        });
        row->addWidget(button);
    }
    QToolButton *lines = menuButton(QStringLiteral("sheetsLineHeight"), QStringLiteral("unfold-vertical"), tr(u"lineHeight"));
    for (const LineHeight &height : lineHeights())
        connect(lines->menu()->addAction(tr(height.key)), &QAction::triggered, this, [this, px = height.px] {
            const CellRange range = m_grid->selection();
            // Heights belong to rows, so the columns of the selection play no part.
            change([&](const Workbook &wb) { return ops::setRowHeights(wb, range.minRow, range.maxRow, px); });
        });
    row->addWidget(lines);
}

void SheetsPage::addBlockControls(QHBoxLayout *row)
{
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    QToolButton *separator = actionButton(QStringLiteral("sheetsSeparator"), QStringLiteral("separator-horizontal"), tr(u"separator"));
    connect(separator, &QToolButton::clicked, this, [this] {
        // This is the grid row; it hides the layout parameter of the same name, which the handler
        // does not capture. The separator acts on the active cell's row, the two blocks below on
        // the whole selection.
        const int row = m_grid->active().row;
        change([row](const Workbook &wb) { return ops::horizontalSeparator(wb, row); });
    });
    QToolButton *quote = actionButton(QStringLiteral("sheetsQuoteBlock"), QStringLiteral("text-quote"), tr(u"quoteBlock"));
    connect(quote, &QToolButton::clicked, this, [this] { m_session->setFormat(m_grid->selection(), quoteBlockPatch()); });
    QToolButton *code = actionButton(QStringLiteral("sheetsCodeBlock"), QStringLiteral("square-code"), tr(u"codeBlock"));
    connect(code, &QToolButton::clicked, this, [this] { m_session->setFormat(m_grid->selection(), codeBlockPatch()); });
    for (QToolButton *button : {separator, quote, code})
        row->addWidget(button);
}

} // namespace sheets
