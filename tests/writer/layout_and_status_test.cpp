// Page settings with their defaults, the status bar figures, the "/" menu filter and the recovery journal.
#include "suite/frame/model/store/key_value_store.h"
#include "suite/writer/model/page_settings.h"
#include "suite/writer/model/recovery_journal.h"
#include "suite/writer/model/slash_commands.h"
#include "suite/writer/model/status_metrics.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace writer;

namespace {

// Text that does not parse gives an empty object rather than a failure, so a typo in a literal
// would quietly turn a test into one of the defaults.
QJsonObject parse(const char *text) { return QJsonDocument::fromJson(text).object(); }

} // namespace

TEST(PageSettings, AbsentRecordReadsAsA4PortraitWith25mmMargins)
{
    // The expected pixels match whole millimetres at 96 pixels per inch, rounded to the nearest:
    // 210 / 25.4 * 96 = 793.7 gives 794, and 297 / 25.4 * 96 = 1122.52 gives 1123.
    const PageSettings s = PageSettings::fromJson(QJsonValue::Undefined);
    EXPECT_EQ(s.cardWidthPx(), 794);
    EXPECT_EQ(s.cardHeightPx(), 1123);
    EXPECT_EQ(s.margins, (PageMargins{25, 25, 25, 25}));
    EXPECT_EQ(s.columns, 1);
    EXPECT_EQ(s.themeId(), QStringLiteral("defaut"));
    EXPECT_EQ(s.grid(), QStringLiteral("none"));
    EXPECT_FALSE(s.backgroundColor || s.pageBorder || s.watermark);
}

TEST(PageSettings, SizesAndOrientations)
{
    struct Case { const char *json; int width; int height; };
    // Landscape swaps the two sides, so Letter's longer one becomes the width. The figures fit
    // sizes in whole millimetres: 279 mm gives 1054 px, where an exact 11 inches would give 1056.
    const Case cases[] = {
        {R"({"size":"Letter","orientation":"landscape"})", 1054, 816},
        {R"({"size":"A5"})", 559, 794},
        {R"({"size":"Legal"})", 816, 1346},
        {R"({"size":"B7"})", 794, 1123}, // unknown reads as A4
    };
    for (const Case &c : cases) {
        const PageSettings s = PageSettings::fromJson(parse(c.json));
        EXPECT_EQ(s.cardWidthPx(), c.width) << c.json;
        EXPECT_EQ(s.cardHeightPx(), c.height) << c.json;
    }
}

TEST(PageSettings, PartialRecordOverlaysDefaultsAndKeepsUnknownFields)
{
    // Three kinds of input in one record: a side that is absent keeps its default of 25, an empty
    // string reads as 0 and not as 25, and a column count of 7 falls back to 1.
    const PageSettings s = PageSettings::fromJson(parse(R"({"margins":{"top":10,"left":""},"columns":7,"future":1})"));
    EXPECT_EQ(s.margins, (PageMargins{10, 25, 25, 0}));
    EXPECT_EQ(s.columns, 1);
    // Keys the model does not know have to survive a load and save, or writing the record back
    // would erase them. A watermark that was not set is left out of the object.
    const QJsonObject written = s.toJson();
    EXPECT_EQ(written.value(QLatin1String("future")).toInt(), 1);
    EXPECT_FALSE(written.contains(QLatin1String("watermark")));
    EXPECT_EQ(PageSettings::fromJson(written), s);
}

