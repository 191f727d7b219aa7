/*
 * Holds the rooms and the running meeting's data in one MeetingsState, and converts the saved part
 * to and from JSON. The store's setters pass a lambda to the inherited update(), while lookups
 * read m_state directly. Rooms are addressed by id, and a join code is a second way to reach one:
 * joinByCode() turns a code into a known room or creates a guest room for it. What toJson() leaves
 * out is back at its default in a state read by fromJson().
 */
#include "meetings_store.h"

#include "join_code.h"
#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>

namespace meetings {

namespace {

// toJson(), fromJson() and the list of keys kept out of extra share these names. Renaming one
// would make already saved values land in extra instead of their field.
const QLatin1String kRooms("rooms"), kNotes("meetingNotes"), kLayout("layout"), kVideo("selectedVideoDeviceId"),
    kAudio("selectedAudioDeviceId");

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// No chosen device is saved as JSON null rather than as an empty string.
QJsonValue nullable(const QString &id) { return id.isEmpty() ? QJsonValue() : QJsonValue(id); }

// Rooms saved before codes existed, or made by hand, get one whenever the list changes.
void giveCodes(QList<MeetingRoom> &rooms)
{
    for (MeetingRoom &room : rooms)
        if (room.code.isEmpty())
            room.code = newJoinCode();
}

} // namespace

QJsonObject MeetingsState::toJson() const
{
    QJsonObject object = extra;
    object.insert(kRooms, json::fromRecords(rooms));
    QJsonObject notes;
    for (auto it = meetingNotes.cbegin(); it != meetingNotes.cend(); ++it)
        notes.insert(it.key(), it.value());
    object.insert(kNotes, notes);
    object.insert(kLayout, layout);
    object.insert(kVideo, nullable(selectedVideoDeviceId));
    object.insert(kAudio, nullable(selectedAudioDeviceId));
    return object;
}

MeetingsState MeetingsState::fromJson(const QJsonObject &object)
{
    MeetingsState state;
    state.rooms = json::records<MeetingRoom>(object, kRooms);
    const QJsonObject notes = object.value(kNotes).toObject();
    // A note that isn't a string is skipped, so a malformed entry doesn't turn into an empty note.
    for (auto it = notes.begin(); it != notes.end(); ++it)
        if (it.value().isString())
            state.meetingNotes.insert(it.key(), it.value().toString());
    // state.layout still holds its default, "speaker", when it is passed here.
    state.layout = json::text(object, kLayout, state.layout);
    state.selectedVideoDeviceId = json::text(object, kVideo);
    state.selectedAudioDeviceId = json::text(object, kAudio);
    state.extra = json::without(object, {kRooms, kNotes, kLayout, kVideo, kAudio});
    return state;
}

// The pointer leads into the rooms list, so it must not be used after the list changes or the
// state is gone. Null means that no room has this id.
const MeetingRoom *MeetingsState::room(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    const auto found = std::find_if(rooms.cbegin(), rooms.cend(), [&](const MeetingRoom &r) { return r.id == id; });
    return found == rooms.cend() ? nullptr : &*found;
}

MeetingsStore::MeetingsStore(frame::KeyValueStore *kv) : PersistedStore(QStringLiteral("vellum-video"), 0, kv) {}

// Goes through m_clock, so a clock fixed by a test also sets the times written for rooms, chat and
// transcript.
QString MeetingsStore::nowIso() const { return m_clock().toUTC().toString(Qt::ISODateWithMs); }

MeetingRoom MeetingsStore::createRoom(const QString &name)
{
    // Built before the update so that the returned copy has the same id and code as the stored
    // room.
    const MeetingRoom room{newId(), name, nowIso(), newJoinCode(), {}};
    update([&](MeetingsState &s) {
        s.rooms.append(room);
        giveCodes(s.rooms);
    });
    return room;
}

void MeetingsStore::deleteRoom(const QString &id)
{
    update([&](MeetingsState &s) {
        s.rooms.removeIf([&](const MeetingRoom &r) { return r.id == id; });
        // Without this, activeRoomId would go on naming a room that is no longer in the list.
        if (s.activeRoomId == id)
            s.activeRoomId.clear();
        giveCodes(s.rooms);
    });
}

void MeetingsStore::renameRoom(const QString &id, const QString &name)
{
    // The id and the join code stay as they are, so a code already handed out still finds the
    // renamed room.
    update([&](MeetingsState &s) {
        for (MeetingRoom &room : s.rooms)
            if (room.id == id)
                room.name = name;
    });
}

void MeetingsStore::setActiveRoom(const QString &id)
{
    // The id isn't checked against the rooms; for an unknown one activeRoom() returns null.
    update([&](MeetingsState &s) { s.activeRoomId = id; });
}

std::optional<MeetingRoom> MeetingsStore::findRoomByCode(const QString &code) const
{
    const QString wanted = code.toLower();
    // Case is ignored and the first match in list order wins. Rooms without a code are passed
    // over, so an empty code matches none.
    for (const MeetingRoom &room : m_state.rooms)
        if (!room.code.isEmpty() && room.code.toLower() == wanted)
            return room;
    return std::nullopt;
}

std::optional<MeetingRoom> MeetingsStore::joinByCode(const QString &code)
{
    const QString wanted = normalisedCode(code);
    if (wanted.isEmpty())
        return std::nullopt;
    // A room already in the list is returned unchanged, without an update.
    if (std::optional<MeetingRoom> known = findRoomByCode(wanted))
        return known;
    // Deriving the id from the code makes it repeatable: joining with "abc" always leads to
    // "guest-abc". The lookup below thus finds an earlier guest room even if its stored code
    // differs, and no second room gets the same id.
    const QString id = QStringLiteral("guest-") + wanted;
    if (const MeetingRoom *existing = m_state.room(id))
        return *existing;
    const MeetingRoom room{id, QStringLiteral("Réunion ") + wanted, nowIso(), wanted, {}};
    update([&](MeetingsState &s) {
        s.rooms.append(room);
        giveCodes(s.rooms);
    });
    return room;
}

void MeetingsStore::ensureRoomCode(const QString &id)
{
    const MeetingRoom *room = m_state.room(id);
    // A room that has a code keeps it, since replacing it would break codes already given out.
    if (!room || !room->code.isEmpty())
        return;
    // The room is searched for again by id because the pointer above is const and belongs to the
    // state before the update.
    update([&](MeetingsState &s) {
        for (MeetingRoom &r : s.rooms)
            if (r.id == id)
                r.code = newJoinCode();
    });
}

void MeetingsStore::sendChatMessage(const QString &text)
{
    update([&](MeetingsState &s) { s.chatMessages.append({newId(), chatAuthor(), text, nowIso()}); });
}

void MeetingsStore::clearChat()
{
    update([](MeetingsState &s) { s.chatMessages.clear(); });
}

void MeetingsStore::addTranscriptSegment(const QString &speaker, const QString &text)
{
    // Transcription::take() calls this once for each final phrase that isn't blank.
    update([&](MeetingsState &s) { s.transcriptSegments.append({newId(), speaker, text, nowIso()}); });
}

void MeetingsStore::clearTranscript()
{
    update([](MeetingsState &s) { s.transcriptSegments.clear(); });
}

Reaction MeetingsStore::addReaction(const QString &emoji)
{
    // bounded(60) gives 0 to 59, so x lies between 20 and 79. The returned copy carries the id
    // that removeReaction() needs.
    const Reaction reaction{newId(), emoji, 20 + int(QRandomGenerator::global()->bounded(60)), m_clock().toMSecsSinceEpoch()};
    update([&](MeetingsState &s) { s.reactions.append(reaction); });
    return reaction;
}

void MeetingsStore::removeReaction(const QString &id)
{
    update([&](MeetingsState &s) { s.reactions.removeIf([&](const Reaction &r) { return r.id == id; }); });
}

void MeetingsStore::setParticipants(const QList<Participant> &participants)
{
    // Replaces the whole list, so the caller must pass everyone present, not just newcomers.
    update([&](MeetingsState &s) { s.participants = participants; });
}

void MeetingsStore::setLayout(const QString &layout)
{
    update([&](MeetingsState &s) { s.layout = layout; });
}

void MeetingsStore::setMeetingStartedAt(const QString &iso)
{
    update([&](MeetingsState &s) { s.meetingStartedAt = iso; });
}

void MeetingsStore::setMeetingNotes(const QString &roomId, const QString &text)
{
    // Overwrites the room's earlier notes; an empty text is stored as an entry too.
    update([&](MeetingsState &s) { s.meetingNotes.insert(roomId, text); });
}

void MeetingsStore::setHandRaised(bool raised)
{
    update([&](MeetingsState &s) { s.handRaised = raised; });
}

void MeetingsStore::setGuestName(const QString &firstName)
{
    update([&](MeetingsState &s) { s.guestName = firstName; });
}

void MeetingsStore::setPendingJoinCode(const QString &code)
{
    update([&](MeetingsState &s) { s.pendingJoinCode = code; });
}

void MeetingsStore::setSelectedVideoDevice(const QString &id)
{
    update([&](MeetingsState &s) { s.selectedVideoDeviceId = id; });
}

void MeetingsStore::setSelectedAudioDevice(const QString &id)
{
    update([&](MeetingsState &s) { s.selectedAudioDeviceId = id; });
}

void MeetingsStore::addRecording(const Recording &recording)
{
    // QByteArray shares its data between copies, so appending the record doesn't duplicate the
    // media bytes.
    update([&](MeetingsState &s) { s.recordings.append(recording); });
}

void MeetingsStore::deleteRecording(const QString &id)
{
    // Removing the record drops the last reference to its bytes.
    update([&](MeetingsState &s) { s.recordings.removeIf([&](const Recording &r) { return r.id == id; }); });
}

} // namespace meetings
