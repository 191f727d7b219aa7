#pragma once
// The entries of the "/" command menu and how typed text filters them.
#include <QList>
#include <QString>
#include <optional>

namespace writer {

struct SlashCommand
{
    QString id; // paragraph, heading1 … drawing
    QString title;
    QString description;
    QString icon;
};

const QList<SlashCommand> &slashCommands();
// Entries whose title or description contains the filter (case-insensitive), at most
// ten, in table order.
QList<SlashCommand> filterSlashCommands(const QString &filter);
// The same over another list (the entries in another language).
QList<SlashCommand> filterSlashCommands(const QList<SlashCommand> &commands, const QString &filter);

// The filter typed after a "/" that opens the menu: the slash stands at the start of the
// text before the caret or after a space, and no space follows it. nullopt otherwise.
struct SlashQuery
{
    int slashIndex = 0; // in the text before the caret
    QString filter;
};
std::optional<SlashQuery> slashQuery(const QString &textBeforeCaret);

} // namespace writer
