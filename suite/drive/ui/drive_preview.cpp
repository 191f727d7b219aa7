/*
 * Shows one item of a list at a time over its parent page, as a picture, PDF pages, text or a
 * no-preview panel. The constructor builds the widgets and calls load(), as go() does for a move
 * to another item; load() fills the bar and starts a worker that reads and decodes into a Loaded
 * value. When the watcher reports the end, present() picks the matching stack page on the
 * interface thread. m_index, m_shown, m_zoom and m_image carry the state between these steps, and
 * layoutImage() redraws the picture from them after a zoom or a resize.
 */
#include "drive_preview.h"

#include "drive_item_model.h"
#include "suite/drive/model/content_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

namespace drive {

namespace {

using L = QLatin1StringView;

// The MIME type decides first; the file name's suffix is the fallback for text files stored under
// some other type.
bool isText(const DriveItem &item)
{
    if (item.mimeType.startsWith(L("text/")) || item.mimeType == L("application/json") || item.mimeType == L("application/xml"))
        return true;
    // section() gives back the whole name when it has no dot, so the dot is tested as well:
    // "notes.MD" counts as text through "md", but a file named just "md" does not.
    const QString suffix = item.name.section(u'.', -1).toLower();
    return item.name.contains(u'.') && QStringList{QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("csv"), QStringLiteral("log"),
                                                   QStringLiteral("json"), QStringLiteral("xml")}.contains(suffix);
}

QPushButton *barButton(const QString &icon, const QString &tip, const QString &objectName, const QString &text = {})
{
    auto *b = new QPushButton(frame::icons::icon(icon, Qt::white), text);
    b->setObjectName(objectName);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, a clicked button leaves the arrows and Escape with the widget that
    // had them.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// A kind added here also needs a branch in load() and in present(), or its items end on the
// no-preview panel.
bool isPreviewable(const DriveItem &item)
{
    return item.hasContent() && !item.isTrashed() && (item.type == L("image") || item.type == L("pdf") || isText(item));
}

// items must not be empty, since item() reads m_items.at(m_index) without a check. m_items is
// declared before m_index, so the clamp sees the list already moved in: index 9 of 3 items becomes
// 2. The store and the translator are held by reference and must outlive the preview.
DrivePreview::DrivePreview(const ContentStore &contents, const frame::Translator &tr, QList<DriveItem> items, int index, QWidget *page)
    : QWidget(page), m_contents(contents), m_tr(tr), m_items(std::move(items)), m_index(std::clamp(index, 0, int(m_items.size()) - 1))
{
    // The style sheet below selects by this object name and by those of the hint and the text
    // view, so a renamed object loses its colours.
    setObjectName(QStringLiteral("drivePreview"));
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral(
        "#drivePreview QLabel { color: #f8fafc; background: transparent; }"
        "#drivePreview QPushButton { color: #f8fafc; background: rgba(255,255,255,0.10); border: none; border-radius: 10px; padding: 8px 12px; }"
        "#drivePreview QPushButton:hover { background: rgba(255,255,255,0.20); }"
        "#drivePreview QPushButton:disabled { color: rgba(255,255,255,0.35); background: rgba(255,255,255,0.04); }"
        "#drivePreviewHint { color: rgba(248,250,252,0.6); }"
        "#drivePreviewText { background: #ffffff; color: #0f172a; border-radius: 12px; padding: 12px;"
        " font-family: monospace; font-size: 13px; }"));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(24, 16, 24, 12);
    v->setSpacing(12);
    auto *bar = new QHBoxLayout;
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("drivePreviewName"));
    m_name->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    bar->addWidget(m_name, 1);
    m_counter = new QLabel;
    m_counter->setObjectName(QStringLiteral("drivePreviewCounter"));
    bar->addWidget(m_counter);
    bar->addSpacing(12);
    m_zoomBox = new QWidget;
    auto *zoom = new QHBoxLayout(m_zoomBox);
    zoom->setContentsMargins(0, 0, 0, 0);
    m_zoomOut = barButton(QStringLiteral("zoom-out"), text(m_tr, u"zoomOut"), QStringLiteral("drivePreviewZoomOut"));
    m_zoomText = new QLabel;
    m_zoomText->setObjectName(QStringLiteral("drivePreviewZoom"));
    m_zoomText->setMinimumWidth(48);
    m_zoomText->setAlignment(Qt::AlignCenter);
    m_zoomIn = barButton(QStringLiteral("zoom-in"), text(m_tr, u"zoomIn"), QStringLiteral("drivePreviewZoomIn"));
    connect(m_zoomOut, &QPushButton::clicked, this, &DrivePreview::zoomOut);
    connect(m_zoomIn, &QPushButton::clicked, this, &DrivePreview::zoomIn);
    zoom->addWidget(m_zoomOut);
    zoom->addWidget(m_zoomText);
    zoom->addWidget(m_zoomIn);
    bar->addWidget(m_zoomBox);
    m_download = barButton(QStringLiteral("download"), text(m_tr, u"download"), QStringLiteral("drivePreviewDownload"), text(m_tr, u"download"));
    // item() is read at the click, not when connecting, so the signal carries the item shown at
    // that moment.
    connect(m_download, &QPushButton::clicked, this, [this] { Q_EMIT downloadRequested(item()); });
    bar->addWidget(m_download);
    auto *close = barButton(QStringLiteral("x"), text(m_tr, u"closeEscape"), QStringLiteral("drivePreviewClose"));
    connect(close, &QPushButton::clicked, this, &DrivePreview::closed);
    bar->addWidget(close);
    v->addLayout(bar);

