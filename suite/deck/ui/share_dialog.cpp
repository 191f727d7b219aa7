/*
 * Builds a dialog of three blocks, an invitation row, the people with access and link sharing,
 * above a footer. The constructor calls one builder per block; the builders create the member
 * widgets that sendInvitation, refreshLink and publicLink then rely on, so refreshLink may run
 * only after them. The sharing state has no field of its own: it is the checked state of the
 * public button plus the text in the read-only link field. Toggling that button or showing the
 * dialog rewrites the link.
 */
#include "share_dialog.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

namespace deck {

namespace {

// Start of the demo link; refreshLink adds the path and a random ending.
const QString kShareBase = QStringLiteral("https://nimbeo.eu");
// Shown in the user's own row of the access list.
const QString kDemoAddress = QStringLiteral("demo@nimbeo.example");

// One fixed row of the access list. The colour goes unchecked into a style sheet, so it must be
// written in a form Qt style sheets accept.
struct Person
{
    QString initials;
    QString name;
    QString address;
    QString colour;
    bool online;
};

// The radius of 16 is half the 32 pixel side, which makes the label a circle; a new size needs
// both numbers changed. The label has no parent until a layout takes it in.
QLabel *avatar(const QString &initials, const QString &colour)
{
    auto *label = new QLabel(initials);
    label->setFixedSize(32, 32);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 16px; font-weight: 600; font-size: 12px; }").arg(colour));
    return label;
}

// The text gets no font here: the "role" property is there for a style sheet to select on.
QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("role", "heading");
    return label;
}

// Draws six characters from 36, about 2.2 billion combinations. bounded(36) yields 0 to 35, so the
// array's closing null is not picked. Nothing remembers earlier endings, so a repeat is possible.
QString randomSuffix()
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix.append(QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]));
    return suffix;
}

} // namespace

// The frame is kept by reference and must outlive the dialog. The title is read once, here, so a
// later renaming of the deck does not reach an open dialog.
ShareDialog::ShareDialog(frame::FrameContext &frame, const QString &deckTitle, QWidget *parent) : QDialog(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("deckShareDialog"));
    setWindowTitle(tr(u"shareTitle"));
    setMinimumWidth(480);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    auto *title = new QLabel(tr(u"shareTitle"));
    title->setProperty("role", "title");
    auto *subtitle = new QLabel(deckTitle.isEmpty() ? frame.tr(u"common", u"untitled") : deckTitle);
    subtitle->setObjectName(QStringLiteral("deckShareDeckTitle"));
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(frame::theme::mutedText().name()));
    column->addWidget(title);
    column->addWidget(subtitle);
    column->addWidget(buildInvitation());
    column->addWidget(buildAccess());
    column->addWidget(buildLinkSharing());
    column->addStretch(1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    auto *close = new QPushButton(tr(u"shareClose"));
    close->setObjectName(QStringLiteral("deckShareClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Until decks are shared for real, the footer's invitation leads back to the address.
    auto *invite = new QPushButton(tr(u"shareInvite"));
    invite->setObjectName(QStringLiteral("deckShareFooterInvite"));
    connect(invite, &QPushButton::clicked, this, [this] { m_address->setFocus(); });
    footer->addWidget(close);
    footer->addWidget(invite);
    column->addLayout(footer);
    // Needs the widgets of buildLinkSharing. The private button was checked before anything
    // listened, so this call is what first hides the link row.
    refreshLink();
}

// Hides QObject::tr within this class, so a plain tr(u"...") looks the key up among the deck's
// texts.
QString ShareDialog::tr(const char16_t *key) const { return m_frame.tr(u"deck", QStringView(key)); }

// Creates m_address and m_sent, which the footer button and sendInvitation use. The Return key in
// the field and the send button lead to the same slot.
QWidget *ShareDialog::buildInvitation()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    column->addWidget(heading(tr(u"shareInviteTitle")));
    auto *row = new QHBoxLayout;
    m_address = new QLineEdit;
    m_address->setObjectName(QStringLiteral("deckShareAddress"));
    m_address->setPlaceholderText(tr(u"shareAddress"));
    auto *role = new QComboBox;
    role->setObjectName(QStringLiteral("deckShareRole"));
    role->addItems({tr(u"roleEditor"), tr(u"roleViewer")});
    auto *send = new QPushButton(tr(u"shareSend"));
    send->setObjectName(QStringLiteral("deckShareSend"));
    connect(send, &QPushButton::clicked, this, &ShareDialog::sendInvitation);
    connect(m_address, &QLineEdit::returnPressed, this, &ShareDialog::sendInvitation);
    row->addWidget(m_address, 1);
    row->addWidget(role);
    row->addWidget(send);
    column->addLayout(row);
    m_sent = new QLabel(tr(u"invitationSent"));
    m_sent->setObjectName(QStringLiteral("deckShareSent"));
    m_sent->setStyleSheet(QStringLiteral("color: %1;").arg(frame::theme::step(u"green-600").name()));
    // Hidden explicitly, so showing the dialog does not reveal it along with its siblings.
    m_sent->setVisible(false);
    column->addWidget(m_sent);
    return box;
}

// Lists the user first, then the sample people, through one row builder.
QWidget *ShareDialog::buildAccess()
{
    const QList<Person> people{
        {QStringLiteral("CM"), QStringLiteral("Claire Martin"), QStringLiteral("claire.martin@nimbeo.example"), QStringLiteral("#8b5cf6"), true},
        {QStringLiteral("HB"), QStringLiteral("Hugo Bernard"), QStringLiteral("hugo.bernard@nimbeo.example"), QStringLiteral("#0ea5e9"), true},
        {QStringLiteral("LD"), QStringLiteral("Léa Dubois"), QStringLiteral("lea.dubois@nimbeo.example"), QStringLiteral("#10b981"), false},
    };
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("deckShareAccess"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    // The user's own row is not in the list, hence the one added: three people give a count of 4.
    column->addWidget(heading(m_frame.tr(u"deck", u"shareAccess", {{QStringLiteral("count"), QString::number(people.size() + 1)}})));
    const QColor muted = frame::theme::mutedText();
    // Captures the layout and colour by reference, so it may be called only inside this function.
    // An online person's detail line reads "address · online", any other just the address.
    auto addRow = [&](QLabel *picture, const QString &name, const QString &address, bool online, QWidget *trailing) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(picture);
        auto *text = new QVBoxLayout;
        text->setSpacing(0);
        text->addWidget(new QLabel(name));
        auto *detail = new QLabel(online ? address + QStringLiteral(" · ") + tr(u"online") : address);
        detail->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(muted.name()));
        text->addWidget(detail);
        row->addLayout(text, 1);
        row->addWidget(trailing);
        column->addLayout(row);
    };
    // The owner gets a plain label where the others get a role choice.
    auto *owner = new QLabel(tr(u"ownerRole"));
    owner->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name()));
    addRow(avatar(tr(u"me").left(2), frame::theme::step(u"orange-500").name()), tr(u"me"), kDemoAddress, true, owner);
    for (const Person &person : people) {
        auto *role = new QComboBox;
        role->addItems({tr(u"roleEditor"), tr(u"roleViewer"), tr(u"roleRemove")});
        addRow(avatar(person.initials, person.colour), person.name, person.address, person.online, role);
    }
    return box;
}

