/*
 * Checks the text helpers of the meetings model by comparing literal inputs with the exact French
 * strings a user would read. Where a rule has several edges the inputs stand in a table, and a
 * failing row prints its input. ChatBadge is the subject with state: its calls have to run in the
 * order given, because a new total is measured against the total seen when the panel was last
 * open.
 */
#include "suite/meetings/model/meeting_texts.h"

#include <gtest/gtest.h>

using namespace meetings;

namespace {

// The stamp is stored in UTC, so a helper must convert it back to local time for "14:05" to hold
// in the test machine's zone. The 30 seconds would turn 14:05 into 14:06 if minutes were rounded.
QString isoAt(int hour, int minute)
{
    // Local time, as the user reads it.
    return QDateTime(QDate(2027, 1, 2), QTime(hour, minute, 30)).toUTC().toString(Qt::ISODateWithMs);
}

TEST(MeetingTexts, TheMeetingClockShowsHoursFromOneHour)
{
    const struct
    {
        // 3599 and 3600 sit on either side of the switch to hours; 3907 is 3600 + 5 × 60 + 7,
        // hence 1:05:07. A negative count, as from a clock set back, is held at zero.
        qint64 seconds;
        const char *text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {307, "05:07"}, {3599, "59:59"}, {3600, "1:00:00"}, {3907, "1:05:07"}, {-4, "00:00"}};
    for (const auto &c : cases)
        EXPECT_EQ(elapsedText(c.seconds), c.text) << c.seconds;
    // 187.6 is 3 × 60 + 7.6: the fraction is cut, not rounded up to 3:08, and the minutes have no
    // leading zero, unlike the meeting clock.
    EXPECT_EQ(recordingDurationText(187.6), "3:07");
    EXPECT_EQ(recordingSizeText(42 * 1024), "42 Ko");
    // One and a half times 1024 × 1024 bytes, so the units step by 1024.
    EXPECT_EQ(recordingSizeText(3 * 1024 * 1024 / 2), "1.5 Mo");
}

TEST(MeetingTexts, RecordingFileNamesNeverLeaveTheChosenFolder)
{
    const struct
    {
        // A run of unsuitable characters becomes one hyphen and those at the ends vanish, so
        // "../../etc/passwd" leaves "etc-passwd". Accented letters and « » stay. When nothing is
        // left, as with "...", the name falls back to "reunion". The tail is the id's first six
        // characters.
        const char *room, *file;
    } cases[] = {
        {"Point hebdo", "nimbeo-Point-hebdo-a1b2c3.webm"},
        {"../../etc/passwd", "nimbeo-etc-passwd-a1b2c3.webm"},
        {"C:\\Users\\x", "nimbeo-C-Users-x-a1b2c3.webm"},
        {"Réunion « 2027 »?", "nimbeo-Réunion-«-2027-»-a1b2c3.webm"},
        {"...", "nimbeo-reunion-a1b2c3.webm"},
        {"a\nb\tc", "nimbeo-a-b-c-a1b2c3.webm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recordingFileName(QString::fromUtf8(c.room), "a1b2c3d4-e5f6"), QString::fromUtf8(c.file)) << c.room;
}

TEST(MeetingTexts, TranscriptGroupsFollowTheSpeakerAndCopiesOneLinePerSegment)
{
    // Vous speaks again after Alice, so four segments must give three groups: only neighbours with
    // the same speaker are merged.
    const QList<TranscriptSegment> segments = {{"1", "Vous", "bonjour", isoAt(14, 5)},
                                               {"2", "Vous", "ça va ?", isoAt(14, 6)},
                                               {"3", "Alice", "oui", isoAt(14, 7)},
                                               {"4", "Vous", "parfait", isoAt(14, 8)}};
    const QList<TranscriptGroup> groups = groupedTranscript(segments);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].speaker, "Vous");
    EXPECT_EQ(groups[0].texts, QStringList({"bonjour", "ça va ?"}));
    // A group carries the time of its first segment, 14:05, not that of the later 14:06.
    EXPECT_EQ(hourMinute(groups[0].timestamp), "14:05");
    EXPECT_EQ(groups[2].speaker, "Vous");
    EXPECT_EQ(transcriptCopyText(segments),
              "[14:05] Vous : bonjour\n[14:06] Vous : ça va ?\n[14:07] Alice : oui\n[14:08] Vous : parfait");
    EXPECT_EQ(transcriptCopyText({}), "");
}

TEST(MeetingTexts, TheChatBadgeCountsOnlyWhatArrivedWhileClosed)
{
    ChatBadge badge;
    badge.setPanelOpen(true, 0);
    badge.messagesChanged(3); // read as they come
    EXPECT_EQ(badge.count(), 0);
    badge.setPanelOpen(false, 3);
    // Totals 4 to 14 are eleven messages beyond the 3 seen at closing.
    for (int total = 4; total <= 14; ++total)
        badge.messagesChanged(total);
    EXPECT_EQ(badge.count(), 11);
    EXPECT_EQ(chatBadgeText(badge.count()), "9+");
    badge.setPanelOpen(true, 14);
    EXPECT_EQ(badge.count(), 0);
    badge.setPanelOpen(false, 14);
    badge.messagesChanged(15);
    EXPECT_EQ(chatBadgeText(badge.count()), "1");
    // The total drops below the 14 already seen; the count must become 0, not negative.
    badge.messagesChanged(0); // the chat was cleared on leaving
    EXPECT_EQ(badge.count(), 0);
    EXPECT_EQ(chatBadgeText(0), "");
    EXPECT_EQ(chatBadgeText(9), "9");
}

TEST(MeetingTexts, UnnamedDevicesAreNamedByKindAndPosition)
{
    // The position is used when the name is blank after trimming; a real name is kept without a
    // number.
    EXPECT_EQ(deviceLabel(DeviceKind::Camera, "", 1), "Caméra 1");
    EXPECT_EQ(deviceLabel(DeviceKind::Microphone, "  ", 2), "Micro 2");
    EXPECT_EQ(deviceLabel(DeviceKind::Speaker, "", 3), "Haut-parleur 3");
    EXPECT_EQ(deviceLabel(DeviceKind::Camera, "HD Webcam", 1), "HD Webcam");
}

TEST(MeetingTexts, TheDisplayNameIsTheUserTheGuestOrInvite)
{
    // The signed-in name wins over the guest's, which is trimmed before use.
    EXPECT_EQ(meetingDisplayName("Marie Curie", "Pierre"), "Marie Curie");
    EXPECT_EQ(meetingDisplayName("", " Pierre "), "Pierre");
    EXPECT_EQ(meetingDisplayName("", ""), "Invité");
}

} // namespace
