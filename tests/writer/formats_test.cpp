// Writer documents through files: each format's round trip, the reading rules for text,
// CSV and HTML, file names, and DOCX files that must be refused.
#include "suite/common/richtext/model/node.h"
#include "suite/common/zip/zip_archive.h"
#include "suite/writer/model/formats/document_format.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace richtext;
using namespace writer;

namespace {

// Pictures sit in the tree as data URIs. The round trips compare this whole text, so a format has
// to give back the same bytes and the same media type.
const QString kPng = QStringLiteral("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

Node text(const QString &t, QList<Mark> marks = {}) { return makeText(t, std::move(marks)); }
Node para(QList<Node> inlines, const QJsonObject &attrs = {}) { return makeNode(QStringLiteral("paragraph"), attrs, std::move(inlines)); }
Node para(const QString &t) { return para({text(t)}); }
// The item's own paragraph comes first and nested lists follow it, which is the order the DOCX
// reader is expected to rebuild.
Node item(const QString &t, QList<Node> more = {})
{
    QList<Node> content{para(t)};
    content += more;
    return makeNode(QStringLiteral("listItem"), {}, content);
}
// A cell holds blocks and not bare text, hence the paragraph around it. The type is either
// tableHeader or tableCell.
Node cell(const char *type, const QString &t, const QJsonObject &attrs = {}) { return makeNode(QLatin1String(type), attrs, {para(t)}); }
Node row(QList<Node> cells) { return makeNode(QStringLiteral("tableRow"), {}, std::move(cells)); }
Node doc(QList<Node> blocks) { return makeNode(QStringLiteral("doc"), {}, std::move(blocks)); }
Mark mark(const char *type, const QJsonObject &attrs = {}) { return makeMark(QLatin1String(type), attrs); }

// Trees are compared as one-line JSON, so a failed expectation prints both sides in a readable
// form.
QString compact(const Node &node) { return QString::fromUtf8(QJsonDocument(node.toJson()).toJson(QJsonDocument::Compact)); }

// Every kind of block and mark that DOCX carries.
Node everythingDocx()
{
    // The table shows how merged cells are stored. It has three columns: in the second row "large"
    // takes two of them and "haut" the third, and in the third row just "a3" and "b3" are listed
    // because "haut" still covers the last column. Attributes may be left out, as in the second
    // task, which has no "checked"; the tests pass the tree through nodeFromJson() before writing
    // it.
    return doc({
        makeNode(QStringLiteral("heading"), {{"level", 1}}, {text(QStringLiteral("Titre"))}),
        makeNode(QStringLiteral("heading"), {{"level", 3}}, {text(QStringLiteral("Sous-partie"))}),
        makeNode(QStringLiteral("heading"), {{"level", 6}}, {text(QStringLiteral("Petit titre"))}),
        para({text(QStringLiteral("gras"), {mark("bold")}), text(QStringLiteral(" italique"), {mark("italic")}),
              text(QStringLiteral(" souligné"), {mark("underline")}), text(QStringLiteral(" barré"), {mark("strike")}),
              text(QStringLiteral(" x"), {}), text(QStringLiteral("2"), {mark("superscript")}), text(QStringLiteral("H"), {}),
              text(QStringLiteral("2"), {mark("subscript")}), text(QStringLiteral("O code"), {}), text(QStringLiteral("f(x)"), {mark("code")}),
              text(QStringLiteral(" lien"), {mark("link", {{"href", "https://exemple.fr/page"}})}),
              text(QStringLiteral(" surligné"), {mark("highlight", {{"color", "#fef08a"}})}),
              text(QStringLiteral(" coloré"), {mark("textStyle", {{"color", "#dc2626"}, {"fontFamily", "Georgia"}, {"fontSize", "14pt"}})}),
              makeNode(QStringLiteral("hardBreak")), text(QStringLiteral("ligne suivante"))}),
        para({text(QStringLiteral("Centré et encadré"))}, {{"textAlign", "center"}, {"paragraphBorder", "all"}, {"spaceBefore", "12"}, {"lineHeight", "1.5"}}),
        para({text(QStringLiteral("Retrait"))}, {{"indent", 2}}),
        makeNode(QStringLiteral("bulletList"), {}, {item(QStringLiteral("un"), {makeNode(QStringLiteral("bulletList"), {}, {item(QStringLiteral("un.un"))})}),
                                                    item(QStringLiteral("deux"))}),
        makeNode(QStringLiteral("orderedList"), {{"start", 3}}, {item(QStringLiteral("trois")), item(QStringLiteral("quatre"))}),
        makeNode(QStringLiteral("taskList"), {}, {makeNode(QStringLiteral("taskItem"), {{"checked", true}}, {para(QStringLiteral("fait"))}),
                                                  makeNode(QStringLiteral("taskItem"), {}, {para(QStringLiteral("à faire"))})}),
        makeNode(QStringLiteral("blockquote"), {}, {para(QStringLiteral("Citation"))}),
        makeNode(QStringLiteral("codeBlock"), {}, {text(QStringLiteral("int main() {\n    return 0;\n}"))}),
        makeNode(QStringLiteral("table"), {},
                 {row({cell("tableHeader", QStringLiteral("A")), cell("tableHeader", QStringLiteral("B")), cell("tableHeader", QStringLiteral("C"))}),
                  row({cell("tableCell", QStringLiteral("large"), {{"colspan", 2}}), cell("tableCell", QStringLiteral("haut"), {{"rowspan", 2}})}),
                  row({cell("tableCell", QStringLiteral("a3")), cell("tableCell", QStringLiteral("b3"))})}),
        makeNode(QStringLiteral("horizontalRule")),
        makeNode(QStringLiteral("pageBreak")),
        makeNode(QStringLiteral("image"), {{"src", kPng}, {"alt", QStringLiteral("Point")}}),
        para(QStringLiteral("Fin")),
    });
}

// What Markdown and HTML carry (no underline or colours in Markdown; HTML carries more).
Node everythingMarkdown()
{
    // The table here has no merged cells, and its first row is made of header cells. The code
    // block names a language, which has to survive in the opening fence, and the ordered list
    // starts at 3, so the writer cannot simply count from 1.
    return doc({
        makeNode(QStringLiteral("heading"), {{"level", 2}}, {text(QStringLiteral("Titre"))}),
        // Markdown keeps spaces outside emphasis.
        para({text(QStringLiteral("gras"), {mark("bold")}), text(QStringLiteral(" ")), text(QStringLiteral("italique"), {mark("italic")}),
              text(QStringLiteral(" ")), text(QStringLiteral("barré"), {mark("strike")}),
              text(QStringLiteral(" code"), {}), text(QStringLiteral("f(x)"), {mark("code")}), text(QStringLiteral(" "), {}),
              text(QStringLiteral("lien"), {mark("link", {{"href", "https://exemple.fr/"}})})}),
        makeNode(QStringLiteral("bulletList"), {}, {item(QStringLiteral("un"), {makeNode(QStringLiteral("bulletList"), {}, {item(QStringLiteral("un.un"))})}),
                                                    item(QStringLiteral("deux"))}),
        makeNode(QStringLiteral("orderedList"), {{"start", 3}}, {item(QStringLiteral("trois")), item(QStringLiteral("quatre"))}),
        makeNode(QStringLiteral("taskList"), {}, {makeNode(QStringLiteral("taskItem"), {{"checked", true}}, {para(QStringLiteral("fait"))})}),
        makeNode(QStringLiteral("blockquote"), {}, {para(QStringLiteral("Citation"))}),
        makeNode(QStringLiteral("codeBlock"), {{"language", "cpp"}}, {text(QStringLiteral("int x = 1;"))}),
        makeNode(QStringLiteral("table"), {}, {row({cell("tableHeader", QStringLiteral("A")), cell("tableHeader", QStringLiteral("B"))}),
                                               row({cell("tableCell", QStringLiteral("1")), cell("tableCell", QStringLiteral("2"))})}),
        makeNode(QStringLiteral("horizontalRule")),
        makeNode(QStringLiteral("image"), {{"src", kPng}, {"alt", QStringLiteral("Point")}}),
    });
}

Node everythingHtml()
{
    // Starting from the DOCX tree puts HTML through the same marks, colours, indents and merged
    // cells. The removal below looks at the document's direct children, which is enough because
    // the page break sits at that level.
    Node tree = everythingDocx();
    // HTML has no page break of its own and no place for a drawing's grid of merged cells
    // beyond rowspan/colspan, which it keeps.
    tree.content.removeIf([](const Node &n) { return n.type == QLatin1String("pageBreak"); });
    return tree;
}

// A format's id, as formatById() takes it, with the tree that the format can carry without loss.
struct RoundTrip
{
    const char *format;
    Node tree;
};

} // namespace

TEST(WriterFormats, EachFormatReadsBackWhatItWrote)
{
    const RoundTrip cases[] = {{"docx", everythingDocx()}, {"markdown", everythingMarkdown()}, {"html", everythingHtml()}};
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.format);
        const DocumentFormat *format = formatById(QString::fromLatin1(c.format));
        // An unknown id gives a null pointer, so this stops the test before the pointer is used.
        ASSERT_TRUE(format);
        // The tree as the editor holds it: attributes at their defaults, marks in order.
        const richtext::ReadResult normal = nodeFromJson(c.tree.toJson());
        ASSERT_TRUE(normal.node) << normal.error.toStdString();
        // The braces fill a FileDocument: the tree, the title "Essai", and two empty members, the
        // last of which holds the header, footer and notes.
        const std::optional<QByteArray> bytes = format->write({*normal.node, QStringLiteral("Essai"), {}, {}});
        ASSERT_TRUE(bytes);
        const writer::ReadResult back = format->read(*bytes);
        ASSERT_TRUE(back.ok()) << back.error.toStdString();
        // Block by block, so that a difference names its block.
        ASSERT_EQ(back.tree->content.size(), normal.node->content.size()) << compact(*back.tree).toStdString();
        // Safe to index both lists because their sizes were asserted equal just above.
        for (qsizetype i = 0; i < normal.node->content.size(); ++i)
            EXPECT_EQ(compact(back.tree->content[i]).toStdString(), compact(normal.node->content[i]).toStdString()) << "block " << i;
    }
}

