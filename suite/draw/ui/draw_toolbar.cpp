/*
 * Puts the tools, stroke colours and stroke width on screen and writes the user's choices straight
 * into the DrawStore. Neither bar keeps its own copy of them: a click or a slider move calls a
 * setter on the store, and refresh() reads the store to set the checked button, the ringed swatch
 * and the slider. So refresh() has to run after a store change made elsewhere, and retranslate()
 * after a change of language. Both constructors create their widgets first and end with these two
 * calls, which need them.
 */
#include "draw_toolbar.h"

#include "draw_ui_common.h"
#include "suite/common/canvas/css_color.h"
#include "suite/draw/model/draw_store.h"
#include "suite/frame/ui/theme/theme.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace draw {

namespace {

// StyleBar::refresh pairs m_swatches[i] with kColours[i], so the buttons must be created in this
// order, one per entry. The digits after # also end the button's object name, as in
// strokeColour_ef4444.
const QStringList kColours = {QStringLiteral("#000000"), QStringLiteral("#1e293b"), QStringLiteral("#ef4444"), QStringLiteral("#f97316"),
                              QStringLiteral("#eab308"), QStringLiteral("#22c55e"), QStringLiteral("#3b82f6"), QStringLiteral("#8b5cf6"),
                              QStringLiteral("#ec4899"), QStringLiteral("#ffffff"), QStringLiteral("#94a3b8"), QStringLiteral("#6b7280")};

// The pixmap has 44 pixels at ratio 2, so it is drawn in 22 by 22 units, the icon size StyleBar
// sets. A gap separates the ring from the dot, so even an orange swatch shows its orange ring when
// chosen.
QIcon swatchIcon(const QColor &colour, bool chosen)
{
    QPixmap pixmap(44, 44);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (chosen) {
        p.setPen(QPen(QColor(0xf97316), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(1, 1, 20, 20));
    }
    p.setPen(QPen(QColor(0x94a3b8), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(4.5, 4.5, 13, 13));
    return QIcon(pixmap);
}

// A colour wheel: the free colour opens the picker.
QIcon wheelIcon()
{
    QPixmap pixmap(44, 44);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QConicalGradient wheel(QPointF(11, 11), 90);
    // Seven stops close the circle: i = 6 gives 360 % 360 = 0, the same hue as i = 0, so no seam
    // shows where the ends of the gradient meet.
    for (int i = 0; i <= 6; ++i)
        wheel.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 200, 240));
    p.setPen(QPen(QColor(0x94a3b8), 1));
    p.setBrush(wheel);
    p.drawEllipse(QRectF(4.5, 4.5, 13, 13));
    return QIcon(pixmap);
}

} // namespace

// The buttons follow this order. The tool id is what the store receives, the key in m_buttons and
// the end of the object name, so it must be unique.
const QList<ToolInfo> &drawTools()
{
    static const QList<ToolInfo> tools{
        {"select", "mouse-pointer-2", "toolSelect", 'V'}, {"pen", "pen-tool", "toolPen", 'P'},
        {"pencil", "pencil", "toolPencil", 'N'},          {"marker", "highlighter", "toolMarker", 'M'},
        {"eraser", "eraser", "toolEraser", 'E'},          {"rect", "square", "toolRect", 'R'},
        {"ellipse", "circle", "toolEllipse", 'O'},        {"triangle", "triangle", "toolTriangle", 'Y'},
        {"line", "minus", "toolLine", 'L'},               {"arrow", "move-up-right", "toolArrow", 'A'},
        {"image", "image", "toolImage", 'I'},             {"text", "type", "toolText", 'T'},
        {"hand", "hand", "toolHand", 'H'},
    };
    return tools;
}

ToolStrip::ToolStrip(DrawStore &store, const frame::Translator &tr, QWidget *parent) : QFrame(parent), m_store(store), m_tr(tr)
{
    setObjectName(QStringLiteral("drawTools"));
    setFixedWidth(52);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->setSpacing(4);
    for (const ToolInfo &info : drawTools()) {
        const QString tool = QString::fromLatin1(info.tool);
        QPushButton *b = iconButton(QString::fromLatin1(info.icon), QString(), QStringLiteral("tool_") + tool, 36);
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, tool] { m_store.setActiveTool(tool); });
        layout->addWidget(b);
        m_buttons.insert(tool, b);
        // A thin line after these three splits the strip into four groups: select to eraser, rect
        // to arrow, image with text, and the hand.
        if (tool == QLatin1String("eraser") || tool == QLatin1String("arrow") || tool == QLatin1String("text")) {
            auto *line = new QFrame;
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: %1;").arg(frame::theme::border().name()));
            layout->addSpacing(2);
            layout->addWidget(line);
            layout->addSpacing(2);
        }
    }
    layout->addStretch(1);
    // The theme's colours are read here once; refresh() and retranslate() do not read them again.
    setStyleSheet(QStringLiteral("#drawTools { background: %1; border-right: 1px solid %2; }"
                                 "#drawTools QPushButton { border-radius: 8px; }"
                                 "#drawTools QPushButton:hover { background: %3; }"
                                 "#drawTools QPushButton:checked { background: rgba(249,115,22,0.16); }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name(), frame::theme::isDark() ? QStringLiteral("#1e293b") : QStringLiteral("#f1f5f9")));
    retranslate();
    refresh();
}

// The buttons carry no text, so the tooltip with the key is also their accessible name. Each entry
// of drawTools() must have its button in m_buttons before this runs.
void ToolStrip::retranslate()
{
    for (const ToolInfo &info : drawTools()) {
        const QString tip = dt(m_tr, QString::fromLatin1(info.labelKey)) + QStringLiteral(" (") + QLatin1Char(info.key) + u')';
        QPushButton *b = m_buttons.value(QString::fromLatin1(info.tool));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
    }
}

// An active tool without a button leaves the whole strip unchecked. setChecked does not emit
// clicked, so this never calls back into setActiveTool.
void ToolStrip::refresh()
{
    for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it)
        it.value()->setChecked(it.key() == m_store.state().activeTool);
}

