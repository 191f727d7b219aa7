#pragma once
// Our own pagination of a Writer document for printing: a copy of the text laid out at
// the paper's text width, cut into pages between lines (never inside a line, a table row
// or a contents block), two lines kept together at a page end and start for paragraphs
// and headings of levels 1 to 3, a new page after every page break. Each page gets the
// running header and footer with "{{page}}" as "Page n / N".
#include "suite/writer/model/page_settings.h"
#include "suite/writer/model/references/footnotes.h"
#include "suite/common/richtext/editor/block_style.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class QPainter;
class QPagedPaintDevice;
class QTextDocument;

namespace writer {

struct PrintSetup
{
    PageSettings page;
    QString header; // empty: the title at the left and the date at the right
    QString footer; // empty: "Nimbeo Writer" at the left and the page number at the right
    QString title;  // empty: "Sans titre"
    QDate date = QDate::currentDate();
    richtext::TextLook look;  // heading fonts and colours on paper
    QList<FootnoteEntry> footnotes; // printed after the text, as the sheet shows them
};

// "{{page}}" → "Page 2 / 5".
QString expandPageNumber(QString text, int page, int total);

class DocumentPaginator
{
public:
    DocumentPaginator(const QTextDocument &source, const PrintSetup &setup);
    // A document made for printing alone: paginated as it is, without a copy.
    DocumentPaginator(std::unique_ptr<QTextDocument> own, const PrintSetup &setup);
    ~DocumentPaginator();

    int pageCount() const { return int(m_pages.size()); }
    // The running texts of a page (1-based): left and right parts.
    QString headerLeft(int page) const;
    QString headerRight(int page) const;
    QString footerLeft(int page) const;
    QString footerRight(int page) const;

    // Paints a page (0-based) in pixels at 96 dpi, the paper's top left at the origin.
    void paintPage(QPainter &painter, int pageIndex) const;
    // Sets the device's paper to the document's and prints every page (a printer, or a
    // PDF writer on any file).
    bool print(QPagedPaintDevice &device) const;

private:
    struct Slice
    {
        double from = 0, to = 0;
        double headerFrom = 0, headerTo = 0; // a table's header row drawn first
    };
    void prepare(const QTextDocument *numbersFrom);
    void paginate();
    void paintRunning(QPainter &painter, int page) const;

    std::unique_ptr<QTextDocument> m_doc;
    PrintSetup m_setup;
    double m_columnWidth = 0;
    double m_bodyHeight = 0;
    QList<QList<Slice>> m_pages; // per page, one slice per column used
};

} // namespace writer
