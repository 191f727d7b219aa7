// The formatting controls of the ribbon's home tab: text styles, colours, alignment,
// number formats and borders, each a format patch over the selection.
#include "color_field.h"
#include "sheet_commands.h"
#include "sheet_grid.h"
#include "sheets_page.h"
#include "suite/common/palette_steps.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/sheets/model/format_presets.h"
#include "suite/sheets/model/workbook_session.h"

#include <QColorDialog>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace sheets {
namespace {

// The control's line icon over a strip of the colour it would show.
QIcon colourButtonIcon(const QString &icon, const QColor &colour)
{
    // At a ratio of 2 the pixmap has 40 by 40 device pixels but is still drawn in 20 by 20 units,
    // which keeps the icon sharp on dense screens.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(20, 20) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap holds undefined pixels, so it must be cleared before anything is drawn around
    // the icon.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.drawPixmap(QRect(2, 0, 16, 16), frame::icons::pixmap(icon, 16));
    p.setPen(QColor(palette::rgb(u"slate-400")));
    p.setBrush(colour);
    // The half-unit offsets put the one-unit outline on whole pixels: at 16.5 it covers 16 to 17,
    // at 19.5 it covers 19 to 20, the last row of the pixmap. The grey outline keeps a white strip
    // visible on a white ribbon.
    p.drawRect(QRectF(2.5, 16.5, 15, 3));
    return QIcon(pixmap);
}

// Both swatch lists must have the same length: fillColourMenu picks one of them by reference,
// which works only while the two arrays share one type. Ten entries fill two rows of five.
const char16_t *const kTextSwatches[] = {u"gray-900", u"slate-600", u"red-600", u"orange-600", u"yellow-600",
                                         u"green-600", u"blue-600", u"violet-600", u"pink-600", u"slate-50"};
const char16_t *const kFillSwatches[] = {u"slate-100", u"red-100", u"orange-100", u"amber-100", u"green-100",
                                         u"blue-100", u"violet-100", u"pink-100", u"slate-800", u"gray-900"};

} // namespace

// Serves the text colour and the fill colour alike; field is the key written into the format
// patch, and it also decides which swatches and which starting colour are used.
void SheetsPage::fillColourMenu(QMenu *menu, const QString &field)
{
    // The lambda is copied into every connection and outlives this call, so it keeps its own
    // field. The selection is read when a colour is picked, not when the menu is built.
    auto apply = [this, field](const QJsonValue &value) {
        m_session->setFormat(m_grid->selection(), {{field, value}});
    };
    // The automatic choice writes null in place of a colour, which refreshStyleButtons reads as
    // unset and shows as the default.
    connect(menu->addAction(m_frame.tr(u"sheets", u"colorAuto")), &QAction::triggered, this, [apply] { apply(QJsonValue::Null); });
    auto *grid = new QWidget(menu);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    const bool fill = field == QLatin1String("bgColor");
    const auto &steps = fill ? kFillSwatches : kTextSwatches;
    int index = 0;
    for (const char16_t *step : steps) {
        const QString hex = palette::hex(step);
        auto *swatch = new QToolButton(grid);
        swatch->setObjectName(QStringLiteral("sheetsSwatch") + hex);
        swatch->setAutoRaise(true);
        swatch->setIcon(swatchIcon(QColor::fromString(hex)));
        swatch->setToolTip(hex);
        // The swatches sit in a widget inside the menu, and a click there does not close it as a
        // normal action would, so the menu is closed by hand.
        connect(swatch, &QToolButton::clicked, this, [apply, hex, menu] {
            apply(hex);
            menu->close();
        });
        // Five swatches to a row: index 7 goes to row 1, column 2.
        layout->addWidget(swatch, index / 5, index % 5);
        ++index;
    }
    auto *swatches = new QWidgetAction(menu);
    swatches->setDefaultWidget(grid);
    menu->addAction(swatches);
    connect(menu->addAction(m_frame.tr(u"sheets", u"colorMore")), &QAction::triggered, this, [this, apply, fill] {
        // The dialog starts from the colour an unset field shows, not from the cell's own. Its
        // colorSelected comes only when the choice is confirmed, and name() gives the #rrggbb form
        // without alpha.
        auto *dialog = new QColorDialog(fill ? Qt::white : Qt::black, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QColorDialog::colorSelected, this, [apply](const QColor &c) { apply(c.name()); });
        dialog->open();
    });
}

