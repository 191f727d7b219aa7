/*
 * Carries out the editing commands of the rich text editor on its text document: marks, block
 * types, lists and quotes, indents, sorting, insertions and table edits. A block's type,
 * attributes and container path live in its block format, and marks live as text in the character
 * format, so most commands read BlockInfo, build new values and write them back through setBlock
 * or charFormat. Commands on the selection mostly run through changeBlocks or changeMarks. A
 * change to the document is made with the cursor from beginStep and closed with endStep, and the
 * returned bool mostly tells whether something was changed.
 */
#include "editor_commands.h"
#include "document_numbers.h"

#include "block_style.h"
#include "document_mapping.h"
#include "suite/common/json_fields.h"
#include "suite/common/richtext/model/schema.h"
#include "text_properties.h"
#include "rich_text_editor.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUuid>

namespace richtext {
namespace {

// Stands in the text for an atom such as a footnote reference or a citation; what the atom is lies
// in the character format of this one character.
const QChar kObject = QChar::ObjectReplacementCharacter;

// An empty path becomes an empty string, not "[]", so a block outside every container has no
// container text at all.
QString pathText(const QJsonArray &path) { return path.isEmpty() ? QString() : json::compact(path); }

bool isList(const QString &type)
{
    return type == QLatin1String("bulletList") || type == QLatin1String("orderedList") || type == QLatin1String("taskList");
}

// A path runs from the outermost container to the innermost. Each entry holds its type under "t",
// its key under "k" and its attributes under "a"; neighbouring blocks with the same key at the
// same depth are in the same container.
QString entryType(const QJsonArray &path, qsizetype i) { return path.at(i)[QLatin1String("t")].toString(); }
QString entryKey(const QJsonArray &path, qsizetype i) { return path.at(i)[QLatin1String("k")].toString(); }

// Takes the entries from `from` up to but not including `to`; a negative `to` means up to the end.
// With [a, b, c], slice(path, 0, 2) gives [a, b] and slice(path, 3) gives an empty path. `to` must
// not be greater than the path's size, so callers check the size first.
QJsonArray slice(const QJsonArray &path, qsizetype from, qsizetype to = -1)
{
    QJsonArray out;
    for (qsizetype i = from; i < (to < 0 ? path.size() : to); ++i)
        out.append(path.at(i));
    return out;
}

QJsonArray joined(std::initializer_list<QJsonArray> parts)
{
    QJsonArray out;
    for (const QJsonArray &part : parts)
        for (const QJsonValue &value : part)
            out.append(value);
    return out;
}

// A block opens its list item when the block before it does not carry the item's key anywhere in
// its path. The whole path is searched because the block before may sit deeper, in a list nested
// inside the same item. setHeading and toggleCodeBlock leave such an opening block as it is.
bool isFirstOfItem(const QTextBlock &block, const BlockInfo &info)
{
    const QString key = info.itemKey();
    if (key.isEmpty())
        return false;
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return true;
    for (const QJsonValue &entry : BlockInfo::of(previous).containers)
        if (entry[QLatin1String("k")].toString() == key)
            return false;
    return true;
}

} // namespace

// Replaces the whole block format, so whatever attributes and containers a caller wants to keep
// must be passed in again. The cursor is left at the block's start without a selection, which is
// why callers remember the caret and put it back afterwards.
void EditorCommands::setBlock(QTextCursor &cursor, const QTextBlock &block, const QString &type, const QJsonObject &attrs,
                              const QJsonArray &containers)
{
    const NodeSpec *spec = nodeSpec(type);
    const QJsonObject complete = spec ? completeAttrs(spec->attrs, attrs) : attrs;
    cursor.setPosition(block.position());
    cursor.setBlockFormat(blockFormat(type, complete, pathText(containers)));
    // Character formats are built from the block's type and attributes, so they have to follow
    // once the new block format is in place.
    BlockStyler::restyleChars(block);
}

// Gives the blocks from the one holding the selection's start to the one holding its end, both
// included. Without a selection start and end are both the caret, so the list holds the caret's
// block alone. A selection that ends at the very start of a block still takes that block in.
QList<QTextBlock> EditorCommands::selectedBlocks() const
{
    const QTextCursor cursor = m_editor.textCursor();
    const QTextDocument *doc = m_editor.document();
    QList<QTextBlock> blocks;
    const QTextBlock last = doc->findBlock(cursor.selectionEnd());
    for (QTextBlock block = doc->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        blocks.append(block);
        if (block == last)
            break;
    }
    return blocks;
}

// Runs `change` on each selected block inside one step. The callback decides by itself whether a
// block is concerned and returns true if it wrote something. Callbacks may change formats but not
// the length of the text, since the saved caret positions are used again at the end. Pass
// `restructure` when container paths change.
bool EditorCommands::changeBlocks(const std::function<bool(QTextCursor &, const QTextBlock &, const BlockInfo &)> &change,
                                  bool restructure)
{
    const QList<QTextBlock> blocks = selectedBlocks();
    QTextCursor cursor = m_editor.beginStep(false);
    const int position = cursor.position(), anchor = cursor.anchor();
    bool applied = false;
    // The call stands before `|| applied` on purpose: the other way round, the first success would
    // short-circuit and the remaining blocks would never be visited. BlockInfo is read afresh for
    // each block, just before its change.
    for (const QTextBlock &block : blocks)
        applied = change(cursor, block, BlockInfo::of(block)) || applied;
    // A new container path can alter how blocks outside the selection look, so the whole document
    // is styled again and not just the changed blocks.
    if (applied && restructure)
        BlockStyler(m_editor.document()).restyleAll();
    // The anchor goes first and the position follows with KeepAnchor, which also restores a
    // selection made backwards: anchor 20 and position 5 come back as they were.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_editor.endStep(cursor);
    return applied;
}

// ---- marks

bool EditorCommands::changeMarks(const std::function<QList<Mark>(QList<Mark>)> &change)
{
    // Works in two passes: first it works out the new format of every stretch of text whose marks
    // would change, then it applies them. Setting a format can split or merge the fragments being
    // iterated, so nothing is written during the first pass.
    QTextCursor caret = m_editor.textCursor();
    if (!caret.hasSelection()) {
        // Marks for what is typed next.
        const BlockInfo info = BlockInfo::of(caret.block());
        const QList<Mark> before = cachedMarks(caret.charFormat().stringProperty(props::Marks));
        // The lists are compared after normalising, so a change that ends in the same marks counts
        // as no change.
        const QList<Mark> after = normalisedMarks(change(before));
        if (after == before)
            return false;
        m_editor.setCurrentCharFormat(charFormat(after, info.type, info.attrs));
        return true;
    }
    // A stretch of text with one format, from `from` up to but not including `to`, in document
    // positions.
    struct Run
    {
        int from, to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    const int from = caret.selectionStart(), to = caret.selectionEnd();
    for (const QTextBlock &block : selectedBlocks()) {
        const BlockInfo info = BlockInfo::of(block);
        // Code holds plain text, so a selection that runs across a code block leaves its
        // characters alone.
        if (info.type == QLatin1String("codeBlock"))
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Cuts the fragment down to the selection. A fragment from 10 to 18 with a selection
            // from 12 to 15 gives the run 12 to 15; a fragment starting at 20 gives start 20 and
            // end 15 and is skipped.
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const QList<Mark> before = cachedMarks(format.stringProperty(props::Marks));
            const QList<Mark> after = normalisedMarks(change(before));
            if (after == before)
                continue;
            QTextCharFormat next;
            // An atom's type and attributes live in its character format, so the node is rebuilt
            // from them and formatted again with the new marks. A plain charFormat would know
            // nothing of the atom.
            if (format.hasProperty(props::AtomType)) {
                Node atom = makeNode(format.stringProperty(props::AtomType), cachedObject(format.stringProperty(props::AtomAttrs)));
                atom.marks = after;
                next = atomFormat(atom);
            } else {
                next = charFormat(after, info.type, info.attrs);
            }
            runs.append({start, end, next});
        }
    }
    // Nothing to change means no step is opened.
    if (runs.isEmpty())
        return false;
    // The collected positions hold throughout the second pass because setting formats moves no
    // text.
    QTextCursor cursor = m_editor.beginStep(false);
    const int position = caret.position(), anchor = caret.anchor();
    for (const Run &run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_editor.endStep(cursor);
    return true;
}

// With a selection, a mark is active when every fragment touching the selection has it; one
// fragment without it is enough for false. Without a selection, the format for the next typed text
// decides. Only the type is compared, not the mark's attributes.
bool EditorCommands::isMarkActive(const QString &type) const
{
    const QTextCursor caret = m_editor.textCursor();
    const auto has = [&](const QTextCharFormat &format) {
        for (const Mark &mark : cachedMarks(format.stringProperty(props::Marks)))
            if (mark.type == type)
                return true;
        return false;
    };
    if (!caret.hasSelection())
        return has(caret.charFormat());
    for (const QTextBlock &block : selectedBlocks())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Both ends are half-open: a fragment from 5 to 9 does not touch a selection that
            // starts at 9, nor one that ends at 5.
            if (fragment.position() + fragment.length() <= caret.selectionStart() || fragment.position() >= caret.selectionEnd())
                continue;
            if (!has(fragment.charFormat()))
                return false;
        }
    return true;
}

// Adds a mark or replaces the one of the same type, so setting it again with other attributes
// changes it and does not stack a second one. Comments need several marks of one type and
// therefore go through setComment.
bool EditorCommands::setMark(const QString &type, const QJsonObject &attrs)
{
    const Mark added = makeMark(type, attrs);
    return changeMarks([&](QList<Mark> marks) {
        const bool hasCode = std::any_of(marks.begin(), marks.end(), [](const Mark &m) { return m.type == QLatin1String("code"); });
        // The code mark stands alone: setting it drops the other marks of the text, and text that
        // already has it takes no further ones through this method.
        if (type == QLatin1String("code"))
            return QList<Mark>{added};
        if (hasCode)
            return marks;
        marks.removeIf([&](const Mark &m) { return m.type == type; });
        marks.append(added);
        return marks;
    });
}

bool EditorCommands::unsetMark(const QString &type)
{
    return changeMarks([&](QList<Mark> marks) {
        marks.removeIf([&](const Mark &m) { return m.type == type; });
        return marks;
    });
}

// A selection that has the mark only in part is not active, so the first call spreads the mark
// over all of it and the second call takes it away.
bool EditorCommands::toggleMark(const QString &type, const QJsonObject &attrs)
{
    return isMarkActive(type) ? unsetMark(type) : setMark(type, attrs);
}

// Font size shares the one textStyle mark with the attributes set by setTextStyleAttr. The
// attributes already there are copied first and the mark is put back with the size added, so the
// others survive.
bool EditorCommands::setFontSize(const QString &size)
{
    return changeMarks([&](QList<Mark> marks) {
        QJsonObject attrs;
        for (const Mark &m : marks)
            if (m.type == QLatin1String("textStyle"))
                attrs = m.attrs;
        attrs.insert(QStringLiteral("fontSize"), size);
        marks.removeIf([](const Mark &m) { return m.type == QLatin1String("textStyle"); });
        marks.append(makeMark(QStringLiteral("textStyle"), attrs));
        return marks;
    });
}

// Sets one attribute of the textStyle mark and keeps the rest. An empty value clears the attribute
// by storing null.
bool EditorCommands::setTextStyleAttr(const QString &name, const QString &value)
{
    return changeMarks([&](QList<Mark> marks) {
        QJsonObject attrs;
        for (const Mark &m : marks)
            if (m.type == QLatin1String("textStyle"))
                attrs = m.attrs;
        attrs.insert(name, value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value));
        marks.removeIf([](const Mark &m) { return m.type == QLatin1String("textStyle"); });
        const Mark style = makeMark(QStringLiteral("textStyle"), attrs);
        // A mark whose attributes are all null styles nothing and is not put back. If the cleared
        // attribute was the only one set, the text ends up without a textStyle mark.
        if (!std::all_of(style.attrs.begin(), style.attrs.end(), [](const QJsonValue &v) { return v.isNull(); }))
            marks.append(style);
        return marks;
    });
}