    auto *middle = new QHBoxLayout;
    m_prev = barButton(QStringLiteral("chevron-left"), text(m_tr, u"previous"), QStringLiteral("drivePreviewPrevious"));
    m_next = barButton(QStringLiteral("chevron-right"), text(m_tr, u"next"), QStringLiteral("drivePreviewNext"));
    for (QPushButton *b : {m_prev, m_next}) {
        b->setFixedSize(44, 44);
        b->setIconSize(QSize(22, 22));
    }
    connect(m_prev, &QPushButton::clicked, this, &DrivePreview::previous);
    connect(m_next, &QPushButton::clicked, this, &DrivePreview::next);
    m_stack = new QStackedWidget;
    m_imageScroll = new QScrollArea;
    m_imageScroll->setFrameShape(QFrame::NoFrame);
    m_imageScroll->setAlignment(Qt::AlignCenter);
    m_imageScroll->setStyleSheet(QStringLiteral("background: transparent;"));
    m_imageScroll->viewport()->setAutoFillBackground(false);
    m_imageLabel = new QLabel;
    m_imageLabel->setObjectName(QStringLiteral("drivePreviewImage"));
    m_imageLabel->setAlignment(Qt::AlignCenter);
    // The scroll area leaves this label's size alone; layoutImage() resizes it, and scroll bars
    // appear once a zoomed picture outgrows the viewport.
    m_imageScroll->setWidget(m_imageLabel);
    m_pdfScroll = new QScrollArea;
    m_pdfScroll->setObjectName(QStringLiteral("drivePreviewPdf"));
    m_pdfScroll->setFrameShape(QFrame::NoFrame);
    m_pdfScroll->setWidgetResizable(true);
    m_pdfScroll->setStyleSheet(QStringLiteral("background: transparent;"));
    m_pdfScroll->viewport()->setAutoFillBackground(false);
    m_textView = new QPlainTextEdit;
    m_textView->setObjectName(QStringLiteral("drivePreviewText"));
    m_textView->setReadOnly(true);
    m_noneBox = new QWidget;
    auto *none = new QVBoxLayout(m_noneBox);
    none->addStretch();
    m_none = new QLabel(text(m_tr, u"noPreview"));
    m_none->setObjectName(QStringLiteral("drivePreviewNone"));
    m_none->setAlignment(Qt::AlignCenter);
    none->addWidget(m_none);
    auto *downloadFile = new QPushButton(text(m_tr, u"downloadFile"));
    connect(downloadFile, &QPushButton::clicked, this, [this] { Q_EMIT downloadRequested(item()); });
    none->addWidget(downloadFile, 0, Qt::AlignHCenter);
    none->addStretch();
    auto *loading = new QLabel(text(m_tr, u"loading"));
    loading->setAlignment(Qt::AlignCenter);
    // This label has to be added first: load() selects it as index 0, while the other pages are
    // selected by widget.
    m_stack->addWidget(loading);
    m_stack->addWidget(m_imageScroll);
    m_stack->addWidget(m_pdfScroll);
    m_stack->addWidget(m_textView);
    m_stack->addWidget(m_noneBox);
    middle->addWidget(m_prev, 0, Qt::AlignVCenter);
    middle->addWidget(m_stack, 1);
    middle->addWidget(m_next, 0, Qt::AlignVCenter);
    v->addLayout(middle, 1);
    auto *hint = new QLabel(text(m_tr, u"previewHint"));
    hint->setObjectName(QStringLiteral("drivePreviewHint"));
    hint->setAlignment(Qt::AlignCenter);
    v->addWidget(hint);

