/*
 * Opens a real board page over a store kept in the test's own storage, and gives tests short ways
 * to type, press and drag on it. Boards are usually set up through the store first; open() then
 * builds and shows the page, and current(), canvas() and at() work after that, since they go
 * through the page. Most helpers drain pending events before they return, so a test can check the
 * result at once.
 */
#pragma once
#include "suite/board/model/boards_store.h"
#include "suite/board/ui/board_canvas.h"
#include "suite/board/ui/board_items.h"
#include "suite/board/ui/board_page.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// FrameParts is a base, so its storage exists before the store that points at it. The page is
// declared last and so destroyed first, while the store it uses is still there.
class BoardPageTest : public ::testing::Test, protected FrameParts
{
protected:
    // Questions are answered yes unless a test sets its own answerer.
    BoardPageTest()
    {
        boards.restore();
        dialogs.setAnswerer([](const QString &) { return true; });
    }
    // The choosers are shared by all pages and outlive a test. Those set by tests capture local
    // variables, so they are cleared here before another test could call them.
    ~BoardPageTest() override { board::BoardPage::openChooser() = {}; board::BoardPage::saveChooser() = {}; }

    // Calling it again builds the new page before the old one is destroyed.
    void open(const QString &id)
    {
        frame::RouteMatch route{QStringLiteral("/board/:id"), QStringLiteral("/board/") + id, {{QStringLiteral("id"), id}}, {}};
        page = std::make_unique<board::BoardPage>(frame, boards, route);
        page->resize(1280, 800);
        page->show();
        settle();
        drainEvents();
    }
    // Needs an open page whose board exists in the store: neither pointer is checked.
    const board::Board &current() const { return *boards.board(page->boardId()); }
    board::BoardCanvas &canvas() const { return *page->canvas(); }
    // Where a board point shows on the canvas's viewport.
    QPoint at(const QPointF &boardPoint) const { return canvas().toViewport(boardPoint).toPoint(); }
    // The key goes to the focused widget, so whether a letter picks a tool or enters text depends
    // on the focus at that moment.
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent as a person's key would reach the focused widget; QTest's own key names stop at F-keys.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : page.get();
        QKeyEvent down(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, k, modifiers);
        QApplication::sendEvent(target, &up);
        drainEvents();
    }
    // Typed character by character, accents included.
    static void type(QWidget *target, const QString &text)
    {
        // The key code is unknown on purpose: the field takes the character from the event's text.
        // Events are not drained here.
        for (const QChar c : text) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &up);
        }
    }
    // Leaves the button down and drains nothing; the caller does what must follow.
    void press(const QPoint &p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(canvas().viewport(), button, Qt::NoModifier, p);
    }
    void drag(const QPoint &from, const QPoint &to)
    {
        QTest::mousePress(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // Moves in four steps, the last landing on the end point: from (50, 50) to (350, 150) they
        // are (75, 25) apart.
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(canvas().viewport(), from + (to - from) * i / 4);
        QTest::mouseRelease(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, to);
        drainEvents();
    }

    board::BoardsStore boards{&storage};
    std::unique_ptr<board::BoardPage> page;
};
