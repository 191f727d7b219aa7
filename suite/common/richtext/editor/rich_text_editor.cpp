/*
 * Edits, paints and reads back a rich text document on top of QTextEdit. A node tree comes in
 * through setTree, lives as formatted blocks in a QTextDocument and is read out again by tree.
 * Key, input method and clipboard events become edits between beginStep and endStep, which bound
 * one undo step, keep the step counts and move the widget's caret. Typed text is then checked
 * against input rules, which run as steps of their own. When slices are set, bands of the one
 * layout are painted at other places, and mouse points and the caret are mapped between viewport
 * and document.
 */
#include "rich_text_editor.h"
#include "suite/common/autosave/autosave_clock.h"

#include "atom_renderer.h"
#include "document_numbers.h"
#include "block_style.h"
#include "code_highlighter.h"
#include "document_mapping.h"
#include "drop_caps.h"
#include "editor_commands.h"
#include "table_columns.h"
#include "tracked_changes.h"
#include "suite/common/richtext/model/html_reader.h"
#include "suite/common/richtext/model/html_writer.h"
#include "suite/common/richtext/model/input_rules.h"
#include "suite/common/richtext/model/schema.h"
#include "suite/common/richtext/model/url_policy.h"
#include "suite/common/json_fields.h"
#include "text_properties.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace richtext {
namespace {

// Never reads a file or an address named by the document: images come from data URLs only.
class RichTextDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// Gives the block's container path without its list item and the list around it. The entry before
// the item is the list, so [blockquote, bulletList, listItem] with the item at 2 becomes
// [blockquote]. The higher index goes first, because removing the list entry first would shift the
// item down. Without an item the path comes back unchanged.
QJsonArray withoutItem(const BlockInfo &info)
{
    QJsonArray path = info.containers;
    const int item = info.itemIndex();
    if (item >= 1) {
        path.removeAt(item);
        path.removeAt(item - 1);
    }
    return path;
}

} // namespace

RichTextEditor::RichTextEditor(QWidget *parent)
    : QTextEdit(parent), m_commands(new EditorCommands(*this))
{
    auto *doc = new RichTextDocument(this);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(16);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    setDocument(doc);
    m_atoms = AtomRenderer::install(doc);
    new TableColumnDrag(this);
    new CodeHighlighter(doc);
    setAcceptRichText(true);
    // Tab has to reach keyPressEvent, where it indents, and not move the focus to the next widget.
    setTabChangesFocus(false);
    connect(doc, &QTextDocument::contentsChanged, this, [this] {
        // The engine asks to repaint what changed where it laid it out, not where a slice shows it.
        if (!m_slices.isEmpty())
            viewport()->update();
        // setTree holds m_loading while it fills the document, so a load is not reported as an
        // edit.
        if (!m_loading)
            Q_EMIT treeChanged();
    });
    // With slices this class draws the caret itself. A moved caret is shown at once, even if the
    // blink was in its dark half.
    const auto caretMoved = [this] {
        if (m_slices.isEmpty())
            return;
        m_caretOn = true;
        viewport()->update();
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, caretMoved);
    // During a mouse event m_pointer is set and the correction waits for the end of PointerOnText,
    // when QTextEdit has placed the caret. Other caret moves are corrected here at once.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        if (!m_pointer)
            stepOverDropCaps();
    });
    connect(this, &QTextEdit::selectionChanged, this, caretMoved);
    setTree(emptyDocument());
}

// The argument is moved in the last call, since the two uses before it still copy from it.
void RichTextEditor::setTextSource(TextSource texts)
{
    m_texts = texts;
    DocumentNumbers::of(document()).setTextSource(texts);
    m_atoms->setTextSource(std::move(texts));
    viewport()->update();
}

// The commands are a plain object without a Qt parent, so they have to be freed here.
RichTextEditor::~RichTextEditor() { delete m_commands; }

// Replaces the content and leaves nothing to undo. The document's history, both step counts and
// the last edit time are dropped together, so they agree and the next edit opens a fresh step.
void RichTextEditor::setTree(const Node &doc)
{
    m_loading = true;
    if (!isVisible()) {
        // A widget not shown yet places its viewport on the first scroll bar adjustment,
        // which lays the whole text out again: place it now, while the text is empty.
        document()->clear();
        QResizeEvent resize(size(), size());
        QCoreApplication::sendEvent(this, &resize);
    }
    loadTree(document(), doc);
    document()->clearUndoRedoStacks();
    m_undoSteps = m_redoSteps = 0;
    m_lastEditMs.reset();
    QTextCursor start(document());
    setTextCursor(start);
    // With zero as the last position, stepOverDropCaps takes the caret as moving forward. A
    // document that opens with a drop cap thus gets its caret in the paragraph behind the letter's
    // room.
    m_caretPosition = 0;
    stepOverDropCaps();
    m_loading = false;
}

Node RichTextEditor::tree() const
{
    // What is stored carries the numbers the text shows.
    Node doc = treeFromDocument(document());
    renumberFootnotes(doc);
    // Citations are renumbered when a numbering function is set; otherwise they keep the numbers
    // they were read with. The changes go into the tree just built, not into the open document.
    if (const CitationNumber &numberOf = DocumentNumbers::of(document()).citationNumbers())
        renumberCitations(doc, numberOf);
    return doc;
}
QString RichTextEditor::html() const { return richtext::toHtml(tree()); }

QString RichTextEditor::text(const QString &blockSeparator) const
{
    return plainText(tree(), {blockSeparator, std::nullopt});
}

Counts RichTextEditor::counts() const { return countDocument(document()); }

