/*
 * Builds the landing page of the analytics screen: two rows of figure cards, the activity chart
 * beside the split by application, and a last row with top applications, drive counts and recent
 * items. The figures come from one overviewFigures call and are handed down to the local helpers,
 * which compute no statistics themselves. Recent documents are the entries that lead somewhere: a
 * click passes a route to the context's open callback.
 */
#include "dashboard_charts.h"
#include "section_support.h"

#include "suite/analytics/model/figure_text.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QChartView>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace analytics {

namespace {

// Lays the four counts out as a grid of two columns, filled row by row in the order of the list.
QWidget *driveFigures(const SectionContext &c, const DriveCounts &drive)
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    const QList<std::tuple<QString, int, QString>> figures = {
        {c.t(u"files"), drive.files, QStringLiteral("file")},
        {c.t(u"folders"), drive.folders, QStringLiteral("folder")},
        {c.t(u"starred"), drive.starred, QStringLiteral("star")},
        {c.t(u"inTrash"), drive.trashed, QStringLiteral("trash-2")},
    };
    for (int i = 0; i < figures.size(); ++i) {
        const auto &[name, value, icon] = figures.at(i);
        auto *cell = new QFrame;
        cell->setObjectName(QStringLiteral("driveFigure"));
        // The selector names the cell's object name, so the background and the rounded corners
        // apply to the cell and not to the labels inside it.
        cell->setStyleSheet(QStringLiteral("#driveFigure { background: palette(alternate-base); border-radius: 10px; }"));
        cell->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *l = new QVBoxLayout(cell);
        l->setContentsMargins(14, 12, 14, 12);
        l->setSpacing(2);
        auto *glyph = new QLabel;
        glyph->setPixmap(frame::icons::pixmap(icon, 16, frame::theme::mutedText()));
        l->addWidget(glyph);
        auto *number = new QLabel(QString::number(value));
        number->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
        l->addWidget(number);
        auto *label = new QLabel(name);
        label->setProperty("role", "muted");
        l->addWidget(label);
        // Division gives the row and remainder the column: index 3, the trash count, lands in row
        // 1, column 1.
        grid->addWidget(cell, i / 2, i % 2);
    }
    // Row 2 holds no cell and takes the spare height, which keeps the two filled rows together at
    // the top. A fifth figure would land in this row, so the index would have to move with it.
    grid->setRowStretch(2, 1);
    return box;
}

// Turns the items into rows in the order given. Documents are wrapped in a flat button, and other
// kinds stay plain rows that cannot be clicked.
QWidget *recentList(const SectionContext &c, const QList<RecentItem> &items)
{
    if (items.isEmpty())
        return emptyText(c.t(u"emptyRecent"));
    QList<QWidget *> rows;
    for (const RecentItem &item : items) {
        const QString title = item.title.isEmpty() ? c.t(u"untitled") : item.title;
        QWidget *line = listRow(appColour(item.app), title, c.appName(item.app), ageText(item.updatedAt, c.period.now, c.lang()));
        if (item.kind == RecentKind::Document) {
            auto *button = new QPushButton;
            button->setObjectName(QStringLiteral("recent_") + item.id);
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 0; background: transparent; }"));
            auto *l = new QVBoxLayout(button);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(line);
            // A push button derives its size hint from its own text and icon, not from a layout
            // placed inside it. Without this minimum the button could be squeezed below the height
            // of its row.
            button->setMinimumHeight(line->sizeHint().height());
            // The route is the application type followed by the item id: type "writer" with id
            // "42" gives "/writer/42".
            const QString route = u'/' + item.app + u'/' + item.id;
            // The callback and the route are copied into the lambda, because the click comes long
            // after this function has returned and its reference to the context may no longer be
            // valid. The callback must be set by then, as calling an empty std::function throws.
            QObject::connect(button, &QPushButton::clicked, button, [open = c.open, route] { open(route); });
            rows.append(button);
        } else {
            rows.append(line);
        }
    }
    return stack(rows, 4);
}

} // namespace

