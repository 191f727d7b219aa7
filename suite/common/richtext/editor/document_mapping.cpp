/*
 * Carries rich text both ways between a tree of nodes and the flat run of blocks in a
 * QTextDocument. Writing walks the tree and stores type, attributes and container chain in the
 * formats; tables become text tables, and hard breaks and atoms become single special characters.
 * Reading collects leaves and tables in document order with their chains, then rebuilds the
 * nesting by comparing container keys of neighbours. The stored properties link the two
 * directions, so a change on one side needs its match on the other. BlockStyler has to run after
 * the blocks are written, since it works from the stored containers.
 */
#include "document_mapping.h"

#include "block_style.h"
#include "drop_caps.h"
#include "suite/common/json_fields.h"
#include "suite/common/richtext/model/schema.h"
#include "text_properties.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

namespace richtext {
namespace {

// Stands for an atom in the text; which atom it is lies in the character format, not in the
// character.
const QChar kObject = QChar::ObjectReplacementCharacter;
const QChar kLine = QChar::LineSeparator;

// These types make no text block of their own: they live on as entries in the chains of their
// leaves. Tables are missing here because they are written as a QTextTable.
bool isContainer(const QString &type)
{
    static const QStringList containers{QStringLiteral("blockquote"), QStringLiteral("bulletList"),
                                        QStringLiteral("orderedList"), QStringLiteral("taskList"),
                                        QStringLiteral("listItem"), QStringLiteral("taskItem")};
    return containers.contains(type);
}

// Keeps the text inside one block and free of characters that reading back would take for atoms or
// breaks. The replacements are ordered: a U+2028 already in the text becomes a space before
// newlines of code turn into U+2028, or the new breaks would be wiped out too.
QString cleanText(QString text, bool code)
{
    // Characters the text engine gives a meaning of its own.
    text.replace(kObject, QChar(0xfffd));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(kLine, QLatin1Char(' '));
    if (code) {
        // Goes first so that a Windows line end gives one break: "a\r\nb" becomes a, U+2028, b.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\n'), kLine);
    } else {
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return text;
}

// Appends blocks at its cursor, depth first. Call write() and then finish() with the same path, so
// that a block left over behind a last table is marked. The two flags tell whether the cursor's
// block is still free to take the next leaf.
class TreeWriter
{
public:
    TreeWriter(QTextCursor cursor, bool fresh) : m_cursor(std::move(cursor)), m_fresh(fresh) {}

    void write(const QList<Node> &blocks, const QJsonArray &path)
    {
        for (const Node &block : blocks)
            walk(block, path);
    }
    // A frame must end with a block; one left unused after a table is a gap.
    void finish(const QJsonArray &path)
    {
        // Fresh without a table before it means that nothing was written; the block then keeps the
        // format it has.
        if (m_fresh && m_afterTable)
            markGap(path);
    }
    QTextCursor &cursor() { return m_cursor; }

private:
    void walk(const Node &node, const QJsonArray &path)
    {
        if (isContainer(node.type)) {
            QJsonArray inner = path;
            // The entry gets a new key here, once for the container, and its leaves share it. Two
            // bullet lists in a row thus differ by key and do not melt into one when read back. A
            // container without content leaves no trace.
            inner.append(containerEntry(node.type, node.attrs));
            for (const Node &child : node.content)
                walk(child, inner);
        } else if (node.type == QLatin1String("table")) {
            writeTable(node, path);
        } else {
            writeLeaf(node, path);
        }
    }

    void startBlock(const QTextBlockFormat &format, const QTextCharFormat &chars)
    {
        // A free block is reused; inserting another would leave an empty paragraph at the start of
        // the document or cell, or behind a table.
        if (m_fresh) {
            m_cursor.setBlockFormat(format);
            m_cursor.setBlockCharFormat(chars);
        } else {
            m_cursor.insertBlock(format, chars);
        }
        m_fresh = false;
        m_afterTable = false;
    }

    void markGap(const QJsonArray &path)
    {
        // The path is kept so that text typed into the gap later is read back inside the same
        // containers.
        m_cursor.setBlockFormat(blockFormat(props::gapType(), {}, path.isEmpty() ? QString() : json::compact(path)));
    }

    void writeLeaf(const Node &node, const QJsonArray &path)
    {
        const QString pathText = path.isEmpty() ? QString() : json::compact(path);
        // The block's character format carries no marks, so an empty block starts out plain.
        startBlock(blockFormat(node.type, node.attrs, pathText), charFormat({}, node.type, node.attrs, pathText));
        const NodeSpec *spec = nodeSpec(node.type);
        // A block atom is one object character alone in its block; its content, if any, is not
        // written.
        if (spec && spec->atom) {
            m_cursor.insertText(QString(kObject), atomFormat(node));
            return;
        }
        const bool code = node.type == QLatin1String("codeBlock");
        for (const Node &child : node.content) {
            if (child.isText())
                m_cursor.insertText(cleanText(child.text, code), charFormat(child.marks, node.type, node.attrs, pathText));
            else if (child.type == QLatin1String("hardBreak"))
                m_cursor.insertText(QString(kLine), charFormat(child.marks, node.type, node.attrs, pathText));
            else
                m_cursor.insertText(QString(kObject), atomFormat(child));
        }
    }

    // Works in steps that depend on each other: place the cells on a grid, insert a table of that
    // size, fill the cells, merge the spans, and move the cursor behind the table.
    void writeTable(const Node &table, const QJsonArray &path)
    {
        // Lay the cells out on a grid to know the columns and where merged cells start.
        QList<QList<bool>> taken;
        // Row and column are places on the grid, not indexes into the row's content. The pointer
        // reaches into the table node, which outlives this list.
        struct Placed
        {
            int row, column;
            const Node *cell;
        };
        QList<Placed> placed;
        int columns = 0;
        const int rows = int(table.content.size());
        // With A (rowspan 2) and B in the first row and C in the second, A takes (0,0) and (1,0),
        // B takes (0,1), and C is pushed to (1,1). The table gets two columns.
        for (int r = 0; r < rows; ++r) {
            if (taken.size() <= r)
                taken.resize(r + 1);
            int c = 0;
            for (const Node &cell : table.content[r].content) {
                // Steps over slots that a cell from a row above reaches down into.
                while (c < taken[r].size() && taken[r][c])
                    ++c;
                const int colspan = qMax(1, cell.attr(QLatin1String("colspan")).toInt(1));
                // Cut to the rows that are left: a rowspan of 5 in the second of three rows counts
                // as 2. Missing or zero spans count as 1.
                const int rowspan = qBound(1, cell.attr(QLatin1String("rowspan")).toInt(1), rows - r);
                for (int rr = r; rr < r + rowspan; ++rr) {
                    if (taken.size() <= rr)
                        taken.resize(rr + 1);
                    if (taken[rr].size() < c + colspan)
                        taken[rr].resize(c + colspan);
                    for (int cc = c; cc < c + colspan; ++cc)
                        taken[rr][cc] = true;
                }
                placed.append({r, c, &cell});
                c += colspan;
                columns = qMax(columns, c);
            }
        }
        // The free block stays in front of the table, so it is marked as a gap, which reads back
        // as nothing while it is empty.
        if (m_fresh)
            markGap(path);
        // Stored column widths: a cell's list covers the columns it spans.
        QList<double> widths(qMax(1, columns), 0);
        for (const Placed &p : placed) {
            const QJsonArray list = p.cell->attr(QLatin1String("colwidth")).toArray();
            // Zero means unknown, and the first positive width for a column wins. A cell at column
            // 1 with the list [120, 0] sets column 1 to 120 and leaves column 2 open for another
            // cell.
            for (int i = 0; i < list.size() && p.column + i < widths.size(); ++i)
                if (widths[p.column + i] <= 0 && list.at(i).toDouble() > 0)
                    widths[p.column + i] = list.at(i).toDouble();
        }
        QTextTableFormat format;
        // Columns without a stored width stay variable beside the fixed ones. If none has a width,
        // no constraints are set and the table takes the full width below.
        if (std::any_of(widths.cbegin(), widths.cend(), [](double w) { return w > 0; })) {
            QList<QTextLength> constraints;
            for (double w : widths)
                constraints.append(w > 0 ? QTextLength(QTextLength::FixedLength, w) : QTextLength());
            format.setColumnWidthConstraints(constraints);
        }
        format.setBorder(1);
        format.setBorderBrush(QColor(0xcbd5e1));
        format.setBorderCollapse(true);
        format.setCellPadding(6);
        format.setCellSpacing(0);
        if (format.columnWidthConstraints().isEmpty())
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setTopMargin(8);
        format.setBottomMargin(8);
        // A table is no leaf block, so its chain sits on the table format, where readFrame looks
        // for it.
        if (!path.isEmpty())
            format.setProperty(props::Containers, json::compact(path));
        // At the end of the block the table cuts no text in two, and the block that follows it is
        // empty.
        m_cursor.movePosition(QTextCursor::EndOfBlock);
        QTextTable *textTable = m_cursor.insertTable(rows, qMax(1, columns), format);
        // Marks the whole grid as filler first; real cells overwrite that below. In a table with
        // rows of three and two cells, slot (1,2) stays filler, and readTable drops it while it is
        // empty.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < qMax(1, columns); ++c) {
                QTextTableCell cell = textTable->cellAt(r, c);
                QTextTableCellFormat filler;
                filler.setProperty(props::CellType, QStringLiteral("filler"));
                cell.setFormat(filler);
            }
        for (const Placed &p : placed) {
            QTextTableCell cell = textTable->cellAt(p.row, p.column);
            QTextTableCellFormat cellFormat;
            cellFormat.setProperty(props::CellType, p.cell->type);
            cellFormat.setProperty(props::CellAttrs, json::compact(p.cell->attrs));
            if (p.cell->type == QLatin1String("tableHeader"))
                cellFormat.setBackground(QColor(148, 163, 184, 46)); // reads on light and dark paper
            // A cell starts with one empty block, so its writer begins fresh. The path is empty
            // because chains inside a cell start anew; the table's own containers are on its
            // format.
            TreeWriter inner(cell.firstCursorPosition(), true);
            inner.write(p.cell->content, {});
            inner.finish({});
            // After the content: the first block's character format is the cell's format.
            textTable->cellAt(p.row, p.column).setFormat(cellFormat);
        }
        // The spans must be worked out by the same rules as on the grid above, or a merge would
        // swallow slots given to other cells.
        for (const Placed &p : placed) {
            const int colspan = qMax(1, p.cell->attr(QLatin1String("colspan")).toInt(1));
            const int rowspan = qBound(1, p.cell->attr(QLatin1String("rowspan")).toInt(1), rows - p.row);
            if (colspan > 1 || rowspan > 1)
                textTable->mergeCells(p.row, p.column, rowspan, colspan);
        }
        // The first position behind the table lies in the empty block that follows it. The next
        // leaf takes that block over; another table or finish() makes it a gap.
        m_cursor.setPosition(textTable->lastPosition() + 1);
        m_fresh = true;
        m_afterTable = true;
    }

    // The writer moves its own copy, so a caller that needs the end position asks cursor() for it.
    QTextCursor m_cursor;
    bool m_fresh;
    // Tells a block left behind a table from an untouched first block; startBlock clears it when a
    // leaf takes the block.
    bool m_afterTable = false;
};

// ---- reading back

struct Item
{
    // Outermost container first; an entry holds the key "k", the type "t" and the attributes "a".
    QJsonArray path;
    Node node;
};

// Half-open: a position equal to "to" is outside. The default covers the whole document, and
// INT_MAX doubles as the sign in readFrame that there is no selection.
struct Range
{
    int from = 0;
    int to = INT_MAX;
    bool contains(int position) const { return position >= from && position < to; }
};

// Turns the part of a block inside the range into nodes. Text, breaks and inline atoms keep their
// order in "inlines"; atoms that are blocks by the schema go to "atoms", since they cannot sit
// inside a paragraph and the caller has to place them.
void inlineFromBlock(const QTextBlock &block, const BlockInfo &info, const Range &range, QList<Node> &inlines,
                     QList<Node> &atoms)
{
    const bool code = info.type == QLatin1String("codeBlock");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position();
        // Clips the fragment to the range: one at 10 with length 5 and a range of 12 to 14 gives
        // mid(2, 2).
        const int from = qMax(start, range.from);
        const int to = qMin(start + fragment.length(), range.to);
        if (from >= to)
            continue;
        const QString text = fragment.text().mid(from - start, to - from);
        const QTextCharFormat format = fragment.charFormat();
        const QList<Mark> marks = code ? QList<Mark>() : cachedMarks(format.stringProperty(props::Marks));
        const QString atomType = format.stringProperty(props::AtomType);
        QString run;
        // Text is gathered until a break, an object or the end of the fragment. It has to be put
        // out before the other node is added, or the order would change: "ab", U+2028, "c" gives
        // text, hardBreak, text.
        const auto flush = [&] {
            if (!run.isEmpty())
                inlines.append(makeText(run, marks));
            run.clear();
        };
        for (const QChar c : text) {
            if (c == kLine && !code) {
                flush();
                Node hardBreak = makeNode(QStringLiteral("hardBreak"));
                hardBreak.marks = marks;
                inlines.append(hardBreak);
            } else if (c == kObject) {
                flush();
                // An object character without a stored atom type has nothing to be rebuilt from
                // and is dropped.
                if (atomType.isEmpty())
                    continue;
                // Made per character, because equal atoms side by side can share one fragment.
                Node atom = makeNode(atomType, cachedObject(format.stringProperty(props::AtomAttrs)));
                const NodeSpec *spec = nodeSpec(atomType);
                if (spec && spec->isInline) {
                    atom.marks = marks;
                    inlines.append(atom);
                } else if (spec) {
                    atoms.append(atom);
                }
            } else {
                // Undoes cleanText for code, where line breaks are plain newlines in the node's
                // text.
                run.append(c == kLine ? QLatin1Char('\n') : c);
            }
        }
        flush();
    }
    joinTexts(inlines);
}

// Adds no item for an empty gap, and more than one where block atoms and text share a block. All
// of them get the block's own chain, so they land in the same container.
void readBlock(const QTextBlock &block, const Range &range, QList<Item> &items)
{
    const BlockInfo info = BlockInfo::of(block);
    QList<Node> inlines, atoms;
    inlineFromBlock(block, info, range, inlines, atoms);
    QString type = info.type;
    QJsonObject attrs = info.attrs;
    // A gap is layout, not content, until someone types into it; then it counts as a paragraph
    // without attributes.
    if (type == props::gapType()) {
        if (inlines.isEmpty())
            return;
        type = QStringLiteral("paragraph");
        attrs = {};
    }
    // If the object was deleted, just the text is left, and an empty block of this kind yields
    // nothing.
    if (info.isAtomBlock()) {
        // Text typed beside an object continues in a paragraph of its own.
        for (const Node &atom : atoms)
            items.append({info.containers, atom});
        if (!inlines.isEmpty())
            items.append({info.containers, makeNode(QStringLiteral("paragraph"), {}, inlines)});
        return;
    }
    const NodeSpec *spec = nodeSpec(type);
    // A type that is unknown or cannot hold text falls back to a paragraph, so the text is kept.
    if (!spec || !spec->isTextblock())
        type = QStringLiteral("paragraph");
    Node node = makeNode(type, attrs);
    // A code block holds one plain text node: inline atoms are skipped, and an empty block gets no
    // child at all.
    if (type == QLatin1String("codeBlock")) {
        QString text;
        for (const Node &child : inlines)
            text += child.isText() ? child.text : QString();
        if (!text.isEmpty())
            node.content.append(makeText(text));
    } else {
        node.content = inlines;
    }
    items.append({info.containers, node});
    for (const Node &atom : atoms)
        items.append({info.containers, atom});
}

// Declared ahead because the calls form a ring: readFrame reads tables through readTable, which
// reads its cells through readFrame and nests them.
QList<Node> nest(const QList<Item> &items);
void readFrame(QTextFrame::iterator it, const Range &range, QList<Item> &items);

Node readTable(QTextTable *table)
{
    Node node = makeNode(QStringLiteral("table"));
    for (int r = 0; r < table->rows(); ++r) {
        Node row = makeNode(QStringLiteral("tableRow"));
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // Slots covered by a merged cell return that same cell, whose row and column are its
            // top left corner. A cell over two columns is therefore read at the first and passed
            // over at the second.
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextCharFormat format = cell.format();
            QString type = format.stringProperty(props::CellType);
            QList<Item> items;
            readFrame(cell.begin(), {}, items);
            // Filler slots vanish while they are empty, but once they hold something they become
            // ordinary cells.
            if (type == QLatin1String("filler") || type.isEmpty()) {
                if (items.isEmpty())
                    continue;
                type = QStringLiteral("tableCell");
            }
            QJsonObject attrs = cachedObject(format.stringProperty(props::CellAttrs));
            // The spans come from the live table and replace the stored ones, which are out of
            // date after cells were merged or split.
            attrs.insert(QStringLiteral("colspan"), cell.columnSpan());
            attrs.insert(QStringLiteral("rowspan"), cell.rowSpan());
            QList<Node> blocks = nest(items);
            // A real cell keeps at least an empty paragraph, while an empty filler was already
            // left out above.
            if (blocks.isEmpty())
                blocks.append(makeNode(QStringLiteral("paragraph")));
            row.content.append(makeNode(type, attrs, blocks));
        }
        if (!row.content.isEmpty())
            node.content.append(row);
    }
    return node;
}