// Opens an undo step and returns a copy of the caret to edit with; the widget's own caret follows
// in endStep, which must be called to close the edit block. A step joins the one before it when
// both are mergeable and less than kMergeMs has passed since that one ended: "a" and "b" typed
// quickly are one undo, with a long pause between them two.
QTextCursor RichTextEditor::beginStep(bool mergeable)
{
    QTextCursor cursor = textCursor();
    const bool join = mergeable && m_lastMergeable && m_lastEditMs && autosave::AutosaveClock::current().nowMs() - *m_lastEditMs < kMergeMs && m_undoSteps > 0;
    if (join) {
        cursor.joinPreviousEditBlock();
    } else {
        cursor.beginEditBlock();
        // The count stops at kUndoDepth, which limits how far undoStep goes back. The joining
        // branch need not clear the redo count, because undoStep and redoStep reset m_lastEditMs
        // and so rule out a join right after them.
        m_undoSteps = qMin(kUndoDepth, m_undoSteps + 1);
        m_redoSteps = 0;
    }
    m_lastMergeable = mergeable;
    return cursor;
}

// Drop caps are synced before the edit block closes, so their adjustment is undone together with
// the edit. The time is taken at the end of the step, so steady typing keeps extending one step
// while the pauses stay short.
void RichTextEditor::endStep(QTextCursor &cursor)
{
    dropcap::sync(document());
    cursor.endEditBlock();
    m_lastEditMs = autosave::AutosaveClock::current().nowMs();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// The count can run ahead of the document: a step that changed nothing, such as Delete at the very
// end, may still have raised it. So the document's own history is asked as well.
bool RichTextEditor::canUndo() const { return m_undoSteps > 0 && document()->isUndoAvailable(); }
bool RichTextEditor::canRedo() const { return m_redoSteps > 0 && document()->isRedoAvailable(); }

bool RichTextEditor::undoStep()
{
    if (!canUndo())
        return false;
    QTextEdit::undo();
    --m_undoSteps;
    ++m_redoSteps;
    // Without a last edit time the next typed character cannot join the step that is now on top of
    // the history.
    m_lastEditMs.reset();
    return true;
}

bool RichTextEditor::redoStep()
{
    if (!canRedo())
        return false;
    QTextEdit::redo();
    --m_redoSteps;
    m_undoSteps = qMin(kUndoDepth, m_undoSteps + 1);
    m_lastEditMs.reset();
    return true;
}

// Puts typed text at the caret. While changes are tracked, a true result from typeTracked ends the
// work here. The input rules run after the typing step has closed, so undoing a rule brings back
// the characters as they were typed.
void RichTextEditor::typeText(const QString &text)
{
    if (isReadOnly() || text.isEmpty() || (m_tracking && typeTracked(*this, text)))
        return;
    if (BlockInfo::of(textCursor().block()).isAtomBlock()) {
        // Text never goes beside an object: it starts a paragraph after it.
        QTextCursor cursor = beginStep(true);
        const BlockInfo info = BlockInfo::of(cursor.block());
        cursor.movePosition(QTextCursor::EndOfBlock);
        // The new paragraph takes over the object's containers, so text typed after an object in a
        // blockquote stays in the blockquote.
        cursor.insertBlock(blockFormat(QStringLiteral("paragraph"), completeAttrs(nodeSpec(u"paragraph")->attrs, {}), info.containersText),
                           charFormat({}, QStringLiteral("paragraph"), {}));
        cursor.insertText(text, charFormat({}, QStringLiteral("paragraph"), {}));
        BlockStyler(document()).restyleAll();
        endStep(cursor);
        return;
    }
    QTextCursor cursor = beginStep(true);
    const BlockInfo here = BlockInfo::of(cursor.block());
    if (here.type == props::gapType()) {
        // The filler beside a table becomes a paragraph once it holds text.
        const int position = cursor.position();
        // setBlock works through the same cursor, so the caret position is saved before the call
        // and put back after it.
        m_commands->setBlock(cursor, cursor.block(), QStringLiteral("paragraph"), {}, here.containers);
        cursor.setPosition(position);
    }
    QTextCharFormat format = cursor.charFormat();
    // The cursor has the format of the character before it. Behind an atom this would pass the
    // atom's properties on to the typed letters, so a new format is built from the marks alone.
    if (format.hasProperty(props::AtomType)) {
        // After a note or citation: plain text with the same marks.
        const BlockInfo info = BlockInfo::of(cursor.block());
        format = charFormat(cachedMarks(format.stringProperty(props::Marks)), info.type, info.attrs);
    }
    cursor.insertText(text, format);
    endStep(cursor);
    applyInputRules();
}

// Looks at the text from the block's start to the caret and applies the first rule that matches,
// in the order block, mark, image, typography, typed link. Each branch returns, so one call
// applies at most one rule. Code blocks and text with the code mark are left as typed.
void RichTextEditor::applyInputRules()
{
    QTextCursor caret = textCursor();
    const QTextBlock block = caret.block();
    const BlockInfo info = BlockInfo::of(block);
    if (info.type == QLatin1String("codeBlock") || !info.isTextblock())
        return;
    for (const Mark &mark : cachedMarks(caret.charFormat().stringProperty(props::Marks)))
        if (mark.type == QLatin1String("code"))
            return;
    const QString before = block.text().left(caret.positionInBlock());
    const int start = block.position();
    if (applyBlockRule(before, false))
        return;
    // Replaces the characters from `from` to `to`, counted from the block's start, as a step that
    // does not merge with the typing around it. With ten characters before the caret and 4 to 10
    // replaced by four new ones, the caret goes to 10 + 4 - 6 = 8, right after the new text.
    const auto replace = [&](int from, int to, const QString &text, const QTextCharFormat *format) {
        QTextCursor cursor = beginStep(false);
        cursor.setPosition(start + from);
        cursor.setPosition(start + to, QTextCursor::KeepAnchor);
        const QTextCharFormat kept = format ? *format : QTextCursor(document()).charFormat();
        if (format)
            cursor.insertText(text, kept);
        else
            cursor.insertText(text);
        // The caret stays after what was typed (a rule may replace text before it).
        cursor.setPosition(start + int(before.size()) + int(text.size()) - (to - from));
        endStep(cursor);
        m_lastMergeable = false;
    };
    if (const std::optional<MarkRule> rule = matchMarkRule(before)) {
        QTextCursor at(document());
        // A cursor reports the format of the character before it, so start + 1 reads the first
        // matched character. The rule's mark is added to the marks found there, so a match inside
        // bold text stays bold.
        at.setPosition(start + rule->start + 1);
        QList<Mark> marks = cachedMarks(at.charFormat().stringProperty(props::Marks));
        marks.append(makeMark(rule->mark));
        const QTextCharFormat marked = charFormat(marks, info.type, info.attrs);
        replace(rule->start, rule->end, rule->inner, &marked);
        // The caret now stands behind marked text and would pass the mark on to what is typed
        // next. Taking the added mark off again lets typing continue as it was before the rule.
        marks.removeLast();
        setCurrentCharFormat(charFormat(marks, info.type, info.attrs));
        return;
    }
    if (const std::optional<ImageRule> rule = matchImageRule(before)) {
        // The matched text goes first, which leaves the caret at the place where insertBlockNode
        // then works.
        replace(rule->start, rule->end, QString(), nullptr);
        QJsonObject attrs{{QStringLiteral("src"), rule->src}, {QStringLiteral("alt"), rule->alt}};
        if (!rule->title.isEmpty())
            attrs.insert(QStringLiteral("title"), rule->title);
        m_commands->insertBlockNode(makeNode(QStringLiteral("image"), attrs));
        m_lastMergeable = false;
        return;
    }
    if (const std::optional<Replacement> rule = matchTypography(before)) {
        QTextCursor at(document());
        at.setPosition(start + rule->start + 1);
        // The replacement takes the format of the first character it replaces, so the marks there
        // survive.
        const QTextCharFormat format = at.charFormat();
        replace(rule->start, rule->end, rule->text, &format);
        return;
    }
    if (const std::optional<Replacement> link = matchTypedLink(before)) {
        // setMark works on the editor's selection, so the address is selected for the call and the
        // caret put back afterwards. The text itself does not change, so the saved position still
        // fits.
        const QTextCursor saved = textCursor();
        QTextCursor range(document());
        range.setPosition(start + link->start);
        range.setPosition(start + link->end, QTextCursor::KeepAnchor);
        setTextCursor(range);
        m_commands->setMark(QStringLiteral("link"), {{QStringLiteral("href"), link->text}});
        setTextCursor(saved);
        m_lastMergeable = false;
    }
}

// Turns a marker at the start of the caret's block into the block or container it stands for;
// false means nothing changed. enter passes true for atLineEnd, typing passes false. A heading is
// let through when its text begins with #, so a new marker can change an existing heading.
bool RichTextEditor::applyBlockRule(const QString &before, bool atLineEnd)
{
    const QTextBlock block = textCursor().block();
    const BlockInfo info = BlockInfo::of(block);
    if (info.type != QLatin1String("paragraph") && !(info.type == QLatin1String("heading") && before.startsWith(QLatin1Char('#'))))
        return false;
    const std::optional<BlockRule> rule = matchBlockRule(before, atLineEnd);
    if (!rule)
        return false;
    if (rule->type == QLatin1String("horizontalRule")) {
        QTextCursor cursor = beginStep(false);
        // The marker is the first matchedLength characters of the block. This step has to close
        // before insertBlockNode is called, since the command works on the editor's selection and
        // endStep is what sets it.
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + rule->matchedLength, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        endStep(cursor);
        m_commands->insertBlockNode(makeNode(QStringLiteral("horizontalRule")));
        m_lastMergeable = false;
        return true;
    }
    // The marker text goes and the block changes, as one step of its own.
    QTextCursor cursor = beginStep(false);
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + rule->matchedLength, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (rule->type == QLatin1String("heading") || rule->type == QLatin1String("codeBlock")) {
        // A heading keeps the block's attributes and takes the rule's on top, the rule winning
        // where both have the same name. A code block starts with the rule's attributes alone.
        QJsonObject attrs = rule->type == QLatin1String("heading") ? info.attrs : QJsonObject();
        for (auto it = rule->attrs.begin(); it != rule->attrs.end(); ++it)
            attrs.insert(it.key(), it.value());
        m_commands->setBlock(cursor, block, rule->type, attrs, info.containers);
    } else {
        // Quotes and lists leave the block's type alone and add entries at the inner end of its
        // path, so a list begun inside a quote stays inside it. A list needs two entries, the list
        // and then its item, an order withoutItem relies on. The rule's attributes go to the item
        // for a task and to the list for the other kinds.
        QJsonArray path = info.containers;
        if (rule->type == QLatin1String("blockquote")) {
            path.append(containerEntry(QStringLiteral("blockquote"), {}));
        } else if (rule->type == QLatin1String("taskItem")) {
            path.append(containerEntry(QStringLiteral("taskList"), {}));
            path.append(containerEntry(QStringLiteral("taskItem"), rule->attrs));
        } else {
            path.append(containerEntry(rule->type, rule->attrs));
            path.append(containerEntry(QStringLiteral("listItem"), {}));
        }
        m_commands->setBlock(cursor, block, info.type, info.attrs, path);
        BlockStyler(document()).restyleAll();
    }
    cursor.setPosition(block.position());
    endStep(cursor);
    m_lastMergeable = false;
    return true;
}

// Tries the special cases first: a marker that Enter completes, a line break in code, an empty
// list item. What remains splits the block, with the type, attributes and containers of the second
// part worked out before the split.
void RichTextEditor::enter()
{
    QTextCursor caret = textCursor();
    const QTextBlock block = caret.block();
    const BlockInfo info = BlockInfo::of(block);
    if (info.type == QLatin1String("paragraph") && caret.atBlockEnd() && applyBlockRule(block.text(), true))
        return;
    if (info.type == QLatin1String("codeBlock")) {
        const QString text = block.text();
        // A third Enter at the end of code leaves the code block.
        if (caret.atBlockEnd() && text.endsWith(QString(2, QChar::LineSeparator))) {
            QTextCursor cursor = beginStep(false);
            // The block's length counts its end mark. Two letters and two separators give 5, so
            // the selection runs from 2 to 4 and covers just the two separators, which would
            // otherwise stay behind as blank lines.
            cursor.setPosition(block.position() + block.length() - 3);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            cursor.insertBlock(blockFormat(QStringLiteral("paragraph"), completeAttrs(nodeSpec(u"paragraph")->attrs, {}), info.containersText),
                               charFormat({}, QStringLiteral("paragraph"), {}));
            endStep(cursor);
            return;
        }
        QTextCursor cursor = beginStep(true);
        // A new line of code is a separator inside the block and not a new block, so the code
        // stays in one piece.
        cursor.insertText(QString(QChar::LineSeparator));
        endStep(cursor);
        return;
    }
    const int item = info.itemIndex();
    if (item >= 1 && block.text().isEmpty()) {
        // Enter on an empty item leaves the list.
        QTextCursor cursor = beginStep(false);
        m_commands->setBlock(cursor, block, QStringLiteral("paragraph"), {}, withoutItem(info));
        BlockStyler(document()).restyleAll();
        cursor.setPosition(block.position());
        endStep(cursor);
        return;
    }
    QTextCursor cursor = beginStep(false);
    QString type = info.type;
    QJsonObject attrs = info.attrs;
    // After an object, at the end of a heading and anywhere in a figure caption, a plain paragraph
    // follows. The cursor goes to the block's end first, so Enter in the middle of a caption
    // leaves the caption whole. A heading split in its middle stays a heading in both parts.
    if (info.isAtomBlock() || (type == QLatin1String("heading") && cursor.atBlockEnd())
        || type == QLatin1String("figureCaption")) {
        type = QStringLiteral("paragraph");
        attrs = {};
        cursor.movePosition(QTextCursor::EndOfBlock);
    }
    // The schema entry is dereferenced below, so a type the schema does not know has to be
    // replaced here. The filler beside a table is not continued either.
    if (!nodeSpec(type) || type == props::gapType()) {
        type = QStringLiteral("paragraph");
        attrs = {};
    }
    QJsonArray path = info.containers;
    // The next item keeps the type but gets a new entry without attributes, so a state set on this
    // item is not carried over. The entries around it stay, which keeps both items in the same
    // list.
    if (item >= 1) {
        const QString itemType = path.at(item)[QLatin1String("t")].toString();
        path.replace(item, containerEntry(itemType, {}));
    }
    // Read before the split, so that marks such as bold continue in the new block. An atom's
    // format is not carried on, for the same reason as in typeText.
    const QTextCharFormat chars = cursor.charFormat().hasProperty(props::AtomType) ? charFormat({}, type, attrs) : cursor.charFormat();
    cursor.insertBlock(blockFormat(type, completeAttrs(nodeSpec(type)->attrs, attrs), path.isEmpty() ? QString() : json::compact(path)),
                       charFormat({}, type, attrs));
    cursor.setCharFormat(chars);
    BlockStyler::restyleChars(cursor.block());
    if (item >= 1)
        BlockStyler(document()).restyleAll();
    endStep(cursor);
}

// At a block's start without a selection it tries, in this order, lifting a list item, joining
// across a drop cap and removing an object. Everything else is an ordinary deletion that can merge
// with the typing before it.
void RichTextEditor::backspace(bool word)
{
    QTextCursor caret = textCursor();
    const QTextBlock block = caret.block();
    if (!caret.hasSelection() && caret.atBlockStart()) {
        const BlockInfo info = BlockInfo::of(block);
        if (info.itemIndex() >= 1) {
            const QTextBlock previous = block.previous();
            // True when the caret's block opens its list item: there is no block above, or none of
            // that block's containers has this item's key. A second paragraph of the same item
            // finds the key, is not lifted, and joins the paragraph above instead.
            bool first = !previous.isValid();
            if (!first) {
                first = true;
                for (const QJsonValue &entry : BlockInfo::of(previous).containers)
                    if (entry[QLatin1String("k")].toString() == info.itemKey())
                        first = false;
            }
            if (first) {
                m_commands->liftListItem();
                return;
            }
        }
        if (dropcap::boxBefore(block)) {
            QTextCursor cursor = beginStep(false);
            dropcap::joinAcross(cursor, block);
            endStep(cursor);
            return;
        }
        const QTextBlock previous = block.previous();
        if (previous.isValid() && BlockInfo::of(previous).isAtomBlock()) {
            // Backspace after an object removes the object.
            QTextCursor cursor = beginStep(false);
            if (previous.previous().isValid()) {
                // Selects from the end mark of the block above up to the object's own end mark,
                // which stays. With "ab" at 0, a one-character object at 3 and the caret's block
                // at 5, that is 2 to 4. Both text blocks remain separate, now at 0 and 3.
                cursor.setPosition(previous.position() - 1);
                cursor.setPosition(previous.position() + previous.length() - 1, QTextCursor::KeepAnchor);
            } else {
                cursor.setPosition(previous.position());
                cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
                // Here the object is the document's first block, so its end mark has to go too,
                // and that merges it with the caret's block. The text's block format is saved
                // before and set again after, so the object's format does not take its place.
                const QTextBlockFormat kept = block.blockFormat();
                cursor.removeSelectedText();
                cursor.setBlockFormat(kept);
            }
            cursor.removeSelectedText();
            cursor.setPosition(block.position());
            endStep(cursor);
            return;
        }
        // There is nothing before the document's start, and returning here avoids opening an empty
        // step.
        if (!previous.isValid())
            return;
    }
    QTextCursor cursor = beginStep(true);
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else if (word) {
        cursor.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.deletePreviousChar();
    }
    endStep(cursor);
}

// Returns true for a known shortcut even when its command did not apply, so the key goes no
// further. For undo and redo this matters, as QTextEdit's own handling would bypass the step
// counts. The platform's sequences are matched before the Ctrl test, because some do without Ctrl,
// such as Shift+Insert for paste.
bool RichTextEditor::handleShortcut(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool mod = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    const int key = event->key();
    EditorCommands &c = *m_commands;
    if (event->matches(QKeySequence::Undo)) {
        undoStep();
        return true;
    }
    if (event->matches(QKeySequence::Redo) || (mod && !shift && key == Qt::Key_Y)) {
        redoStep();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        cutSelection();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        QTextEdit::paste();
        return true;
    }
    if (!mod)
        return false;
    // The digit key codes are consecutive, so the difference is the heading level: Key_3 gives 3.
    if (alt && key >= Qt::Key_0 && key <= Qt::Key_6) {
        key == Qt::Key_0 ? c.setParagraph() : c.setHeading(key - Qt::Key_0);
        return true;
    }
    if (alt && key == Qt::Key_C) {
        c.toggleCodeBlock();
        return true;
    }
    if (alt)
        return false;
    if (!shift) {
        switch (key) {
        case Qt::Key_B: c.toggleMark(QStringLiteral("bold")); return true;
        case Qt::Key_I: c.toggleMark(QStringLiteral("italic")); return true;
        case Qt::Key_U: c.toggleMark(QStringLiteral("underline")); return true;
        case Qt::Key_E: c.toggleMark(QStringLiteral("code")); return true;
        case Qt::Key_Period: c.toggleMark(QStringLiteral("superscript")); return true;
        case Qt::Key_Comma: c.toggleMark(QStringLiteral("subscript")); return true;
        default: return false;
        }
    }
    switch (key) {
    case Qt::Key_S: c.toggleMark(QStringLiteral("strike")); return true;
    case Qt::Key_H: c.toggleMark(QStringLiteral("highlight")); return true;
    // With Shift held, the reported key is the digit or the symbol on it, depending on the
    // platform and layout, so both are listed. On a US keyboard 7 carries the ampersand.
    case Qt::Key_7: case Qt::Key_Ampersand: c.toggleList(QStringLiteral("orderedList")); return true;
    case Qt::Key_8: case Qt::Key_Asterisk: c.toggleList(QStringLiteral("bulletList")); return true;
    case Qt::Key_9: case Qt::Key_ParenLeft: c.toggleList(QStringLiteral("taskList")); return true;
    case Qt::Key_B: c.toggleBlockquote(); return true;
    case Qt::Key_L: c.setTextAlign(QStringLiteral("left")); return true;
    case Qt::Key_E: c.setTextAlign(QStringLiteral("center")); return true;
    case Qt::Key_R: c.setTextAlign(QStringLiteral("right")); return true;
    case Qt::Key_J: c.setTextAlign(QStringLiteral("justify")); return true;
    default: return false;
    }
}

// Keys that change text are taken here, so that the change runs as a counted step. Others, such as
// the arrow keys, fall through to QTextEdit, which moves the caret.
void RichTextEditor::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (handleShortcut(event)) {
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods & Qt::ControlModifier)
            m_commands->setPageBreak();
        else if (mods & Qt::ShiftModifier)
            m_commands->insertHardBreak();
        else
            enter();
        return;
    case Qt::Key_Tab:
        m_commands->indent();
        return;
    case Qt::Key_Backtab:
        m_commands->outdent();
        return;
    case Qt::Key_Backspace:
        // A false result from backspaceTracked leaves the key to the ordinary deletion.
        if (!m_tracking || !backspaceTracked(*this))
            backspace(mods & Qt::ControlModifier);
        return;
    case Qt::Key_Delete: {
        if (m_tracking && deleteTracked(*this))
            return;
        QTextCursor cursor = beginStep(true);
        // At a block's end the next position may lie in the room a drop cap takes. Deleting one
        // character would then hit that room and not the text, so the paragraph behind it is
        // joined instead.
        if (cursor.hasSelection())
            cursor.removeSelectedText();
        else if (const dropcap::Inside next = dropcap::inside(document(), cursor.position() + 1);
                 cursor.atBlockEnd() && next.paragraph >= 0)
            dropcap::joinAcross(cursor, document()->findBlock(next.paragraph));
        else
            cursor.deleteChar();
        endStep(cursor);
        return;
    }
    default:
        break;
    }
    // Alt does not rule typing out, since some keyboard layouts use it to produce characters.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::MetaModifier))) {
        typeText(text);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// typeText can do no more than insert at the caret. A composition still in progress, or a commit
