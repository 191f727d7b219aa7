// Find and replace over a deck, the sorter's selection and deleting several slides at once.
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/model/deck_search.h"
#include "suite/deck/model/slide_commands.h"
#include "suite/deck/model/slide_comments.h"
#include "suite/deck/model/sorter_selection.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace deck;
using namespace Qt::StringLiterals;

namespace {

SlideElement text(const QString &content)
{
    SlideElement e = makeTextElement();
    e.content = content;
    return e;
}

// One slide per list, each string one top-level text box.
DeckContent deckOf(const QList<QStringList> &slides)
{
    DeckContent content;
    for (const QStringList &texts : slides) {
        DeckSlide slide = makeSlide(u"blank"_s);
        slide.id = newDeckId();
        for (const QString &t : texts)
            slide.elements.append(text(t));
        content.slides.append(slide);
    }
    return content;
}

QStringList firstTexts(const DeckContent &content)
{
    QStringList out;
    for (const DeckSlide &s : content.slides)
        out << (s.elements.isEmpty() ? QString() : s.elements.front().content);
    return out;
}

} // namespace

TEST(DeckSearch, MatchesOneElementPerTextUnderTheOptions)
{
    const DeckContent content = deckOf({{u"Le Titre principal"_s, u"Sous-titre"_s}, {u"intitulé"_s}, {u"Un autre TITRE ici"_s}});
    struct Case
    {
        QString text;
        SearchOptions options;
        QList<int> slides;
    };
    const QList<Case> cases{
        {u"titre"_s, {}, {0, 0, 2}},              // any case, after a hyphen too
        {u"titre"_s, {false, true}, {0, 0, 2}},   // a hyphen is a word boundary
        {u"titul"_s, {}, {1}},                    // inside a word
        {u"titul"_s, {false, true}, {}},          // not as a whole word
        {u"Titre"_s, {true, false}, {0}},         // case kept
        {u"tit"_s, {false, true}, {}},            // a word's first letters are not the word
        {u"   "_s, {}, {}},                       // blank finds nothing
        {u"."_s, {}, {}},                         // pattern characters are literal
    };
    for (const Case &c : cases) {
        QList<int> found;
        for (const SearchMatch &m : findMatches(content, c.text, c.options))
            found << m.slide;
        EXPECT_EQ(found, c.slides) << c.text.toStdString() << c.options.matchCase << c.options.wholeWord;
    }
}

TEST(DeckSearch, WordBoundariesKnowAccentedLettersAndGroupsAreNotSearched)
{
    DeckContent content = deckOf({{u"L'été dernier"_s, u"étéphant"_s}});
    SlideElement group;
    group.type = elementtype::group;
    group.children = {text(u"été"_s)};
    content.slides[0].elements.append(group);
    const QList<SearchMatch> matches = findMatches(content, u"ÉTÉ"_s, {false, true});
    ASSERT_EQ(matches.size(), 1);
    EXPECT_EQ(matches[0].elementId, content.slides[0].elements[0].id);
    EXPECT_EQ(matches[0].excerpt, u"L'été dernier"_s);
    EXPECT_EQ(findMatches(deckOf({{QString(80, u'a')}}), u"a"_s, {})[0].excerpt.size(), 60);
}

TEST(DeckSearch, ReplaceAllChangesEveryOccurrenceAndCountsElements)
{
    DeckContent content = deckOf({{u"titre et Titre"_s}, {u"autre"_s}, {u"Le titre"_s}});
    // The replacement stands as typed: no back references.
    EXPECT_EQ(replaceAll(content, u"titre"_s, u"$1\\1"_s, {}), 2);
    EXPECT_EQ(firstTexts(content), (QStringList{u"$1\\1 et $1\\1"_s, u"autre"_s, u"Le $1\\1"_s}));
    EXPECT_EQ(replaceAll(content, u"absent"_s, u"x"_s, {}), 0);
    EXPECT_EQ(replaceAll(content, u"autre"_s, QString(), {}), 1);
    EXPECT_EQ(content.slides[1].elements[0].content, QString());
}

TEST(DeckSorter, SelectionFollowsClicksWithCtrlAndShift)
{
    SorterSelection s(1);
    EXPECT_EQ(s.selected(), QList<int>{1});
    s.click(3, true, false);
    EXPECT_EQ(s.selected(), (QList<int>{1, 3}));
    s.click(1, true, false);
    EXPECT_EQ(s.selected(), QList<int>{3});
    s.click(1, false, false);
    s.click(4, false, true);
    EXPECT_EQ(s.selected(), (QList<int>{1, 2, 3, 4}));
    s.click(0, false, false);
    EXPECT_EQ(s.selected(), QList<int>{0});
    s.click(2, false, false);
    s.clamp(2);
    EXPECT_EQ(s.selected(), QList<int>{1});
}

