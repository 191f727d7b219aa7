/*
 * Rewrites HTML in one pass so that each element it opens is closed explicitly and nesting stays
 * within a given depth. run() copies text and hands each "<" to a handler that moves m_pos past
 * the construct. Start tags go through readTag(), closeImplied() and open(); end tags go through
 * readTag(), openInScope() and closeThrough(). The stack m_open mirrors what is still open in
 * m_out, so both must change together. Names are lowered on reading, and the lookups below depend
 * on that.
 */
#include "html_balance.h"

#include <string>
#include <vector>

namespace htmlsafe {

namespace {

using std::string_view;
constexpr size_t npos = string_view::npos;

// A tag with more attributes than this keeps the first ones: parsers check each new
// attribute against the earlier ones.
constexpr size_t kMaxAttributes = 64;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
// Setting bit 0x20 folds upper case onto lower: 'Q' (0x51) tests as 'q' (0x71). Bytes of non-ASCII
// text fail the test.
bool isAlpha(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Names that pass can be written out without escaping, since quotes, "<", "=" and spaces are
// refused. Tags and attributes with other names are dropped.
bool isPlainName(string_view name)
{
    if (name.empty())
        return false;
    for (const char c : name)
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '-' && c != '_' && c != ':' && c != '.')
            return false;
    return true;
}

std::string lowered(string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = lower(c);
    return out;
}

// Only `a` is lowered, so `b` must already be in lower case.
bool equalsIgnoringCase(string_view a, string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != b[i])
            return false;
    return true;
}

// An exact, linear comparison: the name has to be lowered before it is looked up.
template <std::size_t N>
bool among(const string_view (&list)[N], string_view name)
{
    for (const string_view item : list)
        if (item == name)
            return true;
    return false;
}

// Their content is text to the tokenizer; none of them is ever shown, so they go whole.
constexpr string_view rawTextElements[] = {"script", "style",   "title",    "textarea", "xmp",
                                           "iframe", "noembed", "noframes", "noscript"};

// Elements a parser never keeps open in HTML content. Inside SVG or MathML every element
// may stay open, so there nothing counts as void.
constexpr string_view voidElements[] = {"area",  "base", "basefont", "bgsound", "br",   "col",   "embed",
                                        "frame", "hr",   "image",    "img",     "input", "keygen", "link",
                                        "meta",  "param", "source",  "track",   "wbr"};

// Their tags are dropped and their content kept: the sanitiser unwraps them anyway.
constexpr string_view unwrappedElements[] = {"html", "head", "body"};

// Headings are treated as one group: a start tag of one closes another that is innermost, and an
// end tag of one closes whichever is open.
constexpr string_view headings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};

constexpr string_view closesParagraph[] = {
    "address", "article", "aside",  "blockquote", "center", "details", "dialog", "dir",     "div", "dl",
    "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "main",   "menu",    "nav", "ol",
    "p",       "section", "summary", "ul",        "h1",     "h2",      "h3",     "h4",      "h5",  "h6",
    "pre",     "listing", "form",   "table",      "hr",     "li",      "dd",     "dt"};

// A search for a scoped end tag stops at these, so "</div>" inside a table cell cannot close a div
// that surrounds the table.
constexpr string_view scopeBoundaries[] = {"applet", "caption", "html", "table", "td", "th", "marquee", "object",
                                           "template", "foreignobject", "desc", "mi", "mo", "mn", "ms", "mtext",
                                           "annotation-xml"};

// End tags that close their element only when it is in scope; other end tags stop at the
// first special element.
constexpr string_view scopedEndTags[] = {
    "address", "article", "aside", "blockquote", "button", "center", "details", "dialog", "dir", "div", "dl",
    "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "listing", "main", "menu", "nav", "ol",
    "pre", "section", "summary", "ul", "form", "applet", "marquee", "object", "h1", "h2", "h3", "h4", "h5",
    "h6", "dd", "dt", "li", "p", "a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike",
    "strong", "tt", "u"};

