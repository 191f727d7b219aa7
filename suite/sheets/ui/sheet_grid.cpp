#include "sheet_grid.h"

#include "cell_display.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/sheets/model/formula_text.h"
#include "suite/sheets/model/workbook_ops.h"
#include "suite/sheets/model/workbook_session.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>

namespace sheets {

namespace {

struct GridColors
{
    QColor cell, text, line, header, headerActive, headerText, selected, frozen;
};

GridColors gridColors()
{
    if (theme::isDark())
        return {QColor(0x0f172a), QColor(0xe2e8f0), QColor(0x1e293b), QColor(0x111827), QColor(0x1e3a5f),
                QColor(0x94a3b8), QColor(0x1e3a5f), QColor(0x131c31)};
    return {Qt::white, QColor(0x111827), QColor(0xe2e8f0), QColor(0xf8fafc), QColor(0xdbe4f0),
            QColor(0x475569), QColor(0xe8f0fe), QColor(0xf8faff)};
}

const QColor kAccent(0x1a73e8);
const QColor kFrozenLine(0x60a5fa);
const QColor kReferenced(0xd1fae5);
const QColor kReferencedLine(0x10b981);

// A constant entry whose text begins with a number, or a computed number.
bool rightAligned(const Cell *cell, const CellValue &value)
{
    if (value.isNumber())
        return true;
    return cell && !cell->isFormula() && leadingNumber(cell->raw).has_value();
}

} // namespace

SheetGrid::SheetGrid(WorkbookSession &session, QWidget *parent)
    : QAbstractScrollArea(parent), m_session(session)
{
    setObjectName(QStringLiteral("sheetsGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    m_editor = new QLineEdit(viewport());
    m_editor->setObjectName(QStringLiteral("sheetsCellEditor"));
    m_editor->hide();
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    m_editor->setFont(mono);
    m_editor->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #1a73e8; background: %1; color: %2; "
                                           "padding: 0 2px; border-radius: 0; }")
                                .arg(gridColors().cell.name(), gridColors().text.name()));
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_pickCursor = m_editor->cursorPosition();
        setEditText(text, m_pickCursor);
    });
    connect(m_editor, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (m_editor->hasFocus())
            m_pickCursor = now;
    });
    connect(&session, &WorkbookSession::changed, this, &SheetGrid::workbookChanged);
    rebuildGeometry();
}

SheetGrid::~SheetGrid() = default;

Evaluation &SheetGrid::evaluation()
{
    if (!m_evaluation)
        m_evaluation = std::make_unique<Evaluation>(m_session.workbook(), m_session.workbook().activeIndex(), &m_cache);
    return *m_evaluation;
}

void SheetGrid::workbookChanged()
{
    m_evaluation.reset();
    rebuildGeometry();
    viewport()->update();
    Q_EMIT selectionChanged();
}

void SheetGrid::rebuildGeometry()
{
    const Sheet &sheet = m_session.activeSheet();
    m_cache.useNames(sheet.namedRanges);
    m_rowTops.assign(kGridRows + 1, 0);
    for (int r = 1; r <= kGridRows; ++r)
        m_rowTops[r] = m_rowTops[r - 1] + sheet.rowHeight(r);
    m_colLefts.assign(kGridCols + 1, 0);
    for (int c = 0; c < kGridCols; ++c)
        m_colLefts[c + 1] = m_colLefts[c] + sheet.columnWidth(c);
    updateScrollBars();
}

void SheetGrid::updateScrollBars()
{
    const QSize view = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, m_rowTops.back() - (view.height() - headerHeight())));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(kDefaultRowHeight);
    horizontalScrollBar()->setRange(0, std::max(0, m_colLefts.back() - (view.width() - headerWidth())));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(kDefaultColumnWidth / 2);
}

void SheetGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

void SheetGrid::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

int SheetGrid::frozenWidth() const
{
    return m_colLefts[std::clamp(m_session.activeSheet().freezeCols, 0, kGridCols)];
}

int SheetGrid::frozenHeight() const
{
    return m_rowTops[std::clamp(m_session.activeSheet().freezeRows, 0, kGridRows)];
}

