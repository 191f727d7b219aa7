/*
 * Feeds a speech recognizer's phrases into the store's transcript and keeps recognition going
 * until it is stopped. m_wanted records whether transcription should run, not whether the
 * recognizer is active at this moment, so a recognizer that ends by itself is restarted while the
 * flag is set. m_switching holds that restart back during a change of language.
 */
#include "transcription.h"

#include "meetings_store.h"

#include <QTimer>

namespace meetings {

QList<RecognitionLanguage> recognitionLanguages()
{
    return {{"fr-FR", "Français"}, {"en-US", "English"}, {"es-ES", "Español"},
            {"de-DE", "Deutsch"},  {"it-IT", "Italiano"}, {"pt-BR", "Português"}};
}

Transcription::Transcription(MeetingsStore &store, SpeechRecognizer *recognizer, std::function<QString()> speaker,
                             QObject *parent)
    : QObject(parent), m_store(store), m_recognizer(recognizer), m_speaker(std::move(speaker))
{
    // Without a recognizer start() returns early, so m_wanted stays false and no other method
    // reaches the null pointer.
    if (!m_recognizer)
        return;
    connect(m_recognizer, &SpeechRecognizer::resultsChanged, this, &Transcription::take);
    connect(m_recognizer, &SpeechRecognizer::failed, this, [this](const QString &error) {
        // Silence isn't treated as a failure: m_wanted stays set, and the ended handler can start
        // the recognizer again.
        if (error != QLatin1String("no-speech"))
            stop();
    });
    connect(m_recognizer, &SpeechRecognizer::ended, this, [this] {
        // A recognizer that gives up on its own is started again while still wanted.
        if (m_wanted && !m_switching)
            m_recognizer->start(m_language);
    });
}

void Transcription::start()
{
    if (!m_recognizer || m_wanted)
        return;
    m_wanted = true;
    m_recognizer->start(m_language);
    Q_EMIT runningChanged(true);
}

void Transcription::stop()
{
    if (!m_wanted)
        return;
    // Cleared before the recognizer stops, or an ended signal sent during stop() would start it
    // again.
    m_wanted = false;
    m_recognizer->stop();
    setInterim({});
    Q_EMIT runningChanged(false);
}

void Transcription::setLanguage(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    if (!m_wanted)
        return;
    // Set before stop() so that the ended handler leaves the restart to the timer below.
    m_switching = true;
    m_recognizer->stop();
    setInterim({});
    QTimer::singleShot(kRestartDelayMs, this, [this] {
        m_switching = false;
        if (m_wanted)
            m_recognizer->start(m_language);
    });
}

void Transcription::take(int firstChanged, const QList<RecognitionResult> &results)
{
    QString interim;
    // With firstChanged 1, result 0 is skipped, so a final phrase already stored isn't added
    // twice.
    for (qsizetype i = qMax(0, firstChanged); i < results.size(); ++i) {
        const RecognitionResult &result = results[i];
        if (result.isFinal) {
            const QString text = result.transcript.trimmed();
            if (text.isEmpty())
                continue;
            const QString speaker = m_speaker ? m_speaker() : QString();
            m_store.addTranscriptSegment(speaker.isEmpty() ? QStringLiteral("Vous") : speaker, text);
        } else {
            interim += result.transcript;
        }
    }
    // When no unfinished phrase is left, this clears the interim text.
    setInterim(interim);
}

void Transcription::setInterim(const QString &text)
{
    if (text == m_interim)
        return;
    m_interim = text;
    Q_EMIT interimChanged(text);
}

} // namespace meetings
