// The ribbon's formatting controls over the selection, and what the grid paints from
// formats: readable text on any fill in both looks, borders, and comment markers.
#include "sheets_page_fixture.h"
#include "suite/common/palette_steps.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/sheets/model/workbook_ops.h"

#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>
#include <map>

using namespace sheets;

namespace {

// Helpers for tests that press a ribbon control and then check the result twice, in the cell's
// stored format and in the pixels of the grid's viewport.
class SheetsFormatTest : public OpenWorkbookTest
{
protected:
    // The look is set on the application object, which outlives the fixture, so it goes back to
    // light here even when a test stops halfway through its dark pass.
    void TearDown() override { frame::theme::apply(*qApp, false); }
    // A missing name is recorded as a failure but the null is still returned, so a caller that
    // chains a call needs a name that exists.
    QToolButton *button(const char *name)
    {
        auto *found = page->findChild<QToolButton *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Triggers the first action whose whole text equals the entry, without opening the menu. The
    // ASSERT leaves only this helper, so the calling test carries on after a failure.
    void choose(const char *buttonName, const QString &entry)
    {
        QMenu *menu = button(buttonName)->menu();
        ASSERT_TRUE(menu) << buttonName;
        for (QAction *action : menu->actions())
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString() << " in " << buttonName;
    }
    // Gives an empty object both for a cell that does not exist and for one without a format, so
    // contains() can be asked of either.
    QJsonObject format(int row, int col)
    {
        const CellPtr cell = page->session()->activeSheet().cells.get(row, col);
        return cell && cell->format ? cell->format->toJson() : QJsonObject();
    }
    // grab() renders the viewport at once, with no wait for a paint event, and its pixels share
    // the coordinates of cellRect().
    QImage shot() { return grid->viewport()->grab().toImage(); }
};

// The fill is the commonest colour of the cell; the ink the pixel that differs most.
std::pair<QRgb, QRgb> fillAndInk(const QImage &image, const QRect &cell)
{
    std::map<QRgb, int> counts;
    // The 3 pixel inset keeps what is drawn along the edges, such as borders, out of the count.
    // The cell must be larger than 6 pixels each way, or there is no colour to pick below.
    const QRect inner = cell.adjusted(3, 3, -3, -3);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[image.pixel(x, y) & 0xffffff];
    const QRgb fill = std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; })->first;
    // Starting from the fill means that a cell of one single colour returns it twice, so a
    // contrast check on it fails instead of passing unnoticed.
    QRgb ink = fill;
    for (const auto &[colour, n] : counts)
        if (palette::contrastRatio(colour, fill) > palette::contrastRatio(ink, fill))
            ink = colour;
    return {fill, ink};
}

} // namespace

// The cells set no text colour, so the ink has to be derived from the fill. No fixed ink would
// pass: black on the dark blue #1e40af reaches only about 2.4, and white on #ffffff only 1.
TEST_F(SheetsFormatTest, TextWithoutItsOwnColourReadsOnLightFillsInBothLooks)
{
    WorkbookSession &session = *page->session();
    const char *fills[] = {"#dbeafe", "#fef3c7", "#1e40af", "#ffffff"};
    for (int col = 0; col < 4; ++col) {
        session.setCellText(1, col, QStringLiteral("Région"));
        // CellRange takes first row, last row, first column, last column, so this is the single
        // cell (1, col).
        session.setFormat(CellRange{1, 1, col, col}, {{QStringLiteral("bgColor"), QLatin1String(fills[col])}, {QStringLiteral("bold"), true}});
        session.setCellText(2, col, QStringLiteral("1 234"));
    }
    click(grid, 10, 6); // the active cell draws its own fill
    // The light pass runs second on the same cells, so it also shows that leaving the dark look
    // repaints them.
    for (const bool dark : {true, false}) {
        frame::theme::apply(*qApp, dark);
        const QImage image = shot();
        for (int col = 0; col < 4; ++col) {
            const auto [fill, ink] = fillAndInk(image, grid->cellRect(1, col));
            // The chosen fill must come out exactly as stored in both looks; only the ink may
            // adapt. The mask drops the alpha byte, as fillAndInk does.
            EXPECT_EQ(fill, QColor::fromString(QLatin1String(fills[col])).rgb() & 0xffffff) << col;
            EXPECT_GE(palette::contrastRatio(ink, fill), 4.5) << "dark " << dark << " fill " << fills[col];
            // Unfilled cells follow the look.
            const auto [plain, plainInk] = fillAndInk(image, grid->cellRect(2, col));
            EXPECT_GE(palette::contrastRatio(plainInk, plain), 4.5) << "dark " << dark;
        }
    }
}

