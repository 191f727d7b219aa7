/*
 * Drives a real AnalyticsPage through mouse clicks and reads back the labels, charts, saved state
 * and CSV files it produces. A test normally seeds the library through the stored JSON, calls
 * open() to build and show the page, then clicks by object name and checks what is visible.
 * Seeding, language and a preset section come before open(), so that the page is built from them.
 * Page, clock and seeded records share one instant, and exports go to a temporary directory
 * instead of a dialog.
 */
#include "suite/analytics/model/analytics_store.h"
#include "suite/analytics/ui/analytics_page.h"
#include "suite/frame/model/library/suite_document.h"
#include "suite/frame/ui/theme/theme.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QChart>
#include <QChartView>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace analytics;

namespace {

// Read once at start-up, so the ages given to the records match the page's clock exactly, however
// long a test takes.
const QDateTime kNow = QDateTime::currentDateTimeUtc();

class AnalyticsPageTest : public ::testing::Test, protected FrameParts
{
protected:
    AnalyticsPageTest()
    {
        // Takes the place of the file dialog, which would block the test: it notes the proposed
        // name and answers with a path in the temporary directory.
        AnalyticsPage::saveChooser() = [this](QWidget *, const QString &name) {
            askedName = name;
            return dir.filePath(name);
        };
    }

    // The chooser outlives the fixture and its lambda captures this, so it must be cleared before
    // the fixture is gone.
    ~AnalyticsPageTest() override { AnalyticsPage::saveChooser() = {}; }

    // Library records changed `days` ago, written as the store saves them, then restored.
    void seedDocuments(const QList<std::pair<QString, double>> &typesAndDays)
    {
        QJsonArray docs;
        int n = 0;
        for (const auto &[type, days] : typesAndDays) {
            frame::SuiteDocument doc;
            doc.id = QStringLiteral("doc-%1").arg(++n);
            doc.title = QStringLiteral("Document %1").arg(n);
            doc.type = type;
            // Days may be fractional: 0.5 becomes 43,200,000 ms, so the record is dated twelve
            // hours back. Creation and update get the same time.
            doc.createdAt = doc.updatedAt = kNow.addMSecs(qint64(-days * kDayMs)).toString(Qt::ISODateWithMs);
            docs.append(doc.toJson());
        }
        // The records sit inside a state object next to a version number. Both this shape and the
        // storage key have to match what restore() reads.
        const QJsonObject envelope{{QStringLiteral("state"), QJsonObject{{QStringLiteral("docs"), docs}, {QStringLiteral("loaded"), true}}},
                                   {QStringLiteral("version"), 0}};
        storage.set(QStringLiteral("vellum-documents"), QJsonDocument(envelope).toJson(QJsonDocument::Compact));
        library.restore();
    }

    void open()
    {
        Sources sources;
        // The other sources stay at their defaults, so tests on the drive and boards sections meet
        // them without data.
        sources.documents = &library.docs();
        page = std::make_unique<AnalyticsPage>(frame, store, sources, QList<frame::PersistedStoreBase *>{&library});
        // The clock is set before the page is shown; otherwise the periods would be measured from
        // the real time and not from kNow.
        page->setClock([] { return kNow; });
        page->resize(1280, 800);
        page->show();
        drainEvents();
    }

    void click(const QString &name)
    {
        auto *button = visibleChild<QAbstractButton>(*page, name);
        // A failed ASSERT leaves this helper but not the calling test, which goes on and reports
        // its own failures too.
        ASSERT_TRUE(button) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
    }

    QString shown(const QString &name)
    {
        auto *label = visibleChild<QLabel>(*page, name);
        // A label that is missing or hidden reads as an empty string, so a comparison with the
        // expected text fails without a crash.
        return label ? label->text() : QString();
    }

