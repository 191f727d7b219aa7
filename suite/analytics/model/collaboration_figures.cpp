/*
 * Computes the calendar, meeting, chat and mail figures of the collaboration section, one helper
 * per source, and joins them in a single result. Of the period only the current moment is used,
 * and only by the calendar helper, so choosing another range changes nothing here. The helpers
 * share no state and can run in any order.
 */
#include "figures.h"
#include "tally.h"

#include "suite/calendar/model/calendar_state.h"
#include "suite/calendar/model/local_clock.h"
#include "suite/chat/model/chat_store.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_records.h"
#include "suite/meetings/model/meetings_store.h"

namespace analytics {

namespace {

CalendarFigures calendarFigures(const calendar::CalendarState &state, qint64 nowMs)
{
    using namespace calendar;
    CalendarFigures f;
    f.perWeekday = QList<int>(7, 0);
    const LocalClock clock;
    // Event times are compared as wall time, so the current moment is converted once and the
    // bounds below derive from it.
    const qint64 nowWall = clock.utcToWall(nowMs);
    const QDate today = wall::date(nowWall);
    const qint64 monthStart = wall::fromDate(QDate(today.year(), today.month(), 1));
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: on a Wednesday (3) this adds -2 days and
    // lands on Monday.
    const qint64 weekStart = wall::fromDate(today.addDays(1 - today.dayOfWeek()));
    const qint64 weekEnd = weekStart + 7 * wall::kDayMs;
    const qint64 sevenDays = nowWall + 7 * wall::kDayMs;
    qint64 minutesSum = 0;
    int measured = 0;
    Tally calendars;
    for (const CalendarEvent &event : state.events) {
        if (event.isRecurring())
            ++f.recurring;
        ++(event.allDay ? f.allDay : f.timed);
        calendars.add(event.calendarId);
        const EntryTime start = parseEntryTime(event.startDate, clock);
        // An event with an unreadable start has already counted as recurring, timed or all-day and
        // for its calendar; it is only kept out of the figures that need a date.
        if (!start.valid)
            continue;
        // The month stops at the current moment, while the week below also counts its days still
        // to come.
        if (start.wall >= monthStart && start.wall <= nowWall)
            ++f.thisMonth;
        if (start.wall >= weekStart && start.wall < weekEnd)
            ++f.thisWeek;
        if (start.wall > nowWall && start.wall <= sevenDays)
            ++f.nextSevenDays;
        ++f.perWeekday[wall::date(start.wall).dayOfWeek() - 1];
        if (event.allDay)
            continue;
        const EntryTime end = parseEntryTime(event.endDate, clock);
        const qint64 minutes = end.valid ? (end.wall - start.wall) / wall::kMinuteMs : 0;
        // An unreadable end gives 0 minutes. Such events, and those of 24 hours or more, stay out
        // of both the sum and the divisor, so they do not distort the average.
        if (minutes > 0 && minutes < 24 * 60) {
            minutesSum += minutes;
            ++measured;
        }
    }
    if (measured > 0)
        f.averageMinutes = int(roundHalfUp(double(minutesSum) / measured));
    // Each count is copied so that its label can be filled in before it is appended. A calendar
    // that is gone or has no name is shown by its id.
    for (Count c : calendars.ranked()) {
        for (const EventCalendar &cal : state.calendars)
            if (cal.id == c.key)
                c.label = cal.name;
        if (c.label.isEmpty())
            c.label = c.key;
        f.perCalendar.append(c);
    }
    return f;
}

MeetingFigures meetingFigures(const meetings::MeetingsState &state)
{
    MeetingFigures f;
    f.rooms = int(state.rooms.size());
    f.recordings = int(state.recordings.size());
    double seconds = 0;
    QList<RecordingRow> recordings;
    for (const meetings::Recording &recording : state.recordings) {
        // A negative duration adds nothing to the total, but its recording still counts in the
        // average's divisor.
        seconds += qMax(recording.durationSeconds, 0.0);
        f.totalBytes += recording.size();
        recordings.append({recording.roomName, recording.createdAt, roundHalfUp(recording.durationSeconds)});
    }
    f.totalSeconds = roundHalfUp(seconds);
    if (f.recordings > 0)
        f.averageSeconds = roundHalfUp(seconds / f.recordings);
    f.latestRecordings = topBy(recordings, 5, [](const RecordingRow &r) { return timeOf(r.createdAt); });
    QList<RoomRow> rooms;
    for (const meetings::MeetingRoom &room : state.rooms)
        rooms.append({room.name, room.createdAt});
    f.latestRooms = topBy(rooms, 5, [](const RoomRow &r) { return timeOf(r.createdAt); });
    return f;
}

ChatFigures chatFigures(const chat::ChatState &state)
{
    ChatFigures f;
    f.conversations = int(state.conversations.size());
    for (const chat::ChatConversation &conversation : state.conversations) {
        f.messages += int(conversation.messages.size());
        if (conversation.pinned)
            ++f.pinned;
    }
    return f;
}

MailFigures mailFigures(const QList<mail::MailMessage> &emails)
{
    MailFigures f;
    f.total = int(emails.size());
    int kept = 0;
    Tally folders;
    for (const mail::MailMessage &message : emails) {
        folders.add(message.folder);
        // Unread and the read percentage leave the trash out; the other counts include it. With 10
        // messages, 2 of them in the trash and 2 of the rest unread, kept is 8 and 6 of 8 gives 75
        // percent.
        if (message.folder != mail::mailfolders::trash) {
            ++kept;
            if (!message.read)
                ++f.unread;
        }
        if (!message.attachments.isEmpty())
            ++f.withAttachments;
        if (!message.scheduledFor.isEmpty())
            ++f.scheduled;
        if (message.starred)
            ++f.starred;
    }
    f.readPercent = wholePercent(kept - f.unread, kept);
    f.perFolder = folders.inOrder(QStringList{mail::mailfolders::inbox, mail::mailfolders::sent, mail::mailfolders::drafts, mail::mailfolders::archive,
                                   mail::mailfolders::trash, mail::mailfolders::spam},
                                  true);
    return f;
}

} // namespace

CollaborationFigures collaborationFigures(const Sources &sources, const Period &period)
{
    // The values fill the struct by position, so their order must match its fields: calendar,
    // meetings, chat, mail.
    return {calendarFigures(orEmpty(sources.calendar), period.nowMs()), meetingFigures(orEmpty(sources.meetings)),
            chatFigures(orEmpty(sources.chat)), mailFigures(orEmpty(sources.mail))};
}

} // namespace analytics
