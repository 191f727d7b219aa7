// Typing into the grid at a person's pace through the window, as the keyboard delivers
// keys: modifier presses of their own, shortcut checks, then the key.
#include "sheets_page_fixture.h"
#include "suite/sheets/ui/cell_display.h"

#include <QWindow>

using namespace sheets;

namespace {

constexpr int kKeyPaceMs = 40;

// The events of one key reach the page only through the event loop, at a person's pace.
void pause() { QTest::qWait(kKeyPaceMs); }

// One character as a keyboard sends it: Shift down and up around capitals and symbols.
void typeChar(QWindow *window, QChar c)
{
    const bool shifted = c.isUpper() || QStringLiteral("+()*:").contains(c);
    const Qt::Key key = c.isLetter() ? Qt::Key(Qt::Key_A + (c.toUpper().unicode() - 'A'))
                      : c.isDigit()  ? Qt::Key(Qt::Key_0 + (c.unicode() - '0'))
                                     : Qt::Key(c.unicode());
    if (shifted)
        QTest::keyPress(window, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::sendKeyEvent(QTest::Press, window, key, c, shifted ? Qt::ShiftModifier : Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, window, key, c, shifted ? Qt::ShiftModifier : Qt::NoModifier);
    if (shifted)
        QTest::keyRelease(window, Qt::Key_Shift, Qt::NoModifier);
    pause();
}

void press(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window, key, modifiers);
    pause();
}

void typeEntry(QWindow *window, const QString &entry)
{
    for (const QChar c : entry)
        typeChar(window, c);
    press(window, Qt::Key_Return);
}

} // namespace

TEST_F(OpenWorkbookTest, TypingAtAnOrdinaryPaceNeverLoopsOnTheKeys)
{
    QWindow *handle = window.windowHandle();
    ASSERT_TRUE(handle);
    window.activateWindow();
    for (int run = 0; run < 20; ++run) {
        page->session()->clearRange(CellRange{1, 3, 0, 0});
        click(grid, 1, 0);
        typeEntry(handle, QStringLiteral("10"));
        typeEntry(handle, QStringLiteral("20"));
        // Keys the editor has no use for reach the grid while a cell is edited.
        typeChar(handle, QLatin1Char('='));
        press(handle, Qt::Key_Up);
        press(handle, Qt::Key_Down);
        press(handle, Qt::Key_Control, Qt::ControlModifier);
        typeEntry(handle, QStringLiteral("A1+A2"));
        ASSERT_EQ(raw(3, 0), QStringLiteral("=A1+A2")) << "run " << run;
        EXPECT_EQ(displayValue(grid->evaluation().value(1, 0), {}), QStringLiteral("10"));
        EXPECT_EQ(displayValue(grid->evaluation().value(2, 0), {}), QStringLiteral("20"));
        EXPECT_EQ(displayValue(grid->evaluation().value(3, 0), {}), QStringLiteral("30"));
    }
}
