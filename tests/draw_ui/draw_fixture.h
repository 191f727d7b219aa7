/*
 * Holds a page test's scaffolding: the constructor fills a restored store with one drawing, `open`
 * builds the page over it, and the input helpers turn drawing positions into events on the canvas
 * viewport. A test usually prepares the store, calls `open`, acts, then reads the result through
 * `content` or the router. `canvas`, `drag`, `click` and `key` go through `page`, so they need
 * `open` first. Questions raised by dialogs land in `asked` and get `answer` as their reply.
 */
#pragma once
// A Draw page on in-memory stores, shown at 1280 × 800, with helpers that drive its canvas
// in drawing units.
#include "suite/draw/model/draw_store.h"
#include "suite/draw/ui/draw_canvas.h"
#include "suite/draw/ui/draw_page.h"
#include "suite/frame/model/routing/router.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

class DrawPageTest : public ::testing::Test, protected FrameParts
{
protected:
    DrawPageTest() : store(&storage)
    {
        store.restore();
        // The lambda reads `answer` when a question is asked, so a test can change its reply
        // between two clicks.
        dialogs.setAnswerer([this](const QString &question) {
            asked.append(question);
            return answer;
        });
        drawingId = store.createDrawing().id;
        // Small enough to be seen whole at 100 %.
        store.updateDrawingSettings(drawingId, [](draw::Drawing &d) {
            d.width = 640;
            d.height = 480;
        });
    }

    void open(const QString &id = {})
    {
        const QString which = id.isEmpty() ? drawingId : id;
        // The route is built by hand, as if the router had matched it, so an id that names no
        // drawing can be passed too.
        const frame::RouteMatch route{QStringLiteral("/draw/:id"), QStringLiteral("/draw/") + which, {{QStringLiteral("id"), which}}, {}};
        page = std::make_unique<draw::DrawPage>(frame, store, route);
        page->resize(1280, 800);
        page->show();
        settle();
        drainEvents();
    }

    draw::DrawCanvas *canvas() const { return page->canvas(); }
    const draw::DrawingContent &content() const { return store.content(drawingId); }

    // A press at `from`, moves through the way, a release at `to`, all in drawing units.
    void drag(const QPointF &from, const QPointF &to, int steps = 6, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *viewport = canvas()->viewport();
        // `sendEvent` delivers at once, so the canvas has handled each event before the next is
        // built.
        const auto send = [viewport, mods](QEvent::Type type, const QPointF &at, Qt::MouseButton button, Qt::MouseButtons buttons) {
            const QPointF local = at;
            QMouseEvent event(type, local, viewport->mapToGlobal(local), button, buttons, mods);
            QApplication::sendEvent(viewport, &event);
        };
        // Both ends are converted before the press, so a view that moves during the drag does not
        // shift the path.
        const QPointF a = canvas()->viewportPoint(from), b = canvas()->viewportPoint(to);
        send(QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        // With 6 steps the moves fall at 1/6, 2/6 and so on up to `to` itself. With 0 steps there
        // is no move and no division, which is how `click` works.
        for (int i = 1; i <= steps; ++i)
            send(QEvent::MouseMove, a + (b - a) * i / steps, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
        drainEvents();
    }
    void click(const QPointF &at) { drag(at, at, 0); }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
    {
        canvas()->setFocus();
        QTest::keyClick(canvas(), Qt::Key(k), mods);
        Q_UNUSED(text);
        drainEvents();
    }

    // Builds an element without adding it or giving it an id. Radii are half the size, so the
    // default 80 × 60 gives 40 and 30.
    draw::DrawingElement element(const QString &type, double x, double y, double w = 80, double h = 60)
    {
        draw::DrawingElement e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.width = w;
        e.height = h;
        e.radiusX = w / 2;
        e.radiusY = h / 2;
        e.fill = QStringLiteral("#3b82f6");
        e.stroke = QStringLiteral("#1e293b");
        e.strokeWidth = 2;
        e.fontSize = 24;
        e.fontFamily = QStringLiteral("DejaVu Sans, sans-serif");
        e.color = QStringLiteral("#0f172a");
        return e;
    }

    draw::DrawStore store;
    QString drawingId;
    QStringList asked;
    bool answer = true;
    // Declared last so that it is destroyed first, while the store it was built on still exists.
    std::unique_ptr<draw::DrawPage> page;
};