// Searches for these pass through ordinary elements and scope boundaries such as cells, and stop
// at the enclosing table or template.
constexpr string_view tableParts[] = {"caption", "colgroup", "tbody", "thead", "tfoot", "tr", "td", "th"};

// Used in two ways: they stop the search for end tags such as "</span>" that have no scope rule of
// their own, and they stop the search for an earlier list item, apart from address, div and p.
constexpr string_view specialElements[] = {
    "address", "applet", "area", "article", "aside", "base", "basefont", "bgsound", "blockquote", "body", "br",
    "button", "caption", "center", "col", "colgroup", "dd", "details", "dir", "div", "dl", "dt", "embed",
    "fieldset", "figcaption", "figure", "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5",
    "h6", "head", "header", "hgroup", "hr", "html", "iframe", "img", "input", "keygen", "li", "link", "listing",
    "main", "marquee", "menu", "meta", "nav", "noembed", "noframes", "noscript", "object", "ol", "p", "param",
    "plaintext", "pre", "script", "section", "select", "source", "style", "summary", "table", "tbody", "td",
    "template", "textarea", "tfoot", "th", "thead", "title", "tr", "track", "ul", "wbr", "xmp"};

struct Attribute
{
    std::string name;
    // A view into the input, with entities left as written, so it must not outlive the input.
    string_view value;
};

struct Tag
{
    std::string name;
    std::vector<Attribute> attributes;
};

// Formatting elements that a browser carries over (reopens) when a misnested close ends
// them early, as in <b>x<i>y</b>z</i>.
constexpr string_view formattingElements[] = {"a",    "b",     "big",    "code",   "em", "font", "i",
                                              "nobr", "s",     "small",  "strike", "strong", "tt", "u"};

// Ending one of these ends the formatting inside it for good.
constexpr string_view formattingBarriers[] = {"table", "caption", "colgroup", "tbody", "thead", "tfoot", "tr",
                                              "td", "th", "applet", "object", "marquee", "template"};

// An entry of the open stack. The position is an offset into the output, which is only appended
// to, so it stays right when the buffer is reallocated.
struct OpenElement
{
    std::string name;
    // Where its start tag was written, to write it again when it is reopened.
    qsizetype tagStart;
    qsizetype tagLength;
};

// Serves one run over one input. It keeps a view of the input, which must stay alive until run()
// returns, and m_open never grows beyond m_maxDepth.
class Balancer
{
public:
    Balancer(string_view in, int maxDepth) : m_in(in), m_maxDepth(maxDepth) {}

    QByteArray run()
    {
        // Leaves an eighth more room for the end tags and escapes that get added; the buffer can
        // still grow past it.
        m_out.reserve(qsizetype(m_in.size() + m_in.size() / 8 + 16));
        while (m_pos < m_in.size()) {
            const size_t lt = m_in.find('<', m_pos);
            if (lt == npos) {
                text(m_in.substr(m_pos));
                break;
            }
            text(m_in.substr(m_pos, lt - m_pos));
            m_pos = lt;
            // At the end of the input this is a null character, which matches no branch, so a last
            // "<" is written as text.
            const char next = lt + 1 < m_in.size() ? m_in[lt + 1] : '\0';
            if (isAlpha(next))
                startTag();
            else if (next == '/')
                endTagOrBogus();
            else if (next == '!')
                declaration();
            else if (next == '?')
                skipPast('>');
            else {
                // A "<" that starts no markup is escaped and only that character is consumed, so
                // "a < b" becomes "a &lt; b".
                m_out.append("&lt;");
                ++m_pos;
            }
        }
        // Closes whatever the input left open.
        closeThrough(0, false);
        return m_out;
    }

private:
    string_view m_in;
    size_t m_pos = 0;
    const int m_maxDepth;
    QByteArray m_out;
    std::vector<OpenElement> m_open;
    int m_foreign = 0;  // open svg and math elements
    int m_overflow = 0; // start tags dropped past the depth cap, still unclosed

    void text(string_view part) { m_out.append(part.data(), qsizetype(part.size())); }

