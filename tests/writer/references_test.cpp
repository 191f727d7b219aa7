// Numbers, entries and texts of the reference apparatus: footnotes, sources and their
// bibliography, headings, the contents leader and captions.
#include "suite/common/richtext/model/references.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/writer/model/references/citations_store.h"
#include "suite/writer/model/references/footnotes.h"
#include "suite/writer/model/references/outline.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace richtext;
using namespace writer;
using namespace Qt::StringLiterals;

namespace {

Node note(const QString &id, int number)
{
    return makeNode(QStringLiteral("footnoteRef"), {{QStringLiteral("id"), id}, {QStringLiteral("number"), number}});
}

Node paragraph(QList<Node> inlines) { return makeNode(QStringLiteral("paragraph"), {}, std::move(inlines)); }

// Collects the stored numbers in document order, a node before its children. The lambda calls
// itself, which needs the named std::function and its capture by reference.
QList<int> numbers(const Node &doc)
{
    QList<int> out;
    std::function<void(const Node &)> walk = [&](const Node &n) {
        if (n.type == QLatin1String("footnoteRef"))
            out.append(n.attrs.value(QLatin1String("number")).toInt());
        for (const Node &c : n.content)
            walk(c);
    };
    walk(doc);
    return out;
}

} // namespace

TEST(Footnotes, NumbersFollowTheReferencesInTheText)
{
    struct Case
    {
        const char *name;
        // Must hold at least one note, because the test takes the first one separately.
        QList<Node> refs; // in document order, with the numbers they were stored with
        QList<int> expected;
    };
    const QList<Case> cases{
        {"three notes, the second deleted", {note(u"a"_s, 1), note(u"c"_s, 3)}, {1, 2}},
        {"a note inserted before the others", {note(u"n"_s, 3), note(u"a"_s, 1), note(u"b"_s, 2)}, {1, 2, 3}},
        {"two notes sharing a number", {note(u"a"_s, 1), note(u"b"_s, 1)}, {1, 2}},
    };
    for (const Case &c : cases) {
        // The first note goes in one paragraph and the rest in the next, so the count has to run
        // on across blocks instead of restarting. An empty rest would give an empty paragraph.
        Node doc = makeNode(QStringLiteral("doc"), {}, {paragraph({makeText(QStringLiteral("x")), c.refs.first()}),
                                                        paragraph(c.refs.mid(1))});
        // The numbers are assigned from position alone and the stored ones are ignored: 3, 1, 2
        // becomes 1, 2, 3, and a repeated 1, 1 becomes 1, 2.
        renumberFootnotes(doc);
        EXPECT_EQ(numbers(doc), c.expected) << c.name;
    }
}

TEST(Footnotes, EntriesTakeTheOrderOfTheReferencesAndKeepTheirTexts)
{
    const QJsonArray stored{QJsonObject{{"id", "a"}, {"number", 1}, {"text", "Première"}},
                            QJsonObject{{"id", "b"}, {"number", 2}, {"text", "Deuxième"}},
                            QJsonObject{{"id", "c"}, {"number", 3}, {"text", "Troisième"}}, QJsonValue(7)};
    // The trailing 7 in the array is not an object; it is skipped without spoiling the three valid
    // entries.
    const QHash<QString, QString> texts = footnoteTexts(stored);
    EXPECT_EQ(texts.size(), 3);
    // Note b deleted from the text: c becomes 2 and keeps its text.
    const QList<FootnoteEntry> entries = footnoteEntries({u"a"_s, u"c"_s}, texts);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1], (FootnoteEntry{u"c"_s, 2, u"Troisième"_s}));
    // Writing the entries out and reading them back must keep the link between id and text, as the
    // numbers may have changed meanwhile.
    EXPECT_EQ(footnoteTexts(footnotesToJson(entries)).value(u"c"_s), u"Troisième"_s);
    // A reference without a stored text starts empty.
    EXPECT_EQ(footnoteEntries({u"z"_s}, texts).first().text, QString());
}

TEST(Citations, BibliographyItems)
{
    struct Case
    {
        CitationSource source;
        int number;
        QString expected;
    };
    // The parts are joined with a full stop and a space, and publisher and year with a comma. An
    // author name that ends in its own stop therefore shows two: "Dupont, J." becomes "Dupont, J..
    // Titre".
    CitationSource book;
    book.authors = u"Dupont, J."_s;
    book.title = u"Titre"_s;
    book.publisher = u"Seuil"_s;
    book.year = u"2020"_s;
    // With neither author nor publisher, their separators go as well, which leaves just title and
    // year. The type is left at its default here.
    CitationSource bare;
    bare.title = u"Sans auteur"_s;
    bare.year = u"1999"_s;
    CitationSource site;
    site.type = u"website"_s;
    site.title = u"Page"_s;
    site.year = u"2024"_s;
    site.url = u"https://example.org/a"_s;
    // A book's address is left out of its entry even when it is filled in; the website above
    // prints its own.
    CitationSource bookWithUrl = book;
    bookWithUrl.url = u"https://example.org/b"_s;
    const QList<Case> cases{{book, 1, u"1. Dupont, J.. Titre. Seuil, 2020."_s},
                            {bare, 2, u"2. Sans auteur. 1999."_s},
                            {site, 3, u"3. Page. 2024. https://example.org/a"_s},
                            {bookWithUrl, 4, u"4. Dupont, J.. Titre. Seuil, 2020."_s}};
    for (const Case &c : cases)
        EXPECT_EQ(bibliographyItemText(c.source, c.number), c.expected);
}

