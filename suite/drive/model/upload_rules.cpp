/*
 * Decides from size, MIME type and last extension whether a file may be uploaded, words the
 * refusals in French, and cleans names for saving. uploadRefusal() stops at the first check that
 * fails and returns its message; DriveUploads::add() gathers these into the list that
 * refusalsMessage() can join.
 */
#include "upload_rules.h"

#include <QSet>
#include <cmath>

namespace drive {

namespace {

const QSet<QString> &refusedMimeTypes()
{
    // Built on the first call and shared afterwards. Entries must be lower case, because the type
    // is lowered before the lookup.
    static const QSet<QString> types = {
        QStringLiteral("text/html"), QStringLiteral("application/xhtml+xml"), QStringLiteral("image/svg+xml"),
        QStringLiteral("application/javascript"), QStringLiteral("application/x-javascript"), QStringLiteral("text/javascript"),
        QStringLiteral("application/wasm"), QStringLiteral("application/x-msdownload"), QStringLiteral("application/x-msdos-program"),
        QStringLiteral("application/x-sh"), QStringLiteral("application/x-shellscript"), QStringLiteral("application/x-bat"),
        QStringLiteral("application/x-msi")};
    return types;
}

const QSet<QString> &refusedExtensions()
{
    // Lower case and without the dot, to match what uploadRefusal() cuts from the name. The docm,
    // xlsm and pptm entries have no counterpart among the refused MIME types.
    static const QSet<QString> extensions = {
        QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("xhtml"), QStringLiteral("svg"), QStringLiteral("js"),
        QStringLiteral("mjs"), QStringLiteral("cjs"), QStringLiteral("exe"), QStringLiteral("dll"), QStringLiteral("msi"),
        QStringLiteral("bat"), QStringLiteral("cmd"), QStringLiteral("com"), QStringLiteral("scr"), QStringLiteral("sh"),
        QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("ps1"), QStringLiteral("jar"), QStringLiteral("app"),
        QStringLiteral("apk"), QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("vbs"), QStringLiteral("wsf"),
        QStringLiteral("wsh"), QStringLiteral("docm"), QStringLiteral("xlsm"), QStringLiteral("pptm")};
    return extensions;
}

} // namespace

QString uploadRefusal(const QString &name, const QString &mimeType, qint64 size)
{
    // Exactly 100 MiB is still accepted. A file of 157286400 bytes is reported as 150 Mo.
    if (size > kMaxUploadBytes) {
        const qint64 mib = std::llround(double(size) / (1024.0 * 1024.0));
        return QStringLiteral("Le fichier fait %1 Mo (max 100 Mo).").arg(mib);
    }
    if (size <= 0)
        return QStringLiteral("Fichier vide.");
    const QString mime = mimeType.toLower();
    if (refusedMimeTypes().contains(mime))
        return QStringLiteral("Type de fichier non autorisé (%1).").arg(mime);
    // "Setup.EXE" is looked up as "exe". A name without a dot skips this check and rests on its
    // MIME type.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        const QString ext = name.mid(dot + 1).toLower();
        if (refusedExtensions().contains(ext))
            return QStringLiteral("Extension .%1 non autorisée pour des raisons de sécurité.").arg(ext);
    }
    return {};
}

QString refusalsMessage(const QList<Refusal> &refusals)
{
    QStringList lines;
    // An empty message is shown as "erreur", so a refused file still gets a complete line.
    for (const Refusal &r : refusals)
        lines.append(r.name + QStringLiteral(" : ") + (r.message.isEmpty() ? QStringLiteral("erreur") : r.message));
    return QStringLiteral("Fichiers refusés :\n\n") + lines.join(u'\n');
}

QString safeFileName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (QChar c : name) {
        // Each character is replaced one for one, so "a/b:c" becomes "a_b_c".
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control || c == QChar(0))
            safe.append(u'_');
        else
            safe.append(c);
    }
    // Trimmed before the dots are removed, otherwise the space in " .profile" would shield its
    // dot.
    safe = safe.trimmed();
    while (safe.startsWith(u'.'))
        safe.remove(0, 1);
    return safe.isEmpty() ? QStringLiteral("fichier") : safe.left(200);
}

} // namespace drive