TEST(WriterFormats, TextFilesReadAsParagraphsAndLineBreaks)
{
    // An empty line starts a new paragraph and a single line end becomes a hardBreak, whether
    // lines end in CR LF, LF or a lone CR. So "a\rb\r\rc" gives a first paragraph of a, break, b,
    // and a second one with c. Markup characters stay plain text. A UTF-8 byte order mark is
    // dropped instead of turning into a character. In the last case the byte E9 ends the file
    // without the bytes that UTF-8 would need after it, so the file is read as Windows-1252, where
    // E9 is é.
    const struct
    {
        QByteArray file;
        Node tree;
    } cases[] = {
        {"a\r\n\r\nb", doc({para(QStringLiteral("a")), para(QStringLiteral("b"))})},
        {"a\nb", doc({para({text(QStringLiteral("a")), makeNode(QStringLiteral("hardBreak")), text(QStringLiteral("b"))})})},
        {"a\r\nb", doc({para({text(QStringLiteral("a")), makeNode(QStringLiteral("hardBreak")), text(QStringLiteral("b"))})})},
        {"a\rb\r\rc", doc({para({text(QStringLiteral("a")), makeNode(QStringLiteral("hardBreak")), text(QStringLiteral("b"))}), para(QStringLiteral("c"))})},
        {"a < b & <i>c</i>", doc({para(QStringLiteral("a < b & <i>c</i>"))})},
        {"\xef\xbb\xbf\xc3\xa9t\xc3\xa9", doc({para(QStringLiteral("été"))})},
        {"caf\xe9", doc({para(QStringLiteral("café"))})}, // Windows-1252
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const writer::ReadResult read = textFormat().read(c.file);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(compact(*read.tree).toStdString(), compact(c.tree).toStdString());
    }
    // These bytes begin a ZIP file, so this is a binary file under a text name and must be
    // refused. The length is given because the data holds zero bytes, at which a plain C string
    // would end.
    EXPECT_FALSE(textFormat().read(QByteArray("PK\x03\x04\0\0", 6)).ok());
    // Paragraphs are joined by an empty line, the same mark that reading splits on, and nothing is
    // added after the last one.
    EXPECT_EQ(*textFormat().write({doc({para(QStringLiteral("un")), para(QStringLiteral("deux"))}), {}, {}, {}}), QByteArray("un\n\ndeux"));
}