    bool showsEmptyText(const QString &text)
    {
        // Several labels can carry this object name, some on sections that are hidden, so
        // visibility is checked along with the text.
        for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("emptyText")))
            if (label->isVisible() && label->text() == text)
                return true;
        return false;
    }

    QByteArray written(const QString &name)
    {
        QFile file(dir.filePath(name));
        // A file that was not written gives an empty array, just like an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // storage is inherited from FrameParts, and base classes are built before members, so it
    // exists by now.
    AnalyticsStore store{&storage};
    QTemporaryDir dir;
    QString askedName;
    // Declared last and therefore destroyed first, while the store it refers to is still alive.
    std::unique_ptr<AnalyticsPage> page;
};

QList<std::pair<QString, double>> tenThenFifteen()
{
    QList<std::pair<QString, double>> docs;
    // Ten records aged 31 to 40 days fall in the previous 30-day period, and the fifteen below,
    // aged 0 to 14 days, in the current one. That is (15 - 10) / 10, or +50%.
    for (int i = 0; i < 10; ++i)
        docs.append({QStringLiteral("sheets"), 31 + i});
    for (int i = 0; i < 15; ++i)
        docs.append({QStringLiteral("writer"), i});
    return docs;
}

TEST_F(AnalyticsPageTest, OverviewShowsTheFiguresWithAGreenTrend)
{
    seedDocuments(tenThenFifteen());
    open();
    EXPECT_EQ(shown(QStringLiteral("sectionTitle")), QStringLiteral("Vue d'ensemble"));
    // The figure counts the whole library, 10 + 15, and not just the records of the chosen period.
    EXPECT_EQ(shown(QStringLiteral("stat_documents")), QStringLiteral("25"));
    auto *trend = visibleChild<QLabel>(*page, QStringLiteral("trend_documents"));
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->text(), QStringLiteral("+50% vs période préc."));
    EXPECT_EQ(trend->property("trendColour").toString(), QStringLiteral("#10b981"));
    EXPECT_EQ(shown(QStringLiteral("badge_documents")), QStringLiteral("25"));
    EXPECT_FALSE(visibleChild<QLabel>(*page, QStringLiteral("badge_boards"))); // no badge at zero
}

TEST_F(AnalyticsPageTest, ARecentDocumentOpensInItsApplication)
{
    seedDocuments({{QStringLiteral("sheets"), 0.5}, {QStringLiteral("writer"), 2}});
    open();
    click(QStringLiteral("recent_doc-1"));
    // The path is made of the record's type and its id; doc-1 is the first record seeded.
    EXPECT_EQ(router.current().path, QStringLiteral("/sheets/doc-1"));
}

TEST_F(AnalyticsPageTest, FromZeroToFiveShowsNoPercentage)
{
    seedDocuments({{QStringLiteral("writer"), 1}, {QStringLiteral("writer"), 2}, {QStringLiteral("deck"), 3},
                   {QStringLiteral("deck"), 4}, {QStringLiteral("sheets"), 5}});
    open();
    EXPECT_EQ(shown(QStringLiteral("stat_documents")), QStringLiteral("5"));
    // With nothing in the period before there is no percentage to give, so the trend label is left
    // out and does not show 0%.
    EXPECT_FALSE(visibleChild<QLabel>(*page, QStringLiteral("trend_documents")));
}

TEST_F(AnalyticsPageTest, AllTimeShowsNoTrendAndIsSaved)
{
    seedDocuments(tenThenFifteen());
    open();
    click(QStringLiteral("range_all"));
    EXPECT_EQ(store.state().dateRange, QStringLiteral("all"));
    // The choice has to reach storage as well as the store's memory, or it would be lost at the
    // next start.
    EXPECT_TRUE(storage.get(QStringLiteral("vellum-analytics"))->contains("\"dateRange\":\"all\""));
    EXPECT_FALSE(visibleChild<QLabel>(*page, QStringLiteral("trend_documents")));
    EXPECT_TRUE(visibleChild<QPushButton>(*page, QStringLiteral("range_all"))->isChecked());
}

