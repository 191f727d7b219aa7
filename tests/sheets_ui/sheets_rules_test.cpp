// The rule-driven formats and styles on the real page: what the ribbon and its dialogs
// change, and what the grid then paints.
#include "sheets_page_fixture.h"
#include "support/ui_test.h"
#include "suite/common/palette_steps.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/sheets/model/format_rules.h"
#include "suite/sheets/ui/heatmap_dialog.h"
#include "suite/sheets/ui/rules_dialog.h"
#include "suite/sheets/ui/validation_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <map>

using namespace sheets;

namespace {

// Helpers for tests that act through the ribbon and its dialogs, then read either the model or the
// colours the grid has painted.
class SheetsRulesTest : public OpenWorkbookTest
{
protected:
    QToolButton *button(const char *name)
    {
        auto *found = page->findChild<QToolButton *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Matches the whole visible text and triggers the first hit without opening the menu. The
    // button must exist and have a menu, as both are used unchecked.
    void choose(const char *buttonName, const QString &entry)
    {
        for (QAction *action : button(buttonName)->menu()->actions())
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString() << " in " << buttonName;
    }
    // Decodes UTF-8 because some of the texts, such as "Région", hold accents.
    void put(int row, int col, const char *text) { page->session()->setCellText(row, col, QString::fromUtf8(text)); }
    // Clicks one corner and shift-clicks the opposite one, so the first corner is where the
    // selection starts.
    void select(int row1, int col1, int row2, int col2)
    {
        click(grid, row1, col1);
        click(grid, row2, col2, Qt::ShiftModifier);
    }
    // The commonest colour inside the cell, once painted with the active cell elsewhere.
    QRgb fillAt(int row, int col)
    {
        // Grabs a fresh image on each call, so a change made just before is already in it.
        const QImage image = grid->viewport()->grab().toImage();
        std::map<QRgb, int> counts;
        // The 3 pixel inset keeps edge lines out of the count, and counting colours instead of
        // reading one pixel keeps text from being taken for the fill. The cell must be larger than
        // 6 pixels each way for a winner to exist.
        const QRect inner = grid->cellRect(row, col).adjusted(3, 3, -3, -3);
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                ++counts[image.pixel(x, y) & 0xffffff];
        return std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
    }
    // Also changes the selection: a ribbon choice made after this goes to G12 and not to the cells
    // under test.
    void away() { click(grid, 12, 6); }
    QJsonObject format(int row, int col)
    {
        const CellPtr cell = page->session()->activeSheet().cells.get(row, col);
        return cell && cell->format ? cell->format->toJson() : QJsonObject();
    }
};

} // namespace

TEST_F(SheetsRulesTest, CurrencyOverARangeIsWhatTheGridPaints)
{
    put(1, 0, "1234.5");
    put(2, 0, "0.5");
    put(3, 0, "mot");
    select(1, 0, 3, 0);
    choose("sheetsNumberFormat", QStringLiteral("Format monétaire"));
    away();
    // The picture is thrown away; the grab is there to make the grid paint before its painted text
    // is asked for.
    grid->viewport()->grab();
    // The expected text uses a narrow no-break space between the thousands and a no-break space
    // before the euro sign, so 1234.5 gives 1 234,50 €. Ordinary spaces would not compare equal.
    const QChar nbsp(0x00A0), narrow(0x202F);
    EXPECT_EQ(grid->paintedText(1, 0), QStringLiteral("1") + narrow + QStringLiteral("234,50") + nbsp + QStringLiteral("€"));
    EXPECT_EQ(grid->paintedText(2, 0), QStringLiteral("0,50") + nbsp + QStringLiteral("€"));
    // Text in the range is painted unchanged by a number format.
    EXPECT_EQ(grid->paintedText(3, 0), QStringLiteral("mot"));
    choose("sheetsNumberFormat", QStringLiteral("Format pourcentage"));
    grid->viewport()->grab();
    EXPECT_EQ(grid->paintedText(2, 0), QStringLiteral("0,50") + nbsp + QStringLiteral("€")); // the selection moved away
}

TEST_F(SheetsRulesTest, ARuleAddedInItsDialogFillsTheCellsItHolds)
{
    put(1, 0, "12");
    put(2, 0, "3");
    put(3, 0, "20");
    // Must come before the dialog opens, because the new rule takes its range from the selection.
    select(1, 0, 3, 0);
    button("sheetsConditional")->click();
    auto *dialog = page->findChild<RulesDialog *>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_TRUE(visibleChild<QLabel>(*dialog, QStringLiteral("sheetsRulesEmpty")));
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsRuleAdd"))->click();
    // Lets the dialog show the fields of the new rule before one is looked up among the visible
    // children.
    drainEvents();
    auto *value = visibleChild<QLineEdit>(*dialog, QStringLiteral("sheetsRuleValue"));
    ASSERT_TRUE(value);
    // Removes any value already in the field, which the typed one would otherwise be added to.
    value->clear();
    QTest::keyClicks(value, QStringLiteral("10,5"));
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsRulesApply"))->click();
    away();
    // The rule's kind and colour are left as the dialog proposes them. With 10.5 as its value it
    // must hold for 12 and 20 and not for 3.
    EXPECT_EQ(fillAt(1, 0), 0xfef9c3u);
    EXPECT_EQ(fillAt(3, 0), 0xfef9c3u);
    EXPECT_NE(fillAt(2, 0), 0xfef9c3u);
    const QList<ConditionalRule> rules = conditionalRules(page->session()->activeSheet().conditionalFormats);
    ASSERT_EQ(rules.size(), 1);
    // The decimal comma typed in the dialog is read as a decimal point: "10,5" becomes 10.5.
    EXPECT_EQ(rules[0].value, 10.5);
    EXPECT_EQ(rules[0].range, (CellRange{1, 3, 0, 0}));
    // One step back takes the rule away; "Annuler" in the dialog changes nothing.
    page->session()->undo();
    EXPECT_NE(fillAt(1, 0), 0xfef9c3u);
    RulesDialog *again = page->openRulesDialog();
    again->addRule();
    // A rule added in the dialog lives only there until it is applied, so rejecting must leave the
    // sheet's list empty.
    again->reject();
    EXPECT_TRUE(page->session()->activeSheet().conditionalFormats.isEmpty());
}

TEST_F(SheetsRulesTest, HeatMapPresetColoursTheRangeAndCanBeRemovedAgain)
{
    put(1, 1, "10");
    put(2, 1, "20");
    put(3, 1, "30");
    select(1, 1, 3, 1);
    button("sheetsHeatmap")->click();
    auto *dialog = page->findChild<HeatmapDialog *>();
    ASSERT_TRUE(dialog);
    // The remove button exists only when the selection already has a heat map.
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("sheetsHeatRemove")));
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsHeatPreset_heatGreenYellowRed"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsHeatApply"))->click();
    away();
    // 10, 20 and 30 are the low end, the exact middle and the high end of the range, so each gets
    // a pure colour of the preset with no blending to allow for.
    EXPECT_EQ(fillAt(1, 1), 0x15803du);
    EXPECT_EQ(fillAt(2, 1), 0xfacc15u);
    EXPECT_EQ(fillAt(3, 1), 0xdc2626u);

    // One cell inside the range is enough for the dialog to find the map and remove it whole.
    click(grid, 2, 1);
    HeatmapDialog *second = page->openHeatmapDialog();
    auto *remove = second->findChild<QPushButton *>(QStringLiteral("sheetsHeatRemove"));
    ASSERT_TRUE(remove);
    remove->click();
    drainEvents();
    away();
    EXPECT_TRUE(page->session()->activeSheet().heatmaps.isEmpty());
    EXPECT_NE(fillAt(2, 1), 0xfacc15u);
}

