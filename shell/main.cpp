#include "command_line.h"
#include "data_folder_owner.h"
#include "main_window.h"
#include "nimbeo_application.h"
#include "quit_signals.h"
#include "storage_alerts.h"
#include "suite.h"
#include "suite/common/autosave/autosave.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/store/storage_compaction.h"
#include "suite/frame/model/store/storage_opening.h"
#include "suite/frame/model/store/watched_storage.h"
#include "suite/common/conversion_request.h"
#include "suite/deck/ui/deck_conversion.h"
#include "suite/sheets/model/file_conversion.h"
#include "suite/writer/ui/files/document_conversion.h"

#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <unistd.h>
#include <exception>
#include <optional>

namespace {

// The window as the user sees it: with the dialogs open over it, centred.
QImage windowShot(MainWindow &window)
{
    QImage shot = window.grab().toImage();
    QPainter painter(&shot);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget == &window || !widget->isVisible() || !qobject_cast<QDialog *>(widget))
            continue;
        const QPixmap dialog = widget->grab();
        const QRect frame(QPoint((shot.width() - dialog.width()) / 2, (shot.height() - dialog.height()) / 2), dialog.size());
        painter.drawPixmap(frame.topLeft(), dialog);
        painter.setPen(QColor(148, 163, 184));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    return shot;
}

int run(int argc, char **argv)
{
    // The embedded meeting view draws with the window's graphics context; its sandbox
    // cannot start for root, the only user it is switched off for.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    NimbeoApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Nimbeo"));
    QCoreApplication::setApplicationName(QStringLiteral("nimbeo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NIMBEO_VERSION));

    const CommandLine options = CommandLine::parse(QCoreApplication::arguments());
    if (options.version) {
        std::printf("Nimbeo %s\n", NIMBEO_VERSION);
        return 0;
    }
    if (options.help) {
        std::printf("%s", qPrintable(CommandLine::helpText()));
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "nimbeo: %s\n", qPrintable(options.error));
        return 2;
    }

    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/app/nimbeo.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("nimbeo"));
    // Logout, shutdown and kill end the run as closing the window does: pending saves first.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::received, &app, [] { QCoreApplication::exit(0); });

    DataFolderOwner owner(options.dataDir);
    if (owner.claim() == DataFolderOwner::Claim::Taken) {
        if (!options.screenshot.isEmpty()) {
            std::fprintf(stderr, "nimbeo: %s is in use by another Nimbeo\n", qPrintable(options.dataDir));
            return 1;
        }
        // The running suite opens what was asked; this start ends here.
        const OpenRequest request{frame::apps::launchValue(QCoreApplication::arguments()), options.route};
        if (owner.handOver(request))
            return 0;
        QMessageBox::critical(nullptr, QStringLiteral("Nimbeo"),
                              QStringLiteral("Nimbeo est déjà ouvert sur le dossier de données %1, mais ne répond pas.")
                                  .arg(QDir::toNativeSeparators(options.dataDir)));
        return 1;
    }
    owner.listen();

    // Whatever is wrong with the folder, the suite opens; the alerts say what and where.
    const frame::OpenedStorage opened = frame::openStorage(options.dataDir);
    frame::WatchedStorage storage(*opened.store);
    // Rewritten documents leave free pages behind: given back to the disk in the background.
    std::optional<frame::storage::CompactionSchedule> compaction;
    if (!opened.inMemory())
        compaction.emplace(opened.file);
    // Uploaded contents live beside the storage file; without a usable folder, for the run only.
    SuiteRun shell(storage, QCoreApplication::arguments(),
                   opened.trouble == frame::OpenedStorage::Trouble::Unusable ? QString() : opened.folder + QStringLiteral("/drive-content"));
    shell.setDataFolder(opened.folder);
    StorageAlerts alerts(shell, storage, opened);
    QObject::connect(&owner, &DataFolderOwner::requested, &shell, [&shell](const OpenRequest &request) {
        shell.open(request.app, request.route);
    });
    MainWindow &window = shell.window();
    if (!options.screenshot.isEmpty()) {
        QObject::connect(&window.pages(), &frame::PageHost::pageShown, &app, [&window, &options] {
            // Once the page has laid itself out and painted.
            QTimer::singleShot(50, [&window, &options] {
                const bool saved = windowShot(window).save(options.screenshot, "PNG");
                if (!saved)
                    std::fprintf(stderr, "nimbeo: cannot write %s\n", qPrintable(options.screenshot));
                QCoreApplication::exit(saved ? 0 : 1);
            });
        });
    }
    // Quitting (the window closed, or a termination signal) first writes every pending save.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &autosave::Autosave::flushAll);
    window.show();
    shell.suite().router().replace(options.route.isEmpty() ? QStringLiteral("/") : options.route);
    alerts.showOpening();
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    // Conversions run headless: no display, no window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (conversion::isRequest(arguments)) {
        QTextStream out(stdout), err(stderr);
        QString error;
        const std::optional<conversion::Request> request = conversion::parse(arguments, error);
        QStringList presentations, documents;
        if (request)
            for (const QString &file : request->files)
                (deck::convertsPresentation(request->format, file) ? presentations : documents).append(file);
        if (!presentations.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            const int status = deck::runPresentationConversion(conversion::argumentsFor(*request, presentations, arguments[0]), out, err);
            if (status != 0 || documents.isEmpty())
                return status;
            return writer::runDocumentConversion(conversion::argumentsFor(*request, documents, arguments[0]), out, err);
        }
        if (request && writer::convertsTo(request->format)) {
            // Laying text out needs fonts, not a display.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            return writer::runDocumentConversion(arguments, out, err);
        }
        if (request && request->format.compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0
            && request->format.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0) {
            err << "nimbeo: cannot convert to \"" << request->format << "\"; supported formats: csv, xlsx, docx, pdf, md, html, txt\n";
            return 2;
        }
        // No display is needed; the application object only finds the programs beside this one.
        QCoreApplication core(argc, argv);
        return sheets::runConversion(arguments, out, err);
    }
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "error while running Nimbeo Desktop: %s\n", error.what());
        return 1;
    }
}
