/*
 * Turns typing and deleting into marks on characters, and later settles those marks by removing
 * text or clearing the mark. The input functions first decide whether they take the input, then
 * edit through one cursor obtained from beginStep and handed back to endStep. The marks in the
 * document are the only state: trackedChanges rebuilds the list of changes from them on each call,
 * and accepting or rejecting works on the positions in such a list. Edits therefore follow a fixed
 * pattern: collect ranges first, reformat while lengths are unchanged, then remove text from the
 * back so that earlier positions stay valid.
 */
#include "tracked_changes.h"

#include "block_style.h"
#include "rich_text_editor.h"
#include "text_properties.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace richtext {
namespace {

const QString &insertionMark()
{
    static const QString name = QStringLiteral("trackedInsertion");
    return name;
}

const QString &deletionMark()
{
    static const QString name = QStringLiteral("trackedDeletion");
    return name;
}

const QString &markOf(TrackedChange::Kind kind) { return kind == TrackedChange::Insertion ? insertionMark() : deletionMark(); }

// Most runs carry no tracked mark: a look at the stored text spares parsing them.
bool mayTrack(const QTextCharFormat &format) { return format.stringProperty(props::Marks).contains(u"tracked"); }

QList<Mark> marksOf(const QTextCharFormat &format) { return cachedMarks(format.stringProperty(props::Marks)); }

bool has(const QList<Mark> &marks, const QString &type)
{
    return std::any_of(marks.begin(), marks.end(), [&](const Mark &m) { return m.type == type; });
}

QList<Mark> without(QList<Mark> marks, const QString &type)
{
    marks.removeIf([&](const Mark &m) { return m.type == type; });
    return marks;
}

// Adding a mark that is already there changes nothing, so callers need not check for duplicates.
QList<Mark> with(QList<Mark> marks, const QString &type)
{
    if (!has(marks, type))
        marks.append(makeMark(type));
    return normalisedMarks(marks);
}

// Code keeps no marks, and fillers and object blocks hold no text of their own.
bool takesTrackedInput(const QTextBlock &block)
{
    const BlockInfo info = BlockInfo::of(block);
    return info.isTextblock() && info.type != props::gapType() && info.type != QLatin1String("codeBlock");
}

// Builds the complete format for a new set of marks. An atom is rebuilt from its stored type and
// attributes so that it stays the same object; plain text gets the look its block type, attributes
// and containers call for.
QTextCharFormat remarked(const QTextCharFormat &format, const BlockInfo &info, const QList<Mark> &marks)
{
    if (format.hasProperty(props::AtomType)) {
        Node atom = makeNode(format.stringProperty(props::AtomType), cachedObject(format.stringProperty(props::AtomAttrs)));
        atom.marks = marks;
        return atomFormat(atom);
    }
    return charFormat(marks, info.type, info.attrs, info.containersText);
}

// Calls visit for every run of text between from and to, cut at both ends.
void forEachRun(QTextDocument *doc, int from, int to,
                const std::function<void(const QTextBlock &, const QTextFragment &, int, int)> &visit)
{
    // Paragraph separators belong to no fragment, so visit never receives them. With from 5 and to
    // 12, a fragment covering 3 to 8 is reported as 5 to 8.
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start < end)
                visit(block, fragment, start, end);
        }
}

// Works in two passes, because setting a format can split or merge fragments and so upset the
// iteration. The collected positions stay good throughout the second pass, since formatting does
// not change the length of the text.
void remark(QTextCursor &cursor, int from, int to, const std::function<QList<Mark>(const QList<Mark> &)> &change)
{
    struct Run
    {
        int from, to;
        QTextCharFormat format;
    };
    QList<Run> runs;
    forEachRun(cursor.document(), from, to, [&](const QTextBlock &block, const QTextFragment &fragment, int start, int end) {
        const BlockInfo info = BlockInfo::of(block);
        if (info.type == QLatin1String("codeBlock"))
            return;
        const QList<Mark> before = marksOf(fragment.charFormat());
        const QList<Mark> after = normalisedMarks(change(before));
        if (after != before)
            runs.append({start, end, remarked(fragment.charFormat(), info, after)});
    });
    for (const Run &run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        // This replaces the whole format instead of merging into it, which is why each run carries
        // a complete one.
        cursor.setCharFormat(run.format);
    }
}

