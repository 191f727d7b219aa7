/*
 * Shows the tracked changes of the editor's document as a list of cards with accept and reject
 * buttons. Each refresh reads the changes afresh into m_changes and then fits m_rows to them, so
 * that row i always shows change i. Buttons hold only that index and look the change up when
 * clicked. The panel never edits its list on a click: the editor's treeChanged signal leads to the
 * base class's changed, and refresh brings the rows up to date.
 */
#include "changes_panel.h"

#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/ui/writer_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace writer {

using richtext::TrackedChange;

namespace {

// Embedded objects appear in the text as a single placeholder character, shown here as a diamond.
// The swap is one for one, so the length stays the same: 80 characters are shown whole, 81 become
// the first 80 and an ellipsis.
QString shownText(const TrackedChange &change)
{
    QString text = change.text;
    text.replace(QChar::ObjectReplacementCharacter, QStringLiteral("◆"));
    return text.size() > ChangesPanel::kShownChars ? text.left(ChangesPanel::kShownChars) + QStringLiteral("…") : text;
}

} // namespace

ChangesPanel::ChangesPanel(richtext::RichTextEditor *editor, QWidget *parent)
    : ReviewPanel(QStringLiteral("writerChangesPanel"), wt(u"changesTitle"), parent), m_editor(editor),
      m_allButtons(new QWidget), m_empty(emptyText(wt(u"changesEmpty")))
{
    auto *row = new QHBoxLayout(m_allButtons);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton *acceptAll = cardButton(wt(u"acceptAll"), QStringLiteral("writerAcceptAll"), QStringLiteral("primary"));
    QPushButton *rejectAll = cardButton(wt(u"rejectAll"), QStringLiteral("writerRejectAll"));
    connect(acceptAll, &QPushButton::clicked, this, [this] { richtext::acceptAllChanges(*m_editor); });
    connect(rejectAll, &QPushButton::clicked, this, [this] { richtext::rejectAllChanges(*m_editor); });
    row->addWidget(acceptAll);
    row->addWidget(rejectAll);
    row->addStretch();
    header()->addWidget(m_allButtons);
    // The empty text stays in the list for good; refresh only shows or hides it.
    list()->insertWidget(0, m_empty);
    connect(m_editor, &richtext::RichTextEditor::treeChanged, this, &ChangesPanel::changed);
}

ChangesPanel::Row ChangesPanel::makeRow(int index)
{
    // The kind keeps its default of -1, which tells refresh that the row has not been styled yet.
    Row row{reviewCard(QStringLiteral("writerChange")), new QLabel, new QLabel};
    auto *line = new QHBoxLayout(row.card);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(8);
    row.sign->setFixedWidth(14);
    row.text->setObjectName(QStringLiteral("changeText"));
    row.text->setWordWrap(true);
    row.text->setTextFormat(Qt::PlainText);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    QPushButton *accept = cardButton(wt(u"acceptChange"), QStringLiteral("changeAccept"));
    QPushButton *reject = cardButton(wt(u"rejectChange"), QStringLiteral("changeReject"));
    // Rows are reused for other changes, so the index is captured and not the change itself. The
    // bounds check covers a click on a row whose change is already gone.
    connect(accept, &QPushButton::clicked, this, [this, index] {
        if (index < m_changes.size())
            richtext::acceptChange(*m_editor, m_changes[index]);
    });
    connect(reject, &QPushButton::clicked, this, [this, index] {
        if (index < m_changes.size())
            richtext::rejectChange(*m_editor, m_changes[index]);
    });
    buttons->addWidget(accept);
    buttons->addWidget(reject);
    line->addWidget(row.sign);
    line->addWidget(row.text, 1);
    line->addLayout(buttons);
    // Goes in before the list's last item, so rows stand in index order and that item stays last.
    list()->insertWidget(list()->count() - 1, row.card);
    return row;
}

void ChangesPanel::refresh()
{
    m_changes = richtext::trackedChanges(m_editor->document());
    // Surplus rows leave from the end, which keeps the indices held by the remaining buttons
    // right: with five rows and three changes, rows 4 and 3 go.
    while (m_rows.size() > m_changes.size()) {
        // Its button may be the one being clicked.
        QFrame *gone = m_rows.takeLast().card;
        // Hiding frees the space at once, while the deletion waits for the event loop.
        gone->hide();
        gone->deleteLater();
    }
    for (int i = 0; i < m_changes.size(); ++i) {
        if (i == m_rows.size())
            m_rows.append(makeRow(i));
        const bool inserted = m_changes[i].kind == TrackedChange::Insertion;
        // The reference is taken after the append above, which may move the rows in memory.
        Row &row = m_rows[i];
        if (row.kind != m_changes[i].kind) {
            row.kind = m_changes[i].kind;
            row.sign->setText(inserted ? QStringLiteral("+") : QStringLiteral("−"));
            row.sign->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px; color: %1;").arg(inserted ? QStringLiteral("#16a34a") : QStringLiteral("#dc2626")));
            row.text->setStyleSheet(inserted ? QStringLiteral("color: #16a34a;") : QStringLiteral("color: #ef4444; text-decoration: line-through;"));
        }
        const QString text = shownText(m_changes[i]);
        // Setting a text again would cost a new layout, so equal texts are skipped.
        if (row.text->text() != text)
            row.text->setText(text);
    }
    setCount(int(m_changes.size()));
    m_empty->setVisible(m_changes.isEmpty());
    m_allButtons->setVisible(!m_changes.isEmpty());
}

} // namespace writer
