#include "suite/deck/model/slideshow.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using deck::PresenterClock;
using deck::ShowState;
using deck::SlidePose;
using deck::TransitionPhase;

TEST(DeckSlideshow, ClocksReadMinutesPastAnHourAndHoursInTheStopwatch)
{
    struct Case
    {
        int seconds;
        const char16_t *show;
        const char16_t *stopwatch;
    };
    for (const Case &c : {Case{0, u"00:00", u"00:00"}, Case{9, u"00:09", u"00:09"}, Case{249, u"04:09", u"04:09"},
                          Case{3599, u"59:59", u"59:59"}, Case{3600, u"60:00", u"1:00:00"},
                          Case{75 * 60 + 3, u"75:03", u"1:15:03"}, Case{36000 + 61, u"601:01", u"10:01:01"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(deck::showClockText(c.seconds), QString::fromUtf16(c.show));
        EXPECT_EQ(deck::stopwatchText(c.seconds), QString::fromUtf16(c.stopwatch));
    }
}

TEST(DeckSlideshow, ShowClockCountsEverySecond)
{
    ShowState show(3, 0);
    for (int i = 0; i < 75 * 60 + 3; ++i)
        show.tick();
    EXPECT_EQ(deck::showClockText(show.elapsedSeconds()), u"75:03"_s);
}

TEST(DeckSlideshow, CountdownStopsAtZeroAndFollowsThePausedStopwatch)
{
    PresenterClock clock;
    EXPECT_TRUE(clock.running());
    EXPECT_EQ(clock.countdownLength(), 1800);
    clock.setCountdownShown(true);
    clock.setCountdownMinutes(10);
    EXPECT_EQ(clock.text(), u"10:00"_s);
    for (int i = 0; i < 599; ++i)
        clock.tick();
    EXPECT_EQ(clock.text(), u"00:01"_s);
    clock.tick();
    EXPECT_EQ(clock.text(), u"00:00"_s);
    for (int i = 0; i < 120; ++i)
        clock.tick();
    EXPECT_EQ(clock.text(), u"00:00"_s);

    clock.reset();
    clock.toggleRunning();
    clock.tick();
    EXPECT_EQ(clock.text(), u"10:00"_s) << "paused, the countdown does not move";
    clock.toggleRunning();
    clock.tick();
    EXPECT_EQ(clock.text(), u"09:59"_s);
    clock.setCountdownShown(false);
    EXPECT_EQ(clock.text(), u"00:01"_s);
}

TEST(DeckSlideshow, MovesClampToTheEndsAndRecordTheDirection)
{
    ShowState show(3, 1);
    EXPECT_EQ(show.direction(), 1);
    EXPECT_TRUE(show.next());
    EXPECT_EQ(show.index(), 2);
    EXPECT_FALSE(show.next()) << "next on the last slide";
    EXPECT_FALSE(show.hasNext());
    EXPECT_TRUE(show.previous());
    EXPECT_EQ(show.direction(), -1);
    EXPECT_TRUE(show.previous());
    EXPECT_FALSE(show.previous()) << "previous on the first slide";
    EXPECT_EQ(show.index(), 0);
    EXPECT_FALSE(show.hasPrevious());
    EXPECT_TRUE(show.jumpTo(2));
    EXPECT_EQ(show.direction(), 1);
    EXPECT_TRUE(show.jumpTo(1));
    EXPECT_EQ(show.direction(), -1);
    EXPECT_FALSE(show.jumpTo(1));
    EXPECT_FALSE(show.jumpTo(7));

    EXPECT_EQ(ShowState(3, 9).index(), 2) << "a start past the end shows the last slide";
    const ShowState single(1, 0);
    EXPECT_FALSE(single.hasNext());
    EXPECT_FALSE(single.hasPrevious());
}

TEST(DeckSlideshow, BlackScreenHoldsTheSlideUntilResumed)
{
    ShowState show(4, 1);
    show.toggleBlack();
    EXPECT_TRUE(show.black());
    EXPECT_FALSE(show.next());
    EXPECT_FALSE(show.previous());
    EXPECT_FALSE(show.jumpTo(3));
    EXPECT_EQ(show.index(), 1);
    show.resume();
    EXPECT_TRUE(show.next());
    show.toggleBlack();
    show.toggleBlack();
    EXPECT_TRUE(show.next());
    EXPECT_EQ(show.index(), 3);
}

TEST(DeckSlideshow, TransitionTable)
{
    struct Case
    {
        const char *kind;
        TransitionPhase phase;
        int direction;
        SlidePose start; // progress 0
        SlidePose end;   // progress 1
    };
    const SlidePose still;
    auto pose = [](double opacity, double scale, double shift, double from, double to, double turn) {
        return SlidePose{opacity, scale, shift, from, to, turn};
    };
    const TransitionPhase in = TransitionPhase::Entry, out = TransitionPhase::Exit;
    const Case cases[] = {
        {"fade", in, 1, pose(0, 1, 0, 0, 1, 0), still},
        {"fade", out, 1, still, pose(0, 1, 0, 0, 1, 0)},
        {"zoom", in, 1, pose(0, 0.85, 0, 0, 1, 0), still},
        {"zoom", out, -1, still, pose(0, 1.1, 0, 0, 1, 0)},
        {"push", in, 1, pose(1, 1, 1, 0, 1, 0), still},
        {"push", in, -1, pose(1, 1, -1, 0, 1, 0), still},
        {"push", out, 1, still, pose(1, 1, -1, 0, 1, 0)},
        {"push", out, -1, still, pose(1, 1, 1, 0, 1, 0)},
        {"wipe", in, 1, pose(1, 1, 0, 1, 1, 0), still},
        {"wipe", in, -1, pose(1, 1, 0, 0, 0, 0), still},
        {"wipe", out, 1, still, pose(1, 1, 0, 1, 1, 0)},
        {"wipe", out, -1, still, pose(1, 1, 0, 0, 0, 0)},
        {"flip", in, 1, pose(0, 1, 0, 0, 1, 90), still},
        {"flip", in, -1, pose(0, 1, 0, 0, 1, -90), still},
        {"flip", out, 1, still, pose(0, 1, 0, 0, 1, -90)},
        {"flip", out, -1, still, pose(0, 1, 0, 0, 1, 90)},
        // Kinds the show has no motion of its own for move as a push.
        {"slide", in, 1, pose(1, 1, 1, 0, 1, 0), still},
        {"cube", out, -1, still, pose(1, 1, 1, 0, 1, 0)},
        {"spin-42", in, -1, pose(1, 1, -1, 0, 1, 0), still},
        {"none", in, 1, still, still},
        {"none", out, 1, still, still},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.phase == in ? " entry " : " exit ") + std::to_string(c.direction));
        const QString kind = QString::fromLatin1(c.kind);
        EXPECT_EQ(deck::transitionPose(kind, c.phase, c.direction, 0), c.start);
        EXPECT_EQ(deck::transitionPose(kind, c.phase, c.direction, 1), c.end);
        EXPECT_EQ(deck::transitionDuration(kind), kind == u"none"_s ? 0 : 350);
    }
    // Halfway, the ease-in-out curve is halfway too, and the ends move slowly.
    EXPECT_NEAR(deck::transitionPose(u"fade"_s, in, 1, 0.5).opacity, 0.5, 1e-9);
    EXPECT_LT(deck::transitionPose(u"fade"_s, in, 1, 0.1).opacity, 0.1);
}