    // The viewers would take the arrows and Escape for themselves.
    for (QWidget *w : {static_cast<QWidget *>(m_textView), static_cast<QWidget *>(m_pdfScroll), static_cast<QWidget *>(m_imageScroll)})
        w->installEventFilter(this);
    // Connected before the first load() below, so that the end of that job is not missed.
    connect(&m_watcher, &QFutureWatcher<Loaded>::finished, this, [this] { present(m_watcher.result()); });

    // No layout of the page manages the preview, so it takes the page's rectangle by hand here and
    // again in eventFilter() whenever the page is resized.
    setGeometry(page->rect());
    page->installEventFilter(this);
    // A child added to a page that is already visible stays hidden until it is shown explicitly.
    QWidget::show();
    raise();
    setFocus();
    load();
}


QString DrivePreview::shownText() const { return m_textView->toPlainText(); }

// next() and previous() pass indexes one past either end without checking; they are dropped here,
// so the list does not wrap around. Asking for the current index does not reload it.
void DrivePreview::go(int index)
{
    if (index < 0 || index >= m_items.size() || index == m_index)
        return;
    m_index = index;
    // Each item starts at 100 %; the zoom of the last picture is not carried over.
    m_zoom = 1.0;
    load();
}

// Resets the bar for the current item, shows the loading page and hands the slow work to a worker.
// Setting a new future makes the watcher let go of the previous one, so quick moves through the
// list present just the last item; the earlier job still runs to its end, with its result unused.
void DrivePreview::load()
{
    const DriveItem &current = item();
    m_name->setText(current.name);
    m_counter->setText(m_items.size() > 1 ? QStringLiteral("%1 / %2").arg(m_index + 1).arg(m_items.size()) : QString());
    m_prev->setVisible(m_items.size() > 1);
    m_next->setVisible(m_items.size() > 1);
    m_prev->setEnabled(m_index > 0);
    m_next->setEnabled(m_index < m_items.size() - 1);
    // The button depends on the store holding the content, not on whether a preview can be drawn.
    m_download->setVisible(m_contents.contains(current.storageKey));
    // Hidden until present() has a picture, the one kind that zooms.
    m_zoomBox->hide();
    m_shown = QStringLiteral("loading");
    m_stack->setCurrentIndex(0);
    const QString type = current.type;
    // The picture and PDF types win over a name that looks like text, in line with the branch
    // order in the worker.
    const bool text = isText(current) && type != L("image") && type != L("pdf");
    // The worker gets copies of the key, type and text flag, and a reference bound to the store
    // itself, so it does not touch this widget's members. The store must stay alive while a job
    // runs.
    m_watcher.setFuture(QtConcurrent::run([&contents = m_contents, key = current.storageKey, type, text] {
        Loaded loaded;
        loaded.bytes = contents.read(key);
        if (type == L("image")) {
            // The buffer is not opened here because QImageReader opens a closed device for reading
            // by itself.
            QBuffer buffer(&loaded.bytes);
            QImageReader reader(&buffer);
            // Applies the orientation stored in the picture, so photos taken sideways come out
            // upright.
            reader.setAutoTransform(true);
            loaded.image = reader.read();
            // The raw content is dropped once decoded, so that the result does not carry both
            // forms back.
            loaded.bytes.clear();
        } else if (type == L("pdf")) {
            // Rendered here, off the interface thread, by a document of this thread's own.
            QPdfDocument pdf;
            QBuffer buffer(&loaded.bytes);
            buffer.open(QIODevice::ReadOnly);
            pdf.load(&buffer);
            // A document that did not become Ready skips the loop and leaves pages empty, which
            // present() turns into the no-preview panel.
            for (int page = 0; pdf.status() == QPdfDocument::Status::Ready && page < std::min(pdf.pageCount(), kPdfPages); ++page) {
                const QSizeF points = pdf.pagePointSize(page);
                // A page without a width would divide by zero in the scale below.
                if (points.width() <= 0)
                    continue;
                // The width is fixed and the height follows: a page of 595 x 842 points is scaled
                // by 1100 / 595, about 1.85, to 1100 x 1557 pixels.
                const QSize pixels = (points * (kPdfWidth / points.width())).toSize();
                // Pages come out transparent where nothing is drawn: put them on paper.
                QImage sheet(pixels, QImage::Format_RGB32);
                sheet.fill(Qt::white);
                QPainter paper(&sheet);
                paper.drawImage(0, 0, pdf.render(page, pixels));
                // The painter has to let go of the sheet before the image is copied into the list.
                paper.end();
                loaded.pages.append(sheet);
            }
            // The full count, not the rendered one, so that present() can tell how many pages are
            // left out.
            loaded.pageCount = pdf.status() == QPdfDocument::Status::Ready ? pdf.pageCount() : 0;
            loaded.bytes.clear();
        } else if (text) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            // The limit counts bytes, not characters, and may cut a UTF-8 sequence in two; the
            // decoder keeps such a tail in its state and does not report it as an error.
            loaded.text = utf8.decode(loaded.bytes.left(kTextLimit));
            // Bytes that are not valid UTF-8 are read again as Latin-1, which maps every byte to a
            // character and so cannot fail.
            if (utf8.hasError())
                loaded.text = QString::fromLatin1(loaded.bytes.left(kTextLimit));
            loaded.bytes.clear();
        }
        return loaded;
    }));
}

