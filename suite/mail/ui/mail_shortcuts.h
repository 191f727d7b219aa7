#pragma once
// The mail page's single-key shortcuts: one key per action, and "g" opening a one-second
// window in which a second key picks a folder.
#include <QDialog>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace mail {

class Text;

// Turns typed characters into actions. Time is passed in so that the chord window is
// crossed in tests without waiting.
class ShortcutReader
{
public:
    static constexpr qint64 kChordMs = 1000;

    // "next", "previous", "archive", "delete", "reply", "forward", "unread", "star",
    // "compose", "help" or "folder:<id>"; empty for "g" itself and for keys that mean nothing.
    QString press(const QString &key, qint64 nowMs);

private:
    std::optional<qint64> m_chordStart;
};

// Reads the keys that reach `page` and hands their actions to `run`, while `enabled`
// says so and no field has the focus. Keys it acts on go no further.
class MailShortcuts : public QObject
{
public:
    MailShortcuts(QWidget &page, std::function<bool()> enabled, std::function<void(const QString &)> run);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_page;
    std::function<bool()> m_enabled;
    std::function<void(const QString &)> m_run;
    ShortcutReader m_reader;
};

// "Raccourcis clavier": the keys in their sections.
class ShortcutsHelpDialog : public QDialog
{
public:
    ShortcutsHelpDialog(const Text &text, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace mail
