/*
 * Pins down how a note's content tree becomes text and comes back: flattened text and word count,
 * task counts, tag spelling, and the Markdown and plain text files a note is exported to or
 * imported from. The richDoc() tree feeds the flattening, counting and Markdown checks, so a
 * change to it shifts several expected values at once. The last test closes the loop by handing
 * the Markdown export to the import and comparing the result with the source.
 */
#include "suite/notes/model/note_exchange.h"
#include "suite/notes/model/note_text.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace notes;

namespace {

QJsonObject doc(const char *jsonText) { return QJsonDocument::fromJson(jsonText).object(); }

// A note with a heading, paragraphs, marks, a nested task list, a bullet list, a quote
// and code.
QJsonObject richDoc()
{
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
    // The double space is expected: the text node "Penser à " keeps its own trailing space and the
    // joining space follows it.
    EXPECT_EQ(plainText(richDoc()), "Courses Penser à  tout Pain Fruits Pommes Un Citée let a = 1;");
    // Words are runs between whitespace, so the double space adds none, while "=" and "1;" each
    // count: nine words up to "Citée", then four from the code block.
    EXPECT_EQ(wordCount(plainText(richDoc())), 13);
}

TEST(NoteText, TaskProgressCountsNestedItems)
{
    // Total first, then done: Pain, Fruits and the nested Pommes make three, and Fruits is the
    // open one.
    EXPECT_EQ(taskProgress(richDoc()), (TaskProgress{3, 2}));
    EXPECT_EQ(taskProgress(QJsonValue::Null), (TaskProgress{0, 0}));
}

TEST(NoteText, TagNormalisation)
{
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
    // The bold mark is dropped, a nested task is indented by two spaces, and the last block ends
    // without a newline.
    EXPECT_EQ(QString::fromUtf8(file.data), "Plan\n====\n\n"
                                            "## Courses\n"
                                            "Penser à tout\n"
                                            "- [x] Pain\n"
                                            "- [ ] Fruits\n"
                                            "  - [x] Pommes\n"
                                            "- Un\n"
                                            "> Citée\n"
                                            "```js\nlet a = 1;\n```");
}

TEST(NoteExchange, FileNamesAndTextExport)
{
    Note untitled;
    untitled.content = doc(R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"x"}]}]})");
    EXPECT_EQ(exportMarkdown(untitled).fileName, "note.md");
    EXPECT_EQ(QString::fromUtf8(exportMarkdown(untitled).data), "x");
    EXPECT_EQ(exportText(untitled).fileName, "note.txt");
    Note titled = untitled;
    titled.title = "a/b: c";
    // The slash and the colon each become an underscore in the file name, while the title inside
    // the file keeps them.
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
    // The first line becomes the title without its # marks and outer spaces, and blank lines
    // before the body go. A line of = signs is not taken as text: under a title it is dropped, and
    // in first place it leaves the title empty.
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

TEST(NoteExchange, OwnMarkdownExportImportsBackWithoutTheUnderline)
{
    Note note;
    note.title = "Courses de la semaine";
    note.content = richDoc();
    const ImportedNote imported = importNoteText(QString::fromUtf8(exportMarkdown(note).data));
    EXPECT_EQ(imported.title, note.title);
    EXPECT_FALSE(structuredText(imported.content).contains("===="));
    // Compared as structured text, not as trees, because the bold mark does not survive the
    // Markdown.
    EXPECT_EQ(structuredText(imported.content), structuredText(note.content));
    EXPECT_EQ(taskProgress(imported.content), (TaskProgress{3, 2}));
}
