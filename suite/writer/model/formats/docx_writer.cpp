// DOCX: the document tree mapped block by block into one section, with real heading,
// list, quotation and code styles, so that other word processors show the structure and
// our reader brings it back.
#include "document_format.h"
#include "docx_parts.h"
#include "docx_running.h"

#include "suite/common/richtext/model/url_policy.h"
#include "suite/common/zip/zip_archive.h"

#include <QHash>
#include <QJsonArray>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace writer {
namespace {

using richtext::Mark;
using richtext::Node;
using pugi::xml_node;

std::string utf8(const QString &text) { return text.toStdString(); }

// pugixml hands the output over in pieces, which Sink joins into one array. Raw format adds no
// indentation. The declaration is written by hand because it carries standalone="yes", and
// pugixml's own is switched off so that there are not two.
QByteArray xmlBytes(const pugi::xml_document &doc)
{
    struct Sink : pugi::xml_writer
    {
        QByteArray out;
        void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), qsizetype(size)); }
    } sink;
    doc.save(sink, "", pugi::format_raw | pugi::format_no_declaration);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + sink.out;
}

xml_node element(xml_node parent, const char *name) { return parent.append_child(name); }

// Puts the children named in `order` in that order: strict readers refuse properties out
// of the schema's sequence.
void ordered(xml_node parent, std::initializer_list<const char *> order)
{
    // Each named child that is found moves to the end of the parent, so after the loop they stand
    // in list order: i, b with the order b, i becomes b, i. A child not named in the list stays in
    // front of the named ones, so a new property must also be added to the caller's list.
    for (const char *name : order)
        if (xml_node node = parent.child(name))
            parent.append_move(node);
}

xml_node valued(xml_node parent, const char *name, const std::string &value)
{
    xml_node node = parent.append_child(name);
    node.append_attribute("w:val") = value.c_str();
    return node;
}

// "#1d4ed8" or "#abc" → "1D4ED8"; empty for anything else.
QString hexColour(const QString &css)
{
    QString c = css.trimmed();
    if (!c.startsWith(u'#'))
        return {};
    c.remove(0, 1);
    if (c.size() == 3)
        c = QString(c[0]) + c[0] + c[1] + c[1] + c[2] + c[2];
    // The number itself is not used; parsing it only tests for hex digits. The length test then
    // turns away other forms, such as eight digits with an alpha value.
    bool ok = false;
    c.toUInt(&ok, 16);
    return ok && c.size() == 6 ? c.toUpper() : QString();
}

// "14pt", "16px" or "16" → half-points.
int halfPoints(const QString &css)
{
    const QString s = css.trimmed();
    // A CSS pixel is 0.75 pt, so "16px" gives 12 pt and 24 half-points, and "11.5pt" gives 23.
    // Text that does not parse, such as "1.5em", reads as 0, and the caller then writes no size.
    double pt = 0;
    if (s.endsWith(QLatin1String("pt")))
        pt = s.chopped(2).toDouble();
    else if (s.endsWith(QLatin1String("px")))
        pt = s.chopped(2).toDouble() * 0.75;
    else
        pt = s.toDouble() * 0.75;
    return pt > 0 ? int(std::lround(pt * 2)) : 0;
}

struct Image
{
    // Relative to word/: used as it stands for the relationship target, and with "word/" in front
    // for the name in the archive.
    QString part; // media/image1.png
    QByteArray bytes;
    QString relId;
};

// Number ids are shared out in three places that must agree: numbering() defines them,
// orderedNumbering() hands out 3 and up, and numbered headings use this one.
constexpr int kLegalNumId = 2; // 1: bullets, from 3: each numbered list
constexpr int kDropCapLines = 3;

// Builds one DOCX package from one document. package() walks the tree first, and that walk fills
// the lists of images, relationships and numbered lists; the numbering, the relationships and the
// media files are then written from those lists, so they must not be made earlier. An object
// serves one package, since nothing resets the lists.
class DocxWriter
{
public:
    explicit DocxWriter(const FileDocument &doc) : m_doc(doc) {}

    std::optional<QByteArray> package()
    {
        pugi::xml_document document;
        xml_node root = document.append_child("w:document");
        root.append_attribute("xmlns:w") = docx::kWordNs;
        root.append_attribute("xmlns:r") = docx::kRelNs;
        root.append_attribute("xmlns:wp") = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
        root.append_attribute("xmlns:a") = "http://schemas.openxmlformats.org/drawingml/2006/main";
        root.append_attribute("xmlns:pic") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
        xml_node body = element(root, "w:body");
        // Filled before the walk, because runs() looks references up here. Ids count from 1, in
        // step with footnotesPart(), which leaves 0 free to mean "no such note" in a lookup.
        for (qsizetype i = 0; i < m_doc.side.footnotes.size(); ++i)
            m_noteIds.insert(m_doc.side.footnotes[i].id, int(i) + 1);
        blocks(body, m_doc.tree.content);
        // A tree with nothing that can be written still gets one empty paragraph. The test has to
        // come before section(), whose w:sectPr would count as a child.
        if (!body.first_child())
            element(body, "w:p");
        // The section properties close the body. This call also registers the header and footer
        // relationships, so it must run before documentRelationships().
        section(body);

        zipfile::Writer zip;
        zip.add(QStringLiteral("[Content_Types].xml"), contentTypes());
        zip.add(QStringLiteral("_rels/.rels"), packageRelationships());
        zip.add(QStringLiteral("word/document.xml"), xmlBytes(document));
        zip.add(QStringLiteral("word/styles.xml"), docx::stylesPart());
        zip.add(QStringLiteral("word/numbering.xml"), numbering());
        // The same trimmed test decides here, in contentTypes() and in section(). If they
        // differed, the package would name a part it does not hold, or hold one that nothing
        // refers to.
        if (!m_doc.side.header.trimmed().isEmpty())
            zip.add(QStringLiteral("word/header1.xml"), docx::runningPart("hdr", m_doc.side.header));
        if (!m_doc.side.footer.trimmed().isEmpty())
            zip.add(QStringLiteral("word/footer1.xml"), docx::runningPart("ftr", m_doc.side.footer));
        if (!m_noteIds.isEmpty())
            zip.add(QStringLiteral("word/footnotes.xml"), docx::footnotesPart(m_doc.side.footnotes));
        zip.add(QStringLiteral("word/_rels/document.xml.rels"), documentRelationships());
        for (const Image &image : std::as_const(m_images))
            zip.add(QStringLiteral("word/") + image.part, image.bytes);
        return zip.finish();
    }

private:
    void blocks(xml_node parent, const QList<Node> &nodes)
    {
        for (const Node &node : nodes)
            block(parent, node);
    }