TEST_F(AnalyticsPageTest, LatestDocumentsExportAsCsv)
{
    seedDocuments({{QStringLiteral("writer"), 1}, {QStringLiteral("sheets"), 2}});
    open();
    click(QStringLiteral("section_documents"));
    EXPECT_EQ(store.state().activeSection, QStringLiteral("documents"));
    EXPECT_EQ(shown(QStringLiteral("sectionTitle")), QStringLiteral("Documents"));
    click(QStringLiteral("csvLatestDocuments"));
    EXPECT_EQ(askedName, QStringLiteral("documents-recents.csv"));
    const QByteArray csv = written(askedName);
    // Document 1 comes first because it is the newer of the two. The file opens with the UTF-8
    // byte order mark, straight before the header.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\"Titre\",\"Type\",\"Créé le\",\"Modifié le\"\n\"Document 1\",\"writer\","));
    // A header and two rows need two line feeds, as the last row has none after it.
    EXPECT_EQ(csv.count('\n'), 2);
}

TEST_F(AnalyticsPageTest, CreationsShowOneLinePerTypeOnRequest)
{
    seedDocuments({{QStringLiteral("writer"), 1}, {QStringLiteral("sheets"), 2}, {QStringLiteral("sheets"), 3}});
    // Set before open(), so the page starts on this section without a click.
    store.setActiveSection(QStringLiteral("documents"));
    open();
    // Counts the lines of the first visible chart that has more than one, and gives 0 if there is
    // none. The single global line therefore reads as 0.
    const auto seriesShown = [this] {
        for (QChartView *view : page->findChildren<QChartView *>())
            if (view->isVisible() && view->chart()->series().size() > 1)
                return int(view->chart()->series().size());
        return 0;
    };
    EXPECT_EQ(seriesShown(), 0);
    click(QStringLiteral("creationsByType"));
    // Three records but two types: the two sheets share a line.
    EXPECT_EQ(seriesShown(), 2);
    click(QStringLiteral("creationsGlobal"));
    EXPECT_EQ(seriesShown(), 0);
}

TEST_F(AnalyticsPageTest, EmptyStoresShowTheirEmptyTextsAndNoCsvButton)
{
    // Nothing is seeded, so the sections must explain that they are empty and offer no export of
    // an empty list.
    open();
    click(QStringLiteral("section_documents"));
    EXPECT_FALSE(visibleChild<QPushButton>(*page, QStringLiteral("csvLatestDocuments")));
    EXPECT_TRUE(showsEmptyText(QStringLiteral("Aucun document créé pour l'instant")));
    click(QStringLiteral("section_drive"));
    EXPECT_FALSE(visibleChild<QPushButton>(*page, QStringLiteral("csvHeaviestFiles")));
    EXPECT_TRUE(showsEmptyText(QStringLiteral("Aucun fichier avec une taille")));
    click(QStringLiteral("section_boards"));
    EXPECT_TRUE(showsEmptyText(QStringLiteral("Aucun tableau blanc pour l'instant")));
}

TEST_F(AnalyticsPageTest, ReportExportNamesTodayAndListsEveryFigure)
{
    seedDocuments(tenThenFifteen());
    open();
    click(QStringLiteral("exportReport"));
    // The file name carries the UTC day, while the date cell checked below carries the local day,
    // so the two can differ around midnight.
    EXPECT_EQ(askedName, QStringLiteral("nimbeo-rapport-%1.csv").arg(kNow.date().toString(Qt::ISODate)));
    const QList<QByteArray> lines = written(askedName).split('\n');
    // A line feed at the end of the file would add an empty ninth piece to the split.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.at(1), QByteArray("\"Documents\",\"25\",\"") + kNow.toLocalTime().date().toString(Qt::ISODate).toUtf8() + '"');
}