TEST(WriterFormats, CsvBecomesATableWithAHeaderRow)
{
    // The quotes keep the comma of "Dupont, Jean" inside one field, and they are not part of its
    // text. Both line endings occur in the same file, and the final newline must not add an empty
    // row.
    const writer::ReadResult read = csvFormat().read("Nom,Ville\n\"Dupont, Jean\",Paris\r\nMartin\n");
    ASSERT_TRUE(read.ok());
    // "Martin" has no second field, so the row is filled up to the two columns of the table. The
    // added cell is built by hand because cell() would put a text node into the paragraph, while
    // the reader leaves the paragraph without content.
    const Node expected = doc({makeNode(QStringLiteral("table"), {},
                                        {row({cell("tableHeader", QStringLiteral("Nom")), cell("tableHeader", QStringLiteral("Ville"))}),
                                         row({cell("tableCell", QStringLiteral("Dupont, Jean")), cell("tableCell", QStringLiteral("Paris"))}),
                                         row({cell("tableCell", QStringLiteral("Martin")), makeNode(QStringLiteral("tableCell"), {}, {makeNode(QStringLiteral("paragraph"))})})})});
    EXPECT_EQ(compact(*read.tree).toStdString(), compact(expected).toStdString());
    EXPECT_FALSE(csvFormat().replacesDocument());
    // An empty file is an error and not a table without rows.
    EXPECT_FALSE(csvFormat().read("").ok());
}

