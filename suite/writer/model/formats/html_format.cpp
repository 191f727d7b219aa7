// HTML: a standalone page with its own style sheet; read through the suite's HTML reader,
// which keeps only what the document can hold and only safe links and pictures.
#include "document_format.h"

#include "suite/common/richtext/model/html_reader.h"
#include "suite/common/richtext/model/html_writer.h"

#include <QRegularExpression>

namespace writer {
namespace {

// Goes into the page as the %2 argument of write, so the saved file needs no outside style sheet.
// The "pre code" rule undoes the background and padding that the plain "code" rule would otherwise
// add inside a dark block.
const char *const kStyle =
    "body{font-family:system-ui,-apple-system,'Segoe UI',Roboto,sans-serif;max-width:800px;margin:3rem auto;padding:0 2rem;"
    "line-height:1.75;color:#1e293b}"
    "h1{font-size:2rem;font-weight:700;margin-top:2rem}"
    "h2{font-size:1.5rem;font-weight:600;margin-top:1.5rem}"
    "h3{font-size:1.2rem;font-weight:600;margin-top:1.25rem}"
    "blockquote{border-left:3px solid #3b82f6;padding-left:1em;color:#64748b;font-style:italic;margin:1em 0}"
    "pre{background:#1e293b;color:#e2e8f0;padding:1em 1.25em;border-radius:.5em;overflow-x:auto}"
    "code{background:#f1f5f9;padding:.1em .35em;border-radius:.3em;font-family:monospace}"
    "pre code{background:none;padding:0}"
    "table{border-collapse:collapse;width:100%;margin:1em 0}"
    "td,th{border:1px solid #e2e8f0;padding:.5em .75em}"
    "th{background:#f8fafc;font-weight:600}"
    "img{max-width:100%;height:auto;border-radius:.5em}"
    "a{color:#2563eb}";

class HtmlFormat final : public DocumentFormat
{
public:
    QString id() const override { return QStringLiteral("html"); }
    QString extension() const override { return QStringLiteral(".html"); }
    QStringList readExtensions() const override { return {QStringLiteral(".html"), QStringLiteral(".htm")}; }

    // Fails only when the bytes cannot be decoded, passing on the reason decodedText left in
    // `why`. Markup is not checked here; whatever bodyOf returns goes to the parser.
    ReadResult read(const QByteArray &bytes) const override
    {
        QString why;
        const std::optional<QString> text = decodedText(bytes, why);
        if (!text)
            return ReadResult::failure(why);
        return {richtext::parseHtml(bodyOf(*text)), {}, {}};
    }

    std::optional<QByteArray> write(const FileDocument &doc) const override
    {
        QString title = doc.title;
        // The ampersand has to go first: "a<b" becomes "a&lt;b", whereas replacing it last would
        // turn that into "a&amp;lt;b".
        title.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;"));
        // One arg call with all three values substitutes in a single pass, so a "%2" typed in the
        // title or text stays as typed. Chained calls would replace it.
        return QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"UTF-8\">\n"
                              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
                              "<title>%1</title>\n<style>%2</style>\n</head>\n<body>\n%3\n</body>\n</html>\n")
            .arg(title, QLatin1String(kStyle), richtext::toHtml(treeWithNotes(doc)))
            .toUtf8();
    }

    // Between the first body start tag and the last body end tag, when there are both.
    static QString bodyOf(const QString &html)
    {
        static const QRegularExpression start(QStringLiteral("<body[^>]*>"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch open = start.match(html);
        const qsizetype close = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
        // A missing end tag gives -1, which is below any capturedEnd, so this comparison also
        // covers that case. The whole input is then returned, which lets a bare fragment be read.
        if (!open.hasMatch() || close < open.capturedEnd())
            return html;
        // For "<body>Hi</body>" capturedEnd is 6 and close is 8, so two characters, "Hi", are
        // kept.
        return html.mid(open.capturedEnd(), close - open.capturedEnd()).trimmed();
    }
};

} // namespace

const DocumentFormat &htmlFormat()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const HtmlFormat format;
    return format;
}

} // namespace writer
