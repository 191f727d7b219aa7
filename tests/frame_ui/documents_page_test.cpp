/*
 * Checks the documents page against a real suite: sorting, search, type chips, deletion with its
 * confirmation, and both languages. The fixture fills the library before going to the page; the
 * tests then click real controls and read the list's items, the labels and the library. The last
 * test covers the query object on its own, whose rule for choosing a key explains the order seen
 * after a click on a sort button.
 */
#include "suite_fixture.h"

#include "suite/frame/model/library/document_list.h"
#include "suite/frame/ui/pages/documents/document_list_view.h"
#include "support/ui_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// The titles mix capitals, small letters and accents so that an order by character code would
// differ from the expected one. All four are writer records; the mail record is there to be left
// out of the list and the count.
class DocumentsPageTest : public SuiteFixture
{
protected:
    void SetUp() override
    {
        SuiteFixture::SetUp();
        for (const char *title : {"rapport annuel", "Budget", "Élan", "zèbre"}) {
            const frame::SuiteDocument doc = suite.library().createDoc(QStringLiteral("writer"));
            suite.library().updateDoc(doc.id, {{QStringLiteral("title"), QString::fromUtf8(title)}});
        }
        suite.library().createDoc(QStringLiteral("mail"));
        go(QStringLiteral("/documents"));
    }

    // Titles in the order the view holds them, after search, chip and sort have been applied.
    QStringList titles()
    {
        QStringList out;
        for (const frame::ListedDocument &item : find<frame::DocumentListView>(QStringLiteral("documentList"))->items())
            out << item.title;
        return out;
    }
};

// A first click on a key sorts downwards, a second on the same key reverses it, and another key
// starts downwards again.
TEST_F(DocumentsPageTest, SortKeysAndDirections)
{
    QTest::mouseClick(find<QPushButton>(QStringLiteral("sort-2")), Qt::LeftButton);
    // Z to A with É treated as an E, which puts "Élan" between "rapport annuel" and "Budget". By
    // character code, É would come after every unaccented letter.
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("zèbre"), QStringLiteral("rapport annuel"), QStringLiteral("Élan"), QStringLiteral("Budget")}));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("sort-2")), Qt::LeftButton);
    EXPECT_EQ(titles().first(), QStringLiteral("Budget"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("sort-1")), Qt::LeftButton);
    // "zèbre" was the last of the four to be created; the mail record is newer but is not listed.
    EXPECT_EQ(titles().first(), QStringLiteral("zèbre")) << "newest created first";
}

// The result line counts matches and repeats the search as typed, while the total goes on counting
// all listed documents.
TEST_F(DocumentsPageTest, SearchIgnoresCaseAndTheTotalStays)
{
    EXPECT_EQ(find<QLabel>(QStringLiteral("documentTotal"))->text(), QStringLiteral("4 documents")) << "mail records are not listed";
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("documentSearch")), QStringLiteral("RAPPORT"));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("rapport annuel")});
    EXPECT_EQ(find<QLabel>(QStringLiteral("resultLine"))->text(), QStringLiteral("1 résultat pour \"RAPPORT\""));
    EXPECT_EQ(find<QLabel>(QStringLiteral("documentTotal"))->text(), QStringLiteral("4 documents"));
    find<QLineEdit>(QStringLiteral("documentSearch"))->setText(QStringLiteral("nothing"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("emptyText"))->text(), QStringLiteral("Aucun résultat pour « nothing »"));
}

TEST_F(DocumentsPageTest, KindChipChangesTheNewButtonAndDeleteAsksFirst)
{
    // The library has no sheets, so this chip changes the new button and brings up the empty
    // message at once.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("chip-sheets")), Qt::LeftButton);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("newItem"))->text(), QStringLiteral("Nouveau tableur"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("emptyText"))->text(), QStringLiteral("Créez votre premier Sheets"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("chip-all")), Qt::LeftButton);

    QStringList asked;
    // Answers yes in place of a person and keeps the question, so no message box has to be handled
    // and the wording can be checked.
    suite.dialogs().setAnswerer([&asked](const QString &q) {
        asked << q;
        return true;
    });
    auto *list = find<frame::DocumentListView>(QStringLiteral("documentList"));
    // A copy, because the record is deleted before its title and id are compared.
    const frame::ListedDocument first = list->items().first();
    // The delete button is reached by position: the view works out its rectangle inside row 0, and
    // the click goes to the viewport because visualRect() uses the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->deleteButtonRect(list->visualRect(list->model()->index(0, 0))).center());
    drainEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("Supprimer ce document ?\n« %1 » sera supprimé définitivement.").arg(first.title));
    EXPECT_FALSE(suite.library().getDoc(first.id));
}

