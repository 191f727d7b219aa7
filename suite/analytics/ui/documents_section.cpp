/*
 * Builds the documents page and the storage page of the analytics screen. Both follow the same
 * path: figures are computed once from the context's sources and period, a Timeline made from that
 * same period supplies the chart labels, and the results become widgets added from top to bottom
 * to one column. Where a list or series has nothing to show, a translated message takes its place,
 * so the panel around it stays. The creations chart switches between two pages that are built up
 * front, so a click computes nothing again.
 */
#include "dashboard_charts.h"
#include "section_support.h"

#include "suite/analytics/model/figure_text.h"
#include "suite/frame/model/apps/app_registry.h"

#include <QButtonGroup>
#include <QChartView>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace analytics {

namespace {

// isEmpty holds for a null string as well as for an empty one, so both show the translated
// placeholder. A title made of spaces is kept as it is.
QString documentTitle(const SectionContext &c, const QString &title) { return title.isEmpty() ? c.t(u"untitled") : title; }

// "Global" and "Par type" over the same creations.
QWidget *creationsChart(const SectionContext &c, const DocumentFigures &f, const QStringList &labels)
{
    // The overall series decides for both views: when it holds nothing but zeros, neither the
    // charts nor the chooser are built and the caller gets the message alone.
    if (!anyNonZero(f.creations))
        return emptyText(c.t(u"emptyCreations"));
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *chooser = new QFrame;
    chooser->setProperty("segmented", true);
    auto *modes = new QHBoxLayout(chooser);
    modes->setContentsMargins(3, 3, 3, 3);
    modes->setSpacing(2);
    // A button group is not a widget, so no layout adopts it; box is its parent and deletes it.
    // Groups are exclusive by default, which keeps one mode checked at a time.
    auto *group = new QButtonGroup(box);
    auto *pages = new QStackedWidget;
    // Page order matters: this chart gets index 0 and the per-type chart below gets index 1, the
    // same numbers the buttons use as ids.
    pages->addWidget(lineChart(labels, {{c.t(u"global"), QColor(0x6366f1), f.creations}}, 230));
    QList<LineSeries> perType;
    for (const Series &s : f.creationsByType)
        perType.append({c.appName(s.key), appColour(s.key), s.values});
    pages->addWidget(lineChart(labels, perType, 230));
    const QList<std::pair<QString, QString>> choices = {{QStringLiteral("creationsGlobal"), c.t(u"global")},
                                                        {QStringLiteral("creationsByType"), c.t(u"perType")}};
    // The loop index becomes the button id, so choices must stay in page order. Button 0 starts
    // checked because the stack shows its first page from the start.
    for (int i = 0; i < choices.size(); ++i) {
        auto *button = new QPushButton(choices.at(i).second);
        button->setObjectName(choices.at(i).first);
        button->setCheckable(true);
        button->setChecked(i == 0);
        group->addButton(button, i);
        modes->addWidget(button);
    }
    // The id is used directly as the page index: a click on creationsByType sends 1 and brings up
    // the second chart.
    QObject::connect(group, &QButtonGroup::idClicked, pages, &QStackedWidget::setCurrentIndex);
    layout->addWidget(chooser, 0, Qt::AlignLeft);
    layout->addWidget(pages);
    return box;
}

} // namespace

QWidget *documentsSection(const SectionContext &c)
{
    const DocumentFigures f = documentFigures(c.sources, c.period);
    // Made from the period that was also given to documentFigures, so the labels and the creations
    // series cover the same stretch of time.
    const Timeline timeline(c.period.range, c.period.nowMs());
    auto *box = new QWidget;
    QVBoxLayout *layout = sectionLayout(box);
    QList<QWidget *> cards;
    for (const Count &app : f.perApp) {
        // With no registry entry the card falls back to the file-text icon. The colour is passed
        // as a hex string from QColor::name, such as #6366f1, where the fixed cards of the storage
        // page pass a name such as blue-500.
        const frame::AppInfo *info = frame::apps::find(app.key);
        auto *card = statCard({app.key, QLatin1String(info ? info->icon : "file-text"), appColour(app.key).name(), c.appName(app.key),
                               QString::number(app.value), std::nullopt, {}, {}});
        cards.append(card);
    }
    layout->addWidget(row(cards));

    QList<Bar> bars;
    for (const Count &type : f.byType)
        bars.append({c.appName(type.key), type.value, appColour(type.key)});
    // The lambda runs inside chartOr, before this statement ends, so it can capture the local bars
    // by reference.
    QWidget *perApp = chartOr(!bars.isEmpty(), [&] { return barChart(bars, true, 260); }, c.t(u"emptyDocuments"));
    layout->addWidget(row({panel(c.t(u"documentsPerApp"), perApp), panel(c.t(u"creations"), creationsChart(c, f, timeline.labels(c.lang())))}, {2, 3}));

    QWidget *latest;
    if (f.latest.isEmpty()) {
        latest = emptyText(c.t(u"emptyDocuments"));
    } else {
        QList<QWidget *> rows;
        for (const DocumentRow &doc : f.latest)
            rows.append(listRow(appColour(doc.type), documentTitle(c, doc.title), c.appName(doc.type), ageText(doc.updatedAt, c.period.now, c.lang())));
        latest = stack(rows, 4);
    }
    QWidget *stale;
    if (f.stale.isEmpty()) {
        stale = emptyText(c.t(u"emptyStale"));
    } else {
        QList<QWidget *> rows;
        // mid takes at most ten entries from the front and accepts a shorter list: 14 stale
        // documents give 10 rows, 3 give 3.
        for (const DocumentRow &doc : f.stale.mid(0, 10))
            rows.append(listRow(appColour(doc.type), documentTitle(c, doc.title), c.appName(doc.type), c.t(u"daysOld", {{QStringLiteral("n"), doc.ageDays}})));
        stale = stack(rows, 4);
    }
    // csvButton returns null for an empty table, so the panel is then given no button.
    layout->addWidget(row({panel(c.t(u"latestDocuments"), latest, c.csvButton(f.latestCsv(), QStringLiteral("csvLatestDocuments"))),
                           panel(c.t(u"staleDocuments"), stale)}));
    layout->addStretch();
    return box;
}