// that replaces earlier characters, is therefore left to QTextEdit.
void RichTextEditor::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && event->preeditString().isEmpty() && event->replacementLength() == 0) {
        typeText(event->commitString());
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

// These are the two formats insertFromMimeData reads, so the two methods have to change together.
// An image alone is refused.
bool RichTextEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasHtml() || source->hasText();
}

// The selection is offered as HTML, which keeps its structure for a paste back into an editor, and
// as plain text with a blank line between blocks. Qt takes ownership of the returned object.
QMimeData *RichTextEditor::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const QList<Node> blocks = blocksInRange(document(), cursor.selectionStart(), cursor.selectionEnd());
    auto *data = new QMimeData;
    data->setHtml(richtext::toHtml(blocks));
    data->setText(plainText(makeNode(QStringLiteral("doc"), {}, blocks), {QStringLiteral("\n\n"), std::nullopt}));
    return data;
}

// HTML is preferred over plain text when both are offered. The parsed blocks go in as one step
// that does not merge with typing.
void RichTextEditor::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    QList<Node> blocks;
    if (source->hasHtml()) {
        blocks = parseHtml(source->html()).content;
    } else if (source->hasText()) {
        const QString text = source->text();
        // An address pasted over selected text links that text.
        const QString trimmed = text.trimmed();
        if (textCursor().hasSelection() && !trimmed.contains(QLatin1Char(' ')) && isAllowedLink(trimmed)) {
            m_commands->setMark(QStringLiteral("link"), {{QStringLiteral("href"), trimmed}});
            return;
        }
        // Each line becomes a paragraph, and the carriage returns of Windows line ends are
        // dropped: "a\r\n\r\nb" gives "a", an empty paragraph and "b".
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            QString clean = line;
            clean.remove(QLatin1Char('\r'));
            blocks.append(makeNode(QStringLiteral("paragraph"), {}, clean.isEmpty() ? QList<Node>() : QList<Node>{makeText(clean)}));
        }
    }
    if (blocks.isEmpty())
        return;
    QTextCursor cursor = beginStep(false);
    insertBlocks(cursor, blocks);
    endStep(cursor);
    m_lastMergeable = false;
}