int SheetGrid::rowAtContentY(int y) const
{
    const auto it = std::upper_bound(m_rowTops.begin(), m_rowTops.end(), y);
    return std::clamp(int(it - m_rowTops.begin()), 1, kGridRows);
}

int SheetGrid::colAtContentX(int x) const
{
    const auto it = std::upper_bound(m_colLefts.begin(), m_colLefts.end(), x);
    return std::clamp(int(it - m_colLefts.begin()) - 1, 0, kGridCols - 1);
}

int SheetGrid::viewX(int col) const
{
    const int x = m_colLefts[col];
    return headerWidth() + (col < m_session.activeSheet().freezeCols ? x : x - horizontalScrollBar()->value());
}

int SheetGrid::viewY(int row) const
{
    const int y = m_rowTops[row - 1];
    return headerHeight() + (row <= m_session.activeSheet().freezeRows ? y : y - verticalScrollBar()->value());
}

QRect SheetGrid::cellRect(int row, int col) const
{
    const Sheet &sheet = m_session.activeSheet();
    return QRect(viewX(col), viewY(row), sheet.columnWidth(col), sheet.rowHeight(row));
}

SheetGrid::Hit SheetGrid::hitTest(QPoint pos) const
{
    const int hx = headerWidth(), hy = headerHeight();
    const int x = pos.x() - hx, y = pos.y() - hy;
    const int cx = x < frozenWidth() ? x : x + horizontalScrollBar()->value();
    const int cy = y < frozenHeight() ? y : y + verticalScrollBar()->value();
    Hit hit;
    if (cx >= m_colLefts.back() || cy >= m_rowTops.back())
        return hit;
    hit.row = rowAtContentY(std::max(0, cy));
    hit.col = colAtContentX(std::max(0, cx));
    if (x < 0 && y < 0)
        hit.kind = Hit::Corner;
    else if (x < 0)
        hit.kind = Hit::RowHeader;
    else if (y < 0)
        hit.kind = Hit::ColumnHeader;
    else
        hit.kind = Hit::Cell;
    return hit;
}

int SheetGrid::resizeColumnAt(QPoint pos) const
{
    if (!m_showHeaders || pos.y() >= kColumnHeaderHeight)
        return -1;
    for (int c = 0; c < kGridCols; ++c) {
        const int edge = viewX(c) + m_session.activeSheet().columnWidth(c);
        if (std::abs(pos.x() - edge) <= 3)
            return c;
    }
    return -1;
}

int SheetGrid::resizeRowAt(QPoint pos) const
{
    if (!m_showHeaders || pos.x() >= kRowHeaderWidth || pos.y() < kColumnHeaderHeight)
        return -1;
    const Hit hit = hitTest(pos);
    for (int r = std::max(1, hit.row - 1); r <= std::min(kGridRows, hit.row + 1); ++r)
        if (std::abs(pos.y() - (viewY(r) + m_session.activeSheet().rowHeight(r))) <= 3)
            return r;
    return -1;
}

void SheetGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const GridColors colors = gridColors();
    p.fillRect(viewport()->rect(), colors.cell);
    const Sheet &sheet = m_session.activeSheet();
    const int fr = std::clamp(sheet.freezeRows, 0, kGridRows);
    const int fc = std::clamp(sheet.freezeCols, 0, kGridCols);
    const int hx = headerWidth(), hy = headerHeight();
    const QRect view = viewport()->rect();
    const int top = verticalScrollBar()->value() + frozenHeight();
    const int left = horizontalScrollBar()->value() + frozenWidth();
    // The drawn window reaches a margin beyond each edge, so short scrolls find rows ready.
    const int row1 = std::max(fr + 1, rowAtContentY(std::max(0, top - kMarginPx)));
    const int row2 = std::min(kGridRows, rowAtContentY(top + view.height() + kMarginPx) + 1);
    const int col1 = std::max(fc, colAtContentX(left));
    const int col2 = kGridCols - 1;
    const QRect body(hx + frozenWidth(), hy + frozenHeight(), view.width(), view.height());
    paintCells(p, row1, row2, col1, col2, body);
    if (fr > 0) {
        paintCells(p, 1, fr, col1, col2, QRect(hx + frozenWidth(), hy, view.width(), frozenHeight()));
        p.setPen(QPen(kFrozenLine, 2));
        p.drawLine(hx, hy + frozenHeight(), view.width(), hy + frozenHeight());
    }
    if (fc > 0) {
        paintCells(p, row1, row2, 0, fc - 1, QRect(hx, hy + frozenHeight(), frozenWidth(), view.height()));
        if (fr > 0)
            paintCells(p, 1, fr, 0, fc - 1, QRect(hx, hy, frozenWidth(), frozenHeight()));
        p.setPen(QPen(kFrozenLine, 2));
        p.drawLine(hx + frozenWidth(), hy, hx + frozenWidth(), view.height());
    }
    p.setClipping(false);
    // The fill handle sits on the selection's bottom-right corner.
    const CellRange sel = selection();
    if (!m_editing) {
        const QRect corner = cellRect(sel.maxRow, sel.maxCol);
        const QRect handle(corner.right() - 3, corner.bottom() - 3, 7, 7);
        if (handle.top() >= hy && handle.left() >= hx) {
            p.setPen(QPen(Qt::white, 1.5));
            p.setBrush(kAccent);
            p.drawRect(handle);
        }
    }
    paintHeaders(p);
}

void SheetGrid::paintCells(QPainter &p, int row1, int row2, int col1, int col2, const QRect &clip)
{
    if (row1 > row2 || col1 > col2)
        return;
    p.setClipRect(clip);
    const Sheet &sheet = m_session.activeSheet();
    QSet<quint64> covered;
    for (auto it = sheet.merges.cbegin(); it != sheet.merges.cend(); ++it) {
        const std::optional<CellPos> at = parseAddress(it.key());
        if (!at)
            continue;
        for (int r = at->row; r < at->row + it->rowSpan; ++r)
            for (int c = at->col; c < at->col + it->colSpan; ++c)
                covered.insert(cellKey(r, c));
    }
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            if (!covered.contains(cellKey(r, c)))
                paintCell(p, cellRect(r, c), r, c);
    // A merged block is one box over its area, showing its top-left cell; blocks far
    // outside the drawn rows are skipped.
    for (auto it = sheet.merges.cbegin(); it != sheet.merges.cend(); ++it) {
        const std::optional<CellPos> at = parseAddress(it.key());
        if (!at || at->row > row2 + 5 || at->row + it->rowSpan - 1 < row1 - 5 || at->col > col2
            || at->col + it->colSpan - 1 < col1 || at->row > kGridRows || at->col >= kGridCols)
            continue;
        const int lastRow = std::min(kGridRows, at->row + it->rowSpan - 1);
        const int lastCol = std::min(kGridCols - 1, at->col + it->colSpan - 1);
        const QRect box(cellRect(at->row, at->col).topLeft(), cellRect(lastRow, lastCol).bottomRight());
        paintCell(p, box, at->row, at->col);
    }
}

