#pragma once
// One assistant panel's answer: a prompt sent as one user message with the settings' key
// and model, the streamed text, the failure or the request for a key. A new prompt
// abandons the running one.
#include <QObject>
#include <QString>

namespace frame {

class AiService;
class AiSettingsStore;

class AiAnswer : public QObject
{
    Q_OBJECT
public:
    AiAnswer(AiService &ai, const AiSettingsStore &settings, QObject *parent = nullptr);

    // False when no key is set: message() then asks for one and showConfiguration() is true.
    bool ask(const QString &prompt);
    // Stops the running request; what has arrived stays.
    void cancel();
    // Forgets the answer or the error (and abandons a running request).
    void clear();

    bool busy() const { return m_busy; }
    const QString &answer() const { return m_answer; }
    // The error, the no-key text, "Génération en cours…" before the first piece, or the answer.
    QString message() const;
    bool failed() const { return !m_error.isEmpty(); }
    bool showConfiguration() const { return m_showConfiguration; }

    static QString noKeyText();

Q_SIGNALS:
    void changed();

private:
    AiService &m_ai;
    const AiSettingsStore &m_settings;
    QString m_answer;
    QString m_error;
    bool m_busy = false;
    bool m_showConfiguration = false;
};

} // namespace frame
