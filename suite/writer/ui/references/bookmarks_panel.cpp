/*
 * Lists the document's bookmarked passages as clickable rows and keeps the list in step with the
 * editor. Each refresh scans the whole document but rebuilds the rows only if the entries differ.
 * Changes made while the panel is hidden are ignored, and showing it catches up. Clicks leave as
 * signals; the panel does not move the caret or add marks itself.
 */
#include "bookmarks_panel.h"

#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/writer/ui/writer_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace writer {
namespace {

QList<BookmarkEntry> bookmarksOf(const QTextDocument *doc)
{
    QList<BookmarkEntry> out;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            const QString marks = piece.charFormat().stringProperty(richtext::props::Marks);
            // A cheap text test that spares parsing the marks of most pieces. The word may also
            // occur elsewhere in the string, so the type is checked again below.
            if (!marks.contains(QLatin1String("bookmark")))
                continue;
            for (const richtext::Mark &mark : richtext::cachedMarks(marks)) {
                if (mark.type != QLatin1String("bookmark"))
                    continue;
                const QString label = mark.attrs.value(QLatin1String("bookmarkLabel")).toString();
                // A bookmark without a label shows its id. The excerpt is cut before it is
                // trimmed, so it can be shorter than 40 characters.
                out.append({label.isEmpty() ? mark.attrs.value(QLatin1String("bookmarkId")).toString() : label,
                            piece.text().left(40).trimmed(), piece.position()});
            }
        }
    return out;
}

} // namespace

BookmarksPanel::BookmarksPanel(richtext::RichTextEditor *editor, QWidget *parent)
    : ReferencePanel(QStringLiteral("writerBookmarksPanel"), wt(u"bookmarks"), parent), m_editor(editor)
{
    auto *mark = new QPushButton(wt(u"markSelection"));
    mark->setObjectName(QStringLiteral("writerMarkSelection"));
    connect(mark, &QPushButton::clicked, this, &BookmarksPanel::markRequested);
    header()->addWidget(mark);
    connect(editor, &richtext::RichTextEditor::treeChanged, this, [this] {
        if (isVisible())
            refresh();
    });
}

void BookmarksPanel::showEvent(QShowEvent *event)
{
    ReferencePanel::showEvent(event);
    refresh();
}

void BookmarksPanel::refresh()
{
    QList<BookmarkEntry> entries = bookmarksOf(m_editor->document());
    // Positions are part of the comparison, so text typed above a bookmark rebuilds the rows and
    // their click targets. m_built lets the first run through: an empty list equals the initial
    // m_entries, and the empty text would never appear.
    if (m_built && entries == m_entries)
        return;
    m_built = true;
    m_entries = std::move(entries);
    clearRows();
    if (m_entries.isEmpty()) {
        addEmptyText({wt(u"noBookmarks"), wt(u"noBookmarksSelect"), wt(u"noBookmarksMark")});
        return;
    }
    for (const BookmarkEntry &entry : std::as_const(m_entries)) {
        auto *row = new QPushButton;
        row->setObjectName(QStringLiteral("writerBookmarkEntry"));
        row->setProperty("panelRow", true);
        row->setCursor(Qt::PointingHandCursor);
        auto *lines = new QVBoxLayout(row);
        lines->setContentsMargins(8, 4, 8, 4);
        lines->setSpacing(0);
        auto *label = new QLabel(QStringLiteral("🔖 ") + entry.label);
        label->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 12px;"));
        auto *excerpt = new QLabel(entry.excerpt);
        excerpt->setProperty("role", "muted");
        excerpt->setStyleSheet(QStringLiteral("font-size: 11px;"));
        for (QLabel *l : {label, excerpt}) {
            // The labels cover the button, so they must let the mouse through for the row to be
            // clicked.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            lines->addWidget(l);
        }
        // Leaves room for both labels, the 4 px margins above and below, and 2 px to spare.
        row->setMinimumHeight(label->sizeHint().height() + excerpt->sizeHint().height() + 10);
        // Copied for the lambda, since entry refers into m_entries, which the next refresh
        // replaces.
        const int position = entry.position;
        connect(row, &QPushButton::clicked, this, [this, position] { Q_EMIT revealRequested(position, true); });
        // Inserting before the layout's last item keeps that item at the end and the rows in
        // document order.
        rows()->insertWidget(rows()->count() - 1, row);
    }
}

} // namespace writer
