/*
 * Rebuilds outside HTML as a small allow-listed subset. sanitize() passes the text through
 * balanced(), lets gumbo parse the result into a tree, and has Writer walk that tree and write new
 * markup. Tags and attributes are written only if the tables below name them, and href and src
 * values must also pass an address check. An element that is not listed loses its tags but keeps
 * its children, unless it is foreign content or in droppedWithContent.
 */
#include "html_sanitizer.h"

#include "html_balance.h"

#include <gumbo.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace htmlsafe {

namespace {

using std::string_view;

// Dropped with everything inside them: code, embedded documents and form controls.
constexpr string_view droppedWithContent[] = {
    "script", "style", "iframe", "frame", "frameset", "object", "embed", "applet", "noscript", "template",
    "title", "head", "link", "meta", "base", "input", "button", "textarea", "select", "option", "svg", "math",
    "audio", "video", "source", "track", "canvas", "noembed", "noframes", "xmp", "plaintext"};

// Names are compared exactly, which works because gumbo_normalized_tagname() yields lower case. A
// name added here that takes no end tag must also go into voidElements.
constexpr string_view allowedElements[] = {
    "a", "abbr", "address", "b", "bdi", "bdo", "big", "blockquote", "br", "caption", "center", "cite", "code", "col",
    "colgroup", "dd", "del", "dfn", "div", "dl", "dt", "em", "figcaption", "figure", "font", "h1", "h2", "h3", "h4",
    "h5", "h6", "hr", "i", "img", "ins", "kbd", "li", "mark", "ol", "p", "pre", "q", "s", "samp", "small", "span",
    "strike", "strong", "sub", "sup", "table", "tbody", "td", "tfoot", "th", "thead", "tr", "tt", "u", "ul", "var"};

// Written as a start tag only: no frame is pushed for them, so they get no end tag and do not
// count towards kMaxKept.
constexpr string_view voidElements[] = {"br", "hr", "img", "col"};

// Accepted on every allowed element. The values are escaped but not checked, so an attribute that
// holds an address needs its own test in Writer::element() before it is listed.
constexpr string_view globalAttributes[] = {"title", "dir", "lang", "align", "valign"};

struct ElementAttributes
{
    string_view element;
    string_view attribute;
};

// Accepted only on the named element: width passes on td but is dropped on div.
constexpr ElementAttributes elementAttributes[] = {
    {"a", "href"},        {"img", "src"},      {"img", "alt"},          {"img", "width"},        {"img", "height"},
    {"td", "colspan"},    {"td", "rowspan"},   {"td", "width"},         {"th", "colspan"},       {"th", "rowspan"},
    {"th", "width"},      {"table", "border"}, {"table", "cellpadding"}, {"table", "cellspacing"}, {"table", "width"},
    {"col", "span"},      {"col", "width"},    {"colgroup", "span"},    {"ol", "start"},         {"ol", "type"},
    {"ul", "type"},       {"li", "value"},     {"font", "color"},       {"font", "face"},        {"font", "size"},
    {"bdo", "dir"}};

// The array reference lets N be deduced, so a table can grow without a separate count. An empty
// name matches none of the entries.
template <std::size_t N>
bool among(const string_view (&list)[N], string_view name)
{
    for (const string_view item : list)
        if (item == name)
            return true;
    return false;
}

bool attributeAllowed(string_view element, string_view attribute)
{
    if (among(globalAttributes, attribute))
        return true;
    for (const ElementAttributes &pair : elementAttributes)
        if (pair.element == element && pair.attribute == attribute)
            return true;
    return false;
}

// Browsers ignore white space and control characters inside a scheme ("java\tscript:").
QString compacted(const QString &url)
{
    // For comparison only: element() writes the original value, not this one.
    QString out;
    out.reserve(url.size());
    for (const QChar c : url)
        if (c.unicode() > 0x20 && c.unicode() != 0x7f)
            out.append(c);
    return out;
}

// Inline pictures only: a message never loads anything from the network when shown.
bool isSafeImage(const QString &src)
{
    const QString url = compacted(src).toLower();
    if (url.startsWith(QLatin1String("cid:")))
        return true;
    // The semicolon ends the media type, so "data:image/png;base64,..." passes while
    // "data:image/svg+xml;..." matches no prefix. Web and relative addresses fail as well.
    for (const char *type : {"data:image/png;", "data:image/jpeg;", "data:image/gif;", "data:image/webp;"})
        if (url.startsWith(QLatin1String(type)))
            return true;
    return false;
}

// Gumbo delivers text and attribute values with character references already decoded, so they have
// to be encoded again: "&lt;b&gt;" in the source arrives here as "<b>" and must not leave as a
// tag.
void appendEscaped(QString &out, const QString &text, bool attribute)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out.append(QLatin1String("&amp;")); break;
        case u'<': out.append(QLatin1String("&lt;")); break;
        case u'>': out.append(QLatin1String("&gt;")); break;
        case u'"':
            if (attribute) {
                out.append(QLatin1String("&quot;"));
                break;
            }
            // Outside an attribute a quote has no special meaning and is copied as it stands.
            [[fallthrough]];
        default: out.append(c);
        }
    }
}

// Rebuilds the allowed part of the tree with an explicit stack: the tree may still be a
// few hundred levels deep, and the number of nested elements kept is capped.
class Writer
{
public:
    QString out;

