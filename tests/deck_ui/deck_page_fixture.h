/*
 * Builds a deck page in a real window and drives it as a user would. `DeckFrame` wires the stores
 * and services together and opens a session; `DeckPageTest` keeps one of these, the window and the
 * current page. A test calls `open` or `openNew` first, which routes, builds the page and lets the
 * event loop settle, then works through the pointer helpers, which all turn slide coordinates into
 * viewport ones. What was stored is read back from the library, not from the page, so a test can
 * tell an edit from a saved edit.
 */
#pragma once
// A deck page on its route inside a window of its own, over the frame's real stores, and
// pointer helpers that speak in slide units.
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/model/deck_session.h"
#include "suite/deck/model/deck_versions.h"
#include "suite/deck/ui/deck_page.h"
#include "suite/deck/ui/slide_canvas.h"
#include "suite/frame/model/apps/app_opener.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/document_list.h"
#include "suite/frame/model/network/network_policy.h"
#include "suite/frame/model/releases/seen_releases.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/pages/launcher/launcher_services.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "support/recording_notifier.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// The share of pixels whose colour differs by more than `threshold` in some channel.
inline double differingShare(const QImage &a, const QImage &b, int threshold = 48)
{
    // Both images become RGB32 so the comparison reads plain colours in one layout. The second is
    // stretched to the size of the first, ignoring proportions, so `a` sets the number of pixels
    // compared and must not be empty, as the result divides by it.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(x.size());
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            // A difference equal to the threshold does not count. On a 960 by 540 picture, 518400
            // pixels, a share of 0.002 is about 1036 pixels.
            if (std::abs(qRed(p) - qRed(q)) > threshold || std::abs(qGreen(p) - qGreen(q)) > threshold
                || std::abs(qBlue(p) - qBlue(q)) > threshold)
                ++differing;
        }
    return double(differing) / (x.width() * x.height());
}

// The stores and services a page reaches, as the suite makes them.
struct DeckFrame
{
    DeckFrame()
    {
        library.setDeckDefaultContent(&deck::defaultDeckContent);
        // The version store is built on the library, so it is restored once this loop is through.
        for (frame::PersistedStoreBase *store : std::initializer_list<frame::PersistedStoreBase *>{&library, &session, &language, &theme})
            store->restore();
        versions.restore();
        // The router's guard asks this session whether it is authenticated, so it is opened before
        // any test pushes a route.
        session.openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    }

    // Declaration order matters from here on: members are built top to bottom and many take
    // pointers or references to earlier ones. `storage` comes before the stores on it, and `frame`
    // comes last because it gathers nearly all the others.
    frame::MemoryKeyValueStore storage;
    frame::DocumentLibrary library{&storage};
    frame::SessionStore session{&storage};
    frame::LanguageStore language{&storage};
    frame::ThemeStore theme{&storage};
    deck::DeckVersionStore versions{&storage, &library};
    frame::Translator tr{language};
    frame::Router router{[this] { return session.isAuthenticated(); }};
    frame::Dialogs dialogs;
    frame::LinkOpener links;
    frame::NetworkPolicy network;
    frame::AppOpener apps{library, router};
    frame::LauncherServices launcher;
    QList<frame::DocumentSource> sources;
    RecordingNotifier notifier;
    frame::SeenReleases seen{storage};
    frame::FrameContext frame{library, session, language, theme, tr, router, dialogs, links, network, apps, launcher, sources, notifier, seen};
};

class DeckPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(1280, 800);
        // The layout installs itself on the window, which then owns it.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
    }
    // The page goes before the window and the frame. After `leave` the `QPointer` is already null,
    // and deleting null does nothing.
    void TearDown() override { delete page; }
    deck::DeckPage *open(const QString &docId)
    {
        delete page;
        // The route is pushed before the page is built, because the constructor is handed the
        // router's current route.
        f.router.push(QStringLiteral("/deck/") + docId);
        page = new deck::DeckPage(f.frame, f.versions, f.router.current(), &window);
        window.layout()->addWidget(page);
        // A widget added to the layout of a visible window is shown from the event loop, so
        // visibility and geometry can be checked only after this.
        QApplication::processEvents();
        return page;
    }
    deck::DeckPage *openNew()
    {
        id = f.library.createDoc(QStringLiteral("deck")).id;
        return open(id);
    }
    // Leaving the page: it goes away and its pending save is written.
    void leave()
    {
        delete page;
        QApplication::processEvents();
    }
    // The document must still exist, since the lookup is dereferenced unchecked.
    QJsonObject savedContent() const { return f.library.getDoc(id)->field(QLatin1String("deckContent")).toObject(); }

    // Pointer events at slide coordinates on the canvas.
    QWidget *viewport(deck::DeckPage *page) const { return page->canvas()->viewport(); }
    QPoint at(deck::DeckPage *page, QPointF slidePoint) const { return page->canvas()->viewportPoint(slidePoint); }
    void mouse(deck::DeckPage *page, QEvent::Type type, QPointF slidePoint, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *w = viewport(page);
        const QPoint pos = at(page, slidePoint);
        QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, modifiers);
        // `sendEvent` returns once the event is handled, so a test can check the result on the
        // next line.
        QApplication::sendEvent(w, &event);
    }
    void press(deck::DeckPage *page, QPointF p, Qt::KeyboardModifiers m = {})
    {
        mouse(page, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, m);
    }
    void moveTo(deck::DeckPage *page, QPointF p, Qt::KeyboardModifiers m = {})
    {
        // Qt's convention for a move: no button caused the event, while the left one is listed as
        // held.
        mouse(page, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, m);
    }
    void release(deck::DeckPage *page, QPointF p, Qt::KeyboardModifiers m = {})
    {
        mouse(page, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, m);
    }
    // A press, a few moves and a release, as a hand drags.
    void drag(deck::DeckPage *page, QPointF from, QPointF to, Qt::KeyboardModifiers m = {})
    {
        press(page, from, m);
        // From (100, 100) to (180, 140) the moves land on (120, 110), (140, 120), (160, 130) and
        // (180, 140), so the release happens where the last move ended.
        for (int step = 1; step <= 4; ++step)
            moveTo(page, from + (to - from) * step / 4.0, m);
        release(page, to, m);
    }
    void doubleClick(deck::DeckPage *page, QPointF p)
    {
        QTest::mouseDClick(viewport(page), Qt::LeftButton, {}, at(page, p));
        QApplication::processEvents();
    }

    // Declared before the window, so it is destroyed after it and outlives any page the window
    // still holds.
    DeckFrame f;
    QWidget window;
    QPointer<deck::DeckPage> page;
    QString id;
};
