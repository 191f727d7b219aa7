#pragma once
// The rich-text editor of Writer, Notes and Mail: a QTextEdit over the document tree.
// Typing, Enter, Backspace, the clipboard and every command go through edit steps so that
// the undo history keeps 100 steps, with changes less than 500 ms apart merged into one.
#include "suite/common/richtext/model/node.h"
#include "editor_texts.h"
#include "suite/common/richtext/model/text_extract.h"

#include <QBasicTimer>
#include <QHash>
#include <QTextEdit>
#include <functional>
#include <optional>

namespace richtext {

class AtomRenderer;
class EditorCommands;

class RichTextEditor : public QTextEdit
{
    Q_OBJECT
public:
    static constexpr int kUndoDepth = 100;
    static constexpr int kMergeMs = 500;

    explicit RichTextEditor(QWidget *parent = nullptr);
    ~RichTextEditor() override;

    // Replaces the content; starts a new, empty undo history.
    void setTree(const Node &doc);
    Node tree() const;
    QString html() const;
    QString text(const QString &blockSeparator = QStringLiteral("\n\n")) const;
    Counts counts() const;

    EditorCommands &commands() { return *m_commands; }

    // Where the editor's own words come from (see editor_texts.h).
    void setTextSource(TextSource texts);
    QString word(QStringView key) const { return wordFrom(m_texts, key); }

    bool undoStep();
    bool redoStep();
    bool canUndo() const;
    bool canRedo() const;

    // One change of the document: a cursor inside an edit block, joined to the previous
    // step when `mergeable` and less than 500 ms passed. endStep closes it and moves the
    // caret there.
    QTextCursor beginStep(bool mergeable);
    void endStep(QTextCursor &cursor);

    // Typing at the caret, with the input rules.
    void typeText(const QString &text);
    // While on, typing, Backspace and Delete propose tracked changes (tracked_changes.h).
    void setTracking(bool on) { m_tracking = on; }
    bool tracking() const { return m_tracking; }

    // Something the page draws over the text (formatting marks), in viewport coordinates
    // with the document's origin at the top left.
    void setOverlayPainter(std::function<void(QPainter &)> painter);
    // Marks that checkers keep over the text (wavy underlines), one list per checker,
    // drawn beside the extra selections so neither replaces the other.
    void setDecorations(const QString &layer, const QList<ExtraSelection> &decorations);

    // Text in columns: each slice of the laid-out document (the band `from`–`to` of its
    // y axis) is shown with its top left at `at` in the viewport. Empty: the document as
    // it is laid out.
    struct Slice
    {
        double from = 0, to = 0;
        QPointF at;
    };
    void setSlices(const QList<Slice> &slices);
    const QList<Slice> &slices() const { return m_slices; }
    // Between the document's coordinates and the viewport's, through the slices.
    QPointF toViewport(const QPointF &point) const;
    QPointF toDocument(const QPointF &point) const;
    // cursorRect() where the text is shown.
    QRect caretRect() const { return caretRect(textCursor()); }
    QRect caretRect(const QTextCursor &cursor) const;

Q_SIGNALS:
    // The tree changed by an edit (not by setTree).
    void treeChanged();
    void footnoteAdded(const QString &id, int number);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    QVariant loadResource(int type, const QUrl &name) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    bool handleShortcut(QKeyEvent *event);
    void enter();
    void backspace(bool word);
    void applyInputRules();
    bool applyBlockRule(const QString &before, bool atLineEnd);
    void cutSelection();
    void paintSlices(QPaintEvent *event);
    void paintDecorations(QPainter &painter) const;
    QMouseEvent mapped(const QMouseEvent *event) const;
    bool pressesContentsRefresh(const QPointF &inDocument) const;
    std::optional<QRectF> dropCapCaret(const QTextCursor &cursor) const;
    void paintDropCapSelection(QPainter &painter, const QTextCursor &caret) const;
    void stepOverDropCaps();

    // While a mouse event places the caret: where it points, in the document's coordinates.
    class PointerOnText
    {
    public:
        PointerOnText(RichTextEditor &editor, const QMouseEvent *event);
        ~PointerOnText();
        Q_DISABLE_COPY_MOVE(PointerOnText)

    private:
        RichTextEditor &m_editor;
    };

    EditorCommands *m_commands;
    AtomRenderer *m_atoms = nullptr;
    TextSource m_texts;
    std::function<void(QPainter &)> m_overlay;
    QHash<QString, QList<ExtraSelection>> m_decorations;
    std::optional<qint64> m_lastEditMs; // on AutosaveClock::current(), which tests move by hand
    bool m_lastMergeable = false;
    bool m_loading = false;
    bool m_tracking = false;
    int m_undoSteps = 0;
    int m_redoSteps = 0;
    QList<Slice> m_slices;
    std::optional<QPointF> m_pointer;
    int m_caretPosition = 0;
    QBasicTimer m_blink;
    bool m_caretOn = true;
};

} // namespace richtext
