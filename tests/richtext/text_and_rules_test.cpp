/*
 * Exercises the parts of the rich text model that work on strings and node trees, with no editor
 * or widget involved. Most tests are tables of input and expected output, run through one function
 * and labelled with the input when they fail. Where a test needs a document, it is read from a
 * short piece of HTML, so those results also depend on the HTML reader. The matchers only report
 * what they found, as a type, a range or a replacement text, and applying it is left to the
 * caller.
 */
#include "model_fixture.h"
#include "suite/common/richtext/model/block_algorithms.h"
#include "suite/common/richtext/model/html_reader.h"
#include "suite/common/richtext/model/input_rules.h"
#include "suite/common/richtext/model/text_extract.h"
#include "suite/common/richtext/model/case_change.h"
#include "suite/common/richtext/model/url_policy.h"

#include <gtest/gtest.h>

using namespace richtext;

namespace {
Node html(const char *text) { return parseHtml(QString::fromUtf8(text)); }
}

TEST(TextExtract, SeparatorsAndLeaves)
{
    const Node doc = html("<h1>Titre</h1><p>un<br>deux <sup data-footnote-ref data-footnote-id=\"f\">1</sup></p>"
                          "<div data-type=\"page-break\"></div><ul><li>a</li><li>b</li></ul>");
    // Blocks are parted by an empty line and a <br> is a single newline. The footnote reference
    // gives no text, which leaves the space after "deux", and the page break adds neither text nor
    // a second separator.
    EXPECT_EQ(plainText(doc), QStringLiteral("Titre\n\nun\ndeux \n\na\n\nb"));
    // The custom string replaces only the gap between blocks: the <br> inside the paragraph stays
    // a newline.
    EXPECT_EQ(plainText(doc, {QStringLiteral("|"), std::nullopt}), QStringLiteral("Titre|un\ndeux |a|b"));
}

TEST(TextExtract, CountsTreatLeavesAsSpacesAndCharacters)
{
    // "Deux mots" / "un·deux" with a line break / an equation between blocks.
    const Node doc = html("<p>Deux mots</p><p>un<br>deux</p><div data-equation=\"true\" latex=\"x\"></div><p>fin  </p>");
    // The line break parts "un" from "deux", so the words are Deux, mots, un, deux and fin. The
    // spaces after "fin" add no characters, so that paragraph counts 3.
    const Counts counts = countText(doc);
    EXPECT_EQ(counts.words, 5);
    // 9 + (2 + 1 + 4) + 1 + 3
    EXPECT_EQ(counts.characters, 20);
    EXPECT_EQ(countText(emptyDocument()), (Counts{0, 0}));
}

TEST(BlockAlgorithms, SortIsStableFrenchAndNumeric)
{
    const QStringList letters{QStringLiteral("b"), QStringLiteral("À"), QStringLiteral("a")};
    // The result lists positions in the input, not the strings. "À" and "a" tie, so they keep
    // their input order: 1, then 2, then "b" at 0.
    EXPECT_EQ(sortedOrder(letters, SortDirection::Ascending, SortKind::Alpha), (QList<int>{1, 2, 0}));
    // A descending sort does not reverse ties: "À" still comes before "a". Reversing the ascending
    // result would give 0, 2, 1 and fail here.
    EXPECT_EQ(sortedOrder(letters, SortDirection::Descending, SortKind::Alpha), (QList<int>{0, 1, 2}));
    const QStringList numbers{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("x")};
    // Text without a number sorts before the numbers, and 9 comes before 10, which a comparison as
    // text would turn round.
    EXPECT_EQ(sortedOrder(numbers, SortDirection::Ascending, SortKind::Numeric), (QList<int>{2, 1, 0}));
    // Accents and case do not decide the order: ecole, élan, Etre. By character code "Etre" would
    // be first and "élan" last.
    EXPECT_EQ(sortedOrder({QStringLiteral("élan"), QStringLiteral("Etre"), QStringLiteral("ecole")}, SortDirection::Ascending, SortKind::Alpha),
              (QList<int>{2, 0, 1}));
}

