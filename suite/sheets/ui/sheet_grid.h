#pragma once
// The painted grid of the active sheet: headers, frozen panes, merged blocks, the
// selection and the in-cell editor. Only the rows near the viewport are drawn, found by
// binary search over the running sums of row heights.
#include "cell_text_cache.h"
#include "suite/sheets/model/cell_appearance.h"
#include "grid_colors.h"
#include "suite/sheets/model/evaluation.h"
#include "suite/sheets/model/sheet_address.h"

#include <QAbstractScrollArea>
#include <QJsonObject>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace sheets {

class SheetCommands;
class WorkbookSession;

class SheetGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kRowHeaderWidth = 40;
    static constexpr int kColumnHeaderHeight = 24;
    static constexpr int kMarginPx = 360;
    static constexpr int kMinColumnWidth = 30;
    static constexpr int kMinRowHeight = 16;

    explicit SheetGrid(WorkbookSession &session, QWidget *parent = nullptr);
    ~SheetGrid() override;

    CellPos active() const { return m_active; }
    CellPos anchor() const { return m_anchor; }
    CellRange selection() const { return CellRange::spanning(m_anchor, m_active); }
    // Moves the active cell (to a merge's top-left when inside one); the anchor follows
    // unless kept.
    void setActive(CellPos pos, bool keepAnchor = false);
    void selectRange(CellPos anchor, CellPos active);

    bool isEditing() const { return m_editing; }
    const QString &editText() const { return m_editText; }
    // Starts editing the active cell with the text, or its stored entry when null; in the
    // cell's own editor, or (inCell false) for the formula bar only.
    void beginEdit(const QString &initial = QString(), bool inCell = true);
    // From the formula bar: starts editing when needed.
    void setEditText(const QString &text, int cursor);
    void setPickCursor(int cursor) { m_pickCursor = cursor; }
    // Stores the entry and moves by the offsets.
    void commitEdit(int dRow, int dCol);
    void cancelEdit();

    Evaluation &evaluation();
    // The looks of this pass's cells: rules, heat maps, data bars and the theme.
    AppearancePass &appearance();
    void setShowGrid(bool show);
    void setShowHeaders(bool show);
    bool showGrid() const { return m_showGrid; }
    bool showHeaders() const { return m_showHeaders; }

    // Where a cell is drawn in viewport coordinates, zoom applied.
    QRect cellRect(int row, int col) const;
    // The text the last paint drew in the cell (before any ellipsis); empty when none.
    QString paintedText(int row, int col) const;
    QLineEdit *cellEditor() const { return m_editor; }
    // The drop-down that stands for the editor on a cell with a list rule.
    QComboBox *listEditor() const { return m_listEditor; }
    // The message of the rule that refused the last commit; hidden once editing ends.
    QLabel *refusalLabel() const { return m_refusal; }
    // Colours follow the suite's theme: call after it changed.
    void applyLook();
    // The words the grid shows itself: the drop-down's first entry and the message of a
    // refused entry whose rule has none.
    void setTexts(const QString &choose, const QString &refused, const QString &suggestionTip);

    // Percent; the grid and its editor scale, scroll positions stay in unscaled pixels.
    void setZoom(int percent);
    int zoomPercent() const { return int(m_zoom * 100 + 0.5); }
    // Where copy, paste, fills and styles go; the grid only reads and selects without it.
    void setCommands(SheetCommands *commands) { m_commands = commands; }
    // The square on the selection's corner, in unscaled viewport coordinates.
    QRect fillHandleRect() const;
    const std::optional<CellRange> &fillPreview() const { return m_fillPreview; }
    // The format painter: on with a captured format, off with nullopt.
    void setPainter(std::optional<QJsonObject> format);
    bool painterOn() const { return m_painter.has_value(); }

Q_SIGNALS:
    void selectionChanged();
    void editTextChanged(const QString &text);
    void editingChanged(bool editing);
    void addressBoxRequested();
    // Ctrl+F (find) and Ctrl+H (replace).
    void findRequested(bool replace);
    void contextMenuRequested(const QPoint &globalPos);
    void painterChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Drag { None, Select, ResizeColumn, ResizeRow, Fill };
    struct Hit
    {
        enum Kind { None, Cell, ColumnHeader, RowHeader, Corner } kind = None;
        int row = 0, col = 0;
    };

    void workbookChanged();
    void rebuildGeometry();
    void updateScrollBars();
    QRect logicalRect(int row, int col) const;
    QRect toView(const QRect &logical) const;
    QSize logicalSize() const;
    QPoint toLogical(QPointF pos) const;
    int headerWidth() const { return m_showHeaders ? kRowHeaderWidth : 0; }
    int headerHeight() const { return m_showHeaders ? kColumnHeaderHeight : 0; }
    int frozenWidth() const;
    int frozenHeight() const;
    int rowAtContentY(int y) const;
    int colAtContentX(int x) const;
    int viewX(int col) const;
    int viewY(int row) const;
    Hit hitTest(QPoint pos) const;
    int resizeColumnAt(QPoint pos) const;
    int resizeRowAt(QPoint pos) const;
    void paintCells(QPainter &p, int row1, int row2, int col1, int col2, const QRect &clip);
    void paintCell(QPainter &p, const QRect &rect, int row, int col);
    void paintHeaders(QPainter &p);
    void paintListArrow(QPainter &p, const QRect &rect);
    // The comment corner and the suggestion dot.
    void paintMarkers(QPainter &p, const QRect &rect, const Cell &cell);
    bool viewportEvent(QEvent *event) override;
    void rebuildListCells();
    bool refuses(const QString &text);
    void beginListEdit();
    void ensureVisible(CellPos pos);
    void pick(CellPos pos);
    void placeEditor();
    void finishEdit();
    void moveBy(int dRow, int dCol, bool keepAnchor);

    WorkbookSession &m_session;
    FormulaCache m_cache;
    std::unique_ptr<Evaluation> m_evaluation;
    std::unique_ptr<AppearancePass> m_appearance; // reads m_evaluation: goes first
    std::vector<int> m_rowTops; // m_rowTops[r - 1]: top of row r; [kGridRows]: total
    std::vector<int> m_colLefts;
    CellPos m_active, m_anchor;
    bool m_editing = false;
    bool m_forwardingKey = false;
    CellPos m_editCell;
    QString m_editText;
    int m_pickCursor = -1;
    QSet<quint64> m_referenced;
    QLineEdit *m_editor;
    QComboBox *m_listEditor;
    QLabel *m_refusal;
    QSet<quint64> m_listCells; // cells whose rule lists the allowed entries
    QString m_chooseText = QStringLiteral("— Choisir —");
    QString m_refusedText = QStringLiteral("Cette valeur n'est pas autorisée dans cette cellule.");
    QString m_suggestionTip = QStringLiteral("Suggestion : ");
    // Read once per paint rather than once per cell.
    CellTextCache m_texts;
    QFont m_textsFont; // the font m_texts was laid out from
    GridColors m_colors;
    CellRange m_paintSelection;
    bool m_dark = false;
    bool m_showGrid = true, m_showHeaders = true;
    Drag m_drag = Drag::None;
    int m_resizeIndex = -1;
    int m_resizeOrigin = 0, m_resizeStartSize = 0;
    double m_zoom = 1.0;
    SheetCommands *m_commands = nullptr;
    std::optional<CellRange> m_fillPreview;
    std::optional<CellPos> m_fillRelease;
    std::optional<QJsonObject> m_painter;
};

} // namespace sheets