    void skipPast(char c)
    {
        const size_t at = m_in.find(c, m_pos);
        m_pos = at == npos ? m_in.size() : at + 1;
    }

    // Comments, doctypes and CDATA sections say nothing the sanitiser keeps.
    void declaration()
    {
        if (m_in.compare(m_pos, 4, "<!--") != 0) {
            skipPast('>');
            return;
        }
        size_t at = m_pos + 4;
        // "<!-->" and "<!--->" are complete comments in HTML. Without this test the search below
        // would run on and swallow the content after them.
        if (m_in.compare(at, 1, ">") == 0 || m_in.compare(at, 2, "->") == 0) {
            m_pos = m_in.find('>', at) + 1;
            return;
        }
        for (;;) {
            at = m_in.find("--", at);
            if (at == npos) {
                m_pos = m_in.size();
                return;
            }
            // The start offset given to compare() must not exceed the length, or it throws. It
            // cannot here, because "--" was just found at `at`.
            if (m_in.compare(at + 2, 1, ">") == 0) {
                m_pos = at + 3;
                return;
            }
            if (m_in.compare(at + 2, 2, "!>") == 0) {
                m_pos = at + 4;
                return;
            }
            // Advances by one and not two because the dashes can overlap: in "--->" the closing
            // "-->" begins at the second dash.
            ++at;
        }
    }

    // Reads the tag at m_pos as a browser does (quoted values may hold ">"). False when
    // the input ends inside it: such a tag is dropped.
    bool readTag(Tag &tag, bool end)
    {
        size_t i = m_pos + (end ? 2 : 1);
        const size_t nameStart = i;
        while (i < m_in.size() && !isSpace(m_in[i]) && m_in[i] != '/' && m_in[i] != '>')
            ++i;
        tag.name = lowered(m_in.substr(nameStart, i - nameStart));
        for (;;) {
            // A "/" between attributes is only a separator, so "<br/>" and "<br>" read alike.
            while (i < m_in.size() && (isSpace(m_in[i]) || m_in[i] == '/'))
                ++i;
            if (i >= m_in.size())
                return false;
            if (m_in[i] == '>') {
                m_pos = i + 1;
                return true;
            }
            // Taking one character unconditionally also guarantees progress on stray characters
            // such as quotes, whose names keep() then refuses.
            const size_t attributeStart = i++; // a first "=" belongs to the name
            while (i < m_in.size() && !isSpace(m_in[i]) && m_in[i] != '/' && m_in[i] != '>' && m_in[i] != '=')
                ++i;
            Attribute attribute{lowered(m_in.substr(attributeStart, i - attributeStart)), {}};
            // A second index looks past spaces for "=", so "a = b" is one attribute. Without "="
            // the value stays empty, and "disabled" is later written as disabled="".
            size_t j = i;
            while (j < m_in.size() && isSpace(m_in[j]))
                ++j;
            if (j < m_in.size() && m_in[j] == '=') {
                ++j;
                while (j < m_in.size() && isSpace(m_in[j]))
                    ++j;
                if (j >= m_in.size())
                    return false;
                if (m_in[j] == '"' || m_in[j] == '\'') {
                    const size_t close = m_in.find(m_in[j], j + 1);
                    if (close == npos)
                        return false;
                    attribute.value = m_in.substr(j + 1, close - j - 1);
                    j = close + 1;
                } else {
                    // An unquoted value ends only at a space or ">", so in "<a href=/x/>" the
                    // value is "/x/", with both slashes.
                    const size_t valueStart = j;
                    while (j < m_in.size() && !isSpace(m_in[j]) && m_in[j] != '>')
                        ++j;
                    attribute.value = m_in.substr(valueStart, j - valueStart);
                }
            }
            i = j;
            keep(tag, std::move(attribute));
        }
    }

