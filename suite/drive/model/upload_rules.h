#pragma once
// What Drive accepts as an upload, and the names it saves contents under.
#include <QList>
#include <QString>

namespace drive {

inline constexpr qint64 kMaxUploadBytes = 100LL * 1024 * 1024;

// The refusal message, or empty when the file is accepted.
QString uploadRefusal(const QString &name, const QString &mimeType, qint64 size);

struct Refusal
{
    QString name, message;
};
// "Fichiers refusés :", a blank line, then "name : message" per file.
QString refusalsMessage(const QList<Refusal> &refusals);

// A name safe to propose in a save dialog: no folder parts, no control characters, no
// leading dots; "fichier" when nothing is left.
QString safeFileName(const QString &name);

} // namespace drive
