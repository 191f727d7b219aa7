/*
 * Gives the mail widgets their common look and wording: avatars, buttons with icons, the style
 * sheet, French dates, folder names and the label colour picker. Theme colours are read when a
 * function is called and are baked into its result. After a theme change, the caller therefore has
 * to apply a new styleSheet() and run recolourIcons over its widgets. The latter works because the
 * button builders store the icon's name on the button as a property.
 */
#include "mail_ui_common.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_list.h"
#include "suite/mail/model/mail_time.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace mail {

namespace {
// Written by both button builders and read by recolourIcons; a button without it keeps whatever
// icon it has.
const char *const kIconProperty = "mailIcon";
}

// Passing Enter on to QDialog would click the default button and could close the form while the
// person is still filling it in. Accepting the event also keeps it from going on to a parent.
void FormDialog::keyPressEvent(QKeyEvent *event)
{
    // A field's own Enter has already run when the key gets here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return event->accept();
    QDialog::keyPressEvent(event);
}

QColor avatarColour(const QString &party)
{
    static const char *const steps[] = {"blue-500", "emerald-500", "violet-500", "amber-500", "rose-500"};
    const QString name = mailaddress::displayName(party);
    // The first UTF-16 unit of the display name, modulo five, picks the colour, so a party looks
    // the same everywhere. A name in "A" (65) gives step 0, blue, and one in "B" (66) gives step
    // 1, emerald; an empty name falls back to blue.
    const int code = name.isEmpty() ? 0 : name.at(0).unicode();
    return frame::theme::step(steps[code % 5]);
}

void paintAvatar(QPainter &painter, const QRect &rect, const QString &party)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(avatarColour(party));
    painter.drawEllipse(rect);
    QFont font = painter.font();
    // The initials take 38% of the height but at least 10 pixels: a 40-pixel avatar gets 15, and a
    // 24-pixel one would get 9 and is raised to 10.
    font.setPixelSize(qMax(10, rect.height() * 38 / 100));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignCenter, maillist::initials(party));
    painter.restore();
}

// The button has no parent yet; the caller must put it in a layout or give it one. As it shows no
// text, the tooltip doubles as its accessible name.
QToolButton *iconButton(const QString &icon, const QString &tooltip, const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setProperty(kIconProperty, icon);
    button->setIcon(frame::icons::icon(icon, frame::theme::mutedText()));
    button->setIconSize({18, 18});
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    return button;
}

QPushButton *textButton(const QString &icon, const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    // Without an icon name the property stays unset, and recolourIcons passes the button over.
    if (!icon.isEmpty()) {
        button->setProperty(kIconProperty, icon);
        button->setIcon(frame::icons::icon(icon, frame::theme::text()));
    }
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Redraws the icons of the buttons at any depth below root in the current theme's colours.
void recolourIcons(QWidget *root)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        const QString icon = button->property(kIconProperty).toString();
        if (icon.isEmpty())
            continue;
        const bool primary = button->property("role").toString() == QLatin1String("primary");
        // Apart from primary buttons, the colours repeat the builders' choice: muted for tool
        // buttons, text colour for the rest. A change in iconButton or textButton has to be made
        // here too, or the icons would change shade at the first recolouring.
        const QColor colour = primary ? onAccent()
                              : qobject_cast<QToolButton *>(button) ? frame::theme::mutedText()
                                                                    : frame::theme::text();
        button->setIcon(frame::icons::icon(icon, colour));
    }
}

// For text and icons drawn on an accent fill, such as the compose button: dark on the dark theme,
// white on the light one.
QColor onAccent() { return frame::theme::isDark() ? QColor(0x0f, 0x17, 0x2a) : QColor(Qt::white); }

