// The formatting controls of the ribbon's home tab: text styles, colours, alignment,
// number formats and borders, each a format patch over the selection.
#include "sheet_commands.h"
#include "sheet_grid.h"
#include "sheets_page.h"
#include "suite/common/palette_steps.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/sheets/model/workbook_session.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace sheets {
namespace {

QIcon swatchIcon(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(palette::rgb(u"slate-300")));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    return QIcon(pixmap);
}

const char16_t *const kTextSwatches[] = {u"gray-900", u"slate-600", u"red-600", u"orange-600", u"yellow-600",
                                         u"green-600", u"blue-600", u"violet-600", u"pink-600", u"slate-50"};
const char16_t *const kFillSwatches[] = {u"slate-100", u"red-100", u"orange-100", u"amber-100", u"green-100",
                                         u"blue-100", u"violet-100", u"pink-100", u"slate-800", u"gray-900"};

} // namespace

void SheetsPage::fillColourMenu(QMenu *menu, const QString &field)
{
    auto apply = [this, field](const QJsonValue &value) {
        m_session->setFormat(m_grid->selection(), {{field, value}});
    };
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
        connect(swatch, &QToolButton::clicked, this, [apply, hex, menu] {
            apply(hex);
            menu->close();
        });
        layout->addWidget(swatch, index / 5, index % 5);
        ++index;
    }
    auto *swatches = new QWidgetAction(menu);
    swatches->setDefaultWidget(grid);
    menu->addAction(swatches);
    connect(menu->addAction(m_frame.tr(u"sheets", u"colorMore")), &QAction::triggered, this, [this, apply, fill] {
        auto *dialog = new QColorDialog(fill ? Qt::white : Qt::black, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QColorDialog::colorSelected, this, [apply](const QColor &c) { apply(c.name()); });
        dialog->open();
    });
}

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
    auto patch = [this](const QJsonObject &p) { m_session->setFormat(m_grid->selection(), p); };
    for (const auto &[field, icon, key] : {std::tuple{"bold", "bold", u"bold"}, std::tuple{"italic", "italic", u"italic"},
                                           std::tuple{"underline", "underline", u"underline"}}) {
        const QString name = QString::fromLatin1(field);
        QToolButton *button = actionButton(QStringLiteral("sheets") + name.at(0).toUpper() + name.mid(1),
                                           QString::fromLatin1(icon), tr(key));
        button->setCheckable(true);
        connect(button, &QToolButton::clicked, this, [this, name] { m_commands->toggleStyle(name); });
        m_styleButtons.insert(name, button);
        row->addWidget(button);
    }

    QToolButton *text = menuButton(QStringLiteral("sheetsTextColor"), QStringLiteral("baseline"), tr(u"textColor"));
    fillColourMenu(text->menu(), QStringLiteral("color"));
    QToolButton *fill = menuButton(QStringLiteral("sheetsFillColor"), QStringLiteral("paint-bucket"), tr(u"fillColor"));
    fillColourMenu(fill->menu(), QStringLiteral("bgColor"));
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

    QToolButton *number = menuButton(QStringLiteral("sheetsNumberFormat"), QStringLiteral("percent"), tr(u"numberFormat"));
    for (const auto &[value, icon, key] : {std::tuple{"currency", "euro", u"formatCurrency"}, std::tuple{"percent", "percent", u"formatPercent"},
                                           std::tuple{"number", "hash", u"formatNumber"}, std::tuple{"", "wand-sparkles", u"formatAuto"}}) {
        const QJsonValue v = *value ? QJsonValue(QString::fromLatin1(value)) : QJsonValue(QJsonValue::Null);
        connect(number->menu()->addAction(frame::icons::icon(QString::fromLatin1(icon)), tr(key)), &QAction::triggered, this,
                [patch, v] { patch({{QStringLiteral("numberFormat"), v}}); });
    }
    row->addWidget(number);

    // Border presets: the stroke of each side, top, right, bottom, left; empty removes it.
    const QString thin = QStringLiteral("1px solid ") + palette::hex(u"slate-500");
    const QString thick = QStringLiteral("2px solid ") + palette::hex(u"slate-700");
    const QString none;
    const struct
    {
        const char16_t *key;
        QString sides[4];
    } presets[] = {
        {u"bordersNone", {none, none, none, none}},    {u"bordersAll", {thin, thin, thin, thin}},
        {u"bordersOuter", {thin, thin, thin, thin}},   {u"borderTopOnly", {thin, none, none, none}},
        {u"borderBottomOnly", {none, none, thin, none}}, {u"borderLeftOnly", {none, none, none, thin}},
        {u"borderRightOnly", {none, thin, none, none}}, {u"bordersThick", {thick, thick, thick, thick}},
    };
    QToolButton *borders = menuButton(QStringLiteral("sheetsBorders"), QStringLiteral("square-dashed"), tr(u"borders"));
    for (const auto &preset : presets) {
        QJsonObject p;
        const char *fields[] = {"borderTop", "borderRight", "borderBottom", "borderLeft"};
        for (int i = 0; i < 4; ++i)
            p.insert(QLatin1String(fields[i]), preset.sides[i].isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(preset.sides[i]));
        connect(borders->menu()->addAction(tr(preset.key)), &QAction::triggered, this, [patch, p] { patch(p); });
    }
    row->addWidget(borders);
}

void SheetsPage::refreshStyleButtons()
{
    const CellPtr cell = m_session->activeSheet().cells.get(m_grid->active());
    const QJsonObject format = cell && cell->format ? cell->format->toJson() : QJsonObject();
    for (auto it = m_styleButtons.cbegin(); it != m_styleButtons.cend(); ++it)
        it.value()->setChecked(format.value(it.key()).toBool());
}

} // namespace sheets
