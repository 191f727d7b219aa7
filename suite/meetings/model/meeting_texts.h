#pragma once
// How meeting data reads on screen and on the clipboard.
#include "meeting_records.h"

#include <QDateTime>

namespace meetings {

// "05:07" under an hour, "1:05:07" from one hour.
QString elapsedText(qint64 seconds);
// A recording's length as minutes:seconds, "3:07".
QString recordingDurationText(double seconds);
// "41 Ko" below 1 MiB, else "1.5 Mo".
QString recordingSizeText(qint64 bytes);
// "nimbeo-" + room name + "-" + the first 6 characters of the id + ".webm", with the room
// name reduced to characters that are safe in a file name on every system.
QString recordingFileName(const QString &roomName, const QString &recordingId);

// Consecutive segments of one speaker under one heading, timed by the first of them.
struct TranscriptGroup
{
    QString speaker;
    QString timestamp;
    QStringList texts;
};
QList<TranscriptGroup> groupedTranscript(const QList<TranscriptSegment> &segments);
// One "[14:05] Vous : bonjour" line per segment, local time.
QString transcriptCopyText(const QList<TranscriptSegment> &segments);
// "14:05" in local time.
QString hourMinute(const QString &iso);

// Empty for none, "9+" above nine.
QString chatBadgeText(int count);

// Counts the chat messages that arrive while the panel is closed; opening it reads them.
class ChatBadge
{
public:
    void setPanelOpen(bool open, int messageCount);
    // The chat now holds this many messages.
    void messagesChanged(int messageCount);
    int count() const { return m_unread; }

private:
    bool m_open = false;
    int m_known = 0;
    int m_unread = 0;
};

enum class DeviceKind { Camera, Microphone, Speaker };
// The device's own name, or "Caméra 2", "Micro 1", "Haut-parleur 3" (position from 1).
QString deviceLabel(DeviceKind kind, const QString &name, int position);

// The name the meeting service shows: the signed-in user's, a guest's first name, or
// "Invité".
QString meetingDisplayName(const QString &signedInName, const QString &guestName);

} // namespace meetings
