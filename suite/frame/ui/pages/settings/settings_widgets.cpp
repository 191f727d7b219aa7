/*
 * Implements the small widgets and helpers that the settings sections are made of. The switch and
 * the avatar paint themselves with theme colours read at paint time. The helpers in the settings
 * namespace return new widgets without a parent, or add behaviour to a field or button the caller
 * already has. What they need to remember sits in the widget itself, such as the echo mode or a
 * dynamic property.
 */
#include "settings_widgets.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace frame {

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

// The knob leaves 3 pixels on each side. At 44 by 24 its diameter is 18, and its left edge is at 3
// when off and at 44 - 18 - 3 = 23 when on.
void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor track = isChecked() ? theme::accent() : theme::border();
    if (!isEnabled())
        track.setAlphaF(0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(track);
    p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    const int d = height() - 6;
    const int x = isChecked() ? width() - d - 3 : 3;
    p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(255, 255, 255, 170));
    p.drawEllipse(QRect(x, 3, d, d));
}

InitialsAvatar::InitialsAvatar(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(size, size);
}

void InitialsAvatar::setInitials(const QString &initials)
{
    if (initials == m_initials)
        return;
    m_initials = initials;
    // The size doesn't depend on the text, so a repaint is enough and the layout needn't be told.
    update();
}

void InitialsAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, theme::step("blue-500"));
    gradient.setColorAt(1, theme::step("violet-600"));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(rect(), m_size * 0.22, m_size * 0.22);
    QFont font = p.font();
    // Integer arithmetic: a size of 64 gives 128 / 5 = 25 pixels. A size below 3 would give 0,
    // which Qt doesn't accept as a pixel size.
    font.setPixelSize(m_size * 2 / 5);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, m_initials);
}

namespace settings {

// Overwrites the caller's pointer with the new layout, which the returned frame owns. The caller
// only has to place the frame.
QFrame *card(QVBoxLayout *&content, const QString &heading, const QString &text)
{
    auto *frame = new QFrame;
    frame->setProperty("role", "card");
    content = new QVBoxLayout(frame);
    content->setContentsMargins(24, 20, 24, 22);
    content->setSpacing(10);
    if (!heading.isEmpty()) {
        auto *title = new QLabel(heading);
        title->setProperty("role", "heading");
        content->addWidget(title);
    }
    if (!text.isEmpty())
        content->addWidget(muted(text));
    return frame;
}

QLabel *muted(const QString &text, const char *objectName)
{
    auto *label = new QLabel(text);
    label->setProperty("role", "muted");
    label->setWordWrap(true);
    if (objectName)
        label->setObjectName(QLatin1String(objectName));
    return label;
}

QLabel *fieldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 13px;"));
    return label;
}

QAction *addEyeButton(QLineEdit *field)
{
    field->setEchoMode(QLineEdit::Password);
    auto *eye = field->addAction(icons::icon(QStringLiteral("eye"), theme::mutedText()), QLineEdit::TrailingPosition);
    eye->setObjectName(field->objectName() + QStringLiteral("-eye"));
    QObject::connect(eye, &QAction::triggered, field, [field, eye] {
        // The echo mode is the only record of the state. The icon shows what the next click will
        // do, so visible text gets the crossed eye.
        const bool show = field->echoMode() == QLineEdit::Password;
        field->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
        eye->setIcon(icons::icon(QLatin1String(show ? "eye-off" : "eye"), theme::mutedText()));
    });
    return eye;
}

// The caller passes the normal text because the button may still show an earlier flash. With 2000
// ms flashes at 0 and 1500, the first timer finds generation 2 instead of 1 and does nothing; the
// second restores the text at 3500.
void flashButton(QPushButton *button, const QString &flash, const QString &normal, int ms)
{
    button->setText(flash);
    // Each flash carries its own generation so an older timer cannot cut a newer one short.
    const int generation = button->property("flashGeneration").toInt() + 1;
    button->setProperty("flashGeneration", generation);
    QPointer<QPushButton> guard(button);
    QTimer::singleShot(ms, button, [guard, normal, generation] {
        if (guard && guard->property("flashGeneration").toInt() == generation)
            guard->setText(normal);
    });
}

} // namespace settings

} // namespace frame
