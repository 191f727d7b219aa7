// Tracked typing, Backspace and Delete, the change list, and accepting or rejecting changes.
#include "suite/common/json_fields.h"
#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/common/richtext/editor/tracked_changes.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace richtext;

namespace {

Node paragraph(QList<Node> inlines) { return makeNode(QStringLiteral("paragraph"), {}, std::move(inlines)); }
Node doc(QList<Node> blocks) { return makeNode(QStringLiteral("doc"), {}, std::move(blocks)); }
Node footnote() { return makeNode(QStringLiteral("footnoteRef"), {{QStringLiteral("id"), QStringLiteral("n1")}, {QStringLiteral("number"), 1}}); }

Node paragraphs(const QStringList &texts)
{
    QList<Node> blocks;
    for (const QString &text : texts)
        blocks.append(paragraph(text.isEmpty() ? QList<Node>() : QList<Node>{makeText(text)}));
    return doc(blocks);
}

// The text as a reviewer reads it: [+inserted] [-deleted], ◆ for an object, | for the
// caret, ¶ between blocks.
QString shown(const RichTextEditor &editor)
{
    QString out;
    // In a selection this is the moving end, so the caret is drawn there and the other end is not
    // shown.
    const int caret = editor.textCursor().position();
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        if (block != editor.document()->begin())
            out += QStringLiteral(" ¶ ");
        QString open;
        // The length of a block includes its separator, which is left out here. An empty block has
        // length 1, so the loop does not run for it.
        for (int p = block.position(); p < block.position() + block.length() - 1; ++p) {
            QTextCursor at(editor.document());
            // The format of a cursor is that of the character before it, so the cursor is set one
            // past p to read the marks of the character at p.
            at.setPosition(p + 1);
            const QString marks = at.charFormat().stringProperty(props::Marks);
            // A character that carries both marks is shown as deleted.
            const QString kind = marks.contains(u"trackedDeletion") ? QStringLiteral("-") : marks.contains(u"trackedInsertion") ? QStringLiteral("+") : QString();
            if (kind != open && !open.isEmpty())
                out += QLatin1Char(']');
            // The caret is written after the bracket that closes a run and before the one that
            // opens the next. Between two runs this gives "[+xy]|[-ab]", with the caret in
            // neither.
            if (p == caret)
                out += QLatin1Char('|');
            if (kind != open && !kind.isEmpty())
                out += QLatin1Char('[') + kind;
            open = kind;
            const QChar c = editor.document()->characterAt(p);
            out += c == QChar::ObjectReplacementCharacter ? QStringLiteral("◆") : QString(c);
        }
        if (!open.isEmpty())
            out += QLatin1Char(']');
        // The end of a block is past the last character that the loop visits, so the caret there
        // is added separately, outside a run that ends the block.
        if (caret == block.position() + block.length() - 1)
            out += QLatin1Char('|');
    }
    return out;
}

// The anchor is "from" and the caret is "to". Equal values give a bare caret without a selection.
void select(RichTextEditor &editor, int from, int to)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

struct Tracked
{
    RichTextEditor editor;
    explicit Tracked(const Node &tree)
    {
        // The tree is loaded before tracking is switched on, so that the starting text is not
        // itself a proposal.
        editor.setTree(tree);
        editor.setTracking(true);
    }
};

} // namespace

TEST(TrackedInput, KeysProposeChanges)
{
    struct Case
    {
        QStringList text;
        // Positions in the whole document, where each block separator takes one: for "ab" and "cd"
        // the "c" is at 3, so 1 to 4 covers "b", the break and "c".
        int from, to;
        QString keys; // letters typed; '<' Backspace, '>' Delete
        QString shown;
    };
    // Deleted text stays in the document and is only marked, so the caret has to move past it:
    // Backspace leaves it to the left of the marked text and Delete to the right. Text typed over
    // a selection goes in front of what it replaces, as in "[+xy]|[-ab]".
    const QList<Case> cases{
        {{QStringLiteral("ab")}, 0, 2, QStringLiteral("xy"), QStringLiteral("[+xy]|[-ab]")},
        {{QStringLiteral("abc")}, 3, 3, QStringLiteral("<<<"), QStringLiteral("|[-abc]")},
        {{QStringLiteral("abc")}, 0, 0, QStringLiteral(">>"), QStringLiteral("[-ab]|c")},
        {{QStringLiteral("abc")}, 1, 3, QStringLiteral("<"), QStringLiteral("a|[-bc]")},
        {{QStringLiteral("abc")}, 1, 3, QStringLiteral(">"), QStringLiteral("a|[-bc]")},
        {{QStringLiteral("abc")}, 3, 3, QStringLiteral("de<"), QStringLiteral("abc[+d]|")}, // own insertions just go
        {{QStringLiteral("abc")}, 2, 2, QStringLiteral("<X"), QStringLiteral("a[+X]|[-b]c")},
        {{QStringLiteral("ab"), QStringLiteral("cd")}, 3, 3, QStringLiteral("<"), QStringLiteral("ab|cd")}, // block start: untracked
        {{QStringLiteral("ab"), QStringLiteral("cd")}, 2, 2, QStringLiteral(">"), QStringLiteral("ab|cd")}, // block end: untracked
        {{QStringLiteral("ab"), QStringLiteral("cd")}, 1, 4, QStringLiteral("X"), QStringLiteral("a[+X]|[-b] ¶ [-c]d")},
    };
    for (const Case &c : cases) {
        Tracked t(paragraphs(c.text));
        select(t.editor, c.from, c.to);
        // Keys are sent one by one because each acts on the result of the one before: in "<X" the
        // Backspace marks "b", and the letter then lands before it.
        for (const QChar key : c.keys) {
            if (key == QLatin1Char('<'))
                QTest::keyClick(&t.editor, Qt::Key_Backspace);
            else if (key == QLatin1Char('>'))
                QTest::keyClick(&t.editor, Qt::Key_Delete);
            else
                QTest::keyClicks(&t.editor, QString(key));
        }
        EXPECT_EQ(shown(t.editor), c.shown) << qPrintable(c.text.join(u'/')) << " " << qPrintable(c.keys);
    }
}