    static void keep(Tag &tag, Attribute &&attribute)
    {
        // The cap also bounds the duplicate check below, which compares with at most 64 earlier
        // names.
        if (!isPlainName(attribute.name) || tag.attributes.size() >= kMaxAttributes)
            return;
        for (const Attribute &earlier : tag.attributes)
            if (earlier.name == attribute.name)
                return; // the first one wins, as in a browser
        tag.attributes.push_back(std::move(attribute));
    }

    // The answer depends on the current context, so it has to be asked before m_foreign changes.
    bool isVoid(string_view name) const { return m_foreign == 0 && among(voidElements, name); }

    void startTag()
    {
        Tag tag;
        if (!readTag(tag, false)) {
            // readTag() leaves m_pos where it was when it fails. Without this jump run() would
            // meet the same "<" again and never finish.
            m_pos = m_in.size();
            return;
        }
        const std::string &name = tag.name;
        // Tested before anything is written or closed, so such an element leaves no trace and does
        // not affect the open stack.
        if (among(rawTextElements, name)) {
            skipRawText(name);
            return;
        }
        if (name == "plaintext") {
            m_pos = m_in.size(); // the rest of the input is its text
            return;
        }
        if (!isPlainName(name) || among(unwrappedElements, name))
            return;
        // Runs before the void test because a void element can close others too: "<hr>" ends an
        // open paragraph. It is left out past the cap, where the dropped tags are not on the stack
        // and the search would act on elements outside them.
        if (m_overflow == 0)
            closeImplied(name);
        if (isVoid(name)) {
            writeStart(tag);
            return;
        }
        // Void elements were written above since they add no depth. Once one start tag is dropped,
        // those nested in it are counted too, so that their end tags can be paired off by number.
        // The text between them is still copied.
        if (m_overflow > 0 || int(m_open.size()) >= m_maxDepth) {
            ++m_overflow;
            return;
        }
        open(tag);
    }

    void open(const Tag &tag)
    {
        const qsizetype start = m_out.size();
        writeStart(tag);
        // Remembers exactly the bytes just written, attributes included, so closeThrough() can
        // repeat them.
        m_open.push_back({tag.name, start, m_out.size() - start});
        if (tag.name == "svg" || tag.name == "math")
            ++m_foreign;
    }

    // Sorts out "</" as HTML does: at the end of the input it is text, "</>" vanishes, and "</3>"
    // is skipped as a bogus comment. Only a letter begins a real end tag.
    void endTagOrBogus()
    {
        const size_t after = m_pos + 2;
        if (after >= m_in.size()) {
            m_out.append("&lt;/");
            m_pos = m_in.size();
        } else if (m_in[after] == '>') {
            m_pos = after + 1;
        } else if (!isAlpha(m_in[after])) {
            skipPast('>');
        } else {
            endTag();
        }
    }

    void endTag()
    {
        Tag tag;
        if (!readTag(tag, true)) {
            m_pos = m_in.size();
            return;
        }
        const std::string &name = tag.name;
        if (!isPlainName(name) || among(unwrappedElements, name))
            return;
        // Dropped start tags left no names, so an end tag just lowers the count. With a depth of
        // 2, in "<div><div><b>x</b></div></div>" the "</b>" brings it back to 0 and the next
        // "</div>" closes the inner div. Void names were never counted and must not lower it.
        if (m_overflow > 0) {
            if (!isVoid(name))
                --m_overflow;
            return;
        }
        if (name == "br" && m_foreign == 0) {
            m_out.append("<br>"); // what a browser makes of it
            return;
        }
        if (isVoid(name))
            return;
        // An end tag with no match in scope writes nothing, so the output gains no stray end tags.
        // In "<b>x<i>y</b>z</i>" the "</b>" closes both elements and reopens i, giving
        // "<b>x<i>y</i></b><i>z</i>".
        const int at = openInScope(name);
        if (at >= 0)
            closeThrough(size_t(at), !among(formattingBarriers, name));
    }