    // Appends the node's DOCX form to the parent, which is the body or a table cell. Paragraph
    // properties are created before the runs because w:pPr has to be the first child of w:p.
    void block(xml_node parent, const Node &node)
    {
        const QString &t = node.type;
        // dropCap() returns false before it has added anything, so the paragraph can still be
        // written the normal way below.
        if (t == QLatin1String("paragraph") && node.attr(QLatin1String("dropCap")).toBool() && dropCap(parent, node))
            return;
        if (t == QLatin1String("paragraph") || t == QLatin1String("figureCaption") || t == QLatin1String("textBox")) {
            xml_node p = element(parent, "w:p");
            xml_node pPr = element(p, "w:pPr");
            if (t == QLatin1String("figureCaption"))
                valued(pPr, "w:pStyle", "Caption");
            // Comes after the style is set: blockProperties() gives the Quote style only to a
            // paragraph without one. It may also delete pPr, which must not be used afterwards.
            blockProperties(pPr, node);
            runs(p, node.content);
        } else if (t == QLatin1String("heading")) {
            xml_node p = element(parent, "w:p");
            xml_node pPr = element(p, "w:pPr");
            // A missing level reads as 1, and others are held to 1 to 6, the range that
            // numbering() defines for headings.
            const int level = qBound(1, node.attr(QLatin1String("level")).toInt(1), 6);
            valued(pPr, "w:pStyle", "Heading" + std::to_string(level));
            if (!node.attr(QLatin1String("legalNumber")).toString().isEmpty()) {
                // Real numbering, counted by the reader's own program: 1., 1.1., 1.1.1.
                xml_node numPr = element(pPr, "w:numPr");
                // Numbering levels count from 0: a heading of level 2 gets 1 and shows a number
                // such as 2.1.
                valued(numPr, "w:ilvl", std::to_string(level - 1));
                valued(numPr, "w:numId", std::to_string(kLegalNumId));
            }
            blockProperties(pPr, node);
            runs(p, node.content);
        } else if (t == QLatin1String("blockquote")) {
            // A quotation has no element of its own. Its blocks go straight into the parent, and
            // the depth makes quoteIndent() shade and indent them. The count must drop again
            // afterwards, or the rest of the document would be quoted too.
            ++m_quoteDepth;
            blocks(parent, node.content);
            --m_quoteDepth;
        } else if (t == QLatin1String("bulletList") || t == QLatin1String("orderedList") || t == QLatin1String("taskList")) {
            list(parent, node, 0);
        } else if (t == QLatin1String("codeBlock")) {
            xml_node p = element(parent, "w:p");
            xml_node pPr = element(p, "w:pPr");
            valued(pPr, "w:pStyle", "Code");
            quoteIndent(pPr);
            // One paragraph with line breaks keeps the code together. The lines "a", empty and "b"
            // give run a, two breaks and run b, since an empty line adds its break but no text.
            const QStringList lines = node.textContent().split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    element(element(p, "w:r"), "w:br");
                if (!lines[i].isEmpty())
                    textRun(p, lines[i], {});
            }
        } else if (t == QLatin1String("table")) {
            table(parent, node);
        } else if (t == QLatin1String("horizontalRule")) {
            // A rule is an empty paragraph with a bottom border. Border sizes count eighths of a
            // point, so 6 is 0.75 pt.
            xml_node bottom = element(element(element(element(parent, "w:p"), "w:pPr"), "w:pBdr"), "w:bottom");
            bottom.append_attribute("w:val") = "single";
            bottom.append_attribute("w:sz") = "6";
            bottom.append_attribute("w:space") = "1";
            bottom.append_attribute("w:color") = "E2E8F0";
        } else if (t == QLatin1String("pageBreak")) {
            // The empty paragraph is itself the first line of the new page.
            element(element(element(parent, "w:p"), "w:pPr"), "w:pageBreakBefore");
        } else if (t == QLatin1String("image")) {
            xml_node p = element(parent, "w:p");
            // picture() adds to the paragraph only once the image is accepted, so after a refusal
            // the paragraph is empty and is taken out again.
            if (!picture(p, node.attr(QLatin1String("src")).toString(), node.attr(QLatin1String("alt")).toString()))
                parent.remove_child(p);
        } else if (t == QLatin1String("drawingCanvas")) {
            xml_node p = element(parent, "w:p");
            if (!picture(p, node.attr(QLatin1String("dataUrl")).toString(), QString()))
                parent.remove_child(p);
        }
        // Contents blocks, equations, shapes and charts have no DOCX form here.
    }

    // A drop cap as other word processors make it: the letter alone in a paragraph framed
    // to drop over three lines, then the paragraph without it.
    bool dropCap(xml_node parent, const Node &node)
    {
        // The paragraph must begin with a text node that has something left after its first
        // letter. One that begins with a line break or a footnote goes back to block() unchanged.
        if (node.content.isEmpty() || !node.content.first().isText() || node.content.first().text.size() < 2)
            return false;
        const Node &first = node.content.first();
        // A character outside the basic plane takes two UTF-16 units and must not be cut in half.
        // The check below then refuses a text that is just that one character, since nothing would
        // remain for the second paragraph.
        const qsizetype length = first.text.at(0).isHighSurrogate() ? 2 : 1;
        if (first.text.size() <= length || first.text.at(0).isSpace())
            return false;
        xml_node p = element(parent, "w:p");
        xml_node pPr = element(p, "w:pPr");
        xml_node frame = element(pPr, "w:framePr");
        frame.append_attribute("w:dropCap") = "drop";
        frame.append_attribute("w:lines") = kDropCapLines;
        frame.append_attribute("w:wrap") = "around";
        frame.append_attribute("w:vAnchor") = "text";
        frame.append_attribute("w:hAnchor") = "text";
        xml_node spacing = element(pPr, "w:spacing");
        spacing.append_attribute("w:after") = 0;
        // 240 twips make one line, so three lines and a tenth more give 240 * 3 * 11 / 10 = 792.
        // The exact rule stops the large letter from stretching its paragraph.
        spacing.append_attribute("w:line") = 240 * kDropCapLines * 11 / 10;
        spacing.append_attribute("w:lineRule") = "exact";
        QList<Mark> marks = first.marks;
        // The letter is placed outside any w:hyperlink, so with this mark it would wear the link
        // style without being a link.
        marks.removeIf([](const Mark &m) { return m.type == QLatin1String("link"); });
        textRun(p, first.text.left(length), marks);
        // textRun() drops empty run properties, so they may have to be made again, and in front of
        // the text, where the schema wants them.
        xml_node rPr = p.last_child().child("w:rPr");
        if (!rPr)
            rPr = p.last_child().prepend_child("w:rPr");
        valued(rPr, "w:position", "-8");
        // 22 half-points are 11 pt: 22 * 3 * 11 / 10 = 72 in whole numbers, which is a letter of
        // 36 pt.
        valued(rPr, "w:sz", std::to_string(22 * kDropCapLines * 11 / 10));
        Node rest = node;
        rest.content.first().text = first.text.mid(length);
        // Without clearing the flag, block() would come back here and peel off one letter after
        // another. The change is made on a copy because the document is read only.
        rest.attrs.insert(QStringLiteral("dropCap"), false);
        block(parent, rest);
        return true;
    }

    void quoteIndent(xml_node pPr, int extraTwips = 0)
    {
        // Each quote depth is worth 720 twips, half an inch, on top of the caller's own indent:
        // depth 2 with no extra gives 1440. The shading is added before the indent, which is
        // already schema order for code blocks, as they do not pass through ordered().
        const int left = m_quoteDepth * 720 + extraTwips;
        if (m_quoteDepth > 0) {
            xml_node shd = element(pPr, "w:shd");
            shd.append_attribute("w:val") = "clear";
            shd.append_attribute("w:color") = "auto";
            shd.append_attribute("w:fill") = "EFF6FF";
        }
        if (left > 0)
            element(pPr, "w:ind").append_attribute("w:left") = left;
    }

    // Adds what the node's attributes ask for and sorts the result at the end. The caller must
    // have set its own style and numbering already, and must treat pPr as gone on return, since it
    // is removed when nothing was put in it.
    void blockProperties(xml_node pPr, const Node &node)
    {
        // A heading or caption inside a quotation keeps its own style and is marked as quoted by
        // shading and indent alone.
        if (m_quoteDepth > 0 && !pPr.child("w:pStyle"))
            valued(pPr, "w:pStyle", "Quote");
        const QString border = node.attr(QLatin1String("paragraphBorder")).toString();
        if (!border.isEmpty() && border != QLatin1String("none")) {
            xml_node pBdr = element(pPr, "w:pBdr");
            const bool all = border == QLatin1String("all");
            for (const char *side : {"top", "left", "bottom", "right"}) {
                const QString s = QLatin1String(side);
                // "all" draws four edges, "topbottom" two, and the name of a side just that one.
                if (all || border == s || (border == QLatin1String("topbottom") && (s == QLatin1String("top") || s == QLatin1String("bottom")))) {
                    xml_node edge = element(pBdr, (std::string("w:") + side).c_str());
                    edge.append_attribute("w:val") = "single";
                    edge.append_attribute("w:sz") = "8";
                    edge.append_attribute("w:space") = "4";
                    edge.append_attribute("w:color") = "374151";
                }
            }
        }
        // Missing or unreadable values give 0. They are not written, so the spacing of the
        // paragraph's style stays in force.
        const double before = node.attr(QLatin1String("spaceBefore")).toString().toDouble();
        const double after = node.attr(QLatin1String("spaceAfter")).toString().toDouble();
        const double line = node.attr(QLatin1String("lineHeight")).toString().toDouble();
        if (before > 0 || after > 0 || line > 0) {
            xml_node spacing = element(pPr, "w:spacing");
            // Points to twips: 6 becomes 120.
            if (before > 0)
                spacing.append_attribute("w:before") = int(std::lround(before * 20));
            if (after > 0)
                spacing.append_attribute("w:after") = int(std::lround(after * 20));
            if (line > 0) {
                // With the auto rule the value counts in 240ths of a line, so a line height of 1.5
                // becomes 360.
                spacing.append_attribute("w:line") = int(std::lround(line * 240));
                spacing.append_attribute("w:lineRule") = "auto";
            }
        }
        quoteIndent(pPr, node.attr(QLatin1String("indent")).toInt() * docx::kTwipsPerIndent);
        const QString align = node.attr(QLatin1String("textAlign")).toString();
        if (align == QLatin1String("center"))
            valued(pPr, "w:jc", "center");
        else if (align == QLatin1String("right"))
            valued(pPr, "w:jc", "right");
        else if (align == QLatin1String("justify"))
            valued(pPr, "w:jc", "both");
        // quoteIndent() added w:shd after w:spacing, although it has to stand before it, so the
        // sort cannot be left out for a quoted paragraph with spacing.
        ordered(pPr, {"w:pStyle", "w:numPr", "w:pBdr", "w:shd", "w:spacing", "w:ind", "w:jc"});
        if (!pPr.first_child())
            pPr.parent().remove_child(pPr);
    }

    // Each paragraph of an item at its level; the first carries the list's numbering.
    void list(xml_node parent, const Node &list, int level)
    {
        const bool ordered = list.type == QLatin1String("orderedList");
        const bool tasks = list.type == QLatin1String("taskList");
        int numId = 1; // bullets share one numbering
        // Called for each numbered list, nested ones too, so that each can count from its own
        // start. The id is fetched before the loop because the items share it.
        if (ordered)
            numId = orderedNumbering(list.attr(QLatin1String("start")).toInt(1), list.attr(QLatin1String("type")).toString());
        for (const Node &item : list.content) {
            // Stays true until the item's first paragraph is written. A later paragraph is
            // indented like the first but carries no number, so the list does not count it as a
            // new item.
            bool first = true;
            for (const Node &child : item.content) {
                if (child.type == QLatin1String("bulletList") || child.type == QLatin1String("orderedList")
                    || child.type == QLatin1String("taskList")) {
                    // A nested list goes out flat, as further paragraphs of the same parent; its
                    // depth shows in the level and the indent. The call needs this-> because the
                    // parameter named list hides the method.
                    this->list(parent, child, level + 1);
                    continue;
                }
                if (child.type != QLatin1String("paragraph") && child.type != QLatin1String("heading"))
                    continue;
                xml_node p = element(parent, "w:p");
                xml_node pPr = element(p, "w:pPr");
                valued(pPr, "w:pStyle", "ListParagraph");
                if (first) {
                    xml_node numPr = element(pPr, "w:numPr");
                    valued(numPr, "w:ilvl", std::to_string(level));
                    valued(numPr, "w:numId", std::to_string(numId));
                }
                xml_node ind = element(pPr, "w:ind");
                // The same indent that numbering() gives this level, plus the quote depth. It is
                // written on the paragraph itself, so a paragraph without a number lines up with
                // the numbered one.
                ind.append_attribute("w:left") = (level + 1) * docx::kTwipsPerListLevel + m_quoteDepth * 720;
                if (ordered)
                    ind.append_attribute("w:hanging") = 180;
                // The box is plain text ahead of the item's own runs, and only the first paragraph
                // gets it, so an item of several paragraphs shows one box.
                if (tasks && first)
                    textRun(p, item.attr(QLatin1String("checked")).toBool() ? QStringLiteral("☒ ") : QStringLiteral("☐ "), {});
                runs(p, child.content);
                first = false;
            }
        }
    }

    // The entry is stored first, so the first numbered list gets 1 + 2 = 3. numbering() writes
    // entry i as number i + 3, and the two must stay in step.
    int orderedNumbering(int start, const QString &kind)
    {
        m_ordered.append({start, kind});
        return int(m_ordered.size()) + 2;
    }

    // Works in passes: count the columns, settle their widths for the grid, then write the rows.
    // The spans still open are carried from row to row, and the column counter tells which of them
    // apply. A nested table calls this method again with a state of its own.
    void table(xml_node parent, const Node &table)
    {
        xml_node tbl = element(parent, "w:tbl");
        xml_node tblPr = element(tbl, "w:tblPr");
        valued(tblPr, "w:tblStyle", "TableGrid");
        xml_node width = element(tblPr, "w:tblW");
        // Widths of type pct count fiftieths of a percent, so 5000 is the full width.
        width.append_attribute("w:w") = "5000";
        width.append_attribute("w:type") = "pct";
        xml_node borders = element(tblPr, "w:tblBorders");
        for (const char *side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
            xml_node edge = element(borders, side);
            edge.append_attribute("w:val") = "single";
            edge.append_attribute("w:sz") = "4";
            edge.append_attribute("w:color") = "CBD5E1";
        }
        // A header row takes the table style's first-row look (bold on a light fill).
        const bool headed = !table.content.isEmpty() && !table.content.first().content.isEmpty()
                            && std::all_of(table.content.first().content.cbegin(), table.content.first().content.cend(),
                                           [](const Node &cell) { return cell.type == QLatin1String("tableHeader"); });
        xml_node look = element(tblPr, "w:tblLook");
        // The bit mask and the firstRow attribute below say the same thing in two ways, so they
        // have to change together.
        look.append_attribute("w:val") = headed ? "0020" : "0000";
        look.append_attribute("w:firstRow") = headed ? "1" : "0";
        look.append_attribute("w:noVBand") = "1";
        // Cells a row span covers are absent from the tree's later rows; DOCX wants them
        // as continuation cells in their column.
        QHash<int, std::pair<int, int>> covering; // column → rows left, span of columns
        int columns = 0;
        // A row under a row span has fewer cells than the table has columns, so the widest row
        // decides. A missing or zero colspan counts as 1.
        for (const Node &row : table.content) {
            int c = 0;
            for (const Node &cell : row.content)
                c += qMax(1, cell.attr(QLatin1String("colspan")).toInt(1));
            columns = qMax(columns, c);
        }
        // Readers size columns by the grid: stored widths where the first row has them,
        // the rest of the text width shared out.
        QList<double> widths(columns, 0);
        // A pixel is 15 twips at 96 to the inch, so 100 px becomes 1500. One cell can bring
        // several numbers, and the test on c keeps a longer array from writing past the end of the
        // list.
        if (!table.content.isEmpty()) {
            int c = 0;
            for (const Node &cell : table.content.first().content)
                for (const QJsonValue &w : cell.attr(QLatin1String("colwidth")).toArray())
                    if (c < columns)
                        widths[c++] = w.toDouble() * 15;
        }
        // Splits the columns into those with a stored width, which are summed in twips, and those
        // still open, which are counted.
        double fixed = 0;
        int open = 0;
        for (double w : std::as_const(widths))
            w > 0 ? fixed += w : ++open;
        const double textTwips = m_doc.page.textWidthPx() * 15;
        xml_node grid = element(tbl, "w:tblGrid");
        // With 9000 twips of text width and three columns, one of them stored as 3000, the two
        // open ones get (9000 - 3000) / 2 = 3000 each. If the stored widths use up the room, an
        // open column still gets 400 and not zero or less.
        for (double w : std::as_const(widths))
            element(grid, "w:gridCol").append_attribute("w:w") =
                int(std::lround(w > 0 ? w : qMax(400.0, (textTwips - fixed) / qMax(1, open))));
        for (const Node &row : table.content) {
            xml_node tr = element(tbl, "w:tr");
            // std::all_of is true for an empty range, so a row without cells has to be ruled out
            // first. A header row is marked to repeat on the pages the table runs on to.
            const bool header = !row.content.isEmpty()
                                && std::all_of(row.content.cbegin(), row.content.cend(),
                                               [](const Node &cell) { return cell.type == QLatin1String("tableHeader"); });
            if (header)
                element(element(tr, "w:trPr"), "w:tblHeader");
            int column = 0;
            const auto continuations = [&] {
                // Fills the columns that spans from above occupy; it loops because spans can stand
                // side by side. A w:vMerge without a value continues the cell above. Take a first
                // cell with rowspan 2: row 0 stores {1, 1} under column 0; row 1 finds it, writes
                // the continuation, moves to column 1 and drops the entry, so that the row's own
                // cell lands in column 1.
                while (covering.contains(column)) {
                    auto &[rows, span] = covering[column];
                    xml_node tc = element(tr, "w:tc");
                    xml_node tcPr = element(tc, "w:tcPr");
                    if (span > 1)
                        valued(tcPr, "w:gridSpan", std::to_string(span));
                    element(tcPr, "w:vMerge");
                    element(tc, "w:p");
                    // The entry is keyed by the column where the span began, so that is kept
                    // before the column moves on. The removal comes last because rows and span
                    // refer into the entry.
                    const int at = column;
                    column += span;
                    if (--rows == 0)
                        covering.remove(at);
                }
            };
            for (const Node &cell : row.content) {
                // Must run before each cell, or a cell beside a row span would be written one
                // column too far left.
                continuations();
                const int colspan = qMax(1, cell.attr(QLatin1String("colspan")).toInt(1));
                const int rowspan = qMax(1, cell.attr(QLatin1String("rowspan")).toInt(1));
                xml_node tc = element(tr, "w:tc");
                xml_node tcPr = element(tc, "w:tcPr");
                const QJsonArray colwidth = cell.attr(QLatin1String("colwidth")).toArray();
                double px = 0;
                for (const QJsonValue &w : colwidth)
                    px += w.toDouble();
                // The tree stores pixels per column, so a cell across two columns of 100 px is 200
                // px and 3000 twips wide. Without stored widths the grid alone decides.
                if (px > 0) {
                    xml_node tcW = element(tcPr, "w:tcW");
                    tcW.append_attribute("w:w") = int(std::lround(px * 15));
                    tcW.append_attribute("w:type") = "dxa";
                }
                if (colspan > 1)
                    valued(tcPr, "w:gridSpan", std::to_string(colspan));
                if (rowspan > 1) {
                    valued(tcPr, "w:vMerge", "restart");
                    // The rowspan includes this row, so one less remains to be filled. The new
                    // entry does not act on this row, since column moves past the whole cell
                    // before the next lookup.
                    covering.insert(column, {rowspan - 1, colspan});
                }
                bool any = false;
                for (const Node &child : cell.content) {
                    if (child.type == QLatin1String("table")) {
                        this->table(tc, child);
                        element(tc, "w:p"); // a cell ends with a paragraph
                    } else if (child.type == QLatin1String("paragraph") || child.type == QLatin1String("heading")
                               || child.type == QLatin1String("bulletList") || child.type == QLatin1String("orderedList")
                               || child.type == QLatin1String("taskList")) {
                        block(tc, child);
                    } else {
                        element(tc, "w:p");
                    }
                    any = true;
                }
                // A child can write nothing, an empty list for example, and then w:tcPr is the
                // last element of the cell. The name test catches that case as well as a cell
                // without children.
                if (!any || !tc.last_child() || std::string_view(tc.last_child().name()) != "w:p")
                    element(tc, "w:p");
                column += colspan;
            }
            // Spans at the right edge lie beyond the row's last cell, and a row that is covered
            // from side to side has only these cells.
            continuations();
        }
    }

    void runs(xml_node p, const QList<Node> &inlines)
    {
        for (const Node &node : inlines) {
            if (node.type == QLatin1String("hardBreak")) {
                element(element(p, "w:r"), "w:br");
            } else if (node.isText()) {
                // The run goes into the paragraph unless an allowed link puts a w:hyperlink around
                // it. A refused address leaves the text in place but gives it no target. Each
                // linked text node gets its own relationship, even for an address used before.
                xml_node parent = p;
                for (const Mark &mark : node.marks)
                    if (mark.type == QLatin1String("link")) {
                        const QString href = mark.attrs.value(QLatin1String("href")).toString();
                        if (richtext::isAllowedLink(href)) {
                            parent = element(p, "w:hyperlink");
                            parent.append_attribute("r:id") = utf8(relationship(docx::kLinkRel, href, true)).c_str();
                        }
                    }
                textRun(parent, node.text, node.marks);
            } else if (node.type == QLatin1String("footnoteRef")) {
                // 0 means that the note is not in the document's list. Its reference is left out,
                // because it would point at an id that footnotes.xml does not have.
                const int id = m_noteIds.value(node.attr(QLatin1String("id")).toString());
                if (id == 0)
                    continue;
                xml_node r = element(p, "w:r");
                valued(element(r, "w:rPr"), "w:rStyle", "FootnoteReference");
                element(r, "w:footnoteReference").append_attribute("w:id") = id;
            }
            // Citations and other atoms have no text of their own.
        }
    }

    // Writes one run for one stretch of text with its marks. Properties are gathered in the order
    // of the marks, then sorted for the schema, and removed if there are none. w:rPr is made
    // before w:t so that it comes first in the run. pugixml escapes the text on saving, so it is
    // passed in as it is.
    void textRun(xml_node parent, const QString &text, const QList<Mark> &marks)
    {
        xml_node r = element(parent, "w:r");
        xml_node rPr = element(r, "w:rPr");
        for (const Mark &mark : marks) {
            const QString &t = mark.type;
            const auto attr = [&](const char *name) { return mark.attrs.value(QLatin1String(name)).toString(); };
            if (t == QLatin1String("code") || t == QLatin1String("link")) {
                // One character style: code shows as code inside a link too.
                xml_node style = rPr.child("w:rStyle");
                // Link then code: the style starts as Hyperlink and is changed to InlineCode. Code
                // then link: the second mark finds the style and leaves it alone. Code wins either
                // way, and the run has just one w:rStyle.
                if (!style)
                    style = valued(rPr, "w:rStyle", "Hyperlink");
                if (t == QLatin1String("code"))
                    style.attribute("w:val") = "InlineCode";
            } else if (t == QLatin1String("bold"))
                element(rPr, "w:b");
            else if (t == QLatin1String("italic"))
                element(rPr, "w:i");
            else if (t == QLatin1String("underline"))
                valued(rPr, "w:u", "single");
            else if (t == QLatin1String("strike"))
                element(rPr, "w:strike");
            else if (t == QLatin1String("superscript"))
                valued(rPr, "w:vertAlign", "superscript");
            else if (t == QLatin1String("subscript"))
                valued(rPr, "w:vertAlign", "subscript");
            else if (t == QLatin1String("highlight")) {
                xml_node shd = element(rPr, "w:shd");
                shd.append_attribute("w:val") = "clear";
                shd.append_attribute("w:color") = "auto";
                // A missing colour, or one not in hex form, falls back to a fixed fill, so that
                // the highlight still shows.
                const QString fill = hexColour(attr("color"));
                shd.append_attribute("w:fill") = utf8(fill.isEmpty() ? QStringLiteral("FEF08A") : fill).c_str();
            } else if (t == QLatin1String("textStyle")) {
                if (!attr("fontFamily").isEmpty()) {
                    // The first family of a CSS stack, without its quotes.
                    QString family = attr("fontFamily").section(u',', 0, 0).trimmed();
                    // A stack such as 'Fira Sans', serif gives Fira Sans. The name is written
                    // three times because a word processor picks the font by the kind of
                    // character, and one slot alone would leave other characters in the default
                    // font.
                    family.remove(u'"').remove(u'\'');
                    xml_node fonts = element(rPr, "w:rFonts");
                    fonts.append_attribute("w:ascii") = utf8(family).c_str();
                    fonts.append_attribute("w:hAnsi") = utf8(family).c_str();
                    fonts.append_attribute("w:cs") = utf8(family).c_str();
                }
                // A colour or size that cannot be read is left out, and the one from the style
                // applies.
                if (const QString colour = hexColour(attr("color")); !colour.isEmpty())
                    valued(rPr, "w:color", utf8(colour));
                if (const int size = halfPoints(attr("fontSize")); size > 0)
                    valued(rPr, "w:sz", std::to_string(size));
            }
        }
        ordered(rPr, {"w:rStyle", "w:rFonts", "w:b", "w:i", "w:strike", "w:color", "w:sz", "w:u", "w:shd", "w:vertAlign"});
        if (!rPr.first_child())
            r.remove_child(rPr);
        xml_node t = element(r, "w:t");
        // Text is split into runs wherever the marks change, so a space often stands at the edge
        // of a run; without this attribute it could be lost and two words would join.
        t.append_attribute("xml:space") = "preserve";
        t.text() = utf8(text).c_str();
    }

    // Embeds an image as an inline drawing and tells whether it did. The refusals come before the
    // relationship list, the image list and the paragraph are touched, so a refused image leaves
    // no trace in the package.
    bool picture(xml_node p, const QString &src, const QString &alt)
    {
        if (!src.startsWith(QLatin1String("data:")))
            return false; // nothing is fetched to write a file
        // Expects the form "data:image/png;base64," followed by the data. An address without the
        // base64 note is refused, not decoded in another way.
        const qsizetype comma = src.indexOf(u',');
        if (comma < 0 || !src.left(comma).endsWith(QLatin1String(";base64")))
            return false;
        const QByteArray bytes = QByteArray::fromBase64(src.mid(comma + 1).toLatin1());
        // The type comes from the bytes and not from what the address claims, since it also
        // decides the file extension below.
        const QString mime = docx::imageMime(bytes);
        if (mime.isEmpty())
            return false;
        QSize size = docx::imageSize(bytes);
        // The drawing has to state an extent, so an image whose size cannot be read gets 400 by
        // 300 px.
        if (size.isEmpty())
            size = QSize(400, 300);
        const double fit = m_doc.page.textWidthPx();
        // Only shrinks, and keeps the proportions: 1200 by 800 with a text width of 600 becomes
        // 600 by 400. The height is not limited.
        if (size.width() > fit)
            size = QSize(int(fit), int(size.height() * fit / size.width()));
        // The list has not grown yet, so the first image is image1; after the append its size
        // gives the same number for the drawing ids. The extension is what follows "image/" in the
        // type, and it must be one that contentTypes() lists, or the package has no type for the
        // file.
        const QString part = QStringLiteral("media/image%1.%2").arg(m_images.size() + 1).arg(mime.section(u'/', 1));
        const QString rel = relationship(docx::kImageRel, part, false);
        m_images.append({part, bytes, rel});
        // DrawingML measures in EMU, not in twips. wp:extent and a:ext both use these strings, so
        // the frame and the picture in it have the same size.
        const std::string cx = std::to_string(size.width() * docx::kEmuPerPx), cy = std::to_string(size.height() * docx::kEmuPerPx);
        const std::string id = std::to_string(m_images.size());
        xml_node inlineNode = element(element(element(p, "w:r"), "w:drawing"), "wp:inline");
        xml_node extent = element(inlineNode, "wp:extent");
        extent.append_attribute("cx") = cx.c_str();
        extent.append_attribute("cy") = cy.c_str();
        xml_node docPr = element(inlineNode, "wp:docPr");
        docPr.append_attribute("id") = id.c_str();
        docPr.append_attribute("name") = ("Image " + id).c_str();
        docPr.append_attribute("descr") = utf8(alt).c_str();
        xml_node graphicData = element(element(inlineNode, "a:graphic"), "a:graphicData");
        graphicData.append_attribute("uri") = "http://schemas.openxmlformats.org/drawingml/2006/picture";
        xml_node pic = element(graphicData, "pic:pic");
        xml_node nv = element(pic, "pic:nvPicPr");
        xml_node cNvPr = element(nv, "pic:cNvPr");
        cNvPr.append_attribute("id") = id.c_str();
        cNvPr.append_attribute("name") = ("image" + id).c_str();
        element(nv, "pic:cNvPicPr");
        xml_node fill = element(pic, "pic:blipFill");
        // Ties the drawing to its file. This is the id of the relationship made above, not the
        // number used in the drawing's own id attributes.
        element(fill, "a:blip").append_attribute("r:embed") = utf8(rel).c_str();
        element(element(fill, "a:stretch"), "a:fillRect");
        xml_node spPr = element(pic, "pic:spPr");
        xml_node xfrm = element(spPr, "a:xfrm");
        xml_node off = element(xfrm, "a:off");
        off.append_attribute("x") = "0";
        off.append_attribute("y") = "0";
        xml_node ext = element(xfrm, "a:ext");
        ext.append_attribute("cx") = cx.c_str();
        ext.append_attribute("cy") = cy.c_str();
        element(element(spPr, "a:prstGeom"), "a:avLst");
        spPr.child("a:prstGeom").append_attribute("prst") = "rect";
        return true;
    }

    // Records a link from document.xml to another part or address and returns the id to refer to
    // it by. Numbering starts at rId10 to stay clear of rId1 to rId3, which
    // documentRelationships() writes itself. Entries are only added and never removed, so the size
    // of the list gives a fresh id each time.
    QString relationship(const char *type, const QString &target, bool external)
    {
        const QString id = QStringLiteral("rId%1").arg(m_relationships.size() + 10);
        m_relationships.append({id, QString::fromLatin1(type), target, external});
        return id;
    }

    void section(xml_node body)
    {
        const PageSettings &page = m_doc.page;
        const QSizeF paper = page.paperMm();
        // The width of A4, for example: 210 / 25.4 * 1440 = 11905.5, rounded to 11906.
        const auto twips = [](double mm) { return int(std::lround(mm / 25.4 * 1440)); };
        xml_node sectPr = element(body, "w:sectPr");
        const auto running = [&](const char *name, const QString &text, const char *type, const QString &part) {
            if (text.trimmed().isEmpty())
                return;
            xml_node ref = element(sectPr, name);
            ref.append_attribute("w:type") = "default";
            ref.append_attribute("r:id") = utf8(relationship(type, part, false)).c_str();
        };
        // Both references come before the page size because the schema wants them at the head of
        // w:sectPr. The part names are the ones package() uses, relative to word/.
        running("w:headerReference", m_doc.side.header, docx::kHeaderRel, QStringLiteral("header1.xml"));
        running("w:footerReference", m_doc.side.footer, docx::kFooterRel, QStringLiteral("footer1.xml"));
        xml_node size = element(sectPr, "w:pgSz");
        size.append_attribute("w:w") = twips(paper.width());
        size.append_attribute("w:h") = twips(paper.height());
        if (page.landscape())
            size.append_attribute("w:orient") = "landscape";
        xml_node margins = element(sectPr, "w:pgMar");
        margins.append_attribute("w:top") = twips(page.margins.top);
        margins.append_attribute("w:right") = twips(page.margins.right);
        margins.append_attribute("w:bottom") = twips(page.margins.bottom);
        margins.append_attribute("w:left") = twips(page.margins.left);
        // Distance of the header and footer from the edge of the paper: 708 twips are about 12.5
        // mm.
        margins.append_attribute("w:header") = 708;
        margins.append_attribute("w:footer") = 708;
        margins.append_attribute("w:gutter") = 0;
        // One column is the default and needs no element.
        if (page.columns > 1)
            element(sectPr, "w:cols").append_attribute("w:num") = page.columns;
    }

    // Image types go by file extension and are listed whether used or not. The general xml entry
    // cannot tell the Word parts apart, so each of them gets an override with its own type. The
    // optional parts are named only when package() adds them.
    QByteArray contentTypes() const
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
        for (const char *ext : {"png", "jpeg", "gif", "webp", "bmp"})
            xml += "<Default Extension=\"" + QByteArray(ext) + "\" ContentType=\"image/" + QByteArray(ext) + "\"/>";
        xml += "<Override PartName=\"/word/document.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
               "<Override PartName=\"/word/styles.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
               "<Override PartName=\"/word/numbering.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>";
        if (!m_doc.side.header.trimmed().isEmpty())
            xml += "<Override PartName=\"/word/header1.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml\"/>";
        if (!m_doc.side.footer.trimmed().isEmpty())
            xml += "<Override PartName=\"/word/footer1.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>";
        if (!m_noteIds.isEmpty())
            xml += "<Override PartName=\"/word/footnotes.xml\" "
                   "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml\"/>";
        xml += "</Types>";
        return xml;
    }

    // The way into the package: a reader finds the main document through this one relationship.
    static QByteArray packageRelationships()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
               "Target=\"word/document.xml\"/></Relationships>";
    }

    // Has to come after the walk and section(), which add to m_relationships. The fixed parts
    // carry ids that the body does not mention, because readers find styles, numbering and
    // footnotes by the type of the relationship.
    QByteArray documentRelationships() const
    {
        pugi::xml_document doc;
        xml_node root = doc.append_child("Relationships");
        root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
        const auto add = [&](const char *id, const std::string &type, const std::string &target, bool external) {
            xml_node rel = root.append_child("Relationship");
            rel.append_attribute("Id") = id;
            rel.append_attribute("Type") = type.c_str();
            rel.append_attribute("Target") = target.c_str();
            if (external)
                rel.append_attribute("TargetMode") = "External";
        };
        add("rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles", "styles.xml", false);
        add("rId2", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering", "numbering.xml", false);
        if (!m_noteIds.isEmpty())
            add("rId3", docx::kFootnotesRel, "footnotes.xml", false);
        for (const Relationship &r : m_relationships)
            add(utf8(r.id).c_str(), utf8(r.type), utf8(r.target), r.external);
        return xmlBytes(doc);
    }

    // Works in two layers: abstract definitions describe the levels, and the w:num entries, which
    // paragraphs refer to, point at them. Bullets are abstract 0 and number 1, headings abstract 1
    // and number 2, and numbered list i is abstract i + 2 and number i + 3. The second numbered
    // list, with i = 1, therefore has abstract id 3 and number 4.
    QByteArray numbering() const
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:numbering xmlns:w=\"";
        xml += docx::kWordNs;
        xml += "\">";
        // Writes nine levels, 0 to 8, the most the format has. A numbered level shows only its own
        // number, so level 2 gets "%3.", and the bullets repeat after three levels. A kind that is
        // empty or not known here counts in decimals.
        const auto levels = [](bool ordered, const QString &kind) {
            static const char *const bullets[3] = {"\xe2\x80\xa2", "\xe2\x97\xa6", "\xe2\x96\xaa"};
            const QByteArray format = kind == QLatin1String("a")   ? "lowerLetter"
                                      : kind == QLatin1String("A") ? "upperLetter"
                                      : kind == QLatin1String("i") ? "lowerRoman"
                                      : kind == QLatin1String("I") ? "upperRoman"
                                                                   : "decimal";
            QByteArray out;
            for (int l = 0; l < 9; ++l) {
                const QByteArray n = QByteArray::number(l);
                const QByteArray left = QByteArray::number((l + 1) * docx::kTwipsPerListLevel);
                out += "<w:lvl w:ilvl=\"" + n + "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"" + (ordered ? format : QByteArray("bullet"))
                       + "\"/><w:lvlText w:val=\"" + (ordered ? "%" + QByteArray::number(l + 1) + "." : QByteArray(bullets[l % 3]))
                       + "\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"" + left + "\" w:hanging=\"" + (ordered ? "180" : "360")
                       + "\"/></w:pPr></w:lvl>";
            }
            return out;
        };
        xml += "<w:abstractNum w:abstractNumId=\"0\"><w:multiLevelType w:val=\"hybridMultilevel\"/>" + levels(false, {}) + "</w:abstractNum>";
        // Numbered headings: every level shows the numbers above it ("2.1.").
        xml += "<w:abstractNum w:abstractNumId=\"1\"><w:multiLevelType w:val=\"multilevel\"/>";
        // At l = 1 the inner loop builds "%1.%2.", which shows as 2.1. Each level is bound to the
        // heading style of the same rank, so the six levels match Heading1 to Heading6 and the
        // limit block() sets.
        for (int l = 0; l < 6; ++l) {
            QByteArray text;
            for (int k = 1; k <= l + 1; ++k)
                text += "%" + QByteArray::number(k) + ".";
            xml += "<w:lvl w:ilvl=\"" + QByteArray::number(l) + "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:isLgl/>"
                   "<w:pStyle w:val=\"Heading" + QByteArray::number(l + 1) + "\"/><w:lvlText w:val=\"" + text
                   + "\"/><w:lvlJc w:val=\"left\"/><w:suff w:val=\"space\"/></w:lvl>";
        }
        xml += "</w:abstractNum>";
        for (qsizetype i = 0; i < m_ordered.size(); ++i)
            xml += "<w:abstractNum w:abstractNumId=\"" + QByteArray::number(i + 2) + "\"><w:multiLevelType w:val=\"hybridMultilevel\"/>"
                   + levels(true, m_ordered[i].second) + "</w:abstractNum>";
        // The schema wants the abstract definitions ahead of the first w:num, so the numbered
        // lists are gone through twice and not written in pairs.
        xml += "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
        xml += "<w:num w:numId=\"" + QByteArray::number(kLegalNumId) + "\"><w:abstractNumId w:val=\"1\"/></w:num>";
        // Every numbered list counts on its own, from its own start.
        for (qsizetype i = 0; i < m_ordered.size(); ++i)
            xml += "<w:num w:numId=\"" + QByteArray::number(i + 3) + "\"><w:abstractNumId w:val=\"" + QByteArray::number(i + 2)
                   + "\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"" + QByteArray::number(m_ordered[i].first)
                   + "\"/></w:lvlOverride></w:num>";
        xml += "</w:numbering>";
        return xml;
    }

    // The target is relative to word/ for a part of the package, and a full address when external
    // is set; without that mark a reader would look for the address inside the archive.
    struct Relationship
    {
        QString id, type, target;
        bool external;
    };

    // Held by reference, so the document must outlive the writer.
    const FileDocument &m_doc;
    // How many quotations surround the block being written. Lists, code blocks and ordinary
    // paragraphs add it to their indent.
    int m_quoteDepth = 0;
    QList<Image> m_images;
    QList<Relationship> m_relationships;
    QList<std::pair<int, QString>> m_ordered; // start and kind of each numbered list
    QHash<QString, int> m_noteIds;             // footnote reference id → note id in the file
};

} // namespace

namespace docx {

// A new writer for each call starts with empty lists. The result is passed on as the archive's
// finish() gives it, so the caller has to test it.
std::optional<QByteArray> write(const FileDocument &doc) { return DocxWriter(doc).package(); }

} // namespace docx
} // namespace writer
