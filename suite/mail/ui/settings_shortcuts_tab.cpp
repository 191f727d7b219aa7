// "Raccourcis": each action with its key; clicking a key waits for the one to use instead.
#include "mail_shortcuts.h"
#include "mail_ui_common.h"
#include "settings_form.h"
#include "settings_tabs.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/mail/model/mail_settings.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mail::settingstabs {

namespace {

// Shows the action's key; once clicked, the next key typed becomes its key. Escape, or
// the focus going elsewhere, gives up.
class KeyCaptureButton : public QPushButton
{
public:
    // Keeps text by reference, so it must outlive the button, while the key and the callback are
    // held by value. The closing setWaiting(false) is what writes the first label.
    KeyCaptureButton(const Text &text, const QString &key, std::function<void(const QString &)> captured)
        : m_text(text), m_key(key), m_captured(std::move(captured))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumWidth(110);
        connect(this, &QPushButton::clicked, this, [this] { setWaiting(true); });
        setWaiting(false);
    }

    bool waiting() const { return m_waiting; }

protected:
    // Outside a wait this is an ordinary button. During one, Escape ends the wait and keeps the
    // old key, a key that has no name or comes with Ctrl, Alt or Meta is swallowed and the wait
    // goes on, and another key ends it and goes to the callback. Shift is not in the mask, so a
    // shifted key is taken under the name shortcutKeyName gives it.
    void keyPressEvent(QKeyEvent *event) override
    {
        // Space has to reach QPushButton here, since that is how the keyboard clicks the button
        // and starts a wait.
        if (!m_waiting)
            return QPushButton::keyPressEvent(event);
        if (event->key() == Qt::Key_Escape) {
            setWaiting(false);
            return;
        }
        const QString key = shortcutKeyName(*event);
        if (key.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return; // Shift and other keys alone are not a choice yet
        setWaiting(false);
        // Comes last because the tab's callback stores the key and rebuilds the list this button
        // stands in. m_key stays as it was: the new key appears on the button the rebuild creates.
        m_captured(key);
    }

    // Tab ends up here too: QWidget moves the focus with it before keyPressEvent is called, so it
    // cancels the wait and cannot be captured.
    void focusOutEvent(QFocusEvent *event) override
    {
        setWaiting(false);
        QPushButton::focusOutEvent(event);
    }

    // Inside a dialog Escape would close it: while waiting it only cancels the capture.
    bool event(QEvent *event) override
    {
        // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes
        // the key arrive as a normal key press, so one already bound to a shortcut can still be
        // captured.
        if (event->type() == QEvent::ShortcutOverride && m_waiting) {
            event->accept();
            return true;
        }
        return QPushButton::event(event);
    }

private:
    void setWaiting(bool waiting)
    {
        m_waiting = waiting;
        // These two names are looked up as texts, "Backspace" under keyCapBackspace; other names
        // are shown as they are.
        const bool named = m_key == QLatin1String("Backspace") || m_key == QLatin1String("Delete");
        setText(waiting ? m_text(u"setKeyWaiting") : named ? m_text(QStringLiteral("keyCap") + m_key) : m_key);
        setStyleSheet(waiting ? QStringLiteral("border: 1px solid palette(highlight); font-style: italic;")
                              : QStringLiteral("font-family: monospace;"));
    }

    const Text &m_text;
    QString m_key;
    std::function<void(const QString &)> m_captured;
    bool m_waiting = false;
};

// Holds no copy of the keys: a change goes to the store first, then rebuild() reads the store
// again and makes new rows.
class ShortcutsTab : public QWidget
{
public:
    ShortcutsTab(const Text &text, MailSettingsStore &settings) : m_text(text), m_settings(settings)
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout *content = nullptr;
        outer->addWidget(settingsform::page(content));
        auto *top = new QHBoxLayout;
        auto *toggle = settingsform::toggle(settings.settings().shortcutsEnabled, QStringLiteral("shortcutsSwitch"), [this](bool on) {
            m_settings.set([on](MailSettings &m) { m.shortcutsEnabled = on; });
        });
        top->addWidget(toggle);
        top->addWidget(new QLabel(text(u"setShortcutsSwitch")), 1);
        m_reset = textButton(QStringLiteral("rotate-ccw"), text(u"setShortcutsReset"), QStringLiteral("shortcutsReset"));
        m_reset->setToolTip(text(u"setShortcutsResetHint"));
        connect(m_reset, &QPushButton::clicked, this, [this] {
            m_settings.resetKeybindingOverrides();
            rebuild();
        });
        top->addWidget(m_reset);
        content->addLayout(top);
        content->addWidget(settingsform::hint(text(u"setShortcutsHint")));
        m_list = new QVBoxLayout;
        m_list->setSpacing(4);
        content->addLayout(m_list);
        content->addStretch(1);
        // Has to follow the creation of m_reset and m_list, which rebuild() uses without a null
        // check.
        rebuild();
    }

private:
    void rebuild()
    {
        frame::clearLayout(m_list);
        const QMap<QString, QString> &overrides = m_settings.settings().keybindingOverrides;
        // With no override there is nothing to reset. As rebuild() runs after a capture and after
        // a reset, the button follows both.
        m_reset->setEnabled(!overrides.isEmpty());
        // The order here is the order on screen. An action whose section, once mapped below, is
        // none of these three gets no row, nor does one with an empty label.
        for (const QString &section : {QStringLiteral("shortcutsNavigation"), QStringLiteral("shortcutsActions"), QStringLiteral("shortcutsInterface")}) {
            m_list->addWidget(settingsform::heading(m_text(section)));
            for (const ShortcutAction &action : shortcutActions()) {
                // Writing keys join the actions here: the list has no section of its own for them.
                const QString shownIn = action.section == QLatin1String("shortcutsComposition") ? QStringLiteral("shortcutsActions") : action.section;
                if (action.label.isEmpty() || shownIn != section)
                    continue;
                auto *row = new QWidget;
                row->setObjectName(QStringLiteral("shortcut_") + action.name);
                auto *line = new QHBoxLayout(row);
                line->setContentsMargins(0, 0, 0, 0);
                line->addWidget(new QLabel(m_text(action.label)), 1);
                // A chord is shown as a fixed "g" followed by the action's own key; only that
                // second key can be changed.
                if (action.chord)
                    line->addWidget(keyCap(m_text, QStringLiteral("g")));
                // The name is copied into the callback because the loop variable is gone by the
                // time a key is typed.
                auto *key = new KeyCaptureButton(m_text, shortcutKey(action.name, overrides), [this, name = action.name](const QString &typed) {
                    m_settings.setKeybindingOverride(name, typed);
                    rebuild();
                });
                key->setObjectName(QStringLiteral("keyButton"));
                line->addWidget(key);
                m_list->addWidget(row);
            }
        }
    }

    const Text &m_text;
    MailSettingsStore &m_settings;
    QPushButton *m_reset = nullptr;
    QVBoxLayout *m_list = nullptr;
};

} // namespace

// The tab comes back without a parent, for the caller to place. It keeps references to text and
// settings, so both must outlive it.
QWidget *shortcuts(const Text &text, MailSettingsStore &settings)
{
    return new ShortcutsTab(text, settings);
}

} // namespace mail::settingstabs
