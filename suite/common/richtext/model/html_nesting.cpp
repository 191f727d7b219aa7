/*
 * Copies HTML in a single pass and leaves out start tags that would nest elements deeper than a
 * given bound. The main loop copies the text between tags and hands each "<" to a tag reader,
 * which copies comments and declarations whole and passes real tags to the start or end tag
 * handling. Both share a stack of open elements that imitates the implied closings of an HTML
 * parser, so the depth measured is close to that of the tree a parser would build.
 */
#include "html_nesting.h"

#include <QList>
#include <QSet>
#include <cctype>

namespace richtext {
namespace {

bool isVoid(const QByteArray &tag)
{
    static const QSet<QByteArray> tags{"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                                       "meta", "param", "source", "track", "wbr", "keygen", "basefont", "bgsound", "frame"};
    return tags.contains(tag);
}

// Their content is text up to their own end tag.
bool isRawText(const QByteArray &tag)
{
    static const QSet<QByteArray> tags{"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                                       "noframes", "noscript", "plaintext"};
    return tags.contains(tag);
}

bool isScopeBoundary(const QByteArray &tag)
{
    static const QSet<QByteArray> tags{"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"};
    return tags.contains(tag);
}

bool isFormatting(const QByteArray &tag)
{
    static const QSet<QByteArray> tags{"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small",
                                       "span", "strike", "strong", "tt", "u", "sup", "sub", "mark", "cite", "label"};
    return tags.contains(tag);
}

bool closesParagraph(const QByteArray &tag)
{
    static const QSet<QByteArray> tags{"address", "article", "aside", "blockquote", "center", "details", "dialog",
                                       "dir", "div", "dl", "fieldset", "figcaption", "figure", "footer", "form",
                                       "h1", "h2", "h3", "h4", "h5", "h6", "header", "hgroup", "main", "menu", "nav",
                                       "ol", "p", "pre", "section", "summary", "table", "ul", "li", "dt", "dd", "listing"};
    return tags.contains(tag);
}

// Start tags that close an open element of the listed names first, as the parser does.
const QList<QByteArray> &closedBy(const QByteArray &tag)
{
    // The lists are static because callers receive references to them.
    static const QList<QByteArray> none;
    static const QList<QByteArray> paragraph{"p"};
    static const QList<QByteArray> item{"li", "p"};
    static const QList<QByteArray> term{"dt", "dd", "p"};
    static const QList<QByteArray> cell{"td", "th"};
    static const QList<QByteArray> row{"td", "th", "tr"};
    static const QList<QByteArray> option{"option"};
    if (tag == "li")
        return item;
    if (tag == "dt" || tag == "dd")
        return term;
    if (tag == "td" || tag == "th")
        return cell;
    if (tag == "tr")
        return row;
    if (tag == "option" || tag == "optgroup")
        return option;
    return closesParagraph(tag) ? paragraph : none;
}

class Bounder
{
public:
    // Each input byte is copied at most once, so the output never outgrows this reservation.
    Bounder(const QByteArray &html, int maxDepth) : m_in(html), m_max(maxDepth) { m_out.reserve(html.size()); }

    QByteArray run()
    {
        qsizetype i = 0;
        while (i < m_in.size()) {
            const qsizetype lt = m_in.indexOf('<', i);
            if (lt < 0) {
                m_out.append(m_in.mid(i));
                break;
            }
            m_out.append(m_in.mid(i, lt - i));
            // The position returned lies beyond `lt`, so the loop advances even on malformed
            // markup.
            i = tag(lt);
        }
        return m_out;
    }

private:
    // Reads the markup at `lt`; returns where the text after it starts.
    qsizetype tag(qsizetype lt)
    {
        // Copied as one piece, so tags written inside a comment do not count towards the depth.
        if (m_in.mid(lt, 4) == "<!--")
            return copyUntil(lt, "-->");
        const bool end = lt + 1 < m_in.size() && m_in[lt + 1] == '/';
        qsizetype nameStart = lt + (end ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < m_in.size() && (std::isalnum(uchar(m_in[nameEnd])) || m_in[nameEnd] == '-' || m_in[nameEnd] == ':'))
            ++nameEnd;
        // A tag name has to begin with a letter, so the "<" in "a < b" or "<3" does not start a
        // tag.
        if (nameEnd == nameStart || !std::isalpha(uchar(m_in[nameStart]))) {
            if (!end && lt + 1 < m_in.size() && (m_in[lt + 1] == '!' || m_in[lt + 1] == '?'))
                return copyUntil(lt, ">");
            m_out.append('<'); // a lone "<" is text
            return lt + 1;
        }
        const qsizetype close = tagEnd(nameEnd);
        const QByteArray name = m_in.mid(nameStart, nameEnd - nameStart).toLower();
        // A view into the input, which lets the tag be copied exactly as written, while the
        // lower-case name serves only for comparison.
        const QByteArrayView markup(m_in.constData() + lt, close - lt);
        if (end)
            endTag(name, markup);
        else if (startTag(name, markup, close - lt > 2 && m_in[close - 2] == '/') && isRawText(name))
            return copyRawText(close, name);
        return close;
    }

    // Just past the ">" that ends a tag, quoted attribute values skipped.
    qsizetype tagEnd(qsizetype from) const
    {
        // Holds the quote character that opened the current value, so the ">" in title="a > b"
        // does not end the tag, nor does the other kind of quote end the value.
        char quote = 0;
        for (qsizetype i = from; i < m_in.size(); ++i) {
            const char c = m_in[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i + 1;
            }
        }
        // An unfinished tag extends to the end of the input.
        return m_in.size();
    }

    qsizetype copyUntil(qsizetype from, const char *terminator)
    {
        const qsizetype at = m_in.indexOf(terminator, from);
        // Without a terminator the rest of the input is copied, which also ends the main loop.
        const qsizetype end = at < 0 ? m_in.size() : at + qsizetype(qstrlen(terminator));
        m_out.append(m_in.mid(from, end - from));
        return end;
    }

    qsizetype copyRawText(qsizetype from, const QByteArray &name)
    {
        const QByteArray closing = "</" + name;
        qsizetype at = from;
        while ((at = m_in.indexOf('<', at)) >= 0 && m_in.mid(at, closing.size()).toLower() != closing)
            ++at;
        if (at < 0)
            at = m_in.size();
        m_out.append(m_in.mid(from, at - from));
        // Stops at the "<" of the end tag without consuming it, so the main loop reads that tag
        // next and pops the element from the stack.
        return at;
    }

    // Keeps the tag unless it would open an element past the bound; says whether it was kept.
    bool startTag(const QByteArray &name, QByteArrayView markup, bool selfClosing)
    {
        // "/>" closes an element only inside drawings and formulas.
        if (isVoid(name) || (selfClosing && (m_open.contains("svg") || m_open.contains("math")))) {
            // These elements have no content, so they are kept even at the bound and never enter
            // the stack.
            m_out.append(markup);
            return true;
        }
        const QList<QByteArray> &closes = closedBy(name);
        // Only the innermost element is tested each time: with ul, li, p open, a new li pops p and
        // then li and stops at ul, so the items of an outer list stay open.
        while (!m_open.isEmpty() && closes.contains(m_open.last()))
            m_open.removeLast();
        // Checked after the implied closings, so siblings do not add up: with a bound of 3 and ul,
        // li, p open, another li still fits.
        if (m_open.size() >= m_max)
            return false;
        m_open.append(name);
        m_out.append(markup);
        return true;
    }

    // Pops to the element it closes when the parser would; an end tag without a kept
    // element goes with its start tag.
    void endTag(const QByteArray &name, QByteArrayView markup)
    {
        // An end tag such as "</div>" may close formatting elements left open inside it, whereas a
        // formatting end tag looks only through other formatting elements. With div, b, i open,
        // "</div>" pops all three; with b, div open, "</b>" stops at the div and is dropped.
        const bool special = !isFormatting(name);
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (m_open[i] == name) {
                // Drops the matching element together with everything still open inside it.
                m_open.resize(i);
                m_out.append(markup);
                return;
            }
            // The name is compared before this test, so a boundary element can itself be closed,
            // but nothing outside it can.
            if (isScopeBoundary(m_open[i]) || (!special && !isFormatting(m_open[i])))
                break;
        }
        if (isVoid(name) || name == "p" || name == "br")
            m_out.append(markup); // the parser makes an element of these even unopened
    }

    // A reference, so the input must outlive this object; boundedNesting creates and runs it
    // within one expression.
    const QByteArray &m_in;
    const int m_max;
    QByteArray m_out;
    // Lower-case names of the kept elements still open, outermost first; its size is the current
    // depth and never exceeds a bound of zero or more.
    QList<QByteArray> m_open;
};

} // namespace

QByteArray boundedNesting(const QByteArray &html, int maxDepth) { return Bounder(html, maxDepth).run(); }

} // namespace richtext