// No answerer is set here, so the real message box opens and its buttons can be read in both
// languages.
TEST_F(DocumentsPageTest, TheConfirmationSpeaksTheActionsWordsInEitherLanguage)
{
    struct Case { const char *lang, *question, *yes, *no; };
    const Case cases[] = {
        {"fr", "Supprimer ce document ?", "Supprimer", "Annuler"},
        {"en", "Delete this document?", "Delete", "Cancel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang);
        suite.language().setLang(QString::fromLatin1(c.lang));
        // Leaving and coming back opens the page again after the language change, so the list and
        // its box are met in the new language.
        go(QStringLiteral("/dashboard"));
        go(QStringLiteral("/documents"));
        auto *list = find<frame::DocumentListView>(QStringLiteral("documentList"));
        const frame::ListedDocument first = list->items().first();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->deleteButtonRect(list->visualRect(list->model()->index(0, 0))).center());
        // This line is reached while the box is still open, so the box must not block inside the
        // click.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.question));
        EXPECT_TRUE(box->informativeText().contains(first.title));
        auto *yes = box->findChild<QAbstractButton *>(QStringLiteral("confirmYes"));
        auto *no = box->findChild<QAbstractButton *>(QStringLiteral("confirmNo"));
        ASSERT_TRUE(yes && no);
        EXPECT_EQ(yes->text(), QString::fromUtf8(c.yes));
        EXPECT_EQ(no->text(), QString::fromUtf8(c.no));
        // Refusing keeps the record and closes the box, so the next language starts without a
        // modal window in the way.
        QTest::mouseClick(no, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(suite.library().getDoc(first.id)) << "cancelled: nothing is deleted";
    }
}

TEST_F(DocumentsPageTest, EnglishPageAndEmptyTitles)
{
    suite.library().createDoc(QStringLiteral("sheets"));
    suite.language().setLang(QStringLiteral("en"));
    go(QStringLiteral("/dashboard"));
    go(QStringLiteral("/documents"));
    // Four writer records and the sheet just added; the mail record still does not count.
    EXPECT_EQ(find<QLabel>(QStringLiteral("documentTotal"))->text(), QStringLiteral("5 documents"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("documentSearch"))->placeholderText(), QStringLiteral("Search for a document…"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("newItem"))->text(), QStringLiteral("New"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("sort-0"))->text(), QStringLiteral("Last modified"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("chip-all"))->text().startsWith(QStringLiteral("All")));
    auto *list = find<frame::DocumentListView>(QStringLiteral("documentList"));
    // The sheet is the latest change, so it comes first in the opening order. It has no title of
    // its own, and the row shows a name made from its type in the interface language.
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Untitled spreadsheet"));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("documentSearch")), QStringLiteral("rapport"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("resultLine"))->text(), QStringLiteral("1 result for \"rapport\""));
    // The search for "rapport" is still active, so the empty list speaks of nothing found. Once
    // the search is cleared, the same empty chip invites the person to create a first document.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("chip-deck")), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(QStringLiteral("emptyTitle"))->text(), QStringLiteral("No document found"));
    find<QLineEdit>(QStringLiteral("documentSearch"))->clear();
    EXPECT_EQ(find<QLabel>(QStringLiteral("emptyText"))->text(), QStringLiteral("Create your first Deck"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("emptyAction"))->text(), QStringLiteral("New presentation"));
}

// Choosing a new key starts downwards; choosing the same key again flips the direction. Created
// after Name is a change of key, so it must be downwards although the query was ascending just
// before.
TEST(DocumentQuery, ChoosingTheSameKeyReverses)
{
    frame::DocumentQuery query;
    query.choose(frame::DocumentSort::Name);
    EXPECT_TRUE(query.descending);
    query.choose(frame::DocumentSort::Name);
    EXPECT_FALSE(query.descending);
    query.choose(frame::DocumentSort::Created);
    EXPECT_TRUE(query.descending);
    // Accent and case must not decide: after the equal first letter, l comes before t. By
    // character code é (233) would come after E (69) and the result would be positive.
    EXPECT_LT(frame::documents::compareTitles(QStringLiteral("élan"), QStringLiteral("Etre")), 0);
}
