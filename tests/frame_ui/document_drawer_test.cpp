/*
 * Exercises the drawer of documents over a real suite, its library and its router. The fixture
 * opens one of two sheets with the drawer on top; the tests then act through the drawer or change
 * the library directly, and read the outcome from the rows, the footer, the library and the route.
 * Rows are found by a name built from the record id, so a test can follow one record while its
 * position changes.
 */
#include "suite_fixture.h"

#include "suite/frame/ui/widgets/document_drawer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class DocumentDrawerTest : public SuiteFixture
{
protected:
    void SetUp() override
    {
        SuiteFixture::SetUp();
        // The order of creation matters: older is the sheet left to move to once current is
        // deleted. The writer record exists to be left out, so the footer must say 2 and not 3.
        older = suite.library().createDoc(QStringLiteral("sheets")).id;
        current = suite.library().createDoc(QStringLiteral("sheets")).id;
        suite.library().createDoc(QStringLiteral("writer"));
        go(QStringLiteral("/sheets/") + current);
        // Parented to the page just opened by go(), which therefore has to come first. Qt deletes
        // the drawer with that page.
        drawer = new frame::DocumentDrawer(suite.frame(), QStringLiteral("sheets"), current, window.pages().currentPage());
        drawer->open();
    }
    // Gives the button of the row on screen, or null when the record has no visible row.
    QToolButton *deleteButtonOf(const QString &id)
    {
        // Rows replaced by a rebuild linger hidden until the event loop deletes them.
        for (QWidget *row : drawer->findChildren<QWidget *>(QStringLiteral("drawerRow-") + id))
            if (row->isVisible())
                return row->findChild<QToolButton *>(QStringLiteral("drawerDelete"));
        return nullptr;
    }
    QString older, current;
    frame::DocumentDrawer *drawer = nullptr;
};

TEST_F(DocumentDrawerTest, ListsItsTypeWithCountsAndSearch)
{
    EXPECT_EQ(drawer->findChild<QLabel *>(QStringLiteral("drawerFooter"))->text(), QStringLiteral("2 documents"));
    QTest::keyClicks(drawer->findChild<QLineEdit *>(QStringLiteral("drawerSearch")), QStringLiteral("zz"));
    EXPECT_EQ(drawer->findChild<QLabel *>(QStringLiteral("drawerFooter"))->text(), QStringLiteral("0 documents · filtrés"));
    EXPECT_EQ(drawer->findChild<QLabel *>(QStringLiteral("drawerEmpty"))->text(), QStringLiteral("Aucun résultat"));
    QTest::keyClick(drawer, Qt::Key_Escape);
    EXPECT_FALSE(drawer->isVisible());
}

TEST_F(DocumentDrawerTest, DeleteIsArmedFirstAndTheOpenRecordMovesOn)
{
    // The button is looked up again for the second click, since arming may replace the row and
    // leave the first pointer stale.
    QTest::mouseClick(deleteButtonOf(current), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(drawer->armedId(), current);
    EXPECT_EQ(deleteButtonOf(current)->toolTip(), QStringLiteral("Confirmer la suppression"));
    EXPECT_TRUE(suite.library().getDoc(current)) << "one click only arms";
    QTest::mouseClick(deleteButtonOf(current), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(suite.library().getDoc(current));
    EXPECT_EQ(path(), QStringLiteral("/sheets/") + older);
}

TEST_F(DocumentDrawerTest, NewRecordOpensAndCloses)
{
    QTest::mouseClick(drawer->findChild<QWidget *>(QStringLiteral("drawerNew")), Qt::LeftButton);
    QApplication::processEvents();
    // The new record is expected at the front of docs(), so index 0 supplies the id for the route.
    EXPECT_EQ(path(), QStringLiteral("/sheets/") + suite.library().docs()[0].id);
    EXPECT_EQ(suite.library().docs()[0].type, QStringLiteral("sheets"));
}

TEST_F(DocumentDrawerTest, AChangeRedrawsItsRowOnlyAndAHiddenDrawerWaitsForTheNextOpen)
{
    // Unlike deleteButtonOf(), this does not ask whether the row is visible.
    auto rowOf = [this](const QString &id) { return drawer->findChild<QPushButton *>(QStringLiteral("drawerRow-") + id); };
    QPushButton *currentRow = rowOf(current);
    QPushButton *olderRow = rowOf(older);
    ASSERT_TRUE(currentRow && olderRow);

    // Shown: the changed record is redrawn in its row and rises to the top; the other row stays.
    suite.library().updateDoc(older, {{QStringLiteral("title"), QStringLiteral("Budget")}});
    QApplication::processEvents();
    // Compares pointers: the row must be the same widget with new text, not a fresh one under the
    // same name.
    EXPECT_EQ(rowOf(older), olderRow);
    EXPECT_EQ(rowOf(current), currentRow);
    EXPECT_EQ(olderRow->findChildren<QLabel *>().first()->text(), QStringLiteral("Budget"));
    EXPECT_LT(olderRow->y(), currentRow->y());

    // Hidden: nothing is redrawn until it opens again, then the change shows.
    drawer->close();
    suite.library().updateDoc(current, {{QStringLiteral("title"), QStringLiteral("Ventes")}});
    const QString added = suite.library().createDoc(QStringLiteral("sheets")).id;
    // The record is already called "Ventes" in the library, so the old title proves that the
    // closed drawer did not redraw.
    EXPECT_EQ(currentRow->findChildren<QLabel *>().first()->text(), QStringLiteral("Sans titre"));
    EXPECT_FALSE(rowOf(added));
    suite.library().deleteDoc(older);
    drawer->open();
    QApplication::processEvents();
    EXPECT_EQ(rowOf(current), currentRow);
    EXPECT_EQ(currentRow->findChildren<QLabel *>().first()->text(), QStringLiteral("Ventes"));
    ASSERT_TRUE(rowOf(added));
    // The new sheet was created after the other was renamed, so it stands above it.
    EXPECT_LT(rowOf(added)->y(), currentRow->y()) << "the newest change first";
    // Two at first, one added and one deleted while closed, so two again.
    EXPECT_EQ(drawer->findChild<QLabel *>(QStringLiteral("drawerFooter"))->text(), QStringLiteral("2 documents"));
    EXPECT_TRUE(deleteButtonOf(older) == nullptr);
}
