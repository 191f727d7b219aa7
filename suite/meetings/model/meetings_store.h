#pragma once
// "vellum-video": meeting rooms and what a meeting holds while it runs. Saved: the rooms,
// the notes of each room, the layout and the chosen camera and microphone; the rest
// (chat, transcript, reactions, participants, recordings) lasts for the run.
#include "meeting_records.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QDateTime>
#include <QMap>
#include <functional>
#include <optional>

namespace meetings {

struct MeetingsState
{
    QList<MeetingRoom> rooms; // in creation order
    QString activeRoomId;     // empty: none, the recordings view
    QList<MeetingChatMessage> chatMessages;
    QList<TranscriptSegment> transcriptSegments;
    QList<Reaction> reactions;
    QList<Participant> participants;
    QString meetingStartedAt; // ISO 8601, empty outside a meeting
    QMap<QString, QString> meetingNotes; // room id → text
    QString layout = QStringLiteral("speaker");
    bool handRaised = false;
    QString selectedVideoDeviceId; // empty: the system's default
    QString selectedAudioDeviceId;
    QList<Recording> recordings;
    QString guestName;       // the first name someone not signed in joined with
    QString pendingJoinCode; // kept while its holder signs in
    QJsonObject extra;

    QJsonObject toJson() const;
    static MeetingsState fromJson(const QJsonObject &object);

    const MeetingRoom *room(const QString &id) const;
    const MeetingRoom *activeRoom() const { return room(activeRoomId); }
    QString notesOf(const QString &roomId) const { return meetingNotes.value(roomId); }
};

class MeetingsStore : public frame::PersistedStore<MeetingsState>
{
public:
    explicit MeetingsStore(frame::KeyValueStore *kv);

    static QString chatAuthor() { return QStringLiteral("Vous"); }

    // Tests fix the time; by default the system clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }

    MeetingRoom createRoom(const QString &name);
    void deleteRoom(const QString &id);
    void renameRoom(const QString &id, const QString &name);
    void setActiveRoom(const QString &id); // empty: none
    std::optional<MeetingRoom> findRoomByCode(const QString &code) const;
    // The room with that code, or a guest room made for it; nothing for an empty code.
    std::optional<MeetingRoom> joinByCode(const QString &code);
    void ensureRoomCode(const QString &id);

    void sendChatMessage(const QString &text);
    void clearChat();
    void addTranscriptSegment(const QString &speaker, const QString &text);
    void clearTranscript();
    Reaction addReaction(const QString &emoji);
    void removeReaction(const QString &id);
    void setParticipants(const QList<Participant> &participants);
    void setLayout(const QString &layout);
    void setMeetingStartedAt(const QString &iso); // empty: the meeting ended
    void setMeetingNotes(const QString &roomId, const QString &text);
    void setHandRaised(bool raised);
    void setGuestName(const QString &firstName);
    void setPendingJoinCode(const QString &code);
    void setSelectedVideoDevice(const QString &id);
    void setSelectedAudioDevice(const QString &id);
    void addRecording(const Recording &recording);
    void deleteRecording(const QString &id);

private:
    QString nowIso() const;

    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTimeUtc(); };
};

} // namespace meetings
