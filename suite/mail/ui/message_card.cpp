/*
 * Builds the widget for one message and switches it between folded and unfolded. The constructor
 * lays out header, excerpt and attachments from the record, then hands over to setFolded, which
 * decides what is visible and has makeBody create the body view the first time it is needed. A
 * click on the header leads back to setFolded, the details button to setDetailed. There is no flag
 * for the details: whether m_details is hidden is the state that the button and setFolded read.
 * The attachment buttons only emit signals, so saving and previewing are the receiver's work.
 */
#include "message_card.h"

#include "mail_body_view.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_compose.h"
#include "suite/mail/model/mail_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace mail {

namespace {

// The size is in logical pixels: 38 at a ratio of 1.5 gives a pixmap of 57 by 57 device pixels.
// The ratio is set before the painter opens, so paintAvatar still draws in 38 by 38 coordinates.
QPixmap avatarPixmap(const QString &party, int size, qreal ratio)
{
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined content, so the area the avatar leaves uncovered must be cleared
    // first.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintAvatar(p, QRect(0, 0, size, size), party);
    return pixmap;
}

QString attachmentIcon(const QString &name)
{
    const QString kind = mailcompose::attachmentKind(name);
    if (kind == QLatin1String("image"))
        return QStringLiteral("file-image");
    if (kind == QLatin1String("video"))
        return QStringLiteral("file-video");
    if (kind == QLatin1String("archive"))
        return QStringLiteral("file-archive");
    return QStringLiteral("file-text");
}

} // namespace

MessageCard::MessageCard(const Text &text, const MailMessage &message, bool folded, QWidget *parent)
    : QFrame(parent), m_id(message.id), m_html(message.body)
{
    setObjectName(QStringLiteral("card-") + message.id);
    setProperty("role", "messageCard");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 16);
    column->setSpacing(8);

    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("cardHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(12);
    auto *avatar = new QLabel;
    avatar->setPixmap(avatarPixmap(message.from, 38, devicePixelRatioF()));
    avatar->setToolTip(mailaddress::addressOf(message.from));
    header->addWidget(avatar, 0, Qt::AlignTop);
    auto *who = new QVBoxLayout;
    who->setSpacing(2);
    const ParsedAddress sender = mailaddress::parse(message.from);
    // Name and address are escaped because the label renders HTML. The three values go into one
    // arg call, which replaces all markers in a single pass, so a "%2" inside a sender's name
    // stays as it is.
    auto *name = new QLabel(QStringLiteral("<b>%1</b> <span style='color:%3'>&lt;%2&gt;</span>")
                                .arg(sender.name.toHtmlEscaped(), sender.address.toHtmlEscaped(), frame::theme::mutedText().name()));
    name->setObjectName(QStringLiteral("cardSender"));
    // Without text interaction the label lets mouse presses through to the card, where they fold
    // it.
    name->setTextInteractionFlags(Qt::NoTextInteraction);
    // Narrow readers (the assistant open beside them) wrap the header instead of clipping the card.
    name->setWordWrap(true);
    who->addWidget(name);
    auto *recipientsRow = new QHBoxLayout;
    recipientsRow->setSpacing(4);
    QStringList shownTo;
    for (const QString &party : message.to)
        shownTo.append(mailaddress::displayName(party));
    m_recipients = new QLabel(text(u"toLine") + u' ' + shownTo.join(QStringLiteral(", ")));
    m_recipients->setObjectName(QStringLiteral("cardRecipients"));
    m_recipients->setProperty("role", "muted");
    m_recipients->setWordWrap(true);
    recipientsRow->addWidget(m_recipients);
    m_detailsToggle = new QPushButton(QStringLiteral("▼"));
    m_detailsToggle->setObjectName(QStringLiteral("detailsToggle"));
    m_detailsToggle->setProperty("role", "link");
    m_detailsToggle->setToolTip(text(u"details"));
    recipientsRow->addWidget(m_detailsToggle);
    recipientsRow->addStretch();
    who->addLayout(recipientsRow);
    // The label is rich text with <br> between the lines, so each address list is escaped as a
    // whole; "<" around an address would otherwise be read as a tag.
    QStringList lines{text(u"fromLabel") + u' ' + message.from.toHtmlEscaped(),
                      text(u"toLabel") + u' ' + message.to.join(QStringLiteral(", ")).toHtmlEscaped()};
    if (!message.cc.isEmpty())
        lines.append(text(u"ccLabel") + u' ' + message.cc.join(QStringLiteral(", ")).toHtmlEscaped());
    m_details = new QLabel(lines.join(QStringLiteral("<br>")));
    m_details->setObjectName(QStringLiteral("cardDetails"));
    m_details->setProperty("role", "muted");
    m_details->setTextFormat(Qt::RichText);
    m_details->setWordWrap(true);
    m_details->hide();
    who->addWidget(m_details);
    header->addLayout(who, 1);
    m_date = new QLabel(longDate(message.date));
    m_date->setObjectName(QStringLiteral("cardDate"));
    m_date->setProperty("role", "muted");
    m_date->setStyleSheet(QStringLiteral("font-size: 12px;"));
    // Both forms of the date are worked out once here, and resizeEvent only swaps them.
    m_longDate = m_date->text();
    m_shortDate = shortDate(message.date);
    header->addWidget(m_date, 0, Qt::AlignTop);
    column->addWidget(m_header);
    // isHidden reads the label's own flag, whereas isVisible would also be false while a parent is
    // not shown.
    connect(m_detailsToggle, &QPushButton::clicked, this, [this] { setDetailed(m_details->isHidden()); });

    m_excerpt = new QLabel(maillist::excerpt(message.body, 80) + QStringLiteral("…"));
    m_excerpt->setObjectName(QStringLiteral("cardExcerpt"));
    m_excerpt->setProperty("role", "muted");
    m_excerpt->setWordWrap(true);
    m_excerpt->hide();
    column->addWidget(m_excerpt);

    if (!message.attachments.isEmpty()) {
        m_attachments = attachmentsRow(text, message.attachments);
        column->addWidget(m_attachments);
    }
    // This must stay last: it touches the excerpt, recipients, details, toggle and attachments
    // made above, and for an unfolded card it also creates the body.
    setFolded(folded);
}