// Visits the blocks and tables of one frame in document order and adds those that touch the range.
// Child frames that are not tables are passed over. It serves the root frame as well as single
// cells.
void readFrame(QTextFrame::iterator it, const Range &range, QList<Item> &items)
{
    for (; !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table || table->lastPosition() < range.from || table->firstPosition() > range.to)
                continue;
            const QTextTableCell first = table->cellAt(range.from);
            const QTextTableCell last = table->cellAt(range.to);
            // When the selection spans several cells or reaches out of the table, the whole table
            // is taken, as readTable knows no range.
            if (range.to != INT_MAX && first.isValid() && first == last) {
                // A selection inside one cell: its blocks only.
                readFrame(first.begin(), range, items);
                continue;
            }
            const Node node = readTable(table);
            if (!node.content.isEmpty())
                items.append({cachedArray(table->format().stringProperty(props::Containers)), node});
        } else {
            const QTextBlock block = it.currentBlock();
            // The length includes the block's closing separator: a block at 10 with length 6 ends
            // before 16, so a range from 16 skips it.
            if (block.position() + block.length() <= range.from || block.position() > range.to)
                continue;
            // A selection that ends right where a block starts has taken nothing of it: 5 to 20
            // leaves out the block at 20. An empty range of 20 to 20 still yields that block,
            // without text.
            if (range.to != INT_MAX && block.position() == range.to && range.from != range.to)
                continue;
            readBlock(block, range, items);
        }
    }
}