// Creates m_public, m_linkRow, m_link and m_copy, which refreshLink and publicLink read without a
// null check.
QWidget *ShareDialog::buildLinkSharing()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    column->addWidget(heading(tr(u"linkSharing")));
    auto *choice = new QHBoxLayout;
    // A button group is exclusive by default, so checking one button unchecks the other. It is no
    // widget and no layout adopts it, so the box is its parent.
    auto *group = new QButtonGroup(box);
    auto *isPrivate = new QPushButton(tr(u"linkPrivate"));
    isPrivate->setObjectName(QStringLiteral("deckSharePrivate"));
    m_public = new QPushButton(tr(u"linkPublic"));
    m_public->setObjectName(QStringLiteral("deckSharePublic"));
    for (QPushButton *button : {isPrivate, m_public}) {
        button->setCheckable(true);
        group->addButton(button);
        choice->addWidget(button);
    }
    const QString accent = frame::theme::step(u"orange-500").name();
    for (QPushButton *button : {isPrivate, m_public})
        button->setStyleSheet(QStringLiteral("QPushButton:checked { background: %1; border-color: %1; color: white; }").arg(accent));
    isPrivate->setChecked(true);
    choice->addStretch(1);
    column->addLayout(choice);
    // A widget of its own around the field, the button and the hint, so that one setVisible call
    // hides all three.
    m_linkRow = new QWidget;
    auto *linkColumn = new QVBoxLayout(m_linkRow);
    linkColumn->setContentsMargins(0, 0, 0, 0);
    auto *linkLine = new QHBoxLayout;
    m_link = new QLineEdit;
    m_link->setObjectName(QStringLiteral("deckShareLink"));
    m_link->setReadOnly(true);
    m_copy = new QPushButton(tr(u"copyLink"));
    m_copy->setObjectName(QStringLiteral("deckShareCopy"));
    connect(m_copy, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(m_link->text());
        m_copy->setText(tr(u"linkCopied"));
        // With m_copy as the context object, the callback is dropped if the dialog is destroyed
        // within the two seconds.
        QTimer::singleShot(2000, m_copy, [this] { m_copy->setText(tr(u"copyLink")); });
    });
    linkLine->addWidget(m_link, 1);
    linkLine->addWidget(m_copy);
    linkColumn->addLayout(linkLine);
    auto *hint = new QLabel(tr(u"linkHint"));
    hint->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()));
    linkColumn->addWidget(hint);
    column->addWidget(m_linkRow);
    // Listening to one button is enough: choosing the private one unchecks this one and so fires
    // toggled too.
    connect(m_public, &QPushButton::toggled, this, &ShareDialog::refreshLink);
    return box;
}

// An address of blanks only, such as "   ", does nothing and stays in the field. Any other text is
// accepted without a check of its form; the field is emptied and the confirmation shows for three
// seconds.
void ShareDialog::sendInvitation()
{
    if (m_address->text().trimmed().isEmpty())
        return;
    m_address->clear();
    m_sent->setVisible(true);
    QTimer::singleShot(3000, m_sent, [this] { m_sent->setVisible(false); });
}

// While public, each call makes a new ending, so the link changes with every call. While private,
// the old text stays in the hidden field, which is why publicLink tests the button first.
void ShareDialog::refreshLink()
{
    m_linkRow->setVisible(m_public->isChecked());
    if (m_public->isChecked())
        m_link->setText(kShareBase + QStringLiteral("/deck/share/demo-") + randomSuffix());
}

QString ShareDialog::publicLink() const { return m_public->isChecked() ? m_link->text() : QString(); }

// Runs before the base class so the link row is already right when the dialog appears. A dialog
// reopened while public shows a new link.
void ShareDialog::showEvent(QShowEvent *event)
{
    refreshLink();
    QDialog::showEvent(event);
}

} // namespace deck