// The view has a resource hook besides the document's, and it follows the same rule as
// RichTextDocument.
QVariant RichTextEditor::loadResource(int, const QUrl &) { return {}; }

void RichTextEditor::cutSelection()
{
    if (!textCursor().hasSelection() || isReadOnly())
        return;
    // The copy has to come before the removal, since it reads the selection.
    copy();
    QTextCursor cursor = beginStep(false);
    cursor.removeSelectedText();
    endStep(cursor);
}

// An empty list removes the layer instead of storing it, so paintEvent can tell from an empty map
// that there is nothing to draw.
void RichTextEditor::setDecorations(const QString &layer, const QList<ExtraSelection> &decorations)
{
    if (decorations.isEmpty())
        m_decorations.remove(layer);
    else
        m_decorations.insert(layer, decorations);
    viewport()->update();
}

// The painter function draws in document coordinates. With slices it runs once for every band
// being repainted, so it must not count on a single call per paint.
void RichTextEditor::setOverlayPainter(std::function<void(QPainter &)> painter)
{
    m_overlay = std::move(painter);
    viewport()->update();
}

// Shows bands of the document, from `from` to `to` in its height, with their top left corner at
// `at` in the viewport. An unchanged list returns early, so repeated calls do not disturb the
// blinking caret.
void RichTextEditor::setSlices(const QList<Slice> &slices)
{
    const auto same = [](const Slice &a, const Slice &b) { return a.from == b.from && a.to == b.to && a.at == b.at; };
    if (std::equal(slices.begin(), slices.end(), m_slices.begin(), m_slices.end(), same))
        return;
    m_slices = slices;
    // The flash time covers a full on and off cycle, so the timer takes half of it. Zero or less
    // means the platform wants no blinking, and the caret stays on.
    const int flash = QApplication::cursorFlashTime() / 2;
    if (m_slices.isEmpty() || flash <= 0)
        m_blink.stop();
    else if (!m_blink.isActive())
        m_blink.start(flash, this);
    m_caretOn = true;
    viewport()->update();
}