// Rebuilds the containers from the chains stored on the leaves: leaves with the same
// container key sit in the same container node.
QList<Node> nest(const QList<Item> &items)
{
    struct Open
    {
        QString key;
        Node node;
    };
    QList<Node> out;
    // The containers now open, outermost first; a node is added to its parent when it closes.
    QList<Open> stack;
    // Takes the container off the stack before adding it, so that the last entry is then its
    // parent. A list item that is empty or starts with something else, such as a nested list, gets
    // an empty paragraph in front.
    const auto close = [&] {
        Open top = stack.takeLast();
        if (top.node.type == QLatin1String("listItem") || top.node.type == QLatin1String("taskItem"))
            if (top.node.content.isEmpty() || top.node.content.first().type != QLatin1String("paragraph"))
                top.node.content.prepend(makeNode(QStringLiteral("paragraph")));
        (stack.isEmpty() ? out : stack.last().node.content).append(top.node);
    };
    for (const Item &item : items) {
        // Counts the leading keys shared with the open containers. After a leaf in list L, item 1,
        // a leaf in L, item 2 shares one: item 1 closes, L stays open and item 2 is opened in it.
        // Leaves with the same key merge just while they follow one another.
        int common = 0;
        while (common < stack.size() && common < item.path.size()
               && stack[common].key == item.path.at(common)[QLatin1String("k")].toString())
            ++common;
        while (stack.size() > common)
            close();
        for (int i = common; i < item.path.size(); ++i) {
            const QJsonObject entry = item.path.at(i).toObject();
            stack.append({entry[QLatin1String("k")].toString(),
                          makeNode(entry[QLatin1String("t")].toString(), entry[QLatin1String("a")].toObject())});
        }
        (stack.isEmpty() ? out : stack.last().node.content).append(item.node);
    }
    while (!stack.isEmpty())
        close();
    return out;
}

} // namespace