QWidget *overviewSection(const SectionContext &c)
{
    const OverviewFigures f = overviewFigures(c.sources, c.period);
    const Timeline timeline(c.period.range, c.period.nowMs());
    auto *box = new QWidget;
    QVBoxLayout *layout = sectionLayout(box);
    // Looked up once and shared by the cards of both rows, including those that pass nullopt as
    // their trend.
    const QString vs = c.trendSuffix();
    layout->addWidget(cardRow({
        {QStringLiteral("documents"), QStringLiteral("file-text"), QStringLiteral("blue-500"), c.t(u"cardDocuments"), QString::number(f.documents), f.documentsTrend, vs, c.t(u"inLibrary")},
        {QStringLiteral("storage"), QStringLiteral("hard-drive"), QStringLiteral("emerald-500"), c.t(u"cardStorage"), sizeText(f.drive.usedBytes, c.lang()), std::nullopt, vs, c.t(u"inDrive")},
        {QStringLiteral("tasks"), QStringLiteral("square-check-big"), QStringLiteral("indigo-500"), c.t(u"cardActiveTasks"), QString::number(f.activeTasks), f.tasksTrend, vs, c.t(u"notArchived")},
        {QStringLiteral("rooms"), QStringLiteral("video"), QStringLiteral("rose-500"), c.t(u"cardRooms"), QString::number(f.meetingRooms), f.roomsTrend, vs, c.t(u"roomsHint")},
    }));
    layout->addWidget(cardRow({
        {QStringLiteral("contacts"), QStringLiteral("users"), QStringLiteral("cyan-500"), c.t(u"cardActiveContacts"), QString::number(f.activeContacts), std::nullopt, vs, {}},
        {QStringLiteral("boards"), QStringLiteral("presentation"), QStringLiteral("orange-500"), c.t(u"cardBoards"), QString::number(f.whiteboards), std::nullopt, vs, {}},
        {QStringLiteral("forms"), QStringLiteral("clipboard-list"), QStringLiteral("fuchsia-500"), c.t(u"cardForms"), QString::number(f.forms), std::nullopt, vs, {}},
        {QStringLiteral("notes"), QStringLiteral("sticky-note"), QStringLiteral("pink-500"), c.t(u"cardActiveNotes"), QString::number(f.activeNotes), std::nullopt, vs, {}},
    }));

    // Shown when at least one value of the series is not zero; the labels come from the Timeline
    // built on the same period as the figures.
    QWidget *activity = chartOr(anyNonZero(f.documentActivity), [&] {
        return lineChart(timeline.labels(c.lang()), {{c.t(u"documents"), QColor(0x6366f1), f.documentActivity}}, 240);
    }, c.t(u"emptyActivity"));
    QList<Bar> slices;
    for (const Count &type : f.documentsByType)
        slices.append({c.appName(type.key), type.value, appColour(type.key)});
    QWidget *split = chartOr(!slices.isEmpty(), [&] { return doughnutChart(slices, 240); }, c.t(u"emptyDocuments"));
    layout->addWidget(row({panel(c.t(u"documentActivity"), activity), panel(c.t(u"byApp"), split)}, {3, 2}));

    QWidget *top;
    if (f.topApps.isEmpty()) {
        top = emptyText(c.t(u"emptyDocuments"));
    } else {
        QList<QWidget *> shares;
        // The first arg call fills %1 and the second %2, while the last percent sign has no digit
        // after it and stays as text: a count of 12 and a share of 40 give "12 · 40%".
        for (const AppShare &share : f.topApps)
            shares.append(shareRow(c.appName(share.type), share.percent, appColour(share.type),
                                   QStringLiteral("%1 · %2%").arg(share.count).arg(share.percent)));
        top = stack(shares, 10);
    }
    // The equal stretches spell out what row would use by default, so the three panels weigh the
    // same.
    layout->addWidget(row({panel(c.t(u"topApps"), top), panel(c.t(u"driveTitle"), driveFigures(c, f.drive)),
                           panel(c.t(u"recentActivity"), recentList(c, f.recent))},
                          {1, 1, 1}));
    layout->addStretch();
    return box;
}

} // namespace analytics