TEST(WriterFormats, HtmlFilesGiveTheirBodyAndPagesEscapeTheTitle)
{
    // The head holds a title and a script, and neither may leave text in the tree. The link has a
    // javascript address, so its mark is dropped but its text stays. With no mark left to separate
    // them, "texte " and "lien" must come back as one text node, which is why the expected
    // paragraph is the single string "texte lien".
    const writer::ReadResult read = htmlFormat().read("<html><head><title>x</title><script>alert(1)</script></head>"
                                              "<body class=\"a\"><h2>Deux</h2><p>texte <a href=\"javascript:alert(1)\">lien</a></p></body></html>");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(compact(*read.tree).toStdString(),
              compact(doc({makeNode(QStringLiteral("heading"), {{"level", 2}}, {text(QStringLiteral("Deux"))}), para(QStringLiteral("texte lien"))})).toStdString());
    // The title holds the three characters that matter in markup. The ampersand has to be escaped
    // before the angle brackets or in the same pass; otherwise "&lt;" would itself become
    // "&amp;lt;".
    const QString page = QString::fromUtf8(*htmlFormat().write({doc({para(QStringLiteral("x"))}), QStringLiteral("<R&D>"), {}, {}}));
    EXPECT_TRUE(page.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_TRUE(page.contains(QLatin1String("<html lang=\"fr\">")));
    EXPECT_TRUE(page.contains(QLatin1String("<title>&lt;R&amp;D&gt;</title>")));
    EXPECT_TRUE(page.contains(QLatin1String("<meta charset=\"UTF-8\">")));
}

TEST(WriterFormats, MarkdownUsesNumberSignHeadingsAndReadsBareLinks)
{
    const QString md = QString::fromUtf8(*markdownFormat().write({doc({makeNode(QStringLiteral("heading"), {{"level", 2}}, {text(QStringLiteral("Titre"))})}), {}, {}, {}}));
    EXPECT_TRUE(md.startsWith(QLatin1String("## Titre"))) << md.toStdString();
    // The first line splits into five text nodes: "Voir ", the bare address, " et ", the struck
    // "pas" and " ça". That is why the checks below look at positions 1 and 3. The task item and
    // the table then follow as blocks 1 and 2.
    const writer::ReadResult read = markdownFormat().read("Voir https://exemple.fr et ~~pas~~ ça\n\n- [x] fait\n\n| a | b |\n|---|---|\n| 1 | 2 |\n");
    ASSERT_TRUE(read.ok());
    const Node &first = read.tree->content[0];
    // The address must stay as it was typed, with no slash added at its end. value(0) gives an
    // empty mark when the node has none, so a missing link fails the comparison instead of reading
    // past the list.
    EXPECT_EQ(first.content[1].marks.value(0).attrs.value(QLatin1String("href")).toString(), QStringLiteral("https://exemple.fr"));
    EXPECT_EQ(first.content[3].marks.value(0).type, QStringLiteral("strike"));
    EXPECT_EQ(read.tree->content[1].type, QStringLiteral("taskList"));
    EXPECT_EQ(read.tree->content[2].type, QStringLiteral("table"));
    // The long extension is accepted beside ".md", and its case does not matter.
    EXPECT_EQ(formatForFile(QStringLiteral("Notes.MARKDOWN")), &markdownFormat());
}

TEST(WriterFormats, FileNamesComeFromTheTitle)
{
    // Spaces around the title are removed, and a title with nothing left becomes "document". A
    // character that file names cannot hold is replaced by one underscore, without merging
    // neighbours: in the last case the five characters after "z" give five underscores.
    const struct
    {
        const char *title, *extension, *name;
    } cases[] = {
        {"a/b:c", ".pdf", "a_b_c.pdf"},   {"", ".docx", "document.docx"},          {"   ", ".md", "document.md"},
        {" Rapport ", ".txt", "Rapport.txt"}, {"x\\y*z?\"<>|", ".html", "x_y_z_____.html"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(exportFileName(QString::fromUtf8(c.title), QLatin1String(c.extension)), QString::fromUtf8(c.name)) << c.title;
    EXPECT_EQ(formatForFile(QStringLiteral("x.DOCX")), &docxFormat());
    EXPECT_EQ(formatForFile(QStringLiteral("x.htm")), &htmlFormat());
    // A file type without a format gives null, so callers must test the result before using it.
    EXPECT_EQ(formatForFile(QStringLiteral("x.odt")), nullptr);
}

namespace {

// A DOCX whose document part is `body`, with any further entries.
QByteArray docxWith(const QByteArray &documentXml, const QList<std::pair<QString, QByteArray>> &more = {})
{
    // The entry names in "more" are passed to the archive as they are, which lets a test plant a
    // name such as "../../evil.sh". The list of content types is empty, and the reader is expected
    // to accept that, as the plain document in the next test shows.
    zipfile::Writer zip;
    zip.add(QStringLiteral("[Content_Types].xml"), "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    zip.add(QStringLiteral("word/document.xml"), documentXml);
    for (const auto &[name, data] : more)
        zip.add(name, data);
    return *zip.finish();
}

// The smallest document that reads without an error. Cases that need a valid body around some
// other fault start from it.
const QByteArray kSimpleBody = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                               "<w:p><w:r><w:t>Bonjour</w:t></w:r></w:p></w:body></w:document>";

} // namespace

TEST(WriterFormats, HarmfulDocxFilesAreRefusedWithAReason)
{
    // The control: the helper's own output is accepted, so a refusal below comes from what the
    // case adds or breaks.
    EXPECT_TRUE(docxFormat().read(docxWith(kSimpleBody)).ok());
    // The reason is a fragment of the expected error, so a file refused for some other cause fails
    // the test. In the path case the body is valid and the extra entry's name is the whole
    // problem. In the entity case &b; would expand to four times ten letters, just 40 characters:
    // the file is refused for declaring a document type at all, not for its size. The last two
    // differ in kind: one is sound XML without a body, the other has tags that are never closed.
    const struct
    {
        const char *name;
        QByteArray file;
        const char *reason;
    } cases[] = {
        {"not a zip", "Bonjour", "not a ZIP"},
        {"path traversal", docxWith(kSimpleBody, {{QStringLiteral("../../evil.sh"), "rm -rf ~"}}), "outside the container"},
        {"entity expansion",
         docxWith("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                  "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p><w:r><w:t>&b;</w:t></w:r></w:p></w:body></w:document>"),
         "document type"},
        {"no body", docxWith("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>"), "no document body"},
        {"broken xml", docxWith("<w:document><w:body><w:p>"), "not well-formed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const writer::ReadResult read = docxFormat().read(c.file);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.error.contains(QLatin1String(c.reason))) << read.error.toStdString();
    }
}

TEST(WriterFormats, ABombedPictureIsRefusedEvenWhenTheDirectoryLies)
{
    // A picture entry that inflates far beyond its stored size is refused as it is read.
    const QByteArray body = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                            "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><w:body><w:p><w:r><w:drawing>"
                            "<a:blip r:embed=\"r1\"/></w:drawing></w:r></w:p></w:body></w:document>";
    // For the picture to be read at all, the chain has to be complete: the blip names r1, the
    // relationship r1 points at media/zeros.png, and that path is relative to word/, where the
    // entry lies. The entry is 64 MiB of zeros, a run that deflate can shrink about a
    // thousandfold.
    const QByteArray file = docxWith(body, {{QStringLiteral("word/media/zeros.png"), QByteArray(64 * 1024 * 1024, '\0')},
                                            {QStringLiteral("word/_rels/document.xml.rels"),
                                             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                             "<Relationship Id=\"r1\" Type=\"image\" Target=\"media/zeros.png\"/></Relationships>"}});
    const writer::ReadResult read = docxFormat().read(file);
    EXPECT_FALSE(read.ok());
    // The message is checked as well, because data of zeros is no valid picture and could be
    // turned down for that instead.
    EXPECT_TRUE(read.error.contains(QLatin1String("ZIP bomb"))) << read.error.toStdString();
}

TEST(WriterFormats, ADocxFromAnotherWordProcessorKeepsItsStructure)
{
    // The macro is a string literal set by the build, and the compiler joins it with the file name
    // that follows.
    QFile file(QStringLiteral(NIMBEO_WRITER_FIXTURES "/other_word_processor.docx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const writer::ReadResult read = docxFormat().read(file.readAll());
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const QList<Node> &blocks = read.tree->content;
    // Guards the fixed positions 0 to 5 used below. The image is searched for instead, so its
    // place among the later blocks is free.
    ASSERT_GE(blocks.size(), 9);
    // Finds a run by its exact text and returns its marks. A run that is absent gives a made-up
    // mark named "missing", so it cannot be mistaken for a run that is there without marks.
    const auto marksOf = [](const Node &paragraph, const QString &text) {
        for (const Node &n : paragraph.content)
            if (n.text == text)
                return n.marks;
        return QList<Mark>{{QStringLiteral("missing"), {}}};
    };
    EXPECT_EQ(blocks[0].type, QStringLiteral("heading"));
    EXPECT_EQ(blocks[0].attr(QLatin1String("level")).toInt(), 1);
    EXPECT_EQ(blocks[0].textContent(), QStringLiteral("Rapport d'essai"));
    const Node &runs = blocks[1];
    EXPECT_EQ(marksOf(runs, QStringLiteral("gras")), QList<Mark>{mark("bold")});
    EXPECT_EQ(marksOf(runs, QStringLiteral("italique")), QList<Mark>{mark("italic")});
    EXPECT_EQ(marksOf(runs, QStringLiteral("souligné")), QList<Mark>{mark("underline")});
    // The color is expected in the editor's form, in lower case with a number sign in front. Only
    // the first mark is looked at, so further marks on this run would not fail the test.
    EXPECT_EQ(marksOf(runs, QStringLiteral("rouge")).value(0).attrs.value(QLatin1String("color")).toString(), QStringLiteral("#c00000"));
    EXPECT_EQ(runs.content.last().type, QStringLiteral("footnoteRef"));
    EXPECT_EQ(blocks[2].attr(QLatin1String("level")).toInt(), 2);
    // A two-level list: the sub-point sits inside the first item.
    const Node &list = blocks[3];
    ASSERT_EQ(list.type, QStringLiteral("bulletList"));
    ASSERT_EQ(list.content.size(), 2);
    // The two children of the first item are its own paragraph and the nested list. A flat reading
    // would give three items in the outer list and one child here.
    ASSERT_EQ(list.content[0].content.size(), 2);
    EXPECT_EQ(list.content[0].content[1].type, QStringLiteral("bulletList"));
    EXPECT_EQ(list.content[0].content[1].textContent(), QStringLiteral("Sous-point"));
    EXPECT_EQ(list.content[1].textContent(), QStringLiteral("Second point"));
    EXPECT_EQ(blocks[4].attr(QLatin1String("level")).toInt(), 3);
    const Node &table = blocks[5];
    ASSERT_EQ(table.type, QStringLiteral("table"));
    ASSERT_EQ(table.content.size(), 2);
    // Two cells fill three columns, since the first spans two of them; the second row has three
    // single cells.
    EXPECT_EQ(table.content[0].content.size(), 2);
    EXPECT_EQ(table.content[0].content[0].attr(QLatin1String("colspan")).toInt(), 2);
    EXPECT_EQ(table.content[0].content[0].textContent(), QStringLiteral("Fusionnée"));
    EXPECT_EQ(table.content[1].content.size(), 3);
    const auto image = std::find_if(blocks.cbegin(), blocks.cend(), [](const Node &b) { return b.type == QLatin1String("image"); });
    ASSERT_NE(image, blocks.cend());
    // The picture's bytes are taken into the tree as a data URI, so the document no longer depends
    // on the file it came from. Only the start is compared, which is enough to show the type and
    // that data follows.
    EXPECT_TRUE(image->attr(QLatin1String("src")).toString().startsWith(QLatin1String("data:image/png;base64,iVBOR")));
    // The note's text comes beside the tree, under the id of its reference.
    ASSERT_EQ(read.side.footnotes.size(), 1);
    EXPECT_EQ(read.side.footnotes[0].text, QStringLiteral("Une note de bas de page."));
    // The id is compared with the one in the reference and not with a fixed value, as it is the
    // link between the two that has to hold.
    EXPECT_EQ(read.side.footnotes[0].id, runs.content.last().attr(QLatin1String("id")).toString());
}

TEST(WriterFormats, OurDocxReadsInAnIndependentReader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("essai.docx"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The tree goes through nodeFromJson() first, so the writer gets it with its attributes
    // completed, as in the round trips.
    out.write(*docxFormat().write({*nodeFromJson(everythingDocx().toJson()).node, QStringLiteral("Essai"), {}, {}}));
    out.close();
    QProcess reader;
    // The script reads the file without any of this program's code, so a mistake that our writer
    // and reader share would still show up here.
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(NIMBEO_WRITER_TOOLS "/read_docx.py"), path});
    // Also false when the interpreter could not be started, in which case the test fails and is
    // not skipped.
    ASSERT_TRUE(reader.waitForFinished(60000));
    // The script uses exit code 3 to say that its library is absent; other codes than 0 are real
    // failures and show its error output.
    if (reader.exitCode() == 3)
        GTEST_SKIP() << "python3-docx is not installed";
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    QHash<QString, QStringList> byText; // text → style, indent
    QStringList rows;
    // The script prints one line per paragraph or table row, with tabs between the fields. A row
    // line is "row" and then its cells; a paragraph line is its style, its indent and its text.
    // The text serves as the key, so a later paragraph with the same text would replace an earlier
    // one.
    for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields[0] == QLatin1String("row"))
            rows.append(fields[1]);
        else
            byText.insert(fields.value(2), fields.mid(0, 2));
    }
    EXPECT_EQ(byText.value(QStringLiteral("Sous-partie")).value(0), QStringLiteral("Heading3"));
    EXPECT_EQ(byText.value(QStringLiteral("Titre")).value(0), QStringLiteral("Heading1"));
    // A level of a list adds 360 to the indent: "un" is at 360 and "un.un", one level deeper, at
    // 720.
    EXPECT_EQ(byText.value(QStringLiteral("un")).value(1), QStringLiteral("360"));
    EXPECT_EQ(byText.value(QStringLiteral("un.un")).value(1), QStringLiteral("720"));
    // The quotation is known by its style and by its indent, so both have to be written.
    EXPECT_EQ(byText.value(QStringLiteral("Citation")).value(0), QStringLiteral("Quote"));
    EXPECT_EQ(byText.value(QStringLiteral("Citation")).value(1), QStringLiteral("720"));
    // This reader leaves the text of links out.
    EXPECT_TRUE(byText.contains(QStringLiteral("gras italique souligné barré x2H2O codef(x) surligné coloré\\nligne suivante")))
        << byText.keys().join(u'/').toStdString();
    // The output has one paragraph per line, so a line break inside a paragraph arrives as a
    // backslash and an "n". The doubled backslash in this literal stands for that one character.
    // The four spaces of the code line must be kept.
    EXPECT_TRUE(byText.contains(QStringLiteral("int main() {\\n    return 0;\\n}")));
    EXPECT_EQ(rows.value(0), QStringLiteral("A|B|C"));
    // The reader repeats a merged cell in every place it covers. "large" therefore shows twice in
    // its row, and "haut" shows again at the end of the next one, although the tree lists it once.
    EXPECT_EQ(rows.value(1), QStringLiteral("large|large|haut"));
    EXPECT_EQ(rows.value(2), QStringLiteral("a3|b3|haut"));
}

namespace {

// A document with what DOCX carries beside its body, and a drop cap and numbered headings.
FileDocument withSideTexts()
{
    // A footnote is held in two places: a footnoteRef node in the text and an entry with the same
    // id beside the tree. Here "fn-a" is note 1 and "fn-b" is note 2, and both halves have to
    // agree. The heading numbers are attributes and not part of the heading's text.
    const Node tree = doc({makeNode(QStringLiteral("heading"), {{"level", 1}, {"legalNumber", "1"}}, {text(QStringLiteral("Objet"))}),
                           makeNode(QStringLiteral("heading"), {{"level", 2}, {"legalNumber", "1.1"}}, {text(QStringLiteral("Portée"))}),
                           para({text(QStringLiteral("Lettrine en tête")), makeNode(QStringLiteral("footnoteRef"), {{"id", "fn-a"}, {"number", 1}})},
                                {{"dropCap", true}}),
                           para({text(QStringLiteral("Suite")), makeNode(QStringLiteral("footnoteRef"), {{"id", "fn-b"}, {"number", 2}})})});
    // The last member groups what stands outside the body: the header, the footer and the list of
    // notes. The {{page}} in the header is a placeholder that the DOCX writer has to replace with
    // page numbering.
    return {*nodeFromJson(tree.toJson()).node, QStringLiteral("Essai"), {},
            {QStringLiteral("Rapport — {{page}}"), QStringLiteral("Confidentiel"),
             {{QStringLiteral("fn-a"), 1, QStringLiteral("Première note.")}, {QStringLiteral("fn-b"), 2, QStringLiteral("Seconde note.")}}}};
}

} // namespace

TEST(WriterFormats, DocxCarriesRunningTextsNotesDropCapsAndHeadingNumbers)
{
    const FileDocument written = withSideTexts();
    const writer::ReadResult back = docxFormat().read(*docxFormat().write(written));
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    // The header is compared with the original text, so the page numbering in the file must be
    // turned back into {{page}} when it is read.
    EXPECT_EQ(back.side.header, written.side.header);
    EXPECT_EQ(back.side.footer, written.side.footer);
    ASSERT_EQ(back.side.footnotes.size(), 2);
    EXPECT_EQ(back.side.footnotes[0].text, QStringLiteral("Première note."));
    EXPECT_EQ(back.side.footnotes[1].text, QStringLiteral("Seconde note."));
    const QList<Node> &blocks = back.tree->content;
    // Four blocks went in and four must come out. A drop cap letter that stayed a paragraph of its
    // own would make five.
    ASSERT_EQ(blocks.size(), 4) << compact(*back.tree).toStdString();
    EXPECT_EQ(blocks[0].attr(QLatin1String("legalNumber")).toString(), QStringLiteral("1"));
    EXPECT_EQ(blocks[1].attr(QLatin1String("legalNumber")).toString(), QStringLiteral("1.1"));
    // The number comes back as the attribute checked above and must not also appear in the text,
    // as "1.1 Portée" would.
    EXPECT_EQ(blocks[1].textContent(), QStringLiteral("Portée"));
    // The drop cap's letter comes back into its paragraph.
    EXPECT_EQ(blocks[2].textContent(), QStringLiteral("Lettrine en tête"));
    EXPECT_TRUE(blocks[2].attr(QLatin1String("dropCap")).toBool());
    EXPECT_FALSE(blocks[3].attr(QLatin1String("dropCap")).toBool());
    // Each reference points at its note's text.
    EXPECT_EQ(blocks[2].content.last().attr(QLatin1String("id")).toString(), back.side.footnotes[0].id);
    // The second reference is checked too, since a reader that gave both references the same note
    // would pass the first check alone.
    EXPECT_EQ(blocks[3].content.last().attr(QLatin1String("id")).toString(), back.side.footnotes[1].id);
    // Without numbered headings none comes back numbered.
    FileDocument plain = written;
    // Works on a copy, so "written" keeps its numbers. Both headings have to lose theirs: if the
    // first kept its number, the file would still hold a numbering.
    plain.tree.content[0].attrs.insert(QStringLiteral("legalNumber"), QJsonValue::Null);
    plain.tree.content[1].attrs.insert(QStringLiteral("legalNumber"), QJsonValue::Null);
    const writer::ReadResult unnumbered = docxFormat().read(*docxFormat().write(plain));
    EXPECT_TRUE(unnumbered.tree->content[1].attr(QLatin1String("legalNumber")).isNull());
    EXPECT_EQ(unnumbered.tree->content[1].textContent(), QStringLiteral("Portée"));
}

TEST(WriterFormats, FormatsWithoutNotesWriteThemAfterTheText)
{
    // These three formats have no place of their own for notes, so the same expectations hold for
    // them.
    for (const DocumentFormat *format : {&markdownFormat(), &htmlFormat(), &textFormat()}) {
        SCOPED_TRACE(format->id().toStdString());
        // Markdown escapes the number so that it stays text, not a list.
        const QString written = QString::fromUtf8(*format->write(withSideTexts())).remove(QLatin1Char('\\'));
        // indexOf() gives -1 for text that is not there, so a missing note fails the comparisons
        // below just as a misplaced one does. "Suite" opens the last paragraph, so a note after it
        // stands after the body.
        const qsizetype first = written.indexOf(QStringLiteral("1. Première note."));
        EXPECT_GT(first, written.indexOf(QStringLiteral("Suite"))) << written.toStdString();
        EXPECT_GT(written.indexOf(QStringLiteral("2. Seconde note.")), first);
    }
}

TEST(WriterFormats, AnIndependentReaderFindsTheRunningTextsNotesAndNumbering)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("essai.docx"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Written from the same document as the round trip above, so this shows that what our reader
    // finds is also there for a program that knows nothing of it.
    out.write(*docxFormat().write(withSideTexts()));
    out.close();
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(NIMBEO_WRITER_TOOLS "/read_docx_sides.py"), path});
    ASSERT_TRUE(reader.waitForFinished(60000));
    // As with the other script, code 3 means that its library is absent, and the test is skipped
    // and not failed.
    if (reader.exitCode() == 3)
        GTEST_SKIP() << "python3-docx is not installed";
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The placeholder {{page}} of the header has become "Page 1 / 1". In the headings, "%1" and
    // "%2" stand for the counters of the first and second level, so "%1.%2." is shown as "1.1."
    // for "Portée". The numbers are thus real numbering that a word processor can continue, not
    // typed text. The drop cap is the first letter of "Lettrine en tête".
    const QStringList expected{
        QStringLiteral("header\tRapport — Page 1 / 1"),
        QStringLiteral("footer\tConfidentiel"),
        QStringLiteral("note\tPremière note."),
        QStringLiteral("note\tSeconde note."),
        QStringLiteral("heading\tObjet\t%1.\tlegal"),
        QStringLiteral("heading\tPortée\t%1.%2.\tlegal"),
        QStringLiteral("dropcap\tL\t3"),
    };
    // The whole list is compared, so an extra line or a changed order fails as well. The joined
    // output in the message shows what the script really printed.
    EXPECT_EQ(lines, expected) << lines.join(u'/').toStdString();
}

namespace {

// Declares the four prefixes that the test bodies use. A prefix without a declaration is an error
// to an XML reader that handles namespaces, and the case would then fail for the wrong reason.
QByteArray wordBody(const QByteArray &body)
{
    return "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><w:body>"
           + body + "</w:body></w:document>";
}

// Targets are relative to word/, where the document part lies. rImg therefore means
// word/media/p.png, which the test adds. rOut is an address outside the file. rUp climbs too far:
// the first ".." leads from word/ to the top of the archive and the second one out of it.
const QByteArray kRels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         "<Relationship Id=\"rImg\" Type=\"image\" Target=\"media/p.png\"/>"
                         "<Relationship Id=\"rOut\" Type=\"image\" Target=\"https://exemple.fr/p.png\" TargetMode=\"External\"/>"
                         "<Relationship Id=\"rUp\" Type=\"image\" Target=\"../../p.png\"/></Relationships>";

} // namespace

TEST(WriterFormats, WhatOtherWordProcessorsWriteReadsAsItShows)
{
    // The part after the first comma of the data URI is the picture itself. The file gets these
    // decoded bytes, and the reader has to encode them again to exactly kPng.
    const QByteArray picture = QByteArray::fromBase64(kPng.section(u',', 1).toLatin1());
    // Some rules behind the expected trees: of a choice and its fallback one is read, so a picture
    // appears once, and a paragraph that held just the picture leaves no empty one behind. A
    // field's code gives the link its address but is not shown as text. A vMerge with "restart"
    // opens a merged cell and a bare vMerge continues it, so "haut" gets a rowspan of 2 and the
    // second row lists "b2" alone. A page break splits its paragraph, which gives three blocks.
    const struct
    {
        const char *name;
        // What goes between the body tags; wordBody() adds the rest of the document part.
        QByteArray body;
        // Written in short form, without default attributes. Its nodes are completed just before
        // the comparison.
        Node expected;
    } cases[] = {
        {"picture in a choice with a fallback",
         "<w:p><w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><a:blip r:embed=\"rImg\"/></w:drawing></mc:Choice>"
         "<mc:Fallback><w:pict/></mc:Fallback></mc:AlternateContent></w:r></w:p>",
         doc({makeNode(QStringLiteral("image"), {{"src", kPng}})})},
        {"pictures outside the file or climbing out of it are left out",
         "<w:p><w:r><w:t>a</w:t><w:drawing><a:blip r:embed=\"rOut\"/></w:drawing><w:drawing><a:blip r:embed=\"rUp\"/></w:drawing></w:r></w:p>",
         doc({para(QStringLiteral("a"))})},
        {"link in a field, field code hidden",
         "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> HYPERLINK \"https://exemple.fr\" </w:instrText></w:r>"
         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>site</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>",
         doc({para({text(QStringLiteral("site"), {mark("link", {{"href", "https://exemple.fr"}})})})})},
        {"tracked changes: insertions kept, deletions gone",
         "<w:p><w:r><w:t xml:space=\"preserve\">gardé </w:t></w:r><w:ins><w:r><w:t>ajouté</w:t></w:r></w:ins><w:del><w:r><w:delText>ôté</w:delText></w:r></w:del></w:p>",
         doc({para(QStringLiteral("gardé ajouté"))})},
        {"rows merged down a column",
         "<w:tbl><w:tr><w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr><w:p><w:r><w:t>haut</w:t></w:r></w:p></w:tc>"
         "<w:tc><w:p><w:r><w:t>b1</w:t></w:r></w:p></w:tc></w:tr>"
         "<w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc><w:tc><w:p><w:r><w:t>b2</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
         doc({makeNode(QStringLiteral("table"), {},
                       {row({cell("tableCell", QStringLiteral("haut"), {{"rowspan", 2}}), cell("tableCell", QStringLiteral("b1"))}),
                        row({cell("tableCell", QStringLiteral("b2"))})})})},
        {"a page break inside a paragraph cuts it",
         "<w:p><w:r><w:t>avant</w:t><w:br w:type=\"page\"/><w:t>après</w:t></w:r></w:p>",
         doc({para(QStringLiteral("avant")), makeNode(QStringLiteral("pageBreak")), para(QStringLiteral("après"))})},
        {"hidden text and bookmarks hold nothing",
         "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"x\"/><w:r><w:rPr><w:vanish/></w:rPr><w:t>caché</w:t></w:r><w:r><w:t>vu</w:t></w:r><w:bookmarkEnd w:id=\"0\"/></w:p>",
         doc({para(QStringLiteral("vu"))})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets the same relationships and picture, whether it uses them or not. In the
        // case with the two unusable pictures this matters: a good picture is in the file, and it
        // still must not appear in their place.
        const writer::ReadResult read = docxFormat().read(
            docxWith(wordBody(c.body), {{QStringLiteral("word/_rels/document.xml.rels"), kRels}, {QStringLiteral("word/media/p.png"), picture}}));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        // The expected tree goes through nodeFromJson() to get its default attributes, while the
        // tree that was read is compared as it came. The reader therefore has to deliver a
        // completed tree by itself.
        EXPECT_EQ(compact(*read.tree).toStdString(), compact(*nodeFromJson(c.expected.toJson()).node).toStdString());
    }
}
