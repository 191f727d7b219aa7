/*
 * Builds and paints the coloured side panel of the sign-in pages. The constructor lays the whole
 * column out once from two constant tables, keeps pointers to the labels whose words depend on the
 * language, and then has retranslate() fill them in. A later language change only needs
 * retranslate() again; no widget is rebuilt. The gradients and dots are drawn in paintEvent() from
 * the theme's current colours, while the look of the child widgets comes from one style sheet
 * matched by object name.
 */
#include "branding_panel.h"

#include "mock_window.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace frame {

namespace {

struct Chip
{
    // Plain chars for the icon name, UTF-16 for the translation key, so each can be handed to its
    // lookup without a table of QStrings built at start-up.
    const char *icon;
    const char16_t *key;
};

// The order here is the order on screen, and also the link between tables and labels:
// retranslate() gives the words of entry i to m_chips[i].
constexpr Chip kChips[] = {
    {"hard-drive", u"brandFeatureLocal"},
    {"wifi-off", u"brandFeatureOffline"},
    {"sparkles", u"brandFeatureAi"},
    {"file-code", u"brandFeatureOpen"},
};

struct Figure
{
    // The value is shown as it stands in every language; only the label under it goes through the
    // translator.
    const char *value;
    const char16_t *key;
};

constexpr Figure kFigures[] = {
    {"16", u"brandFigureApps"},
    {"1", u"brandFigureWindow"},
    {"0", u"brandFigureServer"},
};

// Set on the panel, so it reaches every descendant. Most selectors depend on an object name given
// further down: renaming a widget there without changing it here silently drops its font, colour
// or border. The first rule covers labels with no name of their own, such as the ones that hold
// icons.
const char *kSheet = R"(
QLabel { color: white; background: transparent; }
QLabel#brandName { font-size: 22px; font-weight: 700; }
QFrame#brandBadgeFrame { background: rgba(255,255,255,0.14); border: 1px solid rgba(255,255,255,0.28); border-radius: 12px; }
QLabel#brandBadge { font-size: 12px; font-weight: 600; }
QLabel#brandHeadline { font-size: 38px; font-weight: 800; }
QLabel#brandTagline { font-size: 18px; font-weight: 600; color: rgba(255,255,255,0.94); }
QLabel#brandDescription { font-size: 14px; color: rgba(255,255,255,0.78); }
QFrame#brandChip { background: rgba(255,255,255,0.12); border: 1px solid rgba(255,255,255,0.24); border-radius: 14px; }
QLabel#brandChipText { font-size: 13px; font-weight: 500; }
QLabel#brandFigureValue { font-size: 28px; font-weight: 800; }
QLabel#brandFigureLabel { font-size: 12px; color: rgba(255,255,255,0.74); }
QFrame#brandFigureRule { background: rgba(255,255,255,0.24); }
)";

// The label starts without a parent. Adding it to a layout that belongs to a widget is what gives
// it an owner, so a label made here must always be added to one.
QLabel *named(const char *objectName)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    return label;
}

} // namespace

ProductMark::ProductMark(int size, bool onColour, QWidget *parent)
    : QWidget(parent), m_onColour(onColour)
{
    // The size is fixed, so the proportions worked out in paintEvent() come from this one number.
    setFixedSize(size, size);
}

void ProductMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so that the smoothed edge stays inside the widget. With
    // a size of 40 the tile is 39 wide, its corner radius 10.92 and the icon int(21.84) = 21
    // pixels, placed at (40 - 21) / 2 = 9.5 from the left and the top.
    const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = tile.width() * 0.28;
    QLinearGradient brand(tile.topLeft(), tile.bottomRight());
    brand.setColorAt(0, theme::step(QStringLiteral("blue-500")));
    brand.setColorAt(1, theme::step(QStringLiteral("violet-600")));
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_onColour ? QBrush(Qt::white) : QBrush(brand));
    painter.drawRoundedRect(tile, radius, radius);

    const int iconSize = int(tile.width() * 0.56);
    // The ink is the reverse of the tile: indigo on the white tile, white on the gradient one.
    // Both choices must follow m_onColour together or the icon would fade into its background.
    const QColor ink = m_onColour ? QColor(theme::step(QStringLiteral("indigo-600"))) : QColor(Qt::white);
    painter.drawPixmap(QPointF((width() - iconSize) / 2.0, (height() - iconSize) / 2.0),
                       icons::pixmap(QStringLiteral("layers"), iconSize, ink));
}

BrandingPanel::BrandingPanel(FrameContext &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("brandingPanel"));
    setStyleSheet(QLatin1String(kSheet));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(56, 44, 56, 40);
    layout->setSpacing(0);

    auto *markRow = new QHBoxLayout;
    markRow->setSpacing(12);
    markRow->addWidget(new ProductMark(40, true));
    auto *name = named("brandName");
    name->setText(QStringLiteral("Nimbeo"));
    markRow->addWidget(name);
    markRow->addStretch();
    layout->addLayout(markRow);
    layout->addSpacing(34);

    auto *badgeFrame = new QFrame;
    badgeFrame->setObjectName(QStringLiteral("brandBadgeFrame"));
    auto *badgeLayout = new QHBoxLayout(badgeFrame);
    badgeLayout->setContentsMargins(10, 5, 12, 5);
    badgeLayout->setSpacing(6);
    auto *badgeIcon = new QLabel;
    badgeIcon->setPixmap(icons::pixmap(QStringLiteral("globe"), 14, Qt::white));
    badgeLayout->addWidget(badgeIcon);
    m_badge = named("brandBadge");
    badgeLayout->addWidget(m_badge);
    layout->addWidget(badgeFrame, 0, Qt::AlignLeft);
    layout->addSpacing(16);

    m_headline = named("brandHeadline");
    m_headline->setWordWrap(true);
    layout->addWidget(m_headline);
    layout->addSpacing(12);
    m_tagline = named("brandTagline");
    m_tagline->setWordWrap(true);
    layout->addWidget(m_tagline);
    layout->addSpacing(6);
    m_description = named("brandDescription");
    m_description->setWordWrap(true);
    layout->addWidget(m_description);
    layout->addSpacing(18);

    m_mock = new MockWindow(frame.tr);
    // The mock window is the only item with a stretch factor, so it takes up the spare height when
    // the panel grows while the other rows keep to their own.
    layout->addWidget(m_mock, 1);
    layout->addSpacing(18);
    layout->addWidget(buildChips());
    layout->addSpacing(26);
    layout->addWidget(buildFigures());

    // Must stay last: it writes through every label pointer and m_mock, and indexes both lists
    // that buildChips() and buildFigures() fill.
    retranslate();
}