TEST(DeckSorter, DeletingSeveralSlidesKeepsAtLeastOne)
{
    struct Case
    {
        QList<int> remove;
        int current;
        QStringList left;
        int shown; // -1: refused
    };
    const QList<Case> cases{
        {{1, 3}, 0, {u"1"_s, u"3"_s, u"5"_s}, 0},
        {{3, 1}, 4, {u"1"_s, u"3"_s, u"5"_s}, 2},   // the current slide survives, shifted
        {{1, 3}, 3, {u"1"_s, u"3"_s, u"5"_s}, 2},   // the current slide went: the one now in its place
        {{3, 4}, 4, {u"1"_s, u"2"_s, u"3"_s}, 2},   // the last went: the new last
        {{0, 1, 2, 3, 4}, 0, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}, -1},
        {{}, 0, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}, -1},
        {{1, 9}, 0, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}, -1},
    };
    for (const Case &c : cases) {
        DeckContent content = deckOf({{u"1"_s}, {u"2"_s}, {u"3"_s}, {u"4"_s}, {u"5"_s}});
        const std::optional<int> shown = slideops::deleteSlides(content, c.remove, c.current);
        EXPECT_EQ(shown.value_or(-1), c.shown);
        EXPECT_EQ(firstTexts(content), c.left);
    }
}

TEST(DeckSorter, ADuplicatedSlideHasItsOwnComments)
{
    DeckContent content = deckOf({{u"1"_s}});
    SlideComment comment;
    comment.id = u"c1"_s;
    comment.slideId = content.slides[0].id;
    comment.text = u"À revoir"_s;
    content.slides[0].comments = QList<SlideComment>{comment};
    const int at = slideops::duplicateSlide(content, 0);
    const SlideComment &copy = content.slides[at].comments->front();
    EXPECT_EQ(copy.slideId, content.slides[at].id);
    EXPECT_NE(copy.id, u"c1"_s);
    EXPECT_EQ(copy.text, u"À revoir"_s);
    EXPECT_EQ(content.slides[0].comments->front().slideId, content.slides[0].id);
    EXPECT_EQ(content.slides[0].comments->front().id, u"c1"_s);
}

TEST(DeckComments, AgesAndActionsOnTheSlidesOwnComments)
{
    const qint64 now = QDateTime(QDate(2026, 12, 15), QTime(15, 0)).toMSecsSinceEpoch();
    struct Case
    {
        qint64 ago;
        QString fr;
        QString en;
    };
    const QList<Case> ages{
        {59'000, u"il y a quelques secondes"_s, u"a few seconds ago"_s},
        {5 * 60'000, u"il y a 5 min"_s, u"5 min ago"_s},
        {3 * 3'600'000, u"il y a 3 h"_s, u"3 h ago"_s},
        {12 * 86'400'000LL, u"03 déc."_s, u"Dec 03"_s},
    };
    for (const Case &c : ages) {
        EXPECT_EQ(commentops::commentAge(now - c.ago, now, u"fr"), c.fr);
        EXPECT_EQ(commentops::commentAge(now - c.ago, now, u"en"), c.en);
    }

    DeckSlide slide = makeSlide(u"blank"_s);
    slide.id = u"s1"_s;
    EXPECT_FALSE(commentops::add(slide, u"   "_s, now));
    ASSERT_TRUE(commentops::add(slide, u"  Revoir le titre \n"_s, now));
    const SlideComment added = commentops::commentsOf(slide).front();
    EXPECT_EQ(added.text, u"Revoir le titre"_s);
    EXPECT_EQ(added.author, u"Moi"_s);
    EXPECT_EQ(added.slideId, u"s1"_s);
    EXPECT_EQ(added.date, now);
    EXPECT_FALSE(commentops::reply(slide, added.id, u" "_s, now));
    EXPECT_TRUE(commentops::reply(slide, added.id, u"D'accord"_s, now));
    EXPECT_EQ(commentops::commentsOf(slide).front().replies.front().text, u"D'accord"_s);
    EXPECT_EQ(commentops::openCount(slide), 1);
    EXPECT_TRUE(commentops::toggleResolved(slide, added.id));
    EXPECT_EQ(commentops::openCount(slide), 0);
    // A comment keyed to another slide (copied before copies were re-keyed) is not listed.
    SlideComment stray = added;
    stray.id = u"old"_s;
    stray.slideId = u"elsewhere"_s;
    stray.resolved = false;
    slide.comments->append(stray);
    EXPECT_EQ(commentops::commentsOf(slide).size(), 1);
    EXPECT_TRUE(commentops::remove(slide, added.id));
    EXPECT_FALSE(commentops::remove(slide, added.id));
    EXPECT_TRUE(commentops::commentsOf(slide).isEmpty());
}