// One long sequence on the block A1:B2, where rows count from 1 and columns from 0. Only A1 has
// text, so the checks on (2, 1) also prove that a format reaches an empty cell.
TEST_F(SheetsFormatTest, RibbonControlsPatchTheSelection)
{
    WorkbookSession &session = *page->session();
    session.setCellText(1, 0, QStringLiteral("12,5"));
    click(grid, 1, 0);
    click(grid, 2, 1, Qt::ShiftModifier);
    for (const char *name : {"sheetsBold", "sheetsItalic", "sheetsUnderline"})
        button(name)->click();
    for (const auto &[row, col] : {std::pair{1, 0}, std::pair{2, 1}}) {
        EXPECT_TRUE(format(row, col).value(QLatin1String("bold")).toBool());
        EXPECT_TRUE(format(row, col).value(QLatin1String("italic")).toBool());
        EXPECT_TRUE(format(row, col).value(QLatin1String("underline")).toBool());
    }
    EXPECT_TRUE(button("sheetsBold")->isChecked());
    button("sheetsBold")->click();
    // Passes whether switching bold off removes the key or stores false.
    EXPECT_FALSE(format(1, 0).contains(QLatin1String("bold")) && format(1, 0).value(QLatin1String("bold")).toBool());
    EXPECT_FALSE(button("sheetsBold")->isChecked());

    choose("sheetsAlign", QStringLiteral("Centrer"));
    EXPECT_EQ(format(2, 1).value(QLatin1String("align")).toString(), QStringLiteral("center"));
    choose("sheetsNumberFormat", QStringLiteral("Format monétaire"));
    EXPECT_EQ(format(1, 0).value(QLatin1String("numberFormat")).toString(), QStringLiteral("currency"));
    // The automatic entry has to remove the key, not store a default under it.
    choose("sheetsNumberFormat", QStringLiteral("Format automatique"));
    EXPECT_FALSE(format(1, 0).contains(QLatin1String("numberFormat")));

    QMenu *fills = button("sheetsFillColor")->menu();
    // Swatches are tool buttons inside the menu, not actions with a text, so choose() cannot reach
    // them and they are found by object name.
    auto *swatch = fills->findChild<QToolButton *>(QStringLiteral("sheetsSwatch#dbeafe"));
    ASSERT_TRUE(swatch);
    swatch->click();
    EXPECT_EQ(format(2, 1).value(QLatin1String("bgColor")).toString(), QStringLiteral("#dbeafe"));
    choose("sheetsFillColor", QStringLiteral("Automatique"));
    EXPECT_FALSE(format(2, 1).contains(QLatin1String("bgColor")));
    button("sheetsTextColor")->menu()->findChild<QToolButton *>(QStringLiteral("sheetsSwatch#dc2626"))->click();
    EXPECT_EQ(format(1, 0).value(QLatin1String("color")).toString(), QStringLiteral("#dc2626"));

    choose("sheetsBorders", QStringLiteral("Bordures épaisses"));
    for (const char *side : {"borderTop", "borderRight", "borderBottom", "borderLeft"})
        EXPECT_EQ(format(2, 1).value(QLatin1String(side)).toString(), QStringLiteral("2px solid #334155")) << side;
    // Moves the selection off the block so that its own drawing does not cover the borders being
    // sampled.
    click(grid, 10, 6);
    const QRect b2 = grid->cellRect(2, 1);
    // Sampled at the middle of the top and left edges, away from the corners where two sides meet.
    EXPECT_EQ(shot().pixelColor(b2.center().x(), b2.top()), QColor(0x334155));
    EXPECT_EQ(shot().pixelColor(b2.left(), b2.center().y()), QColor(0x334155));
    // The click at (10, 6) dropped the block, and border choices go to the current selection, so
    // it is selected again.
    click(grid, 1, 0);
    click(grid, 2, 1, Qt::ShiftModifier);
    choose("sheetsBorders", QStringLiteral("Bordure basse"));
    // A border choice replaces the earlier one: the thick top line is gone, not kept beside the
    // new thin bottom line.
    EXPECT_FALSE(format(2, 1).contains(QLatin1String("borderTop")));
    EXPECT_EQ(format(2, 1).value(QLatin1String("borderBottom")).toString(), QStringLiteral("1px solid #64748b"));
    choose("sheetsBorders", QStringLiteral("Aucune bordure"));
    EXPECT_FALSE(format(2, 1).contains(QLatin1String("borderBottom")));
    // Every change was one step.
    session.undo();
    // A single undo brings the bottom line back, although the choice before it covered four cells.
    EXPECT_EQ(format(2, 1).value(QLatin1String("borderBottom")).toString(), QStringLiteral("1px solid #64748b"));

    // None of these controls waits for a later version.
    for (const char *name : {"sheetsBold", "sheetsItalic", "sheetsUnderline", "sheetsTextColor", "sheetsFillColor",
                             "sheetsAlign", "sheetsNumberFormat", "sheetsBorders"}) {
        EXPECT_TRUE(button(name)->isEnabled()) << name;
        EXPECT_FALSE(button(name)->toolTip().contains(QStringLiteral("Bientôt"))) << name;
    }
}