// Marks and block types are cleared by two calls, each with its own step when it has work to do.
// Without a selection the first call only clears the marks for what is typed next. The result is
// true even if there was nothing to clear.
bool EditorCommands::clearFormatting()
{
    changeMarks([](const QList<Mark> &) { return QList<Mark>(); });
    setParagraph();
    return true;
}

// Reads the first mark of this type in the caret's character format. The result is empty both when
// the mark is missing and when its attribute is null or not a string.
QString EditorCommands::markAttrAtCaret(const QString &type, const QString &attr) const
{
    for (const Mark &mark : cachedMarks(m_editor.textCursor().charFormat().stringProperty(props::Marks)))
        if (mark.type == type)
            return mark.attrs.value(attr).toString();
    return {};
}

// Sets the size to null and keeps the mark as long as another of its attributes still has a value.
bool EditorCommands::unsetFontSize()
{
    return changeMarks([](QList<Mark> marks) {
        for (Mark &m : marks)
            if (m.type == QLatin1String("textStyle"))
                m.attrs.insert(QStringLiteral("fontSize"), QJsonValue::Null);
        // A text style with nothing left is removed.
        marks.removeIf([](const Mark &m) {
            return m.type == QLatin1String("textStyle") && std::all_of(m.attrs.begin(), m.attrs.end(), [](const QJsonValue &v) { return v.isNull(); });
        });
        return marks;
    });
}

