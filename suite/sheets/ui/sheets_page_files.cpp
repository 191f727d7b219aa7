// The file commands of the Sheets page: CSV and workbook imports, CSV and XLSX exports,
// printing and the share link.
#include "sheet_grid.h"
#include "sheet_printer.h"
#include "sheets_page.h"
#include "suite/common/table/table_reader.h"
#include "suite/common/table/table_writer.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/sheets/model/formats/share_link.h"
#include "suite/sheets/model/formats/workbook_files.h"
#include "suite/sheets/model/formats/xlsx_export.h"
#include "suite/sheets/model/sheet_csv.h"
#include "suite/sheets/model/workbook_session.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace sheets {
namespace {

// Carries sheets in and out of the page: imports replace what the session holds, exports and
// printing read it, and sharing packs the active sheet into a link. Paths come from
// sheetFileChoosers, where an empty path ends a command without a message, and failures are
// reported through the frame's dialogs. The workbook import is the one step that leaves the
// interface thread; m_importWatcher holds the running read, and its finished handler puts the
// result into the session.
Q_LOGGING_CATEGORY(lcSheetFiles, "nimbeo.sheets.files")

} // namespace

// Returns a changeable reference to one static set of choosers, so a caller can swap in functions
// that open no dialog, and every file command here then uses them.
SheetFileChoosers &sheetFileChoosers()
{
    static SheetFileChoosers choosers{
        [](QWidget *parent, const QString &filter) { return QFileDialog::getOpenFileName(parent, QString(), QString(), filter); },
        [](QWidget *parent, const QString &defaultName) {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
            return QFileDialog::getSaveFileName(parent, QString(), folder + u'/' + defaultName);
        },
    };
    return choosers;
}

QString SheetsPage::exportName(const QString &extension) const
{
    // "Q1/Q2: plan" with ".csv" becomes "Q1-Q2- plan.csv"; a blank title becomes "export.csv". The
    // extension is added after the replacement, so it is never altered.
    QString title = m_title->text().trimmed();
    // A title is a name, not a path.
    for (const QChar c : QStringView(u"/\\:*?\"<>|"))
        title.replace(c, u'-');
    return (title.isEmpty() ? QStringLiteral("export") : title) + extension;
}

void SheetsPage::importCsv()
{
    const QString path = sheetFileChoosers().open(this, m_frame.tr(u"sheets", u"csvFilter"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_frame.dialogs.message(m_frame.tr(u"sheets", u"importUnreadable"));
        return;
    }
    // The bytes are decoded to text before the session sees them; a false return is reported as a
    // sheet that is too large.
    if (!m_session->importCsv(table::decodeText(file.readAll())))
        m_frame.dialogs.message(m_frame.tr(u"sheets", u"csvTooLarge"));
}

void SheetsPage::importWorkbook()
{
    const QString path = sheetFileChoosers().open(this, m_frame.tr(u"sheets", u"workbookFilter"));
    if (path.isEmpty())
        return;
    // A large workbook takes a while to read: off the interface thread, and a newer import
    // drops the answer of an older one.
    delete m_importWatcher;
    m_importWatcher = new QFutureWatcher<WorkbookRead>(this);
    connect(m_importWatcher, &QFutureWatcher<WorkbookRead>::finished, this, [this, watcher = m_importWatcher, path] {
        // The handler runs inside the watcher's own signal, so the watcher is deleted later, and
        // the member is cleared so that the next import does not delete it again.
        watcher->deleteLater();
        m_importWatcher = nullptr;
        const WorkbookRead read = watcher->result();
        if (!read.ok()) {
            qCWarning(lcSheetFiles) << "Import XLSX failed:" << path;
            m_frame.dialogs.message(m_frame.tr(u"sheets", read.error == ImportError::TooLarge ? u"importTooLarge" : u"importUnreadable"));
            return;
        }
        // An open edit belongs to the workbook about to be replaced, so it is dropped, not
        // committed into the new one.
        if (m_grid->isEditing())
            m_grid->cancelEdit();
        m_session->replaceWorkbook(read.workbook);
    });
    // The future is set after connecting, so a quick read cannot finish unheard. The task holds
    // only a copy of the path and touches no page state.
    m_importWatcher->setFuture(QtConcurrent::run([path] { return readWorkbookFile(path); }));
}

void SheetsPage::exportCsv()
{
    // An empty sheet has nothing to write.
    const std::optional<QString> csv = sheetToCsv(m_grid->evaluation());
    if (!csv)
        return;
    // The text is built before the path is asked for, so an empty sheet opens no save dialog.
    const QString path = sheetFileChoosers().save(this, exportName(QStringLiteral(".csv")));
    if (path.isEmpty())
        return;
    if (QString error; !table::writeFileAtomically(path, csv->toUtf8(), &error))
        m_frame.dialogs.message(m_frame.tr(u"sheets", u"exportFailed", {{QStringLiteral("reason"), error}}));
}

void SheetsPage::exportXlsx()
{
    const QString path = sheetFileChoosers().save(this, exportName(QStringLiteral(".xlsx")));
    if (path.isEmpty())
        return;
    // The whole workbook is written here, while the CSV export takes only the sheet the grid
    // evaluates.
    if (QString error; !xlsx::writeWorkbook(m_session->workbook(), path, &error))
        m_frame.dialogs.message(m_frame.tr(u"sheets", u"exportFailed", {{QStringLiteral("reason"), error}}));
}

void SheetsPage::printSheet()
{
    // Text still in the cell editor is stored first, or the printout would lack it.
    if (m_grid->isEditing())
        m_grid->commitEdit(0, 0);
    auto *preview = new QPrintPreviewDialog(this);
    preview->setObjectName(QStringLiteral("sheetsPrintPreview"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->printer()->setDocName(exportName(QString()));
    // The pages are painted from the workbook as it stands when the preview asks.
    connect(preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) {
        // Each paint request builds its own evaluation, as the preview asks again when the page
        // setup changes.
        Evaluation pass(m_session->workbook(), m_session->workbook().activeIndex());
        SheetPrinter(pass, m_grid->showGrid(), m_grid->showHeaders()).print(*printer);
    });
    preview->open();
}

void SheetsPage::shareSheet()
{
    // Only the active sheet goes into the link, and a link of exactly the maximum length still
    // passes.
    const QString link = shareLink(sheetPageAddress(m_id), m_session->activeSheet());
    if (link.size() > kMaxShareLinkLength) {
        m_frame.dialogs.message(m_frame.tr(u"sheets", u"shareTooLarge"));
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(link);
    // The clipboard is read back to see whether it took the text; if not, the message shows the
    // link for copying by hand.
    if (clipboard->text() == link)
        m_frame.dialogs.message(m_frame.tr(u"sheets", u"shareCopied"));
    else
        m_frame.dialogs.message(m_frame.tr(u"sheets", u"shareCopyPrompt") + u'\n' + link);
}

} // namespace sheets
