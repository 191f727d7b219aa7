/*
 * Checks the text helpers of notes and their exchange with files: plain text, word counts, task
 * progress, tags, export to Markdown or text, and import. Note content is a JSON tree of nodes,
 * mostly written here as a literal and parsed by a small helper. Export is first compared with
 * exact text, then trees are sent out and read back, and the result is compared as structured text
 * or as JSON. Import takes a title from the start of the text, so the round trips always export a
 * titled note.
 */
#include "suite/notes/model/note_exchange.h"
#include "suite/notes/model/note_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace notes;

namespace {

// Invalid JSON gives an empty object rather than an error, so a typo in a literal shows up only as
// a failed comparison later.
QJsonObject doc(const char *jsonText) { return QJsonDocument::fromJson(jsonText).object(); }

// A note with a heading, paragraphs, marks, a nested task list, a bullet list, a quote
// and code.
QJsonObject richDoc()
{
    // Several tests rely on details of this tree: three task items of which two are checked, one
    // of them nested under the unchecked "Fruits", and a trailing space in "Penser à ".
    return doc(R"({"type":"doc","content":[
      {"type":"heading","attrs":{"level":2},"content":[{"type":"text","text":"Courses"}]},
      {"type":"paragraph","content":[{"type":"text","text":"Penser à "},{"type":"text","marks":[{"type":"bold"}],"text":"tout"}]},
      {"type":"taskList","content":[
        {"type":"taskItem","attrs":{"checked":true},"content":[{"type":"paragraph","content":[{"type":"text","text":"Pain"}]}]},
        {"type":"taskItem","attrs":{"checked":false},"content":[
          {"type":"paragraph","content":[{"type":"text","text":"Fruits"}]},
          {"type":"taskList","content":[{"type":"taskItem","attrs":{"checked":true},"content":[{"type":"paragraph","content":[{"type":"text","text":"Pommes"}]}]}]}]}]},
      {"type":"bulletList","content":[{"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"Un"}]}]}]},
      {"type":"blockquote","content":[{"type":"paragraph","content":[{"type":"text","text":"Citée"}]}]},
      {"type":"codeBlock","attrs":{"language":"js"},"content":[{"type":"text","text":"let a = 1;"}]}]})");
}

} // namespace

TEST(NoteText, PlainTextJoinsTextNodesWithSingleSpaces)
{
    EXPECT_EQ(plainText(QJsonValue::Null), "");
    // The two spaces after "à" are the text node's own trailing space plus the joining one;
    // plainText does not collapse them.
    EXPECT_EQ(plainText(richDoc()), "Courses Penser à  tout Pain Fruits Pommes Un Citée let a = 1;");
    // The double space adds no empty word, while the code counts as four: "let", "a", "=" and
    // "1;".
    EXPECT_EQ(wordCount(plainText(richDoc())), 13);
}

TEST(NoteText, TaskProgressCountsNestedItems)
{
    // The total comes first, then the done items: Pain, Fruits and the nested Pommes make 3, and
    // all but Fruits are checked.
    EXPECT_EQ(taskProgress(richDoc()), (TaskProgress{3, 2}));
    EXPECT_EQ(taskProgress(QJsonValue::Null), (TaskProgress{0, 0}));
}

TEST(NoteText, TagNormalisation)
{
    // Outer spaces go, each inner run of spaces or tabs becomes one hyphen, and letters are
    // lowered with accents kept. A blank tag becomes empty.
    const QList<std::pair<QString, QString>> cases = {
        {" Projet Alpha ", "projet-alpha"}, {"A  b\tc", "a-b-c"}, {"déjà", "déjà"}, {"   ", ""}, {"UPPER", "upper"}};
    for (const auto &[raw, expected] : cases)
        EXPECT_EQ(normalizeTag(raw), expected) << raw.toStdString();
}

TEST(NoteExchange, MarkdownExportKeepsTheStructure)
{
    Note note;
    note.title = "Plan";
    note.content = richDoc();
    const ExportedFile file = exportMarkdown(note);
    EXPECT_EQ(file.fileName, "Plan.md");
    EXPECT_EQ(file.mimeType, "text/markdown;charset=utf-8");
    // The title is underlined rather than written with a hash, which keeps it apart from headings
    // in the body. A nested task is indented by two spaces, and the file ends without a newline.
    // Tasks use "-" and bullets "*": in CommonMark a change of marker starts a new list, so the
    // two neighbouring lists stay separate.
    EXPECT_EQ(file.data.toStdString(), "Plan\n====\n\n"
                                            "## Courses\n\n"
                                            "Penser à **tout**\n\n"
                                            "- [x] Pain\n"
                                            "- [ ] Fruits\n"
                                            "  - [x] Pommes\n\n"
                                            "* Un\n\n"
                                            "> Citée\n\n"
                                            "```js\nlet a = 1;\n```");
}

TEST(NoteExchange, FileNamesAndTextExport)
{
    Note untitled;
    untitled.content = doc(R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"x"}]}]})");
    EXPECT_EQ(exportMarkdown(untitled).fileName, "note.md");
    // Without a title the export starts directly with the body, with no empty title line or
    // underline.
    EXPECT_EQ(QString::fromUtf8(exportMarkdown(untitled).data), "x");
    EXPECT_EQ(exportText(untitled).fileName, "note.txt");
    Note titled = untitled;
    titled.title = "a/b: c";
    // The slash and the colon each become an underscore and the space stays. Only the file name
    // changes: the title inside the file keeps its characters.
    EXPECT_EQ(exportText(titled).fileName, "a_b_ c.txt");
    EXPECT_EQ(QString::fromUtf8(exportText(titled).data), "a/b: c\n\nx");
    EXPECT_EQ(exportText(titled).mimeType, "text/plain;charset=utf-8");
}