// A selection is required because changeMarks would otherwise put the comment on the text typed
// next.
bool EditorCommands::setComment(const QString &commentId)
{
    if (!m_editor.textCursor().hasSelection())
        return false;
    // Beside the comments already there: passages of several comments may overlap.
    const Mark added = makeMark(QStringLiteral("comment"), {{QStringLiteral("commentId"), commentId}});
    // The whole mark is compared, id included, so giving a passage the same comment twice changes
    // nothing and returns false.
    return changeMarks([&](QList<Mark> marks) {
        if (!marks.contains(added))
            marks.append(added);
        return marks;
    });
}

// A comment's passages may lie anywhere, while changeMarks works only on the selection. The whole
// document is therefore selected for the call and the user's own selection is put back afterwards.
// It stays valid because only formats change.
bool EditorCommands::unsetCommentById(const QString &commentId)
{
    const QTextCursor saved = m_editor.textCursor();
    QTextCursor all(m_editor.document());
    all.select(QTextCursor::Document);
    m_editor.setTextCursor(all);
    const bool applied = changeMarks([&](QList<Mark> marks) {
        marks.removeIf([&](const Mark &m) {
            return m.type == QLatin1String("comment") && m.attrs.value(QLatin1String("commentId")).toString() == commentId;
        });
        return marks;
    });
    m_editor.setTextCursor(saved);
    return applied;
}

// ---- block types

bool EditorCommands::setParagraph()
{
    // Turns headings, code blocks and other text blocks into paragraphs where they stand: the
    // container path is handed on unchanged, so a block stays in its list or quote and no
    // restyling of the whole document is needed.
    return changeBlocks([this](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        if (!info.isTextblock() || info.type == QLatin1String("paragraph"))
            return false;
        setBlock(cursor, block, QStringLiteral("paragraph"), info.attrs, info.containers);
        return true;
    });
}

// Leaves alone blocks without text, the block that opens a list item, and headings that already
// have this level. Calling it again with the same level therefore does not turn the heading back.
// The other attributes are carried over.
bool EditorCommands::setHeading(int level)
{
    return changeBlocks([this, level](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        if (!info.isTextblock() || isFirstOfItem(block, info))
            return false;
        if (info.type == QLatin1String("heading") && info.attrs.value(QLatin1String("level")).toInt() == level)
            return false;
        QJsonObject attrs = info.attrs;
        attrs.insert(QStringLiteral("level"), level);
        setBlock(cursor, block, QStringLiteral("heading"), attrs, info.containers);
        return true;
    });
}

// Goes back to paragraphs only if every selected block is code. In a mixed selection the blocks
// that are not code yet are changed and the others stay, so a second call is needed to turn them
// all back.
bool EditorCommands::toggleCodeBlock(const QString &language)
{
    const QList<QTextBlock> blocks = selectedBlocks();
    const bool allCode = std::all_of(blocks.begin(), blocks.end(), [](const QTextBlock &b) {
        return BlockInfo::of(b).type == QLatin1String("codeBlock");
    });
    if (allCode)
        return setParagraph();
    return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        if (!info.isTextblock() || isFirstOfItem(block, info) || info.type == QLatin1String("codeBlock"))
            return false;
        // Starts from no attributes, so those of the former paragraph or heading are not carried
        // over to the code block.
        QJsonObject attrs;
        if (!language.isEmpty())
            attrs.insert(QStringLiteral("language"), language);
        // Code holds plain text: marks go.
        cursor.setPosition(block.position());
        // A block's length counts its closing separator, so one is taken off. A block at 40 with
        // length 6 is selected from 40 to 45, its five characters. The marks are cleared before
        // setBlock so that its restyling meets text without them.
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(QTextCharFormat());
        setBlock(cursor, block, QStringLiteral("codeBlock"), attrs, info.containers);
        return true;
    });
}