QString styleSheet()
{
    const QString surface = frame::theme::surface().name(), border = frame::theme::border().name(), back = frame::theme::background().name(),
                  muted = frame::theme::mutedText().name(), accent = frame::theme::accent().name(), text = frame::theme::text().name();
    const QString soft = frame::theme::isDark() ? QStringLiteral("#1e3a5f") : QStringLiteral("#eff6ff");
    const QString raised = frame::theme::isDark() ? QStringLiteral("#273449") : QStringLiteral("#f1f5f9");
    // The placeholders follow the order of the arguments at the end: %1 surface, %2 border, %3
    // background, %4 muted, %5 accent, %6 text, %7 soft, %8 raised, %9 the colour on accent.
    // Reordering either side alone would swap colours without an error. The undo toast has fixed
    // colours and looks the same on both themes.
    return QStringLiteral(R"(
#mailHeader { background: %1; border-bottom: 1px solid %2; }
#mailTitle { border: 1px solid transparent; background: transparent; font-size: 16px; font-weight: 600; padding: 2px 6px; }
#mailTitle:hover { border-color: %2; } #mailTitle:focus { border-color: %5; }
#folderPane { background: %3; border-right: 1px solid %2; }
#folderPane QLabel[role="section"] { color: %4; font-size: 11px; font-weight: 700; letter-spacing: 0.5px; }
#composeButton { background: %5; color: %9; border: none; border-radius: 10px; padding: 10px 14px; font-weight: 600; }
#messageListPanel { background: %1; border-right: 1px solid %2; }
#messageList { background: %1; border: none; outline: none; }
#listHeader QLabel { color: %4; font-size: 12px; }
#listHeader QToolButton:checked { background: %7; }
#listHeader QPushButton { font-size: 12px; font-weight: 600; }
#folderHeading { font-size: 15px; font-weight: 700; color: %6; }
QPushButton[role="chip"] { background: transparent; border: 1px solid %2; border-radius: 13px; padding: 4px 9px; font-size: 12px; }
QPushButton[role="chip"]:checked { background: %7; border-color: %5; color: %5; font-weight: 600; }
#selectionBar { background: %7; border-bottom: 1px solid %2; }
#reader { background: %1; }
#readerToolbar { border-bottom: 1px solid %2; }
#readerSubject { font-size: 20px; font-weight: 700; }
QFrame[role="messageCard"] { background: %1; border: 1px solid %2; border-radius: 12px; }
QLabel[role="chipLabel"] { border-radius: 9px; padding: 1px 8px; font-size: 11px; font-weight: 600; color: white; }
QPushButton[role="attachment"] { background: %8; border: 1px solid %2; border-radius: 8px; padding: 6px 10px; text-align: left; }
#emptyState QLabel[role="heading"] { font-size: 16px; }
#composer { background: %1; border: 1px solid %2; border-radius: 12px; }
#composerTitleBar { background: %8; border-top-left-radius: 12px; border-top-right-radius: 12px; }
#composer QLineEdit[role="bare"] { border: none; background: transparent; padding: 6px 2px; }
#composer QTextEdit#composerBody { border: none; background: %1; padding: 8px 4px; }
#composerToolbar { border-top: 1px solid %2; border-bottom: 1px solid %2; }
QFrame[role="recipientChip"] { background: %7; border: 1px solid %2; border-radius: 11px; }
#undoToast { background: #0f172a; border-radius: 12px; }
#undoToast QLabel { color: white; font-weight: 600; }
#undoToast QPushButton { background: transparent; border: none; color: #93c5fd; font-weight: 700; padding: 4px 8px; }
QSplitter::handle { background: %2; }
)")
        .arg(surface, border, back, muted, accent, text, soft, raised, onAccent().name());
}

namespace {

QString frenchDate(const QString &isoDate, const QString &format)
{
    const qint64 ms = mailtime::toMs(isoDate);
    // A date that cannot be parsed is shown as it was received.
    if (ms == mailtime::invalid)
        return isoDate;
    // The locale is fixed, so day and month names are French whatever the system's language; the
    // time itself is converted to the local zone.
    static const QLocale french(QLocale::French, QLocale::France);
    return french.toString(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime(), format);
}

} // namespace

QString longDate(const QString &isoDate)
{
    return frenchDate(isoDate, QStringLiteral("dddd d MMMM yyyy, HH:mm"));
}

QString shortDate(const QString &isoDate)
{
    return frenchDate(isoDate, QStringLiteral("d MMM yyyy, HH:mm"));
}


QString folderName(const Text &text, const QString &id, const QList<MailFolder> &customFolders)
{
    // These folders are named by translation, "inbox" through the key "folder_inbox". Any other id
    // is left to mailfolders::label, which gets the custom folders.
    if (mailfolders::isSystemFolder(id) || id == mailfolders::snoozed || id == mailfolders::scheduled)
        return text(QStringLiteral("folder_") + id);
    return mailfolders::label(id, customFolders);
}

QString folderIcon(const QString &id)
{
    static const QHash<QString, QString> icons{{"inbox", "inbox"},     {"starred", "star"},  {"sent", "send"},
                                               {"drafts", "file-text"}, {"archive", "archive"}, {"trash", "trash-2"},
                                               {"spam", "shield-alert"}, {"snoozed", "alarm-clock"}, {"scheduled", "clock"}};
    // An id outside the table, such as a custom folder's, gets the plain folder icon.
    return icons.value(id, QStringLiteral("folder"));
}

QStringList labelColours()
{
    // The leading "#" matters: the strings go into style sheets as they are, and colourPicker cuts
    // off the first character to name its swatches, "#ef4444" becoming "swatch-ef4444".
    return {"#ef4444", "#f97316", "#eab308", "#22c55e", "#3b82f6", "#8b5cf6", "#ec4899", "#64748b"};
}

// The row keeps a reference to chosen and writes to it on each click, so the variable must outlive
// the widget. If chosen starts with a colour outside the palette, no swatch is checked and the
// value stays until a click.
QWidget *colourPicker(QString &chosen, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QList<QToolButton *> swatches;
    for (const QString &colour : labelColours()) {
        auto *swatch = new QToolButton;
        swatch->setObjectName(QStringLiteral("swatch-") + colour.mid(1));
        swatch->setCheckable(true);
        swatch->setChecked(colour == chosen);
        swatch->setFixedSize(20, 20);
        swatch->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 10px; border: 2px solid transparent; }"
                                             "QToolButton:checked { border-color: %2; }")
                                  .arg(colour, frame::theme::text().name()));
        // A checkable button toggles itself, so clicking the checked swatch would uncheck it; the
        // loop checks it again and clears the others. setChecked does not emit clicked, so the
        // handler does not call itself.
        QObject::connect(swatch, &QToolButton::clicked, row, [&chosen, colour, swatch, row] {
            chosen = colour;
            for (QToolButton *other : row->findChildren<QToolButton *>())
                other->setChecked(other == swatch);
        });
        // This makes the swatch a child of row, which is how the click handler finds the others.
        layout->addWidget(swatch);
    }
    layout->addStretch();
    return row;
}

} // namespace mail
