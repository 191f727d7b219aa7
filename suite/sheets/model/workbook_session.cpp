/*
 * Holds the current workbook and moves it from one state to the next. An editing method asks ops
 * for the next workbook and hands it to apply(), which records, stores, notifies and schedules the
 * save. Undo and redo take their state from the history instead. A null saver leaves the changes
 * in memory.
 */
#include "workbook_session.h"

#include "sheet_csv.h"
#include "workbook_ops.h"

#include "suite/frame/model/library/document_library.h"

namespace sheets {

WorkbookSession::WorkbookSession(Workbook workbook, WorkbookSaver *saver, QObject *parent)
    : QObject(parent)
    , m_workbook(std::move(workbook))
    , m_saver(saver)
{
}

Workbook WorkbookSession::load(const frame::DocumentLibrary &library, const QString &documentId)
{
    const std::optional<frame::SuiteDocument> doc = library.getDoc(documentId);
    return doc ? Workbook::fromJson(doc->field(QLatin1String("sheetsContent"))) : Workbook::createDefault();
}

void WorkbookSession::scheduleSave()
{
    if (m_saver)
        m_saver->schedule(m_workbook);
}

// The old workbook is recorded before it is overwritten, and the new one is in place before
// changed() goes out, so listeners read the new state. In read-only mode a NotRecorded change
// still runs through to scheduleSave().
void WorkbookSession::apply(Workbook next, Change change)
{
    if (m_readOnly && change == Change::Recorded)
        return;
    if (change == Change::Recorded)
        m_history.record(m_workbook);
    m_workbook = std::move(next);
    Q_EMIT changed();
    scheduleSave();
}

void WorkbookSession::undo()
{
    if (m_readOnly)
        return;
    // Sets the state directly: going through apply() would record the step as a new change and
    // forget what could be redone.
    if (std::optional<Workbook> previous = m_history.undo(m_workbook)) {
        m_workbook = std::move(*previous);
        Q_EMIT changed();
        scheduleSave();
    }
}

void WorkbookSession::redo()
{
    if (m_readOnly)
        return;
    if (std::optional<Workbook> next = m_history.redo(m_workbook)) {
        m_workbook = std::move(*next);
        Q_EMIT changed();
        scheduleSave();
    }
}

void WorkbookSession::setCellText(int row, int col, const QString &text)
{
    apply(ops::setCellText(m_workbook, row, col, text));
}

void WorkbookSession::setFormat(const CellRange &range, const QJsonObject &patch)
{
    apply(ops::setFormat(m_workbook, range, patch));
}

void WorkbookSession::clearRange(const CellRange &range) { apply(ops::clearRange(m_workbook, range)); }

void WorkbookSession::setColumnWidth(int col, int px)
{
    // Adds no undo step of its own, so undo goes straight to the last recorded edit.
    apply(ops::setColumnWidth(m_workbook, col, px), Change::NotRecorded);
}

void WorkbookSession::setRowHeight(int row, int px)
{
    apply(ops::setRowHeight(m_workbook, row, px), Change::NotRecorded);
}

void WorkbookSession::setNamedRanges(const QMap<QString, QString> &names)
{
    apply(ops::setNamedRanges(m_workbook, names));
}

void WorkbookSession::addSheet() { apply(ops::addSheet(m_workbook)); }

void WorkbookSession::selectSheet(int index)
{
    apply(ops::selectSheet(m_workbook, index), Change::NotRecorded);
}

void WorkbookSession::renameSheet(int index, const QString &name)
{
    // Without this test a blank name would reach apply() and add an undo step that changes
    // nothing.
    if (!name.trimmed().isEmpty())
        apply(ops::renameSheet(m_workbook, index, name));
}

void WorkbookSession::duplicateSheet(int index) { apply(ops::duplicateSheet(m_workbook, index)); }

void WorkbookSession::deleteSheet(int index)
{
    // The last sheet can't be deleted; stopping here also keeps an empty step out of the history.
    if (m_workbook.sheets.size() > 1)
        apply(ops::deleteSheet(m_workbook, index));
}

void WorkbookSession::replaceWorkbook(const Workbook &workbook) { apply(workbook); }

bool WorkbookSession::importCsv(QStringView text)
{
    // apply() refuses without telling its caller, so the test is needed here for the result to be
    // false.
    if (m_readOnly)
        return false;
    const CsvRead read = cellsFromCsv(text);
    if (read.tooLarge)
        return false;
    apply(ops::setCells(m_workbook, m_workbook.activeIndex(), read.cells));
    return true;
}

} // namespace sheets