void removeRange(QTextCursor &cursor, int from, int to)
{
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Marks a passage for deletion. Text inserted under tracking goes at once: it was never
// part of the text being reviewed. Returns where the passage ends now.
int proposeDeletion(QTextCursor &cursor, int from, int to)
{
    QList<std::pair<int, int>> inserted;
    forEachRun(cursor.document(), from, to, [&](const QTextBlock &, const QTextFragment &fragment, int start, int end) {
        if (mayTrack(fragment.charFormat()) && has(marksOf(fragment.charFormat()), insertionMark()))
            inserted.append({start, end});
    });
    // Going from the last range to the first keeps the remaining positions valid. For a passage 10
    // to 30 with insertions at 12 to 15 and 20 to 24, `to` drops to 26 and then to 23.
    for (auto it = inserted.crbegin(); it != inserted.crend(); ++it) {
        removeRange(cursor, it->first, it->second);
        to -= it->second - it->first;
    }
    // Only text from before the insertions is left here; runs already marked as deleted come out
    // unchanged and are skipped.
    remark(cursor, from, to, [](const QList<Mark> &marks) { return with(marks, deletionMark()); });
    return to;
}

// The marks every run of text in the passage has, tracked marks aside.
QList<Mark> commonMarks(QTextDocument *doc, int from, int to)
{
    // The optional tells "no text run seen yet" from "the runs share nothing". A bold italic run
    // followed by a bold one leaves bold; a passage made of atoms alone gives an empty list.
    std::optional<QList<Mark>> common;
    forEachRun(doc, from, to, [&](const QTextBlock &, const QTextFragment &fragment, int, int) {
        if (fragment.charFormat().hasProperty(props::AtomType))
            return;
        const QList<Mark> marks = marksOf(fragment.charFormat());
        if (!common)
            common = marks;
        else
            common->removeIf([&](const Mark &m) { return !marks.contains(m); });
    });
    return without(without(common.value_or(QList<Mark>()), insertionMark()), deletionMark());
}

// Compares kind, text and both positions, so a change that merely moved, for instance because a
// character was typed before it, counts as gone.
bool stillThere(const QTextDocument *doc, const TrackedChange &change) { return trackedChanges(doc).contains(change); }

// A deletion that reaches the end of its block and goes on at the start of the next one
// took the paragraph break with it.
bool runsIntoNextBlock(const QTextDocument *doc, const TrackedChange &change)
{
    const QTextBlock block = doc->findBlock(change.start);
    const QTextBlock next = block.next();
    // A block's length includes its separator, so position + length - 1 is the place right after
    // its last character. A next block shorter than 2 is empty and has no first run to examine.
    if (change.end != block.position() + block.length() - 1 || !next.isValid() || next.length() < 2)
        return false;
    // A paragraph inside a table or frame is not joined with one outside it.
    if (QTextCursor(block).currentFrame() != QTextCursor(next).currentFrame())
        return false;
    const QTextCharFormat first = next.begin().fragment().charFormat();
    return mayTrack(first) && has(marksOf(first), deletionMark());
}

// Text of removedKind disappears, while changes of the other kind keep their text and lose only
// their mark. Accepting passes Deletion and rejecting passes Insertion; the changes must be in
// document order and match the current text.
void settle(RichTextEditor &editor, TrackedChange::Kind removedKind, const QList<TrackedChange> &changes)
{
    const QTextDocument *doc = editor.document();
    QList<bool> joins;
    // Decided before any edit: the removal loop runs backwards, so by the time it reached a
    // change, the deleted run opening the next block would already be gone.
    for (const TrackedChange &change : changes)
        joins.append(removedKind == TrackedChange::Deletion && change.kind == TrackedChange::Deletion && runsIntoNextBlock(doc, change));
    QTextCursor cursor = editor.beginStep(false);
    const int caret = cursor.position();
    // Clearing marks moves nothing, so it comes before the removals, while every recorded position
    // still holds.
    for (const TrackedChange &change : changes)
        if (change.kind != removedKind)
            remark(cursor, change.start, change.end, [&](const QList<Mark> &marks) { return without(marks, markOf(change.kind)); });
    int removedBefore = 0;
    for (qsizetype i = changes.size() - 1; i >= 0; --i)
        if (changes[i].kind == removedKind) {
            // One more character takes in the paragraph separator, which merges the two blocks.
            const int end = changes[i].end + (joins[i] ? 1 : 0);
            removeRange(cursor, changes[i].start, end);
            // Counts only what vanishes before the caret. Removing 12 to 16 moves a caret at 20 to
            // 16, and one at 14, inside the passage, to 12.
            if (changes[i].start < caret)
                removedBefore += qMin(caret, end) - changes[i].start;
        }
    // The character count includes the final separator, so the last valid cursor position is one
    // less.
    cursor.setPosition(qBound(0, caret - removedBefore, editor.document()->characterCount() - 1));
    editor.endStep(cursor);
}

} // namespace

