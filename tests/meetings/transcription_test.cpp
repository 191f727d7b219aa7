/*
 * Drives Transcription through a fake recognizer whose signals the tests emit by hand, so no
 * microphone or speech service takes part. Final results flow into the store as segments while
 * unfinished ones form the interim text. An end during a run leads to a new start, unless an error
 * or a language change came first.
 */
#include "suite/meetings/model/meetings_store.h"
#include "suite/meetings/model/transcription.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace meetings;

namespace {

// Records the calls and emits nothing by itself: after a stop() a test has to emit ended() where
// it wants one.
class FakeRecognizer : public SpeechRecognizer
{
public:
    void start(const QString &language) override { starts.append(language); }
    void stop() override { ++stops; }
    QStringList starts;
    int stops = 0;
};

class TranscriptionTest : public ::testing::Test
{
protected:
    MeetingsStore store{nullptr};
    FakeRecognizer recognizer;
    QString speaker = "Marie Curie";
    // Declared last, so it is built after the store, recognizer and speaker it refers to and
    // destroyed before them. The name is fetched through the lambda, so a later change of speaker
    // takes effect on later segments.
    Transcription transcription{store, &recognizer, [this] { return speaker; }};
};

TEST_F(TranscriptionTest, FinalPhrasesBecomeSegmentsAndTheRestIsInterim)
{
    transcription.start();
    EXPECT_EQ(recognizer.starts, QStringList({"fr-FR"}));
    // The first argument is the index of the first changed result; unfinished parts are joined as
    // they come, spaces included.
    Q_EMIT recognizer.resultsChanged(0, {{"bonjour ", false}, {"à tous", false}});
    EXPECT_EQ(transcription.interim(), "bonjour à tous");
    EXPECT_TRUE(store.state().transcriptSegments.isEmpty());
    // A final phrase is trimmed before it is stored, whereas the interim "on " keeps its space.
    Q_EMIT recognizer.resultsChanged(0, {{" bonjour à tous ", true}, {"on ", false}});
    ASSERT_EQ(store.state().transcriptSegments.size(), 1);
    EXPECT_EQ(store.state().transcriptSegments[0].speaker, "Marie Curie");
    EXPECT_EQ(store.state().transcriptSegments[0].text, "bonjour à tous");
    EXPECT_EQ(transcription.interim(), "on ");
    // Results before the first changed one were taken already; blank finals are dropped.
    speaker.clear();
    // Starting at index 1, entry 0 is not stored a second time, "on commence" is added and the
    // blank one dropped: one segment becomes two.
    Q_EMIT recognizer.resultsChanged(1, {{"bonjour à tous", true}, {"on commence", true}, {"  ", true}});
    ASSERT_EQ(store.state().transcriptSegments.size(), 2);
    // An empty speaker name falls back to "Vous".
    EXPECT_EQ(store.state().transcriptSegments[1].speaker, "Vous");
    EXPECT_EQ(transcription.interim(), "");
}

TEST_F(TranscriptionTest, SilenceKeepsListeningOtherErrorsStopAndAnEndRestarts)
{
    transcription.start();
    // Silence changes nothing by itself; the second start comes from the ended() that follows.
    Q_EMIT recognizer.failed("no-speech");
    EXPECT_TRUE(transcription.isRunning());
    Q_EMIT recognizer.ended();
    EXPECT_EQ(recognizer.starts.size(), 2);
    QSignalSpy stopped(&transcription, &Transcription::runningChanged);
    // This error ends the run first, so the next ended() finds nothing to resume and the count
    // stays at 2.
    Q_EMIT recognizer.failed("not-allowed");
    EXPECT_FALSE(transcription.isRunning());
    EXPECT_EQ(stopped.count(), 1);
    Q_EMIT recognizer.ended();
    EXPECT_EQ(recognizer.starts.size(), 2);
}

TEST_F(TranscriptionTest, ChangingTheLanguageRestartsInTheNewOne)
{
    transcription.start();
    transcription.setLanguage("de-DE");
    EXPECT_EQ(recognizer.stops, 1);
    Q_EMIT recognizer.ended(); // the stop's own end is not a reason to restart
    EXPECT_EQ(recognizer.starts, QStringList({"fr-FR"}));
    // The new start comes later through the event loop. The 2000 ms are a limit, not a fixed wait.
    QTRY_COMPARE_WITH_TIMEOUT(recognizer.starts.size(), 2, 2000);
    EXPECT_EQ(recognizer.starts.last(), "de-DE");
}

TEST(Transcription, WithoutARecognizerNothingStarts)
{
    MeetingsStore store(nullptr);
    // A null recognizer and an empty speaker function are accepted; start() then has no effect.
    Transcription transcription(store, nullptr, {});
    EXPECT_FALSE(transcription.isAvailable());
    transcription.start();
    EXPECT_FALSE(transcription.isRunning());
    EXPECT_EQ(recognitionLanguages().front().code, std::string("fr-FR"));
    EXPECT_EQ(recognitionLanguages().size(), 6);
}

} // namespace
