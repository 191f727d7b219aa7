/*
 * Checks the meetings store through its calls and the state they leave: joining by code, saving
 * and restoring, deletion, reactions and recordings. Tests about saving hand it an in-memory
 * key-value store and read the JSON written under "vellum-video"; the others pass a null pointer,
 * with which the store still works but saves nothing. A second store over the same key-value store
 * plays the next launch, and restore() has to run before its state is read.
 */
#include "suite/frame/model/store/key_value_store.h"
#include "suite/meetings/model/meetings_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace meetings;

namespace {

// A missing key or unreadable JSON ends as an empty object, so a failed save shows up as missing
// fields in the expectations and not as a crash.
QJsonObject savedState(frame::MemoryKeyValueStore &kv)
{
    return QJsonDocument::fromJson(kv.get("vellum-video").value_or(QByteArray())).object().value("state").toObject();
}

TEST(MeetingsStore, JoiningACodeFindsItsRoomIgnoringCaseAndSpaces)
{
    MeetingsStore store(nullptr);
    const MeetingRoom room = store.createRoom("Équipe");
    // Capitals and outer spaces, as a person might paste them; codes are compared in trimmed lower
    // case.
    const QString typed = "  " + room.code.toUpper() + " ";
    const std::optional<MeetingRoom> joined = store.joinByCode(typed);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->id, room.id);
    EXPECT_EQ(store.state().rooms.size(), 1);
    EXPECT_EQ(store.findRoomByCode(room.code.toUpper())->id, room.id);
    // A code that is blank after trimming gives no room at all, so callers have to test the
    // optional before using it.
    EXPECT_FALSE(store.joinByCode("   "));
}

TEST(MeetingsStore, AnUnknownCodeJoinedTwiceMakesOneGuestRoom)
{
    MeetingsStore store(nullptr);
    // A fixed clock lets createdAt be compared as a whole string.
    store.setClock([] { return QDateTime(QDate(2027, 1, 2), QTime(14, 5), Qt::UTC); });
    const std::optional<MeetingRoom> first = store.joinByCode("ABC-DEFG-HIJ");
    const std::optional<MeetingRoom> second = store.joinByCode("abc-defg-hij");
    ASSERT_TRUE(first && second);
    // The id is "guest-" plus the lower-cased code. Being derived from the code, it is the same on
    // the second join, which therefore finds the first room and adds none.
    EXPECT_EQ(first->id, "guest-abc-defg-hij");
    EXPECT_EQ(first->name, "Réunion abc-defg-hij");
    EXPECT_EQ(first->code, "abc-defg-hij");
    EXPECT_EQ(first->createdAt, "2027-01-02T14:05:00.000Z");
    EXPECT_EQ(second->id, first->id);
    EXPECT_EQ(store.state().rooms.size(), 1);
}

TEST(MeetingsStore, OnlyRoomsNotesLayoutAndDevicesAreSaved)
{
    frame::MemoryKeyValueStore kv;
    QString roomId;
    {
        // The scope destroys this store before anything is read back, so the second store gets
        // just what was written by then.
        MeetingsStore store(&kv);
        roomId = store.createRoom("Point hebdo").id;
        store.setActiveRoom(roomId);
        store.setMeetingNotes(roomId, "Budget\nRecrutement");
        store.setSelectedVideoDevice("cam-2");
        // From here on the calls set things that last for the session, as does the active room
        // above; none of them may reach the saved JSON.
        store.sendChatMessage("bonjour");
        store.addTranscriptSegment("Vous", "bonjour à tous");
        store.setHandRaised(true);
        store.setMeetingStartedAt("2027-01-02T14:05:00.000Z");
    }
    const QJsonObject saved = savedState(kv);
    QStringList keys = saved.keys();
    keys.sort();
    // The whole list of keys is compared, so a newly saved field fails here until it is added on
    // purpose.
    EXPECT_EQ(keys, QStringList({"layout", "meetingNotes", "rooms", "selectedAudioDeviceId", "selectedVideoDeviceId"}));
    // An absent key would read as undefined, for which isNull() is false: the key must be there
    // and hold null.
    EXPECT_TRUE(saved.value("selectedAudioDeviceId").isNull()); // the system default

    MeetingsStore again(&kv);
    again.restore();
    ASSERT_EQ(again.state().rooms.size(), 1);
    EXPECT_EQ(again.state().rooms[0].name, "Point hebdo");
    EXPECT_EQ(again.state().notesOf(roomId), "Budget\nRecrutement");
    EXPECT_EQ(again.state().selectedVideoDeviceId, "cam-2");
    EXPECT_EQ(again.state().layout, "speaker");
    // The next launch starts outside any room, even though one was active at the end.
    EXPECT_TRUE(again.state().activeRoomId.isEmpty());
    EXPECT_TRUE(again.state().chatMessages.isEmpty());
    EXPECT_TRUE(again.state().transcriptSegments.isEmpty());
    EXPECT_FALSE(again.state().handRaised);
}

