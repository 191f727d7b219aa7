/*
 * Turns key presses into mail actions and draws the help dialog that lists the keys. An
 * application-wide event filter drops the presses that belong elsewhere, names the key and passes
 * it with the current time to ShortcutReader, whose answer goes to the run callback. The reader
 * keeps what must last between presses: the overrides and the moment a chord was opened. The
 * action table feeds the reader, shortcutKey and the help alike, so a new row works as a key at
 * once and appears in the help if its section is one of those listed there.
 */
#include "mail_shortcuts.h"

#include "mail_ui_common.h"
#include "suite/common/autosave/autosave_clock.h"
#include "suite/frame/ui/widgets/typing_field.h"

#include <QApplication>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace mail {

const QList<ShortcutAction> &shortcutActions()
{
    // A key may appear twice if the chord flags differ: "s" alone is "star", while "g" then "s" is
    // "go-starred". The table is static, so the returned reference stays valid.
    static const QList<ShortcutAction> actions{
        {QStringLiteral("next-email"), QStringLiteral("j"), false, QStringLiteral("keyNext"), QStringLiteral("shortcutsNavigation")},
        {QStringLiteral("prev-email"), QStringLiteral("k"), false, QStringLiteral("keyPrevious"), QStringLiteral("shortcutsNavigation")},
        {QStringLiteral("go-inbox"), QStringLiteral("i"), true, QStringLiteral("keyGoInbox"), QStringLiteral("shortcutsNavigation")},
        {QStringLiteral("go-starred"), QStringLiteral("s"), true, QStringLiteral("keyGoStarred"), QStringLiteral("shortcutsNavigation")},
        {QStringLiteral("go-sent"), QStringLiteral("t"), true, QStringLiteral("keyGoSent"), QStringLiteral("shortcutsNavigation")},
        {QStringLiteral("go-drafts"), QStringLiteral("d"), true, QStringLiteral("keyGoDrafts"), QStringLiteral("shortcutsNavigation")},
        {QStringLiteral("go-archive"), QStringLiteral("a"), true, QStringLiteral("keyGoArchive"), QStringLiteral("shortcutsNavigation")},
        {QStringLiteral("go-trash"), QStringLiteral("b"), true, QStringLiteral("keyGoTrash"), QStringLiteral("shortcutsNavigation")},
        {QStringLiteral("go-spam"), QStringLiteral("p"), true, {}, {}},
        {QStringLiteral("archive"), QStringLiteral("e"), false, QStringLiteral("keyArchive"), QStringLiteral("shortcutsActions")},
        {QStringLiteral("delete"), QStringLiteral("#"), false, QStringLiteral("keyDelete"), QStringLiteral("shortcutsActions")},
        {QStringLiteral("mark-unread"), QStringLiteral("u"), false, QStringLiteral("keyUnread"), QStringLiteral("shortcutsActions")},
        {QStringLiteral("star"), QStringLiteral("s"), false, QStringLiteral("keyStar"), QStringLiteral("shortcutsActions")},
        {QStringLiteral("compose"), QStringLiteral("c"), false, QStringLiteral("keyCompose"), QStringLiteral("shortcutsComposition")},
        {QStringLiteral("reply"), QStringLiteral("r"), false, QStringLiteral("keyReply"), QStringLiteral("shortcutsComposition")},
        {QStringLiteral("forward"), QStringLiteral("f"), false, QStringLiteral("keyForward"), QStringLiteral("shortcutsComposition")},
        {QStringLiteral("help"), QStringLiteral("?"), false, QStringLiteral("keyHelp"), QStringLiteral("shortcutsInterface")},
    };
    return actions;
}

QString shortcutKey(const QString &action, const QMap<QString, QString> &overrides)
{
    // An empty override counts as none: "archive" mapped to an empty string still gives "e".
    if (const auto found = overrides.constFind(action); found != overrides.cend() && !found->isEmpty())
        return *found;
    for (const ShortcutAction &a : shortcutActions())
        if (a.name == action)
            return a.key;
    return {};
}

// Finds the action for a key among the chord actions or among the plain ones, never both. Keys are
// compared exactly, so "J" does not match "j".
QString ShortcutReader::actionFor(const QString &key, bool chord) const
{
    QString fallback;
    for (const ShortcutAction &a : shortcutActions()) {
        if (a.chord != chord)
            continue;
        const auto found = m_overrides.constFind(a.name);
        const bool overridden = found != m_overrides.cend() && !found->isEmpty();
        if (overridden && *found == key)
            return a.name;
        // A default match is only remembered, because a later row may have taken the key by an
        // override. With "archive" moved to "j", the search meets "next-email" first but goes on
        // and returns "archive"; "e" then matches nothing.
        if (!overridden && a.key == key && fallback.isEmpty())
            fallback = a.name;
    }
    return fallback;
}

QString ShortcutReader::press(const QString &key, qint64 nowMs)
{
    // The chord is cleared before the key is looked at, so one "g" serves a single following key,
    // whether or not that key names a folder.
    const std::optional<qint64> chordStart = std::exchange(m_chordStart, std::nullopt);
    // The limit is inclusive: after "g" at 5000 ms, a key at 6000 is still a folder key, and one
    // at 6001 is read on its own.
    if (chordStart && nowMs - *chordStart <= kChordMs)
        // Within the window the key is read as a folder, never as its own action.
        return actionFor(key, true);
    // This lookup comes before the test for "g", so an override that gives "g" to a plain action
    // runs that action and opens no chord.
    if (const QString action = actionFor(key, false); !action.isEmpty())
        return action;
    if (key == QLatin1String("g"))
        m_chordStart = nowMs;
    return {};
}