    // Walks depth first. visit() writes text or a start tag and may push a frame; the loop feeds
    // that frame's children one by one and writes the end tag when they run out. For
    // <b>x<i>y</i></b> it opens b, writes x, opens i, writes y, then closes i and b.
    void write(const GumboNode *root)
    {
        visit(root);
        while (!m_stack.empty()) {
            Frame &top = m_stack.back();
            if (top.next < top.children->length) {
                // next is advanced before the call and top is not used after it: visit() may push
                // a frame, which can move the vector's storage and leave the reference dangling.
                visit(static_cast<const GumboNode *>(top.children->data[top.next++]));
                continue;
            }
            // Unwrapped elements have an empty closing: they get no end tag and never raised
            // m_kept.
            if (!top.closing.empty()) {
                out.append(QLatin1String("</")).append(QLatin1StringView(top.closing.data(), qsizetype(top.closing.size())));
                out.append(u'>');
                --m_kept;
            }
            m_stack.pop_back();
        }
    }

private:
    // 2 * 256 = 512 written elements open at once. Beyond that, element() unwraps further ones and
    // still keeps their text.
    static constexpr int kMaxKept = 2 * kMaxNesting;

    struct Frame
    {
        // Points into gumbo's tree, which must outlive the walk.
        const GumboVector *children;
        unsigned next;
        string_view closing; // the tag to close after the children, or none
    };
    std::vector<Frame> m_stack;
    // Number of frames on the stack with a non-empty closing: raised in element(), lowered in
    // write().
    int m_kept = 0;

    void visit(const GumboNode *node)
    {
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            appendEscaped(out, QString::fromUtf8(node->v.text.text), false);
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            element(node->v.element);
            break;
        // Nothing is written or pushed here, so write() has to start from an element; a document
        // node as root would give an empty result.
        case GUMBO_NODE_DOCUMENT:
        case GUMBO_NODE_COMMENT:
            break;
        }
    }

    void element(const GumboElement &e)
    {
        // Foreign content (SVG, MathML) carries its own scripting and links.
        if (e.tag_namespace != GUMBO_NAMESPACE_HTML)
            return;
        // The empty name is in neither list, so a tag gumbo does not know is unwrapped below.
        const string_view name = e.tag == GUMBO_TAG_UNKNOWN ? string_view() : gumbo_normalized_tagname(e.tag);
        // Tested before the cap, so a listed element nested too deeply is still dropped with its
        // content instead of being unwrapped into visible text.
        if (among(droppedWithContent, name))
            return;
        if (!among(allowedElements, name) || m_kept >= kMaxKept) {
            m_stack.push_back({&e.children, 0, {}}); // html, body, form, unknown tags: their content stays
            return;
        }
        QString attributes;
        for (unsigned i = 0; i < e.attributes.length; ++i) {
            const auto *attribute = static_cast<const GumboAttribute *>(e.attributes.data[i]);
            const string_view attributeName(attribute->name);
            if (!attributeAllowed(name, attributeName))
                continue;
            const QString value = QString::fromUtf8(attribute->value);
            // Only the attribute goes: the link text stays, inside an <a> without an address.
            if (attributeName == "href" && !isSafeLink(value))
                continue;
            if (attributeName == "src" && !isSafeImage(value))
                continue;
            attributes.append(u' ').append(QLatin1String(attributeName.data(), qsizetype(attributeName.size())));
            attributes.append(QLatin1String("=\""));
            appendEscaped(attributes, value, true);
            attributes.append(u'"');
        }
        // Another attribute's value cannot fake this marker, because appendEscaped() has turned
        // its quotes into "&quot;".
        if (name == "img" && !attributes.contains(QLatin1String(" src=\"")))
            return; // a remote or scripted picture shows nothing
        // Neither name is in the attribute tables, so the input cannot supply a competing value.
        if (name == "a")
            attributes.append(QLatin1String(" target=\"_blank\" rel=\"noopener noreferrer\""));
        out.append(u'<').append(QLatin1StringView(name.data(), qsizetype(name.size()))).append(attributes).append(u'>');
        if (among(voidElements, name))
            return;
        ++m_kept;
        m_stack.push_back({&e.children, 0, name});
    }
};

} // namespace

bool isSafeLink(const QString &url)
{
    const QString compact = compacted(url);
    const qsizetype colon = compact.indexOf(u':');
    if (colon < 0)
        return true;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = compact.at(i);
        if (c == u'/' || c == u'?' || c == u'#')
            return true; // the colon belongs to a path or query: a relative address
    }
    const QString scheme = compact.left(colon).toLower();
    for (const char *allowed : {"http", "https", "mailto", "tel", "cid"})
        if (scheme == QLatin1String(allowed))
            return true;
    return false;
}

QString sanitize(const QString &html)
{
    if (html.isEmpty())
        return {};
    const QByteArray utf8 = html.toUtf8();
    // Gumbo's nodes keep pointers into the buffer they were parsed from, so markup stays alive
    // until the output is destroyed.
    const QByteArray markup = balanced(std::string_view(utf8.constData(), size_t(utf8.size())));
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // hostile markup is mostly errors; nobody reads them
    GumboOutput *output = gumbo_parse_with_options(&options, markup.constData(), size_t(markup.size()));
    Writer writer;
    writer.out.reserve(html.size());
    // The root is <html>; its <head> is dropped and its <body> is unwrapped.
    writer.write(output->root);
    // Must follow the walk, which reads the nodes in place, and needs the same options, since they
    // carry the deallocator.
    gumbo_destroy_output(&options, output);
    return writer.out;
}

} // namespace htmlsafe
