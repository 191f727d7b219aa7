#pragma once
// The commands of the document schema. Each works on the editor's selection as one undo
// step and says whether it applied; a command that cannot apply changes nothing.
#include "suite/common/richtext/model/block_algorithms.h"
#include "suite/common/richtext/model/node.h"

#include <QJsonArray>
#include <QTextBlock>
#include <functional>

class QTextCursor;

namespace richtext {

class RichTextEditor;
struct BlockInfo;

class EditorCommands
{
public:
    explicit EditorCommands(RichTextEditor &editor) : m_editor(editor) {}

    // Marks.
    bool toggleMark(const QString &type, const QJsonObject &attrs = {});
    bool setMark(const QString &type, const QJsonObject &attrs = {});
    bool unsetMark(const QString &type);
    bool isMarkActive(const QString &type) const;
    bool setFontSize(const QString &size);
    bool unsetFontSize();
    // One attribute of the text style (color, fontFamily, fontSize); empty clears it and a
    // style with nothing left goes.
    bool setTextStyleAttr(const QString &name, const QString &value);
    // Selected blocks become paragraphs and lose every mark.
    bool clearFormatting();
    // The value of a mark attribute at the caret, or empty.
    QString markAttrAtCaret(const QString &type, const QString &attr) const;
    bool setComment(const QString &commentId);
    bool unsetCommentById(const QString &commentId);
    // Every run of the selection gets the marks `change` makes of its own.
    bool changeMarks(const std::function<QList<Mark>(QList<Mark>)> &change);

    // Block types and containers.
    bool setParagraph();
    bool setHeading(int level);
    bool toggleCodeBlock(const QString &language = {});
    bool toggleBlockquote();
    bool toggleList(const QString &listType);

    // Block attributes.
    bool setTextAlign(const QString &align);
    bool setLineHeight(const QString &value);
    bool unsetLineHeight() { return setLineHeight({}); }
    bool setSpaceBefore(const QString &value) { return setBlockAttr(QStringLiteral("spaceBefore"), value); }
    bool setSpaceAfter(const QString &value) { return setBlockAttr(QStringLiteral("spaceAfter"), value); }
    bool setParagraphBorder(const QString &border);
    bool indent() { return shiftIndent(+1); }
    bool outdent() { return shiftIndent(-1); }
    bool toggleDropCap();
    bool toggleLegalNumbering();
    bool legalNumbering() const { return m_legalNumbering; }
    bool sortSelection(SortDirection direction, SortKind kind);

    // Insertions.
    bool insertBlockNode(const Node &node);
    // The whole content replaced by a document's, as one undo step.
    bool replaceContent(const Node &doc);
    // Blocks put in at the caret, as one undo step.
    bool insertBlocksAtCaret(const QList<Node> &blocks);
    bool setPageBreak() { return insertBlockNode(makeNode(QStringLiteral("pageBreak"))); }
    bool insertTocNode() { return insertBlockNode(makeNode(QStringLiteral("tocNode"))); }
    bool insertTextBox();
    // An empty table; the first row holds header cells when asked.
    bool insertTable(int rows = 3, int columns = 3, bool headerRow = true);
    // Table edits at the caret; false outside a table.
    enum class TableEdit { RowAfter, RowBefore, DeleteRow, ColumnAfter, ColumnBefore, DeleteColumn, Merge, Split, DeleteTable };
    bool editTable(TableEdit edit);
    bool inTable() const;
    bool insertFigureCaption(const QString &captionType = QStringLiteral("figure"));
    bool insertHardBreak();
    // The new note's id; the editor also emits footnoteAdded.
    QString insertFootnote();
    bool insertCitation(const QString &sourceId, int index);
    // Blocks parsed from JSON or HTML, at the selection.
    bool insertContent(const QList<Node> &blocks);

    // Structure helpers used by the editor's keys and input rules.
    bool sinkListItem();
    bool liftListItem();
    bool wrapIn(const QString &containerType, const QJsonObject &attrs = {}, const QJsonObject &itemAttrs = {});
    void setBlock(QTextCursor &cursor, const QTextBlock &block, const QString &type, const QJsonObject &attrs,
                  const QJsonArray &containers);

private:
    QList<QTextBlock> selectedBlocks() const;
    bool changeBlocks(const std::function<bool(QTextCursor &, const QTextBlock &, const BlockInfo &)> &change,
                      bool restructure = false);
    bool setBlockAttr(const QString &name, const QString &value);
    bool shiftIndent(int delta);
    // Puts a block node at the cursor with a text block after it, and the cursor there.
    void placeBlock(QTextCursor &cursor, const Node &node);

    RichTextEditor &m_editor;
    bool m_legalNumbering = false;
};

} // namespace richtext