TEST_F(SheetsRulesTest, DataBarsFromTheMenuScaleWithinTheirRange)
{
    put(1, 2, "5");
    put(2, 2, "10");
    select(1, 2, 2, 2);
    choose("sheetsDataBars", QStringLiteral("Vert"));
    away();
    const QImage image = grid->viewport()->grab().toImage();
    const QRect half = grid->cellRect(1, 2), full = grid->cellRect(2, 2);
    const int y = half.center().y();
    // The bar's closing line: at half the width for 5, at the right edge for 10.
    EXPECT_EQ(image.pixel(half.left() + half.width() / 2 - 1, y) & 0xffffff, 0x10b981u);
    EXPECT_NE(image.pixel(half.left() + half.width() * 3 / 4, y) & 0xffffff, 0x10b981u);
    EXPECT_EQ(image.pixel(full.left() + full.width() - 2, full.center().y()) & 0xffffff, 0x10b981u);
    // Each cell's format names the whole range, which is what lets the bar for 5 be measured
    // against the 10 in the other cell.
    EXPECT_EQ(format(1, 2).value(QLatin1String("dataBar")).toObject().value(QLatin1String("range")).toString(), QStringLiteral("C1:C2"));
}

// Gives one cell both kinds of format, those that clearing removes and those it must leave, then
// clears once.
TEST_F(SheetsRulesTest, ClearingFormatsKeepsDataBarsSparklinesAndIndents)
{
    put(1, 0, "5");
    click(grid, 1, 0);
    choose("sheetsDataBars", QStringLiteral("Bleu"));
    button("sheetsIndentMore")->click();
    button("sheetsIndentMore")->click();
    button("sheetsBold")->click();
    choose("sheetsCellStyle", QStringLiteral("Alerte"));
    // setFormat merges this patch into the format: the style's fill checked next, and the data bar
    // checked after clearing, are still there.
    page->session()->setFormat(CellRange{1, 1, 0, 0}, {{QStringLiteral("sparkline"), QJsonObject{{QStringLiteral("range"), QStringLiteral("B1:E1")}}}});
    EXPECT_EQ(format(1, 0).value(QLatin1String("bgColor")).toString(), QStringLiteral("#fee2e2"));
    button("sheetsClearFormat")->click();
    const QJsonObject f = format(1, 0);
    EXPECT_TRUE(f.contains(QLatin1String("dataBar")));
    EXPECT_TRUE(f.contains(QLatin1String("sparkline")));
    // The two indent clicks made this 32, and clearing must not reset it.
    EXPECT_EQ(f.value(QLatin1String("paddingLeft")).toDouble(), 32);
    EXPECT_FALSE(f.value(QLatin1String("bold")).toBool());
    EXPECT_FALSE(f.contains(QLatin1String("bgColor")));
}

