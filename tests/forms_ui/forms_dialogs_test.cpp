// The form page's dialogs: versions, settings and the template gallery.
#include "forms_fixture.h"
#include "suite/forms/ui/form_list_panel.h"
#include "suite/forms/ui/forms_ui_common.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace forms;

namespace {

// Collects label texts at any depth, hidden labels included, so finding a text here does not prove
// that it is on screen.
QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *l : root->findChildren<QLabel *>())
        texts << l->text();
    return texts;
}

} // namespace

TEST_F(FormsUiTest, TheVersionsDialogListsNewestFirstAndRestoresAnOlderOneOnceConfirmed)
{
    // Builds two versions that differ in title and size: "Avant" with one field, then "Après" with
    // two. The checks below tell them apart by these.
    const QString id = store.createForm([](Form &f) { f.title = QStringLiteral("Avant"); }).id;
    store.createField(id, QStringLiteral("short_text"));
    store.publishForm(id, true);
    store.publishForm(id, false);
    store.updateForm(id, [](Form &f) { f.title = QStringLiteral("Après"); });
    store.createField(id, QStringLiteral("email"));
    store.publishForm(id, true);
    FormsPage &p = openForm(id);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("versionsButton")), Qt::LeftButton);
    settle();
    frame::PageOverlay *dialog = p.openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(store.state().dialogs.value(QStringLiteral("showVersionHistory")));
    const QStringList texts = labelTexts(dialog);
    // Searches for part of a text because the label holds more than the title: the "Actuelle" mark
    // must be in the same label.
    const auto newest = std::find_if(texts.begin(), texts.end(), [](const QString &t) { return t.contains(QStringLiteral("Après")); });
    ASSERT_NE(newest, texts.end());
    EXPECT_TRUE(newest->contains(QStringLiteral("Actuelle")));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.contains(QStringLiteral("2 champs · 0 réponses")); }));

    // Only the older version offers "Restaurer", and it asks in place first.
    auto *restore = visibleChild<QPushButton>(*dialog, QStringLiteral("restoreVersion"));
    ASSERT_TRUE(restore);
    // This count includes hidden buttons, so the current version has no restore button at all, not
    // merely an invisible one.
    EXPECT_EQ(dialog->findChildren<QPushButton *>(QStringLiteral("restoreVersion")).size(), 1);
    QTest::mouseClick(restore, Qt::LeftButton);
    // The first click only brings up the confirmation; the store must still hold the newer title.
    EXPECT_EQ(store.form(id)->title, QStringLiteral("Après"));
    QTest::mouseClick(visibleChild<QPushButton>(*dialog, QStringLiteral("confirmRestore")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(store.form(id)->title, QStringLiteral("Avant"));
    // Going back to one field shows that the version's fields were restored along with its title.
    EXPECT_EQ(store.form(id)->fields.size(), 1);
    EXPECT_FALSE(p.openDialog());
    EXPECT_FALSE(store.state().dialogs.value(QStringLiteral("showVersionHistory")));
}

TEST_F(FormsUiTest, AFormWithoutVersionsSaysHowToMakeOne)
{
    FormsPage &p = openForm(store.createForm().id);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("versionsButton")), Qt::LeftButton);
    settle();
    // On a string list, contains() compares whole entries, so a label must hold exactly this text.
    EXPECT_TRUE(labelTexts(p.openDialog()).contains(QStringLiteral("Aucune version publiée")));
}