// Puts one new container around the selected blocks, at the deepest level they all share. For a
// list, each child at that level also gets an item of its own between the list and its former
// containers.
bool EditorCommands::wrapIn(const QString &containerType, const QJsonObject &attrs, const QJsonObject &itemAttrs)
{
    const QList<QTextBlock> blocks = selectedBlocks();
    if (blocks.isEmpty())
        return false;
    // Wrap at the depth all selected blocks share.
    QJsonArray common = BlockInfo::of(blocks.first()).containers;
    // Shortens `common` to the leading entries each block has as well. With paths [Q] and [Q, L,
    // I] it ends as [Q], so the new container goes in at index 1, inside Q and around L.
    for (const QTextBlock &block : blocks) {
        const QJsonArray path = BlockInfo::of(block).containers;
        qsizetype n = 0;
        while (n < common.size() && n < path.size() && common.at(n) == path.at(n))
            ++n;
        common = slice(common, 0, n);
    }
    const qsizetype depth = common.size();
    // Built once for all blocks: they share its key and so read as one container. An entry made
    // per block would give a separate quote or list for each.
    const QJsonObject wrapper = containerEntry(containerType, attrs);
    const bool list = isList(containerType);
    const QString itemType = containerType == QLatin1String("taskList") ? QStringLiteral("taskItem") : QStringLiteral("listItem");
    QHash<QString, QJsonObject> items; // one item per unit at the wrapping depth
    return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        QJsonArray inner{wrapper};
        if (list) {
            // Blocks in the same container at this depth belong to one item, named by that
            // container's key. A block that stands directly at this depth is a unit of its own,
            // named by its block number. A paragraph followed by a quote of two paragraphs thus
            // becomes two items, not three.
            const QString unit = info.containers.size() > depth ? entryKey(info.containers, depth)
                                                               : QString::number(block.blockNumber()) + QLatin1Char('#');
            if (!items.contains(unit))
                items.insert(unit, containerEntry(itemType, itemAttrs));
            inner.append(items.value(unit));
        }
        // For example, with depth 1 and the path [Q, R], a new list W with item N gives [Q, W, N,
        // R].
        const QJsonArray path = joined({slice(info.containers, 0, depth), inner, slice(info.containers, depth)});
        setBlock(cursor, block, info.type, info.attrs, path);
        return true;
    }, true);
}

// Looks for the innermost quote around the caret. If there is none, the selection is wrapped in a
// new one; otherwise the selected blocks leave that quote, and its blocks outside the selection
// stay in it.
bool EditorCommands::toggleBlockquote()
{
    const BlockInfo first = BlockInfo::of(m_editor.textCursor().block());
    qsizetype quote = -1;
    for (qsizetype i = first.containers.size() - 1; i >= 0 && quote < 0; --i)
        if (entryType(first.containers, i) == QLatin1String("blockquote"))
            quote = i;
    if (quote < 0)
        return wrapIn(QStringLiteral("blockquote"));
    const QString key = entryKey(first.containers, quote);
    return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        // Only blocks of the very same quote are changed. The index and the key must both match,
        // as another selected block may have a different container at that depth.
        if (info.containers.size() <= quote || entryKey(info.containers, quote) != key)
            return false;
        QJsonArray path = info.containers;
        // Taking out only this entry keeps what lies deeper: [quote, list, item] becomes [list,
        // item].
        path.removeAt(quote);
        setBlock(cursor, block, info.type, info.attrs, path);
        return true;
    }, true);
}

// Has three outcomes, chosen by the caret's block: outside a list the selection is wrapped in one,
// in a list of the same kind the selected blocks leave it, and in a list of another kind the whole
// list changes kind.
bool EditorCommands::toggleList(const QString &listType)
{
    const BlockInfo first = BlockInfo::of(m_editor.textCursor().block());
    // The index of the item's entry in the path. The list's entry stands right before it, so an
    // index below 1 means that the block is in no list.
    const int item = first.itemIndex();
    if (item < 1)
        return wrapIn(listType);
    const QString listKey = entryKey(first.containers, item - 1);
    if (entryType(first.containers, item - 1) == listType) {
        // Out of the list.
        return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
            if (info.containers.size() <= item || entryKey(info.containers, item - 1) != listKey)
                return false;
            // Drops the list and its item together. With the path [L1, I1, L2, I2] the item index
            // is 3 and [L1, I1] is left: the block becomes part of the outer item. From [L, I]
            // nothing is left and the block leaves the list altogether.
            setBlock(cursor, block, info.type, info.attrs, joined({slice(info.containers, 0, item - 1), slice(info.containers, item + 1)}));
            return true;
        }, true);
    }
    // Another kind of list: the whole list changes kind.
    const QString itemType = listType == QLatin1String("taskList") ? QStringLiteral("taskItem") : QStringLiteral("listItem");
    QTextCursor cursor = m_editor.beginStep(false);
    const int position = cursor.position(), anchor = cursor.anchor();
    QHash<QString, QJsonObject> newItems;
    // The list keeps its key and changes only its type; its attributes start anew.
    const QJsonObject newList = containerEntry(listType, {}, listKey);
    // Goes through the whole document and not the selection, because a list must not be of two
    // kinds and may reach beyond what is selected.
    for (QTextBlock block = m_editor.document()->begin(); block.isValid(); block = block.next()) {
        const BlockInfo info = BlockInfo::of(block);
        if (info.containers.size() <= item || entryKey(info.containers, item - 1) != listKey)
            continue;
        QJsonArray path = info.containers;
        const QString itemKey = entryKey(path, item);
        // The blocks of one item get the same new entry, made at the first of them. The item's key
        // is kept, which holds its blocks together.
        if (!newItems.contains(itemKey))
            newItems.insert(itemKey, containerEntry(itemType, {}, itemKey));
        path.replace(item - 1, newList);
        path.replace(item, newItems.value(itemKey));
        setBlock(cursor, block, info.type, info.attrs, path);
    }
    BlockStyler(m_editor.document()).restyleAll();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    m_editor.endStep(cursor);
    return true;
}

