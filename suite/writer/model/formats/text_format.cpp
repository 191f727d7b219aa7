// Plain text: blocks separated by a blank line; read back with blank lines as paragraph
// breaks and single line ends as line breaks.
#include "document_format.h"

#include "suite/common/richtext/model/text_extract.h"

namespace writer {
namespace {

using richtext::makeNode;
using richtext::makeText;
using richtext::Node;

Node paragraphOf(QStringView text)
{
    QList<Node> inlines;
    const QList<QStringView> lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            inlines.append(makeNode(QStringLiteral("hardBreak")));
        if (!lines[i].isEmpty())
            inlines.append(makeText(lines[i].toString()));
    }
    return makeNode(QStringLiteral("paragraph"), {}, inlines);
}

class TextFormat final : public DocumentFormat
{
public:
    QString id() const override { return QStringLiteral("txt"); }
    QString extension() const override { return QStringLiteral(".txt"); }

    ReadResult read(const QByteArray &bytes) const override
    {
        QString why;
        std::optional<QString> text = decodedText(bytes, why);
        if (!text)
            return ReadResult::failure(why);
        // Windows and old Mac line ends first, so a blank line is always two line feeds.
        text->replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text->replace(u'\r', u'\n');
        QList<Node> blocks;
        for (const QString &piece : text->split(QStringLiteral("\n\n")))
            blocks.append(paragraphOf(piece));
        return {makeNode(QStringLiteral("doc"), {}, blocks), {}, {}};
    }

    std::optional<QByteArray> write(const FileDocument &doc) const override
    {
        return richtext::plainText(treeWithNotes(doc)).toUtf8();
    }
};

} // namespace

const DocumentFormat &textFormat()
{
    static const TextFormat format;
    return format;
}

} // namespace writer