TEST_F(FormsUiTest, SettingsApplyAtOnceAndTypedTextIsSavedOnceTypingPauses)
{
    const QString id = store.createForm().id;
    FormsPage &p = openForm(id);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("settingsButton")), Qt::LeftButton);
    settle();
    ASSERT_TRUE(p.openDialog());
    EXPECT_TRUE(store.state().dialogs.value(QStringLiteral("showSettings")));

    auto *quiz = p.openDialog()->findChild<QCheckBox *>(QStringLiteral("quizMode"));
    auto *emails = p.openDialog()->findChild<QCheckBox *>(QStringLiteral("collectEmail"));
    ASSERT_TRUE(quiz && emails);
    quiz->setChecked(true);
    emails->setChecked(true);
    // A second store on the same storage sees only what has been saved. The clock has not been
    // advanced since the boxes were ticked, so their changes cannot have waited for the typing
    // delay.
    FormsStore reread(&storage);
    reread.restore();
    EXPECT_TRUE(reread.form(id)->quizMode);
    EXPECT_TRUE(reread.form(id)->settings.collectEmail);

    // The field is recognised by its default text, so this search has to come before anything is
    // typed into it.
    QLineEdit *confirmation = nullptr;
    for (QLineEdit *e : p.openDialog()->findChildren<QLineEdit *>())
        if (e->text() == QStringLiteral("Merci pour votre réponse !"))
            confirmation = e;
    ASSERT_TRUE(confirmation);
    // With the old message selected, typing replaces it; otherwise the keys would be added to it.
    confirmation->selectAll();
    QTest::keyClicks(confirmation, QStringLiteral("A bientot"));
    EXPECT_EQ(store.form(id)->settings.confirmationMessage, QStringLiteral("A bientot")) << "shown at once";
    // The live store already has the new text, but a reread still gives the old one: edits reach
    // memory at once and storage only after the pause.
    FormsStore beforePause(&storage);
    beforePause.restore();
    EXPECT_EQ(beforePause.form(id)->settings.confirmationMessage, QStringLiteral("Merci pour votre réponse !"));
    // Moves the test clock by exactly the typing delay, which must be enough to trigger the save
    // without really waiting.
    uiClock().advance(FormsStore::kTypingDelayMs);
    FormsStore afterPause(&storage);
    afterPause.restore();
    EXPECT_EQ(afterPause.form(id)->settings.confirmationMessage, QStringLiteral("A bientot"));

    // The key goes to the text field and not to the dialog, so Escape has to close the dialog even
    // while someone is typing.
    QTest::keyClick(confirmation, Qt::Key_Escape);
    drainEvents();
    EXPECT_FALSE(p.openDialog());
    EXPECT_FALSE(store.state().dialogs.value(QStringLiteral("showSettings")));
}

TEST_F(FormsUiTest, TheGalleryRefusesAFileThatIsNotFormJsonAndImportsOneThatIs)
{
    FormsPage &p = openForm(store.createForm().id);
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    const QString good = dir.filePath(QStringLiteral("good.json"));
    {
        // Both files live in this inner block so that they are flushed and closed before the
        // gallery reads them.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Cut off after the "fields" key, so this is not valid JSON at all, as opposed to JSON of
        // the wrong shape.
        f.write("{\"title\": \"Cassé\", \"fields\": ");
        QFile g(good);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(R"({"title": "Importé", "fields": [{"type": "email", "label": "Votre e-mail", "required": true}]})");
    }
    QString chosen = broken;
    // The chooser is replaced by one that returns `chosen`, captured by reference, so assigning
    // `good` later changes the answer without installing it again.
    openChooser() = [&](QWidget *, const QString &) { return chosen; };
    // ASSERT_TRUE in here leaves only the lambda, not the test, so the checks after the call still
    // run when the gallery fails to open.
    const auto openGallery = [&] {
        QTest::mouseClick(visibleChild<QPushButton>(*p.list(), QStringLiteral("openGallery")), Qt::LeftButton);
        settle();
        ASSERT_TRUE(p.openDialog());
        QTest::mouseClick(visibleChild<QPushButton>(*p.openDialog(), QStringLiteral("importJson")), Qt::LeftButton);
        settle();
    };
    openGallery();
    // If no message was shown, the index is -1 and value() gives an empty string, so the test
    // fails cleanly instead of reading out of range.
    EXPECT_EQ(dialogs.shown().value(dialogs.shown().size() - 1), QStringLiteral("Fichier JSON invalide."));
    EXPECT_EQ(store.state().forms.size(), 1) << "nothing was created";
    EXPECT_TRUE(p.openDialog()) << "the gallery stays open";

    // The refused import left the gallery open, so it is dismissed before openGallery() clicks the
    // button in the list behind it.
    Q_EMIT p.openDialog()->dismissed();
    settle();
    chosen = good;
    openGallery();
    ASSERT_EQ(store.state().forms.size(), 2);
    // The import goes in front of the form created at the start, so it is first in the list.
    const Form &imported = store.state().forms.first();
    EXPECT_EQ(imported.title, QStringLiteral("Importé"));
    EXPECT_EQ(imported.fields.value(0).label, QStringLiteral("Votre e-mail"));
    // A successful import also moves the user on to the new form's own route.
    EXPECT_EQ(router.current().path, QStringLiteral("/forms/") + imported.id);
}
