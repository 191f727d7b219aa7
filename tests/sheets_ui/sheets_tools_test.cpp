// The page's tools driven as a person would: find and replace, the header's more menu,
// list and number rules on cells, and the theme toggle; each checked on screen and in
// the store.
#include "sheets_page_fixture.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/sheets/model/workbook_ops.h"
#include "suite/sheets/model/workbook_saver.h"
#include "suite/sheets/model/workbook_session.h"
#include "suite/sheets/ui/find_replace_panel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

using namespace sheets;

namespace {

// Drives the page's tools with real keys and clicks, and reads the effect from the grid, the
// session and the saved document. Most steps go through key(), which follows the keyboard focus,
// and child(), which finds widgets by object name under the current page, so both depend on where
// earlier steps left the focus and the page pointer. setRule() is the exception: it puts a
// validation rule straight into the sheet for the rule tests to run against. Painting is judged by
// grabbing the viewport, either one pixel or one cell at a time.
class SheetsToolsTest : public OpenWorkbookTest
{
protected:
    // The key goes to whichever widget has the focus at that moment, so opening or closing a panel
    // changes who receives the next one.
    void key(int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mods); }
    template <class T> T *child(const char *name)
    {
        T *found = page->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString status() { return child<QLabel>("sheetsFindStatus")->text(); }
    void setRule(const char *address, const QJsonObject &rule)
    {
        WorkbookSession &session = *page->session();
        // The rule is filed under an address such as "B2"; a second rule for the same address
        // replaces the first.
        session.apply(ops::editActiveSheet(session.workbook(), [&](Sheet &sheet) {
            sheet.validations.insert(QString::fromLatin1(address), rule);
        }));
    }
    // The position is in viewport coordinates, as cellRect() gives them, and each call grabs the
    // viewport anew.
    QColor pixel(QPoint at) { return grid->viewport()->grab().toImage().pixelColor(at); }
    // A closed popup may leave the window without focus, as a real window manager would not.
    void activate()
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(SheetsToolsTest, FindMovesThroughEntriesInReadingOrderWithItsOptions)
{
    WorkbookSession &session = *page->session();
    session.setCellText(1, 0, QStringLiteral("Paris"));
    session.setCellText(2, 1, QStringLiteral("paris 2026"));
    session.setCellText(3, 2, QStringLiteral("Lyon"));
    // The value of this formula is 5; only its text contains "Paris", which separates a search of
    // entries from a search of values.
    session.setCellText(5, 0, QStringLiteral("=LEN(\"Paris\")"));
    click(grid, 2, 0); // the search starts here
    key(Qt::Key_F, Qt::ControlModifier);
    auto *panel = child<FindReplacePanel>("sheetsFindPanel");
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_EQ(child<QTabBar>("sheetsFindTabs")->currentIndex(), 0);
    // The replace field exists on the find tab too, but stays hidden there.
    EXPECT_FALSE(child<QLineEdit>("sheetsReplaceText")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("sheetsFindText"));
    EXPECT_EQ(status(), QStringLiteral("Saisir un texte pour rechercher"));

    typeText(QStringLiteral("paris"));
    // Entries, not values, and without regard to case: A1, B2 and the formula in A5; the
    // first at or after A2 is current.
    EXPECT_EQ(status(), QStringLiteral("2 sur 3 résultats"));
    EXPECT_EQ(grid->active(), (CellPos{2, 1}));
    key(Qt::Key_F3);
    EXPECT_EQ(grid->active(), (CellPos{5, 0}));
    key(Qt::Key_Return);
    EXPECT_EQ(grid->active(), (CellPos{1, 0})); // wrapped round
    EXPECT_EQ(status(), QStringLiteral("1 sur 3 résultats"));
    // Going back from the first match wraps to the last one, as going forward wrapped to the
    // first.
    key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(grid->active(), (CellPos{5, 0}));
    EXPECT_EQ(status(), QStringLiteral("3 sur 3 résultats"));

    // With case respected, "paris" is found only in B2, "paris 2026".
    child<QCheckBox>("sheetsFindMatchCase")->click();
    EXPECT_EQ(status(), QStringLiteral("1 sur 1 résultat"));
    EXPECT_EQ(grid->active(), (CellPos{2, 1}));
    child<QCheckBox>("sheetsFindMatchCase")->click();
    // Case is ignored again, but the whole entry must match: A1 qualifies, while B2 and the
    // formula hold more than the searched word.
    child<QCheckBox>("sheetsFindWholeCell")->click();
    EXPECT_EQ(status(), QStringLiteral("1 sur 1 résultat"));
    EXPECT_EQ(grid->active(), (CellPos{1, 0}));
    typeText(QStringLiteral("x"));
    EXPECT_EQ(status(), QStringLiteral("Aucun résultat"));

    key(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(raw(1, 0), QStringLiteral("Paris")); // finding changes nothing
}

TEST_F(SheetsToolsTest, ReplaceOneThenAllKeepsTheRestOfEachEntryAndIsOneUndo)
{
    WorkbookSession &session = *page->session();
    session.setCellText(1, 0, QStringLiteral("Paris"));
    session.setCellText(2, 1, QStringLiteral("Vol Paris-Nice, retour Paris"));
    session.setCellText(4, 3, QStringLiteral("PARIS"));
    click(grid, 1, 0);
    key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(child<QTabBar>("sheetsFindTabs")->currentIndex(), 1);
    typeText(QStringLiteral("Paris"));
    auto *all = child<QPushButton>("sheetsReplaceAll");
    // The count is of entries, not occurrences: B2 contains the word twice, yet A1, B2 and D4 make
    // 3.
    EXPECT_EQ(all->text(), QStringLiteral("Remplacer tout (3)"));
    child<QLineEdit>("sheetsReplaceText")->setText(QStringLiteral("Lyon"));

    child<QPushButton>("sheetsReplaceOne")->click();
    EXPECT_EQ(raw(1, 0), QStringLiteral("Lyon"));
    EXPECT_EQ(grid->active(), (CellPos{2, 1})); // on to the next match
    EXPECT_EQ(all->text(), QStringLiteral("Remplacer tout (2)"));

    all->click();
    // Only the matched text is replaced: the rest of the entry is the user's data.
    EXPECT_EQ(raw(2, 1), QStringLiteral("Vol Lyon-Nice, retour Lyon"));
    // The replacement goes in as typed; it does not take on the capitals of "PARIS".
    EXPECT_EQ(raw(4, 3), QStringLiteral("Lyon"));
    EXPECT_EQ(status(), QStringLiteral("Aucun résultat"));
    // The panel closes first because key() sends Ctrl+Z to the focused widget, which could
    // otherwise be a text field of the panel.
    key(Qt::Key_Escape);

    key(Qt::Key_Z, Qt::ControlModifier); // one change for all of them
    EXPECT_EQ(raw(2, 1), QStringLiteral("Vol Paris-Nice, retour Paris"));
    EXPECT_EQ(raw(4, 3), QStringLiteral("PARIS"));
    // The single replacement was an earlier change of its own, so this undo leaves it in place.
    EXPECT_EQ(raw(1, 0), QStringLiteral("Lyon"));
    leave();
    EXPECT_EQ(savedCells(doc.id).value(QLatin1String("B2")).toObject().value(QLatin1String("raw")).toString(),
              QStringLiteral("Vol Paris-Nice, retour Paris"));
}

TEST_F(SheetsToolsTest, MoreMenuListsItsCommandsAndCreatesOrDeletesWorkbooks)
{
    child<QToolButton>("sheetsMoreButton")->click();
    auto *menu = child<QMenu>("sheetsMoreMenu");
    ASSERT_TRUE(menu && menu->isVisible());
    QStringList texts;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        texts << a->text();
        // Commands that are not available yet must say so in their tooltip; enabled ones are not
        // checked for it.
        if (!a->isEnabled()) {
            EXPECT_EQ(a->toolTip(), QStringLiteral("Bientôt")) << a->text().toStdString();
        }
    }
    // The whole list is compared in order, so adding, renaming or moving a command means updating
    // it here.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Nouveau classeur"), QStringLiteral("Importer CSV…"),
                                  QStringLiteral("Importer XLSX…"), QStringLiteral("Exporter CSV"),
                                  QStringLiteral("Exporter XLSX"), QStringLiteral("Imprimer"), QStringLiteral("Partager par lien"),
                                  QStringLiteral("Tableau croisé dynamique…"), QStringLiteral("Sauvegarder une version"),
                                  QStringLiteral("Supprimer le classeur")}));
    QAction *remove = menu->findChild<QAction *>(QStringLiteral("deleteWorkbook"));
    EXPECT_EQ(remove->property("role").toString(), QStringLiteral("danger"));

    menu->findChild<QAction *>(QStringLiteral("newWorkbook"))->trigger();
    // processEvents() alone does not promise to carry out deleteLater(), so pending deletions are
    // delivered explicitly before the new page is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    auto *next = qobject_cast<SheetsPage *>(window.pages().currentPage());
    ASSERT_TRUE(next && next->grid());
    const QString route = suite.router().current().path;
    ASSERT_TRUE(route.startsWith(QStringLiteral("/sheets/")));
    // "/sheets/" is 8 characters long; what follows is the document's id.
    const QString newId = route.mid(8);
    EXPECT_NE(newId, doc.id);
    EXPECT_EQ(suite.library().getDoc(newId)->type, QStringLiteral("sheets"));

    // Deleting asks first; an edit still waiting for its save does not bring it back.
    page = next;
    // The fixture's page and grid must both point at the new workbook, since child() searches
    // under page and the next keys go to grid.
    grid = next->grid();
    // Typing on the grid opens its cell editor, so Return is sent to the editor.
    QTest::keyClicks(grid, QStringLiteral("42"));
    QTest::keyClick(grid->cellEditor(), Qt::Key_Return);
    EXPECT_EQ(raw(1, 0), QStringLiteral("42"));
    QStringList asked;
    // Answers yes to every question and keeps its text. The list is captured by reference, so it
    // has to outlive any question asked.
    suite.dialogs().setAnswerer([&asked](const QString &q) {
        asked << q;
        return true;
    });
    child<QToolButton>("sheetsMoreButton")->click();
    child<QMenu>("sheetsMoreMenu")->findChild<QAction *>(QStringLiteral("deleteWorkbook"))->trigger();
    QApplication::processEvents(); // the answer
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(suite.router().current().path, QStringLiteral("/dashboard"));
    // Only the new workbook goes; the one the fixture opened must still be there.
    EXPECT_FALSE(suite.library().getDoc(newId).has_value());
    EXPECT_TRUE(suite.library().getDoc(doc.id).has_value());
}

