/*
 * Maps folder ids to the French names shown to the user. One table drives the system folder list,
 * the membership test and the first step of name lookup, so a new row there changes all three
 * together.
 */
#include "mail_folders.h"

namespace mail {

namespace mailfolders {

namespace {

struct Named
{
    QLatin1StringView id;
    const char16_t *name;
};

constexpr Named systemNames[] = {
    {inbox, u"Boîte de réception"}, {starred, u"Importants"}, {sent, u"Envoyés"}, {drafts, u"Brouillons"},
    {archive, u"Archive"},          {trash, u"Corbeille"},    {spam, u"Spam"},
};

} // namespace

QStringList systemFolders()
{
    QStringList ids;
    for (const Named &named : systemNames)
        ids.append(named.id);
    return ids;
}

bool isSystemFolder(const QString &id)
{
    for (const Named &named : systemNames)
        if (id == named.id)
            return true;
    return false;
}

// Fixed names are tried first, so a custom folder that reuses a built-in id never shows its own
// name.
QString label(const QString &id, const QList<MailFolder> &customFolders)
{
    for (const Named &named : systemNames)
        if (id == named.id)
            return QString::fromUtf16(named.name);
    if (id == snoozed)
        return QStringLiteral("Snoozés");
    if (id == scheduled)
        return QStringLiteral("Programmés");
    for (const MailFolder &folder : customFolders)
        if (folder.id == id)
            return folder.name;
    return id;
}

} // namespace mailfolders

} // namespace mail