// Moves the caret's item, with its blocks, one level deeper into a list under the item before it.
// Returns false outside a list and for the first item of a list, which has no item to go under.
bool EditorCommands::sinkListItem()
{
    const QTextBlock current = m_editor.textCursor().block();
    const BlockInfo info = BlockInfo::of(current);
    const int item = info.itemIndex();
    if (item < 1)
        return false;
    const QString itemKey = info.itemKey();
    // The path up to and including the list but without the item. Two blocks are in the same list
    // at the same depth when these prefixes are equal.
    const QJsonArray listPrefix = slice(info.containers, 0, item);
    // The item before in the same list takes this one into a nested list.
    QTextBlock block = current;
    // Steps back while the innermost item is still the caret's own.
    while (block.isValid() && BlockInfo::of(block).itemKey() == itemKey && BlockInfo::of(block).containers.size() > item
           && entryKey(BlockInfo::of(block).containers, item) == itemKey)
        block = block.previous();
    QJsonObject previousItem;
    // By default the nested list is a new one, with the type and attributes of the list the item
    // stands in.
    QJsonObject nestedList = containerEntry(entryType(info.containers, item - 1), info.containers.at(item - 1)[QLatin1String("a")].toObject());
    // Looks at one block only, the one where the walk back stopped. It counts if it lies in the
    // same list.
    for (QTextBlock b = block; b.isValid(); b = b.previous()) {
        const BlockInfo before = BlockInfo::of(b);
        if (before.containers.size() <= item || slice(before.containers, 0, item) != listPrefix)
            break;
        previousItem = before.containers.at(item).toObject();
        // If the item before already ends in a nested list of the same kind, the sunk item joins
        // that list and no second one is started beside it.
        if (before.containers.size() > item + 1 && entryType(before.containers, item + 1) == entryType(info.containers, item - 1))
            nestedList = before.containers.at(item + 1).toObject();
        break;
    }
    if (previousItem.isEmpty())
        return false;
    QTextCursor cursor = m_editor.beginStep(false);
    const int position = cursor.position();
    for (QTextBlock b = block.isValid() ? block.next() : m_editor.document()->begin(); b.isValid(); b = b.next()) {
        const BlockInfo in = BlockInfo::of(b);
        if (in.containers.size() <= item || entryKey(in.containers, item) != itemKey)
            break;
        // With the items A and B in the list L, B's path [L, B] becomes [L, A, N, B], where N is
        // the nested list. The slice starts at the item's own entry, so whatever is nested deeper
        // in B moves along.
        setBlock(cursor, b, in.type, in.attrs,
                 joined({listPrefix, QJsonArray{previousItem, nestedList}, slice(in.containers, item)}));
    }
    BlockStyler(m_editor.document()).restyleAll();
    cursor.setPosition(position);
    m_editor.endStep(cursor);
    return true;
}

// Moves the selected blocks of the caret's item one level out. In a nested list they go to the
// list around it; otherwise they leave the list.
bool EditorCommands::liftListItem()
{
    const BlockInfo info = BlockInfo::of(m_editor.textCursor().block());
    const int item = info.itemIndex();
    if (item < 1)
        return false;
    const QString itemKey = info.itemKey();
    // A list is nested when the entry just before it is an item. In [L1, I1, L2, I2] the item
    // index is 3 and entry 1 is I1, so it is. In [L1, I1, Q, L2, I2] entry 2 is a quote, so the
    // block only leaves L2 and stays in Q.
    const bool nested = item >= 3 && (entryType(info.containers, item - 2) == QLatin1String("listItem")
                                      || entryType(info.containers, item - 2) == QLatin1String("taskItem"));
    return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &in) {
        if (in.containers.size() <= item || entryKey(in.containers, item) != itemKey)
            return false;
        // Nested, the outer item and the inner list go while the item itself stays: [L1, I1, L2,
        // I2] becomes [L1, I2], so I2 is now a sibling of I1. Otherwise the list and the item both
        // go: [L, I] becomes an empty path.
        const QJsonArray path = nested ? joined({slice(in.containers, 0, item - 2), slice(in.containers, item)})
                                       : joined({slice(in.containers, 0, item - 1), slice(in.containers, item + 1)});
        setBlock(cursor, block, in.type, in.attrs, path);
        return true;
    }, true);
}

// ---- block attributes

bool EditorCommands::setBlockAttr(const QString &name, const QString &value)
{
    // Only paragraphs and headings take these attributes. An empty value clears the attribute by
    // storing null, and a block that already has the value is skipped, so the result is false if
    // no block changed.
    return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        if (info.type != QLatin1String("paragraph") && info.type != QLatin1String("heading"))
            return false;
        QJsonObject attrs = info.attrs;
        const QJsonValue next = value.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(value);
        if (attrs.value(name) == next)
            return false;
        attrs.insert(name, next);
        setBlock(cursor, block, info.type, attrs, info.containers);
        return true;
    });
}

bool EditorCommands::setTextAlign(const QString &align) { return setBlockAttr(QStringLiteral("textAlign"), align); }
bool EditorCommands::setLineHeight(const QString &value) { return setBlockAttr(QStringLiteral("lineHeight"), value); }

// The caret's block decides which kind of block is changed: headings if it is a heading, otherwise
// paragraphs. Selected blocks of the other kind keep their border. "none" and an empty string both
// clear it.
bool EditorCommands::setParagraphBorder(const QString &border)
{
    const bool inHeading = BlockInfo::of(m_editor.textCursor().block()).type == QLatin1String("heading");
    const QString target = inHeading ? QStringLiteral("heading") : QStringLiteral("paragraph");
    const QJsonValue value = border == QLatin1String("none") || border.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(border);
    return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        if (info.type != target || info.attrs.value(QLatin1String("paragraphBorder")) == value)
            return false;
        QJsonObject attrs = info.attrs;
        attrs.insert(QStringLiteral("paragraphBorder"), value);
        setBlock(cursor, block, info.type, attrs, info.containers);
        return true;
    });
}

// What is indented depends on where the caret is: a list item sinks or lifts by one level,
// whatever the size of `delta`; in a quote the quote itself is indented; elsewhere, and for a
// heading even in a quote, it is the block.
bool EditorCommands::shiftIndent(int delta)
{
    const BlockInfo here = BlockInfo::of(m_editor.textCursor().block());
    if (here.itemIndex() >= 1)
        return delta > 0 ? sinkListItem() : liftListItem();
    qsizetype quote = -1;
    for (qsizetype i = here.containers.size() - 1; i >= 0 && quote < 0; --i)
        if (entryType(here.containers, i) == QLatin1String("blockquote"))
            quote = i;
    const bool heading = here.type == QLatin1String("heading");
    if (!heading && quote >= 0) {
        const QJsonObject entry = here.containers.at(quote).toObject();
        const int value = entry[QLatin1String("a")][QLatin1String("indent")].toInt();
        // Indents run from 0 to 10, and a missing one reads as 0. A step past either end is
        // refused and not clamped: 10 plus 1 returns false.
        const int next = value + delta;
        if (next < 0 || next > 10)
            return false;
        // The key is kept so that it remains the same quote.
        const QJsonObject changed = containerEntry(QStringLiteral("blockquote"), {{QStringLiteral("indent"), next}},
                                                   entry[QLatin1String("k")].toString());
        QTextCursor cursor = m_editor.beginStep(false);
        const int position = cursor.position();
        // Every block of the quote carries its own copy of the entry, so all copies in the
        // document are replaced. Left unequal, they would no longer match where whole entries are
        // compared, as in wrapIn.
        for (QTextBlock b = m_editor.document()->begin(); b.isValid(); b = b.next()) {
            const BlockInfo in = BlockInfo::of(b);
            if (in.containers.size() > quote && in.containers.at(quote) == entry) {
                QJsonArray path = in.containers;
                path.replace(quote, changed);
                setBlock(cursor, b, in.type, in.attrs, path);
            }
        }
        cursor.setPosition(position);
        m_editor.endStep(cursor);
        return true;
    }
    const QString target = heading ? QStringLiteral("heading") : QStringLiteral("paragraph");
    // The new indent is worked out once, from the caret's block, and given to all selected blocks
    // of the same kind. With the caret's block at 2 and a delta of 1 they all end at 3, whatever
    // they had before.
    const int next = here.attrs.value(QLatin1String("indent")).toInt() + delta;
    if (next < 0 || next > 10)
        return false;
    return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        if (info.type != target)
            return false;
        QJsonObject attrs = info.attrs;
        attrs.insert(QStringLiteral("indent"), next);
        setBlock(cursor, block, info.type, attrs, info.containers);
        return true;
    });
}

