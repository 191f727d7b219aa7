/*
 * Checks that a failed NIMBEO_CHECK logs its condition and source file, then runs its recovery
 * statement, by collecting Qt's messages in g_logged.
 */
#include "suite/common/soft_assert.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

QStringList g_logged;

void keep(QtMsgType, const QMessageLogContext &, const QString &message) { g_logged.append(message); }

int itemAt(const QList<int> &items, qsizetype index)
{
    // The return happens before the list is indexed: index 2 in a list of two gives -1.
    NIMBEO_CHECK(index >= 0 && index < items.size(), return -1);
    return items[index];
}

} // namespace

TEST(SoftAssert, AFailedCheckIsLoggedAndRecovers)
{
    g_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keep);
    const QList<int> items{7, 8};
    EXPECT_EQ(itemAt(items, 1), 8);
    EXPECT_TRUE(g_logged.isEmpty());
    EXPECT_EQ(itemAt(items, 2), -1);
    EXPECT_EQ(itemAt(items, -1), -1);
    // Put back before the ASSERT below, which leaves the test on failure.
    qInstallMessageHandler(previous);
    ASSERT_EQ(g_logged.size(), 2);
    EXPECT_TRUE(g_logged[0].contains(QLatin1String("index >= 0 && index < items.size()"))) << qPrintable(g_logged[0]);
    EXPECT_TRUE(g_logged[0].contains(QLatin1String("soft_assert_test.cpp"))) << qPrintable(g_logged[0]);
}