TEST_F(SheetsRulesTest, AListRuleFromItsDialogOffersItsChoicesInTheCell)
{
    click(grid, 2, 1);
    button("sheetsValidation")->click();
    auto *dialog = page->findChild<ValidationDialog *>();
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsValidationType_list"))->click();
    auto *values = visibleChild<QLineEdit>(*dialog, QStringLiteral("sheetsValidationValues"));
    ASSERT_TRUE(values);
    // The blank entry and the stray spaces are deliberate. Splitting at commas, trimming and
    // dropping blanks leaves three choices, hence three chips and a rule with three texts.
    QTest::keyClicks(values, QStringLiteral("Oui, , Non ,En attente"));
    drainEvents();
    EXPECT_EQ(dialog->findChildren<QLabel *>(QStringLiteral("sheetsValidationChip")).size(), 3);
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsValidationApply"))->click();
    const std::optional<CellValidation> rule = validationAt(page->session()->activeSheet(), 2, 1);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->list, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("En attente")}));

    // A click on the cell's arrow opens the drop-down with the choices.
    const QRect cell = grid->cellRect(2, 1);
    // Aims 8 pixels inside the right edge, where the arrow is drawn; the centre used by click()
    // would miss it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 8, cell.center().y()));
    QComboBox *list = grid->listEditor();
    ASSERT_TRUE(list->isVisible());
    // One more entry than the rule has choices. The last choice sits at index 3, so the extra
    // entry comes before it.
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(3), QStringLiteral("En attente"));
    // Closes the list and drops the edit, so that neither is still open when the dialog is used on
    // the same cell.
    list->hidePopup();
    grid->cancelEdit();

    // "Supprimer" in the dialog takes the rule away.
    ValidationDialog *again = page->openValidationDialog();
    again->findChild<QPushButton *>(QStringLiteral("sheetsValidationRemove"))->click();
    EXPECT_FALSE(validationAt(page->session()->activeSheet(), 2, 1));
}

