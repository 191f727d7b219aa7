/*
 * Makes the small parts of the sign-in pages: labels, fields, buttons and rows from factory
 * functions, and three widget classes with a look of their own. The functions return widgets
 * without a parent, so the caller has to put them into a layout or otherwise own them. Field icons
 * and separator rules carry a mark, a property or an object name, by which refreshFieldIcons()
 * finds them after a theme change. The painted widgets look their colours up at each paint
 * instead.
 */
#include "auth_widgets.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace frame {

namespace auth {
namespace {

const char *kIconName = "authIcon";

// The icon is drawn in the muted colour of this moment. Its name is kept on the action because
// refreshFieldIcons() needs it to draw the icon again in another palette.
void setActionIcon(QAction *action, const QString &name)
{
    action->setProperty(kIconName, name);
    action->setIcon(icons::icon(name, theme::mutedText()));
}

QFrame *rule()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(theme::border().name()));
    // refreshFieldIcons() finds the line by this name to renew its border colour.
    line->setObjectName(QStringLiteral("authRule"));
    return line;
}

} // namespace

// The sheet sets only size and weight; the colour comes from the sheets of the widgets above, so
// the title follows a theme change by itself.
QLabel *pageTitle(const char *objectName, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(objectName));
    label->setProperty("role", "title");
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: 700;"));
    return label;
}

QLabel *pageSubtitle(const char *objectName, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(objectName));
    // The page's sheet matches this role to give the muted colour, so none is written here.
    label->setProperty("role", "muted");
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 15px;"));
    return label;
}

QPushButton *backToLogin(const Translator &tr, Router &router)
{
    QPushButton *back = linkButton("backToLogin");
    back->setText(tr(u"login", u"backToLogin"));
    back->setIcon(icons::icon(QStringLiteral("arrow-left"), theme::accent()));
    back->setIconSize(QSize(15, 15));
    // The button is the context, so the connection ends with it. The router is held by reference
    // and must outlive the button.
    QObject::connect(back, &QPushButton::clicked, back, [&router] { router.push(QStringLiteral("/login")); });
    return back;
}

QLabel *fieldLabel(const QString &text, const char *objectName)
{
    auto *label = new QLabel(text);
    // The name is optional here: with a null objectName the label stays unnamed.
    if (objectName)
        label->setObjectName(QLatin1String(objectName));
    label->setStyleSheet(QStringLiteral("font-size: 13px; font-weight: 600;"));
    return label;
}

QLineEdit *textField(const char *objectName, const QString &placeholder, const QString &icon)
{
    auto *field = new QLineEdit;
    field->setObjectName(QLatin1String(objectName));
    field->setPlaceholderText(placeholder);
    field->setMinimumHeight(44);
    field->setClearButtonEnabled(false);
    // The action starts with an empty icon because setActionIcon() supplies it together with the
    // stored name. The field owns the action, which is how a search from the page finds it.
    setActionIcon(field->addAction(QIcon(), QLineEdit::LeadingPosition), icon);
    return field;
}

// Masks the field and the others at once, then lets one button show or hide them together. The
// field needs its object name beforehand, since the button's is built from it: password gives
// passwordEye.
QAction *addEyeButton(const Translator &tr, QLineEdit *field, const QList<QLineEdit *> &alsoUnmasked)
{
    field->setEchoMode(QLineEdit::Password);
    for (QLineEdit *other : alsoUnmasked)
        other->setEchoMode(QLineEdit::Password);
    QAction *eye = field->addAction(QIcon(), QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("%1Eye").arg(field->objectName()));
    eye->setCheckable(true);
    const QString show = tr(u"login", u"showPassword");
    const QString hide = tr(u"login", u"hidePassword");
    eye->setToolTip(show);
    setActionIcon(eye, QStringLiteral("eye"));
    // The connection lives as long as field, but the other fields are held as plain pointers, so
    // they must exist for as long as the button can be toggled.
    QObject::connect(eye, &QAction::toggled, field, [eye, field, alsoUnmasked, show, hide](bool shown) {
        const auto mode = shown ? QLineEdit::Normal : QLineEdit::Password;
        field->setEchoMode(mode);
        for (QLineEdit *other : alsoUnmasked)
            other->setEchoMode(mode);
        // Icon and tooltip show what the next click does: eye-off and the hide text while the
        // password is visible. Going through setActionIcon() also updates the stored name, so a
        // later theme refresh keeps the right icon.
        setActionIcon(eye, shown ? QStringLiteral("eye-off") : QStringLiteral("eye"));
        eye->setToolTip(shown ? hide : show);
    });
    return eye;
}