TEST(TrackedInput, AcceptAllAndRejectAllOfAReplace)
{
    for (const bool accept : {true, false}) {
        Tracked t(paragraphs({QStringLiteral("ab")}));
        select(t.editor, 0, 2);
        QTest::keyClicks(&t.editor, QStringLiteral("xy"));
        // Both calls return whether there was anything to settle, which must be so here.
        ASSERT_TRUE(accept ? acceptAllChanges(t.editor) : rejectAllChanges(t.editor));
        // Accepting keeps the insertion and drops the deleted text, rejecting does the reverse.
        // The whole tree is compared, so a mark left behind would fail too.
        EXPECT_EQ(t.editor.tree().toJson(), paragraphs({accept ? QStringLiteral("xy") : QStringLiteral("ab")}).toJson());
        EXPECT_TRUE(trackedChanges(t.editor.document()).isEmpty());
        // One step: a single undo brings the proposal back.
        ASSERT_TRUE(t.editor.undoStep());
        // The caret is taken out of the string, as its place after the undo is not what is tested.
        EXPECT_EQ(shown(t.editor).remove(u'|'), QStringLiteral("[+xy][-ab]"));
    }
}

TEST(TrackedInput, ReplaceOverAFootnoteAndAParagraphBreakIsRejectedToTheOriginalTree)
{
    // The footnote takes one position, so the layout is a 0, b 1, note 2, c 3, break 4, d 5, e 6.
    const Node original = doc({paragraph({makeText(QStringLiteral("ab")), footnote(), makeText(QStringLiteral("c"))}),
                               paragraph({makeText(QStringLiteral("de"), {makeMark(QStringLiteral("bold"))})})});
    Tracked t(original);
    select(t.editor, 1, 6); // from after "a" to after "d"
    QTest::keyClicks(&t.editor, QStringLiteral("X"));
    // The paragraph break carries no visible mark, so both blocks remain until the change is
    // settled.
    EXPECT_EQ(shown(t.editor), QStringLiteral("a[+X]|[-b◆c] ¶ [-d]e"));
    // A second editor gets the same edit, because settling the changes uses up the proposal and
    // each outcome needs its own.
    Tracked accepted(original);
    select(accepted.editor, 1, 6);
    QTest::keyClicks(&accepted.editor, QStringLiteral("X"));

    ASSERT_TRUE(rejectAllChanges(t.editor));
    // The note must return with its id and number, and "de" must be a single bold text again, not
    // two pieces split where the selection ended.
    EXPECT_EQ(t.editor.tree().toJson(), original.toJson()) << qPrintable(json::compact(t.editor.tree().toJson()));

    ASSERT_TRUE(acceptAllChanges(accepted.editor));
    // Accepting removes the break as well, so the two paragraphs become one. "a" and "X" share
    // their formatting and merge into one text node, while "e" stays apart because it is bold.
    const Node joined = doc({paragraph({makeText(QStringLiteral("aX")), makeText(QStringLiteral("e"), {makeMark(QStringLiteral("bold"))})})});
    EXPECT_EQ(accepted.editor.tree().toJson(), joined.toJson()) << qPrintable(json::compact(accepted.editor.tree().toJson()));
}

TEST(TrackedChangeList, NeighboursOfOneKindJoinWhateverTheirFormatting)
{
    Tracked t(paragraphs({QStringLiteral("abc")}));
    select(t.editor, 3, 3);
    QTest::keyClicks(&t.editor, QStringLiteral("d"));
    // Nothing is selected, so the mark applies to the next letter typed: "d" is plain and "e" is
    // bold, in one unbroken insertion.
    t.editor.commands().toggleMark(QStringLiteral("bold"));
    QTest::keyClicks(&t.editor, QStringLiteral("e"));
    select(t.editor, 1, 1);
    QTest::keyClick(&t.editor, Qt::Key_Backspace);
    const QList<TrackedChange> changes = trackedChanges(t.editor.document());
    ASSERT_EQ(changes.size(), 2);
    // The list follows the order of the document, not of the edits: the deletion was made last but
    // comes first.
    EXPECT_EQ(changes[0], (TrackedChange{TrackedChange::Deletion, QStringLiteral("a"), 0, 1}));
    // The marked "a" still takes up position 0, so "de" runs from 3 to 5, the end being exclusive.
    // The text is joined across the change to bold.
    EXPECT_EQ(changes[1], (TrackedChange{TrackedChange::Insertion, QStringLiteral("de"), 3, 5}));

    ASSERT_TRUE(rejectChange(t.editor, changes[1]));
    EXPECT_EQ(shown(t.editor).remove(u'|'), QStringLiteral("[-a]bc"));
    // A change is checked against the document before it is applied, so an entry from an old list
    // is refused rather than removing whatever now stands at its positions.
    EXPECT_FALSE(rejectChange(t.editor, changes[1])); // gone already
    // The list is read again, since the rejection altered the document after the first one was
    // made. Only the deletion is left, and accepting it removes the "a" for good.
    ASSERT_TRUE(acceptChange(t.editor, trackedChanges(t.editor.document()).first()));
    EXPECT_EQ(t.editor.tree().toJson(), paragraphs({QStringLiteral("bc")}).toJson());
}
