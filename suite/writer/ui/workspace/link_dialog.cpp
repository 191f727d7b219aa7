/*
 * Lets the user edit the link mark at the caret in an overlay on the page. The constructor fixes
 * m_range, the text to act on, and fills the fields from the link found there. apply() and
 * removeLink() then make m_range the editor's selection, because the mark commands work on it, and
 * end in finish(). An address that typedLinkAddress() turns down keeps the dialog open with an
 * error. finish() also destroys the dialog, so an instance serves once and callers mustn't use it
 * afterwards.
 */
#include "link_dialog.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/common/richtext/model/url_policy.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>

namespace writer {

using richtext::RichTextEditor;

namespace {

// Returns the attributes of the first link mark, or an empty object, which the callers read as no
// link.
QJsonObject linkAt(const QTextCharFormat &format)
{
    for (const richtext::Mark &mark : richtext::cachedMarks(format.stringProperty(richtext::props::Marks)))
        if (mark.type == QLatin1String("link"))
            return mark.attrs;
    return {};
}

// The run of text around the caret that carries the same link.
QTextCursor wholeLinkAt(const QTextCursor &caret, const QString &href)
{
    // Formatting splits a link into fragments: with "our " at 4 to 8 and a bold "site" at 8 to 12,
    // a caret at 6 gives 4 to 12. A run that ends without reaching the caret is dropped, and the
    // run that holds it ends the loop at the next other fragment. Only the caret's paragraph is
    // searched.
    QList<QTextFragment> linked; // consecutive fragments with that link
    bool holdsCaret = false;
    for (auto it = caret.block().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (linkAt(f.charFormat()).value(QLatin1String("href")).toString() != href) {
            if (holdsCaret)
                break;
            linked.clear();
            continue;
        }
        linked.append(f);
        // Both ends count as inside, so a caret just after the last character still finds the
        // link.
        holdsCaret = holdsCaret || (f.position() <= caret.position() && caret.position() <= f.position() + f.length());
    }
    if (!holdsCaret)
        return caret;
    QTextCursor range(caret);
    range.setPosition(linked.front().position());
    range.setPosition(linked.back().position() + linked.back().length(), QTextCursor::KeepAnchor);
    return range;
}

QJsonObject linkAtCaret(const RichTextEditor &editor)
{
    const QTextCursor caret = editor.textCursor();
    QTextCursor probe(caret);
    // charFormat() looks at the character before the cursor; for a selection starting at 10,
    // position 11 reads its first character.
    if (caret.hasSelection())
        probe.setPosition(caret.selectionStart() + 1);
    return linkAt(probe.charFormat());
}

} // namespace

LinkDialog::LinkDialog(QWidget *page, RichTextEditor *editor)
    : frame::PageOverlay(page, 460, wt(linkAtCaret(*editor).isEmpty() ? u"linkInsertTitle" : u"linkEditTitle")), m_editor(editor)
{
    setObjectName(QStringLiteral("writerLinkDialog"));
    const QTextCursor caret = editor->textCursor();
    const QJsonObject link = linkAtCaret(*editor);
    const QString href = link.value(QLatin1String("href")).toString();
    const bool existing = !href.isEmpty();
    // A selection wins over the link around it. A bare caret outside a link stays an empty range,
    // which makes apply() insert text.
    m_range = caret.hasSelection() || !existing ? caret : wholeLinkAt(caret, href);

    m_address = new QLineEdit(href);
    m_address->setObjectName(QStringLiteral("writerLinkAddress"));
    m_address->setPlaceholderText(QStringLiteral("https://exemple.fr"));
    m_newTab = new QCheckBox(wt(u"linkNewTab"));
    m_newTab->setObjectName(QStringLiteral("writerLinkNewTab"));
    m_newTab->setChecked(link.value(QLatin1String("target")).toString() == QLatin1String("_blank"));
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("writerLinkError"));
    m_error->setProperty("role", "error");
    m_error->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (existing) {
        auto *remove = new QPushButton(wt(u"linkRemove"));
        remove->setObjectName(QStringLiteral("writerLinkRemove"));
        connect(remove, &QPushButton::clicked, this, &LinkDialog::removeLink);
        buttons->addWidget(remove);
    }
    auto *insert = new QPushButton(wt(existing ? u"linkUpdate" : u"linkInsert"));
    insert->setObjectName(QStringLiteral("writerLinkApply"));
    insert->setProperty("role", "primary");
    insert->setDefault(true);
    connect(insert, &QPushButton::clicked, this, &LinkDialog::apply);
    buttons->addWidget(insert);
    body()->addWidget(m_address);
    body()->addWidget(m_newTab);
    body()->addWidget(m_error);
    body()->addLayout(buttons);
    connect(m_address, &QLineEdit::returnPressed, this, &LinkDialog::apply);
    connect(this, &PageOverlay::dismissed, this, &LinkDialog::finish);
    m_address->setFocus();
    m_address->selectAll();
}

bool LinkDialog::apply()
{
    // Clearing the address is another way to remove the link; removeLink() also closes the dialog.
    if (m_address->text().trimmed().isEmpty()) {
        removeLink();
        return true;
    }
    const std::optional<QString> address = richtext::typedLinkAddress(m_address->text());
    if (!address) {
        m_error->setText(wt(u"linkRefused"));
        m_error->show();
        return false;
    }
    QJsonObject attrs{{QStringLiteral("href"), *address}};
    if (m_newTab->isChecked())
        attrs.insert(QStringLiteral("target"), QStringLiteral("_blank"));
    if (m_range.hasSelection()) {
        m_editor->setTextCursor(m_range);
        // In a read-only editor a bare caret matches neither branch, and the dialog just closes.
        m_editor->commands().setMark(QStringLiteral("link"), attrs);
    } else if (!m_editor->isReadOnly()) {
        // Nothing selected: the address itself becomes the linked text.
        QTextCursor step = m_editor->beginStep(false);
        step.setPosition(m_range.position());
        const int start = step.position();
        step.insertText(*address);
        // insertText() leaves the cursor after the text, so going back to start with KeepAnchor
        // selects it: a 19-character address put in at 20 is selected from 39 back to 20.
        step.setPosition(start, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(step);
        m_editor->endStep(step);
        m_editor->setTextCursor(step);
        m_editor->commands().setMark(QStringLiteral("link"), attrs);
    }
    finish();
    return true;
}

void LinkDialog::removeLink()
{
    if (m_range.hasSelection()) {
        m_editor->setTextCursor(m_range);
        m_editor->commands().unsetMark(QStringLiteral("link"));
    }
    finish();
}

void LinkDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        finish();
    else
        frame::PageOverlay::keyPressEvent(event);
}

void LinkDialog::finish()
{
    QTextCursor caret = m_editor->textCursor();
    caret.clearSelection();
    m_editor->setTextCursor(caret);
    m_editor->setFocus();
    hide();
    // Deletion waits for the event loop, since finish() can run inside a click signal from one of
    // the dialog's own buttons; hide() makes it vanish at once.
    deleteLater();
}

} // namespace writer
