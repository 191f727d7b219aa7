#pragma once
// Puts a verified program in place of the installed one in a single rename, so that a
// failure at any point leaves the installed program as it was.
#include <QByteArray>
#include <QString>

namespace updater {

// Empty on success, else what went wrong. The new file keeps the old one's permissions.
QString replaceProgram(const QString &programPath, const QByteArray &program);

// The file an update replaces: the running executable, or the image it was started from.
QString installedProgramPath();

} // namespace updater
