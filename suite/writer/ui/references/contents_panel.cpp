/*
 * Turns the document's headings into clickable rows, either a flat list or a folding tree. A
 * change of the text and the showing of the panel both lead to refresh, which reads the headings
 * and calls build when they differ from the kept ones. Folding a branch calls build directly,
 * since the headings are then unchanged. A row does not move the editor itself: it emits
 * revealRequested with the text position it was built with.
 */
#include "contents_panel.h"

#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/model/references/outline.h"
#include "suite/writer/ui/writer_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {
namespace {

// Tells whether rows built from one list would still be right for the other. Positions count
// because each row keeps its own for the click. The height in the page is compared as an estimated
// page number, so a heading that shifts a little within the same page causes no rebuild.
bool sameHeadings(const QList<richtext::DocumentHeading> &a, const QList<richtext::DocumentHeading> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].level != b[i].level || a[i].text != b[i].text || a[i].position != b[i].position
            || richtext::estimatedPage(a[i].top) != richtext::estimatedPage(b[i].top))
            return false;
    return true;
}

// Blue, violet, emerald, then amber from depth 3.
QColor depthColour(int depth, bool dark)
{
    static const QRgb light[] = {0x2563eb, 0x7c3aed, 0x059669, 0xd97706};
    static const QRgb night[] = {0x60a5fa, 0xa78bfa, 0x34d399, 0xfbbf24};
    // Depths 0, 1 and 2 have their own entry; depth 5, say, gives step 3. Without the limit a deep
    // tree would read past the end of the four colours.
    const int step = depth < 3 ? depth : 3;
    return QColor((dark ? night : light)[step]);
}

} // namespace

// Sets up the header and the signal but makes no rows: these wait for the first showEvent.
// m_insert stays null in the tree form, which is why build tests it.
ContentsPanel::ContentsPanel(richtext::RichTextEditor *editor, Form form, QWidget *parent)
    : ReferencePanel(form == Contents ? QStringLiteral("writerContentsPanel") : QStringLiteral("writerMindMapPanel"),
                     form == Contents ? wt(u"tableOfContents") : wt(u"mindMap"), parent),
      m_editor(editor), m_form(form)
{
    if (form == Contents) {
        auto *insert = new QPushButton(wt(u"insertInDocument"));
        insert->setObjectName(QStringLiteral("writerInsertContents"));
        connect(insert, &QPushButton::clicked, this, [this] {
            m_editor->commands().insertTocNode();
            m_editor->setFocus();
        });
        header()->addWidget(insert);
        m_insert = insert;
    }
    // A hidden panel skips the work on each edit; showEvent catches up when it appears again.
    connect(editor, &richtext::RichTextEditor::treeChanged, this, [this] {
        if (isVisible())
            refresh();
    });
}

void ContentsPanel::showEvent(QShowEvent *event)
{
    ReferencePanel::showEvent(event);
    refresh();
}

// Reads headings down to level 3 for the contents and level 6 for the tree, and rebuilds on a
// difference.
void ContentsPanel::refresh()
{
    QList<richtext::DocumentHeading> headings = richtext::documentHeadings(m_editor->document(), m_form == Contents ? 3 : 6);
    // m_built covers the first run on a text without headings. Both lists are then empty and would
    // count as equal, and the message for an empty document would not appear.
    if (m_built && sameHeadings(headings, m_headings))
        return;
    m_built = true;
    m_headings = std::move(headings);
    build();
}