TEST(NoteExchange, ImportReadsTitleAndBody)
{
    struct Case
    {
        const char *text;
        const char *title;
        const char *body; // structured text of the content
    };
    // The level of a leading heading does not matter, and the spaces and blank lines around it are
    // dropped: "###   Titre  " gives "Titre". A first line made only of equals signs gives no
    // title, and under a title such a line is removed. Empty text gives an empty title and body.
    const Case cases[] = {
        {"# Réunion\nOrdre du jour", "Réunion", "Ordre du jour"},
        {"###   Titre  \n\n\nCorps\n", "Titre", "Corps"},
        {"=====\nsuite", "", "suite"},
        {"Seul", "Seul", ""},
        {"Plan\n====\n\nLigne", "Plan", "Ligne"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const ImportedNote imported = importNoteText(QString::fromUtf8(c.text));
        EXPECT_EQ(imported.title, QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(structuredText(imported.content), QString::fromUtf8(c.body)) << c.text;
    }
}

// Export writes the title over a row of equals signs, and import must take both away; a row left
// behind would become body text and grow the note on each round trip.
TEST(NoteExchange, OwnMarkdownExportImportsBackWithoutTheUnderline)
{
    Note note;
    note.title = "Courses de la semaine";
    note.content = richDoc();
    const ImportedNote imported = importMarkdown(QString::fromUtf8(exportMarkdown(note).data));
    EXPECT_EQ(imported.title, note.title);
    EXPECT_FALSE(structuredText(imported.content).contains("===="));
    // Structured text shows the block layout but not every mark or attribute, so the full trees
    // are compared separately in the NoteMarkdown tests.
    EXPECT_EQ(structuredText(imported.content).toStdString(), structuredText(note.content).toStdString());
    EXPECT_EQ(taskProgress(imported.content), (TaskProgress{3, 2}));
}

namespace {

// QJsonObject keeps its keys sorted, so the order in which a literal lists them does not matter.
// Arrays keep their order, so nodes and marks must match in sequence.
QString compact(const QJsonObject &tree) { return QString::fromUtf8(QJsonDocument(tree).toJson(QJsonDocument::Compact)); }

QJsonObject throughMarkdown(const QJsonObject &content)
{
    Note note;
    // The title must not be empty: import takes the first line as the title, and without this one
    // it would take the first block of the content instead.
    note.title = "Tout";
    note.content = content;
    return importMarkdown(QString::fromUtf8(exportMarkdown(note).data)).content;
}

} // namespace

// Every block and mark Markdown can carry comes back as the same tree. What it cannot
// carry (underline, colours, block attributes, several paragraphs in a cell, the
// suite's own blocks…) is listed in suite/common/richtext/model/markdown.h.
TEST(NoteMarkdown, EveryBlockAndMarkRoundTrips)
{
    // Many texts hold characters that would end their own construct if written bare: backticks in
    // inline code, parentheses in a link address, brackets and quotes in an image, a fence inside
    // a code block and a pipe in a table cell. Other points that must survive are the ordered list
    // starting at 3, the "#" right after a hard break and the empty cell, whose paragraph has no
    // content key.
    const QJsonObject tree = doc(R"({"type":"doc","content":[
      {"type":"heading","attrs":{"level":1},"content":[{"type":"text","text":"Titre"}]},
      {"type":"heading","attrs":{"level":3},"content":[{"type":"text","text":"Sous "},{"type":"text","marks":[{"type":"italic"}],"text":"titre"}]},
      {"type":"paragraph","content":[
        {"type":"text","text":"Du "},{"type":"text","marks":[{"type":"bold"}],"text":"gras"},
        {"type":"text","text":", de l'"},{"type":"text","marks":[{"type":"italic"}],"text":"italique"},
        {"type":"text","text":", les deux "},{"type":"text","marks":[{"type":"bold"},{"type":"italic"}],"text":"ensemble"},
        {"type":"text","marks":[{"type":"bold"}],"text":" puis gras"},
        {"type":"text","text":", du "},{"type":"text","marks":[{"type":"code"}],"text":"code `x`"},
        {"type":"text","text":", "},{"type":"text","marks":[{"type":"strike"}],"text":"barré"},
        {"type":"text","text":" et "},{"type":"text","marks":[{"type":"link","attrs":{"href":"https://exemple.fr/a(b)?q=1"}}],"text":"un lien"},
        {"type":"text","text":" "},{"type":"text","marks":[{"type":"link","attrs":{"href":"https://exemple.fr"}},{"type":"bold"}],"text":"gras lié"},
        {"type":"hardBreak"},{"type":"text","text":"# pas un titre après un saut"}]},
      {"type":"image","attrs":{"src":"https://exemple.fr/chat.png","alt":"Un [chat]","title":"Le \"chat\""}},
      {"type":"bulletList","content":[
        {"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"Un"}]}]},
        {"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"Deux"}]},
          {"type":"orderedList","attrs":{"start":3},"content":[
            {"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"trois"}]}]},
            {"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"quatre"}]}]}]}]}]},
      {"type":"paragraph","content":[{"type":"text","text":"Entre deux listes"}]},
      {"type":"taskList","content":[
        {"type":"taskItem","attrs":{"checked":true},"content":[{"type":"paragraph","content":[{"type":"text","text":"Fait"}]}]},
        {"type":"taskItem","attrs":{"checked":false},"content":[{"type":"paragraph","content":[{"type":"text","text":"À faire"}]}]}]},
      {"type":"blockquote","content":[
        {"type":"paragraph","content":[{"type":"text","text":"Citée"}]},
        {"type":"paragraph","content":[{"type":"text","marks":[{"type":"bold"}],"text":"Seconde"}]}]},
      {"type":"codeBlock","attrs":{"language":"cpp"},"content":[{"type":"text","text":"int a = 1;\n```\n  *b* = [c];"}]},
      {"type":"horizontalRule"},
      {"type":"table","content":[
        {"type":"tableRow","content":[
          {"type":"tableHeader","content":[{"type":"paragraph","content":[{"type":"text","text":"Nom"}]}]},
          {"type":"tableHeader","content":[{"type":"paragraph","content":[{"type":"text","text":"a | b"}]}]}]},
        {"type":"tableRow","content":[
          {"type":"tableCell","content":[{"type":"paragraph","content":[{"type":"text","marks":[{"type":"bold"}],"text":"Pomme"}]}]},
          {"type":"tableCell","content":[{"type":"paragraph"}]}]}]},
      {"type":"paragraph","content":[{"type":"text","text":"Fin"}]}]})");
    // Marks are compared in order, so bold before italic and link before bold must come back that
    // way.
    EXPECT_EQ(compact(throughMarkdown(tree)).toStdString(), compact(tree).toStdString());
}

TEST(NoteMarkdown, TextThatReadsAsMarkdownStaysText)
{
    const char *cases[] = {
        "# pas un titre", "###### six", "- pas une liste", "+ non plus", "* ni celle-ci", "1. pas numéroté",
        "12) non plus", "> pas une citation", "```pas du code", "~~~ ni ceci", "---", "===", "*pas italique*",
        "_pas italique_", "**pas gras**", "`pas du code`", "[pas un lien](https://x.fr)", "![pas une image](i.png)",
        "<b>pas du HTML</b>", "&amp; reste écrit", "a\\*b\\", "~~pas barré~~", "| a | b |", "- [ ] pas une tâche",
        "snake_case_name", "2 * 3 * 4",
    };
    for (const char *text : cases) {
        // Building the tree from values takes the text as it stands; inside a JSON literal, its
        // backslashes would need a second round of escaping.
        const QJsonObject tree{{"type", "doc"},
                               {"content", QJsonArray{QJsonObject{{"type", "paragraph"},
                                                                  {"content", QJsonArray{QJsonObject{{"type", "text"}, {"text", QString::fromUtf8(text)}}}}}}}};
        EXPECT_EQ(compact(throughMarkdown(tree)).toStdString(), compact(tree).toStdString()) << text;
    }
}

TEST(NoteMarkdown, ReadsMarkdownWrittenElsewhere)
{
    const ImportedNote imported = importMarkdown(QString::fromUtf8(
        "# Notes\n\nUn paragraphe\nsur deux lignes.\n\n* a\n* b\n\n| x | y |\n|:--|--:|\n| 1 |\n\n<script>x</script>\n"));
    EXPECT_EQ(imported.title, "Notes");
    // The heading has become the title and is gone from the body. A line break inside a paragraph
    // turns into a space, column alignment is dropped, the short row is filled up with an empty
    // cell, and the HTML tag stays as readable text.
    EXPECT_EQ(structuredText(imported.content), "Un paragraphe sur deux lignes.\n- a\n- b\n| x | y |\n| --- | --- |\n| 1 |  |\n<script>x</script>");
}
