#include "deck_files.h"

#include "deck_pdf.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/formats/pptx_import.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/file_choosers.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSaveFile>

namespace deck {

namespace {

Q_LOGGING_CATEGORY(deckFiles, "nimbeo.deck.files")

struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

void importPresentation(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent)
{
    const QString path = frame::fileChoosers().open(parent, frame.tr(u"deck", u"pptxFilter"));
    if (path.isEmpty())
        return;
    PptxImport read;
    {
        const WaitCursor waiting;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            read.error = file.errorString();
        else if (file.size() > PptxLimits::kMaxFileBytes)
            read.error = QStringLiteral("it is larger than %1 MB").arg(PptxLimits::kMaxFileBytes / (1024 * 1024));
        else
            read = readPptx(file.readAll());
    }
    if (!read.ok()) {
        qCWarning(deckFiles) << "cannot import" << path << ":" << read.error;
        frame.dialogs.message(frame.tr(u"deck", u"importError"));
        return;
    }
    const int first = int(editor.content().slides.size());
    editor.session().changeContent([&](DeckContent &c) { c.slides.append(read.slides); });
    editor.setCurrentSlide(first);
}

void exportPdf(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent)
{
    const DeckSession &session = editor.session();
    const QString title = session.title() == QLatin1String("Sans titre") ? QString() : session.title();
    const QString path = frame::fileChoosers().save(parent, pdfFileName(title));
    if (path.isEmpty())
        return;
    std::optional<QByteArray> bytes;
    QSaveFile file(path);
    {
        const WaitCursor waiting;
        bytes = deckPdf(editor.content(), title);
        if (bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit())
            return;
    }
    qCWarning(deckFiles) << "cannot export" << path << ":" << (bytes ? file.errorString() : QStringLiteral("drawing failed"));
    frame.dialogs.message(frame.tr(u"deck", u"exportError"));
}

} // namespace deck