QWidget *BrandingPanel::buildChips()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const Chip &chip : kChips) {
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("brandChip"));
        auto *inner = new QHBoxLayout(frame);
        inner->setContentsMargins(12, 7, 14, 7);
        inner->setSpacing(7);
        auto *icon = new QLabel;
        icon->setPixmap(icons::pixmap(QLatin1String(chip.icon), 15, Qt::white));
        inner->addWidget(icon);
        auto *text = named("brandChipText");
        inner->addWidget(text);
        // One label is appended for each table entry, with no entry skipped, which is what makes
        // indexing by table position valid later. The label is still empty here.
        m_chips.append(text);
        layout->addWidget(frame);
    }
    layout->addStretch();
    return row;
}

QWidget *BrandingPanel::buildFigures()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    bool first = true;
    for (const Figure &figure : kFigures) {
        // A rule goes before each figure except the first, so three figures get two rules and none
        // stands at either end.
        if (!first) {
            auto *rule = new QFrame;
            rule->setObjectName(QStringLiteral("brandFigureRule"));
            rule->setFixedWidth(1);
            layout->addWidget(rule);
        }
        first = false;
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        auto *value = named("brandFigureValue");
        value->setText(QLatin1String(figure.value));
        column->addWidget(value);
        auto *label = named("brandFigureLabel");
        column->addWidget(label);
        m_figureLabels.append(label);
        layout->addLayout(column);
    }
    layout->addStretch();
    return row;
}

void BrandingPanel::retranslate()
{
    const Translator &tr = m_frame.tr;
    m_badge->setText(tr(u"common", u"brandBadge"));
    m_headline->setText(tr(u"common", u"brandHeadline"));
    m_tagline->setText(tr(u"common", u"brandTagline"));
    m_description->setText(tr(u"common", u"brandDescription"));
    // The bound comes from the table and the index goes into the list, so this is in range only
    // after buildChips() has run. An entry added to the table needs no change here.
    for (std::size_t i = 0; i < std::size(kChips); ++i)
        m_chips[int(i)]->setText(tr(u"common", QStringView(kChips[i].key)));
    for (std::size_t i = 0; i < std::size(kFigures); ++i)
        m_figureLabels[int(i)]->setText(tr(u"common", QStringView(kFigures[i].key)));
    // The mock window was given the translator rather than ready-made words, so it is asked to
    // paint itself again.
    m_mock->update();
}

void BrandingPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The theme is read at each paint and no colour is kept in a member, so a plain repaint is
    // enough to follow a switch between light and dark.
    const bool dark = theme::isDark();
    const QRectF area = rect();

    QLinearGradient base(area.topLeft(), area.bottomRight());
    base.setColorAt(0, theme::step(dark ? QStringLiteral("blue-950") : QStringLiteral("blue-700")));
    base.setColorAt(0.55, theme::step(dark ? QStringLiteral("indigo-950") : QStringLiteral("indigo-600")));
    base.setColorAt(1, theme::step(dark ? QStringLiteral("violet-950") : QStringLiteral("violet-600")));
    painter.fillRect(area, base);

    // Two soft lights and a faint dot grid give the surface some depth.
    auto light = [&](QPointF centre, qreal radius, QColor colour) {
        // The colour arrives by value, so clearing its alpha does not touch the caller's copy.
        // Fading to the same hue at alpha 0 keeps the edge free of a dark tint. Past the radius
        // the gradient goes on with its last colour, here fully transparent, so filling the whole
        // area leaves the rest as it was.
        QRadialGradient glow(centre, radius);
        glow.setColorAt(0, colour);
        colour.setAlpha(0);
        glow.setColorAt(1, colour);
        painter.fillRect(area, glow);
    };
    QColor sky = theme::step(QStringLiteral("sky-400"));
    sky.setAlpha(dark ? 55 : 95);
    // Centre and radius are shares of the panel's size, so the light keeps its place on resize: at
    // a width of 600 it sits at x = 528 with a radius of 330, partly beyond the right edge.
    light(QPointF(area.width() * 0.88, area.height() * 0.08), area.width() * 0.55, sky);
    QColor fuchsia = theme::step(QStringLiteral("fuchsia-500"));
    fuchsia.setAlpha(dark ? 45 : 75);
    light(QPointF(area.width() * 0.05, area.height() * 0.98), area.width() * 0.6, fuchsia);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, dark ? 10 : 16));
    // Dots start 14 pixels in and repeat every 26. A height of 100 gives rows at 14, 40, 66 and
    // 92.
    for (int y = 14; y < height(); y += 26)
        for (int x = 14; x < width(); x += 26)
            painter.drawEllipse(QPointF(x, y), 1.1, 1.1);
}

} // namespace frame
