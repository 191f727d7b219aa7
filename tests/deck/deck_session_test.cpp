#include "deck_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DeckSession, UndoKeepsFiftyStepsAndRedoMirrorsIt)
{
    DeckFixture f;
    for (int i = 0; i < 60; ++i)
        f.slides->setNotes(QString::number(i));
    EXPECT_EQ(f.session->undoDepth(), 50);
    int undone = 0;
    while (f.session->undo())
        ++undone;
    EXPECT_EQ(undone, 50);
    // Of the notes 0 to 59 the oldest ten steps were dropped, so fifty undos end on 59 - 50 = 9.
    EXPECT_EQ(f.editor->currentSlide().notes, u"9"_s);
    EXPECT_TRUE(f.session->redo());
    EXPECT_EQ(f.editor->currentSlide().notes, u"10"_s);
    f.slides->setNotes(u"new"_s);
    // A new edit after an undo discards the steps that could be redone.
    EXPECT_FALSE(f.session->canRedo());
}

TEST(DeckSession, SavesAfterAPauseAndVersionsAfterThirtySeconds)
{
    DeckFixture f;
    f.slides->setBackground(u"#000000"_s);
    EXPECT_EQ(f.session->saveStatus(), autosave::SaveStatus::Pending);
    f.advance(1000);
    f.slides->setBackground(u"#111111"_s); // restarts the pause
    f.advance(1499);
    EXPECT_NE(f.stored().slides[0].background, u"#111111"_s);
    f.advance(1);
    EXPECT_EQ(f.stored().slides[0].background, u"#111111"_s);
    EXPECT_EQ(f.session->saveStatus(), autosave::SaveStatus::Saved);
    EXPECT_TRUE(f.versions.getVersions(f.docId).isEmpty());

    // Undo schedules a save but does not restart the version timer.
    f.advance(20000);
    f.session->undo();
    f.advance(8499);
    EXPECT_TRUE(f.versions.getVersions(f.docId).isEmpty());
    f.advance(1);
    const QList<deck::DeckVersion> versions = f.versions.getVersions(f.docId);
    ASSERT_EQ(versions.size(), 1);
    EXPECT_TRUE(versions[0].automatic);
    EXPECT_EQ(deck::DeckContent::fromJson(versions[0].data).slides[0].background, u"#000000"_s);
    EXPECT_FALSE(f.session->hasPending());
}

TEST(DeckSession, LeavingThePageWritesWhatIsPending)
{
    DeckFixture f;
    f.slides->setTransition(u"cube"_s);
    f.open(); // the old session ends
    EXPECT_EQ(f.stored().slides[0].transition, u"cube"_s);
    // Ending the session writes the pending version as well as the pending save.
    EXPECT_EQ(f.versions.getVersions(f.docId).size(), 1);
    EXPECT_EQ(f.editor->currentSlide().transition, u"cube"_s);
}

TEST(DeckSession, MissingDocumentEditsDefaultContentAndWritesNothing)
{
    DeckFixture f;
    const QByteArray before = *f.kv.get(u"vellum-documents"_s);
    f.open(u"nope"_s);
    EXPECT_EQ(f.session->content().slides.size(), 2);
    EXPECT_EQ(f.session->saveStatus(), autosave::SaveStatus::Missing);
    f.editor->insertTextBox();
    f.session->commitTitle(u"Titre"_s);
    f.open();
    EXPECT_EQ(*f.kv.get(u"vellum-documents"_s), before);
    EXPECT_TRUE(f.versions.getVersions(u"nope"_s).isEmpty());
}

TEST(DeckSession, DocumentWithoutContentOpensOnDefaults)
{
    DeckFixture f;
    const QString plain = f.library.createDoc(u"deck"_s).id;
    // A default QJsonValue is null, so the document exists but holds no content.
    f.library.updateDoc(plain, {{u"deckContent"_s, QJsonValue()}});
    f.open(plain);
    EXPECT_EQ(f.session->content().slides[0].layout, u"title"_s);
}

TEST(DeckSession, AutomaticTitleUntilTheUserTypesOne)
{
    DeckFixture f;
    EXPECT_EQ(f.session->title(), u"Titre de la présentation"_s);
    EXPECT_EQ(f.library.getDoc(f.docId)->title, u"Titre de la présentation"_s);
    EXPECT_EQ(f.session->windowTitle(), u"Titre de la présentation — Nimbeo"_s);

    f.session->commitTitle(u"Sans titre"_s);
    EXPECT_EQ(f.session->windowTitle(), u"Deck — Nimbeo"_s);
    f.editor->setCurrentSlide(0);
    f.editor->updateElement(f.editor->currentSlide().elements[0].id, {{u"content"_s, u"Autre"_s}});
    EXPECT_EQ(f.session->title(), u"Sans titre"_s); // the user's choice holds

    // A long first text is cut to 80 characters, trimmed first.
    const QString id = f.library.createDoc(u"deck"_s).id;
    deck::DeckContent long_ = deck::makeDefaultDeckContent();
    long_.slides[0].elements[0].content = u"  "_s + QString(100, u'x');
    f.library.updateDoc(id, {{u"deckContent"_s, long_.toJson()}});
    f.open(id);
    EXPECT_EQ(f.session->title(), QString(80, u'x'));
}

TEST(DeckSession, DeletingTheDeckLeavesNothingBehind)
{
    DeckFixture f;
    f.session->saveManualVersion(u"Avant"_s);
    // Leaves a save pending, so that ending the session in open could bring the deleted deck back
    // if deletion did not cancel it.
    f.slides->setNotes(u"x"_s);
    f.session->deleteDocument();
    f.open();
    EXPECT_FALSE(f.library.getDoc(f.docId));
    EXPECT_TRUE(f.versions.getVersions(f.docId).isEmpty());
}