// Runs its work once. Later calls return early, so the body view survives folding and is merely
// hidden.
void MessageCard::makeBody()
{
    if (m_body)
        return;
    m_body = new MailBodyView;
    m_body->setBody(m_html);
    connect(m_body, &MailBodyView::linkActivated, this, &MessageCard::linkActivated);
    // The body goes directly below the excerpt and so above the attachments: with header 0,
    // excerpt 1 and attachments 2, it is inserted at 2 and the attachments move to 3. The cast
    // relies on the QVBoxLayout that the constructor installs.
    static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(m_excerpt) + 1, m_body);
}

QWidget *MessageCard::attachmentsRow(const Text &text, const QList<MailAttachment> &attachments)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("attachments"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(8);
    for (const MailAttachment &attachment : attachments) {
        const QString label = attachment.hasContent()
                                  ? QStringLiteral("%1 (%2)").arg(attachment.name, maillist::formatSize(attachment.size))
                                  : attachment.name;
        auto *chip = new QPushButton(frame::icons::icon(attachmentIcon(attachment.name), frame::theme::accent()), label);
        chip->setObjectName(QStringLiteral("attachment-") + attachment.name);
        chip->setProperty("role", "attachment");
        // An attachment without content still gets a chip with its name, but a disabled one with
        // no size, signal or preview.
        chip->setEnabled(attachment.hasContent());
        if (attachment.hasContent()) {
            chip->setToolTip(text(u"saveAttachment"));
            chip->setCursor(Qt::PointingHandCursor);
            // The lambda keeps its own copy of the attachment, since the list passed in may be
            // gone by the time of the click.
            connect(chip, &QPushButton::clicked, this, [this, attachment] { Q_EMIT saveRequested(attachment); });
            if (mailcompose::attachmentKind(attachment.name) == QLatin1String("image")) {
                auto *preview = iconButton(QStringLiteral("image"), text(u"preview"), QStringLiteral("preview-") + attachment.name);
                connect(preview, &QToolButton::clicked, this, [this, attachment] { Q_EMIT previewRequested(attachment); });
                layout->addWidget(preview);
            }
        }
        layout->addWidget(chip);
    }
    layout->addStretch();
    return row;
}

// Can be called again with the same value. The body must exist before its visibility is set, so
// makeBody comes first; a card that has stayed folded has no body to hide.
void MessageCard::setFolded(bool folded)
{
    m_folded = folded;
    if (!folded)
        makeBody();
    if (m_body)
        m_body->setVisible(!folded);
    m_excerpt->setVisible(folded);
    m_recipients->setVisible(!folded && m_details->isHidden());
    m_detailsToggle->setVisible(!folded);
    // Folding closes the details too, so the next unfolding finds them hidden and shows the
    // one-line recipients.
    if (folded)
        m_details->hide();
    if (m_attachments)
        m_attachments->setVisible(!folded);
}

// Swaps the one-line recipients for the full address lines or back. The button that calls this is
// visible only while the card is unfolded.
void MessageCard::setDetailed(bool detailed)
{
    m_details->setVisible(detailed);
    m_recipients->setText(m_recipients->text());
    m_recipients->setVisible(!detailed);
    m_detailsToggle->setText(detailed ? QStringLiteral("▲") : QStringLiteral("▼"));
}

// The switch is strict: a width of 479 gives the short date, 480 the long one.
void MessageCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // A narrow reader (the assistant open beside it) shows the date short rather than clip the card.
    m_date->setText(width() < kNarrowWidth ? m_shortDate : m_longDate);
}

void MessageCard::mousePressEvent(QMouseEvent *event)
{
    // The header's geometry and the event position are both in the card's coordinates, so they
    // compare directly. Presses on the body area or with another button leave the fold state
    // alone.
    if (event->button() == Qt::LeftButton && m_header->geometry().contains(event->position().toPoint()))
        setFolded(!m_folded);
    QFrame::mousePressEvent(event);
}

} // namespace mail