// Takes the first band that ends below the point, so the slices must be ordered by height; a point
// past the end uses the last one. With bands 0 to 100 at (20, 10) and 100 to 200 at (320, 10), the
// point (5, 130) goes to (325, 40).
QPointF RichTextEditor::toViewport(const QPointF &point) const
{
    if (m_slices.isEmpty())
        return point;
    const Slice *slice = &m_slices.last();
    for (const Slice &candidate : m_slices)
        if (point.y() < candidate.to) {
            slice = &candidate;
            break;
        }
    return slice->at + QPointF(point.x(), point.y() - slice->from);
}

// The way back from toViewport for mouse points. With the same bands and a text width of 280,
// (330, 50) lies in the second column and gives (10, 140). On equal distance the earlier slice
// wins.
QPointF RichTextEditor::toDocument(const QPointF &point) const
{
    if (m_slices.isEmpty())
        return point;
    // The nearest column across, then the band's height clamped.
    const double width = document()->textWidth();
    const Slice *slice = &m_slices.first();
    double best = 1e18;
    for (const Slice &candidate : m_slices) {
        const double left = candidate.at.x(), right = left + width;
        const double distance = point.x() < left ? left - point.x() : point.x() > right ? point.x() - right : 0;
        if (distance < best) {
            best = distance;
            slice = &candidate;
        }
    }
    // The upper bound is one less than the band's end, so a click below a column stays in that
    // column's last line and does not reach the next band. The qMax keeps the bounds in order for
    // a band less than one high.
    const double y = qBound(slice->from, point.y() - slice->at.y() + slice->from, qMax(slice->from, slice->to - 1));
    return {point.x() - slice->at.x(), y};
}

