#pragma once
// The records of the meetings store. Only rooms are saved; chat lines, transcript
// segments, reactions, participants and recordings last for the run.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace meetings {

struct MeetingRoom
{
    QString id;   // a UUID, or "guest-" + code for a room made by joining an unknown code
    QString name;
    QString createdAt; // ISO 8601, UTC
    QString code;      // may be empty in old saved state until ensureRoomCode runs
    QJsonObject extra;

    QJsonObject toJson() const;
    static MeetingRoom fromJson(const QJsonObject &object);
};

struct MeetingChatMessage
{
    QString id;
    QString author; // always "Vous": the chat is local to this machine
    QString content;
    QString timestamp; // ISO 8601, UTC
};

struct TranscriptSegment
{
    QString id;
    QString speaker;
    QString text;
    QString timestamp; // ISO 8601, UTC
};

struct Reaction
{
    QString id;
    QString emoji;
    int x = 50; // horizontal position in per cent, 20 to 79
    qint64 createdAt = 0; // ms since 1970
};

struct Participant
{
    QString id;
    QString name;
};

struct Recording
{
    QString id;
    QString roomId;
    QString roomName;
    QString createdAt; // ISO 8601, UTC
    double durationSeconds = 0;
    QByteArray media; // WebM bytes; released when the recording is deleted
    QByteArray thumbnail; // PNG, 160 × 90, empty when none was taken

    qint64 size() const { return media.size(); }
};

} // namespace meetings
