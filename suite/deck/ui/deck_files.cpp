/*
 * Imports a .pptx into the open deck and exports the deck as PDF, with the slow part of each on
 * the thread pool. The entry points ask for a path, then give inBackground a job and a completion.
 * Jobs work on copies and report failure in their result; the editor and the dialogs are touched
 * only in the completion, back on the page's thread.
 */
#include "deck_files.h"

#include "deck_pdf.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/formats/pptx_import.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/file_choosers.h"

#include <QFile>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace deck {

namespace {

Q_LOGGING_CATEGORY(deckFiles, "nimbeo.deck.files")

// Reading or writing runs on the thread pool; the page stays usable and shows the wait
// cursor until the answer is back, or the page is gone.
template <typename Result, typename Work, typename Done>
void inBackground(QWidget *page, Work work, Done done)
{
    // As a child of the page, the watcher dies with it, and the completion is then never called.
    // The job itself still runs to its end.
    auto *watcher = new QFutureWatcher<Result>(page);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Tied to the watcher's destruction rather than to the finished signal, so the cursor is
    // restored once in either case.
    QObject::connect(watcher, &QObject::destroyed, [] { QGuiApplication::restoreOverrideCursor(); });
    QObject::connect(watcher, &QFutureWatcherBase::finished, page, [watcher, done] {
        // Deferred, because this runs inside the watcher's own signal; its result can still be
        // read on the next line.
        watcher->deleteLater();
        done(watcher->result());
    });
    // Comes after the connections, so that a job that ends at once cannot finish unnoticed.
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

PptxImport readFile(const QString &path)
{
    PptxImport read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        read.error = file.errorString();
    else if (file.size() > PptxLimits::kMaxFileBytes)
        read.error = QStringLiteral("it is larger than %1 MB").arg(PptxLimits::kMaxFileBytes / (1024 * 1024));
    else
        read = readPptx(file.readAll());
    return read;
}

// Empty when the PDF is written; else why not.
QString writePdf(const DeckContent &content, const QString &title, const QString &path)
{
    const std::optional<QByteArray> bytes = deckPdf(content, title);
    if (!bytes)
        return QStringLiteral("the slides could not be drawn");
    QSaveFile file(path);
    // The target is replaced only by a successful commit().
    if (file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit())
        return {};
    return file.errorString();
}

} // namespace

void importPresentation(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent)
{
    const QString path = frame::fileChoosers().open(parent, frame.tr(u"deck", u"pptxFilter"));
    if (path.isEmpty())
        return;
    // frame and editor are captured by reference, so they must live as long as the page.
    inBackground<PptxImport>(parent, [path] { return readFile(path); }, [&frame, &editor, path](const PptxImport &read) {
        if (!read.ok()) {
            qCWarning(deckFiles) << "cannot import" << path << ":" << read.error;
            frame.dialogs.message(frame.tr(u"deck", u"importError"));
            return;
        }
        // Counted when the result arrives, as slides may have been added or removed meanwhile.
        // With 5 slides, index 5 is the first imported one.
        const int first = int(editor.content().slides.size());
        editor.session().changeContent([&](DeckContent &c) { c.slides.append(read.slides); });
        editor.setCurrentSlide(first);
    });
}

void exportPdf(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent)
{
    // The default title counts as no title, both for the suggested file name and in the PDF.
    const QString title = editor.session().title() == QLatin1String("Sans titre") ? QString() : editor.session().title();
    const QString path = frame::fileChoosers().save(parent, pdfFileName(title));
    if (path.isEmpty())
        return;
    // The content is copied now, so edits made during the export do not reach the file.
    inBackground<QString>(parent, [content = editor.content(), title, path] { return writePdf(content, title, path); },
                          [&frame, path](const QString &why) {
                              if (why.isEmpty())
                                  return;
                              qCWarning(deckFiles) << "cannot export" << path << ":" << why;
                              frame.dialogs.message(frame.tr(u"deck", u"exportError"));
                          });
}

} // namespace deck
