#pragma once
// The "/" command menu shown under the caret: entries filtered by what follows the slash,
// one highlighted, moved with the arrows (wrapping) and run with Enter or a click.
#include "suite/writer/model/slash_commands.h"

#include <QFrame>

class QVBoxLayout;

namespace writer {

// The commands with their titles and descriptions in the Writer's language.
QList<SlashCommand> shownSlashCommands();

class SlashMenu : public QFrame
{
    Q_OBJECT
public:
    explicit SlashMenu(QWidget *parent = nullptr);

    // The highlight returns to the first entry whenever the list changes.
    void setEntries(const QList<SlashCommand> &entries);
    const QList<SlashCommand> &entries() const { return m_entries; }
    int highlighted() const { return m_highlight; }
    void moveHighlight(int delta);
    void setDark(bool dark);

Q_SIGNALS:
    void chosen(const QString &id);

private:
    void rebuild();

    QList<SlashCommand> m_entries;
    int m_highlight = 0;
    bool m_dark = false;
    QVBoxLayout *m_rows;
};

} // namespace writer