// Runs on the interface thread, where widgets and pixmaps may be made. The kind is chosen from
// what was decoded together with the item's type, so a picture or PDF that failed to decode falls
// through to showNothing(). loaded() is emitted in each case, that one included.
void DrivePreview::present(const Loaded &result)
{
    const DriveItem &current = item();
    if (!result.image.isNull()) {
        m_image = result.image;
        m_shown = QStringLiteral("image");
        m_zoomBox->show();
        m_stack->setCurrentWidget(m_imageScroll);
        // Called after the stack has switched to the picture, and fits it to the viewport at the
        // zoom that go() reset.
        layoutImage();
    } else if (current.type == L("pdf") && !result.pages.isEmpty()) {
        m_shown = QStringLiteral("pdf");
        m_pages = result.pages;
        auto *column = new QWidget;
        auto *pages = new QVBoxLayout(column);
        pages->setSpacing(16);
        pages->setAlignment(Qt::AlignHCenter);
        for (const QImage &page : result.pages) {
            auto *sheet = new QLabel;
            // Sheets rendered 1100 pixels wide are shown at 760; a narrower one would keep its
            // width. m_pages keeps the images at full size.
            sheet->setPixmap(QPixmap::fromImage(page.scaledToWidth(std::min(page.width(), 760), Qt::SmoothTransformation)));
            pages->addWidget(sheet, 0, Qt::AlignHCenter);
        }
        // With 42 pages in the file and 30 rendered, the note speaks of 12 more.
        if (result.pageCount > result.pages.size())
            pages->addWidget(new QLabel(text(m_tr, u"morePages", {{QStringLiteral("n"), result.pageCount - result.pages.size()}})), 0, Qt::AlignHCenter);
        // The scroll area takes ownership of the column and deletes the one of the PDF shown
        // before.
        m_pdfScroll->setWidget(column);
        m_stack->setCurrentWidget(m_pdfScroll);
    } else if (current.type != L("image") && current.type != L("pdf") && !result.text.isNull() && isText(current)) {
        m_shown = QStringLiteral("text");
        m_textView->setPlainText(result.text);
        m_stack->setCurrentWidget(m_textView);
    } else {
        showNothing();
    }
    Q_EMIT loaded();
}