StyleBar::StyleBar(DrawStore &store, const frame::Translator &tr, QWidget *parent) : QFrame(parent), m_store(store), m_tr(tr)
{
    setObjectName(QStringLiteral("drawStyleBar"));
    setFixedHeight(44);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(2);
    m_caption = new QLabel;
    m_caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()));
    layout->addWidget(m_caption);
    layout->addSpacing(6);
    for (const QString &colour : kColours) {
        auto *b = new QPushButton;
        b->setObjectName(QStringLiteral("strokeColour_") + colour.mid(1));
        b->setFlat(true);
        b->setFixedSize(26, 26);
        b->setIconSize(QSize(22, 22));
        b->setToolTip(colour);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, colour] { chooseColour(colour); });
        layout->addWidget(b);
        m_swatches.append(b);
    }
    m_free = new QPushButton;
    m_free->setObjectName(QStringLiteral("strokeColourFree"));
    m_free->setFlat(true);
    m_free->setFixedSize(26, 26);
    m_free->setIconSize(QSize(22, 22));
    m_free->setIcon(wheelIcon());
    m_free->setCursor(Qt::PointingHandCursor);
    connect(m_free, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(canvaskit::cssColor(m_store.state().strokeColor, Qt::black), this);
        // Cancelling the picker returns an invalid colour, which leaves the store and the
        // selection as they are.
        if (picked.isValid())
            chooseColour(picked.name());
    });
    layout->addWidget(m_free);
    layout->addSpacing(16);
    m_width = new QSlider(Qt::Horizontal);
    m_width->setObjectName(QStringLiteral("strokeWidth"));
    m_width->setRange(1, 40);
    m_width->setFixedWidth(140);
    // refresh() moves the slider with setValue, which also lands here. Comparing whole parts keeps
    // that from writing back: for a stored 2.5 the slider shows 2, int(2.5) is 2 as well, and the
    // 2.5 stays.
    connect(m_width, &QSlider::valueChanged, this, [this](int value) {
        if (value != int(m_store.state().strokeWidth))
            m_store.setStrokeWidth(value);
    });
    m_widthLabel = new QLabel;
    m_widthLabel->setMinimumWidth(40);
    layout->addWidget(m_width);
    layout->addWidget(m_widthLabel);
    layout->addStretch(1);
    setStyleSheet(QStringLiteral("#drawStyleBar { background: %1; border-bottom: 1px solid %2; }").arg(frame::theme::surface().name(), frame::theme::border().name()));
    retranslate();
    refresh();
}

// The store's stroke colour changes even with nothing selected. Selected ids that match no element
// are dropped, and so are groups, whose members are not looked up here.
void StyleBar::chooseColour(const QString &colour)
{
    m_store.setStrokeColor(colour);
    QStringList ids;
    for (const QString &id : m_store.state().selectedIds)
        if (const DrawingElement *e = m_store.activeContent().element(id); e && e->type != QLatin1String("group"))
            ids.append(id);
    if (!ids.isEmpty())
        m_store.updateElements(ids, [&colour](DrawingElement &e) {
            // The field that takes the colour depends on the type: `color` for strokes and texts,
            // `stroke` for the rest, such as a rectangle.
            if (e.type == QLatin1String("stroke") || e.type == QLatin1String("text"))
                e.color = colour;
            else
                e.stroke = colour;
        });
}

// Ends with refresh() because the tooltip of the width slider is translated there.
void StyleBar::retranslate()
{
    m_caption->setText(dt(m_tr, u"strokeColour"));
    m_free->setToolTip(dt(m_tr, u"freeColour"));
    refresh();
}

void StyleBar::refresh()
{
    const DrawState &s = m_store.state();
    // The comparison ignores case, so a stored #EF4444 rings the #ef4444 swatch. A free colour
    // that equals none of the swatches leaves them all without a ring.
    for (qsizetype i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setIcon(swatchIcon(QColor(kColours[i]), kColours[i].compare(s.strokeColor, Qt::CaseInsensitive) == 0));
    const int width = int(s.strokeWidth);
    if (m_width->value() != width)
        m_width->setValue(width);
    const QString tip = dt(m_tr, u"strokeWidthTip", {{QStringLiteral("n"), width}});
    m_width->setToolTip(tip);
    m_widthLabel->setText(QString::number(width) + QStringLiteral(" px"));
}

} // namespace draw
