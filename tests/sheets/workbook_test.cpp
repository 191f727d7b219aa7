/*
 * Exercises the sheet model in memory: address parsing, the workbook's JSON form, the operations
 * that change it and the session's undo history. An operation takes a workbook and returns a new
 * one, so the tests pass one variable through a chain of calls and can still compare the value
 * before a change with the value after it. The two share what did not change, which is why a cell
 * record is copied before it is edited. The session holds a workbook of its own and is changed in
 * place. Rows count from 1 and columns from 0.
 */
#include "sheet_fixture.h"

#include "suite/sheets/model/workbook_ops.h"
#include "suite/sheets/model/workbook_session.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

TEST(Addressing, ColumnLettersBothWays)
{
    // Letters count in base 26 with no zero digit, so the length grows after Z and after ZZ. AAA
    // is 676 + 26 + 1 = 703 in that count, less one for the zero base: 702. XFD is 24*676 + 6*26 +
    // 4 - 1 = 16383, the last column accepted.
    const std::pair<int, const char *> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"},
                                                  {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto &[index, letters] : cases) {
        EXPECT_EQ(columnLetters(index), QLatin1String(letters));
        EXPECT_EQ(columnIndex(QString::fromLatin1(letters)), index);
    }
    EXPECT_EQ(columnIndex(u"zz"), 701);
    // XFE is one column past the last and gives no index. The twenty letters below would not fit
    // an int, so they must be refused as well, not wrapped round to some valid column.
    EXPECT_FALSE(columnIndex(u"XFE"));
    EXPECT_FALSE(columnIndex(u"AAAAAAAAAAAAAAAAAAAA"));
    EXPECT_FALSE(columnIndex(u""));
}

TEST(Addressing, ParseAddress)
{
    // Dollar signs are dropped and case is ignored: $B$12 is row 12, column 1.
    EXPECT_EQ(parseAddress(u"$B$12"), (CellPos{12, 1}));
    EXPECT_EQ(parseAddress(u"b2"), (CellPos{2, 1}));
    EXPECT_EQ(parseAddress(u"Z500"), (CellPos{500, 25}));
    // Refused here: row 0, a missing or misplaced half, text after the digits, a row number too
    // long for an integer, a sheet prefix and empty text. TOTAL shows that a plain word does not
    // pass for a cell.
    for (const char16_t *bad : {u"A0", u"1A", u"A", u"12", u"A1B", u"TOTAL", u"A99999999999999999999",
                                u"FEUIL2!A1", u""})
        EXPECT_FALSE(parseAddress(bad)) << QString::fromUtf16(bad).toStdString();
}

