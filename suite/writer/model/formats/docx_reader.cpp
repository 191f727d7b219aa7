// DOCX from any word processor: paragraph styles (headings, quotations, code), runs with
// their marks, lists with their levels, tables with merged cells, pictures from inside
// the file as data URLs, links and footnotes. Elements are matched by their local name, so
// a file that picked other namespace prefixes reads the same.
#include "docx_parts.h"
#include "docx_running.h"

#include "suite/common/richtext/model/block_algorithms.h"
#include "suite/common/richtext/model/url_policy.h"
#include "suite/common/zip/zip_archive.h"

#include <QHash>
#include <QJsonArray>
#include <pugixml.hpp>

#include <cmath>

namespace writer::docx {
namespace {

using richtext::makeMark;
using richtext::makeNode;
using richtext::makeText;
using richtext::Mark;
using richtext::Node;
using pugi::xml_node;

// Returns a view into pugixml's own buffer, so it is valid only while the document lives. "w:p"
// gives "p", and a name without a colon comes back whole.
std::string_view localName(const char *name)
{
    const std::string_view n(name);
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The type test comes first, so text, comments and the null node match no name.
bool is(const xml_node &node, std::string_view name) { return node.type() == pugi::node_element && localName(node.name()) == name; }

// Looks at direct children and returns the first match. With no match the result is pugixml's null
// node, which has no children or attributes itself; that is why calls can be nested, as in
// child(child(p, "a"), "b"), and tested once at the end.
xml_node child(const xml_node &node, std::string_view name)
{
    for (xml_node c : node.children())
        if (is(c, name))
            return c;
    return {};
}

// An absent attribute and one with an empty value both come back as an empty string, so callers
// can test with isEmpty() alone. The first attribute with that local name wins, whatever its
// prefix.
QString attr(const xml_node &node, std::string_view name)
{
    for (const pugi::xml_attribute a : node.attributes())
        if (localName(a.name()) == name)
            return QString::fromUtf8(a.value());
    return {};
}

QString val(const xml_node &node) { return attr(node, "val"); }

// A toggle such as <w:b/>, <w:b w:val="0"/>: on unless it says otherwise.
bool toggle(const xml_node &parent, std::string_view name)
{
    const xml_node node = child(parent, name);
    if (!node)
        return false;
    const QString v = val(node);
    // "none" is here for underlining, whose value is a line style rather than a yes or no: any
    // style counts as on, <w:u w:val="none"/> as off.
    return v.isEmpty() || (v != QLatin1String("0") && v != QLatin1String("false") && v != QLatin1String("none"));
}

// Resolves a relationship target to a path inside the archive. With base "word/document.xml",
// "../media/x.png" starts from [word], drops it and gives "media/x.png"; a leading slash starts
// from the root. An empty result means the target is unusable, and callers test for that.
QString joined(const QString &base, const QString &target)
{
    // "media/x.png" against "word/document.xml"; a path that climbs out is no path.
    QStringList parts = target.startsWith(u'/') ? QStringList() : base.section(u'/', 0, -2, QString::SectionSkipEmpty).split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : target.split(u'/', Qt::SkipEmptyParts)) {
        // The braceless inner if owns the first else, the one with removeLast(); the last else
        // belongs to the test for "..". Keep that pairing when adding a branch.
        if (part == QLatin1String(".."))
            if (parts.isEmpty())
                return {};
            else
                parts.removeLast();
        else if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(u'/');
}

// Maps the named highlight colours to paler shades. A name that is not listed looks up as an empty
// string, which runMarks() treats as no highlight.
const QHash<QString, QString> &highlightColours()
{
    static const QHash<QString, QString> colours{
        {QStringLiteral("yellow"), QStringLiteral("#fef08a")}, {QStringLiteral("green"), QStringLiteral("#bbf7d0")},
        {QStringLiteral("cyan"), QStringLiteral("#a5f3fc")},   {QStringLiteral("magenta"), QStringLiteral("#f5d0fe")},
        {QStringLiteral("blue"), QStringLiteral("#bfdbfe")},   {QStringLiteral("red"), QStringLiteral("#fecaca")},
        {QStringLiteral("lightGray"), QStringLiteral("#e5e7eb")}, {QStringLiteral("darkYellow"), QStringLiteral("#fde68a")},
    };
    return colours;
}

// What a style says itself, without what it inherits. Inheritance is worked out on demand by
// walking basedOn in styleChain().
struct Style
{
    QString name;    // lower case: "heading 1"
    QString basedOn;
    // Counted from 0, so 0 stands for heading 1; -1 means the style sets no outline level.
    int outline = -1;
    // The list the style puts its paragraphs in; empty when it names none.
    QString numId;
    int ilvl = 0;
    bool monospace = false;
};

// One of the nine levels of a numbering. The defaults describe a plain bullet, which is also what
// a paragraph gets when its numbering id is unknown.
struct ListLevel
{
    bool ordered = false;
    bool hidden = false; // "none": no number, no bullet
    // The letter or roman type for an ordered list; empty for plain decimal numbers and for any
    // format that is not mapped.
    QString kind; // "", "a", "A", "i", "I"
    int start = 1;
};

struct Marks
{
    QList<Mark> marks;
    // Set for vanished text. run() then drops the whole run rather than carrying a mark for it.
    bool hidden = false;
};

// Reads one file and keeps the state of that reading in its members: lists being filled, a waiting
// drop cap, notes met so far. read() does not reset them, so each instance is meant for a single
// call.
class DocxReader
{
public:
    explicit DocxReader(const QByteArray &bytes) : m_zip(bytes) {}

    // The order matters. Relationships and styles come first because runs look them up, also the
    // runs inside footnotes; footnote texts must be there before the body is walked, since a
    // reference without a stored text is dropped. Styles, numbering and footnotes are optional,
    // while a missing main part or body fails the read.
    ReadResult read()
    {
        if (!m_zip.ok())
            return ReadResult::failure(m_zip.refusal());
        m_main = mainPart();
        // Owns the tree that every xml_node taken from the body points into, so it has to outlive
        // the walk and the section lookups below.
        pugi::xml_document document;
        if (const QString why = load(m_main, document); !why.isEmpty())
            return ReadResult::failure(why);
        m_rels = relationships(m_main);
        readStyles();
        readNumbering();
        readFootnotes();
        const xml_node body = child(child(document, "document"), "body");
        if (!body)
            return ReadResult::failure(QStringLiteral("it holds no document body"));
        // The this-> is needed: the new variable hides the method of the same name already in its
        // own initialiser.
        QList<Node> blocks = this->blocks(body);
        // blocks() stops early once the archive refuses to go on. Without this second test the
        // half-read body would be returned as a success.
        if (!m_zip.ok())
            return ReadResult::failure(m_zip.refusal());
        closeLists(blocks);
        numberHeadings(blocks);
        // An empty body still yields a document with one block, an empty paragraph.
        if (blocks.isEmpty())
            blocks.append(makeNode(QStringLiteral("paragraph")));
        // The tree goes out as JSON and comes back through nodeFromJson(), so the caller receives
        // the node built there, and a structure it rejects becomes a failure with its reason.
        richtext::ReadResult checked = richtext::nodeFromJson(makeNode(QStringLiteral("doc"), {}, blocks).toJson());
        if (!checked.node)
            return ReadResult::failure(QStringLiteral("its structure cannot be read (%1)").arg(checked.error));
        SideTexts side;
        // A sectPr directly under the body describes the last section; those of earlier sections
        // sit inside paragraphs and are not looked at here.
        side.header = running(child(child(body, "sectPr"), "headerReference"), "hdr");
        side.footer = running(child(child(body, "sectPr"), "footerReference"), "ftr");
        // Filled while the body was walked, so it can be taken only after blocks() has run.
        side.footnotes = m_notes;
        return {std::move(checked.node), {}, side};
    }

private:
    // Why a part cannot be read as XML, or empty.
    QString load(const QString &part, pugi::xml_document &doc)
    {
        // A missing result has two causes: the part does not exist, or the archive gave up.
        // m_zip.ok() tells them apart so that the message names the right one.
        const std::optional<QByteArray> bytes = m_zip.read(part);
        if (!bytes)
            return m_zip.ok() ? QStringLiteral("it lacks the part %1").arg(part) : m_zip.refusal();
        // Entities declared in a DTD are how XML reaches outside files and blows up memory.
        if (bytes->contains("<!DOCTYPE") || bytes->contains("<!ENTITY"))
            return QStringLiteral("its part %1 declares a document type, which no DOCX does").arg(part);
        // load_buffer() makes its own copy, so the bytes may go when this method returns; the
        // nodes then live as long as the caller's document.
        if (!doc.load_buffer(bytes->constData(), size_t(bytes->size()), pugi::parse_default & ~pugi::parse_doctype))
            return QStringLiteral("its part %1 is not well-formed XML").arg(part);
        return {};
    }

    // Asks the package relationships where the main part is. Only the end of the type is compared,
    // because the transitional and strict forms of DOCX use different addresses before it. If the
    // relationships are unreadable or name nothing usable, the customary path is tried, and load()
    // in read() reports it if that is missing too.
    QString mainPart()
    {
        pugi::xml_document rels;
        if (load(QStringLiteral("_rels/.rels"), rels).isEmpty())
            for (xml_node rel : child(rels, "Relationships").children())
                if (attr(rel, "Type").endsWith(QLatin1String("/officeDocument")))
                    if (const QString part = joined(QString(), attr(rel, "Target")); !part.isEmpty())
                        return part;
        return QStringLiteral("word/document.xml");
    }

    struct Relationship
    {
        // A path inside the archive for an internal target, as joined() made it; for an external
        // one, the address exactly as written.
        QString target;
        bool external;
    };

    QHash<QString, Relationship> relationships(const QString &part)
    {
        QHash<QString, Relationship> out;
        pugi::xml_document rels;
        // The relationships of a part sit in a _rels folder beside it: "word/document.xml" gives
        // "word/_rels/document.xml.rels".
        const QString path = part.section(u'/', 0, -2) + QStringLiteral("/_rels/") + part.section(u'/', -1) + QStringLiteral(".rels");
        // A part without relationships is legitimate, so this gives an empty map and no failure.
        if (!m_zip.contains(path) || !load(path, rels).isEmpty())
            return out;
        for (xml_node rel : child(rels, "Relationships").children()) {
            const bool external = attr(rel, "TargetMode") == QLatin1String("External");
            out.insert(attr(rel, "Id"), {external ? attr(rel, "Target") : joined(part, attr(rel, "Target")), external});
        }
        return out;
    }

    // Fills m_styles by style id. Without a readable styles part the map stays empty and each
    // paragraph is judged by its own properties alone.
    void readStyles()
    {
        pugi::xml_document doc;
        if (!m_zip.contains(QStringLiteral("word/styles.xml")) || !load(QStringLiteral("word/styles.xml"), doc).isEmpty())
            return;
        for (xml_node s : child(doc, "styles").children()) {
            if (!is(s, "style"))
                continue;
            Style style;
            // Lower case lets "Heading 1" and "heading 1" compare alike. Decisions rest on this
            // name, while paragraphs and runs refer to the style by the id used as the key below.
            style.name = val(child(s, "name")).toLower();
            style.basedOn = val(child(s, "basedOn"));
            const xml_node pPr = child(s, "pPr");
            // Stored without a range check; paragraph() uses values from 0 to 5 and ignores the
            // others.
            if (const xml_node outline = child(pPr, "outlineLvl"))
                style.outline = val(outline).toInt();
            if (const xml_node numPr = child(pPr, "numPr")) {
                style.numId = val(child(numPr, "numId"));
                style.ilvl = val(child(numPr, "ilvl")).toInt();
            }
            style.monospace = isMonospace(attr(child(child(s, "rPr"), "rFonts"), "ascii"));
            m_styles.insert(attr(s, "styleId"), style);
        }
    }

    // Matches by substring in any letter case, so "Courier New" is caught by "courier" and "DejaVu
    // Sans Mono" by "mono". An empty family is not monospace.
    static bool isMonospace(const QString &family)
    {
        static const QStringList mono{QStringLiteral("courier"), QStringLiteral("consolas"), QStringLiteral("mono"),
                                      QStringLiteral("menlo"), QStringLiteral("monaco"), QStringLiteral("source code")};
        const QString f = family.toLower();
        return !f.isEmpty() && std::any_of(mono.cbegin(), mono.cend(), [&](const QString &m) { return f.contains(m); });
    }

    // The style and the ones it is based on, nearest first.
    QList<const Style *> styleChain(QString id) const
    {
        // The pointers lead into m_styles, so they hold only while nothing is inserted there;
        // readStyles() has finished by the time this is used.
        QList<const Style *> chain;
        // The limit of 20 ends the walk when styles are based on each other in a circle, as with A
        // on B and B on A.
        while (!id.isEmpty() && chain.size() < 20) {
            const auto it = m_styles.constFind(id);
            if (it == m_styles.cend())
                break;
            chain.append(&*it);
            id = it->basedOn;
        }
        return chain;
    }

    // Works in two passes. Abstract numberings describe the levels; the num elements, whose ids
    // the paragraphs use, point to one of them and may change its start values. The abstracts are
    // all read first so that each num finds its own.
    void readNumbering()
    {
        pugi::xml_document doc;
        if (!m_zip.contains(QStringLiteral("word/numbering.xml")) || !load(QStringLiteral("word/numbering.xml"), doc).isEmpty())
            return;
        QHash<QString, QList<ListLevel>> abstracts;
        const xml_node numbering = child(doc, "numbering");
        for (xml_node a : numbering.children()) {
            if (!is(a, "abstractNum"))
                continue;
            // Nine default levels, so a level the file leaves out reads as a bullet and an index
            // from 0 to 8 is in range.
            QList<ListLevel> levels(9);
            for (xml_node lvl : a.children()) {
                if (!is(lvl, "lvl"))
                    continue;
                const int i = attr(lvl, "ilvl").toInt();
                if (i < 0 || i > 8)
                    continue;
                const QString format = val(child(lvl, "numFmt"));
                ListLevel &level = levels[i];
                // Any named format other than "bullet" and "none" counts as ordered, also those
                // without a kind below; they show as plain numbers. A level with no format is a
                // bullet.
                level.ordered = !format.isEmpty() && format != QLatin1String("bullet") && format != QLatin1String("none");
                level.hidden = format == QLatin1String("none");
                level.kind = format == QLatin1String("lowerLetter")   ? QStringLiteral("a")
                             : format == QLatin1String("upperLetter") ? QStringLiteral("A")
                             : format == QLatin1String("lowerRoman")  ? QStringLiteral("i")
                             : format == QLatin1String("upperRoman")  ? QStringLiteral("I")
                                                                      : QString();
                if (const xml_node start = child(lvl, "start"))
                    level.start = val(start).toInt();
            }
            abstracts.insert(attr(a, "abstractNumId"), levels);
        }
        for (xml_node n : numbering.children()) {
            if (!is(n, "num"))
                continue;
            // A copy for this num alone: a start overridden below does not reach other nums built
            // on the same abstract. An unknown abstract gives nine plain bullets, which keeps the
            // indexing valid.
            QList<ListLevel> levels = abstracts.value(val(child(n, "abstractNumId")), QList<ListLevel>(9));
            for (xml_node o : n.children())
                if (is(o, "lvlOverride")) {
                    const int i = attr(o, "ilvl").toInt();
                    // With a startOverride of 5 at level 0, this list begins at 5 while its
                    // abstract keeps its own start.
                    if (const xml_node start = child(o, "startOverride"); start && i >= 0 && i < 9)
                        levels[i].start = val(start).toInt();
                }
            m_numbering.insert(attr(n, "numId"), levels);
        }
    }

    // Keeps the text of each note by id. Numbers are not given here but in runParts(), when a
    // reference in the body is met, so notes that nothing refers to do not appear.
    void readFootnotes()
    {
        const QString part = QStringLiteral("word/footnotes.xml");
        pugi::xml_document doc;
        if (!m_zip.contains(part) || !load(part, doc).isEmpty())
            return;
        for (xml_node note : child(doc, "footnotes").children()) {
            if (!is(note, "footnote") || !attr(note, "type").isEmpty())
                continue; // separators
            QList<Node> inlines;
            for (xml_node p : note.children())
                if (is(p, "p")) {
                    // A note becomes a single line, so its paragraphs are joined by a space.
                    if (!inlines.isEmpty())
                        inlines.append(makeText(QStringLiteral(" ")));
                    inlines += paragraphInlines(p);
                }
            // Pictures and breaks have no place in a note's line; its own number is written again by us.
            inlines.removeIf([](const Node &n) { return n.type == QLatin1String("image") || n.type == QLatin1String("pageBreak"); });
            // The note's own mark reads as nothing but usually leaves a space after it. Leading
            // blank pieces go first, so that the text trimmed next is the first real one.
            while (!inlines.isEmpty() && inlines.first().isText() && inlines.first().text.trimmed().isEmpty())
                inlines.removeFirst();
            if (!inlines.isEmpty() && inlines.first().isText())
                inlines.first().text = inlines.first().text.trimmed();
            m_footnoteText.insert(attr(note, "id"), inlines);
        }
    }

    // The default header or footer the section names.
    QString running(const xml_node &reference, const char *rootName)
    {
        const auto it = m_rels.constFind(attr(reference, "id"));
        pugi::xml_document doc;
        // A header or footer that is missing, linked from outside or unreadable gives an empty
        // text; it does not fail the document.
        if (it == m_rels.constEnd() || it->external || !m_zip.contains(it->target) || !load(it->target, doc).isEmpty())
            return {};
        return docx::runningText(child(doc, rootName));
    }

    // Headings numbered by their outline come back as the legal numbering of every heading.
    void numberHeadings(QList<Node> &blocks)
    {
        // Two passes, since a heading's number depends on the levels of those before it. The first
        // collects all levels and looks for one numbered heading; the second hands out the numbers
        // in the same order.
        QList<int> levels;
        bool numbered = false;
        for (const Node &block : std::as_const(blocks))
            if (block.type == QLatin1String("heading")) {
                levels.append(block.attr(QLatin1String("level")).toInt(1));
                // Tests for the presence of a string, not its content: textBlock() leaves an empty
                // one as the sign that the heading was numbered.
                numbered = numbered || block.attrs.value(QLatin1String("legalNumber")).isString();
            }
        if (!numbered)
            return;
        const QStringList numbers = richtext::legalNumbers(levels);
        qsizetype i = 0;
        for (Node &block : blocks)
            if (block.type == QLatin1String("heading"))
                block.attrs.insert(QStringLiteral("legalNumber"), numbers.value(i++));
    }

    // ---- blocks

    QList<Node> blocks(const xml_node &parent)
    {
        QList<Node> out;
        for (xml_node node : parent.children()) {
            // Reading a picture can make the archive refuse further work; read() then turns the
            // shortened result into a failure.
            if (!m_zip.ok())
                break;
            if (is(node, "p")) {
                paragraph(node, out);
            } else if (is(node, "tbl")) {
                // Has to happen before table() runs. The cells are read by blocks() too, which
                // closes whatever is in m_open into its own result, so a list still open here
                // would end up inside the first cell.
                closeLists(out);
                out.append(table(node));
            } else if (is(node, "sdt")) {
                // A list open before the wrapper can go on inside it. It is closed at the latest
                // when the inner call ends, and lands in the inner result, which is appended here,
                // so the order holds.
                out += blocks(child(node, "sdtContent"));
            } else if (is(node, "customXml") || is(node, "ins") || is(node, "smartTag")) {
                // Tracked insertions are read as ordinary text. Tracked deletions match no branch
                // and drop out.
                out += blocks(node);
            }
        }
        closeLists(out);
        return out;
    }

    // A list still being filled. In m_open the entry at index i has level i, because listItem()
    // opens the levels one by one and only the last is ever taken off.
    struct OpenList
    {
        QString numId;
        int level;
        Node list;
    };

    // Lists being filled, outermost first; finished into `out` when a paragraph leaves them.
    QList<OpenList> m_open;
    // The left indent of the latest list item, by which placeBlock() recognises a further
    // paragraph of it; -1 when there is none to compare with.
    int m_lastItemIndent = -1;

    void closeLists(QList<Node> &out)
    {
        while (!m_open.isEmpty())
            closeInnermost(out);
        m_lastItemIndent = -1;
    }

    // Moves the deepest open list to where it belongs: into the last item of the list around it,
    // or into the result if it was the outermost.
    void closeInnermost(QList<Node> &out)
    {
        OpenList inner = m_open.takeLast();
        if (m_open.isEmpty()) {
            out.append(inner.list);
            return;
        }
        Node &parent = m_open.last().list;
        // A file may start at a deep level. If the first item is at level 2, the lists for levels
        // 0 and 1 have no items yet, so each gets an empty one to hold the nested list.
        if (parent.content.isEmpty())
            parent.content.append(makeNode(QStringLiteral("listItem"), {}, {makeNode(QStringLiteral("paragraph"))}));
        parent.content.last().content.append(inner.list);
    }

    // Decides what a paragraph is (heading, quotation, code, list item, rule or plain text), reads
    // its runs, and cuts it where a picture or page break stands. textBlock() builds each piece
    // and placeBlock() puts it in its place. Properties on the paragraph come first for numbering;
    // for headings the styles do.
    void paragraph(const xml_node &p, QList<Node> &out)
    {
        const xml_node pPr = child(p, "pPr");
        const QString styleId = val(child(pPr, "pStyle"));
        const QList<const Style *> chain = styleChain(styleId);
        int heading = 0;
        bool quote = false, code = false;
        QString numId = val(child(child(pPr, "numPr"), "numId"));
        int ilvl = val(child(child(pPr, "numPr"), "ilvl")).toInt();
        // A numPr on the paragraph itself counts even before its id is known, and keeps the loop
        // below from taking the numbering of a style.
        bool numbered = child(pPr, "numPr");
        for (const Style *s : chain) {
            // The nearest style that gives a level decides. "heading 2" gives mid(8) = "2", so
            // level 2; an outline of 2 gives level 3. Quotation and code, in contrast, hold if any
            // style in the chain says so.
            if (!heading) {
                if (s->name.startsWith(QLatin1String("heading ")))
                    heading = s->name.mid(8).toInt();
                else if (s->name == QLatin1String("title"))
                    heading = 1;
                else if (s->name == QLatin1String("subtitle"))
                    heading = 2;
                else if (s->outline >= 0 && s->outline < 6)
                    heading = s->outline + 1;
            }
            quote = quote || s->name.contains(QLatin1String("quote")) || s->name == QLatin1String("quotations");
            code = code || s->name == QLatin1String("code") || s->name.contains(QLatin1String("preformatted")) || s->name.contains(QLatin1String("source")) || s->monospace;
            if (!numbered && !s->numId.isEmpty()) {
                numId = s->numId;
                ilvl = s->ilvl;
                numbered = true;
            }
        }
        // The paragraph's own outline level is used when no style made it a heading. Level 0 gives
        // heading 1; 6 and above, among them 9 for body text, give none.
        if (const xml_node outline = child(pPr, "outlineLvl"); outline && !heading && val(outline).toInt() < 6)
            heading = val(outline).toInt() + 1;
        // A style such as "heading 8" gives 8 above and is brought down to 6, the deepest level
        // used here.
        heading = qBound(0, heading, 6);
        // Headings numbered by their outline, numbering switched off and levels without a
        // number (an outline of headings) are no lists.
        if (numId == QLatin1String("0") || heading > 0 || m_numbering.value(numId, QList<ListLevel>(9)).value(qBound(0, ilvl, 8)).hidden)
            numbered = false;

        QList<Node> inlines = paragraphInlines(p);
        if (const QString drop = attr(child(pPr, "framePr"), "dropCap"); drop == QLatin1String("drop") || drop == QLatin1String("margin")) {
            // The letter of a drop cap: it starts the next paragraph.
            m_dropCap += inlines;
            return;
        }
        // Only plain paragraphs are marked as starting with a drop cap. The letter is put back in
        // front of the text in any case, so "O" followed by "nce" still reads "Once" in a heading
        // or list item.
        const bool dropCap = !m_dropCap.isEmpty() && !heading && !numbered;
        if (!m_dropCap.isEmpty()) {
            inlines = m_dropCap + inlines;
            richtext::joinTexts(inlines);
            m_dropCap.clear();
        }
        // Headings have just been ruled out as list items, but their numId is still there and
        // tells whether they carried a number. textBlock() reads this flag and the next one, so
        // both are set anew before any piece is built.
        m_headingNumbered = heading > 0 && !numId.isEmpty() && numId != QLatin1String("0")
                            && !m_numbering.value(numId, QList<ListLevel>(9)).value(qBound(0, ilvl, 8)).hidden;
        m_paragraphDropCap = dropCap;
        // The break becomes a block before the paragraph, and an empty paragraph leaves nothing
        // else behind. List items are left out because a block between them would end the list.
        if (toggle(pPr, "pageBreakBefore") && !numbered) {
            closeLists(out);
            out.append(makeNode(QStringLiteral("pageBreak")));
            if (inlines.isEmpty())
                return;
        }
        // An empty paragraph with a bottom border is how word processors draw a line across the
        // page.
        if (inlines.isEmpty() && child(child(pPr, "pBdr"), "bottom") && !numbered) {
            closeLists(out);
            out.append(makeNode(QStringLiteral("horizontalRule")));
            return;
        }
        // Pictures and page breaks are blocks of their own: they cut the paragraph.
        QList<Node> piece;
        // "first" makes at most one piece the list item. "emitted" tells an empty paragraph, which
        // still needs a block, from one that held just a picture. A bulleted "A, picture, B" gives
        // a list with A, then the picture, then B as a plain paragraph.
        bool first = true, emitted = false;
        const auto emitPiece = [&] {
            placeBlock(textBlock(piece, pPr, heading, code), first && numbered, numId, ilvl, pPr, quote, code, first, out);
            piece.clear();
            first = false;
            emitted = true;
        };
        for (const Node &node : inlines) {
            if (node.type != QLatin1String("image") && node.type != QLatin1String("pageBreak")) {
                piece.append(node);
                continue;
            }
            // A numbered paragraph that begins with a picture gets an empty item first, so that
            // its place in the list is not lost.
            if (!piece.isEmpty() || (first && numbered))
                emitPiece();
            // Open lists are not in the result yet, so without this the picture would come out
            // ahead of them.
            closeLists(out);
            out.append(node);
            emitted = true;
            first = false;
        }
        if (!piece.isEmpty() || !emitted)
            emitPiece();
    }

    // Tries the cases in order: a new list item, a further paragraph of the last item, a code line
    // joined to the block above, a quotation, and anything else as it is. All but the first two
    // close the open lists first.
    void placeBlock(const Node &block, bool item, const QString &numId, int ilvl, const xml_node &pPr, bool quote, bool code,
                    bool first, QList<Node> &out)
    {
        if (item) {
            // Once an item has been placed, the innermost open list holds at least one, and the
            // next branch relies on that when it takes the last item without a test.
            listItem(block, numId, ilvl, pPr, out);
        } else if (!m_open.isEmpty() && first && indentOf(pPr) >= 0 && indentOf(pPr) == m_lastItemIndent) {
            // A further paragraph of the item above.
            m_open.last().list.content.last().content.append(block);
        } else {
            closeLists(out);
            if (code && !quote && !out.isEmpty() && out.last().type == QLatin1String("codeBlock")) {
                // Code written a line per paragraph is one block.
                Node &last = out.last();
                // An empty code paragraph adds just the line break, so blank lines survive: "a",
                // "" and "b" become "a\n\nb".
                last.content = {makeText(last.textContent() + QLatin1Char('\n') + block.textContent())};
            } else if (quote) {
                // Quoted paragraphs in a row share one quotation.
                if (!out.isEmpty() && out.last().type == QLatin1String("blockquote"))
                    out.last().content.append(block);
                else
                    out.append(makeNode(QStringLiteral("blockquote"), {}, {block}));
            } else {
                out.append(block);
            }
        }
    }

    // Gives the indent in twips, or -1 when none is written, which differs from an indent of 0.
    // Newer files say "start" where others say "left".
    static int indentOf(const xml_node &pPr)
    {
        const xml_node ind = child(pPr, "ind");
        if (!ind)
            return -1;
        const QString left = attr(ind, "left").isEmpty() ? attr(ind, "start") : attr(ind, "left");
        return left.isEmpty() ? -1 : left.toInt();
    }

    // Takes the inlines as a copy because joining changes them. Besides its arguments it depends
    // on m_headingNumbered and m_paragraphDropCap, which paragraph() sets beforehand.
    Node textBlock(QList<Node> inlines, const xml_node &pPr, int heading, bool code)
    {
        if (code) {
            QString text;
            // Code keeps bare text: marks are dropped, line breaks become newlines and other
            // inlines vanish. Without any text the block stays without children.
            for (const Node &n : inlines)
                text += n.isText() ? n.text : n.type == QLatin1String("hardBreak") ? QStringLiteral("\n") : QString();
            return makeNode(QStringLiteral("codeBlock"), {}, text.isEmpty() ? QList<Node>() : QList<Node>{makeText(text)});
        }
        richtext::joinTexts(inlines);
        QJsonObject attrs;
        // Left alignment is the default and gets no attribute.
        const QString jc = val(child(pPr, "jc"));
        if (jc == QLatin1String("center"))
            attrs.insert(QStringLiteral("textAlign"), QStringLiteral("center"));
        else if (jc == QLatin1String("right") || jc == QLatin1String("end"))
            attrs.insert(QStringLiteral("textAlign"), QStringLiteral("right"));
        else if (jc == QLatin1String("both") || jc == QLatin1String("distribute"))
            attrs.insert(QStringLiteral("textAlign"), QStringLiteral("justify"));
        if (const xml_node spacing = child(pPr, "spacing")) {
            // Spacing is written in twentieths of a point, so 240 becomes "12".
            if (const QString before = attr(spacing, "before"); !before.isEmpty() && before.toInt() > 0)
                attrs.insert(QStringLiteral("spaceBefore"), QString::number(before.toInt() / 20.0));
            if (const QString after = attr(spacing, "after"); !after.isEmpty() && after.toInt() > 0)
                attrs.insert(QStringLiteral("spaceAfter"), QString::number(after.toInt() / 20.0));
            const QString line = attr(spacing, "line");
            const QString rule = attr(spacing, "lineRule");
            // Under the automatic rule the value counts 240ths of a line: 360 gives "1.5", and 240
            // is single spacing and needs no attribute. Under the other rules it is a length,
            // which does not fit a factor, so it is left out.
            if (!line.isEmpty() && (rule.isEmpty() || rule == QLatin1String("auto")) && line.toInt() != 240)
                attrs.insert(QStringLiteral("lineHeight"), QString::number(line.toInt() / 240.0));
        }
        if (const xml_node borders = child(pPr, "pBdr")) {
            const bool top = child(borders, "top"), bottom = child(borders, "bottom"), left = child(borders, "left"),
                       right = child(borders, "right");
            // The first match wins, so the order counts: top and bottom with left but without
            // right gives "topbottom".
            const QString sides = top && bottom && left && right ? QStringLiteral("all")
                                  : top && bottom                ? QStringLiteral("topbottom")
                                  : top                          ? QStringLiteral("top")
                                  : bottom                       ? QStringLiteral("bottom")
                                  : left                         ? QStringLiteral("left")
                                  : right                        ? QStringLiteral("right")
                                                                 : QString();
            if (!sides.isEmpty())
                attrs.insert(QStringLiteral("paragraphBorder"), sides);
        }
        if (heading > 0) {
            attrs.insert(QStringLiteral("level"), heading);
            if (m_headingNumbered)
                attrs.insert(QStringLiteral("legalNumber"), QString()); // numbered once all headings are read
            return makeNode(QStringLiteral("heading"), attrs, inlines);
        }
        if (m_paragraphDropCap) {
            attrs.insert(QStringLiteral("dropCap"), true);
            // Cleared once used, so that when a picture cuts the paragraph, only its first text
            // piece carries the drop cap.
            m_paragraphDropCap = false;
        }
        // Indents of quotations and list items belong to them, not to the paragraph.
        const int indent = indentOf(pPr);
        if (indent > 0 && !child(pPr, "numPr") && !isQuoteStyle(val(child(pPr, "pStyle"))))
            attrs.insert(QStringLiteral("indent"), qBound(0, int(std::lround(indent / double(kTwipsPerIndent))), 8));
        return makeNode(QStringLiteral("paragraph"), attrs, inlines);
    }

    bool isQuoteStyle(const QString &styleId) const
    {
        for (const Style *s : styleChain(styleId))
            if (s->name.contains(QLatin1String("quote")))
                return true;
        return false;
    }

    // Makes m_open end in a list at the level of this item, then appends the item to it.
    void listItem(const Node &block, const QString &numId, int ilvl, const xml_node &pPr, QList<Node> &out)
    {
        ilvl = qBound(0, ilvl, 8);
        const ListLevel level = m_numbering.value(numId, QList<ListLevel>(9)).value(ilvl);
        // Leave lists deeper than this item, and a list of another numbering at its level.
        while (!m_open.isEmpty() && (m_open.last().level > ilvl || (m_open.last().level == ilvl && m_open.last().numId != numId)))
            closeInnermost(out);
        // Opens one list per missing level. With nothing open and an item at level 2, lists for 0,
        // 1 and 2 are made, each with the format of its own level.
        while (m_open.isEmpty() || m_open.last().level < ilvl) {
            const int at = m_open.isEmpty() ? 0 : m_open.last().level + 1;
            const ListLevel l = at == ilvl ? level : m_numbering.value(numId, QList<ListLevel>(9)).value(at);
            // Attributes are written only when they differ from a plain list: lower-case letters
            // from 3 give start 3 and type "a", decimal numbers from 1 give none.
            Node list = l.ordered ? makeNode(QStringLiteral("orderedList"), l.start != 1 || !l.kind.isEmpty()
                                                                                   ? QJsonObject{{QStringLiteral("start"), l.start},
                                                                                                 {QStringLiteral("type"), l.kind.isEmpty() ? QJsonValue() : QJsonValue(l.kind)}}
                                                                                   : QJsonObject{})
                                  : makeNode(QStringLiteral("bulletList"));
            m_open.append({numId, at, list});
        }
        Node itemBlock = block;
        Node &list = m_open.last().list;
        // "☐ " and "☒ " before a bullet's text: a task.
        const QString text = itemBlock.textContent();
        const bool task = !level.ordered && (text.startsWith(QStringLiteral("☐ ")) || text.startsWith(QStringLiteral("☒ ")));
        // A bullet list changes into a task list only while it is empty. If ordinary bullets came
        // first, the list stays as it is and the sign remains in the text.
        if (task && list.type == QLatin1String("bulletList") && list.content.isEmpty())
            list = makeNode(QStringLiteral("taskList"));
        if (list.type == QLatin1String("taskList") && task) {
            Node &first = itemBlock.content.first();
            const bool checked = first.text.startsWith(QStringLiteral("☒"));
            // Removes the sign and the space after it, one UTF-16 unit each. A text left empty by
            // this is taken out.
            first.text = first.text.mid(2);
            if (first.text.isEmpty())
                itemBlock.content.removeFirst();
            list.content.append(makeNode(QStringLiteral("taskItem"), {{QStringLiteral("checked"), checked}}, {itemBlock}));
        } else {
            // An item without a sign in a task list still has to be a task item; it is written
            // without a checked state.
            list.content.append(makeNode(list.type == QLatin1String("taskList") ? QStringLiteral("taskItem") : QStringLiteral("listItem"), {}, {itemBlock}));
        }
        m_lastItemIndent = indentOf(pPr);
    }

    // Walks rows and cells while counting grid columns, not cells, because merged cells make the
    // two differ. A cell that continues a vertical merge adds no cell of its own but lengthens the
    // one where the merge began.
    Node table(const xml_node &tbl)
    {
        QList<Node> rows;
        // Per grid column, the cell a vertical merge started in: row index and cell index.
        QHash<int, std::pair<qsizetype, qsizetype>> merging;
        bool headerRows = true;
        for (xml_node tr : tbl.children()) {
            if (!is(tr, "tr"))
                continue;
            const bool header = headerRows && child(child(tr, "trPr"), "tblHeader");
            // Header rows count only as an unbroken run from the top; after the first ordinary
            // row, a later one marked as header is ordinary too.
            headerRows = header;
            QList<Node> cells;
            int column = 0;
            for (xml_node tc : tr.children()) {
                if (!is(tc, "tc"))
                    continue;
                const xml_node tcPr = child(tc, "tcPr");
                // A missing gridSpan reads as 0 and is raised to 1, which also keeps the column
                // counter moving.
                const int span = qMax(1, val(child(tcPr, "gridSpan")).toInt());
                const xml_node vMerge = child(tcPr, "vMerge");
                // A vMerge without a value means "continue". If nothing was started in this
                // column, the cell is treated as a start instead.
                if (vMerge && val(vMerge) != QLatin1String("restart") && merging.contains(column)) {
                    const auto [r, c] = merging.value(column);
                    Node &origin = rows[r].content[c];
                    // A cell without the attribute counts as 1, so a start followed by two
                    // continuations goes to 2 and then 3.
                    origin.attrs.insert(QStringLiteral("rowspan"), origin.attr(QLatin1String("rowspan")).toInt(1) + 1);
                    // The column moves on for a swallowed cell as well, or the cells after it
                    // would be matched to the wrong merges.
                    column += span;
                    continue;
                }
                // A real cell here ends any merge that ran down this column.
                merging.remove(column);
                QJsonObject attrs;
                if (span > 1)
                    attrs.insert(QStringLiteral("colspan"), span);
                if (const xml_node width = child(tcPr, "tcW"); width && attr(width, "type") == QLatin1String("dxa")) {
                    // Widths come in twips, 1440 to the inch; at 96 pixels to the inch that is 15
                    // a pixel. A cell of 3000 over two columns is 200 pixels and gives 100 for
                    // each.
                    const double px = attr(width, "w").toDouble() / 15;
                    if (px > 0) {
                        QJsonArray widths;
                        for (int i = 0; i < span; ++i)
                            widths.append(std::round(px / span));
                        attrs.insert(QStringLiteral("colwidth"), widths);
                    }
                }
                // Cells hold full block content, nested tables included, and blocks() closes their
                // lists before it returns.
                QList<Node> content = blocks(tc);
                if (content.isEmpty())
                    content.append(makeNode(QStringLiteral("paragraph")));
                // The position the cell is about to get: its row is appended after the loop, so
                // the current sizes are the right indexes.
                if (vMerge)
                    merging.insert(column, {rows.size(), cells.size()});
                cells.append(makeNode(header ? QStringLiteral("tableHeader") : QStringLiteral("tableCell"), attrs, content));
                column += span;
            }
            if (!cells.isEmpty())
                rows.append(makeNode(QStringLiteral("tableRow"), {}, cells));
        }
        if (rows.isEmpty())
            return makeNode(QStringLiteral("paragraph"));
        return makeNode(QStringLiteral("table"), {}, rows);
    }

    // ---- inline content

    QList<Node> paragraphInlines(const xml_node &p)
    {
        QList<Node> out;
        inlines(p, {}, out);
        return out;
    }

    // Collects the runs of a paragraph or an inline wrapper in order, passing down the marks of
    // the wrappers around them. The state of a field belongs to one call.
    void inlines(const xml_node &parent, const QList<Mark> &outer, QList<Node> &out)
    {
        bool inField = false, fieldShows = false;
        QString fieldLink;
        for (xml_node node : parent.children()) {
            if (is(node, "r")) {
                // Complex fields: the instruction is hidden, what follows "separate" shows.
                if (const xml_node fld = child(node, "fldChar")) {
                    const QString kind = attr(fld, "fldCharType");
                    if (kind == QLatin1String("begin")) {
                        inField = true;
                        fieldShows = false;
                        fieldLink.clear();
                    } else if (kind == QLatin1String("separate")) {
                        fieldShows = true;
                    } else if (kind == QLatin1String("end")) {
                        inField = false;
                        fieldLink.clear();
                    }
                    continue;
                }
                if (inField && !fieldShows) {
                    const QString instruction = QString::fromUtf8(child(node, "instrText").text().get()).trimmed();
                    // The address is what stands between the first pair of quotes. Other fields
                    // leave fieldLink empty, and their shown result is kept as ordinary text.
                    if (instruction.startsWith(QLatin1String("HYPERLINK")))
                        fieldLink = instruction.section(u'"', 1, 1);
                    continue;
                }
                QList<Mark> marks = outer;
                // A refused address costs only the link; the text is still added.
                if (!fieldLink.isEmpty() && richtext::isAllowedLink(fieldLink))
                    marks.append(makeMark(QStringLiteral("link"), {{QStringLiteral("href"), fieldLink}}));
                run(node, marks, out);
            } else if (is(node, "hyperlink")) {
                QList<Mark> marks = outer;
                const Relationship rel = m_rels.value(attr(node, "id"));
                // An unknown id gives a default relationship that is not external, so a link
                // without a target, such as a jump within the document, keeps its text and gets no
                // mark.
                if (rel.external && richtext::isAllowedLink(rel.target))
                    marks.append(makeMark(QStringLiteral("link"), {{QStringLiteral("href"), rel.target}}));
                inlines(node, marks, out);
            } else if (is(node, "ins") || is(node, "smartTag") || is(node, "customXml") || is(node, "fldSimple") || is(node, "bdo")
                       || is(node, "dir")) {
                inlines(node, outer, out);
            } else if (is(node, "sdt")) {
                inlines(child(node, "sdtContent"), outer, out);
            }
            // w:del holds deleted text; bookmarks and proofing marks hold none.
        }
    }

    void run(const xml_node &r, const QList<Mark> &outer, QList<Node> &out)
    {
        const Marks marks = runMarks(child(r, "rPr"), outer);
        // A hidden run leaves nothing behind, not even its footnote references, so those do not
        // use up a number.
        if (!marks.hidden)
            runParts(r, marks, out);
    }

    void runParts(const xml_node &r, const Marks &marks, QList<Node> &out)
    {
        QString text;
        // Text is gathered across parts and written out before anything that is not text, which
        // keeps the order and avoids a node for each small part.
        const auto flush = [&] {
            if (!text.isEmpty())
                out.append(makeText(text, richtext::normalisedMarks(marks.marks)));
            text.clear();
        };
        for (xml_node part : r.children()) {
            if (is(part, "t")) {
                text += QString::fromUtf8(part.text().get());
            } else if (is(part, "tab")) {
                text += u'\t';
            } else if (is(part, "noBreakHyphen")) {
                text += u'‑';
            } else if (is(part, "br") || is(part, "cr")) {
                flush();
                out.append(makeNode(attr(part, "type") == QLatin1String("page") ? QStringLiteral("pageBreak") : QStringLiteral("hardBreak")));
            } else if (is(part, "drawing") || is(part, "pict") || is(part, "object")) {
                flush();
                picture(part, out);
            } else if (is(part, "footnoteReference")) {
                flush();
                const QString id = attr(part, "id");
                if (m_footnoteText.contains(id)) {
                    const QString noteId = QStringLiteral("fn-") + id;
                    // This text is the note's and hides the run's buffer of the same name, which
                    // flush() has just emptied.
                    const QString text = makeNode(QStringLiteral("paragraph"), {}, m_footnoteText.value(id)).textContent().simplified();
                    // Notes are numbered in the order of their references, not by their ids. With
                    // two notes stored, this one gets 3, and the size after appending is the same
                    // 3 for the reference.
                    m_notes.append({noteId, int(m_notes.size()) + 1, text});
                    out.append(makeNode(QStringLiteral("footnoteRef"), {{QStringLiteral("id"), noteId},
                                                                        {QStringLiteral("number"), int(m_notes.size())}}));
                }
            } else if (is(part, "AlternateContent")) {
                // Newer word processors wrap pictures in a choice with an older fallback: the first that is there.
                flush();
                xml_node choice = child(part, "Choice");
                // Calls itself with the same marks, since the choice holds run parts like the ones
                // handled here.
                runParts(choice ? choice : child(part, "Fallback"), marks, out);
            } else if (is(part, "sym")) {
                const uint code = attr(part, "char").toUInt(nullptr, 16);
                // Codes from F000 up are the private positions symbol fonts use, where the sign
                // depends on the font, so they are skipped. An unreadable code is 0 and falls out
                // at the lower bound.
                if (code >= 0x20 && code < 0xF000)
                    text += QChar(char16_t(code));
            }
        }
        flush();
    }

    // Adds the run's own formatting to the marks it inherits. Without run properties the inherited
    // ones are returned as they are.
    Marks runMarks(const xml_node &rPr, const QList<Mark> &outer)
    {
        Marks result;
        result.marks = outer;
        if (!rPr)
            return result;
        const QString styleId = val(child(rPr, "rStyle"));
        // The test comes first because operator[] on this map would add an empty style for an
        // unknown id.
        const Style *style = m_styles.contains(styleId) ? &m_styles[styleId] : nullptr;
        if (style && (style->monospace || style->name.contains(QLatin1String("code"))))
            result.marks.append(makeMark(QStringLiteral("code")));
        result.hidden = toggle(rPr, "vanish") || toggle(rPr, "specVanish");
        if (toggle(rPr, "b"))
            result.marks.append(makeMark(QStringLiteral("bold")));
        if (toggle(rPr, "i"))
            result.marks.append(makeMark(QStringLiteral("italic")));
        if (toggle(rPr, "u"))
            result.marks.append(makeMark(QStringLiteral("underline")));
        if (toggle(rPr, "strike") || toggle(rPr, "dstrike"))
            result.marks.append(makeMark(QStringLiteral("strike")));
        const QString vertical = val(child(rPr, "vertAlign"));
        if (vertical == QLatin1String("superscript"))
            result.marks.append(makeMark(QStringLiteral("superscript")));
        else if (vertical == QLatin1String("subscript"))
            result.marks.append(makeMark(QStringLiteral("subscript")));
        QString highlight = highlightColours().value(val(child(rPr, "highlight")));
        // Shading stands in when there is no named highlight. White is taken as no colour, and
        // "auto" is not a hex value.
        if (const QString fill = attr(child(rPr, "shd"), "fill"); highlight.isEmpty() && isHex(fill) && fill.compare(QLatin1String("FFFFFF"), Qt::CaseInsensitive) != 0)
            highlight = QLatin1Char('#') + fill.toLower();
        if (!highlight.isEmpty() && !result.marks.contains(makeMark(QStringLiteral("code"))))
            result.marks.append(makeMark(QStringLiteral("highlight"), {{QStringLiteral("color"), highlight}}));
        QJsonObject textStyle;
        const QString family = attr(child(rPr, "rFonts"), "ascii");
        // A monospace font is expressed as the code mark and not as a font family. The test inside
        // avoids a second mark when the character style already gave one.
        if (isMonospace(family)) {
            if (!result.marks.contains(makeMark(QStringLiteral("code"))))
                result.marks.append(makeMark(QStringLiteral("code")));
        } else if (!family.isEmpty()) {
            textStyle.insert(QStringLiteral("fontFamily"), family);
        }
        if (const QString colour = val(child(rPr, "color")); isHex(colour))
            textStyle.insert(QStringLiteral("color"), QLatin1Char('#') + colour.toLower());
        // Sizes are in half points: 23 becomes "11.5pt".
        if (const int size = val(child(rPr, "sz")).toInt(); size > 0)
            textStyle.insert(QStringLiteral("fontSize"), QString::number(size / 2.0) + QStringLiteral("pt"));
        if (!textStyle.isEmpty())
            result.marks.append(makeMark(QStringLiteral("textStyle"), textStyle));
        return result;
    }

    // Asks for six characters that parse as hexadecimal, which keeps out "auto" and empty values.
    static bool isHex(const QString &colour)
    {
        bool ok = false;
        colour.toUInt(&ok, 16);
        return ok && colour.size() == 6;
    }

    // Embeds a picture as a data URL. When it cannot be found, read or recognised, nothing is
    // added and the text around it goes on.
    void picture(const xml_node &drawing, QList<Node> &out)
    {
        // The first picture reference anywhere below: a:blip r:embed, or v:imagedata r:id.
        struct Finder : pugi::xml_tree_walker
        {
            QString embed, descr;
            bool for_each(xml_node &node) override
            {
                if (is(node, "blip"))
                    embed = attr(node, "embed");
                else if (is(node, "imagedata"))
                    embed = attr(node, "id");
                else if (is(node, "docPr"))
                    descr = attr(node, "descr");
                // Returning false ends the walk at the first reference. The description is still
                // found in a drawing, because docPr stands before the picture data there.
                return embed.isEmpty();
            }
        } finder;
        xml_node root = drawing;
        root.traverse(finder);
        const QString relId = finder.embed, alt = finder.descr;
        const Relationship rel = m_rels.value(relId);
        // Only what the file holds: a linked picture would be a request to somewhere else.
        if (relId.isEmpty() || rel.external || rel.target.isEmpty())
            return;
        const std::optional<QByteArray> bytes = m_zip.read(rel.target);
        if (!bytes)
            return;
        // The type is judged from the bytes, not from the file name, and an unrecognised one drops
        // the picture.
        const QString mime = imageMime(*bytes);
        if (mime.isEmpty())
            return;
        QJsonObject attrs{{QStringLiteral("src"), QStringLiteral("data:%1;base64,%2").arg(mime, QString::fromLatin1(bytes->toBase64()))}};
        if (!alt.isEmpty())
            attrs.insert(QStringLiteral("alt"), alt);
        out.append(makeNode(QStringLiteral("image"), attrs));
    }

    zipfile::Reader m_zip;
    // Path of the main part; its internal relationship targets are resolved against it.
    QString m_main;
    QHash<QString, Relationship> m_rels;
    QHash<QString, Style> m_styles;
    // By numbering id, nine levels each. Lookups pass nine default levels for an unknown id, so
    // its paragraphs become bullets.
    QHash<QString, QList<ListLevel>> m_numbering;
    // By the id in the file, not by the number shown.
    QHash<QString, QList<Node>> m_footnoteText;
    QList<Node> m_dropCap;         // a drop cap's letter waiting for its paragraph
    bool m_paragraphDropCap = false; // the paragraph being read starts with one
    bool m_headingNumbered = false;  // the heading being read is numbered
    QList<FootnoteEntry> m_notes; // one per reference, in their order
};

} // namespace

ReadResult read(const QByteArray &bytes) { return DocxReader(bytes).read(); }

} // namespace writer::docx
