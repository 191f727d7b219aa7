/*
 * Shows the slash commands as a column of buttons, rebuilt from scratch on each change. New
 * entries, a moved highlight and a theme switch each store their value and then call rebuild,
 * which reads all three. A click leaves through the chosen signal with the command's id, and
 * running the command is left to the listener.
 */
#include "slash_menu.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/frame/ui/widgets/layouts.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace writer {

QList<SlashCommand> shownSlashCommands()
{
    QList<SlashCommand> shown = slashCommands();
    for (SlashCommand &command : shown) {
        command.title = frenchText(command.title);
        command.description = frenchText(command.description);
    }
    return shown;
}

SlashMenu::SlashMenu(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("writerSlashMenu"));
    setAttribute(Qt::WA_StyledBackground);
    // The menu and its rows refuse keyboard focus, so the caret stays in the editor and typing
    // goes on while the menu is open.
    setFocusPolicy(Qt::NoFocus);
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(6, 6, 6, 6);
    m_rows->setSpacing(1);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(15, 23, 42, 60));
    setGraphicsEffect(shadow);
    setFixedWidth(300);
    hide();
}

void SlashMenu::setEntries(const QList<SlashCommand> &entries)
{
    m_entries = entries;
    m_highlight = 0;
    rebuild();
}

void SlashMenu::moveHighlight(int delta)
{
    if (m_entries.isEmpty())
        return;
    const int n = int(m_entries.size());
    // In C++ the remainder keeps the sign of the dividend, hence the added n. With 5 entries,
    // going up from 0 gives -1 % 5 = -1, then 4, the last row.
    m_highlight = ((m_highlight + delta) % n + n) % n;
    rebuild();
}

void SlashMenu::setDark(bool dark)
{
    m_dark = dark;
    rebuild();
}

void SlashMenu::rebuild()
{
    frame::clearLayout(m_rows);
    setStyleSheet(QStringLiteral("#writerSlashMenu { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                 "QPushButton { text-align: left; border: none; border-radius: 6px; padding: 0; background: transparent; }"
                                 "QPushButton[active=\"true\"] { background: %3; }")
                      .arg(m_dark ? QStringLiteral("#1e293b") : QStringLiteral("#ffffff"),
                           m_dark ? QStringLiteral("#334155") : QStringLiteral("#e2e8f0"),
                           m_dark ? QStringLiteral("#334155") : QStringLiteral("#eff6ff")));
    for (int i = 0; i < m_entries.size(); ++i) {
        const SlashCommand &entry = m_entries[i];
        auto *row = new QPushButton;
        row->setObjectName(QStringLiteral("slash_") + entry.id);
        row->setFocusPolicy(Qt::NoFocus);
        // The style sheet finds the highlighted row through this property. It is set while the row
        // is new, so no restyling of an existing button is needed.
        row->setProperty("active", i == m_highlight);
        row->setFixedHeight(44);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 4, 8, 4);
        auto *icon = new QLabel(entry.icon);
        icon->setFixedSize(32, 32);
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px; font-weight: 600; color: %2;")
                                .arg(m_dark ? QStringLiteral("#0f172a") : QStringLiteral("#f1f5f9"),
                                     m_dark ? QStringLiteral("#cbd5e1") : QStringLiteral("#334155")));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *title = new QLabel(entry.title);
        title->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 13px;"));
        auto *description = new QLabel(entry.description);
        description->setProperty("role", "muted");
        description->setStyleSheet(QStringLiteral("font-size: 11px;"));
        texts->addWidget(title);
        texts->addWidget(description);
        line->addWidget(icon);
        line->addLayout(texts, 1);
        // The lambda needs its own copy of the id, because entry refers into m_entries, which
        // setEntries replaces.
        const QString id = entry.id;
        connect(row, &QPushButton::clicked, this, [this, id] { Q_EMIT chosen(id); });
        m_rows->addWidget(row);
    }
    // The width is fixed, so this fits the height to the number of rows.
    adjustSize();
}

} // namespace writer
