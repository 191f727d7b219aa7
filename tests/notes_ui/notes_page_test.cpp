// The Notes page driven as a person would: keys and clicks on real widgets, checking what
// is shown and what the store saved.
#include "notes_fixture.h"
#include "suite/notes/model/note_reminders.h"
#include "suite/notes/model/notes_assistant.h"
#include "suite/notes/ui/note_editor.h"
#include "suite/notes/ui/note_editor_panel.h"
#include "suite/notes/ui/note_list_view.h"
#include "suite/notes/ui/notes_side_panels.h"
#include "suite/notes/ui/notes_sidebar.h"
#include "suite/notes/ui/notes_windows.h"
#include "support/fake_http_server.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace notes;

// An untitled note takes its first line as title, cut at 80 characters: 90 letters typed give a
// title of 80. The store is read without a flush, so the title has to be written while the keys
// arrive.
TEST_F(NotesPageTest, TypingAFirstLineNamesTheNoteUntilTheTitleIsTyped)
{
    const QString id = store.createNote().id;
    open();
    NoteEditorPanel *panel = page->editorPanel();
    panel->editor()->setFocus();
    QTest::keyClicks(panel->editor(), QString(90, QLatin1Char('a')));
    EXPECT_EQ(panel->titleField()->text(), QString(80, QLatin1Char('a')));
    EXPECT_EQ(store.state().note(id)->title, QString(80, QLatin1Char('a')));

    // A title typed by hand is not cut: 80 letters and "!" make 81 characters. From here on the
    // body no longer names the note.
    QTest::keyClicks(panel->titleField(), "!");
    // Home puts the "b" at the start of the first line. If the body still named the note, the
    // title would now begin with "b".
    QTest::keyClick(panel->editor(), Qt::Key_Home);
    QTest::keyClicks(panel->editor(), "b");
    panel->flush();
    EXPECT_EQ(store.state().note(id)->title, QString(80, QLatin1Char('a')) + "!");
    EXPECT_EQ(store.state().note(id)->content.value()["content"][0]["content"][0]["text"].toString(), "b" + QString(90, QLatin1Char('a')));
}

// The text "Sans titre" counts as no title at all, even when it was stored explicitly, so typing
// in the body replaces it.
TEST_F(NotesPageTest, SansTitreIsNamedFromTheBodyAgain)
{
    const QString id = addNote("Sans titre");
    open();
    page->editorPanel()->editor()->setFocus();
    QTest::keyClicks(page->editorPanel()->editor(), "Reunion");
    EXPECT_EQ(store.state().note(id)->title, "Reunion");
}

TEST_F(NotesPageTest, ListShowsPinnedSectionProgressAndEmptyTexts)
{
    open();
    EXPECT_EQ(find<QLabel>("listEmpty")->text(), "Aucune note. Cliquez sur + pour créer.");
    EXPECT_EQ(find<QLabel>("editorEmpty")->text(), "Sélectionnez ou créez une note");
    const QString plain = addNote("Plain");
    const QString pinned = addNote("Épinglée", true);
    store.updateNote(plain.isEmpty() ? pinned : plain, {{"content", QJsonDocument::fromJson(R"({"type":"doc","content":[{"type":"taskList","content":[
        {"type":"taskItem","attrs":{"checked":true},"content":[{"type":"paragraph","content":[{"type":"text","text":"a"}]}]},
        {"type":"taskItem","attrs":{"checked":false},"content":[{"type":"paragraph","content":[{"type":"text","text":"b"}]}]}]}]})").object()}});
    settle();
    NoteListView *list = page->list();
    // Two headings and two notes make four rows. The pinned note was created last, but it is its
    // own section that puts it on top; the headings are rows of the list too, so row numbers are
    // not note numbers.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), "Épinglées");
    EXPECT_EQ(list->item(1)->data(NoteListView::NoteIdRole).toString(), pinned);
    EXPECT_EQ(list->item(2)->text(), "Notes");
    // One of the two task items is checked, hence "1/2".
    EXPECT_EQ(list->item(3)->data(NoteListView::ProgressRole).toString(), "1/2");
    // The trash is selected like a notebook, and it has its own heading and its own text when
    // empty.
    store.selectNotebook(trashId());
    settle();
    EXPECT_EQ(find<QLabel>("listEmpty")->text(), "La corbeille est vide.");
    EXPECT_EQ(find<QLabel>("listHeading")->text(), "Corbeille");
}