TEST(BlockAlgorithms, LegalNumbering)
{
    // The input is heading levels. Each heading raises the counter of its level and restarts the
    // deeper ones, so the second 1 gives "2". A skipped level shows as 0: level 3 straight after
    // level 1 gives "2.0.1".
    EXPECT_EQ(legalNumbers({1, 2, 2, 1, 3}),
              (QStringList{QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("2"), QStringLiteral("2.0.1")}));
}

TEST(BlockAlgorithms, FootnoteNumberCountsExistingNotes)
{
    const Node doc = html("<p><sup data-footnote-ref number=\"7\">7</sup> x <sup data-footnote-ref>1</sup></p>");
    // The next number is the count of references plus one, 2 + 1 = 3. The stored number 7 has no
    // say, otherwise the result would be 8.
    EXPECT_EQ(nextFootnoteNumber(doc), 3);
}

TEST(BlockAlgorithms, TitleFollowsFirstBlockUntilNamed)
{
    // The rule object keeps state, so these calls depend on their order. It follows the first
    // block because it was built with the default title, and std::nullopt means that the title
    // stays as it is.
    TitleRule rule(QStringLiteral("Sans titre"));
    EXPECT_EQ(rule.titleAfterChange(QStringLiteral("Sans titre"), QStringLiteral("Bon")), QStringLiteral("Bon"));
    EXPECT_EQ(rule.titleAfterChange(QStringLiteral("Bon"), QStringLiteral("Bonjour")), QStringLiteral("Bonjour"));
    // Emptying the first block does not empty the title.
    EXPECT_EQ(rule.titleAfterChange(QStringLiteral("Bonjour"), QString()), std::nullopt);
    // Once the user has edited the title, the same kind of change that was followed above is
    // ignored.
    rule.userEdited();
    EXPECT_EQ(rule.titleAfterChange(QStringLiteral("Bonjour"), QStringLiteral("Autre")), std::nullopt);
    // A document that starts with a title of its own is not renamed, even without a call to
    // userEdited().
    TitleRule named(QStringLiteral("Mon rapport"));
    EXPECT_EQ(named.titleAfterChange(QStringLiteral("Mon rapport"), QStringLiteral("x")), std::nullopt);

    const QString longLine = QStringLiteral("  ") + QString(100, QLatin1Char('a')) + QStringLiteral("  ");
    const Node doc = makeNode(QStringLiteral("doc"), {}, {makeNode(QStringLiteral("paragraph"), {}, {makeText(longLine)})});
    // The outer spaces are removed before the cut at 80 characters. Cutting first would leave 2
    // spaces and only 78 letters.
    EXPECT_EQ(titleFromFirstBlock(doc), QString(80, QLatin1Char('a')));
}

TEST(InputRules, BlockRules)
{
    struct Case
    {
        const char *typed;
        const char *type;
        QJsonObject attrs;
    };
    // The number of "#" signs is the heading level, and the number of an ordered item becomes the
    // start of the list. A plain "~~~ " gives no attributes at all, not an empty language.
    const QList<Case> cases{
        {"## ", "heading", {{QStringLiteral("level"), 2}}},
        {"###### ", "heading", {{QStringLiteral("level"), 6}}},
        {"> ", "blockquote", {}},
        {"- ", "bulletList", {}},
        {"* ", "bulletList", {}},
        {"1. ", "orderedList", {{QStringLiteral("start"), 1}}},
        {"12. ", "orderedList", {{QStringLiteral("start"), 12}}},
        {"[x] ", "taskItem", {{QStringLiteral("checked"), true}}},
        {"[ ] ", "taskItem", {{QStringLiteral("checked"), false}}},
        {"```js ", "codeBlock", {{QStringLiteral("language"), QStringLiteral("js")}}},
        {"~~~ ", "codeBlock", {}},
        {"---", "horizontalRule", {}},
        {"*** ", "horizontalRule", {}},
    };
    for (const Case &c : cases) {
        const std::optional<BlockRule> rule = matchBlockRule(QString::fromUtf8(c.typed));
        // The optional must be checked with ASSERT, as the lines below dereference it.
        ASSERT_TRUE(rule) << c.typed;
        EXPECT_EQ(rule->type, QLatin1String(c.type)) << c.typed;
        EXPECT_EQ(rule->attrs, c.attrs) << c.typed;
        // The match covers all that was typed, trailing space included, so removing matchedLength
        // characters leaves nothing of the marker behind.
        EXPECT_EQ(rule->matchedLength, QString::fromUtf8(c.typed).size());
    }
    // Seven "#" signs are one more than the deepest heading, and the next case shows that a marker
    // counts only at the start of the text.
    EXPECT_FALSE(matchBlockRule(QStringLiteral("####### ")));
    EXPECT_FALSE(matchBlockRule(QStringLiteral("a## ")));
    // With the second argument true, the fence matches without the trailing space that the fenced
    // cases above end with.
    EXPECT_EQ(matchBlockRule(QStringLiteral("```ts"), true)->attrs.value(QLatin1String("language")).toString(), QStringLiteral("ts"));
}

