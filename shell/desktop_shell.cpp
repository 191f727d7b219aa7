/*
 * Creates desktop shortcuts, reads the launch application and ends the event loop. A shortcut goes
 * from checks to files: the arguments are validated, the folder is made, the icon is installed,
 * the paths are escaped, and the entry is saved. Failures come back as a ShortcutResult with a
 * message, and a missing icon does not stop the entry. On macOS creation is refused outright.
 */
#include "desktop_shell.h"

#include "suite/frame/model/apps/app_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#ifndef Q_OS_MACOS
namespace {

// One argument of an Exec line: quoted, with the quoting's escapes, then the escapes of
// the entry's string values, and % doubled. A line break cannot be written.
std::optional<QString> execArgument(const QString &argument)
{
    if (argument.contains(QLatin1Char('\n')) || argument.contains(QLatin1Char('\r')))
        return std::nullopt;
    QString quoted;
    for (const QChar c : argument) {
        // These four characters are special inside double quotes. The replacement after the loop
        // doubles every backslash, including those added here, so it must come second: $ becomes
        // \$ and then \\$, while a single backslash ends up as four.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted.append(QLatin1Char('\\'));
        quoted.append(c);
    }
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The application icon beside the user's other icons, for the entries that name it.
std::optional<QString> installIcon(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("nimbeo.svg"));
    QFile source(QStringLiteral(":/app/nimbeo.svg"));
    QSaveFile file(path);
    // The conditions run from left to right, so the folder exists before the file is opened in it.
    // QSaveFile replaces an existing icon only at commit(), and a failure before that leaves the
    // old one in place.
    if (!QDir().mkpath(folder) || !source.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly)
        || file.write(source.readAll()) < 0 || !file.commit())
        return std::nullopt;
    // The caller's folder contains "..", which is resolved here so that the entry names a plain
    // path.
    return QDir::cleanPath(path);
}

} // namespace
#endif

std::optional<QString> DesktopShell::getLaunchApp() { return frame::apps::launchValue(QCoreApplication::arguments()); }

ShortcutResult DesktopShell::createShortcut(const std::optional<QString> &appId, const std::optional<QString> &appLabel,
                                            const QString &dataDir, const QString &applicationsDir)
{
#ifdef Q_OS_MACOS
    Q_UNUSED(appId);
    Q_UNUSED(appLabel);
    Q_UNUSED(dataDir);
    Q_UNUSED(applicationsDir);
    return {false, QStringLiteral("Non supporté sur cet OS"), {}};
#else
    if (!appId)
        return {false, QStringLiteral("invalid args `appId` for command `create_shortcut`: command create_shortcut missing required key appId"), {}};
    if (!appLabel)
        return {false, QStringLiteral("invalid args `appLabel` for command `create_shortcut`: command create_shortcut missing required key appLabel"), {}};
    // Checked before anything is written, because the id goes into the file name and the Exec line
    // below without escaping.
    if (!frame::apps::isAppId(*appId))
        return {false, QStringLiteral("Application inconnue"), {}};

    const QString folder = applicationsDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
        : applicationsDir;
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("Impossible de créer le dossier %1").arg(folder), {}};

    // Climbs from the applications folder to its sibling icons folder: share/applications leads to
    // share/icons/hicolor/scalable/apps.
    const std::optional<QString> icon = installIcon(QDir(folder).absoluteFilePath(QStringLiteral("../icons/hicolor/scalable/apps")));
    const std::optional<QString> program = execArgument(QCoreApplication::applicationFilePath());
    // Made absolute because the entry will be started from some other working directory.
    const std::optional<QString> data = execArgument(QDir(dataDir).absolutePath());
    if (!program || !data)
        return {false, QStringLiteral("Chemin impossible à écrire dans un raccourci"), {}};
    // The label is free text: keep it on one line so that it cannot add keys to the entry.
    QString label = *appLabel;
    label.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // All values go into a single arg() call, which substitutes in one pass: a "%1" inside the
    // label or a path stays as it is. Without an installed icon, the entry falls back to the bare
    // name "nimbeo", to be looked up in the icon theme.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 --data-dir %3 --app=%4\n"
                                         "Icon=%5\nTerminal=false\nCategories=Office;\n")
                              .arg(label, *program, *data, *appId, icon.value_or(QStringLiteral("nimbeo")));

    // The name depends only on the application, so creating its shortcut again replaces the
    // earlier entry, even one for another data folder.
    const QString path = QDir(folder).filePath(QStringLiteral("nimbeo-%1.desktop").arg(*appId));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        return {false, QStringLiteral("Impossible d'écrire %1").arg(path), {}};
    // Adds the owner's execute bit to the existing permissions, since some desktops will not
    // launch an entry without it. The result is not checked: the entry is already written and
    // still reported as created.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return {true, {}, path};
#endif
}

void DesktopShell::exit(int code) { QCoreApplication::exit(code); }