void SheetGrid::paintCell(QPainter &p, const QRect &rect, int row, int col)
{
    const GridColors colors = gridColors();
    const Sheet &sheet = m_session.activeSheet();
    const CellPtr cell = sheet.cells.get(row, col);
    const CellFormat *format = cell && cell->format ? cell->format.get() : nullptr;
    const bool isActive = row == m_active.row && col == m_active.col;
    const bool isSelected = selection().contains(row, col);
    const bool isReferenced = m_referenced.contains(cellKey(row, col));
    const bool frozen = row <= sheet.freezeRows || col < sheet.freezeCols;

    QColor background = frozen ? colors.frozen : colors.cell;
    if (format && !format->bgColor.isEmpty())
        background = QColor(format->bgColor);
    if (cell && !cell->suggestion.isNull())
        background = QColor(0xfefce8);
    if (isReferenced)
        background = kReferenced;
    else if (isSelected && !isActive)
        background = colors.selected;
    else if (isActive)
        background = colors.cell;
    p.fillRect(rect, background);
    if (m_showGrid) {
        p.setPen(colors.line);
        p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
    if (cell && !(m_editing && row == m_editCell.row && col == m_editCell.col)) {
        const CellValue value = evaluation().value(row, col);
        const QString text = displayValue(value, format ? format->numberFormat : QString());
        if (!text.isEmpty()) {
            QFont font = p.font();
            font.setPixelSize(format && format->fontSize ? int(*format->fontSize) : 13);
            font.setBold(format && format->bold.value_or(false));
            font.setItalic(format && format->italic.value_or(false));
            font.setUnderline(format && format->underline.value_or(false));
            font.setStrikeOut(format && format->strikethrough.value_or(false));
            if (format && !format->fontFamily.isEmpty())
                font.setFamily(format->fontFamily);
            p.setFont(font);
            QColor ink = format && !format->color.isEmpty() ? QColor(format->color)
                       : (isReferenced || (isSelected && !theme::isDark() && !isActive)) ? QColor(0x111827)
                                                                                           : colors.text;
            if (value.isError())
                ink = QColor(0xdc2626);
            p.setPen(ink);
            const int indent = format && format->paddingLeft ? int(*format->paddingLeft) : 0;
            const QRect inner = rect.adjusted(4 + indent, 0, -5, -1);
            Qt::Alignment align = rightAligned(cell.get(), value) ? Qt::AlignRight : Qt::AlignLeft;
            if (format && format->align == QLatin1String("center"))
                align = Qt::AlignHCenter;
            else if (format && format->align == QLatin1String("right"))
                align = Qt::AlignRight;
            else if (format && format->align == QLatin1String("left"))
                align = Qt::AlignLeft;
            if (format && format->wrap.value_or(false))
                p.drawText(inner, int(align | Qt::AlignVCenter | Qt::TextWordWrap), text);
            else
                p.drawText(inner, int(align | Qt::AlignVCenter),
                           p.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
        }
    }
    if (isReferenced) {
        p.setPen(QPen(kReferencedLine, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -1, -1));
    } else if (isActive) {
        p.setPen(QPen(kAccent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

void SheetGrid::paintHeaders(QPainter &p)
{
    if (!m_showHeaders)
        return;
    const GridColors colors = gridColors();
    const Sheet &sheet = m_session.activeSheet();
    const QRect view = viewport()->rect();
    const CellRange sel = selection();
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    p.setFont(font);
    // Column strip: scrolled columns first, then the frozen ones over them.
    p.setClipRect(QRect(kRowHeaderWidth, 0, view.width(), kColumnHeaderHeight));
    p.fillRect(QRect(0, 0, view.width(), kColumnHeaderHeight), colors.header);
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < kGridCols; ++c) {
            const bool frozen = c < sheet.freezeCols;
            if (frozen != (pass == 1))
                continue;
            const QRect r(viewX(c), 0, sheet.columnWidth(c), kColumnHeaderHeight);
            if (r.right() < kRowHeaderWidth || r.left() > view.width())
                continue;
            const bool active = c >= sel.minCol && c <= sel.maxCol;
            p.fillRect(r, active ? colors.headerActive : frozen ? colors.frozen : colors.header);
            p.setPen(colors.line);
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            p.setPen(colors.headerText);
            p.drawText(r, Qt::AlignCenter, columnLetters(c));
            if (frozen && c == sheet.freezeCols - 1) {
                p.setPen(QPen(kFrozenLine, 2));
                p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            }
        }
    }
    p.setClipRect(QRect(0, kColumnHeaderHeight, kRowHeaderWidth, view.height()));
    p.fillRect(QRect(0, 0, kRowHeaderWidth, view.height()), colors.header);
    const int top = verticalScrollBar()->value() + frozenHeight();
    const int row1 = rowAtContentY(top);
    const int row2 = std::min(kGridRows, rowAtContentY(top + view.height()) + 1);
    auto drawRow = [&](int r) {
        const QRect rect(0, viewY(r), kRowHeaderWidth, sheet.rowHeight(r));
        const bool active = r >= sel.minRow && r <= sel.maxRow;
        p.fillRect(rect, active ? colors.headerActive : colors.header);
        p.setPen(colors.line);
        p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        p.setPen(colors.headerText);
        p.drawText(rect, Qt::AlignCenter, QString::number(r));
    };
    for (int r = std::max(row1, sheet.freezeRows + 1); r <= row2; ++r)
        drawRow(r);
    for (int r = 1; r <= std::min(sheet.freezeRows, kGridRows); ++r)
        drawRow(r);
    p.setClipping(false);
    p.fillRect(QRect(0, 0, kRowHeaderWidth, kColumnHeaderHeight), colors.header);
    p.setPen(colors.line);
    p.drawLine(kRowHeaderWidth - 1, 0, kRowHeaderWidth - 1, kColumnHeaderHeight);
    p.drawLine(0, kColumnHeaderHeight - 1, kRowHeaderWidth, kColumnHeaderHeight - 1);
}

void SheetGrid::setActive(CellPos pos, bool keepAnchor)
{
    pos.row = std::clamp(pos.row, 1, kGridRows);
    pos.col = std::clamp(pos.col, 0, kGridCols - 1);
    const CellRange block = mergeBlockAt(m_session.activeSheet(), pos.row, pos.col);
    pos = CellPos{block.minRow, block.minCol};
    m_active = pos;
    if (!keepAnchor)
        m_anchor = pos;
    ensureVisible(pos);
    viewport()->update();
    Q_EMIT selectionChanged();
}

void SheetGrid::selectRange(CellPos anchor, CellPos active)
{
    m_anchor = anchor;
    m_active = active;
    ensureVisible(active);
    viewport()->update();
    Q_EMIT selectionChanged();
}

void SheetGrid::ensureVisible(CellPos pos)
{
    const Sheet &sheet = m_session.activeSheet();
    const QSize view = viewport()->size();
    if (pos.row > sheet.freezeRows) {
        const int visibleHeight = view.height() - headerHeight() - frozenHeight();
        const int top = m_rowTops[pos.row - 1] - frozenHeight();
        const int bottom = m_rowTops[pos.row] - frozenHeight();
        QScrollBar *bar = verticalScrollBar();
        if (top < bar->value())
            bar->setValue(top);
        else if (bottom > bar->value() + visibleHeight)
            bar->setValue(bottom - visibleHeight);
    }
    if (pos.col >= sheet.freezeCols) {
        const int visibleWidth = view.width() - headerWidth() - frozenWidth();
        const int left = m_colLefts[pos.col] - frozenWidth();
        const int right = m_colLefts[pos.col + 1] - frozenWidth();
        QScrollBar *bar = horizontalScrollBar();
        if (left < bar->value())
            bar->setValue(left);
        else if (right > bar->value() + visibleWidth)
            bar->setValue(right - visibleWidth);
    }
}

void SheetGrid::moveBy(int dRow, int dCol, bool keepAnchor)
{
    const CellRange block = mergeBlockAt(m_session.activeSheet(), m_active.row, m_active.col);
    // Leaving a merged block forwards starts past its far edge.
    const int row = dRow > 0 ? block.maxRow + dRow : m_active.row + dRow;
    const int col = dCol > 0 ? block.maxCol + dCol : m_active.col + dCol;
    setActive(CellPos{row, col}, keepAnchor);
}

void SheetGrid::beginEdit(const QString &initial)
{
    if (m_editing)
        return;
    m_editing = true;
    m_editCell = m_active;
    const CellPtr cell = m_session.activeSheet().cells.get(m_active.row, m_active.col);
    m_editText = !initial.isNull() ? initial : cell ? cell->raw : QString();
    m_pickCursor = -1;
    m_editor->setText(m_editText);
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
    m_editor->setCursorPosition(int(m_editText.size()));
    setEditText(m_editText, int(m_editText.size()));
    Q_EMIT editingChanged(true);
}

void SheetGrid::setEditText(const QString &text, int cursor)
{
    if (!m_editing) {
        beginEdit(text);
        return;
    }
    m_editText = text;
    m_pickCursor = cursor;
    if (m_editor->text() != text)
        m_editor->setText(text);
    m_referenced.clear();
    for (const CellPos &pos : referencedCells(text, m_session.activeSheet().namedRanges))
        m_referenced.insert(cellKey(pos.row, pos.col));
    viewport()->setCursor(text.startsWith(QLatin1Char('=')) ? Qt::CrossCursor : Qt::ArrowCursor);
    viewport()->update();
    Q_EMIT editTextChanged(text);
}

void SheetGrid::placeEditor()
{
    if (!m_editing)
        return;
    const QRect block = [this] {
        const CellRange b = mergeBlockAt(m_session.activeSheet(), m_editCell.row, m_editCell.col);
        return QRect(cellRect(b.minRow, b.minCol).topLeft(),
                     cellRect(std::min(b.maxRow, kGridRows), std::min(b.maxCol, kGridCols - 1)).bottomRight());
    }();
    m_editor->setGeometry(block.left(), block.top(), std::max(100, block.width() + 1), block.height() + 1);
}

void SheetGrid::finishEdit()
{
    m_editing = false;
    m_editText.clear();
    m_pickCursor = -1;
    m_referenced.clear();
    m_editor->hide();
    viewport()->unsetCursor();
    setFocus();
    Q_EMIT editingChanged(false);
}

void SheetGrid::commitEdit(int dRow, int dCol)
{
    if (!m_editing)
        return;
    const CellPos at = m_editCell;
    const QString text = m_editText;
    finishEdit();
    const CellPtr old = m_session.activeSheet().cells.get(at.row, at.col);
    if (!(old ? old->raw == text : text.isEmpty())) {
        if (const std::optional<EntryShape> shape = readEntryShape(text)) {
            const Workbook withText = ops::setCellText(m_session.workbook(), at.row, at.col, shape->raw);
            const CellRange one{at.row, at.row, at.col, at.col};
            m_session.apply(ops::setFormat(withText, one, {{QStringLiteral("numberFormat"), shape->numberFormat}}));
        } else {
            m_session.setCellText(at.row, at.col, text);
        }
    }
    m_active = at;
    moveBy(dRow, dCol, false);
    if (dRow == 0 && dCol == 0)
        setActive(at);
}

void SheetGrid::cancelEdit()
{
    if (!m_editing)
        return;
    finishEdit();
    viewport()->update();
    Q_EMIT editTextChanged(QString());
    Q_EMIT selectionChanged();
}

void SheetGrid::pick(CellPos pos)
{
    const QString address = cellAddress(pos);
    QString text = m_editText;
    int cursor = m_pickCursor < 0 || m_pickCursor > text.size() ? int(text.size()) : m_pickCursor;
    // A partial reference just before the cursor is replaced by the picked one.
    static const QRegularExpression partial(QStringLiteral("(?<![A-Za-z])[A-Z]\\d{0,7}$"));
    const QRegularExpressionMatch m = partial.match(text.left(cursor));
    int start = cursor;
    if (m.hasMatch() && m.capturedStart() > 0)
        start = int(m.capturedStart());
    text = text.left(start) + address + text.mid(cursor);
    cursor = start + int(address.size());
    setEditText(text, cursor);
    m_editor->setFocus();
    m_editor->setCursorPosition(cursor);
}

void SheetGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (const int col = resizeColumnAt(pos); col >= 0) {
        m_drag = Drag::ResizeColumn;
        m_resizeIndex = col;
        m_resizeOrigin = pos.x();
        m_resizeStartSize = m_session.activeSheet().columnWidth(col);
        return;
    }
    if (const int row = resizeRowAt(pos); row >= 0) {
        m_drag = Drag::ResizeRow;
        m_resizeIndex = row;
        m_resizeOrigin = pos.y();
        m_resizeStartSize = m_session.activeSheet().rowHeight(row);
        return;
    }
    const Hit hit = hitTest(pos);
    if (hit.kind == Hit::None || hit.kind == Hit::Corner)
        return;
    if (hit.kind == Hit::Cell && m_editing && m_editText.startsWith(QLatin1Char('='))) {
        pick(CellPos{hit.row, hit.col});
        return;
    }
    if (m_editing)
        commitEdit(0, 0);
    setFocus();
    if (hit.kind == Hit::ColumnHeader) {
        selectRange(CellPos{kGridRows, hit.col}, CellPos{1, hit.col});
        return;
    }
    if (hit.kind == Hit::RowHeader) {
        selectRange(CellPos{hit.row, kGridCols - 1}, CellPos{hit.row, 0});
        return;
    }
    setActive(CellPos{hit.row, hit.col}, event->modifiers() & Qt::ShiftModifier);
    m_drag = Drag::Select;
}

void SheetGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_drag == Drag::ResizeColumn) {
        const int width = std::max(kMinColumnWidth, m_resizeStartSize + pos.x() - m_resizeOrigin);
        m_session.setColumnWidth(m_resizeIndex, width);
        return;
    }
    if (m_drag == Drag::ResizeRow) {
        const int height = std::max(kMinRowHeight, m_resizeStartSize + pos.y() - m_resizeOrigin);
        m_session.setRowHeight(m_resizeIndex, height);
        return;
    }
    if (m_drag == Drag::Select) {
        const Hit hit = hitTest(pos);
        if (hit.kind == Hit::Cell && (hit.row != m_active.row || hit.col != m_active.col)) {
            m_active = CellPos{hit.row, hit.col};
            ensureVisible(m_active);
            viewport()->update();
            Q_EMIT selectionChanged();
        }
        return;
    }
    if (resizeColumnAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (resizeRowAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitVCursor);
    else if (m_editing && m_editText.startsWith(QLatin1Char('=')))
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->unsetCursor();
}

void SheetGrid::mouseReleaseEvent(QMouseEvent *)
{
    m_drag = Drag::None;
    m_resizeIndex = -1;
}

void SheetGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const Hit hit = hitTest(event->position().toPoint());
    if (hit.kind != Hit::Cell || (m_editing && m_editText.startsWith(QLatin1Char('='))))
        return;
    setActive(CellPos{hit.row, hit.col});
    beginEdit();
}

void SheetGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const Hit hit = hitTest(event->pos());
    if (hit.kind != Hit::Cell)
        return;
    if (!selection().contains(hit.row, hit.col))
        setActive(CellPos{hit.row, hit.col});
    Q_EMIT contextMenuRequested(event->globalPos());
}