TEST(InputRules, TypographyReplacesAtTheCaret)
{
    // The text ends at the caret, so a rule fires on the last character typed. Quotes look at what
    // stands before them: after a space or "(" they open, after a letter they close.
    const QList<std::pair<const char *, const char *>> cases{
        {"a--", "a—"},     {"wait...", "wait…"}, {"say \"", "say “"}, {"end\"", "end”"},
        {"l'", "l’"},      {"('", "(‘"},         {"<-", "←"},          {"->", "→"},
        {"(c)", "©"},      {"(tm)", "™"},        {"(sm)", "℠"},        {"(r)", "®"},
        {"1/2 ", "½ "},    {"x 1/4 ", "x ¼ "},   {"3/4 ", "¾ "},       {"+/-", "±"},
        {"a!=", "a≠"},     {"<<", "«"},          {">>", "»"},          {"2x3", "2×3"},
        {"4 * 5", "4 × 5"}, {"m^2", "m²"},       {"m^3", "m³"},
    };
    for (const auto &[typed, expected] : cases) {
        QString text = QString::fromUtf8(typed);
        const std::optional<Replacement> r = matchTypography(text);
        ASSERT_TRUE(r) << typed;
        // The end of the range is exclusive, so the length is end minus start, and text before the
        // match stays: "x 1/4 " keeps its "x ".
        text.replace(r->start, r->end - r->start, r->text);
        EXPECT_EQ(text, QString::fromUtf8(expected)) << typed;
    }
    // The fraction must not be the tail of a longer number, or 11/2 would turn into 1½.
    EXPECT_FALSE(matchTypography(QStringLiteral("11/2 ")));
    EXPECT_FALSE(matchTypography(QStringLiteral("plain")));
}

TEST(InputRules, MarksImagesAndLinks)
{
    const std::optional<MarkRule> bold = matchMarkRule(QStringLiteral("un **gras**"));
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->mark, QStringLiteral("bold"));
    EXPECT_EQ(bold->inner, QStringLiteral("gras"));
    // The start is that of the opening "**", after the three characters of "un ", not that of the
    // inner text.
    EXPECT_EQ(bold->start, 3);
    EXPECT_EQ(matchMarkRule(QStringLiteral("*it*"))->mark, QStringLiteral("italic"));
    EXPECT_EQ(matchMarkRule(QStringLiteral("~~s~~"))->mark, QStringLiteral("strike"));
    EXPECT_EQ(matchMarkRule(QStringLiteral("`c`"))->mark, QStringLiteral("code"));
    EXPECT_EQ(matchMarkRule(QStringLiteral("==h=="))->mark, QStringLiteral("highlight"));
    // A "*" straight after a digit does not open italics, which keeps products such as 2*3 intact.
    EXPECT_FALSE(matchMarkRule(QStringLiteral("2*3*")));

    const std::optional<ImageRule> image = matchImageRule(QStringLiteral("voir ![chat](https://x.org/c.png \"Titre\")"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->src, QStringLiteral("https://x.org/c.png"));
    EXPECT_EQ(image->alt, QStringLiteral("chat"));
    EXPECT_EQ(image->title, QStringLiteral("Titre"));

    const std::optional<Replacement> link = matchTypedLink(QStringLiteral("voir www.exemple.fr. "));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->text, QStringLiteral("https://www.exemple.fr"));
    // The address runs from 5 to 19, the end being exclusive, so the full stop at 19 stays outside
    // the link.
    EXPECT_EQ(link->end, 19);
}