QList<TrackedChange> trackedChanges(const QTextDocument *doc)
{
    QList<TrackedChange> changes;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!mayTrack(fragment.charFormat()))
                continue;
            const QList<Mark> marks = marksOf(fragment.charFormat());
            // A run with both marks counts as a deletion.
            const bool deleted = has(marks, deletionMark());
            if (!deleted && !has(marks, insertionMark()))
                continue;
            const TrackedChange::Kind kind = deleted ? TrackedChange::Deletion : TrackedChange::Insertion;
            const int start = fragment.position(), end = start + fragment.length();
            // The separator between two blocks leaves a gap of one position, so a change never
            // spans blocks; a deletion across three paragraphs is listed as one change for each
            // that has text.
            if (!changes.isEmpty() && changes.last().kind == kind && changes.last().end == start) {
                changes.last().text += fragment.text();
                changes.last().end = end;
            } else {
                changes.append({kind, fragment.text(), start, end});
            }
        }
    return changes;
}

bool typeTracked(RichTextEditor &editor, const QString &text)
{
    QTextDocument *doc = editor.document();
    const QTextCursor caret = editor.textCursor();
    const int from = caret.selectionStart(), to = caret.selectionEnd();
    // The block where the selection starts decides for the whole input, and refusing comes before
    // beginStep, so nothing has been touched.
    if (!takesTrackedInput(doc->findBlock(from)))
        return false;
    // Tracked marks are stripped first, so text typed inside a deleted passage becomes a plain
    // insertion and does not inherit the deletion.
    QList<Mark> marks = caret.hasSelection() ? commonMarks(doc, from, to)
                                             : without(without(marksOf(caret.charFormat()), insertionMark()), deletionMark());
    marks = with(marks, insertionMark());
    QTextCursor cursor = editor.beginStep(!caret.hasSelection());
    if (caret.hasSelection())
        proposeDeletion(cursor, from, to);
    // Marking and removing happen at or after `from`, so it is still right, and the new text lands
    // in front of the passage it replaces.
    cursor.setPosition(from);
    const BlockInfo info = BlockInfo::of(cursor.block());
    cursor.insertText(text, charFormat(marks, info.type, info.attrs, info.containersText));
    editor.endStep(cursor);
    return true;
}

namespace {

bool deleteOneTracked(RichTextEditor &editor, bool backward)
{
    QTextCursor caret = editor.textCursor();
    if (!takesTrackedInput(editor.document()->findBlock(caret.selectionStart())))
        return false;
    // With a selection both keys do the same, and the caret ends at its start.
    if (caret.hasSelection()) {
        const int from = caret.selectionStart(), to = caret.selectionEnd();
        QTextCursor cursor = editor.beginStep(false);
        proposeDeletion(cursor, from, to);
        cursor.setPosition(from);
        editor.endStep(cursor);
        return true;
    }
    if (backward ? caret.atBlockStart() : caret.atBlockEnd())
        return false;
    const int here = caret.position();
    QTextCursor probe = caret;
    probe.movePosition(backward ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter);
    // One cursor step can cover more than one QChar, such as a surrogate pair, so the range is
    // measured instead of assumed to be 1.
    const int from = qMin(here, probe.position()), to = qMax(here, probe.position());
    QTextCursor charCursor = caret;
    charCursor.setPosition(to);
    // A cursor's charFormat describes the character before it, so standing at `to` reads the one
    // about to be deleted.
    const QList<Mark> marks = marksOf(charCursor.charFormat());
    QTextCursor cursor = editor.beginStep(true);
    if (has(marks, insertionMark())) {
        removeRange(cursor, from, to);
        cursor.setPosition(from);
    } else {
        if (!has(marks, deletionMark()))
            remark(cursor, from, to, [](const QList<Mark> &m) { return with(m, deletionMark()); });
        // The character stays in the text, so the caret has to step over it; otherwise pressing
        // Delete again would meet the same character each time.
        cursor.setPosition(backward ? from : to);
    }
    editor.endStep(cursor);
    return true;
}

} // namespace

bool backspaceTracked(RichTextEditor &editor) { return deleteOneTracked(editor, true); }
bool deleteTracked(RichTextEditor &editor) { return deleteOneTracked(editor, false); }

bool acceptChange(RichTextEditor &editor, const TrackedChange &change)
{
    // The caller's positions may be out of date, and using them unchecked would change unrelated
    // text.
    if (!stillThere(editor.document(), change))
        return false;
    settle(editor, TrackedChange::Deletion, {change});
    return true;
}

bool rejectChange(RichTextEditor &editor, const TrackedChange &change)
{
    if (!stillThere(editor.document(), change))
        return false;
    settle(editor, TrackedChange::Insertion, {change});
    return true;
}

bool acceptAllChanges(RichTextEditor &editor)
{
    const QList<TrackedChange> changes = trackedChanges(editor.document());
    if (changes.isEmpty())
        return false;
    // The list was just read from the document, so it needs no check against it.
    settle(editor, TrackedChange::Deletion, changes);
    return true;
}

bool rejectAllChanges(RichTextEditor &editor)
{
    const QList<TrackedChange> changes = trackedChanges(editor.document());
    if (changes.isEmpty())
        return false;
    settle(editor, TrackedChange::Insertion, changes);
    return true;
}

} // namespace richtext