    // Expects m_pos just behind the start tag and moves it behind the first matching end tag, or
    // to the end of the input when there is none.
    void skipRawText(string_view name)
    {
        size_t at = m_pos;
        for (;;) {
            at = m_in.find("</", at);
            if (at == npos) {
                m_pos = m_in.size();
                return;
            }
            const size_t after = at + 2 + name.size();
            // The name must be followed by a space, "/", ">" or the end of the input, so
            // "</scripts>" does not end a script.
            if (equalsIgnoringCase(m_in.substr(at + 2, name.size()), name)
                && (after >= m_in.size() || isSpace(m_in[after]) || m_in[after] == '/' || m_in[after] == '>')) {
                m_pos = at;
                Tag end;
                // The end tag is read as a full tag because it may carry attributes with ">"
                // inside quotes.
                if (!readTag(end, true))
                    m_pos = m_in.size();
                return;
            }
            at += 2;
        }
    }

    // Values are always put in double quotes, whatever the input used, so a double quote inside
    // one has to be escaped: title='a"b' becomes title="a&quot;b". Other bytes are copied, which
    // leaves existing entities as they were.
    void writeStart(const Tag &tag)
    {
        m_out.append('<').append(tag.name.data(), qsizetype(tag.name.size()));
        for (const Attribute &attribute : tag.attributes) {
            m_out.append(' ').append(attribute.name.data(), qsizetype(attribute.name.size())).append("=\"");
            for (const char c : attribute.value) {
                if (c == '"')
                    m_out.append("&quot;");
                else
                    m_out.append(c);
            }
            m_out.append('"');
        }
        m_out.append('>');
    }

    // Closes the element at index and everything opened inside it; with reopen, the
    // formatting elements inside it are opened again after it, as a browser would.
    void closeThrough(size_t index, bool reopen)
    {
        std::vector<OpenElement> carried;
        while (m_open.size() > index) {
            OpenElement &element = m_open.back();
            m_out.append("</").append(element.name.data(), qsizetype(element.name.size())).append('>');
            if (element.name == "svg" || element.name == "math")
                --m_foreign;
            // The size test leaves out the element at index itself, which is meant to end. The
            // move comes after the name has been written and compared, since it empties the entry.
            if (reopen && m_open.size() > index + 1 && among(formattingElements, element.name))
                carried.push_back(std::move(element));
            m_open.pop_back();
        }
        // The list was filled from the innermost outwards, so walking it backwards restores the
        // original nesting. Reopening stops at the depth cap. svg and math are not formatting
        // elements, so m_foreign needs no change here.
        for (size_t i = carried.size(); i-- > 0 && int(m_open.size()) < m_maxDepth;) {
            // Takes a copy before appending, and the new entry records where this copy lands, so
            // the element can be reopened again later.
            const QByteArray tag = m_out.mid(carried[i].tagStart, carried[i].tagLength);
            const qsizetype start = m_out.size();
            m_out.append(tag);
            m_open.push_back({std::move(carried[i].name), start, tag.size()});
        }
    }

    // Where a browser would close elements on its own before this start tag, close them
    // here explicitly, so ordinary markup that leaves paragraphs, items and cells open
    // keeps its shape instead of nesting ever deeper.
    void closeImplied(const std::string &name)
    {
        // Paragraphs go first, because closing one can change which element is innermost for the
        // tests below. "<p>one<p>two" comes out as "<p>one</p><p>two</p>", and in "<p><b>a<div>b"
        // the b is reopened around the div.
        if (among(closesParagraph, name)) {
            const int p = openInScope("p");
            if (p >= 0)
                closeThrough(size_t(p), true);
        }
        if (among(headings, name) && !m_open.empty() && among(headings, m_open.back().name))
            closeThrough(m_open.size() - 1, false);
        if (name == "li")
            closeListItem({"li"});
        else if (name == "dd" || name == "dt")
            closeListItem({"dd", "dt"});
        else if (name == "a" || name == "nobr" || name == "button") {
            // These elements do not nest in themselves: a second link first ends the one still in
            // scope, and formatting opened inside it carries on.
            const int same = openInScope(name);
            if (same >= 0)
                closeThrough(size_t(same), true);
        } else if (name == "option" || name == "optgroup") {
            // Only the innermost element is looked at. An optgroup may need two steps, first the
            // open option and then the group holding it.
            if (!m_open.empty() && m_open.back().name == "option")
                closeThrough(m_open.size() - 1, false);
            if (name == "optgroup" && !m_open.empty() && m_open.back().name == "optgroup")
                closeThrough(m_open.size() - 1, false);
        } else if (name == "td" || name == "th")
            closeTablePart({"td", "th"});
        else if (name == "tr")
            closeTablePart({"tr", "td", "th"});
        else if (name == "tbody" || name == "thead" || name == "tfoot" || name == "caption" || name == "colgroup")
            closeTablePart({"tbody", "thead", "tfoot", "caption", "colgroup", "tr", "td", "th"});
        else if (name == "table")
            closeTableInTable();
    }