// Replaces the whole content and leaves no undo step, as undo is off during the load and then put
// back as it was. Styling and drop caps come after the writer, since they need the finished
// blocks, and the edit block holds the changes together.
void loadTree(QTextDocument *doc, const Node &tree)
{
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    TreeWriter writer(cursor, true);
    writer.write(tree.content.isEmpty() ? emptyDocument().content : tree.content, {});
    writer.finish({});
    BlockStyler(doc).restyleAll();
    dropcap::sync(doc);
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(undo);
}

// Reads without a range; a document with nothing but empty gaps gives emptyDocument(), so callers
// get content in either case.
Node treeFromDocument(const QTextDocument *doc)
{
    QList<Item> items;
    readFrame(doc->rootFrame()->begin(), {}, items);
    QList<Node> blocks = nest(items);
    if (blocks.isEmpty())
        return emptyDocument();
    return makeNode(QStringLiteral("doc"), {}, blocks);
}

QList<Node> blocksInRange(const QTextDocument *doc, int from, int to)
{
    QList<Item> items;
    readFrame(doc->rootFrame()->begin(), {from, to}, items);
    if (items.isEmpty())
        return {};
    // The containers all taken blocks share are the selection's context, not part of it;
    // a list stays when several of its items are taken.
    qsizetype common = items.first().path.size();
    // Compares full entries, not just keys, and shrinks to the shortest chain start that the items
    // have in common.
    for (const Item &item : items) {
        qsizetype n = 0;
        while (n < common && n < item.path.size() && items.first().path.at(n) == item.path.at(n))
            ++n;
        common = n;
    }
    // Two items of list L share just L; dropping it would leave loose items, so it is kept. Two
    // paragraphs of one item share L and the item, and both go. A single block loses its whole
    // chain.
    if (common > 0 && items.size() > 1) {
        const QString t = items.first().path.at(common - 1)[QLatin1String("t")].toString();
        if (t == QLatin1String("bulletList") || t == QLatin1String("orderedList") || t == QLatin1String("taskList"))
            --common;
    }
    for (Item &item : items)
        item.path = QJsonArray::fromVariantList(item.path.toVariantList().mid(common));
    return nest(items);
}

