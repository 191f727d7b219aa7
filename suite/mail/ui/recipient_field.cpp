/*
 * Keeps an ordered list of recipient strings and shows it as removable chips beside a text input
 * with a list of suggestions under it. Typed text reaches the list through commitTyped and a
 * picked contact through takeSuggestion; both end in add, which redraws the chips and emits
 * changed. The string list is the truth and the chips are rebuilt from it after every change, so
 * code that alters the list must call rebuildChips too. Keys for the input are caught by the event
 * filter before the line edit sees them, which lets Enter, Escape and the arrows act on the
 * suggestions while focus stays in the input.
 */
#include "recipient_field.h"

#include "mail_ui_common.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/mail/model/mail_address.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail {

RecipientField::RecipientField(const QString &label, const QString &objectName, Suggest suggest, QWidget *parent)
    : QWidget(parent), m_suggest(std::move(suggest))
{
    setObjectName(objectName);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    auto *title = new QLabel(label);
    title->setProperty("role", "muted");
    title->setFixedWidth(30);
    row->addWidget(title);
    m_chips = new QHBoxLayout;
    m_chips->setSpacing(4);
    row->addLayout(m_chips);
    m_input = new QLineEdit;
    m_input->setObjectName(objectName + QStringLiteral("Input"));
    m_input->setProperty("role", "bare");
    m_input->installEventFilter(this);
    row->addWidget(m_input, 1);
    column->addLayout(row);
    m_suggestions = new QListWidget;
    m_suggestions->setObjectName(objectName + QStringLiteral("Suggestions"));
    m_suggestions->setMaximumHeight(180);
    m_suggestions->hide();
    column->addWidget(m_suggestions);
    // textEdited fires for the user's edits but not for setText or clear, so the calls made here
    // and in commitTyped do not come back into this handler. A lone "," leaves an empty string,
    // which add ignores.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.endsWith(u',')) {
            m_input->setText(text.chopped(1));
            commitTyped();
            return;
        }
        updateSuggestions();
    });
    connect(m_suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { takeSuggestion(m_suggestions->row(item)); });
}

// Takes the list as given, without trimming, and does not emit changed: that signal stands for
// edits made in the field itself.
void RecipientField::setRecipients(const QStringList &recipients)
{
    m_recipients = recipients;
    rebuildChips();
}

// Blank input is dropped without a signal. Duplicates are kept, as nothing compares the new entry
// with those already there.
void RecipientField::add(const QString &recipient)
{
    const QString trimmed = recipient.trimmed();
    if (trimmed.isEmpty())
        return;
    m_recipients.append(trimmed);
    rebuildChips();
    Q_EMIT changed();
}

void RecipientField::commitTyped()
{
    // The text must be read before the clear. With the suggestions hidden as well, the next Enter
    // cannot pick a contact meant for the old text.
    const QString typed = m_input->text().trimmed();
    m_input->clear();
    m_suggestions->hide();
    add(typed);
}

void RecipientField::rebuildChips()
{
    frame::clearLayout(m_chips);
    for (int i = 0; i < m_recipients.size(); ++i) {
        auto *chip = new QFrame;
        chip->setObjectName(QStringLiteral("recipientChip"));
        chip->setProperty("role", "recipientChip");
        auto *layout = new QHBoxLayout(chip);
        layout->setContentsMargins(8, 1, 2, 1);
        layout->setSpacing(2);
        auto *name = new QLabel(mailaddress::displayName(m_recipients.at(i)));
        name->setToolTip(m_recipients.at(i));
        name->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent;"));
        layout->addWidget(name);
        auto *remove = iconButton(QStringLiteral("x"), QStringLiteral("×"), QStringLiteral("removeRecipient"));
        remove->setIconSize({12, 12});
        remove->setFixedSize(18, 18);
        // The lambda holds the position, not the address, so that one of two equal recipients can
        // be removed. The position stays right because the chips are rebuilt whenever the list
        // changes.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            m_recipients.removeAt(i);
            rebuildChips();
            Q_EMIT changed();
        });
        layout->addWidget(remove);
        m_chips->addWidget(chip);
    }
}

void RecipientField::updateSuggestions()
{
    m_suggestions->clear();
    const QString typed = m_input->text().trimmed();
    // An empty std::function throws when called, so a field without a suggester gets an empty list
    // instead.
    const QList<MailContact> contacts = typed.isEmpty() || !m_suggest ? QList<MailContact>() : m_suggest(typed);
    for (const MailContact &contact : contacts) {
        // Counts up to 9 are shown as they are and 10 or more as "9+". A count of 0 adds nothing
        // to the line.
        const QString count = contact.sentCount > 9 ? QStringLiteral("9+") : QString::number(contact.sentCount);
        auto *item = new QListWidgetItem(QStringLiteral("%1 — %2%3").arg(
            contact.name, contact.email, contact.sentCount > 0 ? QStringLiteral("  ·  ") + count : QString()));
        // The text to be added travels with the item, apart from the text on show: name and
        // address in angle brackets, or the bare address when the name is empty or merely repeats
        // it.
        item->setData(Qt::UserRole, contact.name != contact.email && !contact.name.isEmpty()
                                        ? QStringLiteral("%1 <%2>").arg(contact.name, contact.email)
                                        : contact.email);
        m_suggestions->addItem(item);
    }
    // Preselecting the first row means Enter takes the best-placed suggestion without an arrow
    // key.
    if (m_suggestions->count() > 0)
        m_suggestions->setCurrentRow(0);
    m_suggestions->setVisible(m_suggestions->count() > 0);
}

void RecipientField::takeSuggestion(int row)
{
    // item() gives null for a row out of range, such as the -1 of a list with no current row.
    QListWidgetItem *item = m_suggestions->item(row);
    if (!item)
        return;
    m_input->clear();
    m_suggestions->hide();
    // The item is still alive here: hiding the list does not empty it, and clearing the input by
    // code does not trigger updateSuggestions.
    add(item->data(Qt::UserRole).toString());
    // A mouse click can move the focus to the list; typing should go on in the input.
    m_input->setFocus();
}

bool RecipientField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_input || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool suggesting = m_suggestions->isVisible() && m_suggestions->count() > 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (suggesting) {
            const int step = key->key() == Qt::Key_Down ? 1 : -1;
            // The selection stops at both ends instead of wrapping: with 3 rows, Down on row 2
            // gives 3, which is clamped back to 2.
            m_suggestions->setCurrentRow(std::clamp(m_suggestions->currentRow() + step, 0, m_suggestions->count() - 1));
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (suggesting)
            takeSuggestion(m_suggestions->currentRow());
        else
            commitTyped();
        // Enter is consumed even when nothing was typed, so it does not travel on to a surrounding
        // dialog and press its default button.
        return true;
    case Qt::Key_Escape:
        // Escape is swallowed just while suggestions are open; otherwise it passes on, for
        // instance to close a dialog.
        if (suggesting) {
            m_suggestions->hide();
            return true;
        }
        break;
    case Qt::Key_Backspace:
        // The raw text is tested, not the trimmed one, so a field holding a single space loses
        // that space first and a chip on the next press.
        if (m_input->text().isEmpty() && !m_recipients.isEmpty()) {
            m_recipients.removeLast();
            rebuildChips();
            Q_EMIT changed();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mail