TEST(Workbook, DefaultAndJsonRoundTripKeepsUnknownFields)
{
    // A null JSON value is valid input and stands for a new workbook, with one named sheet that
    // already has an id.
    const Workbook fresh = Workbook::fromJson(QJsonValue());
    ASSERT_EQ(fresh.sheets.size(), 1);
    EXPECT_EQ(fresh.active().name, QLatin1String("Feuil1"));
    EXPECT_FALSE(fresh.active().id.isEmpty());

    // Mixes valid data with fields the model does not know and values it cannot use. The first
    // must survive a round trip, the others must not upset the reading.
    const QByteArray stored = R"({
        "activeSheet": 7, "zoomHint": 2,
        "sheets": [{
            "id": "s1", "name": "Budget", "futureField": [1, 2],
            "cells": {
                "A1": {"raw": "=B1*2", "format": {"bold": true, "glow": "soft"}, "comment": [{"id": "c", "author": "Anonyme", "text": "vu", "timestamp": 1, "resolved": false, "likes": 3}], "mood": "x"},
                "B1": {"raw": 21},
                "A01": {"raw": "odd key"},
                "notACell": {"raw": "kept"}
            },
            "colWidths": {"0": 140, "x": 5, "-3": 10}, "rowHeights": {"2": 30},
            "freezeRows": 1e300, "merges": {"C3": {"rowSpan": 2, "colSpan": 3}},
            "namedRanges": {"revenu": "b2:b13"}, "charts": [{"id": "ch"}], "autoFilter": {"col": 1},
            "pageSize": "A4"
        }]
    })";
    const Workbook wb = Workbook::fromJson(QJsonDocument::fromJson(stored).object());
    // Sheet 7 does not exist, so the first one becomes active.
    EXPECT_EQ(wb.activeIndex(), 0);
    const Sheet &s = wb.active();
    // A1 and B1 count as cells. A01 and notACell are not addresses in normal form, so they stay
    // out of the grid and are checked again in the written JSON.
    EXPECT_EQ(s.cells.size(), 2);
    EXPECT_EQ(s.cells.get(1, 1)->raw, QLatin1String("21"));
    // The keys x and -3 name no column and are dropped; column 3 has no entry and falls back to
    // the default width.
    EXPECT_EQ(s.colWidths, (QMap<int, int>{{0, 140}}));
    EXPECT_EQ(s.columnWidth(3), kDefaultColumnWidth);
    EXPECT_EQ(s.rowHeight(2), 30);
    // 1e300 does not fit an int, so it must be limited before it is converted.
    EXPECT_EQ(s.freezeRows, kMaxRow);
    // Names and their ranges are put in upper case on reading, so a lookup needs the upper-case
    // name.
    EXPECT_EQ(s.namedRanges.value(QStringLiteral("REVENU")), QLatin1String("B2:B13"));
    EXPECT_EQ(valueOf(wb, "A1"), number(42));

    const QJsonObject again = wb.toJson();
    EXPECT_EQ(again.value(QLatin1String("zoomHint")).toInt(), 2);
    const QJsonObject sheet = again.value(QLatin1String("sheets")).toArray().at(0).toObject();
    EXPECT_EQ(sheet.value(QLatin1String("futureField")).toArray().size(), 2);
    EXPECT_EQ(sheet.value(QLatin1String("pageSize")).toString(), QLatin1String("A4"));
    EXPECT_EQ(sheet.value(QLatin1String("autoFilter")).toObject().value(QLatin1String("col")).toInt(), 1);
    const QJsonObject cells = sheet.value(QLatin1String("cells")).toObject();
    EXPECT_EQ(cells.value(QLatin1String("notACell")).toObject().value(QLatin1String("raw")).toString(), QLatin1String("kept"));
    EXPECT_TRUE(cells.contains(QLatin1String("A01")));
    const QJsonObject a1 = cells.value(QLatin1String("A1")).toObject();
    EXPECT_EQ(a1.value(QLatin1String("mood")).toString(), QLatin1String("x"));
    EXPECT_EQ(a1.value(QLatin1String("format")).toObject().value(QLatin1String("glow")).toString(), QLatin1String("soft"));
    EXPECT_EQ(a1.value(QLatin1String("comment")).toArray().at(0).toObject().value(QLatin1String("likes")).toInt(), 3);
    // What was written reads back as the same workbook.
    EXPECT_EQ(Workbook::fromJson(again).toJson(), again);
}

TEST(WorkbookOps, CellTextKeepsTheRestOfTheRecordAndEmptyRemovesIt)
{
    Workbook wb = Workbook::createDefault();
    wb = ops::setFormat(wb, CellRange{1, 1, 0, 0}, QJsonObject{{QStringLiteral("bold"), true}});
    wb = ops::editActiveSheet(wb, [](Sheet &s) {
        // Records are shared between workbook values, so the cell is copied, changed and put back.
        // Editing it in place would also change earlier workbooks.
        auto cell = std::make_shared<Cell>(*s.cells.get(1, 0));
        cell->editRare().comment = QList<CellComment>{CellComment{QStringLiteral("c1"), QStringLiteral("Anonyme"), QStringLiteral("ok"), 1, false, {}}};
        cell->editRare().imageUrl = QStringLiteral("data:image/png;base64,AAAA");
        s.cells.set(1, 0, cell);
    });
    wb = ops::setCellText(wb, 1, 0, QStringLiteral("=1+1"));
    const CellPtr cell = wb.active().cells.get(1, 0);
    EXPECT_EQ(cell->raw, QLatin1String("=1+1"));
    EXPECT_TRUE(cell->format->bold.value_or(false));
    EXPECT_EQ(cell->rare().comment->size(), 1);
    // A format change keeps comments and pictures too.
    wb = ops::setFormat(wb, CellRange{1, 2, 0, 1}, QJsonObject{{QStringLiteral("italic"), true}, {QStringLiteral("bold"), QJsonValue::Null}});
    const CellPtr formatted = wb.active().cells.get(1, 0);
    EXPECT_EQ(formatted->rare().comment->size(), 1);
    EXPECT_FALSE(formatted->rare().imageUrl.isNull());
    EXPECT_TRUE(formatted->format->italic.value_or(false));
    EXPECT_FALSE(formatted->format->bold.has_value());
    EXPECT_EQ(wb.active().cells.get(2, 1)->raw, QLatin1String("")); // a format-only cell
    wb = ops::setCellText(wb, 1, 0, QString());
    // Empty text removes the whole record, format, comment and picture included, instead of
    // leaving a blank cell.
    EXPECT_FALSE(wb.active().cells.get(1, 0));
    // A2, B1 and B2 still hold the italic format from above; clearing the range takes those
    // records out too.
    wb = ops::clearRange(wb, CellRange{1, 2, 0, 1});
    EXPECT_TRUE(wb.active().cells.isEmpty());
}