bool SheetGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitEdit(key->modifiers() & Qt::ShiftModifier ? -1 : 1, 0);
            return true;
        case Qt::Key_Tab:
            commitEdit(0, 1);
            return true;
        case Qt::Key_Backtab:
            commitEdit(0, -1);
            return true;
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void SheetGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited its text gets every key, wherever the focus went.
    if (m_editing) {
        QCoreApplication::sendEvent(m_editor, event);
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    if (ctrl) {
        const Sheet &sheet = m_session.activeSheet();
        if (key == Qt::Key_Z && !shift)
            m_session.undo();
        else if (key == Qt::Key_Y || (key == Qt::Key_Z && shift))
            m_session.redo();
        else if (key == Qt::Key_G)
            Q_EMIT addressBoxRequested();
        else if (key == Qt::Key_Home)
            setActive(CellPos{1, 0});
        else if (key == Qt::Key_Up)
            setActive(jumpFrom(sheet, m_active, -1, 0), shift);
        else if (key == Qt::Key_Down)
            setActive(jumpFrom(sheet, m_active, 1, 0), shift);
        else if (key == Qt::Key_Left)
            setActive(jumpFrom(sheet, m_active, 0, -1), shift);
        else if (key == Qt::Key_Right)
            setActive(jumpFrom(sheet, m_active, 0, 1), shift);
        else
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Up:
        moveBy(-1, 0, shift);
        return;
    case Qt::Key_Down:
        moveBy(1, 0, shift);
        return;
    case Qt::Key_Left:
        moveBy(0, -1, shift);
        return;
    case Qt::Key_Right:
        moveBy(0, 1, shift);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveBy(shift ? -1 : 1, 0, false);
        return;
    case Qt::Key_F2:
        beginEdit();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        m_session.clearRange(selection());
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint()) {
        beginEdit(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool SheetGrid::event(QEvent *event)
{
    // Tab moves between cells rather than between widgets.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            moveBy(0, key->key() == Qt::Key_Tab ? 1 : -1, false);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void SheetGrid::setShowGrid(bool show)
{
    m_showGrid = show;
    viewport()->update();
}

void SheetGrid::setShowHeaders(bool show)
{
    m_showHeaders = show;
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

} // namespace sheets