// The first selected block decides for all: if it has a drop cap, the selected paragraphs lose
// theirs, otherwise they all get one. Only the attribute is set here; the frame that makes room
// for the letter is the work of dropcap::sync.
bool EditorCommands::toggleDropCap()
{
    const BlockInfo here = BlockInfo::of(selectedBlocks().value(0));
    const bool next = !here.attrs.value(QLatin1String("dropCap")).toBool();
    return changeBlocks([&](QTextCursor &cursor, const QTextBlock &block, const BlockInfo &info) {
        if (info.type != QLatin1String("paragraph"))
            return false;
        QJsonObject attrs = info.attrs;
        attrs.insert(QStringLiteral("dropCap"), next);
        setBlock(cursor, block, info.type, attrs, info.containers);
        return true;
    });
}

// Whether numbering is on is remembered in this object and flipped by each call; it is not read
// from the document. The numbers are written into the headings as they stand now.
bool EditorCommands::toggleLegalNumbering()
{
    m_legalNumbering = !m_legalNumbering;
    QList<QTextBlock> headings;
    QList<int> levels;
    // The headings are collected first because a number depends on the whole sequence of levels.
    // `headings`, `levels` and `numbers` run in parallel, one entry per heading; a heading without
    // a level counts as level 1.
    for (QTextBlock b = m_editor.document()->begin(); b.isValid(); b = b.next()) {
        const BlockInfo info = BlockInfo::of(b);
        if (info.type == QLatin1String("heading")) {
            headings.append(b);
            levels.append(info.attrs.value(QLatin1String("level")).toInt(1));
        }
    }
    const QStringList numbers = legalNumbers(levels);
    QTextCursor cursor = m_editor.beginStep(false);
    const int position = cursor.position();
    for (int i = 0; i < headings.size(); ++i) {
        const BlockInfo info = BlockInfo::of(headings[i]);
        QJsonObject attrs = info.attrs;
        attrs.insert(QStringLiteral("legalNumber"), m_legalNumbering ? QJsonValue(numbers[i]) : QJsonValue(QJsonValue::Null));
        // Headings that already have the right number are not written again.
        if (attrs != info.attrs)
            setBlock(cursor, headings[i], info.type, attrs, info.containers);
    }
    cursor.setPosition(position);
    m_editor.endStep(cursor);
    return true;
}

