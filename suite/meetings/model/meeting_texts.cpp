/*
 * Formats meeting data for the screen, the clipboard and file names, and counts unread chat
 * messages. The free functions keep no state, though times are shown in the machine's local zone.
 * ChatBadge does keep state: both its methods are given the total number of messages, and it works
 * out the new ones from the change in that total.
 */
#include "meeting_texts.h"

namespace meetings {

namespace {

QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

QString elapsedText(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    // 3907 seconds give 1 hour, 65 % 60 = 5 minutes and 7 seconds, so "1:05:07".
    const qint64 hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0)
        return QString::number(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(rest);
    return twoDigits(minutes) + u':' + twoDigits(rest);
}

QString recordingDurationText(double seconds)
{
    // The fraction is dropped, so 187.9 reads "3:07". Minutes don't roll over into hours: 3907
    // seconds read "65:07".
    const qint64 whole = qMax<qint64>(0, qint64(seconds));
    return QString::number(whole / 60) + u':' + twoDigits(whole % 60);
}

QString recordingSizeText(qint64 bytes)
{
    // 42000 bytes / 1024 is about 41.02, shown as "41 Ko"; 1572864 bytes are shown as "1.5 Mo".
    if (bytes < 1024 * 1024)
        return QString::number(qRound64(double(bytes) / 1024.0)) + QStringLiteral(" Ko");
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" Mo");
}

QString recordingFileName(const QString &roomName, const QString &recordingId)
{
    // Separators, reserved characters and control characters would change where the file
    // goes or fail on some systems; dots at the start would hide it.
    QString safe;
    for (QChar c : roomName.trimmed()) {
        const bool reserved = c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
        if (reserved || c.isSpace())
            c = u'-';
        // Runs of replaced characters shrink to one dash: "a / b" becomes "a-b".
        if (c == u'-' && safe.endsWith(u'-'))
            continue;
        safe.append(c);
    }
    while (safe.startsWith(u'.') || safe.startsWith(u'-'))
        safe.remove(0, 1);
    while (safe.endsWith(u'-') || safe.endsWith(u'.'))
        safe.chop(1);
    safe = safe.left(80);
    // A name such as "///" shrinks to "-", is stripped to nothing and ends up here.
    if (safe.isEmpty())
        safe = QStringLiteral("reunion");
    return QStringLiteral("nimbeo-") + safe + u'-' + recordingId.left(6) + QStringLiteral(".webm");
}

QList<TranscriptGroup> groupedTranscript(const QList<TranscriptSegment> &segments)
{
    QList<TranscriptGroup> groups;
    for (const TranscriptSegment &segment : segments) {
        // Only neighbours are merged, so speakers A, A, B, A give three groups. The empty check
        // must come first because last() needs an element.
        if (groups.isEmpty() || groups.last().speaker != segment.speaker)
            groups.append({segment.speaker, segment.timestamp, {}});
        groups.last().texts.append(segment.text);
    }
    return groups;
}

QString hourMinute(const QString &iso)
{
    // Text that doesn't parse as a date gives an empty string.
    return QDateTime::fromString(iso, Qt::ISODateWithMs).toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString transcriptCopyText(const QList<TranscriptSegment> &segments)
{
    QStringList lines;
    for (const TranscriptSegment &segment : segments)
        lines.append(u'[' + hourMinute(segment.timestamp) + QStringLiteral("] ") + segment.speaker + QStringLiteral(" : ") + segment.text);
    return lines.join(u'\n');
}

QString chatBadgeText(int count)
{
    if (count <= 0)
        return {};
    return count > 9 ? QStringLiteral("9+") : QString::number(count);
}

void ChatBadge::setPanelOpen(bool open, int messageCount)
{
    m_open = open;
    // The total is noted on closing too, so that later arrivals are counted from here.
    m_known = messageCount;
    if (open)
        m_unread = 0;
}

void ChatBadge::messagesChanged(int messageCount)
{
    if (!m_open && messageCount > m_known)
        m_unread += messageCount - m_known;
    // After the chat is cleared, the unread count can't exceed what is left.
    m_unread = qMin(m_unread, messageCount);
    m_known = messageCount;
}

QString deviceLabel(DeviceKind kind, const QString &name, int position)
{
    // Only the test trims; the name is returned as the device gave it.
    if (!name.trimmed().isEmpty())
        return name;
    switch (kind) {
    case DeviceKind::Camera: return QStringLiteral("Caméra ") + QString::number(position);
    case DeviceKind::Microphone: return QStringLiteral("Micro ") + QString::number(position);
    case DeviceKind::Speaker: break;
    }
    return QStringLiteral("Haut-parleur ") + QString::number(position);
}

QString meetingDisplayName(const QString &signedInName, const QString &guestName)
{
    if (!signedInName.trimmed().isEmpty())
        return signedInName.trimmed();
    if (!guestName.trimmed().isEmpty())
        return guestName.trimmed();
    return QStringLiteral("Invité");
}

} // namespace meetings