TEST_F(SheetsRulesTest, AThemeFromItsMenuColoursTheHeadingRowAndBands)
{
    put(1, 0, "Région");
    put(2, 0, "Nord");
    put(3, 0, "Sud");
    // The themes are buttons placed inside the menu and are found by object name, as they are not
    // reached through an action's text.
    button("sheetsTheme")->menu()->findChild<QAbstractButton *>(QStringLiteral("sheetsTheme_nature"))->click();
    EXPECT_EQ(page->session()->activeSheet().themeId, QStringLiteral("nature"));
    away();
    // Row 1 takes the strong colour as heading and row 2 the pale one. Row 3 is expected as a mix
    // of those two with a weight of 26/255, about a tenth, so neighbouring rows can be told apart.
    EXPECT_EQ(fillAt(1, 0), 0x16a34au);
    EXPECT_EQ(fillAt(2, 0), 0xf0fdf4u);
    EXPECT_EQ(fillAt(3, 0), mixColor(0xf0fdf4, 0x16a34a, 26.0 / 255));
}

TEST_F(SheetsRulesTest, OuterBordersOutlineTheSelectionOnly)
{
    // Selects B2:D4. The checks look at its top left corner, at a cell in its middle that must
    // stay without a line, and at its bottom right corner.
    select(2, 1, 4, 3);
    choose("sheetsBorders", QStringLiteral("Bordures extérieures"));
    EXPECT_TRUE(format(2, 1).contains(QLatin1String("borderTop")));
    EXPECT_FALSE(format(3, 2).contains(QLatin1String("borderTop")));
    EXPECT_TRUE(format(4, 3).contains(QLatin1String("borderRight")));
    page->session()->undo();
    EXPECT_FALSE(format(2, 1).contains(QLatin1String("borderTop"))); // one step
}