// Makes an action button with an empty menu, which the caller fills through menu(). The button
// owns the menu, and InstantPopup opens it on a plain click, so the button needs no clicked
// handler.
QToolButton *SheetsPage::menuButton(const QString &name, const QString &icon, const QString &tip)
{
    QToolButton *button = actionButton(name, icon, tip);
    auto *menu = new QMenu(button);
    menu->setObjectName(name + QStringLiteral("Menu"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

void SheetsPage::addFormatControls(QHBoxLayout *row)
{
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    // A patch holds just the fields to change, and it goes to whatever is selected at the time of
    // the click.
    auto patch = [this](const QJsonObject &p) { m_session->setFormat(m_grid->selection(), p); };
    addFontControls(row);
    for (const auto &[field, icon, key] :
         {std::tuple{"bold", "bold", u"bold"}, std::tuple{"italic", "italic", u"italic"},
          std::tuple{"underline", "underline", u"underline"}, std::tuple{"strikethrough", "strikethrough", u"strikethrough"},
          std::tuple{"superscript", "superscript", u"superscript"}, std::tuple{"subscript", "subscript", u"subscript"}})
        addToggle(row, QString::fromLatin1(field), QString::fromLatin1(icon), key);

    QToolButton *text = menuButton(QStringLiteral("sheetsTextColor"), QStringLiteral("baseline"), tr(u"textColor"));
    fillColourMenu(text->menu(), QStringLiteral("color"));
    QToolButton *fill = menuButton(QStringLiteral("sheetsFillColor"), QStringLiteral("paint-bucket"), tr(u"fillColor"));
    fillColourMenu(fill->menu(), QStringLiteral("bgColor"));
    // The keys are the format fields themselves, so refreshStyleButtons can look up each button's
    // colour in the cell's format directly.
    m_colourButtons = {{QStringLiteral("color"), text}, {QStringLiteral("bgColor"), fill}};
    row->addWidget(text);
    row->addWidget(fill);

    QToolButton *align = menuButton(QStringLiteral("sheetsAlign"), QStringLiteral("align-left"), tr(u"align"));
    for (const auto &[value, icon, key] : {std::tuple{"left", "align-left", u"alignLeft"}, std::tuple{"center", "align-center", u"alignCenter"},
                                           std::tuple{"right", "align-right", u"alignRight"},
                                           std::tuple{"justify", "align-justify", u"alignJustify"}}) {
        const QString v = QString::fromLatin1(value);
        connect(align->menu()->addAction(frame::icons::icon(QString::fromLatin1(icon)), tr(key)), &QAction::triggered, this,
                [patch, v] { patch({{QStringLiteral("align"), v}}); });
    }
    row->addWidget(align);
    addToggle(row, QStringLiteral("wrap"), QStringLiteral("wrap-text"), u"wrap");
    addRotateControl(row);

    QToolButton *number = menuButton(QStringLiteral("sheetsNumberFormat"), QStringLiteral("percent"), tr(u"numberFormat"));
    for (const auto &[value, icon, key] : {std::tuple{"currency", "euro", u"formatCurrency"}, std::tuple{"percent", "percent", u"formatPercent"},
                                           std::tuple{"number", "hash", u"formatNumber"}, std::tuple{"", "wand-sparkles", u"formatAuto"}}) {
        // A value with no characters turns into null, which takes the cell back to automatic;
        // others are sent as text, such as "percent".
        const QJsonValue v = *value ? QJsonValue(QString::fromLatin1(value)) : QJsonValue(QJsonValue::Null);
        connect(number->menu()->addAction(frame::icons::icon(QString::fromLatin1(icon)), tr(key)), &QAction::triggered, this,
                [patch, v] { patch({{QStringLiteral("numberFormat"), v}}); });
    }
    row->addWidget(number);

    QToolButton *borders = menuButton(QStringLiteral("sheetsBorders"), QStringLiteral("square-dashed"), tr(u"borders"));
    for (const FormatPreset &preset : borderPresets()) {
        // The outer preset is told from the others by its key, since it concerns the edge of the
        // range and not each cell alike. Borders therefore go through applyBorders, which gets the
        // range and this flag, and not through the plain patch used above.
        const bool outline = QStringView(preset.key) == u"bordersOuter";
        connect(borders->menu()->addAction(tr(preset.key)), &QAction::triggered, this, [this, preset, outline] {
            const CellRange range = m_grid->selection();
            change([&](const Workbook &wb) { return ops::applyBorders(wb, range, preset.patch, outline); });
        });
    }
    row->addWidget(borders);
}

// Shows the format of the active cell, even when the selection is larger. A cell that is missing
// or has no format counts as an empty object, so all toggles are off, the colours fall back to
// their defaults and both boxes go to their first entry.
void SheetsPage::refreshStyleButtons()
{
    const CellPtr cell = m_session->activeSheet().cells.get(m_grid->active());
    const QJsonObject format = cell && cell->format ? cell->format->toJson() : QJsonObject();
    // The map's keys are format field names; a field that is absent reads as false and unchecks
    // its button.
    for (auto it = m_styleButtons.cbegin(); it != m_styleButtons.cend(); ++it)
        it.value()->setChecked(format.value(it.key()).toBool());
    // Unset colours show as black text on a white fill.
    for (auto it = m_colourButtons.cbegin(); it != m_colourButtons.cend(); ++it) {
        const QString hex = format.value(it.key()).toString();
        const QColor shown = hex.isEmpty() ? (it.key() == QLatin1String("color") ? Qt::black : Qt::white) : QColor::fromString(hex);
        // The icon name is kept on the button as a property, because the icon must be drawn anew
        // for each colour and for each theme.
        it.value()->setIcon(colourButtonIcon(it.value()->property(kLineIcon).toString(), shown));
    }
    // findData gives -1 for a font the box does not list, and std::max turns that into 0, the
    // first entry. The size works the same way, with a missing size looked up as 0.
    const int font = m_fontBox->findData(format.value(QLatin1String("fontFamily")).toString());
    m_fontBox->setCurrentIndex(std::max(0, font));
    const int size = m_sizeBox->findData(format.value(QLatin1String("fontSize")).toInt());
    m_sizeBox->setCurrentIndex(std::max(0, size));
}

} // namespace sheets
