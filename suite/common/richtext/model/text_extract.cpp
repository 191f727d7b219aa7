/*
 * Flattens a document tree to text in one depth-first walk. countText runs that walk twice with
 * different fillers, once for words and once for characters.
 */
#include "text_extract.h"

#include "schema.h"

namespace richtext {
namespace {

struct Walker
{
    const TextOptions &options;
    QString out;
    // A flag rather than a test for empty output, so an empty first paragraph still gets a
    // separator after it.
    bool first = true;

    void separate()
    {
        if (first)
            first = false;
        else
            out += options.blockSeparator;
    }

    void walk(const Node &node)
    {
        const NodeSpec *spec = nodeSpec(node.type);
        if (node.isText()) {
            out += node.text;
            return;
        }
        const bool leaf = spec && spec->content == ContentKind::None;
        QString leafText;
        if (leaf)
            leafText = options.leafText ? *options.leafText
                                        : (node.type == QLatin1String("hardBreak") ? QStringLiteral("\n") : QString());
        // Containers such as listItem add no separator; the textblocks inside them do, even when
        // empty. A block leaf gets one only if it writes text.
        if (spec && spec->isBlock() && ((leaf && !leafText.isEmpty()) || spec->isTextblock()))
            separate();
        out += leafText;
        for (const Node &child : node.content)
            walk(child);
    }
};

} // namespace

QString plainText(const Node &doc, const TextOptions &options)
{
    Walker walker{options, {}};
    for (const Node &child : doc.content)
        walker.walk(child);
    return walker.out;
}

int countWords(const QString &text)
{
    int words = 0;
    for (const QStringView piece : QStringView(text).split(QLatin1Char(' ')))
        if (!piece.isEmpty())
            ++words;
    return words;
}

Counts countText(const Node &doc)
{
    const QString space = QStringLiteral(" ");
    Counts counts;
    counts.words = countWords(plainText(doc, {space, space}));
    // Paragraphs "ab" and "c" read "ab c" above, 2 words, and "abc" here, 3 characters. The size
    // counts UTF-16 units, so many emoji count as two.
    counts.characters = int(plainText(doc, {QString(), space}).size());
    return counts;
}

} // namespace richtext
