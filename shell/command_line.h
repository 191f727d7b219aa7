#pragma once
// The program's options. Unknown arguments are left alone: the launch argument "--app="
// and its look-alikes are read by the shell, not here.
#include <QString>
#include <QStringList>

struct CommandLine
{
    QString dataDir;    // --data-dir DIR, else NIMBEO_DATA_DIR, else the user's data folder
    QString route;      // --route PATH
    QString screenshot; // --screenshot FILE
    bool version = false;
    bool help = false;
    QString error;      // an option without its value

    static CommandLine parse(const QStringList &arguments);
    static QString helpText();
};
