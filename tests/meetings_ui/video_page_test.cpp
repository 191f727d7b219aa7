// /video driven as a person would: rooms, invitation, pre-join, devices, a meeting without
// a meeting server (the shipped build), its chat, notes and transcript, and recordings.
#include "fake_media.h"
#include "suite/meetings/model/meetings_store.h"
#include "suite/meetings/ui/meeting_area.h"
#include "suite/meetings/ui/meeting_panels.h"
#include "suite/meetings/ui/meeting_web_view.h"
#include "suite/meetings/ui/recordings_view.h"
#include "suite/meetings/ui/video_page.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace meetings;

namespace {

// The tests start signed in to a local account; the guest test logs out before it opens the page.
// Rooms may be put into the store before open() or made through the page itself.
class VideoPageTest : public ::testing::Test, protected FrameParts
{
protected:
    VideoPageTest() { session.openLocalSession("Camille Martin", "camille@exemple.fr"); }
    // Destroys the page while the store, the devices and the frame's parts it was given are still
    // alive.
    void TearDown() override { page.reset(); }

    // Opens the page with an empty server setting, so joining leads to the screen without a
    // meeting service. A null recognizer means that speech recognition is not available.
    VideoPage &open(SpeechRecognizer *recognizer = nullptr)
    {
        VideoPageOptions options;
        options.server = MeetingServer();
        options.devices = &devices;
        options.recognizer = recognizer;
        page = std::make_unique<VideoPage>(frame, store, options);
        page->resize(1280, 800);
        page->show();
        drainEvents();
        return *page;
    }
    // Finds a widget by name among the visible ones and gives null otherwise; the tests use that
    // null to show that something is not on screen.
    template <class W = QWidget>
    W *shown(const QString &name) const
    {
        return visibleChild<W>(*page, name);
    }
    // Tries a label first, then a button. For a hidden widget it returns a marker with the name,
    // so a failed comparison says which widget was missing.
    QString text(const QString &name) const
    {
        if (auto *label = shown<QLabel>(name))
            return label->text();
        if (auto *button = shown<QAbstractButton>(name))
            return button->text();
        return "<hidden " + name + ">";
    }
    // ASSERT_TRUE leaves this helper only, not the calling test: a missing widget is recorded as a
    // failure and the test goes on.
    void click(const QString &name)
    {
        QWidget *w = shown(name);
        ASSERT_TRUE(w) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        drainEvents();
    }
    // Needs an open page and at least one room, since first() may not be called on an empty list.
    // The events are handled between the two steps so that the join button is on screen when it is
    // clicked.
    void joinFirstRoom()
    {
        store.setActiveRoom(store.state().rooms.first().id);
        drainEvents();
        click("joinMeeting");
    }