TEST_F(AnalyticsPageTest, ANewDocumentRedrawsTheOpenSection)
{
    seedDocuments({{QStringLiteral("writer"), 1}});
    open();
    // The page was given the library among the stores it watches, so a change there is enough to
    // redraw it without a click.
    library.createDoc(QStringLiteral("deck"));
    drainEvents();
    EXPECT_EQ(shown(QStringLiteral("stat_documents")), QStringLiteral("2"));
    EXPECT_EQ(shown(QStringLiteral("badge_documents")), QStringLiteral("2"));
}

// A store changing many times a second (a streamed chat answer) redraws the section once,
// then again after the pause, not once per change.
TEST_F(AnalyticsPageTest, AStreamOfChangesRedrawsAtMostOncePerPause)
{
    seedDocuments({{QStringLiteral("writer"), 1}});
    open();
    library.createDoc(QStringLiteral("deck"));
    drainEvents();
    EXPECT_EQ(shown(QStringLiteral("stat_documents")), QStringLiteral("2"));
    // These two fall within the pause that follows the first redraw, so the figure still reads 2
    // after the events are drained. It then goes straight to 4, which is 1 seeded and 3 created.
    library.createDoc(QStringLiteral("deck"));
    library.createDoc(QStringLiteral("deck"));
    drainEvents();
    EXPECT_EQ(shown(QStringLiteral("stat_documents")), QStringLiteral("2"));
    // Polls while events keep running and returns as soon as the figure is right; 5000 ms is the
    // limit, not the usual wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return shown(QStringLiteral("stat_documents")) == QLatin1String("4"); }, 5000));
}

TEST_F(AnalyticsPageTest, EnglishLabels)
{
    // Comes before open() so that the labels are built in English from the start.
    language.setLang(QStringLiteral("en"));
    open();
    EXPECT_EQ(shown(QStringLiteral("sectionTitle")), QStringLiteral("Overview"));
    EXPECT_EQ(visibleChild<QPushButton>(*page, QStringLiteral("exportReport"))->text(), QStringLiteral("Export CSV"));
    EXPECT_EQ(visibleChild<QPushButton>(*page, QStringLiteral("range_7d"))->text(), QStringLiteral("7 days"));
}

TEST_F(AnalyticsPageTest, TheThemeSwitchRedrawsInTheOtherPalette)
{
    seedDocuments(tenThenFifteen());
    open();
    // The shell switches the application's palette; the page follows it.
    QObject::connect(&themeStore, &frame::PersistedStoreBase::changed, page.get(),
                     [this] { frame::theme::apply(*qApp, themeStore.isDark()); });
    // Kept for both checks below: the sheet must differ in the dark palette and be identical again
    // after the way back.
    const QString lightSheet = page->styleSheet();
    click(QStringLiteral("themeToggle"));
    EXPECT_TRUE(themeStore.isDark());
    EXPECT_NE(page->styleSheet(), lightSheet);
    EXPECT_EQ(shown(QStringLiteral("stat_documents")), QStringLiteral("25"));
    // The palette belongs to the whole application, so switching back also leaves the light one
    // for the tests that follow.
    click(QStringLiteral("themeToggle"));
    EXPECT_EQ(page->styleSheet(), lightSheet);
    EXPECT_FALSE(frame::theme::isDark());
}

// Every section fits the window's width: nothing hides past the right edge.
TEST_F(AnalyticsPageTest, EverySectionFitsTheWidth)
{
    seedDocuments(tenThenFifteen());
    open();
    for (const QString &section : sectionKeys()) {
        click(QStringLiteral("section_") + section);
        // The layout has to finish first, or the widths compared below could be those of the
        // section before.
        settle();
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("analyticsScroll"));
        ASSERT_TRUE(scroll->widget());
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << section.toStdString();
        // One key names the section, its button and its translated title, so a key without a
        // matching title fails here.
        EXPECT_EQ(shown(QStringLiteral("sectionTitle")), frame.tr(u"analytics", QStringLiteral("section_") + section));
    }
}

} // namespace
