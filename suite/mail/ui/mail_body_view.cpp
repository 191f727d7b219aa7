/*
 * Shows a message body as sanitized HTML in a text browser that takes the height its text needs
 * and passes clicked links on as a signal instead of opening them. Images are requested through
 * loadResource(), which returns only those embedded as base64 and records the other addresses.
 */
#include "mail_body_view.h"

#include "suite/common/html/html_sanitizer.h"
#include "suite/frame/ui/theme/theme.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTextDocument>

namespace mail {

MailBodyView::MailBodyView(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("mailBody"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card's layout asks the height for its width: the text is laid out once, at the
    // width it is shown at.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; border: none; padding: 0; }"));
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, &MailBodyView::linkActivated);
}

void MailBodyView::setBody(const QString &html)
{
    // A default style sheet affects only HTML set after it, so it must come before setHtml(); the
    // theme colours are therefore those current at this call.
    document()->setDefaultStyleSheet(QStringLiteral("a { color: %1; } p { margin: 0 0 10px 0; } li { margin-bottom: 4px; }"
                                                    "blockquote { color: %2; }")
                                         .arg(frame::theme::accent().name(), frame::theme::mutedText().name()));
    setHtml(htmlsafe::sanitize(html));
    updateGeometry();
}

QVariant MailBodyView::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::ImageResource && name.scheme() == QLatin1String("data")) {
        // "data:image/png;base64,…": decoded here, never handed to a loader.
        const QString text = name.toString(QUrl::FullyEncoded);
        const qsizetype comma = text.indexOf(u',');
        // In "data:image/png;base64,AAAA" the comma is at 21: the 21 characters before it name the
        // encoding, and the data starts at 22.
        if (comma > 0 && text.left(comma).contains(QLatin1String(";base64"))) {
            const QImage image = QImage::fromData(QByteArray::fromBase64(text.mid(comma + 1).toLatin1()));
            if (!image.isNull())
                return image;
        }
    }
    // Also reached by data that is not base64 or does not decode. The base class is not called, so
    // it loads nothing itself.
    m_refused.append(name);
    return {};
}

int MailBodyView::heightForWidth(int width) const
{
    QTextDocument *doc = document();
    // Setting the width lays the text out again, so an unchanged width is skipped. A height of
    // 120.3 gives 121 + 4 = 125.
    if (doc->textWidth() != width)
        doc->setTextWidth(width);
    return int(std::ceil(doc->size().height())) + 4;
}

QSize MailBodyView::sizeHint() const { return {400, heightForWidth(400)}; }

QSize MailBodyView::minimumSizeHint() const { return {100, 0}; }

} // namespace mail