QWidget *storageSection(const SectionContext &c)
{
    const StorageFigures f = storageFigures(c.sources, c.period);
    const Timeline timeline(c.period.range, c.period.nowMs());
    auto *box = new QWidget;
    QVBoxLayout *layout = sectionLayout(box);
    layout->addWidget(cardRow({
        {QStringLiteral("files"), QStringLiteral("file"), QStringLiteral("blue-500"), c.t(u"files"), QString::number(f.counts.files), std::nullopt, {}, {}},
        {QStringLiteral("folders"), QStringLiteral("folder"), QStringLiteral("amber-500"), c.t(u"folders"), QString::number(f.counts.folders), std::nullopt, {}, {}},
        {QStringLiteral("starred"), QStringLiteral("star"), QStringLiteral("yellow-500"), c.t(u"starred"), QString::number(f.counts.starred), std::nullopt, {}, {}},
        {QStringLiteral("trashed"), QStringLiteral("trash-2"), QStringLiteral("red-500"), c.t(u"inTrash"), QString::number(f.counts.trashed), std::nullopt, {}, {}},
        {QStringLiteral("used"), QStringLiteral("hard-drive"), QStringLiteral("emerald-500"), c.t(u"cardStorage"), sizeText(f.counts.usedBytes, c.lang()), std::nullopt, {}, c.t(u"trashExcluded")},
    }));
    // The test looks at the values and not at the length: a series such as 0, 0, 0 is not empty,
    // yet it would draw a flat line.
    QWidget *added = chartOr(anyNonZero(f.filesAdded), [&] {
        return lineChart(timeline.labels(c.lang()), {{c.t(u"files"), QColor(0x10b981), f.filesAdded}}, 240);
    }, c.t(u"emptyFilesAdded"));
    // Built on the first call and kept for the rest of the run, so the appColour values are read
    // once. Both the doughnut and the heaviest-files list look their colours up here.
    static const QHash<QString, QColor> kindColours{
        {QStringLiteral("folder"), QColor(0xf59e0b)}, {QStringLiteral("image"), QColor(0xec4899)}, {QStringLiteral("pdf"), QColor(0xef4444)},
        {QStringLiteral("writer"), appColour(QStringLiteral("writer"))}, {QStringLiteral("sheets"), appColour(QStringLiteral("sheets"))},
        {QStringLiteral("deck"), appColour(QStringLiteral("deck"))}, {QStringLiteral("file"), QColor(0x94a3b8)},
    };
    QList<Bar> kinds;
    // A share counts either bytes or items, and bySize tells which: the text is then a formatted
    // size or the plain number.
    for (const KindShare &kind : f.byKind) {
        const QString name = c.t(QStringLiteral("kind_") + kind.kind);
        kinds.append({name, kind.value, kindColours.value(kind.kind), kind.bySize ? sizeText(kind.value, c.lang()) : QString::number(kind.value)});
    }
    QWidget *split = chartOr(!kinds.isEmpty(), [&] { return doughnutChart(kinds, 240); }, c.t(u"emptyDrive"));
    layout->addWidget(row({panel(c.t(u"filesAdded"), added), panel(c.t(u"byKind"), split)}, {3, 2}));

    QWidget *heaviest;
    if (f.heaviest.isEmpty()) {
        heaviest = emptyText(c.t(u"emptyHeaviest"));
    } else {
        QList<QWidget *> rows;
        // A type missing from the table gets the same grey as the "file" entry.
        for (const DriveRow &file : f.heaviest)
            rows.append(listRow(kindColours.value(file.type, QColor(0x94a3b8)), file.name,
                                c.t(u"modified", {{QStringLiteral("age"), dayAgeText(file.updatedAt, c.period.now, c.lang())}}),
                                sizeText(file.size, c.lang())));
        heaviest = stack(rows, 4);
    }
    layout->addWidget(panel(c.t(u"heaviestFiles"), heaviest, c.csvButton(f.heaviestCsv(c.lang()), QStringLiteral("csvHeaviestFiles"))));
    layout->addStretch();
    return box;
}

} // namespace analytics
