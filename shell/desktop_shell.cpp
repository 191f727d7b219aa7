/*
 * Reads the launch application from the process arguments and, outside macOS, writes a .desktop
 * launcher that starts this executable with --app. createShortcut checks its arguments before it
 * touches the disk, then makes the folder, prepares the texts and saves the file. Each failure
 * returns early with false and a message; success returns true and the path.
 */
#include "desktop_shell.h"

#include "suite/frame/model/apps/app_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

std::optional<QString> DesktopShell::getLaunchApp() { return apps::launchValue(QCoreApplication::arguments()); }

ShortcutResult DesktopShell::createShortcut(const std::optional<QString> &appId, const std::optional<QString> &appLabel,
                                            const QString &applicationsDir)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(appId);
    Q_UNUSED(appLabel);
    Q_UNUSED(applicationsDir);
    return {false, QStringLiteral("Non supporté sur cet OS"), {}};
#else
    if (!appId)
        return {false, QStringLiteral("invalid args `appId` for command `create_shortcut`: command create_shortcut missing required key appId"), {}};
    if (!appLabel)
        return {false, QStringLiteral("invalid args `appLabel` for command `create_shortcut`: command create_shortcut missing required key appLabel"), {}};
    // Has to come before the id is used: it goes unquoted into the Exec line and into the file
    // name.
    if (!apps::isAppId(*appId))
        return {false, QStringLiteral("Application inconnue"), {}};

    const QString folder = applicationsDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
        : applicationsDir;
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("Impossible de créer le dossier %1").arg(folder), {}};

    // The label is free text: keep it on one line so that it cannot add keys to the entry.
    QString label = *appLabel;
    label.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QString executable = QCoreApplication::applicationFilePath();
    QString quoted = executable;
    // Backslashes come first: done after the quotes, this step would double the ones just added.
    // The next line doubles % because it starts a field code in Exec, so 100% becomes 100%%.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    // One arg call with three texts fills them in a single pass, so a %2 inside the label stays as
    // it is.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\" --app=%3\n"
                                         "Icon=nimbeo\nTerminal=false\nCategories=Office;\n")
                              .arg(label, quoted, *appId);

    const QString path = QDir(folder).filePath(QStringLiteral("nimbeo-%1.desktop").arg(*appId));
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier shortcut
    // in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        return {false, QStringLiteral("Impossible d'écrire %1").arg(path), {}};
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return {true, {}, path};
#endif
}

void DesktopShell::exit(int code) { QCoreApplication::exit(code); }