// Replaces the selection and leaves the cursor behind the inserted content. The place is looked up
// after the removal, which can join blocks and so change the one the cursor is in.
void insertBlocks(QTextCursor &cursor, const QList<Node> &blocks)
{
    if (blocks.isEmpty())
        return;
    QTextDocument *doc = cursor.document();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    const BlockInfo here = BlockInfo::of(cursor.block());
    // Puts the children into the current block: their marks are kept, but the formats and the
    // cleaning follow the target block, so text pasted into code stays code.
    const auto insertInline = [&](const Node &block) {
        for (const Node &child : block.content) {
            if (child.isText())
                cursor.insertText(cleanText(child.text, here.type == QLatin1String("codeBlock")),
                                  charFormat(child.marks, here.type, here.attrs, here.containersText));
            else if (child.type == QLatin1String("hardBreak"))
                cursor.insertText(QString(kLine), charFormat(child.marks, here.type, here.attrs, here.containersText));
            else
                cursor.insertText(QString(kObject), atomFormat(child));
        }
        // Resets the cursor to a format without marks, so text inserted next does not go on in
        // bold after a bold run.
        cursor.setCharFormat(charFormat({}, here.type, here.attrs));
    };
    // The first block must be of a type that nodeSpec knows, as the result is used directly.
    const bool firstIsText = nodeSpec(blocks.first().type)->isTextblock();
    // A lone text block adds no block: a heading inserted into a paragraph gives up just its text.
    // The chains do not change, so no restyling is needed.
    if (blocks.size() == 1 && firstIsText && here.isTextblock() && !here.isAtomBlock()) {
        insertInline(blocks.first());
        return;
    }
    // The first paragraph joins the text before the caret; the other blocks go between
    // the two halves of the block.
    int index = 0;
    if (firstIsText && blocks.first().type == QLatin1String("paragraph") && here.isTextblock() && !here.isAtomBlock()) {
        insertInline(blocks.first());
        index = 1;
    }
    // Inserting paragraph X and heading H at "ab|cd" gives "abX", H and "cd". The position is
    // noted before the split, because afterwards the cursor stands in the second half.
    const int headEnd = cursor.position();
    if (!cursor.atBlockEnd())
        cursor.insertBlock(cursor.blockFormat(), cursor.block().charFormat());
    QTextCursor at(doc);
    at.setPosition(headEnd);
    // Not fresh, since the block before the caret is in use and the first leaf has to open a new
    // one. The containers of that block are passed on, so the content stays in the same list item
    // or quotation.
    TreeWriter writer(at, false);
    writer.write(blocks.mid(index), here.containers);
    writer.finish(here.containers);
    cursor.setPosition(writer.cursor().position());
    BlockStyler(doc).restyleAll();
}