TEST(UrlPolicy, TypedLinkAddressGetsASecureSchemeOnlyWhenItHasNone)
{
    // A null expectation means that the address is refused. The colon in "localhost:8080" starts a
    // port and not a scheme, while a tab inside "javascript" does not hide that scheme. An
    // accepted scheme keeps the case in which it was typed.
    const std::pair<const char *, const char *> cases[] = {
        {"exemple.fr", "https://exemple.fr"},
        {" www.exemple.fr/a?b=1 ", "https://www.exemple.fr/a?b=1"},
        {"localhost:8080/x", "https://localhost:8080/x"},
        {"http://a.org", "http://a.org"},
        {"HTTPS://a.org", "HTTPS://a.org"},
        {"mailto:a@b.org", "mailto:a@b.org"},
        {"tel:+33123", "tel:+33123"},
        {"javascript:alert(1)", nullptr},
        {"java\tscript:alert(1)", nullptr},
        {"data:text/html,x", nullptr},
        {"file:///etc/passwd", nullptr},
        {"ftp://a.org", nullptr},
    };
    for (const auto &[typed, expected] : cases) {
        const std::optional<QString> got = typedLinkAddress(QString::fromUtf8(typed));
        if (expected)
            EXPECT_EQ(got, std::optional<QString>(QString::fromUtf8(expected))) << typed;
        else
            EXPECT_FALSE(got) << typed << " gave " << got.value_or(QString()).toStdString();
    }
}

TEST(UrlPolicy, SchemesAndImageSources)
{
    for (const char *ok : {"http://a.org", "HTTPS://a.org", "mailto:a@b.org", "tel:+33123"})
        EXPECT_TRUE(isAllowedLink(QString::fromUtf8(ok))) << ok;
    // Addresses without a scheme, such as "#top" and "/relative", are refused as well: this check
    // accepts or rejects an address as it stands and completes nothing.
    for (const char *bad : {"javascript:alert(1)", " java\nscript:x", "data:text/html,x", "file:///etc/passwd", "#top", "vbscript:x", "/relative"})
        EXPECT_FALSE(isAllowedLink(QString::fromUtf8(bad))) << bad;
    for (const char *ok : {"data:image/png;base64,AA", "https://a.org/i.png"})
        EXPECT_TRUE(isAllowedImageSource(QString::fromUtf8(ok))) << ok;
    // Images have a narrower rule than links: plain http passes for a link but not for an image,
    // and a data address must hold an image.
    for (const char *bad : {"file:///etc/passwd", "../x.png", "x.png", "http://a.org/i.png", "data:text/html,<b>", "qrc:/icons/x.svg"})
        EXPECT_FALSE(isAllowedImageSource(QString::fromUtf8(bad))) << bad;
}

TEST(CaseChange, WordAndSentenceStartsAndAccents)
{
    struct Case
    {
        const char *text;
        // A negative "to" stands for the end of the text, which the loop below works out.
        int from, to;
        CaseChange change;
        const char *expected;
    };
    // A sentence starts after a mark followed by a space, so "non" in "oui!non" stays small. The
    // length may change: "ß" becomes "SS", so the result cannot be written back character for
    // character.
    const Case cases[] = {
        {"l'été à paris", 0, -1, CaseChange::WordStarts, "L'Été À Paris"},
        {"Ça déçoit", 0, -1, CaseChange::NoAccents, "Ca decoit"},
        {"bonjour. ça va? oui!non", 0, -1, CaseChange::SentenceStarts, "Bonjour. Ça va? Oui!non"},
        {"Mot MIXTE ß", 0, -1, CaseChange::Toggle, "mOT mixte SS"},
        {"straße", 0, -1, CaseChange::Upper, "STRASSE"},
        // Part of a word: "ris" of "paris" does not start a word.
        {"paris", 2, -1, CaseChange::WordStarts, "ris"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const int to = c.to < 0 ? int(text.size()) : c.to;
        // The whole text is passed along with the range, so that the characters before "from" can
        // be looked at, but the result covers the range only. It comes in pieces, joined here for
        // the comparison.
        EXPECT_EQ(caseChanged(text, c.from, to, c.change).join(QString()), QString::fromUtf8(c.expected)) << c.text;
    }
}
