/*
 * Gives the page tests a real page over real stores, with dialogs answered by the fixture and time
 * held in a counter. SetUp() installs the answerer; a test then fills the store with makeProject()
 * and addTask() and calls open(), which builds and shows the page. The stores and the page's
 * surroundings outlive each page, so a test can check the state behind it or read the storage
 * again with savedTask().
 */
#pragma once
// A Tasks page on its own frame and stores, with a stopwatch clock the test moves.
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/routing/router.h"
#include "suite/tasks/model/tasks_store.h"
#include "suite/tasks/ui/tasks_page.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace tasks;

class TasksPageTest : public ::testing::Test, protected FrameParts
{
protected:
    void SetUp() override
    {
        // Each question is recorded and gets the current value of answer, which a test can change
        // at any point.
        dialogs.setAnswerer([this](const QString &question) {
            questions.append(question);
            return answer;
        });
    }
    void TearDown() override { page.reset(); }

    tasks::TasksPage &open(const QUrl &aiBase = {})
    {
        // The old page goes before the new one is built, so two never share the store.
        page.reset();
        frame::RouteMatch route;
        route.pattern = QStringLiteral("/tasks/:id");
        route.params.insert(QStringLiteral("id"), QStringLiteral("t"));
        tasks::TasksPageOptions options;
        options.aiBaseUrl = aiBase;
        // Reads the counter at each call, so adding to clockMs moves the time of an open page.
        options.monotonicMs = [this] { return clockMs; };
        page = std::make_unique<tasks::TasksPage>(frame, store, ai, route, options);
        page->resize(1280, 800);
        page->show();
        page->activateWindow();
        settle();
        return *page;
    }


    template <class W>
    W *find(const QString &name) const { return visibleChild<W>(*page, name); }

    // A project with its four columns, open on the board.
    QString makeProject(const QString &name = QStringLiteral("Site"))
    {
        const QString id = store.createProject(name, QStringLiteral("#6366f1"), QStringLiteral("Folder")).id;
        projectId = id;
        return id;
    }
    // Refers to the project made last, as does addTask(), because both go through projectId.
    QString column(int index) const { return store.state().projectColumns(projectId).at(index).id; }
    QString addTask(const QString &title, int columnIndex = 0, const QJsonObject &fields = {})
    {
        const QString id = store.createTask(projectId, column(columnIndex))->id;
        QJsonObject patch = fields;
        patch.insert(QStringLiteral("title"), title);
        // Untracked, so the history of a new task holds its creation and no title change.
        store.updateTask(id, patch, false);
        store.selectTask({});
        return id;
    }
    const Task &task(const QString &id) const { return *store.state().task(id); }
    // The task as a new start of the program reads it back from the storage.
    std::optional<Task> savedTask(const QString &id)
    {
        // A separate store sees only what has reached the storage, not what the live one holds in
        // memory.
        TasksStore reread(&storage);
        reread.restore();
        const Task *saved = reread.state().task(id);
        return saved ? std::optional<Task>(*saved) : std::nullopt;
    }

    TasksStore store{&storage};
    frame::AiSettingsStore ai{&storage};
    // Declared after the stores it uses, so it would also be destroyed before them.
    std::unique_ptr<tasks::TasksPage> page;
    QString projectId;
    qint64 clockMs = 1'000'000;
    bool answer = true;
    QStringList questions;
};