// The rectangle is in document coordinates; caretRect shifts it by the scroll position, and
// paintSlices draws it under its own translation.
std::optional<QRectF> RichTextEditor::dropCapCaret(const QTextCursor &cursor) const
{
    // Before a drop cap the caret stands at the letter's left, as tall as the letter.
    if (cursor.hasSelection() || !cursor.atBlockStart())
        return std::nullopt;
    const std::optional<dropcap::Letter> letter = dropcap::letterOf(cursor.block());
    if (!letter)
        return std::nullopt;
    return QRectF(letter->area.topLeft(), QSizeF(cursorWidth(), letter->area.height()));
}

QRect RichTextEditor::caretRect(const QTextCursor &cursor) const
{
    QRect rect = cursorRect(cursor);
    if (const std::optional<QRectF> dropCap = dropCapCaret(cursor))
        rect = dropCap->toAlignedRect().translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    if (m_slices.isEmpty())
        return rect;
    // The caret's middle decides its band: its top may reach above the line's.
    const QPointF middle = toViewport(QPointF(rect.left(), rect.top() + rect.height() / 2.0));
    return QRect(QPoint(qRound(middle.x()), qRound(middle.y() - rect.height() / 2.0)), rect.size());
}

// Draws the document's layout once per visible band, moved so that the band's top falls on the
// slice's position. For a band from 100 shown at (320, 10) the painter moves by (320, -90). The
// clip is two pixels wider on both sides, which leaves room for a caret at the column's edge.
void RichTextEditor::paintSlices(QPaintEvent *event)
{
    QPainter painter(viewport());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    const QTextCursor caret = textCursor();
    const std::optional<QRectF> dropCap = dropCapCaret(caret);
    const bool caretShown = m_caretOn && hasFocus() && !isReadOnly();
    // Without a position in the context the layout draws no caret. Before a drop cap the tall
    // caret is filled in by hand after the text.
    if (caretShown && !dropCap)
        context.cursorPosition = caret.position();
    if (caret.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = caret;
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    for (const ExtraSelection &extra : extraSelections())
        context.selections.append({extra.cursor, extra.format});
    const double width = document()->textWidth();
    for (const Slice &slice : m_slices) {
        const QRectF shown(slice.at.x() - 2, slice.at.y(), width + 4, slice.to - slice.from);
        if (!event->rect().intersects(shown.toAlignedRect()))
            continue;
        painter.save();
        painter.translate(slice.at.x(), slice.at.y() - slice.from);
        const QRectF clip(-2, slice.from, width + 4, slice.to - slice.from);
        painter.setClipRect(clip);
        // A line that only touches the band belongs to the neighbouring one.
        context.clip = clip.adjusted(0, 0.5, 0, -0.5);
        // The highlight is painted before the text, so it lies behind the letter and does not
        // cover it.
        paintDropCapSelection(painter, caret);
        document()->documentLayout()->draw(&painter, context);
        paintDecorations(painter);
        if (m_overlay)
            m_overlay(painter);
        if (caretShown && dropCap)
            painter.fillRect(*dropCap, palette().text());
        painter.restore();
    }
}

void RichTextEditor::paintDropCapSelection(QPainter &painter, const QTextCursor &caret) const
{
    if (!caret.hasSelection())
        return;
    // The letter's own character is laid out hidden: its selection shows on the large letter.
    const QTextDocument *doc = document();
    for (QTextBlock block = doc->findBlock(caret.selectionStart()); block.isValid() && block.position() < caret.selectionEnd();
         block = block.next()) {
        // The letter stands for the start of its block, so a selection that begins further inside
        // the block does not include it.
        if (block.position() < caret.selectionStart())
            continue;
        if (const std::optional<dropcap::Letter> letter = dropcap::letterOf(block))
            painter.fillRect(letter->area, palette().highlight());
    }
}

// Holds the pointer's place in document coordinates for the length of one mouse event. While it is
// set, the cursor signal leaves drop caps alone.
RichTextEditor::PointerOnText::PointerOnText(RichTextEditor &editor, const QMouseEvent *event) : m_editor(editor)
{
    editor.m_pointer = editor.m_slices.isEmpty() ? event->position() + QPointF(editor.horizontalScrollBar()->value(),
                                                                                editor.verticalScrollBar()->value())
                                                 : editor.toDocument(event->position());
}

RichTextEditor::PointerOnText::~PointerOnText()
{
    // The correction needs the pointer to choose a side of the letter, so it runs before the
    // pointer is cleared.
    m_editor.stepOverDropCaps();
    m_editor.m_pointer.reset();
}

void RichTextEditor::stepOverDropCaps()
{
    // The room a drop cap takes before its paragraph holds no caret: a caret that enters it
    // goes on in the direction it moved, or, for a click, to the side of the letter clicked.
    QTextCursor cursor = textCursor();
    const auto place = [&](int position) {
        const dropcap::Inside in = dropcap::inside(document(), position);
        if (m_pointer) {
            // The engine puts a click on the letter at the start of a line beside it.
            const QTextBlock block = document()->findBlock(in.paragraph >= 0 ? in.paragraph : position);
            const std::optional<dropcap::Letter> letter = dropcap::letterOf(block);
            // A click right of the letter's middle puts the caret behind the letter's text, any
            // other click before it.
            if (letter && (in.paragraph >= 0 || letter->area.contains(*m_pointer)))
                return block.position() + (m_pointer->x() > letter->area.center().x() ? int(letter->text.size()) : 0);
        }
        if (in.paragraph < 0)
            return position;
        // A caret that went from 10 to 11 and entered the room moves on to the paragraph; one that
        // came from further down goes to the place before the room, if there is one.
        return position >= m_caretPosition || in.back < 0 ? in.paragraph : in.back;
    };
    const int position = place(cursor.position());
    const int anchor = cursor.hasSelection() ? place(cursor.anchor()) : position;
    // Stored before setTextCursor, because that call emits the signal that leads back into this
    // method.
    m_caretPosition = position;
    if (position == cursor.position() && anchor == cursor.anchor())
        return;
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Only the local position is changed, so QTextEdit can hit-test as if the document were shown
// without slices. The global position stays true to the screen.
QMouseEvent RichTextEditor::mapped(const QMouseEvent *event) const
{
    return QMouseEvent(event->type(), toDocument(event->position()), event->scenePosition(), event->globalPosition(),
                       event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
}

void RichTextEditor::mousePressEvent(QMouseEvent *event)
{
    // Tested before the press reaches QTextEdit, so refreshing the contents does not move the
    // caret.
    if (pressesContentsRefresh(toDocument(event->position()))) {
        DocumentNumbers::of(document()).refreshReferences();
        event->accept();
        return;
    }
    const PointerOnText pointing(*this, event);
    if (m_slices.isEmpty())
        return QTextEdit::mousePressEvent(event);
    QMouseEvent inDocument = mapped(event);
    QTextEdit::mousePressEvent(&inDocument);
    // QTextEdit decided on the copy, so its answer is handed back to the event Qt is delivering.
    event->setAccepted(inDocument.isAccepted());
}

// The fuzzy hit test also returns the nearest position for a point beside the text, so the refresh
// area has to be tested as well. An empty block has no fragment to read, hence the atEnd check
// before it.
bool RichTextEditor::pressesContentsRefresh(const QPointF &inDocument) const
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const int position = layout->hitTest(inDocument, Qt::FuzzyHit);
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || !BlockInfo::of(block).isAtomBlock() || block.begin().atEnd()
        || block.begin().fragment().charFormat().stringProperty(props::AtomType) != QLatin1String("tocNode"))
        return false;
    return AtomRenderer::contentsRefreshArea(layout->blockBoundingRect(block)).contains(inDocument);
}

void RichTextEditor::mouseMoveEvent(QMouseEvent *event)
{
    const PointerOnText pointing(*this, event);
    if (m_slices.isEmpty())
        return QTextEdit::mouseMoveEvent(event);
    QMouseEvent inDocument = mapped(event);
    QTextEdit::mouseMoveEvent(&inDocument);
    event->setAccepted(inDocument.isAccepted());
}

void RichTextEditor::mouseReleaseEvent(QMouseEvent *event)
{
    const PointerOnText pointing(*this, event);
    if (m_slices.isEmpty())
        return QTextEdit::mouseReleaseEvent(event);
    QMouseEvent inDocument = mapped(event);
    QTextEdit::mouseReleaseEvent(&inDocument);
    event->setAccepted(inDocument.isAccepted());
}

void RichTextEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    const PointerOnText pointing(*this, event);
    if (m_slices.isEmpty())
        return QTextEdit::mouseDoubleClickEvent(event);
    QMouseEvent inDocument = mapped(event);
    QTextEdit::mouseDoubleClickEvent(&inDocument);
    event->setAccepted(inDocument.isAccepted());
}

