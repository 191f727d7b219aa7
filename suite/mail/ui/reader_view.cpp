/*
 * Shows the selected message with its conversation as a column of cards under a toolbar, or a hint
 * when nothing is selected. refresh reads the selection from the store, updates the toolbar and
 * rebuilds the cards only if their text has changed; m_shownId and m_thread remember what the
 * cards show. The toolbar acts on m_shownId, partly through the store and partly through signals.
 * Cards hand links and attachments back to this class. The code here does not listen to the store,
 * so a change shows once refresh has run.
 */
#include "reader_view.h"

#include "mail_body_view.h"
#include "message_card.h"
#include "suite/common/html/html_sanitizer.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_compose.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_store.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail {

// The order of the pages matters: refresh picks the hint as page 0 and the content as page 1 by
// number. The closing refresh needs the stack, the toolbar's widgets and m_cards, so it must stay
// after all of them.
ReaderView::ReaderView(frame::FrameContext &frame, MailStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_text(frame.tr)
{
    setObjectName(QStringLiteral("reader"));
    setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget;
    outer->addWidget(m_stack);

    auto *empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("mail-open"), 56, frame::theme::border()));
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    auto *hint = new QLabel(m_text(u"selectMessage"));
    hint->setObjectName(QStringLiteral("readerEmpty"));
    hint->setProperty("role", "muted");
    hint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(hint);
    emptyColumn->addStretch();
    m_stack->addWidget(empty);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolbar());
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *cardsHost = new QWidget;
    m_cards = new QVBoxLayout(cardsHost);
    m_cards->setContentsMargins(24, 16, 24, 24);
    m_cards->setSpacing(12);
    m_scroll->setWidget(cardsHost);
    column->addWidget(m_scroll, 1);
    m_stack->addWidget(content);

    // Kept as a replaceable function; saveAttachment takes an empty result as a cancelled save.
    chooseSavePath = [this](const QString &name) { return QFileDialog::getSaveFileName(this, m_text(u"saveAttachment"), name); };
    refresh();
}

// Built once and used for every message, so the handlers read m_shownId at the time of the click
// and hold no id of their own. Subject and chips start empty and are filled by updateToolbar.
QWidget *ReaderView::buildToolbar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("readerToolbar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(24, 12, 16, 10);
    column->setSpacing(8);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(2);
    auto add = [&](const QString &icon, QStringView key, const QString &name) {
        QToolButton *button = iconButton(icon, m_text(key), name);
        actions->addWidget(button);
        return button;
    };
    auto current = [this] { return m_shownId; };
    connect(add(QStringLiteral("reply"), u"reply", QStringLiteral("replyButton")), &QToolButton::clicked, this,
            [this, current] { Q_EMIT replyRequested(current()); });
    connect(add(QStringLiteral("reply-all"), u"replyAll", QStringLiteral("replyAllButton")), &QToolButton::clicked, this,
            [this, current] { Q_EMIT replyAllRequested(current()); });
    connect(add(QStringLiteral("forward"), u"forward", QStringLiteral("forwardButton")), &QToolButton::clicked, this,
            [this, current] { Q_EMIT forwardRequested(current()); });
    actions->addSpacing(10);
    m_star = add(QStringLiteral("star"), u"markImportant", QStringLiteral("starButton"));
    connect(m_star, &QToolButton::clicked, this, [this] { m_store.toggleStar(m_shownId); });
    connect(add(QStringLiteral("mail"), u"markUnread", QStringLiteral("unreadButton")), &QToolButton::clicked, this, [this] {
        // The id is copied because m_shownId can change as soon as a refresh runs. Clearing the
        // selection afterwards closes the message, and the next refresh shows the hint.
        const QString id = m_shownId;
        m_store.markRead(id, false);
        m_store.selectEmail({});
    });
    connect(add(QStringLiteral("archive"), u"archive", QStringLiteral("archiveButton")), &QToolButton::clicked, this,
            [this] { m_store.archiveEmail(m_shownId); });
    connect(add(QStringLiteral("trash-2"), u"delete", QStringLiteral("deleteButton")), &QToolButton::clicked, this,
            [this] { Q_EMIT deleteRequested(m_shownId); });
    actions->addSpacing(10);
    m_labelButton = add(QStringLiteral("tag"), u"addLabel", QStringLiteral("labelButton"));
    connect(m_labelButton, &QToolButton::clicked, this, &ReaderView::showLabelMenu);
    connect(add(QStringLiteral("alarm-clock"), u"snooze", QStringLiteral("snoozeButton")), &QToolButton::clicked, this,
            [this] { Q_EMIT snoozeRequested(m_shownId); });
    connect(add(QStringLiteral("printer"), u"print", QStringLiteral("printButton")), &QToolButton::clicked, this, [this] {
        // May be unset, and then the button does nothing.
        if (printRequested)
            printRequested();
    });
    actions->addStretch();
    column->addLayout(actions);
    m_subject = new QLabel;
    m_subject->setObjectName(QStringLiteral("readerSubject"));
    m_subject->setWordWrap(true);
    m_subject->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_subject);
    m_labelChips = new QWidget;
    m_labelChips->setObjectName(QStringLiteral("labelChips"));
    auto *chips = new QHBoxLayout(m_labelChips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    column->addWidget(m_labelChips);
    return bar;
}

