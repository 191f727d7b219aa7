#pragma once
// The open workbook of a Sheets page: the current workbook, its undo history and the
// route of every change to the document library. Every change goes through apply():
// history (unless marked otherwise), new state, listeners told, save scheduled.
#include "workbook.h"
#include "workbook_history.h"
#include "workbook_saver.h"

#include <QObject>

namespace frame {
class DocumentLibrary;
}

namespace sheets {

class WorkbookSession : public QObject
{
    Q_OBJECT
public:
    enum class Change { Recorded, NotRecorded };

    // saver may be null (a shared sheet, tests): changes are then kept in memory only.
    explicit WorkbookSession(Workbook workbook = Workbook::createDefault(), WorkbookSaver *saver = nullptr,
                             QObject *parent = nullptr);

    // The document's workbook, or the default one when it has none (or no such document).
    static Workbook load(const frame::DocumentLibrary &library, const QString &documentId);

    const Workbook &workbook() const { return m_workbook; }
    const Sheet &activeSheet() const { return m_workbook.active(); }
    WorkbookHistory &history() { return m_history; }

    // Read-only (a shared sheet): recorded changes are refused; moving between sheets and
    // sizing columns and rows still work, in memory.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    void apply(Workbook next, Change change = Change::Recorded);
    void undo();
    void redo();

    void setCellText(int row, int col, const QString &text);
    void setFormat(const CellRange &range, const QJsonObject &patch);
    void clearRange(const CellRange &range);
    void setColumnWidth(int col, int px);
    void setRowHeight(int row, int px);
    void setNamedRanges(const QMap<QString, QString> &names);
    void addSheet();
    void selectSheet(int index);
    void renameSheet(int index, const QString &name);
    void duplicateSheet(int index);
    void deleteSheet(int index);
    void replaceWorkbook(const Workbook &workbook);
    // Replaces the active sheet's cells with the file's; false (and nothing changed) when
    // the file is larger than a sheet.
    bool importCsv(QStringView text);

Q_SIGNALS:
    void changed();

private:
    void scheduleSave();

    Workbook m_workbook;
    WorkbookHistory m_history;
    WorkbookSaver *m_saver;
    bool m_readOnly = false;
};

} // namespace sheets
