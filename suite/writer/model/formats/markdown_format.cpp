// Markdown (CommonMark with tables, strikethrough, task lists and bare links).
#include "document_format.h"

#include "suite/common/richtext/model/markdown.h"

namespace writer {
namespace {

class MarkdownFormat final : public DocumentFormat
{
public:
    QString id() const override { return QStringLiteral("markdown"); }
    QString extension() const override { return QStringLiteral(".md"); }
    QStringList readExtensions() const override { return {QStringLiteral(".md"), QStringLiteral(".markdown")}; }

    // Can fail at two points, decoding the bytes and building the node tree, and each passes its
    // own reason to the caller.
    ReadResult read(const QByteArray &bytes) const override
    {
        QString why;
        const std::optional<QString> text = decodedText(bytes, why);
        if (!text)
            return ReadResult::failure(why);
        // Markdown is turned into JSON first and then into nodes; write takes the same route
        // backwards through toJson. The richtext:: qualifier matters, because the plain name is
        // the result type this method returns.
        richtext::ReadResult tree = richtext::nodeFromJson(richtext::readMarkdown(*text, true));
        if (!tree.node)
            return ReadResult::failure(tree.error);
        // The tree is a local that is not used again, so its node is moved out.
        return {std::move(tree.node), {}, {}};
    }

    std::optional<QByteArray> write(const FileDocument &doc) const override
    {
        return richtext::toMarkdown(treeWithNotes(doc).toJson()).toUtf8();
    }
};

} // namespace

const DocumentFormat &markdownFormat()
{
    static const MarkdownFormat format;
    return format;
}

} // namespace writer