// Other timers belong to QTextEdit. The blink repaints just the caret's rectangle with a small
// margin, not the whole viewport.
void RichTextEditor::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId())
        return QTextEdit::timerEvent(event);
    m_caretOn = !m_caretOn;
    viewport()->update(caretRect().adjusted(-2, -2, 2, 2));
}

void RichTextEditor::paintEvent(QPaintEvent *event)
{
    if (!m_slices.isEmpty()) {
        paintSlices(event);
        return;
    }
    QTextEdit::paintEvent(event);
    if (!m_overlay && m_decorations.isEmpty())
        return;
    QPainter painter(viewport());
    // From here on the painter works in document coordinates. The clip is set after the shift and
    // moved by the same amount, because paintDecorations reads it back to find the visible blocks.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.setClipRect(QRectF(event->rect()).translated(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    paintDecorations(painter);
    if (m_overlay)
        m_overlay(painter);
}

// Draws a wavy underline for each decoration, using nothing of its format but the underline
// colour. Hidden blocks and those outside the clip are skipped.
void RichTextEditor::paintDecorations(QPainter &painter) const
{
    if (m_decorations.isEmpty())
        return;
    const QRectF visible = painter.clipBoundingRect();
    const QAbstractTextDocumentLayout *layout = document()->documentLayout();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const QList<ExtraSelection> &layer : std::as_const(m_decorations))
        for (const ExtraSelection &mark : layer) {
            const int from = mark.cursor.selectionStart();
            const int to = mark.cursor.selectionEnd();
            for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
                if (!block.isVisible() || !visible.intersects(layout->blockBoundingRect(block)))
                    continue;
                const QTextLayout *lines = block.layout();
                // Positions are made relative to the block, and the end stops before the block's
                // end mark.
                const int start = std::max(from, block.position()) - block.position();
                const int end = std::min(to, block.position() + block.length() - 1) - block.position();
                painter.setPen(QPen(mark.format.underlineColor(), 1.2));
                for (int i = 0; i < lines->lineCount(); ++i) {
                    const QTextLine line = lines->lineAt(i);
                    // Cuts the mark to this line. For a mark from 15 to 30, a line covering 10 to
                    // 20 gets 15 to 20 and the next one 20 to 30; a line it does not touch ends up
                    // with a >= b.
                    const int a = std::max(start, line.textStart());
                    const int b = std::min(end, line.textStart() + line.textLength());
                    if (a >= b)
                        continue;
                    const QPointF origin = lines->position();
                    const double y = origin.y() + line.y() + line.ascent() + 2.5;
                    const double left = origin.x() + line.cursorToX(a);
                    const double right = origin.x() + line.cursorToX(b);
                    // A wave two pixels high, the way misspelt words are marked everywhere.
                    QPainterPath wave(QPointF(left, y));
                    // Waves are four pixels long and drawn whole, so the last may pass the end a
                    // little: from 10 to 17 they start at 10 and 14 and end at 18.
                    for (double x = left; x < right; x += 4) {
                        wave.quadTo(QPointF(x + 1, y - 1.5), QPointF(x + 2, y));
                        wave.quadTo(QPointF(x + 3, y + 1.5), QPointF(x + 4, y));
                    }
                    painter.drawPath(wave);
                }
            }
        }
    painter.restore();
}

// Undo, redo and cut go through this class's own methods, not QTextEdit's, so the step counts stay
// right. In a read-only editor copy and select all remain.
void RichTextEditor::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(word(u"undo"), this, &RichTextEditor::undoStep)->setEnabled(canUndo() && !isReadOnly());
    menu.addAction(word(u"redo"), this, &RichTextEditor::redoStep)->setEnabled(canRedo() && !isReadOnly());
    menu.addSeparator();
    const bool selection = textCursor().hasSelection();
    menu.addAction(word(u"cut"), this, &RichTextEditor::cutSelection)->setEnabled(selection && !isReadOnly());
    menu.addAction(word(u"copy"), this, &QTextEdit::copy)->setEnabled(selection);
    menu.addAction(word(u"paste"), this, &QTextEdit::paste)->setEnabled(!isReadOnly());
    menu.addSeparator();
    menu.addAction(word(u"selectAll"), this, &QTextEdit::selectAll);
    menu.exec(event->globalPos());
}

} // namespace richtext
