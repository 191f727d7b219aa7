// main() of the UI test programs: a real QApplication on the offscreen platform, and the
// manual clock of every autosave.
#include "support/ui_test.h"

#include <QApplication>
#include <QDateTime>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
ManualClock *g_uiClock = nullptr;
}

ManualClock &uiClock() { return *g_uiClock; }

void drainEvents()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the embedded meeting view needs, as in the shell.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // Starts at the real time, so dates shown beside saved versions read as today.
    ManualClock clock(QDateTime::currentMSecsSinceEpoch());
    g_uiClock = &clock;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
