#pragma once
// The real program, started by the tests on a data directory of their own.
#include "support/temp_storage.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

struct Finished
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

inline Finished runProgram(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(NIMBEO_BINARY), arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

class Program : public ::testing::Test
{
protected:
    Finished run(const QStringList &arguments)
    {
        return runProgram(QStringList{QStringLiteral("--data-dir"), storage.path()} + arguments);
    }
    TempStorage storage;
};