TEST(Citations, StoreKeepsSourcesAndCitationsFollowTheirSource)
{
    frame::MemoryKeyValueStore kv;
    QString second;
    {
        CitationsStore store(&kv);
        CitationSource source;
        source.title = u"   "_s;
        // The empty id is the sign that nothing was stored. The title is tested without its
        // spaces, so three blanks count as empty.
        EXPECT_TRUE(store.addSource(source).isEmpty()) << "a blank title adds nothing";
        source.title = u"Un"_s;
        const QString first = store.addSource(source);
        EXPECT_TRUE(QRegularExpression(u"^[0-9a-z]{7}$"_s).match(first).hasMatch()) << first.toStdString();
        source.title = u"Deux"_s;
        second = store.addSource(source);
        // The patch changes the year but must not touch the id: citations find their source by it,
        // so a replaced id would orphan them. The lookup on the next line would already fail.
        store.updateSource(second, {{"year", "2001"}, {"id", "forged"}});
        EXPECT_EQ(store.numberOf(second), 2);

        Node doc = makeNode(u"doc"_s, {}, {paragraph({makeText(u"vu"_s), makeNode(u"citation"_s, {{"sourceId", second}, {"index", 2}}),
                                                       makeNode(u"citation"_s, {{"sourceId", first}, {"index", 1}})})});
        // Numbers are positions in the list of sources, so removing the first moves the second
        // from 2 to 1. Renumbering has to follow the removal, as it asks the store for the current
        // positions.
        store.removeSource(first);
        renumberCitations(doc, [&](const QString &id) { return store.numberOf(id); });
        const QList<Node> &inlines = doc.content.first().content;
        EXPECT_EQ(inlines[1].attrs.value(u"index"_s).toInt(), 1) << "follows its source to its new place";
        // Both citations now show 1, for different reasons: the one before was changed from 2,
        // while this one was left as it stood because its source is gone.
        EXPECT_EQ(inlines[2].attrs.value(u"index"_s).toInt(), 1) << "a removed source's citation keeps its number";
    }
    // A second store on the same storage sees the sources after restore(), which proves that the
    // addition, the update and the removal were all written.
    CitationsStore reopened(&kv);
    reopened.restore();
    ASSERT_EQ(reopened.state().sources.size(), 1);
    EXPECT_EQ(reopened.state().sources.first().id, second);
    EXPECT_EQ(reopened.state().sources.first().year, u"2001"_s);
}

TEST(Outline, HeadingsNestUnderTheLastSmallerLevel)
{
    // Writes a forest as text: each node is its position in the heading list, not its level, with
    // its children in brackets after it.
    const auto shape = [](const QList<OutlineNode> &forest) {
        std::function<QString(const QList<OutlineNode> &)> write = [&](const QList<OutlineNode> &nodes) {
            QStringList parts;
            for (const OutlineNode &n : nodes)
                parts << QString::number(n.heading) + (n.children.isEmpty() ? QString() : u"("_s + write(n.children) + u")"_s);
            return parts.join(u' ');
        };
        return write(forest);
    };
    // All headings share the same text, so the nesting can depend on nothing but the levels.
    const auto levels = [](QList<int> list) {
        QList<Heading> out;
        for (int level : list)
            out.append({level, u"T"_s});
        return out;
    };
    EXPECT_EQ(shape(headingForest(levels({1, 3, 2}))), u"0(1 2)"_s) << "the H2 does not nest under the H3";
    // The opening H2 has no smaller level before it and becomes a root. H1 at 1 takes the H2 at 2,
    // which takes both H3s at 3 and 4 as siblings; the last H1 starts a new root.
    EXPECT_EQ(shape(headingForest(levels({2, 1, 2, 3, 3, 1}))), u"0 1(2(3 4)) 5"_s);
    EXPECT_EQ(shape(headingForest({})), QString());
}

TEST(Contents, LeaderAndPageEstimate)
{
    // The leader shrinks as the title grows: 12 characters leave room for four pairs of dot and
    // space, 40 for one, and 60 for none.
    EXPECT_EQ(contentsLeader(QString(40, u'x')), u"· "_s);
    EXPECT_EQ(contentsLeader(QString(12, u'x')), u"· · · · "_s);
    EXPECT_EQ(contentsLeader(QString(60, u'x')), QString());
    EXPECT_EQ(estimatedPage(0), 1);
    // The offset is divided by 1123, the pixel height of the default A4 card, and pages count from
    // 1: 1500 / 1123 = 1.3 gives page 2. Offset 1122 is the last on page 1.
    EXPECT_EQ(estimatedPage(1500), 2);
    EXPECT_EQ(estimatedPage(1122), 1);
    EXPECT_EQ(estimatedPage(1123), 2);
}

TEST(Contents, HeadingsSkipBlankOnesAndDeeperLevels)
{
    const auto heading = [](int level, const QString &text) {
        return makeNode(u"heading"_s, {{"level", level}}, text.isEmpty() ? QList<Node>{} : QList<Node>{makeText(text)});
    };
    const Node doc = makeNode(u"doc"_s, {}, {heading(1, u" Intro "_s), heading(2, u"   "_s), heading(4, u"Détail"_s), heading(3, u"Fin"_s)});
    // With a limit of 3, the level 4 heading and the blank one drop out, and the text that stays
    // is trimmed. Without a limit argument the level 4 heading comes back, which makes three.
    const QList<Heading> three = headings(doc, 3);
    ASSERT_EQ(three.size(), 2);
    EXPECT_EQ(three[0].text, u"Intro"_s);
    EXPECT_EQ(three[1].level, 3);
    EXPECT_EQ(headings(doc).size(), 3);
}
