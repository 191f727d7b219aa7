#pragma once
// Live transcription of the meeting into the store's transcript, on a speech recognizer
// of the platform. Results arrive as the recognizer's current list of phrases: final
// phrases become segments, the others are the interim text still being spoken.
#include <QObject>
#include <QStringList>
#include <functional>

namespace meetings {

class MeetingsStore;

struct RecognitionLanguage
{
    const char *code;
    const char *label;
};
// "fr-FR" first: the default.
QList<RecognitionLanguage> recognitionLanguages();

struct RecognitionResult
{
    QString transcript;
    bool isFinal = false;
};

// Continuous recognition with interim results.
class SpeechRecognizer : public QObject
{
    Q_OBJECT
public:
    virtual void start(const QString &language) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    // The recognizer's results from firstChanged onward changed.
    void resultsChanged(int firstChanged, const QList<RecognitionResult> &results);
    // "no-speech", "not-allowed", "network" …
    void failed(const QString &error);
    // The recognizer stopped (by itself or after stop()).
    void ended();
};

class Transcription : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRestartDelayMs = 200;

    // recognizer may be null: the platform has none. speaker gives the segments' speaker.
    Transcription(MeetingsStore &store, SpeechRecognizer *recognizer, std::function<QString()> speaker,
                  QObject *parent = nullptr);

    bool isAvailable() const { return m_recognizer != nullptr; }
    bool isRunning() const { return m_wanted; }
    QString language() const { return m_language; }
    QString interim() const { return m_interim; }

    void start();
    void stop();
    void setLanguage(const QString &language);

Q_SIGNALS:
    void runningChanged(bool running);
    void interimChanged(const QString &text);

private:
    void take(int firstChanged, const QList<RecognitionResult> &results);
    void setInterim(const QString &text);

    MeetingsStore &m_store;
    SpeechRecognizer *m_recognizer;
    std::function<QString()> m_speaker;
    QString m_language = QStringLiteral("fr-FR");
    QString m_interim;
    bool m_wanted = false;
    bool m_switching = false;
};

} // namespace meetings