    // Searches outwards for an earlier item to end. In "<ul><li>a<ul><li>b" the inner ul stops the
    // search, so the outer item stays open; address, div and p are looked through.
    void closeListItem(std::initializer_list<string_view> items)
    {
        for (size_t i = m_open.size(); i-- > 0;) {
            const std::string &node = m_open[i].name;
            for (const string_view item : items)
                if (node == item) {
                    closeThrough(i, true);
                    return;
                }
            if (among(specialElements, node) && node != "address" && node != "div" && node != "p")
                return;
        }
    }

    // Closes the outermost of the given parts that is open inside the innermost table.
    void closeTablePart(std::initializer_list<string_view> parts)
    {
        // The stack size stands for "none found". The scan goes on after a match, so for a new tr
        // with table, tbody, tr and td open it settles on the old tr, and td and tr are closed
        // together while tbody stays.
        size_t outermost = m_open.size();
        for (size_t i = m_open.size(); i-- > 0;) {
            const std::string &node = m_open[i].name;
            if (node == "table" || node == "template" || node == "html")
                break;
            for (const string_view part : parts)
                if (node == part)
                    outermost = i;
        }
        if (outermost < m_open.size())
            closeThrough(outermost, false);
    }

    // A table opened directly in a table (not in one of its cells) ends the first one.
    void closeTableInTable()
    {
        // Whichever is met first decides: a cell or caption means the new table is properly
        // nested, while a table means the new one sits directly in it.
        for (size_t i = m_open.size(); i-- > 0;) {
            const std::string &node = m_open[i].name;
            if (node == "td" || node == "th" || node == "caption" || node == "template" || node == "html")
                return;
            if (node == "table") {
                closeThrough(i, false);
                return;
            }
        }
    }

    // Tells whether `node` ends the outward search for `name`. The kind of name picks the rule,
    // and names without a rule stop at the first special element, so in "<span><div></span>" the
    // end tag is ignored.
    bool stopsSearch(string_view name, string_view node) const
    {
        if (among(tableParts, name))
            return node == "table" || node == "template" || node == "html";
        if (name == "table")
            return node == "template" || node == "html";
        if (among(scopedEndTags, name))
            return among(scopeBoundaries, node) || (name == "li" && (node == "ol" || node == "ul"))
                   || (name == "p" && node == "button");
        return among(specialElements, node);
    }

    // The open element an end tag of this name closes, or -1 when a browser would ignore it.
    int openInScope(string_view name) const
    {
        const bool heading = among(headings, name);
        for (size_t i = m_open.size(); i-- > 0;) {
            const std::string &node = m_open[i].name;
            // The match is tested before the stop rule because the wanted element may itself be a
            // boundary, such as td. For "<h1>a</h2>" this finds the h1, and closeThrough() writes
            // "</h1>" from the stack's own name.
            if (node == name || (heading && among(headings, node)))
                return int(i);
            if (stopsSearch(name, node))
                return -1;
        }
        return -1;
    }
};

} // namespace

// The result owns its bytes, so the input is needed only during the call. With a maxDepth of 0
// just text and void elements come through.
QByteArray balanced(string_view html, int maxDepth)
{
    return Balancer(html, maxDepth).run();
}

} // namespace htmlsafe
