/*
 * Lays out a fixed table of key names and translated descriptions in a two-column grid, all of it
 * in the constructor. The table is display text only: it binds no key, so a changed shortcut must
 * be changed here as well as where it is handled.
 */
#include "shortcuts_dialog.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace deck {

namespace {

// Both pointers refer to string literals, so copying an entry is cheap and nothing has to be
// freed.
struct Entry
{
    const char16_t *keys; // "+"-joined; a key name in braces is translated
    const char16_t *label;
};

// The title is a translation key, and the entries appear in the order given.
struct Group
{
    const char16_t *title;
    QList<Entry> entries;
};

} // namespace

// The frame is used only during construction and not kept, so the texts stay in the language
// current at that moment.
ShortcutsDialog::ShortcutsDialog(frame::FrameContext &frame, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("deckShortcuts"));
    setWindowTitle(frame.tr(u"deck", u"shortcuts"));
    setMinimumWidth(520);
    const QList<Group> groups{
        {u"groupNavigation",
         {{u"←/→", u"kPrevNext"}, {u"Ctrl+Z", u"kUndo"}, {u"Ctrl+Y", u"kRedo"}, {u"F5", u"kStart"}, {u"{keyEscape}", u"kLeave"}}},
        {u"groupSelection",
         {{u"Ctrl+C", u"kCopy"},
          {u"Ctrl+V", u"kPaste"},
          {u"Ctrl+D", u"kDuplicate"},
          {u"{keyDelete}", u"kDelete"},
          {u"Shift+{keyClick}", u"kMulti"},
          {u"Ctrl+A", u"kSelectAll"}}},
        {u"groupGrouping", {{u"Ctrl+G", u"kGroup"}, {u"Ctrl+Shift+G", u"kUngroup"}}},
        {u"groupPresentation", {{u"L", u"kLaser"}, {u"P", u"kPresenter"}, {u"B", u"kBlack"}, {u"{keySpace}", u"kNext"}}},
        {u"groupInterface", {{u"Ctrl+F", u"kFind"}, {u"?", u"kShortcuts"}, {u"Ctrl+Shift+S", u"kSorter"}}},
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(6);
    auto *title = new QLabel(frame.tr(u"deck", u"shortcuts"));
    title->setProperty("role", "title");
    column->addWidget(title);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    // One counter runs through all groups: the first heading takes row 0, its five entries rows 1
    // to 5, and the next heading row 6.
    int row = 0;
    const QString keyStyle = QStringLiteral("QLabel { background: %1; border: 1px solid %2; border-radius: 4px; padding: 1px 6px; "
                                            "font-family: monospace; font-size: 12px; }")
                                 .arg(frame::theme::background().name(), frame::theme::border().name());
    for (const Group &group : groups) {
        auto *heading = new QLabel(frame.tr(u"deck", QStringView(group.title)));
        heading->setProperty("role", "heading");
        // Later headings get more room above than the first.
        heading->setContentsMargins(0, row ? 10 : 4, 0, 2);
        grid->addWidget(heading, row++, 0, 1, 2);
        for (const Entry &entry : group.entries) {
            QString keys = QString::fromUtf16(entry.keys);
            // "Shift+{keyClick}" keeps "Shift+" and has the braced part replaced. A new braced
            // name must be added to this list too, or it is shown with its braces.
            for (const char16_t *name : {u"keyEscape", u"keyDelete", u"keyClick", u"keySpace"})
                keys.replace(QLatin1Char('{') + QString::fromUtf16(name) + QLatin1Char('}'), frame.tr(u"deck", QStringView(name)));
            auto *key = new QLabel(keys);
            key->setStyleSheet(keyStyle);
            grid->addWidget(key, row, 0, Qt::AlignLeft);
            // The row advances only here, after the key was placed, so both labels share one row.
            grid->addWidget(new QLabel(frame.tr(u"deck", QStringView(entry.label))), row++, 1);
        }
    }
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    auto *close = new QPushButton(frame.tr(u"deck", u"shortcutsClose"));
    close->setObjectName(QStringLiteral("deckShortcutsClose"));
    // Hiding keeps the dialog and its widgets, so the owner can show it again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    column->addSpacing(8);
    column->addWidget(close, 0, Qt::AlignRight);
}

} // namespace deck
