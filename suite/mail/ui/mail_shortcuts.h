#pragma once
// The mail page's single-key shortcuts: one key per action, and "g" opening a one-second
// window in which a second key picks a folder. The person may give any action another key.
#include <QDialog>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QWidget;

namespace mail {

class Text;

// One action a key can run. `name` is the action's name in the stored overrides; a chord
// action's key is the one typed after "g".
struct ShortcutAction
{
    QString name;
    QString key;
    bool chord = false;
    QString label;   // translation key; empty for an action no list shows
    QString section; // help dialog section
};

// Every action with its own key, in the order the lists show them.
const QList<ShortcutAction> &shortcutActions();
// The key that runs `action` once the overrides are applied ("Backspace", "Delete" or one character).
QString shortcutKey(const QString &action, const QMap<QString, QString> &overrides);

// Turns typed characters into actions. Time is passed in so that the chord window is
// crossed in tests without waiting.
class ShortcutReader
{
public:
    static constexpr qint64 kChordMs = 1000;

    // An overridden key runs its action only: the action's own key stops working, and an
    // action whose key was taken by an override gives way to it.
    void setOverrides(const QMap<QString, QString> &overrides) { m_overrides = overrides; }

    // The action's name ("next-email", "go-inbox"…); empty for "g" itself and for keys
    // that mean nothing.
    QString press(const QString &key, qint64 nowMs);

private:
    QString actionFor(const QString &key, bool chord) const;

    QMap<QString, QString> m_overrides;
    std::optional<qint64> m_chordStart;
};

// Reads the keys that reach `page` and hands their actions to `run`, while `enabled`
// says so and no field has the focus. Keys it acts on go no further.
class MailShortcuts : public QObject
{
public:
    MailShortcuts(QWidget &page, std::function<bool()> enabled, std::function<void(const QString &)> run);
    void setOverrides(const QMap<QString, QString> &overrides) { m_reader.setOverrides(overrides); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_page;
    std::function<bool()> m_enabled;
    std::function<void(const QString &)> m_run;
    ShortcutReader m_reader;
};

// The name a key press has in the overrides: one printable character, "Backspace" or
// "Delete"; empty for any other key.
QString shortcutKeyName(const QKeyEvent &event);
// A key shown as a key cap; "Backspace" and "Delete" in the interface's words.
QLabel *keyCap(const Text &text, const QString &key);

// "Raccourcis clavier": the keys in their sections.
class ShortcutsHelpDialog : public QDialog
{
public:
    ShortcutsHelpDialog(const Text &text, const QMap<QString, QString> &overrides, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_helpKey;
};

} // namespace mail
