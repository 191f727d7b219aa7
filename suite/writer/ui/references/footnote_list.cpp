/*
 * Keeps a row per footnote reference in step with the text. The ids and their order come from the
 * document's DocumentNumbers, whose footnotesChanged signal runs rebuild; the texts live apart in
 * m_texts, keyed by id, and typing in a row writes there and emits edited. Deletion goes round
 * through the document: removeNote takes out the reference, and the row goes when rebuild sees
 * that its id is missing.
 */
#include "footnote_list.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/common/richtext/editor/document_numbers.h"
#include "suite/common/richtext/editor/rich_text_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {

using richtext::DocumentNumbers;

FootnoteList::FootnoteList(richtext::RichTextEditor *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerFootnotes"));
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 8);
    column->setSpacing(4);
    m_heading = new QLabel(wt(u"footnotesHeading"));
    m_heading->setObjectName(QStringLiteral("writerFootnotesHeading"));
    column->addWidget(m_heading);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(2);
    column->addLayout(m_rowsLayout);
    connect(&DocumentNumbers::of(editor->document()), &DocumentNumbers::footnotesChanged, this, &FootnoteList::rebuild);
    setDark(false);
    // rebuild returns early while the ids are still the empty list it starts with, so it would not
    // hide a list without notes; that has to happen here.
    hide();
}

// Replaces the texts first, because rows made by rebuild read them. Existing fields are set by
// hand, as rebuild stops when the ids are unchanged. An id without a stored text gets an empty
// field.
void FootnoteList::setStored(const QJsonValue &stored)
{
    m_texts = footnoteTexts(stored);
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        it->text->setText(m_texts.value(it.key()));
    rebuild();
}

// Asks the document for the ids rather than using m_ids, so the entries follow its present order.
// m_texts may also hold texts of notes no longer referenced.
QList<FootnoteEntry> FootnoteList::entries() const
{
    return footnoteEntries(DocumentNumbers::of(m_editor->document()).footnoteIds(), m_texts);
}

// Returns null for an id without a row, since value then gives a default Row.
QLineEdit *FootnoteList::textField(const QString &id) const { return m_rows.value(id).text; }

// Makes the widgets of one note. The row has no parent until rebuild puts it into the layout.
FootnoteList::Row FootnoteList::makeRow(const QString &id)
{
    Row row;
    row.widget = new QWidget;
    auto *line = new QHBoxLayout(row.widget);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    row.number = new QLabel;
    row.number->setObjectName(QStringLiteral("writerFootnoteNumber"));
    // Plain text: a rich-text label lays out a document of its own at every size request.
    row.number->setTextFormat(Qt::PlainText);
    row.number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row.number->setFixedSize(22, 20); // a fixed box: renumbering asks nothing of the layout
    row.text = new QLineEdit(m_texts.value(id));
    row.text->setObjectName(QStringLiteral("writerFootnoteText"));
    row.text->setPlaceholderText(wt(u"footnotePlaceholder"));
    // textEdited fires for the user's typing but not for setText, so loading texts in setStored
    // does not count as an edit.
    connect(row.text, &QLineEdit::textEdited, this, [this, id](const QString &text) {
        m_texts.insert(id, text);
        Q_EMIT edited();
    });
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("writerFootnoteRemove"));
    remove->setText(QStringLiteral("×"));
    remove->setToolTip(wt(u"footnoteRemove"));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this, id] { removeNote(id); });
    line->addWidget(row.number);
    line->addWidget(row.text, 1);
    line->addWidget(remove);
    return row;
}

// Brings the rows in line with the ids: first drops those that are gone, then walks the new order.
// When a, b, c becomes a, c, the row of b goes and c stays in place but changes its number from 3
// to 2.
void FootnoteList::rebuild()
{
    const QStringList ids = DocumentNumbers::of(m_editor->document()).footnoteIds();
    if (ids == m_ids)
        return;
    m_ids = ids;
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (ids.contains(it.key())) {
            ++it;
            continue;
        }
        // Deleting the row widget takes its label, field and button along and frees its place in
        // the layout. The text stays in m_texts, where makeRow finds it if the reference returns.
        delete it->widget;
        it = m_rows.erase(it);
    }
    for (int i = 0; i < ids.size(); ++i) {
        // The hash adds an empty Row for an unknown id, and its null widget marks it as new.
        // makeRow must not add to m_rows, or this reference could become invalid.
        Row &row = m_rows[ids[i]];
        if (!row.widget)
            row = makeRow(ids[i]);
        // Rows keep their fields (and the focus) while they move.
        if (m_rowsLayout->indexOf(row.widget) != i) {
            // A new row has index -1 and comes here too; removing a widget that is not in the
            // layout does nothing.
            m_rowsLayout->removeWidget(row.widget);
            m_rowsLayout->insertWidget(i, row.widget);
        }
        row.number->setText(QString::number(i + 1));
    }
    setVisible(!ids.isEmpty());
}

// Does nothing when the id is not in the text. The reference takes up one character, so selecting
// from its position to the next covers it.
void FootnoteList::removeNote(const QString &id)
{
    const int position = DocumentNumbers::of(m_editor->document()).footnotePosition(id);
    if (position < 0)
        return;
    QTextCursor cursor = m_editor->beginStep(false);
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_editor->endStep(cursor);
}

// Sets the whole style sheet anew, so it can be called at each change of mode. The three colours
// fill the borders, the muted text and the field text; the blue number and the red hover are the
// same in both modes.
void FootnoteList::setDark(bool dark)
{
    setStyleSheet(QStringLiteral("#writerFootnotes { border-top: 1px solid %1; }"
                                 "#writerFootnotesHeading { color: %2; font-size: 12px; font-weight: 600; padding-top: 4px; }"
                                 "#writerFootnoteNumber { color: #2563eb; font-size: 10px; font-weight: 700; padding-top: 1px; }"
                                 "QLineEdit { background: transparent; border: 1px solid transparent; border-radius: 4px; "
                                 "padding: 2px 4px; font-size: 12px; color: %3; }"
                                 "QLineEdit:hover, QLineEdit:focus { border-color: %1; }"
                                 "QToolButton { color: %2; border: none; font-size: 14px; padding: 0 4px; }"
                                 "QToolButton:hover { color: #dc2626; }")
                      .arg(dark ? QStringLiteral("#334155") : QStringLiteral("#e2e8f0"),
                           dark ? QStringLiteral("#94a3b8") : QStringLiteral("#64748b"),
                           dark ? QStringLiteral("#e2e8f0") : QStringLiteral("#1e293b")));
}

} // namespace writer
