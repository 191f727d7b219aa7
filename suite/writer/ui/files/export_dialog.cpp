/*
 * Offers a document for export, one button per format, and saves the result. A press takes a copy
 * of the document, asks for a path and disables the buttons. Codec formats are written on a
 * worker, while PDF is produced on the interface thread. Both ways meet in finish(), which saves
 * the bytes and then either deletes the dialog or shows an error and enables the buttons again.
 */
#include "export_dialog.h"

#include "file_choosers.h"
#include "suite/writer/ui/writer_texts.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace writer {
namespace {

// The label and description are keys for wt(), not shown text; the id selects the codec and also
// names the button.
struct Choice
{
    const char *id;
    const char *icon;
    const char16_t *label;
    const char16_t *description;
    const char *extension;
};

// The order is that of the buttons, and setBusy() relies on it to find the icon of a button by
// index.
const Choice kChoices[] = {
    {"pdf", "📕", u"exportPdfLabel", u"exportPdfDescription", ".pdf"},
    {"docx", "📄", u"exportDocxLabel", u"exportDocxDescription", ".docx"},
    {"markdown", "📝", u"exportMarkdownLabel", u"exportMarkdownDescription", ".md"},
    {"html", "🌐", u"exportHtmlLabel", u"exportHtmlDescription", ".html"},
    {"txt", "📃", u"exportTextLabel", u"exportTextDescription", ".txt"},
};

} // namespace

ExportDialog::ExportDialog(QWidget *page, ExportSource source) : frame::PageOverlay(page, 460, wt(u"exportTitle")), m_source(std::move(source))
{
    setObjectName(QStringLiteral("writerExportDialog"));
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("writerExportError"));
    m_error->setProperty("role", "error");
    m_error->setWordWrap(true);
    m_error->hide();
    body()->addWidget(m_error);
    for (const Choice &choice : kChoices) {
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("writerExport_") + QLatin1String(choice.id));
        button->setMinimumHeight(58);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; }"));
        auto *row = new QGridLayout(button);
        row->setContentsMargins(12, 6, 12, 6);
        row->setHorizontalSpacing(12);
        row->setVerticalSpacing(0);
        auto *icon = new QLabel(QString::fromUtf8(choice.icon));
        // setBusy() looks the icon label up by this name.
        icon->setObjectName(QStringLiteral("icon"));
        icon->setStyleSheet(QStringLiteral("font-size: 22px;"));
        auto *label = new QLabel(QStringLiteral("<b>%1</b> <span style=\"color:#94a3b8\">%2</span>")
                                     .arg(wt(choice.label), QLatin1String(choice.extension)));
        auto *description = new QLabel(wt(choice.description));
        description->setProperty("role", "muted");
        for (QLabel *l : {icon, label, description})
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon, 0, 0, 2, 1);
        row->addWidget(label, 0, 1);
        row->addWidget(description, 1, 1);
        row->setColumnStretch(1, 1);
        connect(button, &QPushButton::clicked, this, [this, id = QString::fromLatin1(choice.id), button] { start(id, button); });
        body()->addWidget(button);
        m_buttons.append(button);
    }
    // While an export runs the buttons are disabled and a dismissed dialog is kept, since finish()
    // still needs it. setBusy() switches all buttons together, so the first one speaks for them.
    connect(this, &frame::PageOverlay::dismissed, this, [this] {
        if (m_buttons.first()->isEnabled())
            deleteLater();
    });
}

// Shows the hourglass on the pressed button and disables all of them; a null pointer matches no
// button, so it enables them and restores each icon.
void ExportDialog::setBusy(QPushButton *pressed)
{
    for (QPushButton *button : std::as_const(m_buttons)) {
        button->setEnabled(!pressed);
        if (auto *icon = button->findChild<QLabel *>(QStringLiteral("icon")))
            icon->setText(button == pressed ? QStringLiteral("⏳") : QString::fromUtf8(kChoices[m_buttons.indexOf(button)].icon));
    }
}

void ExportDialog::start(const QString &id, QPushButton *pressed)
{
    const FileDocument doc = m_source.document();
    // An id without a codec is treated as PDF, which explains the fallback extension and the
    // separate branch below.
    const DocumentFormat *format = formatById(id);
    const QString extension = format ? format->extension() : QStringLiteral(".pdf");
    const QString path = fileChoosers().save(this, exportFileName(doc.title, extension));
    // An empty path means no file was chosen; returning before hide() leaves an earlier error
    // message in view.
    if (path.isEmpty())
        return;
    m_error->hide();
    setBusy(pressed);
    if (!format) {
        // The pagination lays the page's own text out: on this thread, once the state shows.
        QTimer::singleShot(0, this, [this, path] { finish(m_source.pdf(), path); });
        return;
    }
    auto *watcher = new QFutureWatcher<std::optional<QByteArray>>(this);
    // Connected before setFuture(), so the finished signal of a quick export is not missed.
    connect(watcher, &QFutureWatcher<std::optional<QByteArray>>::finished, this, [this, watcher, path] {
        // Deletion waits for the event loop, so the result can still be read on the next line.
        watcher->deleteLater();
        finish(watcher->result(), path);
    });
    // The worker holds its own copy of the document and does not touch the dialog or the editor.
    watcher->setFuture(QtConcurrent::run([format, doc] { return format->write(doc); }));
}

void ExportDialog::finish(const std::optional<QByteArray> &bytes, const QString &path)
{
    QSaveFile file(path);
    // Missing bytes fail the first test, so the file is not even opened. Until commit() succeeds,
    // an existing file at the path stays as it was.
    if (bytes && file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit()) {
        Q_EMIT exported(path);
        deleteLater();
        return;
    }
    // The dialog stays open with its buttons enabled, so another try or another format is
    // possible.
    setBusy(nullptr);
    m_error->setText(wt(u"exportFailed"));
    m_error->show();
}

} // namespace writer