// Sorts the texts, not the blocks: each block stays in place with its type, attributes and
// containers and receives another text. Only paragraphs and headings take part; other selected
// blocks stay where they are between them. Fewer than two such blocks, or an order that is already
// right, returns false.
bool EditorCommands::sortSelection(SortDirection direction, SortKind kind)
{
    if (!m_editor.textCursor().hasSelection())
        return false;
    QList<QTextBlock> blocks;
    QStringList texts;
    for (const QTextBlock &block : selectedBlocks()) {
        const QString type = BlockInfo::of(block).type;
        if (type != QLatin1String("paragraph") && type != QLatin1String("heading"))
            continue;
        blocks.append(block);
        QString text = block.text();
        // Texts are compared without the characters of atoms, and with plain newlines for line
        // breaks within a block. The newlines are turned back when the text is inserted.
        text.remove(kObject);
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        texts.append(text);
    }
    if (blocks.size() < 2)
        return false;
    // order[i] is the index of the text that goes into block i. Texts b, c, a sorted upwards give
    // 2, 0, 1, so the first block receives a.
    const QList<int> order = sortedOrder(texts, direction, kind);
    bool same = true;
    for (int i = 0; i < order.size(); ++i)
        same = same && order[i] == i;
    if (same)
        return false;
    QTextCursor cursor = m_editor.beginStep(false);
    // Goes from the last block to the first, so a text of another length does not shift the blocks
    // still to be filled.
    for (int i = int(blocks.size()) - 1; i >= 0; --i) {
        const BlockInfo info = BlockInfo::of(blocks[i]);
        cursor.setPosition(blocks[i].position());
        // The closing separator stays out of the selection; replacing it too would join the block
        // with the next one. The new text takes the block's own format without marks.
        cursor.setPosition(blocks[i].position() + blocks[i].length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(texts[order[i]].replace(QLatin1Char('\n'), QChar::LineSeparator), charFormat({}, info.type, info.attrs));
    }
    // The sorted blocks end up selected, from the start of the first to the end of the last.
    cursor.setPosition(blocks.first().position());
    cursor.setPosition(blocks.last().position() + blocks.last().length() - 1, QTextCursor::KeepAnchor);
    m_editor.endStep(cursor);
    return true;
}

// ---- insertions

bool EditorCommands::insertContent(const QList<Node> &blocks)
{
    // Every block is checked against the schema before the first one is inserted, so one that does
    // not fit leaves the document untouched. A "doc" node cannot stand inside a document and is
    // refused as well.
    for (const Node &block : blocks) {
        QString error;
        const NodeSpec *spec = nodeSpec(block.type);
        if (!spec || block.type == QLatin1String("doc") || !fitsContent(block, &error))
            return false;
    }
    if (blocks.isEmpty())
        return false;
    QTextCursor cursor = m_editor.beginStep(false);
    insertBlocks(cursor, blocks);
    m_editor.endStep(cursor);
    return true;
}

bool EditorCommands::insertBlockNode(const Node &node)
{
    QTextCursor cursor = m_editor.beginStep(false);
    placeBlock(cursor, node);
    m_editor.endStep(cursor);
    return true;
}

// Swaps the whole content for that of `doc` and puts the caret at the start. A `doc` without
// content is replaced by the content of an empty document, so `blocks` has a first entry below.
bool EditorCommands::replaceContent(const Node &doc)
{
    if (m_editor.isReadOnly())
        return false;
    const QList<Node> blocks = doc.content.isEmpty() ? emptyDocument().content : doc.content;
    QTextCursor cursor = m_editor.beginStep(false);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    insertBlocks(cursor, blocks);
    // The empty paragraph the removal left may still stand before the new first block: it
    // takes that block's formats and gives up its line.
    const QTextBlock first = m_editor.document()->begin(), second = first.next();
    // If the new content itself begins with an empty paragraph, the one found at the start may be
    // that very block and must stay.
    const bool wanted = blocks.first().type == QLatin1String("paragraph") && blocks.first().content.isEmpty();
    // A length of 1 means that the block holds only its separator. The checks on the root frame
    // and the table keep the removal from reaching across the edge of a frame or table cell.
    if (!wanted && first.length() == 1 && second.isValid() && BlockInfo::of(first).type == QLatin1String("paragraph")
        && !first.textList() && m_editor.document()->rootFrame()->firstPosition() == first.position()
        && !QTextCursor(second).currentTable()) {
        QTextCursor merge(first);
        merge.setBlockFormat(second.blockFormat());
        merge.setBlockCharFormat(second.charFormat());
        merge.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        merge.removeSelectedText();
    }
    cursor.movePosition(QTextCursor::Start);
    m_editor.endStep(cursor);
    return true;
}

// Unlike insertContent, this does not check the blocks against the schema; the caller has to pass
// blocks that fit.
bool EditorCommands::insertBlocksAtCaret(const QList<Node> &blocks)
{
    if (m_editor.isReadOnly() || blocks.isEmpty())
        return false;
    QTextCursor cursor = m_editor.beginStep(false);
    insertBlocks(cursor, blocks);
    m_editor.endStep(cursor);
    return true;
}

// Inserts the node and leaves the cursor where the user can go on typing: in the text block that
// follows, or in a new paragraph if there is none.
void EditorCommands::placeBlock(QTextCursor &cursor, const Node &node)
{
    insertBlocks(cursor, {node});
    // Somewhere to type after an object.
    const QTextBlock next = cursor.block().next();
    // The filler before a table does not count as a place to type, although a block does follow.
    // The new paragraph takes the containers of the block the cursor is in, so it stays in the
    // same list or quote.
    if (!next.isValid() || !BlockInfo::of(next).isTextblock() || BlockInfo::of(next).type == props::gapType()) {
        const BlockInfo info = BlockInfo::of(cursor.block());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock(blockFormat(QStringLiteral("paragraph"), completeAttrs(nodeSpec(u"paragraph")->attrs, {}), info.containersText),
                           charFormat({}, QStringLiteral("paragraph"), {}));
        // Without a selection this sets the format for what is typed next.
        cursor.setCharFormat(charFormat({}, QStringLiteral("paragraph"), {}));
    } else {
        cursor.setPosition(next.position());
    }
}

bool EditorCommands::insertTextBox()
{
    return insertBlockNode(makeNode(QStringLiteral("textBox"), {}, {makeText(m_editor.word(u"textBox"))}));
}

// Builds the table as nodes, with one empty paragraph in each cell, and inserts it like any other
// block. Returns false for fewer than one row or column.
bool EditorCommands::insertTable(int rows, int columns, bool headerRow)
{
    if (rows < 1 || columns < 1)
        return false;
    QList<Node> tableRows;
    for (int r = 0; r < rows; ++r) {
        QList<Node> cells;
        for (int c = 0; c < columns; ++c)
            cells.append(makeNode(r == 0 && headerRow ? QStringLiteral("tableHeader") : QStringLiteral("tableCell"), {},
                                  {makeNode(QStringLiteral("paragraph"))}));
        tableRows.append(makeNode(QStringLiteral("tableRow"), {}, cells));
    }
    QTextCursor cursor = m_editor.beginStep(false);
    const QTextBlock block = cursor.block();
    const BlockInfo info = BlockInfo::of(block);
    // Has to be found out before the insertion, which changes the block around the caret. A length
    // of 1 is the separator alone.
    const bool emptyParagraph = !cursor.hasSelection() && block.length() <= 1 && info.type == QLatin1String("paragraph");
    // The insertion happens at or after the block's start, so this position still leads to the
    // block afterwards.
    const int at = block.position();
    placeBlock(cursor, makeNode(QStringLiteral("table"), {}, tableRows));
    QTextDocument *doc = m_editor.document();
    // An empty paragraph the table was put in stays only as the filler the engine keeps
    // before a table.
    if (emptyParagraph)
        QTextCursor(doc->findBlock(at)).setBlockFormat(blockFormat(props::gapType(), {}, info.containersText));
    m_editor.endStep(cursor);
    // The caret waits in the first cell (the tables are known once the step is closed).
    for (QTextBlock b = doc->findBlock(at); b.isValid(); b = b.next())
        if (QTextTable *table = QTextCursor(b).currentTable(); table && table->firstPosition() > at) {
            // Only a table that starts after `at` is the new one. If the caret was already in a
            // table, that outer table starts before `at` and is passed over.
            m_editor.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
            break;
        }
    return true;
}

bool EditorCommands::inTable() const { return m_editor.textCursor().currentTable() != nullptr; }

// Applies one edit at the caret's cell and then gives new cells their kind. Returns false when the
// caret is in no table; otherwise true, even for a merge without a selection, which does nothing.
bool EditorCommands::editTable(TableEdit edit)
{
    QTextTable *table = m_editor.textCursor().currentTable();
    if (!table)
        return false;
    const QTextCursor caret = m_editor.textCursor();
    const QTextTableCell cell = table->cellAt(caret);
    QTextCursor cursor = m_editor.beginStep(false);
    switch (edit) {
    // The span is added so that the row goes below the whole of a merged cell: a cell in row 1
    // that spans 2 rows gives row 3. Columns work the same way.
    case TableEdit::RowAfter: table->insertRows(cell.row() + cell.rowSpan(), 1); break;
    case TableEdit::RowBefore: table->insertRows(cell.row(), 1); break;
    // With a single row left, deleting it means removing the table, which the engine does once all
    // rows are gone. The last column is handled alike.
    case TableEdit::DeleteRow: table->rows() > 1 ? table->removeRows(cell.row(), 1) : table->removeRows(0, table->rows()); break;
    case TableEdit::ColumnAfter: table->insertColumns(cell.column() + cell.columnSpan(), 1); break;
    case TableEdit::ColumnBefore: table->insertColumns(cell.column(), 1); break;
    case TableEdit::DeleteColumn:
        table->columns() > 1 ? table->removeColumns(cell.column(), 1) : table->removeRows(0, table->rows());
        break;
    case TableEdit::Merge:
        if (caret.hasSelection())
            table->mergeCells(caret);
        break;
    case TableEdit::Split: table->splitCell(cell.row(), cell.column(), 1, 1); break;
    case TableEdit::DeleteTable: table->removeRows(0, table->rows()); break;
    }
    // The edit may have deleted the table, so the old pointer is only compared at first, and used
    // again once the cursor is found to be still in that same table.
    if (QTextTable *still = cursor.currentTable(); still && still == table) {
        // New cells take the kind of their row: header cells in a header row.
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                QTextTableCell each = table->cellAt(r, c);
                // A merged cell is returned for each grid place it covers, so only its top left
                // place is handled. Cells that already have a kind are not new.
                if (each.row() != r || each.column() != c || !each.format().stringProperty(props::CellType).isEmpty())
                    continue;
                // The neighbour on the left is asked, or the one on the right in column 0. In a
                // row where no cell has a kind yet, the first finds nothing and becomes a
                // tableCell, and the others take that over one by one. With a single column the
                // cell is its own neighbour and becomes a tableCell too.
                const QTextTableCell neighbour = table->cellAt(r, c > 0 ? c - 1 : qMin(c + 1, table->columns() - 1));
                QString type = neighbour.format().stringProperty(props::CellType);
                if (type.isEmpty() || type == QLatin1String("filler"))
                    type = QStringLiteral("tableCell");
                QTextTableCellFormat format = each.format().toTableCellFormat();
                format.setProperty(props::CellType, type);
                each.setFormat(format);
                QTextCursor inside = each.firstCursorPosition();
                // The cell's first block becomes a plain paragraph with an empty container path.
                inside.setBlockFormat(blockFormat(QStringLiteral("paragraph"), completeAttrs(nodeSpec(u"paragraph")->attrs, {}), {}));
            }
    }
    m_editor.endStep(cursor);
    return true;
}

