/*
 * Runs tests against a real suite window over an in-memory store. Pages are opened by pushing a
 * route, as the application does, and the gestures are Qt mouse and key events sent to the grid's
 * viewport or to the focused widget. SheetsPageTest leaves opening a document to the test;
 * OpenWorkbookTest creates one and keeps its page and grid. Those two pointers hold only while
 * that page is open, so a test that calls leave() must fetch them again.
 */
#pragma once
// The real suite window with a Sheets page open, and the gestures tests make on it.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/sheets/model/workbook_session.h"
#include "suite/sheets/ui/sheet_grid.h"
#include "suite/sheets/ui/sheets_page.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

class SheetsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        window.resize(1280, 800);
        window.show();
    }
    sheets::SheetsPage *open(const QString &id)
    {
        suite.router().push(QStringLiteral("/sheets/") + id);
        QApplication::processEvents();
        // Null when the current page is not a Sheets page, so callers check it before use.
        return qobject_cast<sheets::SheetsPage *>(window.pages().currentPage());
    }
    void leave()
    {
        suite.router().push(QStringLiteral("/dashboard"));
        // The page left is deleted, and so saves, once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    void click(sheets::SheetGrid *grid, int row, int col, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->cellRect(row, col).center());
    }
    // Types into whatever has focus, as a person does.
    void typeText(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    // Reads the first sheet's cells from the library, keyed by address such as "A4". A missing
    // level gives an empty object, which is how a test sees that nothing was saved yet.
    QJsonObject savedCells(const QString &id)
    {
        const QJsonObject content = suite.library().getDoc(id)->field(QLatin1String("sheetsContent")).toObject();
        return content.value(QLatin1String("sheets")).toArray().at(0).toObject().value(QLatin1String("cells")).toObject();
    }
    QString label(sheets::SheetsPage *page, const QString &name) { return page->findChild<QLabel *>(name)->text(); }

    // The declaration order matters: the suite is built on the storage and the window on the
    // suite, and they are destroyed in reverse.
    frame::MemoryKeyValueStore storage;
    Suite suite{storage};
    MainWindow window{suite, {}};
};

// A new workbook, open on the page.
class OpenWorkbookTest : public SheetsPageTest
{
protected:
    void SetUp() override
    {
        SheetsPageTest::SetUp();
        doc = suite.library().createDoc(QStringLiteral("sheets"));
        page = open(doc.id);
        ASSERT_TRUE(page && page->grid());
        grid = page->grid();
    }
    // An absent cell and one with empty text both read as an empty string.
    QString raw(int row, int col)
    {
        const sheets::CellPtr cell = page->session()->activeSheet().cells.get(row, col);
        return cell ? cell->raw : QString();
    }

    frame::SuiteDocument doc;
    sheets::SheetsPage *page = nullptr;
    sheets::SheetGrid *grid = nullptr;
};
