/*
 * Creates small styled widgets and handles the input of PanelRow and ColourField. PanelRow turns
 * mouse events into calls of functions its owner sets, and skips one that is not set. ColourField
 * holds one string, m_colour, which the swatch, the text and the optional ∅ button change by the
 * same path: setColour stores and shows it, then colourChosen tells the owner. setColour alone
 * emits nothing, so an owner can call it to follow outside changes without an echo.
 */
#include "draw_ui_common.h"

#include "suite/common/canvas/css_color.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace draw {

QString dt(const frame::Translator &tr, QStringView key, const frame::TemplateArgs &args) { return tr(u"draw", key, args); }

// The button has no text, so `tip` is its accessible name too. A caller that passes an empty tip
// has to set both later, as ToolStrip::retranslate does.
QPushButton *iconButton(const QString &icon, const QString &tip, const QString &objectName, int size)
{
    auto *b = new QPushButton(frame::icons::icon(icon), QString());
    b->setObjectName(objectName);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setFlat(true);
    b->setFixedSize(size, size);
    b->setIconSize(QSize(18, 18));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel *sectionTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; letter-spacing: 0.5px; color: %1;").arg(frame::theme::mutedText().name()));
    return label;
}

void PanelRow::enterEvent(QEnterEvent *)
{
    if (hoverOnly)
        hoverOnly->setVisible(true);
}

void PanelRow::leaveEvent(QEvent *)
{
    if (hoverOnly)
        hoverOnly->setVisible(false);
}

// Runs on the press, not on the release. Qt sends a press before the double-click event, so a
// double-click runs `clicked` first and `doubleClicked` after it.
void PanelRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && clicked)
        clicked();
}

void PanelRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && doubleClicked)
        doubleClicked();
}

ColourField::ColourField(const QString &colour, bool allowTransparent, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_swatch = new QPushButton;
    m_swatch->setObjectName(QStringLiteral("colourSwatch"));
    m_swatch->setFixedSize(28, 28);
    m_swatch->setCursor(Qt::PointingHandCursor);
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("colourText"));
    m_text->setMaximumWidth(96);
    m_text->setMinimumWidth(60);
    layout->addWidget(m_swatch);
    layout->addWidget(m_text, 1);
    if (allowTransparent) {
        auto *none = new QPushButton(QStringLiteral("∅"));
        none->setObjectName(QStringLiteral("colourNone"));
        none->setFixedSize(28, 28);
        none->setStyleSheet(QStringLiteral("padding: 0; font-size: 15px;"));
        connect(none, &QPushButton::clicked, this, [this] {
            setColour(QStringLiteral("transparent"));
            Q_EMIT colourChosen(m_colour);
        });
        layout->addWidget(none);
    }
    connect(m_swatch, &QPushButton::clicked, this, [this] {
        const QColor picked = QColorDialog::getColor(canvaskit::cssColor(m_colour, Qt::black), this, QString(), QColorDialog::ShowAlphaChannel);
        if (!picked.isValid())
            return;
        // An opaque colour is written as #rrggbb. Otherwise the alpha follows as two hex digits,
        // last as in CSS and not first as in Qt's own form: red at alpha 128 gives #ff000080, at
        // alpha 8 #ff000008.
        setColour(picked.alpha() == 255 ? picked.name() : picked.name(QColor::HexRgb) + QStringLiteral("%1").arg(picked.alpha(), 2, 16, QLatin1Char('0')));
        Q_EMIT colourChosen(m_colour);
    });
    // Runs on Enter and when the focus leaves. Text that is unchanged, or neither a colour nor
    // transparent, puts the stored colour back and emits nothing, so Enter and then leaving the
    // field report one choice, not two.
    connect(m_text, &QLineEdit::editingFinished, this, [this] {
        const QString typed = m_text->text().trimmed();
        if (typed == m_colour || (!canvaskit::cssColor(typed).isValid() && !canvaskit::isTransparent(typed))) {
            m_text->setText(m_colour);
            return;
        }
        setColour(typed);
        Q_EMIT colourChosen(m_colour);
    });
    setColour(colour);
}

void ColourField::setColour(const QString &colour)
{
    m_colour = colour;
    // Text in a focused field is not overwritten, while m_colour and the swatch change all the
    // same.
    if (!m_text->hasFocus())
        m_text->setText(colour);
    paintSwatch();
}

void ColourField::paintSwatch()
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(frame::theme::border(), 1));
    // Transparent has no colour to show, so it is drawn as a white square with a red diagonal.
    if (canvaskit::isTransparent(m_colour)) {
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
        p.setPen(QPen(QColor(0xef4444), 1.5));
        p.drawLine(QPointF(3, 17), QPointF(17, 3));
    } else {
        p.setBrush(canvaskit::cssColor(m_colour, Qt::black));
        p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
    }
    m_swatch->setIcon(QIcon(pixmap));
    m_swatch->setIconSize(QSize(20, 20));
}

} // namespace draw