    MeetingsStore store{&storage};
    FakeMediaDevices devices;
    std::unique_ptr<VideoPage> page;
};

TEST_F(VideoPageTest, ARoomIsCreatedRenamedInvitedToAndDeleted)
{
    open();
    EXPECT_EQ(text("noRooms"), "Créez votre première salle vidéo");
    EXPECT_EQ(text("emptyTitle"), "Aucun enregistrement");
    // With no room yet there is nothing to join, so the shortcut is absent.
    EXPECT_FALSE(shown("joinFirstRoom"));

    click("newRoom");
    // The outer spaces are typed on purpose: the stored name has to come out trimmed.
    QTest::keyClicks(shown("newRoomName"), "  Point hebdo ");
    QTest::keyClick(shown("newRoomName"), Qt::Key_Return);
    drainEvents();
    ASSERT_EQ(store.state().rooms.size(), 1);
    const MeetingRoom room = store.state().rooms[0];
    EXPECT_EQ(room.name, "Point hebdo");
    // A new room becomes the active one at once, which brings up its pre-join screen.
    EXPECT_EQ(store.state().activeRoomId, room.id);
    EXPECT_EQ(text("prejoinRoomName"), "Point hebdo");
    EXPECT_EQ(text("prejoinSubtitle"), "Choisissez votre source et rejoignez la salle");

    EXPECT_EQ(text("invitationCode"), room.code);
    // The link uses the application's own scheme and ends in the room's code, the form that the
    // /join/:code page reads.
    EXPECT_EQ(text("invitationLink"), "nimbeo://app/join/" + room.code);
    click("copyInvitation");
    EXPECT_EQ(QApplication::clipboard()->text(), "nimbeo://app/join/" + room.code);
    // The button's own label confirms the copy.
    EXPECT_EQ(text("copyInvitation"), "Lien copié !");

    // An empty name gives the default one; Escape makes nothing.
    click("newRoom");
    QTest::keyClick(shown("newRoomName"), Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(store.state().rooms.last().name, "Nouvelle salle");
    click("newRoom");
    QTest::keyClicks(shown("newRoomName"), "Abandon");
    QTest::keyClick(shown("newRoomName"), Qt::Key_Escape);
    drainEvents();
    // The two rooms are "Point hebdo" and the default one; the abandoned entry added none.
    EXPECT_EQ(store.state().rooms.size(), 2);

    // Renaming in place: Escape keeps the name, Enter takes a trimmed non-empty one.
    for (const auto &[typed, key, expected] : {std::tuple{"Ignore", Qt::Key_Escape, "Point hebdo"},
                                               std::tuple{"   ", Qt::Key_Return, "Point hebdo"},
                                               std::tuple{" Revue ", Qt::Key_Return, "Revue"}}) {
        // Looked up anew in each round, so no pointer is kept across a change of the list. The
        // double click goes to the label's parent, the row that turns into an edit field.
        QWidget *name = page->findChildren<QLabel *>("roomName").first();
        QTest::mouseDClick(name->parentWidget(), Qt::LeftButton);
        auto *edit = shown<QLineEdit>("renameRoom");
        ASSERT_TRUE(edit);
        // Selecting everything makes the typed text replace the old name instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, key);
        drainEvents();
        // Three rounds, one change: Escape discards "Ignore", Return on blanks keeps the old name,
        // and " Revue " is taken without its spaces.
        EXPECT_EQ(store.state().rooms[0].name, expected) << typed;
    }

    click("deleteRoom");
    EXPECT_EQ(store.state().rooms.size(), 1);
    // What is left shows that the click landed on the button of the first room.
    EXPECT_EQ(store.state().rooms[0].name, "Nouvelle salle");
}

TEST_F(VideoPageTest, AGuestSeesTheRoomsButCannotChangeOrInviteThem)
{
    // Logging out comes before open(), so the page is built for a guest from the start.
    session.logout();
    // Made directly in the store, because a guest has no button for it.
    store.createRoom("Salle partagée");
    open();
    EXPECT_FALSE(shown("newRoom"));
    EXPECT_FALSE(shown("deleteRoom"));
    click("joinFirstRoom");
    EXPECT_EQ(text("prejoinRoomName"), "Salle partagée");
    // The guest reaches the pre-join screen as anyone does, but without the invitation's code and
    // link.
    EXPECT_FALSE(shown("invitationBox"));
}

TEST_F(VideoPageTest, ThePrejoinScreenShowsTheLastNotesAndSaysWhenThereIsNoCamera)
{
    const QString id = store.createRoom("Comité").id;
    // Four lines, one more than the pre-join screen shows: "Divers" must be left out there.
    store.setMeetingNotes(id, "Budget\nRecrutement\nLocaux\nDivers");
    store.setActiveRoom(id);
    open();
    EXPECT_EQ(text("previewUnavailable"), "Aperçu caméra indisponible");
    EXPECT_EQ(text("lastNotesText"), "Budget\nRecrutement\nLocaux");
    const QList<QPushButton *> sources = page->findChildren<QPushButton *>("sourceCard");
    ASSERT_EQ(sources.size(), 3);
    // The first of the three sources is chosen beforehand, so a person can join without picking
    // one.
    EXPECT_TRUE(sources[0]->isChecked());
    EXPECT_FALSE(text("prejoinClock").isEmpty());
}

TEST_F(VideoPageTest, TheDeviceDialogNamesUnnamedDevicesAndAppliesTheChoice)
{
    // One camera without a name and one with, to see both labels in the same list. The speaker
    // list stays empty.
    devices.cameraList = {{"cam-a", ""}, {"cam-b", "HD Webcam"}};
    devices.microphoneList = {{"mic-a", ""}};
    store.setActiveRoom(store.createRoom("Salle").id);
    open();
    // Cancel comes first: after an applied choice the stored id would already be "cam-b", and a
    // cancel that wrongly saved could not be told apart.
    for (bool apply : {false, true}) {
        click("deviceSettings");
        auto *dialog = page->window()->findChild<QDialog *>("deviceDialog");
        ASSERT_TRUE(dialog);
        auto *camera = dialog->findChild<QComboBox *>("cameraChoice");
        QStringList names;
        for (int i = 0; i < camera->count(); ++i)
            names << camera->itemText(i);
        // The default takes index 0, so device i stands at i + 1. The unnamed camera is numbered
        // by its place among the cameras.
        EXPECT_EQ(names, QStringList({"Par défaut", "Caméra 1", "HD Webcam"}));
        EXPECT_EQ(dialog->findChild<QComboBox *>("microphoneChoice")->itemText(1), "Micro 1");
        EXPECT_FALSE(dialog->findChild<QComboBox *>("speakerChoice")); // the machine has none
        // Index 2 is the second camera, "cam-b". Both rounds pick it, so the button pressed is
        // what makes the difference.
        camera->setCurrentIndex(2);
        QTest::mouseClick(dialog->findChild<QPushButton *>(apply ? "applyDevices" : "cancelDevices"), Qt::LeftButton);
        drainEvents();
        EXPECT_EQ(store.state().selectedVideoDeviceId, apply ? "cam-b" : "");
    }
    // One request for each time the dialog was opened, whether it was applied or cancelled.
    EXPECT_EQ(devices.accessRequests, 2);
}

TEST_F(VideoPageTest, WithoutAMeetingServerTheMeetingStillHasItsControls)
{
    store.createRoom("Salle");
    open();
    joinFirstRoom();
    EXPECT_EQ(text("noServerTitle"), "Aucun serveur de réunion n'est configuré");
    // The meeting counts as started even with no service behind it, so its clock and controls
    // work.
    EXPECT_FALSE(store.state().meetingStartedAt.isEmpty());
    EXPECT_EQ(text("meetingElapsed"), "00:00");
    EXPECT_EQ(text("meetingRoomName"), "Salle");

    EXPECT_FALSE(shown("handBanner"));
    // The same button raises and lowers the hand; its label names what the next press will do.
    click("raiseHand");
    EXPECT_TRUE(store.state().handRaised);
    EXPECT_EQ(text("handBanner"), "✋  Lever la main — Baisser la main via le bouton en haut");
    EXPECT_EQ(text("raiseHand"), "Baisser la main");
    click("raiseHand");
    EXPECT_FALSE(shown("handBanner"));

    click("leaveMeeting");
    EXPECT_TRUE(store.state().meetingStartedAt.isEmpty());
    // Leaving returns to the pre-join screen of the same room, not to the recordings.
    EXPECT_TRUE(shown("prejoinView"));
}

TEST_F(VideoPageTest, AMeetingViewModuleThatCannotBeLoadedIsSaidOnScreenAndTheMeetingOpensInTheBrowser)
{
    QTemporaryDir dir;
    // This file exists but is no library, so loading fails on its content and not on a missing
    // path.
    const QString notALibrary = dir.filePath("nimbeo-meetings-web.so");
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    // The missing path stands first, to show that its error does not hide the more useful one of
    // the second.
    setMeetingWebModulePaths({dir.filePath("missing/nimbeo-meetings-web.so"), notALibrary});
    QList<QUrl> opened;
    // Catches the address in place of the system's browser.
    links.setSystemHandler([&opened](const QUrl &url) { opened.append(url); });

    const MeetingRoom room = store.createRoom("Salle");
    store.setActiveRoom(room.id);
    VideoPageOptions options;
    options.server = MeetingServer(QUrl("https://meet.exemple.fr/"), true);
    options.devices = &devices;
    // Built by hand because open() sets no server, and the module is needed only when there is
    // one.
    page = std::make_unique<VideoPage>(frame, store, options);
    page->resize(1280, 800);
    page->show();
    drainEvents();
    click("joinMeeting");
    // The paths are set by a free function and not on the page, so they are reset here lest later
    // tests look in this temporary folder.
    setMeetingWebModulePaths({});

    EXPECT_EQ(text("noServerTitle"), "La vue de réunion n'a pas pu être chargée");
    // The reason is the one of the file that is there, not of the missing one.
    EXPECT_TRUE(text("noServerHint").startsWith("La réunion s'ouvre dans votre navigateur. Cause : "));
    EXPECT_TRUE(text("noServerHint").contains(notALibrary)) << text("noServerHint").toStdString();
    // Exactly one address: the fallback must not open the browser twice for one click.
    ASSERT_EQ(opened.size(), 1);
    // The room's code follows the server's address without doubling its final slash.
    EXPECT_EQ(opened.first(), QUrl("https://meet.exemple.fr/" + room.code));
    EXPECT_EQ(text("meetingRoomName"), "Salle");
}

TEST_F(VideoPageTest, TheSmallestWindowShowsEverythingAndTheControlsKeepTheirLabelsAsTooltips)
{
    // A long name makes the bar compete for width, which is when controls would be pushed off the
    // edge.
    store.setActiveRoom(store.createRoom("Une salle au nom vraiment très long pour la barre").id);
    open();
    page->resize(960, 600);
    drainEvents();
    // A minimum width above 960 would have kept the page wider than asked.
    EXPECT_EQ(page->width(), 960);
    // A hidden widget reports 100000, beyond any limit used here, so the comparison fails instead
    // of a null pointer being followed. The left edge below has no such fallback: its widget must
    // be visible.
    const auto rightEdge = [this](const QString &name) {
        QWidget *w = shown(name);
        return w ? w->mapTo(page.get(), QPoint(w->width(), 0)).x() : 100000;
    };
    const auto leftEdge = [this](const QString &name) { return shown(name)->mapTo(page.get(), QPoint(0, 0)).x(); };
    EXPECT_LE(rightEdge("prejoinCard"), 960);
    EXPECT_LE(rightEdge("cameraPreview"), leftEdge("prejoinCard"));

    click("joinMeeting");
    auto *hand = shown<QPushButton>("raiseHand");
    // At this width the button drops its label, and the tooltip is what still tells the user its
    // purpose.
    EXPECT_EQ(hand->text(), "");
    EXPECT_EQ(hand->toolTip(), "Lever la main");
    // The open panel takes width from the meeting, so the edges are checked again with it.
    click("openChat");
    EXPECT_LE(rightEdge("leaveMeeting"), 960);
    EXPECT_LE(rightEdge("chatInput"), 960);
    page->resize(1280, 800);
    drainEvents();
    // The same button gets its label back: the change follows the width and is not fixed when the
    // meeting opens.
    EXPECT_EQ(hand->text(), "Lever la main");
}

TEST_F(VideoPageTest, TheChatBadgeCountsWhatArrivedWhileThePanelWasClosed)
{
    store.createRoom("Salle");
    open();
    joinFirstRoom();
    click("openChat");
    EXPECT_EQ(text("chatEmpty"), "Aucun message pour l'instant.\nSoyez le premier à écrire !");
    auto *input = shown<QPlainTextEdit>("chatInput");
    EXPECT_EQ(input->placeholderText(), "Écrivez un message…");
    EXPECT_EQ(page->focusWidget(), input); // typed spaces must not press the Chat button again
    QTest::keyClicks(input, "  bonjour");
    // Shift and Return break the line inside the message, while Return alone sends it.
    QTest::keyClick(input, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(input, "a tous ");
    QTest::keyClick(input, Qt::Key_Return);
    QTest::keyClick(input, Qt::Key_Return); // nothing left to send
    drainEvents();
    ASSERT_EQ(store.state().chatMessages.size(), 1);
    // The spaces at both ends are trimmed and the line break in the middle is kept.
    EXPECT_EQ(store.state().chatMessages[0].content, "bonjour\na tous");
    EXPECT_EQ(store.state().chatMessages[0].author, "Vous");
    EXPECT_FALSE(shown("chatBadge"));

    click("closeChat");
    // Sent through the store while the panel is closed, so they count as unread.
    for (int i = 0; i < 3; ++i)
        store.sendChatMessage("message");
    drainEvents();
    EXPECT_EQ(text("chatBadge"), "3");
    // Three and nine make twelve, past the limit of nine that the badge spells out.
    for (int i = 0; i < 9; ++i)
        store.sendChatMessage("message");
    drainEvents();
    EXPECT_EQ(text("chatBadge"), "9+");
    click("openChat");
    EXPECT_FALSE(shown("chatBadge"));
    // The typed message plus the 3 and 9 sent while closed give 13 lines; being unread did not
    // keep any of them out of the list.
    EXPECT_EQ(page->findChildren<QLabel *>("chatLine").size(), 13);

    // Leaving ends the meeting's chat.
    click("leaveMeeting");
    EXPECT_TRUE(store.state().chatMessages.isEmpty());
}

TEST_F(VideoPageTest, NotesAreSavedHalfASecondAfterTheLastKeystroke)
{
    const QString id = store.createRoom("Salle").id;
    store.setMeetingNotes(id, "Ordre du jour");
    open();
    joinFirstRoom();
    click("openNotes");
    EXPECT_EQ(text("notesFooter"), "Sauvegarde automatique · Persisté entre les réunions");
    auto *editor = shown<QPlainTextEdit>("notesEditor");
    ASSERT_TRUE(editor);
    // Focus goes to the editor on opening, so typing can start without a click.
    EXPECT_EQ(page->focusWidget(), editor);
    EXPECT_EQ(editor->toPlainText(), "Ordre du jour");
    // The new line lands after "Ordre du jour", which relies on the cursor standing at the end of
    // the loaded text.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "Budget");
    // The clock is moved by hand, so the edge is exact: one millisecond before the delay nothing
    // is saved, and the last one triggers the save.
    uiClock().advance(NotesPanel::kSaveDelayMs - 1);
    EXPECT_EQ(store.state().notesOf(id), "Ordre du jour");
    uiClock().advance(1);
    EXPECT_EQ(store.state().notesOf(id), "Ordre du jour\nBudget");

    // Notes typed just before leaving are not lost.
    QTest::keyClicks(editor, " ok");
    // The clock was not moved after " ok", so the pending save has to be carried out by leaving,
    // before the editor goes away.
    click("leaveMeeting");
    EXPECT_EQ(store.state().notesOf(id), "Ordre du jour\nBudget ok");
    EXPECT_EQ(text("lastNotesText"), "Ordre du jour\nBudget ok");
}

TEST_F(VideoPageTest, WithoutSpeechRecognitionTheTranscriptPanelOnlySaysSo)
{
    store.createRoom("Salle");
    open();
    joinFirstRoom();
    click("openTranscript");
    EXPECT_EQ(text("speechUnsupported"), "Votre navigateur ne supporte pas la reconnaissance vocale (utilisez Chrome ou Edge).");
    // With no recognizer there is nothing to start, so the button is left out and not merely
    // disabled.
    EXPECT_FALSE(shown("transcriptToggle"));
}

TEST_F(VideoPageTest, TheTranscriptGroupsBySpeakerAndCopiesTimedLines)
{
    FakeRecognizer recognizer;
    store.createRoom("Salle");
    open(&recognizer);
    joinFirstRoom();
    click("openTranscript");
    EXPECT_EQ(text("transcriptToggle"), "Démarrer la transcription");
    click("transcriptToggle");
    EXPECT_EQ(recognizer.starts, QStringList({"fr-FR"}));
    EXPECT_EQ(text("transcriptLive"), "● En direct");
    // An unfinished phrase is shown as in progress and is not yet part of the transcript.
    Q_EMIT recognizer.resultsChanged(0, {{"bonjour", false}});
    drainEvents();
    EXPECT_TRUE(text("transcriptInterim").contains("en cours…"));
    // Index 0 again: the final text replaces the unfinished one, and a second phrase arrives with
    // it.
    Q_EMIT recognizer.resultsChanged(0, {{"bonjour", true}, {"on commence", true}});
    drainEvents();
    EXPECT_FALSE(shown("transcriptInterim"));
    const QList<QLabel *> groups = page->findChildren<QLabel *>("transcriptGroup");
    // Two segments from one speaker share a single group, while the copied text below still has a
    // line for each.
    ASSERT_EQ(groups.size(), 1);
    // The speaker is the account signed in by the fixture, not the "Vous" used when there is no
    // name.
    EXPECT_TRUE(groups[0]->text().contains("Camille Martin"));

    click("transcriptCopy");
    // The segments carry the time of the test run. Each expected line takes its own segment's
    // stamp, since the minute could turn between the two.
    const QString hour = hourMinute(store.state().transcriptSegments[0].timestamp);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "[" + hour + "] Camille Martin : bonjour\n[" + hourMinute(store.state().transcriptSegments[1].timestamp)
                  + "] Camille Martin : on commence");
    EXPECT_EQ(text("transcriptCopy"), "Copié !");
    click("transcriptClear");
    EXPECT_TRUE(store.state().transcriptSegments.isEmpty());

    // Leaving stops listening.
    click("leaveMeeting");
    // One stop in all: copying and clearing left the recognizer running until the meeting was
    // left.
    EXPECT_EQ(recognizer.stops, 1);
}

TEST_F(VideoPageTest, RecordingsAreListedSavedUnderASafeNameAndDeleted)
{
    // 65 seconds show as 1:05 and 2048 bytes as 2 Ko. The room's name begins with a path step so
    // that the suggested file name has something to clean.
    store.addRecording({"a1b2c3d4", "r", "../Revue", "2027-01-02T14:05:00.000Z", 65, QByteArray(2048, 'w'), {}});
    open();
    EXPECT_EQ(text("recordingsButton"), "Enregistrements (1)");
    EXPECT_EQ(text("recordingDuration"), "1:05");
    EXPECT_TRUE(text("recordingMeta").endsWith("2 Ko"));
    QTemporaryDir dir;
    QString suggested;
    // Takes the place of the file dialog: it notes the suggested name and answers with a path in
    // the temporary folder.
    page->recordingsView()->setSaveChooser([&](const QString &name) {
        suggested = name;
        return dir.filePath(name);
    });
    click("downloadRecording");
    // The leading "../" is dropped and the id a1b2c3d4 is cut to six characters.
    EXPECT_EQ(suggested, "nimbeo-Revue-a1b2c3.webm");
    QFile saved(dir.filePath(suggested));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file must hold the recording's bytes unchanged.
    EXPECT_EQ(saved.readAll(), QByteArray(2048, 'w'));
    click("deleteRecording");
    EXPECT_TRUE(store.state().recordings.isEmpty());
    // With its last recording deleted, the list gives way to the empty message again.
    EXPECT_EQ(text("emptyTitle"), "Aucun enregistrement");
}

TEST_F(VideoPageTest, TheWindowTitleAndEnglishLabels)
{
    open();
    EXPECT_EQ(page->property("pageTitle").toString(), "Vidéo — Nimbeo");
    // The French page is destroyed before the language changes, so what follows tests a page built
    // in English, not one switched while open.
    page.reset();
    language.setLang("en");
    store.createRoom("Room");
    open();
    EXPECT_EQ(text("roomsTitle"), "Rooms");
    EXPECT_EQ(text("emptyTitle"), "No recordings");
    joinFirstRoom();
    EXPECT_EQ(text("raiseHand"), "Raise hand");
}

} // namespace