TEST_F(NotesPageTest, DownAfterAPinnedNoteFollowsStoreOrder)
{
    const QString c = addNote("c");
    const QString b = addNote("b", true);
    const QString a = addNote("a"); // store order: a, b, c; the list shows b first
    store.selectNote(b);
    open();
    page->setFocus();
    // The list shows b, a, c, while the store holds a, b, c. Down from b therefore lands on c, the
    // next in the store, and not on a, the next row on screen.
    QTest::keyClick(page.get(), Qt::Key_Down);
    EXPECT_EQ(store.state().selectedNoteId, c);
    QTest::keyClick(page.get(), Qt::Key_Up);
    QTest::keyClick(page.get(), Qt::Key_Up);
    EXPECT_EQ(store.state().selectedNoteId, a);
    // Already on the first note, Up stays there and does not wrap round to the last.
    QTest::keyClick(page.get(), Qt::Key_Up);
    EXPECT_EQ(store.state().selectedNoteId, a);
}

TEST_F(NotesPageTest, FTogglesFocusModeAndCtrlNInTheEditorMakesNoNote)
{
    addNote("x");
    open();
    page->setFocus();
    QTest::keyClick(page.get(), Qt::Key_F);
    EXPECT_TRUE(store.state().focusMode);
    EXPECT_FALSE(page->sidebar()->isVisible());
    EXPECT_FALSE(page->list()->isVisible());
    QTest::keyClick(page.get(), Qt::Key_F);
    EXPECT_TRUE(page->sidebar()->isVisible());

    // The same shortcut is sent to two widgets: in the editor it leaves the store at one note, on
    // the page it makes the second.
    page->editorPanel()->editor()->setFocus();
    QTest::keyClick(page->editorPanel()->editor(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(store.state().notes.size(), 1);
    page->setFocus();
    QTest::keyClick(page.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(store.state().notes.size(), 2);
}

TEST_F(NotesPageTest, EscapeClosesSettingsBeforeSearch)
{
    open();
    // Both windows are open at once here. One Escape closes one window, settings first, and the
    // search stays until a second Escape reaches its field.
    store.openSearch();
    store.openSettings();
    settle();
    ASSERT_TRUE(find<QWidget>("settingsWindow"));
    QTest::keyClick(page.get(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(store.state().showSettings);
    EXPECT_TRUE(store.state().showSearch);
    QTest::keyClick(find<SearchWindow>("searchWindow")->field(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(store.state().showSearch);
    EXPECT_FALSE(find<QWidget>("searchWindow"));
}

TEST_F(NotesPageTest, SearchFindsArchivedNotesAndOpensThem)
{
    // The note to find is hidden twice over: it sits in another notebook and it is archived.
    // Search has to look past both.
    const notes::Notebook work = store.createNotebook("Travail", "#3b82f6", "Briefcase");
    const QString archived = store.createNote(work.id).id;
    store.updateNote(archived, {{"title", "Budget 2026"}});
    store.archiveNote(archived);
    addNote("Autre");
    open();
    page->setFocus();
    QTest::keyClick(page.get(), Qt::Key_K, Qt::ControlModifier);
    SearchWindow *search = find<SearchWindow>("searchWindow");
    ASSERT_TRUE(search);
    EXPECT_EQ(find<QLabel>("searchEmpty")->text(), "Tapez pour rechercher");
    // The lower-case query has to match "Budget 2026". Results are read without settling first, so
    // the search runs as the keys arrive.
    QTest::keyClicks(search->field(), "budget");
    ASSERT_EQ(search->results()->count(), 1);
    EXPECT_EQ(find<QLabel>("searchFooter")->text(), "1 résultat · ↑↓ naviguer · Entrée sélectionner");
    QTest::keyClick(search->field(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(store.state().showSearch);
    // Opening a result also switches to the notebook of the note. The note is then selected and
    // shown in the editor although the list has no row for it, so a selected note cannot be
    // assumed to have one.
    EXPECT_EQ(store.state().selectedNotebookId, work.id);
    EXPECT_EQ(store.state().selectedNoteId, archived);
    EXPECT_EQ(page->list()->rowOf(archived), -1); // not listed among the notebook's active notes
    EXPECT_EQ(page->editorPanel()->titleField()->text(), "Budget 2026");
}

TEST_F(NotesPageTest, DeleteKeyAsksThenDeletes)
{
    const QString id = addNote("x");
    open();
    page->setFocus();
    // The fixture reads answer anew at each question, so changing it between two keys refuses the
    // first deletion and accepts the second. Delete and Backspace both ask.
    answer = false;
    QTest::keyClick(page.get(), Qt::Key_Delete);
    settle();
    EXPECT_TRUE(store.state().note(id));
    EXPECT_EQ(dialogs.shown().last(), "Supprimer cette note ?");
    answer = true;
    QTest::keyClick(page.get(), Qt::Key_Backspace);
    settle();
    EXPECT_FALSE(store.state().note(id));
}

TEST_F(NotesPageTest, ReminderThirtySecondsAheadNotifiesAtTheNextCheck)
{
    const QString id = addNote("Appeler Léa");
    open();
    // The clock stands at 12:00:00 and the reminder is due at 12:00:30. The check must already
    // announce it, so it looks at least half a minute ahead instead of waiting for the exact time.
    store.updateNote(id, {{"reminder", now.addSecs(30).toString(Qt::ISODateWithMs)}});
    settle();
    EXPECT_TRUE(find<QWidget>("reminder-" + id)); // shown in the sidebar's reminders
    page->reminders()->check();
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown.first(), qMakePair(QString("Rappel : Appeler Léa"), QString("Votre rappel est arrivé.")));
    // The reminder is cleared once shown, which leaves nothing for a later check to announce
    // again.
    EXPECT_EQ(store.state().note(id)->reminder, "");
}

TEST_F(NotesPageTest, VersionsPanelCountsAndRestores)
{
    const QString id = addNote("Premier");
    open();
    // The version is saved while the title is still "Premier"; the edit that follows is what
    // restoring has to take back.
    page->findChild<QPushButton *>("saveVersionButton")->click();
    settle();
    ASSERT_TRUE(find<QLabel>("versionsFooter"));
    EXPECT_EQ(find<QLabel>("versionsFooter")->text(), "1/20 versions");
    page->editorPanel()->titleField()->setFocus();
    QTest::keyClicks(page->editorPanel()->titleField(), " bis");
    page->editorPanel()->flush();
    EXPECT_EQ(store.state().note(id)->title, "Premier bis");
    settle();
    ASSERT_TRUE(find<QPushButton>("restoreVersion"));
    // Restoring asks first, and the fixture answers yes unless told otherwise. Afterwards both the
    // store and the open title field must show the old title, since a field left as it was could
    // write " bis" back.
    find<QPushButton>("restoreVersion")->click();
    settle();
    EXPECT_EQ(dialogs.shown().last(), "Restaurer cette version ? Les modifications non sauvegardées seront perdues.");
    EXPECT_EQ(store.state().note(id)->title, "Premier");
    EXPECT_EQ(page->editorPanel()->titleField()->text(), "Premier");
}

TEST_F(NotesPageTest, ContextMenuOffersTheActionsOfTheNote)
{
    const QString id = addNote("Idées");
    open();
    // The point is 10 pixels from the right and bottom edges of the 1280 by 800 page. A menu 240
    // wide opened there would reach 1510, so it has to shift left until its right edge is at 1272
    // or less.
    store.openContextMenu(id, QPointF(1270, 790));
    settle();
    QWidget *menu = find<QWidget>("noteContextMenu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->width(), 240);
    EXPECT_LE(menu->geometry().right(), page->width() - 8);
    EXPECT_FALSE(find<QWidget>("ctxMove-default-notebook")); // one notebook only
    find<QPushButton>("ctxDuplicate")->click();
    settle();
    // The copy goes to the front of the store and becomes the selected note, and the menu closes
    // by itself.
    EXPECT_EQ(store.state().notes.first().title, "Idées (copie)");
    EXPECT_EQ(store.state().selectedNoteId, store.state().notes.first().id);
    EXPECT_FALSE(find<QWidget>("noteContextMenu"));
}

TEST_F(NotesPageTest, LinksOpenOnlyForWebMailAndPhoneAddresses)
{
    addNote("x");
    QList<QUrl> opened;
    // Records the address in place of handing it to the desktop, so the test opens no browser.
    links.setSystemHandler([&](const QUrl &url) { opened.append(url); });
    open();
    NoteEditor *editor = page->editorPanel()->editor();
    // The signal is emitted directly, which tests what the page does with an address without
    // having to hit a link with the mouse. Three addresses go in and one comes out; a refusal is
    // told to the user, not dropped in silence.
    Q_EMIT editor->linkClicked("https://example.org");
    Q_EMIT editor->linkClicked("javascript:alert(1)");
    Q_EMIT editor->linkClicked("file:///etc/passwd");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl("https://example.org"));
    EXPECT_TRUE(dialogs.shown().last().startsWith("Adresse refusée"));
}

TEST_F(NotesPageTest, AssistantShowsTheServiceErrorText)
{
    FakeHttpServer server;
    server.on("POST", "/v1/chat/completions", [](const FakeRequest &) {
        return FakeResponse::json(401, R"({"message":"Clé invalide"})");
    });
    server.start();
    addNote("x");
    ai.setApiKey("k");
    // The page talks to the local server through this base address. An empty id makes open() use
    // the document's own.
    open({}, QUrl(server.baseUrl()));
    page->findChild<QPushButton *>("aiButton")->click();
    AssistantPanel *panel = page->assistantPanel();
    EXPECT_EQ(panel->answer()->text(), "Choisissez une action rapide\nou posez une question sur votre note.");
    EXPECT_FALSE(panel->sendButton()->isEnabled());
    panel->question()->setFocus();
    QTest::keyClicks(panel->question(), "Resume");
    QTest::keyClick(panel->question(), Qt::Key_Return);
    // Read straight after Return, before the event loop has run to deliver a reply, so the waiting
    // text must be set at once. The wait below then runs the loop until the assistant is idle or 5
    // seconds pass.
    EXPECT_EQ(panel->answer()->text(), "L'IA réfléchit…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->assistant()->busy(); }, 5000));
    // The text comes from the "message" field of the 401 reply, and the question field is emptied
    // even though the request failed.
    EXPECT_EQ(panel->answer()->text(), "Clé invalide");
    EXPECT_EQ(panel->question()->toPlainText(), "");
}

TEST_F(NotesPageTest, ExportAndImportThroughThePage)
{
    const QString id = addNote("Plan");
    store.updateNote(id, {{"content", QJsonDocument::fromJson(R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"Étape"}]}]})").object()}});
    open();
    QTemporaryDir dir;
    ASSERT_TRUE(page->exportSelected(dir.filePath("Plan.md"), true));
    QFile file(dir.filePath("Plan.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The title is underlined with one sign per character, four for "Plan", then a blank line and
    // the body, with no newline at the end.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), "Plan\n====\n\nÉtape");
    ASSERT_TRUE(page->importFile(dir.filePath("Plan.md")));
    EXPECT_EQ(store.state().notes.first().title, "Plan");
    // Importing adds a note and leaves the exported one alone, so one note becomes two.
    EXPECT_EQ(store.state().notes.size(), 2);

    QFile bad(dir.filePath("bad.md"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The bytes 0xff and 0xfe cannot occur in UTF-8 text. The import has to report failure and
    // must not leave a half-made note behind.
    bad.write("\xff\xfe\x00zz");
    bad.close();
    EXPECT_FALSE(page->importFile(dir.filePath("bad.md")));
    EXPECT_EQ(store.state().notes.size(), 2);
}

TEST_F(NotesPageTest, FileTitleIsSavedAndAddressOfANoteSelectsIt)
{
    const QString id = addNote("Ouverte");
    open();
    QLineEdit *title = find<QLineEdit>("fileTitle");
    EXPECT_EQ(title->placeholderText(), "Mes Notes");
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, "Carnet pro");
    // Destroyed straight after typing, with no flush or settling, so closing the page must itself
    // save a title that is still being edited.
    page.reset();
    EXPECT_EQ(library.getDoc(docId)->title, "Carnet pro");
    // The selection is cleared first; otherwise the note would still be selected from before and
    // the address would prove nothing. open(id) puts the note's id in the place where the
    // document's id normally goes.
    store.selectNote({});
    open(id);
    EXPECT_EQ(store.state().selectedNoteId, id);
    EXPECT_EQ(page->editorPanel()->titleField()->text(), "Ouverte");
}

// Each window opens at the size of its content, without the main window being resized,
// and grows when its content does (search results).
TEST_F(NotesPageTest, WindowsOpenAtTheSizeOfTheirContent)
{
    for (int i = 0; i < 6; ++i)
        addNote(QStringLiteral("Budget %1").arg(i));
    open();
    // ASSERT_TRUE returns from the lambda only, so a missing window is reported as a failure and
    // the test goes on with the next one.
    const auto fits = [this](const char *name) {
        auto *window = find<notes::NotesOverlay>(QLatin1String(name));
        ASSERT_TRUE(window) << name;
        QWidget *card = window->card();
        // A card need not be taller than the page less 80 pixels: on a page 800 high, content
        // asking for 900 is held to 720, while content asking for 500 must get its 500.
        const int wanted = std::min(card->layout()->totalSizeHint().height(), page->height() - 80);
        EXPECT_GE(card->height(), wanted) << name;
        EXPECT_GT(card->height(), 200) << name;
        // Positions of direct children are relative to the card, so they compare with its height
        // as they are. Deeper widgets have other origins and are left out.
        for (QWidget *child : card->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                EXPECT_LE(child->geometry().bottom(), card->height()) << name << " " << qPrintable(child->objectName());
            }
        }
    };
    store.openSettings();
    settle();
    fits("settingsWindow");
    store.closeSettings();
    store.openStats();
    settle();
    fits("statsWindow");
    store.closeStats();
    store.openKeyboardShortcuts();
    settle();
    fits("shortcutsWindow");
    store.closeKeyboardShortcuts();
    store.openSearch();
    settle();
    auto *search = find<SearchWindow>("searchWindow");
    ASSERT_TRUE(search);
    // Measured with no query, so the growth checked below can come only from the results for the
    // six notes.
    const int empty = search->card()->height();
    QTest::keyClicks(search->field(), "budget");
    settle();
    EXPECT_GT(search->card()->height(), empty) << "the results make room for themselves";
    fits("searchWindow");
}
