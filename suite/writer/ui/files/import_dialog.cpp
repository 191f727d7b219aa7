/*
 * Builds an overlay with two tabs, one that takes a file from a chooser or a drop and one that
 * takes pasted Markdown or HTML, and turns either into a document tree. Both paths end the same
 * way: a reader returns a ReadResult, a failure puts a message in the label above the tabs and
 * leaves the dialog open, and a success emits imported() and schedules the dialog's deletion. The
 * constructor builds both tabs up front, so the members they fill are set before a click or drop
 * reaches the handlers.
 */
#include "import_dialog.h"

#include "file_choosers.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/writer/model/formats/document_format.h"
#include "suite/writer/ui/writer_texts.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace writer {
namespace {

// The layoutChoice property is what the stylesheet set in the constructor matches, so a button
// without it would not get the checked colours. Auto-exclusion works among siblings under one
// parent, which keeps the File and Paste buttons apart from the Markdown and HTML pair inside the
// paste tab.
QPushButton *tabButton(const QString &text, const char *name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setProperty("layoutChoice", true);
    return button;
}

} // namespace

ImportDialog::ImportDialog(QWidget *page) : frame::PageOverlay(page, 520, wt(u"importTitle"))
{
    setObjectName(QStringLiteral("writerImportDialog"));
    setAcceptDrops(true);
    const bool dark = frame::theme::isDark();
    card()->setStyleSheet(QStringLiteral("QPushButton[layoutChoice=\"true\"]:checked { background: %1; color: %2; border-color: %2; }")
                              .arg(dark ? QStringLiteral("#1e3a8a") : QStringLiteral("#dbeafe"), dark ? QStringLiteral("#bfdbfe") : QStringLiteral("#1d4ed8")));
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("writerImportError"));
    m_error->setProperty("role", "error");
    m_error->setWordWrap(true);
    m_error->hide();
    body()->addWidget(m_error);
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(6);
    QPushButton *fileTab = tabButton(wt(u"importFileTab"), "writerImportFileTab");
    QPushButton *pasteTab = tabButton(wt(u"importPasteTab"), "writerImportPasteTab");
    fileTab->setChecked(true);
    tabs->addWidget(fileTab);
    tabs->addWidget(pasteTab);
    tabs->addStretch();
    body()->addLayout(tabs);
    m_tabs = new QStackedWidget;
    // Index 0 must stay the file tab and 1 the paste tab: the click handlers below switch by these
    // numbers.
    m_tabs->addWidget(buildFileTab());
    m_tabs->addWidget(buildPasteTab());
    body()->addWidget(m_tabs);
    connect(fileTab, &QPushButton::clicked, this, [this] { m_tabs->setCurrentIndex(0); });
    connect(pasteTab, &QPushButton::clicked, this, [this] { m_tabs->setCurrentIndex(1); });
    // Dismissing the overlay also frees it; a successful import calls deleteLater() itself.
    connect(this, &frame::PageOverlay::dismissed, this, &QObject::deleteLater);
}

QWidget *ImportDialog::buildFileTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    m_zone = new QPushButton;
    m_zone->setObjectName(QStringLiteral("writerImportDropZone"));
    m_zone->setProperty("role", "dropZone");
    m_zone->setMinimumHeight(150);
    m_zone->setCursor(Qt::PointingHandCursor);
    auto *z = new QVBoxLayout(m_zone);
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("upload"), 32, frame::theme::accent()));
    auto *prompt = new QLabel(wt(u"importDrop"));
    prompt->setObjectName(QStringLiteral("writerImportPrompt"));
    prompt->setProperty("role", "heading");
    auto *caption = new QLabel(QStringLiteral(".docx · .md · .html · .txt · .csv"));
    caption->setProperty("role", "muted");
    for (QLabel *l : {icon, prompt, caption}) {
        l->setAlignment(Qt::AlignCenter);
        // The labels cover the button, so they let the mouse through; otherwise clicks on the text
        // or icon would not reach it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        z->addWidget(l);
    }
    connect(m_zone, &QPushButton::clicked, this, [this] {
        const QString path = fileChoosers().open(this, wt(u"importFilter") + QStringLiteral(" (*.docx *.md *.markdown *.html *.htm *.txt *.csv)"));
        if (!path.isEmpty())
            importFile(path);
    });
    v->addWidget(m_zone);
    auto *warning = new QLabel(wt(u"importWarning"));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #b45309;"));
    v->addWidget(warning);
    return tab;
}