// Can be called after any change of the store, however small: it returns early when the cards are
// still right, which keeps the folding and the scroll position. A rebuild puts every card back to
// its initial folding.
void ReaderView::refresh()
{
    const QString id = m_store.state().selectedEmailId;
    const MailMessage *message = id.isEmpty() ? nullptr : m_store.email(id);
    // Covers both no selection and an id the store no longer knows. Forgetting the id and the
    // thread makes the next message build its cards from scratch.
    if (!message) {
        m_shownId.clear();
        m_thread.clear();
        frame::clearLayout(m_cards);
        m_stack->setCurrentIndex(0);
        return;
    }
    m_stack->setCurrentIndex(1);
    // Has to come before the early return below, or a change of star or labels alone would not
    // show.
    updateToolbar(*message);
    QList<MailMessage> thread = m_store.getThread(message->threadId);
    // Flags and labels show in the toolbar; the cards only change with the messages' text.
    auto sameText = [](const MailMessage &a, const MailMessage &b) {
        return a.id == b.id && a.from == b.from && a.to == b.to && a.cc == b.cc && a.body == b.body && a.date == b.date
               && a.attachments == b.attachments;
    };
    // The sizes are compared first because this form of std::equal reads as many elements from
    // m_thread as the new thread has.
    if (id == m_shownId && thread.size() == m_thread.size()
        && std::equal(thread.begin(), thread.end(), m_thread.begin(), sameText))
        return;
    // Must be worked out before m_thread is replaced. It is false after restyle, which empties
    // m_thread.
    const bool sameThread = !m_thread.isEmpty() && !thread.isEmpty() && m_thread.first().threadId == thread.first().threadId;
    m_shownId = id;
    m_thread = std::move(thread);
    frame::clearLayout(m_cards);
    MessageCard *selectedCard = nullptr;
    // A long conversation opens on what matters: the chosen message, the latest and the
    // unread ones among the last three, folded first and last few around them; the runs
    // between wait behind one bar.
    const qsizetype count = m_thread.size();
    auto open = [&](qsizetype i) {
        const MailMessage &m = m_thread.at(i);
        return count <= kAllOpenUpTo || m.id == id || i == count - 1 || (!m.read && i >= count - 3);
    };
    // Never true for the first message or the last three. Say there are ten, more than
    // kAllOpenUpTo, and index 4 is chosen: 0 is a folded card, 1 to 3 go behind a bar, 4 is open,
    // 5 and 6 go behind a second bar, 7 and 8 open only if unread, and 9 is open.
    auto hidden = [&](qsizetype i) { return count > kAllOpenUpTo && !open(i) && i > 0 && i < count - 3; };
    for (qsizetype i = 0; i < count; ++i) {
        if (hidden(i)) {
            // The run goes from i up to but not including end. Setting i to end - 1 lets the
            // loop's own increment go on with the first message after it.
            qsizetype end = i;
            while (end < count && hidden(end))
                ++end;
            m_cards->addWidget(hiddenRun(i, end));
            i = end - 1;
            continue;
        }
        // The count as position appends the card, which works because the stretch is added only
        // after the loop.
        MessageCard *card = addCard(m_thread.at(i), !open(i), m_cards->count());
        if (m_thread.at(i).id == id)
            selectedCard = card;
    }
    m_cards->addStretch();
    // Scrolls only on entering another conversation of several messages, so a rebuild within the
    // same one does not move the page. The call is queued because the new cards have no final
    // place until the layout has run.
    if (!sameThread && selectedCard && m_thread.size() > 1)
        QMetaObject::invokeMethod(this, [this, card = QPointer<MessageCard>(selectedCard)] {
            // Another refresh may have deleted the card before the queued call runs; the QPointer
            // is null then.
            if (card)
                m_scroll->ensureWidgetVisible(card, 0, 16);
        }, Qt::QueuedConnection);
}

