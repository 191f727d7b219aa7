#pragma once
// The native host's own commands: the launch application and desktop shortcuts.
#include <QString>
#include <QStringList>
#include <optional>

struct ShortcutResult
{
    bool ok = false;
    QString error; // when !ok
    QString path;  // the entry written, when ok
};

class DesktopShell
{
public:
    // The value of the first argument beginning with "--app=", read afresh from the
    // process arguments at every call; nullopt when there is none.
    static std::optional<QString> getLaunchApp();

    // A desktop entry that starts this executable on dataDir with --app={appId}, under the
    // application icon (installed beside the user's icons). appId must be one of the sixteen
    // applications: nothing else reaches a file name or a command line. applicationsDir
    // defaults to the user's applications folder.
    static ShortcutResult createShortcut(const std::optional<QString> &appId, const std::optional<QString> &appLabel,
                                         const QString &dataDir, const QString &applicationsDir = {});

    // Ends the run with this code once control is back in the event loop. Restarting is
    // SuiteRun::restart(): the suite must be torn down before the next process starts.
    static void exit(int code);
};