QWidget *ImportDialog::buildPasteTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    auto *kinds = new QHBoxLayout;
    m_kind = new QButtonGroup(this);
    QPushButton *markdown = tabButton(QStringLiteral("Markdown"), "writerImportMarkdown");
    QPushButton *html = tabButton(QStringLiteral("HTML"), "writerImportHtml");
    markdown->setChecked(true);
    // The ids matter: 0 is Markdown and 1 is HTML, both for the placeholder and in importPasted().
    m_kind->addButton(markdown, 0);
    m_kind->addButton(html, 1);
    kinds->addWidget(markdown);
    kinds->addWidget(html);
    kinds->addStretch();
    v->addLayout(kinds);
    m_paste = new QPlainTextEdit;
    m_paste->setObjectName(QStringLiteral("writerImportText"));
    m_paste->setFixedHeight(m_paste->fontMetrics().lineSpacing() * 8 + 16);
    m_paste->setPlaceholderText(wt(u"importMarkdownPlaceholder"));
    v->addWidget(m_paste);
    m_importButton = new QPushButton(wt(u"importButton"));
    m_importButton->setObjectName(QStringLiteral("writerImportButton"));
    m_importButton->setProperty("role", "primary");
    m_importButton->setEnabled(false);
    v->addWidget(m_importButton, 0, Qt::AlignRight);
    connect(m_kind, &QButtonGroup::idClicked, this, [this](int id) {
        m_paste->setPlaceholderText(wt(id == 0 ? u"importMarkdownPlaceholder" : u"importHtmlPlaceholder"));
    });
    // Text of only spaces or line breaks counts as empty and keeps the button disabled.
    connect(m_paste, &QPlainTextEdit::textChanged, this,
            [this] { m_importButton->setEnabled(!m_paste->toPlainText().trimmed().isEmpty()); });
    connect(m_importButton, &QPushButton::clicked, this, &ImportDialog::importPasted);
    return tab;
}

void ImportDialog::showError(const QString &text)
{
    m_error->setText(text);
    m_error->show();
}

void ImportDialog::importFile(const QString &path)
{
    const DocumentFormat *format = formatForFile(path);
    if (!format) {
        showError(wt(u"importUnsupported"));
        return;
    }
    auto *prompt = m_zone->findChild<QLabel *>(QStringLiteral("writerImportPrompt"));
    prompt->setText(wt(u"importBusy"));
    // Reading blocks the event loop, so a plain update would come only after it; repaint() shows
    // the busy text now.
    m_zone->repaint();
    QFile file(path);
    // Starts as a failure, so a file that cannot be opened or is larger than kMaxImportBytes falls
    // through to the error below without being read.
    ReadResult read = ReadResult::failure({});
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxImportBytes) {
        read = format->read(file.readAll());
        // readAll() has no way to report an error and may return only part of the file, so a tree
        // built from such bytes is thrown away.
        if (file.error() != QFileDevice::NoError)
            read = ReadResult::failure({});
    }
    prompt->setText(wt(u"importDrop"));
    if (!read.ok()) {
        showError(wt(u"importFailed"));
        return;
    }
    Q_EMIT imported(*read.tree, read.side, format->replacesDocument());
    // Deletion waits for the event loop because this can run inside a click handler of the
    // dialog's own drop zone button.
    deleteLater();
}

void ImportDialog::importPasted()
{
    const QByteArray text = m_paste->toPlainText().toUtf8();
    const ReadResult read = (m_kind->checkedId() == 0 ? markdownFormat() : htmlFormat()).read(text);
    if (!read.ok()) {
        showError(wt(u"pasteFailed"));
        return;
    }
    // Pasted text replaces the document whatever its format, unlike a file, whose format decides.
    Q_EMIT imported(*read.tree, read.side, true);
    deleteLater();
}

void ImportDialog::dragEnterEvent(QDragEnterEvent *event)
{
    // Any URL is let in here; whether it is a local file is checked on the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ImportDialog::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    // Only the first file of a multiple drop is imported.
    importFile(urls.first().toLocalFile());
}

} // namespace writer