// Makes one row: a button with labels laid out inside it. An empty prefix or suffix adds no label,
// and an invalid colour leaves the text colour to the surrounding style.
QWidget *ContentsPanel::entry(const richtext::DocumentHeading &heading, int indent, const QString &prefix,
                              const QString &suffix, const QColor &colour)
{
    auto *row = new QPushButton;
    row->setObjectName(QStringLiteral("writerHeadingEntry"));
    row->setProperty("panelRow", true);
    row->setCursor(Qt::PointingHandCursor);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(indent, 3, 6, 3);
    line->setSpacing(6);
    if (!prefix.isEmpty()) {
        auto *level = new QLabel(prefix);
        level->setStyleSheet(QStringLiteral("color: #94a3b8; font-size: 10px; font-weight: 600;"));
        line->addWidget(level);
    }
    auto *text = new QLabel(heading.text);
    text->setObjectName(QStringLiteral("writerHeadingText"));
    text->setStyleSheet(QStringLiteral("font-size: 12px;%1").arg(colour.isValid() ? QStringLiteral(" color: %1;").arg(colour.name())
                                                                                  : QString()));
    text->setMinimumWidth(40);
    line->addWidget(text, 1);
    if (!suffix.isEmpty()) {
        auto *page = new QLabel(suffix);
        page->setProperty("role", "muted");
        page->setStyleSheet(QStringLiteral("font-size: 11px;"));
        line->addWidget(page);
    }
    // Lets the mouse through to the button, so that the whole row reacts as one. This must follow
    // the adding of the labels, since findChildren finds them once the layout has made them
    // children of the row.
    for (QLabel *label : row->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A push button works out its size from its own text and icon, which are empty here, and not
    // from the layout inside it. The minimum height makes room for the label.
    row->setMinimumHeight(text->sizeHint().height() + 8);
    const int position = heading.position;
    connect(row, &QPushButton::clicked, this, [this, position] { Q_EMIT revealRequested(position, false); });
    return row;
}

// Adds a row per node, each followed by its children one depth further in, so the rows come out in
// document order. The left margin grows by 14 a level: 4 at depth 0, 32 at depth 2. The children
// of a folded node are skipped.
void ContentsPanel::addTree(const QList<OutlineNode> &nodes, int depth)
{
    for (const OutlineNode &node : nodes) {
        const richtext::DocumentHeading &heading = m_headings[node.heading];
        auto *holder = new QWidget;
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(depth * 14 + 4, 0, 0, 0);
        line->setSpacing(0);
        auto *toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("writerHeadingToggle"));
        toggle->setAutoRaise(true);
        toggle->setFixedSize(18, 18);
        toggle->setStyleSheet(QStringLiteral("QToolButton { border: none; color: #64748b; font-size: 9px; padding: 0; }"));
        const bool closed = m_closed.contains(node.heading);
        // A heading without children keeps a disabled, blank toggle, so its text lines up with
        // that of its siblings.
        if (node.children.isEmpty()) {
            toggle->setEnabled(false);
        } else {
            toggle->setText(closed ? QStringLiteral("▶") : QStringLiteral("▼"));
            const int index = node.heading;
            connect(toggle, &QToolButton::clicked, this, [this, index] {
                // remove returns true when the index was in the set, so this one test unfolds a
                // closed branch and folds an open one. build is called because refresh would find
                // the same headings and stop.
                if (!m_closed.remove(index))
                    m_closed.insert(index);
                build();
            });
        }
        line->addWidget(toggle);
        line->addWidget(entry(heading, 4, {}, {}, depthColour(depth, dark())), 1);
        rows()->insertWidget(rows()->count() - 1, holder);
        if (!closed)
            addTree(node.children, depth + 1);
    }
}

void ContentsPanel::build()
{
    clearRows();
    if (m_insert)
        m_insert->setVisible(!m_headings.isEmpty());
    if (m_headings.isEmpty()) {
        addEmptyText({wt(u"noHeadingsFound"), m_form == Contents ? wt(u"noHeadingsAdd") : wt(u"noHeadingsAddShort"),
                      wt(u"noHeadingsDocument")});
        return;
    }
    if (m_form == Contents) {
        // The indent is 8 for level 1, 22 for level 2 and 36 for level 3.
        for (const richtext::DocumentHeading &heading : std::as_const(m_headings))
            rows()->insertWidget(rows()->count() - 1,
                                 entry(heading, (heading.level - 1) * 14 + 16 - 8, QStringLiteral("H%1").arg(heading.level),
                                       QString::number(richtext::estimatedPage(heading.top)), {}));
        return;
    }
    // The levels go in the order of m_headings, so the heading index in each outline node can be
    // used on m_headings in addTree.
    QList<richtext::Heading> levels;
    for (const richtext::DocumentHeading &heading : std::as_const(m_headings))
        levels.append({heading.level, heading.text});
    addTree(headingForest(levels), 0);
}

} // namespace writer
