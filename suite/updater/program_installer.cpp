#include "program_installer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

namespace updater {

QString replaceProgram(const QString &programPath, const QByteArray &program)
{
    const QFileInfo target(programPath);
    if (programPath.isEmpty() || target.isDir())
        return QStringLiteral("Emplacement du programme inconnu");
    const QFile::Permissions permissions = target.exists()
        ? QFile::permissions(programPath)
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Written beside the program, then renamed over it: never a half-written program.
    QSaveFile file(programPath);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Impossible d'écrire le programme : %1").arg(file.errorString());
    if (file.write(program) != program.size() || !file.setPermissions(permissions)) {
        // Not committed: the temporary file goes away with `file`.
        return QStringLiteral("Impossible d'écrire le programme : %1").arg(file.errorString());
    }
    if (!file.commit())
        return QStringLiteral("Impossible de remplacer le programme : %1").arg(file.errorString());
    return {};
}

QString installedProgramPath()
{
    // A single-file image replaces itself, not the copy it unpacked to run.
    const QString image = qEnvironmentVariable("APPIMAGE");
    return image.isEmpty() ? QCoreApplication::applicationFilePath() : image;
}

} // namespace updater
