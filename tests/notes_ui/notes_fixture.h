/*
 * Gives tests a store that outlives the page: they prepare notes, call open() to build a page over
 * that store, then drive its widgets and read the store back. Calling open() again shows what a
 * new page makes of the saved state. page is null until open() runs and find() dereferences it, so
 * open() has to come first.
 */
#pragma once
// A Notes page on its own frame (its notifier records), with a clock the test sets.
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/notes/model/notes_store.h"
#include "suite/notes/ui/notes_page.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

class NotesPageTest : public ::testing::Test, protected FrameParts
{
protected:
    void SetUp() override
    {
        dialogs.setAnswerer([this](const QString &) { return answer; });
        docId = library.createDoc(QStringLiteral("notes")).id;
        notifier.current = frame::DesktopNotifier::Permission::Granted;
    }

    notes::NotesPage &open(const QString &id = {}, QUrl aiBase = {})
    {
        // The old page is destroyed before its successor is built, so the two never work on the
        // store together.
        page.reset();
        frame::RouteMatch route;
        route.pattern = QStringLiteral("/notes/:id");
        route.params.insert(QStringLiteral("id"), id.isEmpty() ? docId : id);
        notes::NotesPageOptions options;
        options.clock = [this] { return now; };
        options.aiBaseUrl = aiBase;
        page = std::make_unique<notes::NotesPage>(frame, store, ai, route, options);
        page->resize(1280, 800);
        page->show();
        page->activateWindow();
        settle();
        return *page;
    }


    template <class W>
    W *find(const QString &name) const { return visibleChild<W>(*page, name); }

    QString addNote(const QString &title, bool pinned = false)
    {
        const notes::Note note = store.createNote();
        store.updateNote(note.id, {{"title", title}, {"pinned", pinned}});
        return note.id;
    }

    notes::NotesStore store{&storage};
    frame::AiSettingsStore ai{&storage};
    QDateTime now = QDateTime::fromString("2026-03-10T12:00:00.000Z", Qt::ISODateWithMs);
    bool answer = true;
    QString docId;
    // Declared after store and ai, so it is destroyed before the objects it was built on.
    std::unique_ptr<notes::NotesPage> page;
};