// Emptying the remembered state gets refresh past its early return, so the cards are rebuilt
// although no text has changed.
void ReaderView::restyle()
{
    m_shownId.clear();
    m_thread.clear();
    refresh();
}

// The position counts items of the layout, bars included, and is not an index into m_thread. Both
// refresh and an opened bar add their cards here, so each card gets the same connections.
MessageCard *ReaderView::addCard(const MailMessage &message, bool folded, int position)
{
    auto *card = new MessageCard(m_text, message, folded);
    connect(card, &MessageCard::linkActivated, this, &ReaderView::openLink);
    connect(card, &MessageCard::saveRequested, this, &ReaderView::saveAttachment);
    connect(card, &MessageCard::previewRequested, this, &ReaderView::previewAttachment);
    m_cards->insertWidget(position, card);
    return card;
}

// The bar stands for the messages of m_thread from "from" up to but not including "to"; 1 and 4
// give a label with n = 3. The numbers stay valid because whatever replaces m_thread also clears
// the bars.
QWidget *ReaderView::hiddenRun(qsizetype from, qsizetype to)
{
    auto *bar = new QPushButton(m_text(u"olderMessages", {{QStringLiteral("n"), int(to - from)}}));
    bar->setObjectName(QStringLiteral("olderMessages"));
    bar->setProperty("role", "attachment");
    bar->setCursor(Qt::PointingHandCursor);
    connect(bar, &QPushButton::clicked, this, [this, bar, from, to] {
        // Asked for at the click, because opening an earlier bar shifts the later ones. With a
        // card, a bar for three messages, a card and a second bar, the second bar moves from place
        // 3 to 5 once the first has been opened and deleted.
        const int position = m_cards->indexOf(bar);
        bar->hide();
        // Deleted later because this runs inside the bar's own click signal.
        bar->deleteLater();
        for (qsizetype i = from; i < to && i < m_thread.size(); ++i)
            addCard(m_thread.at(i), true, position + int(i - from));
    });
    return bar;
}

// Mail links stay in the program and start a new message; all others go to the frame's link
// opener. path() leaves out what follows the question mark, so only the address is passed on, and
// a link without one does nothing.
void ReaderView::openLink(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
        const QString address = url.path().trimmed();
        if (!address.isEmpty())
            Q_EMIT composeRequested(address);
        return;
    }
    m_frame.links.open(url);
}

// Runs on every refresh with a message, also when the cards stay. refresh calls it before setting
// m_shownId, which works because the chips read that id only when clicked.
void ReaderView::updateToolbar(const MailMessage &message)
{
    m_subject->setText(message.subject.isEmpty() ? m_text(u"noSubject") : message.subject);
    m_star->setToolTip(message.starred ? m_text(u"unmarkImportant") : m_text(u"markImportant"));
    m_star->setIcon(frame::icons::icon(QStringLiteral("star"), message.starred ? frame::theme::step("amber-400") : frame::theme::mutedText()));
    frame::clearLayout(m_labelChips->layout());
    for (const QString &labelId : message.labelIds) {
        for (const MailLabel &label : m_store.state().labels) {
            // An id on the message without a matching label in the store gets no chip.
            if (label.id != labelId)
                continue;
            auto *chip = new QToolButton;
            chip->setObjectName(QStringLiteral("chip-") + label.id);
            chip->setText(label.name + QStringLiteral("  ✕"));
            chip->setToolTip(m_text(u"removeLabel"));
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: white; border-radius: 10px; padding: 2px 10px;"
                                               " font-size: 12px; font-weight: 600; }")
                                    .arg(label.color));
            connect(chip, &QToolButton::clicked, this, [this, labelId] { m_store.removeLabel(m_shownId, labelId); });
            m_labelChips->layout()->addWidget(chip);
        }
    }
    // clearLayout also takes out the stretch, so it is added again each time to keep the chips on
    // the left. The cast relies on buildToolbar having given this widget a QHBoxLayout.
    static_cast<QHBoxLayout *>(m_labelChips->layout())->addStretch();
    m_labelChips->setVisible(!message.labelIds.isEmpty());
}

