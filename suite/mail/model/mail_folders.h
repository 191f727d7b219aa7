#pragma once
// Folder ids and their names. "starred" and "snoozed" are views, never a message's folder.
#include "mail_records.h"

namespace mail {

namespace mailfolders {

inline constexpr QLatin1StringView inbox{"inbox"};
inline constexpr QLatin1StringView starred{"starred"};
inline constexpr QLatin1StringView sent{"sent"};
inline constexpr QLatin1StringView drafts{"drafts"};
inline constexpr QLatin1StringView archive{"archive"};
inline constexpr QLatin1StringView trash{"trash"};
inline constexpr QLatin1StringView spam{"spam"};
inline constexpr QLatin1StringView snoozed{"snoozed"};
inline constexpr QLatin1StringView scheduled{"scheduled"};

// The seven system folders in the order the folder pane shows them.
QStringList systemFolders();
bool isSystemFolder(const QString &id);
// System name, "Snoozés", "Programmés", the custom folder's name, else the id itself.
QString label(const QString &id, const QList<MailFolder> &customFolders);

} // namespace mailfolders

} // namespace mail