bool EditorCommands::insertFigureCaption(const QString &captionType)
{
    // A caption of its own after the caret's block, with the caret in it to type the text.
    QTextCursor cursor = m_editor.beginStep(false);
    // The caption takes the containers of the caret's block and so stays in the same list or
    // quote.
    const QString containers = BlockInfo::of(cursor.block()).containersText;
    const QJsonObject attrs = completeAttrs(nodeSpec(u"figureCaption")->attrs, {{QStringLiteral("captionType"), captionType}});
    // Inserting a block in the middle of the text would split it, so the cursor goes to the end
    // first.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock(blockFormat(QStringLiteral("figureCaption"), attrs, containers),
                       charFormat({}, QStringLiteral("figureCaption"), attrs));
    cursor.setCharFormat(charFormat({}, QStringLiteral("figureCaption"), attrs));
    m_editor.endStep(cursor);
    return true;
}

// The line separator breaks the line within the block, so both lines keep sharing one block
// format; sortSelection treats them as one text.
bool EditorCommands::insertHardBreak()
{
    QTextCursor cursor = m_editor.beginStep(true);
    cursor.insertText(QString(QChar::LineSeparator));
    m_editor.endStep(cursor);
    return true;
}

// Inserts a reference with a fresh id at the caret and returns that id, which the caller needs to
// find the note again.
QString EditorCommands::insertFootnote()
{
    // Notes are numbered in the order of their references: the new one takes its place.
    QTextCursor cursor = m_editor.beginStep(false);
    const QStringList before = DocumentNumbers::of(m_editor.document()).footnoteIds();
    int notes = 0;
    // Counts the references before the caret. With references at 10, 50 and 90 and the caret at 60
    // the count is 2, so the new note gets number 3.
    for (const QString &earlier : before)
        notes += DocumentNumbers::of(m_editor.document()).footnotePosition(earlier) < cursor.selectionStart() ? 1 : 0;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Node ref = makeNode(QStringLiteral("footnoteRef"), {{QStringLiteral("id"), id}, {QStringLiteral("number"), notes + 1}});
    // The format is remembered and set again after the insertion; otherwise text typed next would
    // carry on in the format of the atom.
    const QTextCharFormat after = cursor.charFormat();
    cursor.insertText(QString(kObject), atomFormat(ref));
    cursor.setCharFormat(after);
    m_editor.endStep(cursor);
    // Sent after the step is closed, so that receivers find the finished document with the
    // reference in it.
    Q_EMIT m_editor.footnoteAdded(id, notes + 1);
    return id;
}

// The index is taken from the caller as it is and not counted here, unlike a footnote's number.
// The character format is saved and restored around the atom as in insertFootnote.
bool EditorCommands::insertCitation(const QString &sourceId, int index)
{
    Node citation = makeNode(QStringLiteral("citation"), {{QStringLiteral("sourceId"), sourceId}, {QStringLiteral("index"), index}});
    QTextCursor cursor = m_editor.beginStep(false);
    const QTextCharFormat after = cursor.charFormat();
    cursor.insertText(QString(kObject), atomFormat(citation));
    cursor.setCharFormat(after);
    m_editor.endStep(cursor);
    return true;
}

} // namespace richtext