// popup returns at once and the menu lives on until it closes, hence the heap and
// WA_DeleteOnClose. The actions keep a copy of the label id and not the message pointer, which
// need not outlast this call.
void ReaderView::showLabelMenu()
{
    const MailMessage *message = m_store.email(m_shownId);
    if (!message)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("labelMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_store.state().labels.isEmpty())
        menu->addAction(m_text(u"noLabels"))->setEnabled(false);
    for (const MailLabel &label : m_store.state().labels) {
        QAction *action = menu->addAction(label.name);
        action->setCheckable(true);
        action->setChecked(message->labelIds.contains(label.id));
        // A checkable action flips before it reports, so "on" is the new state: true assigns the
        // label and false removes it.
        connect(action, &QAction::triggered, this, [this, id = label.id](bool on) {
            on ? m_store.assignLabel(m_shownId, id) : m_store.removeLabel(m_shownId, id);
        });
    }
    menu->popup(m_labelButton->mapToGlobal(QPoint(0, m_labelButton->height())));
}

// The layout also holds bars and the closing stretch. The stretch has no widget and a bar fails
// the cast, so both drop out; messages behind an unopened bar are not in the result.
QList<MessageCard *> ReaderView::cards() const
{
    QList<MessageCard *> shown;
    for (int i = 0; i < m_cards->count(); ++i)
        if (auto *card = qobject_cast<MessageCard *>(m_cards->itemAt(i)->widget()))
            shown.append(card);
    return shown;
}

// Goes through m_thread and not the cards, so folded messages and those behind a bar are printed
// too. Sender, recipients and date are plain text and get escaped, while the body is markup and
// goes through the sanitizer instead.
QString ReaderView::printableHtml() const
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(m_subject->text().toHtmlEscaped());
    for (const MailMessage &m : m_thread) {
        html += QStringLiteral("<hr><p><b>%1</b><br>%2 %3<br>%4</p>")
                    .arg(m.from.toHtmlEscaped(), m_text(u"toLabel"), m.to.join(QStringLiteral(", ")).toHtmlEscaped(),
                         longDate(m.date).toHtmlEscaped());
        html += htmlsafe::sanitize(m.body);
    }
    return html;
}

// Prints from a document of its own, so the page does not depend on what is unfolded or scrolled
// into view.
void ReaderView::print(QPrinter &printer) const
{
    QTextDocument document;
    document.setHtml(printableHtml());
    document.print(&printer);
}

// The attachment's name is only the suggestion for the path; an empty path ends the call without a
// message.
void ReaderView::saveAttachment(const MailAttachment &attachment)
{
    const QString path = chooseSavePath ? chooseSavePath(attachment.name) : QString();
    if (path.isEmpty())
        return;
    QSaveFile file(path);
    // The steps run in order and the first failure skips the rest. QSaveFile puts the data in
    // place only on commit, so a failed save leaves a file already at that path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(mailcompose::attachmentBytes(attachment)) < 0 || !file.commit())
        m_frame.dialogs.message(m_text(u"saveFailed", {{QStringLiteral("name"), attachment.name}}));
}

// Data that does not load as a picture opens nothing. The dialog is shown with open, which returns
// at once, so it is made on the heap and deletes itself on closing.
void ReaderView::previewAttachment(const MailAttachment &attachment)
{
    QPixmap picture;
    if (!picture.loadFromData(mailcompose::attachmentBytes(attachment)))
        return;
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("imagePreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(attachment.name);
    auto *layout = new QVBoxLayout(dialog);
    auto *image = new QLabel;
    // Only pictures beyond 900 by 640 are scaled, and small ones are not enlarged. The tighter
    // side decides: 1800 by 1000 has the factors 0.5 and 0.64 and becomes 900 by 500.
    image->setPixmap(picture.width() > 900 || picture.height() > 640 ? picture.scaled(900, 640, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                                                      : picture);
    image->setAlignment(Qt::AlignCenter);
    layout->addWidget(image);
    dialog->open();
}

} // namespace mail
