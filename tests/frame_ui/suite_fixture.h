/*
 * Gives interface tests a common start and the means to move by router path and look up widgets on
 * the page current at that moment.
 */
#pragma once
// A whole suite on an in-memory store, in a real window, signed in as Marie Curie.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/frame/ui/routing/page_host.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

class SuiteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        window.show();
    }

    void go(const QString &path)
    {
        suite.router().push(path);
        QApplication::processEvents();
    }

    template <class T = QWidget>
    T *find(const QString &name)
    {
        // A missing widget fails the test by name but still returns null.
        T *found = window.pages().currentPage()->findChild<T *>(name);
        EXPECT_TRUE(found) << qPrintable(name);
        return found;
    }

    QString path() { return suite.router().current().path; }

    // Order matters: the suite takes the store and the window takes the suite, so each is built
    // after, and destroyed before, what it uses.
    frame::MemoryKeyValueStore storage;
    Suite suite{storage};
    MainWindow window{suite, {}};
};