// Goes through the text blocks, those in table cells too. Characters are UTF-16 units and include
// line breaks and the object characters of atoms.
Counts countDocument(const QTextDocument *doc)
{
    Counts counts;
    const QString space = QStringLiteral(" ");
    QString words;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QString type = block.blockFormat().stringProperty(props::BlockType);
        QString text = block.text();
        if (type == props::gapType() && text.isEmpty())
            continue;
        counts.characters += int(text.size());
        if (type == QLatin1String("codeBlock"))
            text.replace(kLine, QLatin1Char('\n'));
        else
            text.replace(kLine, QLatin1Char(' '));
        // An atom parts the words on both sides of it, as the space added after a block keeps its
        // last word from joining the next block's first.
        text.replace(kObject, QLatin1Char(' '));
        words += text;
        words += space;
    }
    counts.words = countWords(words);
    return counts;
}

// Gives at most 80 characters, or an empty string when there is no content. Empty gaps add no
// item, so the loop walks past the one in front of a leading table.
QString firstBlockText(const QTextDocument *doc)
{
    // The first top-level node: a leaf block, or the container/table the first block is in.
    QList<Item> items;
    QTextFrame::iterator it = doc->rootFrame()->begin();
    for (; !it.atEnd() && items.isEmpty(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(frame))
                return readTable(table).textContent().trimmed().left(80);
        } else {
            readBlock(it.currentBlock(), {}, items);
        }
    }
    if (items.isEmpty())
        return {};
    // A leaf without containers is a top-level node itself, which saves building the whole tree.
    if (items.first().path.isEmpty())
        return items.first().node.textContent().trimmed().left(80);
    // Inside a container: the whole container's text counts.
    return treeFromDocument(doc).content.value(0).textContent().trimmed().left(80);
}

} // namespace richtext