// The thread is written straight into the model, so this covers only what the grid draws and says
// about it.
TEST_F(SheetsFormatTest, CommentedCellShowsItsCornerMarkerAndTheThreadAsTip)
{
    WorkbookSession &session = *page->session();
    session.setCellText(2, 1, QStringLiteral("Budget"));
    session.apply(ops::editActiveSheet(session.workbook(), [](Sheet &sheet) {
        // The edit works on a copy and puts that back, so anything still holding the old cell
        // pointer keeps the old content. The text set above is needed first, because get() is
        // dereferenced here.
        auto cell = std::make_shared<Cell>(*sheet.cells.get(2, 1));
        CellComment first{QStringLiteral("c1"), QStringLiteral("marie@example.org"), QStringLiteral("À vérifier"), 0, false, {}};
        CellComment second{QStringLiteral("c2"), QStringLiteral("Anonyme"), QStringLiteral("OK"), 0, false, {}};
        cell->editRare().comment = QList<CellComment>{first, second};
        sheet.cells.set(2, 1, cell);
    }));
    click(grid, 10, 6);
    const QRect b2 = grid->cellRect(2, 1), c2 = grid->cellRect(2, 2);
    const QImage image = shot();
    EXPECT_EQ(image.pixelColor(b2.right() - 1, b2.top() + 1), QColor(0xf97316));
    EXPECT_NE(image.pixelColor(b2.right() - 1, b2.top() + 6), QColor(0xf97316)); // a corner, not a bar
    EXPECT_NE(image.pixelColor(c2.right() - 1, c2.top() + 1), QColor(0xf97316));

    // Sending the help event directly avoids waiting for a real hover; it carries the same point
    // in viewport and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, b2.center(), grid->viewport()->mapToGlobal(b2.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    // One line per comment in thread order, with the author as stored, be it an address or a name.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("marie@example.org: À vérifier\nAnonyme: OK"));
}