void refreshFieldIcons(QWidget *root)
{
    for (QAction *action : root->findChildren<QAction *>()) {
        const QString name = action->property(kIconName).toString();
        // Actions without the property give an empty name and keep the icon they have.
        if (!name.isEmpty())
            setActionIcon(action, name);
    }
    for (QFrame *line : root->findChildren<QFrame *>(QStringLiteral("authRule")))
        line->setStyleSheet(QStringLiteral("background: %1;").arg(theme::border().name()));
}

// The colours are the same in both themes, so these buttons need no restyling. The disabled look
// is the normal gradient at 55 % opacity: #2563eb is 37,99,235 and #4f46e5 is 79,70,229.
QString blueButtonSheet()
{
    return QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2563eb, stop:1 #4f46e5);"
        " color: white; border: none; border-radius: 10px; font-size: 15px; font-weight: 600; padding: 0 18px; }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #3b82f6, stop:1 #6366f1); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1d4ed8, stop:1 #4338ca); }"
        "QPushButton:disabled { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(37,99,235,0.55),"
        " stop:1 rgba(79,70,229,0.55)); color: rgba(255,255,255,0.85); }");
}

// Looks the same enabled and disabled, and has no hover or pressed state. Font, radius and padding
// equal those of blueButtonSheet(), so swapping the two sheets on a button does not change its
// size.
QString greyButtonSheet()
{
    return QStringLiteral(
        "QPushButton, QPushButton:disabled { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #94a3b8,"
        " stop:1 #64748b); color: white; border: none; border-radius: 10px; font-size: 15px; font-weight: 600;"
        " padding: 0 18px; }");
}

// Starts in the blue sheet and without a text, which the caller sets.
QPushButton *submitButton(const char *objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(objectName));
    button->setProperty("role", "primary");
    button->setMinimumHeight(46);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(blueButtonSheet());
    return button;
}

QPushButton *secondaryButton(const char *objectName, const QString &icon)
{
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumHeight(46);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icons::icon(icon));
    button->setIconSize(QSize(18, 18));
    button->setStyleSheet(QStringLiteral("QPushButton { border-radius: 10px; font-size: 15px; font-weight: 600; }"));
    return button;
}

QPushButton *linkButton(const char *objectName)
{
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(objectName));
    // The page's sheet gives this role the accent colour and a transparent background; the
    // button's own sheet adds only the font and the underline, so the colour follows the theme.
    button->setProperty("role", "link");
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { font-weight: 600; font-size: 13px; }"
                                         "QPushButton:hover { text-decoration: underline; }"));
    return button;
}

// The row becomes the parent of both widgets and deletes them with itself. It also replaces the
// style sheet of question. The stretches at both ends keep the pair centred.
QWidget *footerLine(QLabel *question, QPushButton *link)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    question->setProperty("role", "muted");
    question->setStyleSheet(QStringLiteral("font-size: 13px;"));
    layout->addStretch();
    layout->addWidget(question);
    layout->addWidget(link);
    layout->addStretch();
    return row;
}

QWidget *separator(QLabel *word)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    word->setProperty("role", "muted");
    word->setStyleSheet(QStringLiteral("font-size: 12px;"));
    // The word keeps its natural width and the two rules share the rest equally: in a row of 400
    // with a word of 30 and two gaps of 12, each rule gets 173.
    layout->addWidget(rule(), 1);
    layout->addWidget(word);
    layout->addWidget(rule(), 1);
    return row;
}

} // namespace auth

// Keeps the name of the palette step rather than a colour, so each paint takes the shade of the
// current theme.
IconBadge::IconBadge(QString icon, QString paletteStep, QWidget *parent)
    : QWidget(parent), m_icon(std::move(icon)), m_step(std::move(paletteStep))
{
    setFixedSize(52, 52);
}

void IconBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = theme::step(m_step);
    QColor tint = ink;
    // The background is the icon's own colour made faint, with more opacity on dark, where a weak
    // tint would hardly show.
    tint.setAlphaF(theme::isDark() ? 0.22 : 0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
    const int size = 26;
    // Centres the icon: (52 - 26) / 2 leaves 13 pixels on each side.
    painter.drawPixmap((width() - size) / 2, (height() - size) / 2, icons::pixmap(m_icon, size, ink));
}

ConsentBox::ConsentBox(const char *objectName, QWidget *parent)
    : QCheckBox(parent)
{
    setObjectName(QLatin1String(objectName));
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves; without it, the edge that paintEvent()
    // picks by underMouse() could stay out of date.
    setAttribute(Qt::WA_Hover);
}

void ConsentBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is 1.5 wide and centred on the outline, so it reaches 0.75 beyond it. Moving in by 1
    // keeps the stroke inside the widget and leaves a box of 18 by 18.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool on = isChecked();
    // A checked box has the accent edge; an unchecked one is muted under the pointer and
    // border-coloured otherwise, and lighter on dark. Keyboard focus on an unchecked box overrides
    // these with the accent below.
    QColor edge = on ? theme::accent() : (underMouse() ? theme::mutedText() : theme::border());
    if (!on && theme::isDark())
        edge = edge.lighter(140);
    painter.setPen(QPen(hasFocus() && !on ? theme::accent() : edge, 1.5));
    painter.setBrush(on ? theme::accent() : theme::surface());
    painter.drawRoundedRect(box, 5, 5);
    if (on) {
        QPen tick(theme::isDark() ? theme::background() : QColor(Qt::white), 2.2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin);
        painter.setPen(tick);
        // Shares of the box, so the tick scales with it. For the 18-pixel box starting at 1, the
        // stroke runs from about (5.7, 10.4) down to (8.9, 13.6) and up to (14.7, 6.8).
        const QPointF points[] = {{box.left() + box.width() * 0.26, box.top() + box.height() * 0.52},
                                  {box.left() + box.width() * 0.44, box.top() + box.height() * 0.70},
                                  {box.left() + box.width() * 0.76, box.top() + box.height() * 0.32}};
        painter.drawPolyline(points, 3);
    }
}

FormMessage::FormMessage(Kind kind, const char *objectName, QWidget *parent)
    : QLabel(parent), m_kind(kind)
{
    setObjectName(QLatin1String(objectName));
    setProperty("role", kind == Error ? "error" : "notice");
    setWordWrap(true);
    // An error is shown literally, so markup in it appears as typed. A notice is read as rich text
    // and may hold links or emphasis, which means its caller has to escape literal angle brackets
    // and ampersands.
    setTextFormat(kind == Error ? Qt::PlainText : Qt::RichText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    restyle();
    // Stays hidden until showText() brings a text, so an unused message takes no room in the form.
    hide();
}

void FormMessage::showText(const QString &text)
{
    setText(text);
    // An empty text hides the box again, which is how a caller clears an earlier message.
    setVisible(!text.isEmpty());
}

void FormMessage::restyle()
{
    // Soft tints on the dark palette; the margin keeps the box off the button below.
    const bool dark = theme::isDark();
    // These are bare declarations without a selector, so they apply to the label itself. Each ends
    // with a semicolon because the shared part is appended to it below.
    const char *sheet = nullptr;
    if (m_kind == Error)
        sheet = dark ? "background: rgba(239,68,68,0.14); color: #fca5a5; border: 1px solid rgba(248,113,113,0.38);"
                     : "background: #fef2f2; color: #b91c1c; border: 1px solid #fecaca;";
    else
        sheet = dark ? "background: rgba(16,185,129,0.14); color: #6ee7b7; border: 1px solid rgba(52,211,153,0.38);"
                     : "background: #ecfdf5; color: #047857; border: 1px solid #a7f3d0;";
    setStyleSheet(QLatin1String(sheet) + QStringLiteral(" border-radius: 10px; padding: 10px 12px; font-size: 13px;")
                  + (m_kind == Error ? QStringLiteral(" margin-bottom: 14px;") : QStringLiteral(" margin-bottom: 24px;")));
}

} // namespace frame