TEST(MeetingsStore, RoomsSavedWithoutACodeGetOneWhenTheListChanges)
{
    frame::MemoryKeyValueStore kv(
        {{"vellum-video", R"({"state":{"rooms":[{"id":"r1","name":"Ancienne","createdAt":"2026-01-01T00:00:00.000Z","colour":"red"}]},"version":0})"}});
    MeetingsStore store(&kv);
    store.restore();
    // Restoring alone leaves the room without a code; the next change of the list, createRoom
    // below, gives it one along with the new room.
    EXPECT_TRUE(store.state().rooms[0].code.isEmpty());
    store.createRoom("Nouvelle");
    // Groups of 3, 4 and 3 characters; 0 and 1 are not among them. The anchors make the whole code
    // match, not a part of it.
    const QRegularExpression shape("^[a-z2-9]{3}-[a-z2-9]{4}-[a-z2-9]{3}$");
    for (const MeetingRoom &room : store.state().rooms)
        EXPECT_TRUE(shape.match(room.code).hasMatch()) << room.name.toStdString();
    // A field this version does not know is written back.
    EXPECT_EQ(savedState(kv).value("rooms").toArray()[0].toObject().value("colour"), "red");
}

TEST(MeetingsStore, DeletingTheActiveRoomShowsTheRecordings)
{
    MeetingsStore store(nullptr);
    const QString kept = store.createRoom("A").id, gone = store.createRoom("B").id;
    store.setActiveRoom(gone);
    store.deleteRoom(gone);
    EXPECT_TRUE(store.state().activeRoomId.isEmpty());
    store.setActiveRoom(kept);
    // This room is already gone: deleting an unknown id must leave the active room alone.
    store.deleteRoom(gone);
    EXPECT_EQ(store.state().activeRoomId, kept);
    store.renameRoom(kept, "Renommée");
    EXPECT_EQ(store.state().rooms.front().name, "Renommée");
}

TEST(MeetingsStore, ReactionsStandBetweenTwentyAndEightyPerCent)
{
    MeetingsStore store(nullptr);
    // One reaction could land in range by luck, so two hundred are tried. The lower bound belongs
    // to the range and the upper one does not.
    for (int i = 0; i < 200; ++i) {
        const Reaction r = store.addReaction("👍");
        EXPECT_GE(r.x, 20);
        EXPECT_LT(r.x, 80);
        store.removeReaction(r.id);
    }
    EXPECT_TRUE(store.state().reactions.isEmpty());
}

TEST(MeetingsStore, DeletingARecordingReleasesItsBytes)
{
    MeetingsStore store(nullptr);
    store.addRecording({"rec-1", "r", "Salle", "2027-01-02T14:05:00.000Z", 65, QByteArray(2048, 'x'), {}});
    // Copying a QByteArray shares its bytes and raises the reference count, which is what makes
    // the release observable below.
    const QByteArray media = store.state().recordings[0].media;
    EXPECT_FALSE(media.isDetached()); // the store holds the other reference
    store.deleteRecording("rec-1");
    EXPECT_TRUE(store.state().recordings.isEmpty());
    // This copy is now the sole holder; anything still kept by the store would leave the bytes
    // shared.
    EXPECT_TRUE(media.isDetached());
}

} // namespace
