// Sorting from the ribbon and the multi-column dialog, on the real page: rows move whole,
// their formulas still read their own row, and one undo takes the sort back.
#include "sheets_page_fixture.h"
#include "support/ui_test.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/sheets/model/cell_value.h"
#include "suite/sheets/model/evaluation.h"
#include "suite/sheets/model/workbook_session.h"
#include "suite/sheets/ui/sort_dialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

using namespace sheets;

namespace {

// Sorts a small order list through the ribbon buttons and the sort dialog, then reads the outcome
// back from the grid. putOrders() seeds four rows, and openDesignTab() has to run before a test
// clicks the sort buttons. Results are checked twice: raw() and columnA() give the entries as
// stored, shown() gives what the formulas compute, so a row that moved without its formula is
// caught. The last test writes pictures for the eye instead of checking an order.
class SheetsSortTest : public OpenWorkbookTest
{
protected:
    // Rows count from 1 and columns from 0: put(2, 0, ...) fills A2. The entry is read as UTF-8
    // for the sake of "Éclairs".
    void put(int row, int col, const char *entry) { page->session()->setCellText(row, col, QString::fromUtf8(entry)); }
    QString shown(int row, int col) { return toText(grid->evaluation().value(row, col)); }
    QString columnA() { return raw(1, 0) + u'|' + raw(2, 0) + u'|' + raw(3, 0) + u'|' + raw(4, 0); }
    template <class T> T *child(QObject *in, const QString &name)
    {
        T *found = in->findChild<T *>(name);
        // A missing child is recorded by name but does not stop the test, and the null pointer
        // still goes back to the caller.
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    void openDesignTab()
    {
        // The tab is picked by position, so reordering the ribbon's tabs changes what this opens.
        child<QTabBar>(page, QStringLiteral("sheetsRibbonTabs"))->setCurrentIndex(2);
        settle();
    }
    // Product, name, quantity, price and their product, in an unsorted order.
    void putOrders()
    {
        // The two "Poires" rows tie on name, while the four products 6, 20, 7 and 10 all differ
        // and so tell which row went where.
        put(1, 0, "Poires");
        put(1, 1, "2");
        put(1, 2, "3");
        put(1, 3, "=B1*C1");
        put(2, 0, "ananas");
        put(2, 1, "5");
        put(2, 2, "4");
        put(2, 3, "=B2*C2");
        put(3, 0, "Éclairs");
        put(3, 1, "1");
        put(3, 2, "7");
        put(3, 3, "=B3*C3");
        put(4, 0, "Poires");
        put(4, 1, "10");
        put(4, 2, "1");
        put(4, 3, "=B4*C4");
    }
};

TEST_F(SheetsSortTest, RibbonSortMovesWholeRowsWithTheirFormulasAndIsOneUndo)
{
    putOrders();
    openDesignTab();
    click(grid, 2, 0);
    auto *ascending = child<QToolButton>(page, QStringLiteral("sheetsSortAscending"));
    ASSERT_TRUE(ascending && ascending->isVisible() && ascending->isEnabled());
    EXPECT_EQ(ascending->toolTip(), QStringLiteral("Trier A → Z"));
    QTest::mouseClick(ascending, Qt::LeftButton);

    // Plain code-point order would give Poires, Poires, ananas, Éclairs; the order expected here
    // ignores case and files É with E.
    EXPECT_EQ(columnA(), QStringLiteral("ananas|Éclairs|Poires|Poires"));
    // Each product still multiplies its own row: 5×4, 1×7, 2×3, 10×1.
    EXPECT_EQ(raw(1, 3), QStringLiteral("=B1*C1"));
    EXPECT_EQ(shown(1, 3) + u' ' + shown(2, 3) + u' ' + shown(3, 3) + u' ' + shown(4, 3), QStringLiteral("20 7 6 10"));

    QTest::mouseClick(child<QToolButton>(page, QStringLiteral("sheetsSortDescending")), Qt::LeftButton);
    EXPECT_EQ(columnA(), QStringLiteral("Poires|Poires|Éclairs|ananas"));
    // Merely reversing the ascending result would show 10 before 6.
    EXPECT_EQ(shown(1, 3) + u' ' + shown(2, 3), QStringLiteral("6 10")); // equal keys kept their order

    // The last click was on a ribbon button; Ctrl+Z is meant for the grid.
    grid->setFocus();
    // Each sort is its own undo step: the first undo removes only the descending sort, the second
    // restores the order as typed.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(columnA(), QStringLiteral("ananas|Éclairs|Poires|Poires"));
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(columnA(), QStringLiteral("Poires|ananas|Éclairs|Poires"));
    EXPECT_EQ(shown(2, 3), QStringLiteral("20"));
    leave();
    // In both sorted orders A2 holds something else (Éclairs or Poires), so "ananas" shows that
    // the undone state was stored.
    EXPECT_EQ(savedCells(doc.id).value(QLatin1String("A2")).toObject().value(QLatin1String("raw")).toString(),
              QStringLiteral("ananas"));
}

TEST_F(SheetsSortTest, DialogSortsByLevelsInTheirOwnDirections)
{
    putOrders();
    openDesignTab();
    QTest::mouseClick(child<QToolButton>(page, QStringLiteral("sheetsMultiSort")), Qt::LeftButton);
    settle();
    auto *dialog = child<SortDialog>(page, QStringLiteral("sheetsSortDialog"));
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tri multi-colonnes"));
    EXPECT_EQ(child<QComboBox>(dialog, QStringLiteral("sheetsSortColumn0"))->currentText(), QStringLiteral("A (col. 1)"));
    // A lone level cannot be removed, so the dialog keeps at least one.
    EXPECT_FALSE(child<QToolButton>(dialog, QStringLiteral("sheetsSortRemove0"))->isEnabled());

    auto *add = child<QPushButton>(dialog, QStringLiteral("sheetsSortAddLevel"));
    QTest::mouseClick(add, Qt::LeftButton);
    // The new level takes the first column no level uses.
    EXPECT_EQ(child<QComboBox>(dialog, QStringLiteral("sheetsSortColumn1"))->currentText(), QStringLiteral("B (col. 2)"));
    EXPECT_TRUE(child<QToolButton>(dialog, QStringLiteral("sheetsSortRemove0"))->isEnabled());
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("sheetsSortDesc1")), Qt::LeftButton);
    // Two levels exist already, and four more clicks make six.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(dialog->levels().size(), 6u);
    EXPECT_FALSE(add->isVisible()); // six levels at most
    // Counting down removes the last level each time and leaves levels 0 and 1 as they were set.
    for (int i = 5; i >= 2; --i)
        QTest::mouseClick(child<QToolButton>(dialog, QStringLiteral("sheetsSortRemove%1").arg(i)), Qt::LeftButton);
    EXPECT_TRUE(add->isVisible());
    ASSERT_EQ(dialog->levels(), (std::vector<SortLevel>{{0, false}, {1, true}}));

    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("sheetsSortApply")), Qt::LeftButton);
    drainEvents();
    // Name A→Z, then quantity 9→1 among the two "Poires".
    EXPECT_EQ(columnA(), QStringLiteral("ananas|Éclairs|Poires|Poires"));
    // Compared as text, descending order would put "2" before "10"; the quantities must compare as
    // numbers.
    EXPECT_EQ(raw(3, 1) + u' ' + raw(4, 1), QStringLiteral("10 2"));
    EXPECT_EQ(shown(3, 3) + u' ' + shown(4, 3), QStringLiteral("10 6"));
}

TEST_F(SheetsSortTest, DialogLooksFinishedInBothThemes)
{
    const QString shots = qEnvironmentVariable("NIMBEO_SHEETS_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "NIMBEO_SHEETS_SHOTS not set";
    putOrders();
    openDesignTab();
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        SortDialog *dialog = page->openSortDialog();
        dialog->addLevel();
        dialog->addLevel();
        settle();
        window.grab().save(shots + (dark ? QStringLiteral("/sort-dark.png") : QStringLiteral("/sort-light.png")));
        dialog->grab().save(shots + (dark ? QStringLiteral("/sort-dialog-dark.png") : QStringLiteral("/sort-dialog-light.png")));
        dialog->reject();
        settle();
    }
    // The theme belongs to the whole application, so the light one is put back for the tests that
    // follow.
    frame::theme::apply(*qApp, false);
}

} // namespace