TEST(PageSettings, WhiteBackgroundIsAbsentAndWatermarkFollowsItsText)
{
    PageSettings s;
    s.setBackgroundColor(QStringLiteral("#fef3c7"));
    EXPECT_EQ(s.toJson().value(QLatin1String("backgroundColor")).toString(), QStringLiteral("#fef3c7"));
    // White is stored as no colour at all, so setting it must remove the key written for the
    // previous colour.
    s.setBackgroundColor(QStringLiteral("#FFFFFF"));
    EXPECT_FALSE(s.toJson().contains(QLatin1String("backgroundColor")));

    s.setWatermarkText(QStringLiteral("CONFIDENTIEL"));
    // This dereferences the optional, so it relies on the text set just above. Clearing the text
    // drops the whole watermark, which is why the next one starts from opacity 0.15 and not 0.4.
    s.watermark->opacity = 0.4;
    s.setWatermarkText({});
    EXPECT_FALSE(s.toJson().contains(QLatin1String("watermark")));
    s.setWatermarkText(QStringLiteral("BROUILLON"));
    const QJsonObject mark = s.toJson().value(QLatin1String("watermark")).toObject();
    EXPECT_EQ(mark, parse(R"({"text":"BROUILLON","color":"#94a3b8","opacity":0.15,"rotation":-30})"));
}

TEST(PageSettings, BorderPresetsParse)
{
    const BorderStyle border = parseBorder(QStringLiteral("3px double #94a3b8"));
    EXPECT_EQ(border.width, 3);
    EXPECT_EQ(border.style, QStringLiteral("double"));
    EXPECT_EQ(border.color, QStringLiteral("#94a3b8"));
    EXPECT_TRUE(parseBorder({}).isNone());
}

TEST(StatusMetrics, SessionTimeReadingTimeAndGoal)
{
    // Minutes are not carried into hours: 3665 s is 61 min 5 s.
    EXPECT_EQ(sessionTime((3600 + 65) * 1000LL), QStringLiteral("61:05"));
    EXPECT_EQ(sessionTime(4000), QStringLiteral("00:04"));
    // Both results fit 200 words a minute rounded up: 450 / 200 = 2.25 gives 3. Zero words give no
    // value instead of 0.
    EXPECT_EQ(readingMinutes(450), 3);
    EXPECT_EQ(readingMinutes(200), 1);
    EXPECT_FALSE(readingMinutes(0));
    // A goal of 0 means there is no progress to show. The dereferences below hold because their
    // goals are positive.
    EXPECT_FALSE(goalProgress(100, 0));
    const GoalProgress half = *goalProgress(250, 500);
    EXPECT_EQ(half.percent, 50);
    EXPECT_FALSE(half.reached);
    // 600 of 500 would be 120 %, but the percentage stops at 100.
    const GoalProgress over = *goalProgress(600, 500);
    EXPECT_EQ(over.percent, 100);
    EXPECT_TRUE(over.reached);
}

TEST(StatusMetrics, Readability)
{
    EXPECT_FALSE(readability(QStringLiteral("Deux mots")));
    EXPECT_FALSE(readability(QStringLiteral("   ")));
    // Sentences of 3, 3 and 4 words: 10 / 3 is rounded to one decimal, 3.3, before it is returned,
    // otherwise the comparison would fail.
    const Readability easy = *readability(QStringLiteral("Le chat dort. Il a chaud. Le sol est doux."));
    EXPECT_GE(easy.score, 80);
    EXPECT_EQ(easy.label, QStringLiteral("Très facile"));
    EXPECT_EQ(easy.color, QStringLiteral("#22c55e"));
    EXPECT_DOUBLE_EQ(easy.averageSentence, 3.3);
    EXPECT_EQ(easy.lexicalDensity, 90); // "le" twice in ten words
    const Readability hard = *readability(QStringLiteral(
        "L'internationalisation institutionnelle nécessite une réorganisation administrative considérablement "
        "approfondie des communautés universitaires européennes"));
    EXPECT_LT(hard.score, 35);
    EXPECT_EQ(hard.label, QStringLiteral("Très difficile"));
    EXPECT_EQ(syllables(QStringLiteral("Œuvre")), 2);
    EXPECT_EQ(syllables(QStringLiteral("123")), 0);
}

TEST(SlashMenu, FilterAndQuery)
{
    EXPECT_EQ(filterSlashCommands({}).size(), 10);
    // At most ten: the table is reached by typing part of its name.
    EXPECT_EQ(filterSlashCommands({}).last().title, QStringLiteral("Séparateur"));
    // The limit of ten must be applied after matching, since cutting the list first would lose
    // this command.
    const QList<SlashCommand> tab = filterSlashCommands(QStringLiteral("tab"));
    ASSERT_EQ(tab.size(), 1);
    EXPECT_EQ(tab.first().id, QStringLiteral("table"));
    EXPECT_EQ(filterSlashCommands(QStringLiteral("GARDE")).size(), 4);
    EXPECT_TRUE(filterSlashCommands(QStringLiteral("zzz")).isEmpty());

    EXPECT_EQ(slashQuery(QStringLiteral("/ta"))->filter, QStringLiteral("ta"));
    // The index counts from 0 in the whole text: six characters of words and inner space, then the
    // space at 6 and the slash at 7.
    EXPECT_EQ(slashQuery(QStringLiteral("Un mot /"))->slashIndex, 7);
    // A slash inside a word opens no menu, and a space typed after the slash ends the query.
    EXPECT_FALSE(slashQuery(QStringLiteral("et/ou")));
    EXPECT_FALSE(slashQuery(QStringLiteral("/ta ble")));
}

TEST(RecoveryJournal, AppliesOnlyOnTopOfTheRecordItWasWrittenAgainst)
{
    frame::MemoryKeyValueStore storage;
    RecoveryJournal journal(storage);
    const QJsonObject fields{{QStringLiteral("title"), QStringLiteral("Brouillon")}};
    journal.record(QStringLiteral("d1"), QStringLiteral("2027-01-02T10:00:00Z"), fields);
    EXPECT_EQ(journal.pending(QStringLiteral("d1"), QStringLiteral("2027-01-02T10:00:00Z")), fields);
    EXPECT_EQ(journal.pending(QStringLiteral("d2"), QStringLiteral("2027-01-02T10:00:00Z")), std::nullopt);
    // Saved elsewhere since: the journal is stale and goes.
    EXPECT_EQ(journal.pending(QStringLiteral("d1"), QStringLiteral("2027-01-02T10:05:00Z")), std::nullopt);
    // Asking again with the matching timestamp shows that the stale entry was removed by the call
    // above, not merely withheld. For that reason the successful read has to come first.
    EXPECT_EQ(journal.pending(QStringLiteral("d1"), QStringLiteral("2027-01-02T10:00:00Z")), std::nullopt);
}