TEST_F(SheetsToolsTest, ListRuleShowsItsArrowAndPickingAValueCommitsIt)
{
    setRule("B2", QJsonObject{{QStringLiteral("type"), QStringLiteral("list")},
                              {QStringLiteral("list"), QJsonArray{QStringLiteral("Oui"), QStringLiteral("Non")}}});
    const QRect cell = grid->cellRect(2, 1);
    // One pixel stands for the arrow: 8 pixels in from the right edge, at mid-height. The same
    // spot in C2, which has no rule, must not have that colour.
    EXPECT_EQ(pixel(QPoint(cell.right() - 8, cell.center().y())), QColor(0x94a3b8));
    EXPECT_NE(pixel(QPoint(grid->cellRect(2, 2).right() - 8, cell.center().y())), QColor(0x94a3b8));

    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QComboBox *list = grid->listEditor();
    ASSERT_TRUE(list->isVisible());
    EXPECT_FALSE(grid->cellEditor()->isVisible());
    // The two allowed values come after a placeholder at index 0, so "Non" is at index 2.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemText(0), QStringLiteral("— Choisir —"));
    EXPECT_EQ(list->itemText(2), QStringLiteral("Non"));
    list->showPopup();
    QAbstractItemView *view = list->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(raw(2, 1), QStringLiteral("Non"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(list->isVisible());
    activate();

    // The formula bar cannot slip in a value the list does not hold.
    auto *bar = child<QLineEdit>("sheetsFormula");
    // Selecting all makes the typed text replace the "Non" already in the bar.
    bar->selectAll();
    QTest::keyClicks(bar, QStringLiteral("Sans doute"));
    EXPECT_TRUE(grid->isEditing());
    EXPECT_FALSE(list->isVisible()); // the bar edits, not the drop-down
    EXPECT_EQ(grid->editText(), QStringLiteral("Sans doute"));
    QTest::keyClick(bar, Qt::Key_Return);
    // The refused entry leaves the stored value alone, and Escape below then drops the edit along
    // with its message.
    EXPECT_EQ(raw(2, 1), QStringLiteral("Non"));
    EXPECT_TRUE(grid->refusalLabel()->isVisible());
    EXPECT_EQ(grid->refusalLabel()->text(), QStringLiteral("Cette valeur n'est pas autorisée dans cette cellule."));
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(grid->refusalLabel()->isVisible());

    // "— Choisir —" empties the cell.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentText(), QStringLiteral("Non"));
    // Home moves to index 0, the placeholder, and that choice is committed without Return.
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(raw(2, 1), QString());
    leave();
    // An emptied cell is absent from the saved cells rather than stored with an empty entry.
    EXPECT_FALSE(savedCells(doc.id).contains(QLatin1String("B2")));
}

TEST_F(SheetsToolsTest, NumberRuleRefusesEntriesOutsideItsLimitsKeepingTheEditorOpen)
{
    // Because the rule carries its own message, that text is shown in place of the general one
    // seen in the list test.
    setRule("C2", QJsonObject{{QStringLiteral("type"), QStringLiteral("number")}, {QStringLiteral("min"), 0},
                              {QStringLiteral("max"), 10}, {QStringLiteral("message"), QStringLiteral("Entre 0 et 10")}});
    click(grid, 2, 2);
    // Four ways to fail: above the maximum, not a number, below the minimum, and a number followed
    // by words.
    for (const char *refused : {"42", "abc", "-1", "5 pommes"}) {
        typeText(QString::fromLatin1(refused));
        enter();
        EXPECT_TRUE(grid->isEditing()) << refused;
        EXPECT_EQ(grid->editText(), QString::fromLatin1(refused));
        EXPECT_TRUE(grid->refusalLabel()->isVisible()) << refused;
        EXPECT_EQ(grid->refusalLabel()->text(), QStringLiteral("Entre 0 et 10"));
        EXPECT_EQ(raw(2, 2), QString());
        // A click elsewhere does not get round the rule either.
        click(grid, 5, 5);
        EXPECT_TRUE(grid->isEditing());
        EXPECT_EQ(grid->active(), (CellPos{2, 2}));
        // The editor is still open with the refused text, which must be cleared so that the next
        // entry does not add to it.
        grid->cellEditor()->selectAll();
        QTest::keyClick(grid->cellEditor(), Qt::Key_Backspace);
    }
    // The comma is a decimal separator: 7,5 lies between 0 and 10, and the entry is kept as typed.
    typeText(QStringLiteral("7,5"));
    enter();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(grid->refusalLabel()->isVisible());
    EXPECT_EQ(raw(2, 2), QStringLiteral("7,5"));
    // An accepted entry moves on from C2 to C3, whereas a refused one stayed put.
    EXPECT_EQ(grid->active(), (CellPos{3, 2}));
}

TEST_F(SheetsToolsTest, ThemeToggleRedrawsTheGridLive)
{
    // As the application does: the suite's look follows the theme store.
    QObject::connect(&suite.theme(), &frame::PersistedStoreBase::changed, page,
                     [this] { frame::theme::apply(*qApp, suite.theme().isDark()); });
    // E10 holds nothing, so the pixel at its centre is plain background.
    const QPoint empty = grid->cellRect(10, 4).center();
    const QColor light = pixel(empty);
    auto *toggle = child<QToolButton>("sheetsThemeToggle");
    ASSERT_TRUE(toggle->isEnabled());
    toggle->click();
    QApplication::processEvents();
    EXPECT_TRUE(suite.theme().isDark());
    const QColor dark = pixel(empty);
    // Lightness runs from 0 to 255; the wide gap between 60 and 200 leaves room to adjust either
    // theme's shade.
    EXPECT_LT(dark.lightness(), 60);
    EXPECT_GT(light.lightness(), 200);
    // The page's style sheet names the surface colour, so it must have been rebuilt for the dark
    // theme.
    EXPECT_NE(page->styleSheet().indexOf(frame::theme::surface().name()), -1);
    // Switching back also leaves the application light for later tests.
    toggle->click();
    QApplication::processEvents();
    EXPECT_FALSE(suite.theme().isDark());
    EXPECT_EQ(pixel(empty), light);
}

// The grid keeps each cell's laid-out text: what it draws must still follow the value,
// the format and the column width.
TEST_F(SheetsToolsTest, PaintedTextFollowsValuesFormatsAndWidths)
{
    WorkbookSession &session = *page->session();
    session.setCellText(1, 0, QStringLiteral("1"));
    // B1 depends on A1, so the changes to A1 below must alter the picture of B1 though its own
    // entry stays the same.
    session.setCellText(1, 1, QStringLiteral("=A1*123456789"));
    // cellRect() is asked again for every shot, so the picture follows the column's width.
    auto shot = [this] { return grid->viewport()->grab(grid->cellRect(1, 1)).toImage(); };
    const QImage first = shot();
    session.setCellText(1, 0, QStringLiteral("2"));
    const QImage second = shot();
    EXPECT_NE(second, first);
    session.setCellText(1, 0, QStringLiteral("1"));
    EXPECT_EQ(shot(), first);
    // Bold changes the look but not the value, so the kept layout must depend on the format as
    // well.
    session.setFormat(CellRange{1, 1, 1, 1}, QJsonObject{{QStringLiteral("bold"), true}});
    EXPECT_NE(shot(), first);
    session.undo();
    EXPECT_EQ(shot(), first);
    session.setColumnWidth(1, 40); // too narrow: the number ends with an ellipsis
    const QImage narrow = shot();
    // Matching the first picture again needs 100 to be the column's starting width.
    session.setColumnWidth(1, 100);
    EXPECT_EQ(shot(), first);
    EXPECT_NE(narrow.size(), first.size());
}

} // namespace