namespace {

// The box of the pixels that differ from the cell's fill.
QRect inkBox(const QImage &image, const QRect &cell, QRgb fill)
{
    // Starts as a null rectangle, which a union ignores, so the box grows from the first ink
    // pixel. A cell without ink returns it still empty, and callers test for that.
    QRect box;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            if (palette::contrastRatio(image.pixel(x, y) & 0xffffff, fill) > 2)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// Puts the same word in four cells and turns it by a different angle in each, then judges the
// direction from the shape of the ink alone.
TEST_F(SheetsRulesTest, TurnedTextRunsAlongItsAngleInsideTheCell)
{
    // A tall row leaves room for the word to stand upright; otherwise the height comparisons below
    // could not hold.
    page->session()->setRowHeight(1, 90);
    for (int col = 0; col < 4; ++col)
        put(1, col, "Statut");
    const int angles[] = {0, 90, -90, 45};
    for (int col = 0; col < 4; ++col) {
        // The angle is applied to the selection, so each column is selected on its own first.
        click(grid, 1, col);
        choose("sheetsRotate", QStringLiteral("%1°").arg(angles[col]));
    }
    away();
    const QImage image = grid->viewport()->grab().toImage();
    QRect boxes[4];
    for (int col = 0; col < 4; ++col) {
        // The fill is measured for each cell, since ink is defined by its contrast to it.
        boxes[col] = inkBox(image, grid->cellRect(1, col), fillAt(1, col));
        ASSERT_FALSE(boxes[col].isEmpty()) << col;
        EXPECT_TRUE(grid->cellRect(1, col).contains(boxes[col])) << col;
    }
    // A word of six letters is much wider than it is tall, so a factor of 2 tells flat from
    // upright without depending on the font's exact size.
    EXPECT_GT(boxes[0].width(), boxes[0].height() * 2);   // flat
    EXPECT_GT(boxes[1].height(), boxes[1].width() * 2);   // a quarter turn either way
    EXPECT_GT(boxes[2].height(), boxes[2].width() * 2);
    EXPECT_GT(boxes[1].bottom(), boxes[2].bottom());      // read upwards: starts at the bottom
    EXPECT_LT(boxes[1].bottom() - boxes[1].top(), 90);
    // At 45 degrees a line of length L and height h has a box of (L + h) / √2 both ways, so the
    // ratio is near 1. The limits leave room for letter shapes and rounding.
    const double diagonal = double(boxes[3].height()) / boxes[3].width();
    EXPECT_GT(diagonal, 0.6);
    EXPECT_LT(diagonal, 1.6);
}

// Writes pictures for a person to look at and compares nothing. It runs only when the variable
// names a folder, which must exist already because saving does not create it.
TEST_F(SheetsRulesTest, ScreenshotsOfTheDialogs)
{
    const QString shots = qEnvironmentVariable("NIMBEO_SHEETS_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "NIMBEO_SHEETS_SHOTS not set";
    put(1, 0, "12");
    put(2, 0, "3");
    // A selection of several cells gives the dialogs a range to work on.
    select(1, 0, 5, 2);
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        const QString look = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        RulesDialog *rules = page->openRulesDialog();
        rules->addRule();
        rules->addRule();
        settle();
        rules->grab().save(shots + QStringLiteral("/rules") + look);
        // Every dialog is rejected after its picture, so the sheet stays unchanged and the dark
        // round starts from the same state as the light one.
        rules->reject();
        HeatmapDialog *heat = page->openHeatmapDialog();
        settle();
        heat->grab().save(shots + QStringLiteral("/heatmap") + look);
        heat->reject();
        ValidationDialog *validation = page->openValidationDialog();
        // The values field belongs to the list type, so that type is chosen before the field is
        // typed into.
        validation->chooseType(QStringLiteral("list"));
        QTest::keyClicks(validation->findChild<QLineEdit *>(QStringLiteral("sheetsValidationValues")), QStringLiteral("Oui, Non, En attente"));
        drainEvents();
        settle();
        validation->grab().save(shots + QStringLiteral("/validation") + look);
        validation->reject();
        auto *tabs = page->findChild<QTabBar *>(QStringLiteral("sheetsRibbonTabs"));
        for (int tab : {1, 2}) {
            tabs->setCurrentIndex(tab);
            settle();
            window.grab().save(shots + QStringLiteral("/tab%1").arg(tab) + look);
        }
        // Goes back to the first tab before the theme menu, which also puts the ribbon in its
        // starting state for the next round.
        tabs->setCurrentIndex(0);
        QMenu *themes = button("sheetsTheme")->menu();
        // popup() returns at once, whereas exec() would block here until someone closed the menu.
        themes->popup(QPoint(0, 0));
        settle();
        themes->grab().save(shots + QStringLiteral("/themes") + look);
        themes->close();
        drainEvents();
    }
    // This fixture has no TearDown that resets the look, so the test has to put the application
    // back to light itself.
    frame::theme::apply(*qApp, false);
}
