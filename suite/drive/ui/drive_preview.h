#pragma once
// The preview drawn over the Drive page: a picture with zoom, a PDF, or a text file, with
// the previous and next previewable items of the listing. Contents are read and decoded
// off the interface thread; pictures decode only through Qt's image readers and PDFs
// through Qt Pdf, and nothing is handed to the system.
#include "suite/drive/model/drive_item.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QBuffer;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace frame {
class Translator;
}

namespace drive {

class ContentStore;

// Pictures, PDFs and text files whose content is in the store.
bool isPreviewable(const DriveItem &item);

class DrivePreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.25, kMaxZoom = 3.0, kZoomStep = 0.25;
    // Text past this is not shown (the file can still be downloaded).
    static constexpr qint64 kTextLimit = 2 * 1024 * 1024;
    // PDF pages rendered for the preview, at this width in pixels.
    static constexpr int kPdfPages = 30;
    static constexpr double kPdfWidth = 1100;

    // items: the previewable items of the listing, in its order; shows items[index].
    DrivePreview(const ContentStore &contents, const frame::Translator &tr, QList<DriveItem> items, int index, QWidget *page);

    const DriveItem &item() const { return m_items.at(m_index); }
    int index() const { return m_index; }
    double zoom() const { return m_zoom; }
    // "loading", "image", "pdf", "text" or "none".
    QString shown() const { return m_shown; }
    const QImage &image() const { return m_image; }
    // The rendered pages of a PDF (the first kPdfPages).
    const QList<QImage> &pdfPages() const { return m_pages; }
    QString shownText() const;

    void next() { go(m_index + 1); }
    void previous() { go(m_index - 1); }
    void zoomIn() { setZoom(m_zoom + kZoomStep); }
    void zoomOut() { setZoom(m_zoom - kZoomStep); }

Q_SIGNALS:
    void downloadRequested(const drive::DriveItem &item);
    void loaded();
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Loaded
    {
        QByteArray bytes;
        QImage image;
        QString text;
        QList<QImage> pages;
        int pageCount = 0;
    };
    void go(int index);
    void load();
    void present(const Loaded &result);
    void showNothing();
    void setZoom(double zoom);
    void layoutImage();

    const ContentStore &m_contents;
    const frame::Translator &m_tr;
    QList<DriveItem> m_items;
    int m_index = 0;
    double m_zoom = 1.0;
    QString m_shown;
    QImage m_image;
    QLabel *m_name = nullptr, *m_counter = nullptr, *m_zoomText = nullptr, *m_imageLabel = nullptr, *m_none = nullptr;
    QPushButton *m_prev = nullptr, *m_next = nullptr, *m_zoomOut = nullptr, *m_zoomIn = nullptr, *m_download = nullptr;
    QWidget *m_zoomBox = nullptr;
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_imageScroll = nullptr;
    QScrollArea *m_pdfScroll = nullptr;
    QList<QImage> m_pages;
    QPlainTextEdit *m_textView = nullptr;
    QWidget *m_noneBox = nullptr;
    QFutureWatcher<Loaded> m_watcher;
};

} // namespace drive
