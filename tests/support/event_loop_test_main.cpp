// main() of the model test programs that need an event loop (timers, streamed answers, the
// network): a QCoreApplication for the whole run.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