MailShortcuts::MailShortcuts(QWidget &page, std::function<bool()> enabled, std::function<void(const QString &)> run)
    : QObject(&page), m_page(page), m_enabled(std::move(enabled)), m_run(std::move(run))
{
    // Key events go to the focused child, so a filter on the page alone would miss them. Being a
    // child of the page, this object is destroyed with it, and Qt then drops the filter.
    qApp->installEventFilter(this);
}

bool MailShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    // An application filter also sees objects that are not widgets, such as native windows; the
    // cast below needs them excluded.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Keys reach the page from its own widgets, or from its window while nothing has the focus.
    if (!m_page.isVisible() || widget->window() != m_page.window() || (widget != &m_page && !m_page.isAncestorOf(widget) && widget != m_page.window()))
        return false;
    // The focus widget is tested as well as the receiver, since the two can differ. Each of these
    // early exits leaves an open chord untouched.
    if (QApplication::activeModalWidget() || frame::isTypingField(widget) || frame::isTypingField(QApplication::focusWidget()) || !m_enabled())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shift is not in the mask because many keyboard layouts need it to type "#" or "?".
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = shortcutKeyName(*key);
    if (text.isEmpty())
        return false;
    const QString action = m_reader.press(text, autosave::AutosaveClock::current().nowMs());
    // "g" is consumed although it runs nothing. Left alone, it could travel on to the parent
    // widgets, pass through this filter again and be taken as the second key of its own chord.
    if (action.isEmpty())
        return text == QLatin1String("g");
    m_run(action);
    return true;
}

QString shortcutKeyName(const QKeyEvent &event)
{
    // Backspace and Delete are tested by key code because their text, if any, is a control
    // character, which the printable test below refuses. Space is refused too, as is text longer
    // than one UTF-16 unit.
    if (event.key() == Qt::Key_Backspace)
        return QStringLiteral("Backspace");
    if (event.key() == Qt::Key_Delete)
        return QStringLiteral("Delete");
    const QString text = event.text();
    return text.size() == 1 && text.at(0).isPrint() && !text.at(0).isSpace() ? text : QString();
}

QLabel *keyCap(const Text &text, const QString &key)
{
    const bool named = key == QLatin1String("Backspace") || key == QLatin1String("Delete");
    // The translation key is built from the name, so "Delete" is looked up as "keyCapDelete".
    auto *cap = new QLabel(named ? text(QStringLiteral("keyCap") + key) : key);
    cap->setObjectName(QStringLiteral("keyCap"));
    cap->setAlignment(Qt::AlignCenter);
    cap->setMinimumWidth(24);
    cap->setStyleSheet(QStringLiteral("QLabel#keyCap { border: 1px solid palette(mid); border-radius: 4px; padding: 1px 6px;"
                                      " font-family: monospace; background: palette(alternate-base); }"));
    return cap;
}

ShortcutsHelpDialog::ShortcutsHelpDialog(const Text &text, const QMap<QString, QString> &overrides, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("mailShortcutsHelp"));
    setWindowTitle(text(u"shortcutsTitle"));
    // go-trash and go-spam work but the help keeps to the keys people use most.
    const QStringList sections{QStringLiteral("shortcutsNavigation"), QStringLiteral("shortcutsActions"),
                               QStringLiteral("shortcutsComposition"), QStringLiteral("shortcutsInterface")};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    auto *title = new QLabel(text(u"shortcutsTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    layout->addWidget(title);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(18);
    int column = 0;
    for (const QString &section : sections) {
        auto *box = new QVBoxLayout;
        box->setSpacing(6);
        auto *heading = new QLabel(text(section));
        heading->setStyleSheet(QStringLiteral("font-weight: 600; color: palette(placeholder-text);"));
        box->addWidget(heading);
        for (const ShortcutAction &action : shortcutActions()) {
            // "go-spam" has an empty section and so matches none of the headings; "go-trash" has a
            // real one and must be excluded by name.
            if (action.section != section || action.name == QLatin1String("go-trash"))
                continue;
            auto *row = new QHBoxLayout;
            row->addWidget(new QLabel(text(action.label)), 1);
            if (action.chord)
                row->addWidget(keyCap(text, QStringLiteral("g")));
            row->addWidget(keyCap(text, shortcutKey(action.name, overrides)));
            box->addLayout(row);
        }
        box->addStretch(1);
        // Two sections fit on a grid row: the third, with column at 2, lands in row 1, column 0.
        grid->addLayout(box, column / 2, column % 2);
        ++column;
    }
    layout->addLayout(grid);
    auto *footer = new QLabel(text(u"shortcutsFooter", {{QStringLiteral("key"), shortcutKey(QStringLiteral("help"), overrides)}}));
    footer->setObjectName(QStringLiteral("shortcutsFooter"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(QStringLiteral("color: palette(placeholder-text);"));
    layout->addWidget(footer);
    m_helpKey = shortcutKey(QStringLiteral("help"), overrides);
    resize(620, sizeHint().height());
}

void ShortcutsHelpDialog::keyPressEvent(QKeyEvent *event)
{
    // The page's filter ignores keys sent to another window, so the dialog must handle its own
    // closing key. m_helpKey is never empty, as "help" has a default, so a press with no name,
    // such as Escape, cannot match and reaches QDialog.
    if (shortcutKeyName(*event) == m_helpKey)
        close();
    else
        QDialog::keyPressEvent(event);
}

} // namespace mail