TEST(WorkbookOps, Sheets)
{
    Workbook wb = Workbook::createDefault();
    wb = ops::renameSheet(wb, 0, QStringLiteral("  Budget "));
    EXPECT_EQ(wb.active().name, QLatin1String("Budget"));
    // A name of blanks is refused and the old one stays.
    EXPECT_EQ(ops::renameSheet(wb, 0, QStringLiteral("   ")).active().name, QLatin1String("Budget"));
    wb = ops::addSheet(wb);
    EXPECT_EQ(wb.active().name, QLatin1String("Feuil2"));
    wb = ops::setCellText(wb, 1, 0, QStringLiteral("x"));
    wb = ops::setColumnWidth(wb, 2, 150);
    // The copy goes right after its source and becomes active, so the order is now Budget, Budget
    // (copie), Feuil2. It needs an id of its own.
    wb = ops::duplicateSheet(wb, 0);
    ASSERT_EQ(wb.sheets.size(), 3);
    EXPECT_EQ(wb.activeIndex(), 1);
    EXPECT_EQ(wb.active().name, QLatin1String("Budget (copie)"));
    EXPECT_NE(wb.active().id, wb.sheet(0).id);
    wb = ops::selectSheet(wb, 2);
    wb = ops::deleteSheet(wb, 2);
    EXPECT_EQ(wb.sheets.size(), 2);
    // Index 2 was active and is gone, so the selection moves to the new last sheet.
    EXPECT_EQ(wb.activeIndex(), 1);
    wb = ops::deleteSheet(ops::deleteSheet(wb, 0), 0);
    EXPECT_EQ(wb.sheets.size(), 1); // the last sheet stays
    EXPECT_EQ(wb.findSheet(u"BUDGET (COPIE)"), 0);
}

TEST(WorkbookOps, ChangesShareWhatTheyDoNotTouch)
{
    Workbook wb = Workbook::createDefault();
    wb = ops::addSheet(wb);
    // Adding a sheet made the second one active, so the cells are written to sheet 0 by index.
    for (int row = 1; row <= kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col)
            wb = ops::editSheet(wb, 0, [&](Sheet &s) {
                auto cell = std::make_shared<Cell>();
                cell->raw = QString::number(row * col);
                s.cells.set(row, col, cell);
            });
    const Workbook before = ops::selectSheet(wb, 0);
    const Workbook after = ops::setCellText(before, 250, 3, QStringLiteral("changed"));
    // These comparisons are of pointers: equal contents in a fresh copy would not pass. Row 250,
    // column 3 held 250 * 3 = 750 and must still do so in the older workbook.
    EXPECT_EQ(before.sheets.at(1), after.sheets.at(1));              // other sheets shared
    EXPECT_TRUE(after.active().cells.sharesBlocksWith(before.active().cells)); // other rows shared
    EXPECT_EQ(before.active().cells.get(1, 1), after.active().cells.get(1, 1)); // records shared
    EXPECT_EQ(before.active().cells.get(250, 3)->raw, QLatin1String("750"));
    EXPECT_EQ(after.active().cells.get(250, 3)->raw, QLatin1String("changed"));
}

TEST(WorkbookSession, HistoryKeepsTheLastFiftyChanges)
{
    WorkbookSession session;
    for (int i = 1; i <= 60; ++i)
        session.setCellText(1, 0, QString::number(i));
    int undone = 0;
    while (session.history().canUndo()) {
        session.undo();
        ++undone;
    }
    // Of 60 changes the first ten can no longer be undone, so the oldest state within reach is the
    // one after change 10. One redo then leads to 11.
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(session.activeSheet().cells.get(1, 0)->raw, QLatin1String("10"));
    session.redo();
    EXPECT_EQ(session.activeSheet().cells.get(1, 0)->raw, QLatin1String("11"));
    session.setCellText(2, 0, QStringLiteral("new"));
    // A new change after an undo drops what could have been redone.
    EXPECT_FALSE(session.history().canRedo());
}

TEST(WorkbookSession, SizesAndSheetSwitchesAreNotUndoSteps)
{
    WorkbookSession session;
    session.setCellText(1, 0, QStringLiteral("a"));
    session.setColumnWidth(0, 180);
    session.addSheet();
    session.selectSheet(0);
    session.setRowHeight(3, 40);
    // An undo brings back the workbook as it stood before the last step. The width was set before
    // the sheet was added, so it is part of that state; the row height came later and is lost.
    session.undo(); // reverts the added sheet, and the sizes made after it
    EXPECT_EQ(session.workbook().sheets.size(), 1);
    EXPECT_EQ(session.activeSheet().columnWidth(0), 180);
    EXPECT_EQ(session.activeSheet().rowHeight(3), kDefaultRowHeight);
    session.undo();
    EXPECT_FALSE(session.activeSheet().cells.get(1, 0));
    EXPECT_EQ(session.activeSheet().columnWidth(0), kDefaultColumnWidth);
}
