/*
 * Gives forms UI tests a real store and one page at a time. openPublic() and openForm() build a
 * route by hand and pass a new page to show(), which destroys the previous one, so references into
 * it end there. A page must be open before find() is used.
 */
#pragma once
// Forms pages on their own frame and store, shown at the window's size.
#include "suite/forms/model/forms_store.h"
#include "suite/forms/ui/forms_page.h"
#include "suite/forms/ui/public_form_page.h"
#include "suite/frame/model/routing/router.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

class FormsUiTest : public ::testing::Test, protected FrameParts
{
protected:
    void SetUp() override
    {
        // Answers yes to any question the dialogs ask and keeps its text for tests to check.
        dialogs.setAnswerer([this](const QString &question) {
            questions.append(question);
            return true;
        });
    }
    // Destroys the page while the store and frame it was given still exist.
    void TearDown() override { page.reset(); }

    template <class Page>
    Page &show(Page *made)
    {
        page.reset(made);
        page->resize(1280, 800);
        page->show();
        settle();
        return *made;
    }
    forms::PublicFormPage &openPublic(const QString &token)
    {
        frame::RouteMatch route{QStringLiteral("/f/:token"), QStringLiteral("/f/") + token, {{QStringLiteral("token"), token}}, {}};
        return show(new forms::PublicFormPage(frame, store, route));
    }
    forms::FormsPage &openForm(const QString &id)
    {
        frame::RouteMatch route{QStringLiteral("/forms/:id"), QStringLiteral("/forms/") + id, {{QStringLiteral("id"), id}}, {}};
        return show(new forms::FormsPage(frame, store, route));
    }


    template <class W>
    W *find(const QString &name) const { return visibleChild<W>(*page, name); }

    // Press on source, move in steps to the global point, release there.
    static void dragTo(QWidget *source, QPoint globalTarget)
    {
        const QPoint local = source->rect().center();
        const QPoint start = source->mapToGlobal(local);
        const auto send = [source](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
            // The local position is worked out again for each event, in case the source moves
            // during the drag.
            QMouseEvent e(type, QPointF(source->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(source, &e);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Ten even steps: over 200 pixels they fall at 20, 40 and so on, the last exactly on the
        // target.
        for (int i = 1; i <= 10; ++i)
            send(QEvent::MouseMove, start + (globalTarget - start) * i / 10, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, globalTarget, Qt::LeftButton, Qt::NoButton);
        settle();
    }

    forms::FormsStore store{&storage};
    std::unique_ptr<QWidget> page;
    QStringList questions;
};