void DrivePreview::showNothing()
{
    m_shown = QStringLiteral("none");
    // With the picture gone, layoutImage() returns early on later resizes.
    m_image = {};
    m_zoomBox->hide();
    m_stack->setCurrentWidget(m_noneBox);
}

// The keys reach this while loading and over text or PDFs too, hence the check on m_shown.
// Rounding to whole steps keeps the zoom on multiples of 0.25, and the clamp holds it at the ends:
// zooming in from 3.0 asks for 3.25 and stays at 3.0.
void DrivePreview::setZoom(double zoom)
{
    if (m_shown != L("image"))
        return;
    m_zoom = std::clamp(std::round(zoom / kZoomStep) * kZoomStep, kMinZoom, kMaxZoom);
    layoutImage();
}

// Scales from the untouched m_image each time, so repeated zooming does not add up losses.
void DrivePreview::layoutImage()
{
    m_zoomText->setText(QStringLiteral("%1 %").arg(std::lround(m_zoom * 100)));
    m_zoomOut->setEnabled(m_zoom > kMinZoom);
    m_zoomIn->setEnabled(m_zoom < kMaxZoom);
    if (m_image.isNull())
        return;
    // At 100 % the picture fits the space, never enlarged past its own size.
    const QSize room = m_imageScroll->viewport()->size() - QSize(8, 8);
    // With room for 800 x 600, a 1600 x 900 picture has a fit of 0.5: it shows at 800 x 450 at 100
    // % and at 1200 x 675 at 150 %. A 100 x 100 picture has a fit of 1.0 and grows only by
    // zooming.
    const double fit = std::min({1.0, double(room.width()) / m_image.width(), double(room.height()) / m_image.height()});
    // A viewport smaller than the margin makes the room zero or negative; the floor of 0.01 and
    // the 1 x 1 minimum keep the size valid.
    const QSize size = (QSizeF(m_image.size()) * std::max(fit, 0.01) * m_zoom).toSize().expandedTo(QSize(1, 1));
    m_imageLabel->setPixmap(QPixmap::fromImage(m_image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_imageLabel->resize(size);
}

void DrivePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Alpha 242 of 255 lets the page show through faintly.
    p.fillRect(rect(), QColor(2, 6, 23, 242));
}

void DrivePreview::mousePressEvent(QMouseEvent *)
{
    // A press that reaches the backdrop itself is outside every part of the preview.
    Q_EMIT closed();
}

void DrivePreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape: Q_EMIT closed(); return;
    case Qt::Key_Left: previous(); return;
    case Qt::Key_Right: next(); return;
    case Qt::Key_Minus: zoomOut(); return;
    case Qt::Key_Plus:
    // Plus and equals share a key on many keyboards, so zooming in works there without Shift.
    case Qt::Key_Equal: zoomIn(); return;
    default: QWidget::keyPressEvent(event);
    }
}

// Serves two kinds of watched objects. The page's events are only observed and pass on to it; from
// the viewers, the preview's own keys are taken away and handled here, while other keys, such as
// Page Down, still scroll them.
bool DrivePreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            // The fit depends on the viewport, so the picture is laid out again after the new
            // geometry is set.
            layoutImage();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Minus || key == Qt::Key_Plus
            || key == Qt::Key_Equal) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    return false;
}

} // namespace drive
