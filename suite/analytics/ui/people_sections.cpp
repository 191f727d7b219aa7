/*
 * Builds the contacts page and the whiteboards page of the analytics screen. Their figures are
 * computed from the sources alone, so choosing another period changes nothing in them, unlike the
 * pages that also pass the period on. Each page puts a row of cards on top and then rows of
 * panels, which hold a chart or a list, or a translated message when there is nothing to show.
 * Colours are picked here, by percentage for contact completeness and by name for sticky notes.
 */
#include "dashboard_charts.h"
#include "section_support.h"

#include <QChartView>
#include <QVBoxLayout>

namespace analytics {

namespace {

// Green from 70 %, amber from 40 %, red below.
QColor completenessColour(int percent)
{
    // The checks run from the highest limit down and both limits are inclusive: 70 is green, 69
    // and 40 are amber, 39 is red. Swapping them would turn the high values amber.
    if (percent >= 70)
        return QColor(0x10b981);
    if (percent >= 40)
        return QColor(0xf59e0b);
    return QColor(0xef4444);
}

// The table is created on the first call and lives until the program ends, so the returned
// reference can be kept. Callers supply their own fallback for a name it does not hold.
const QHash<QString, QColor> &stickyColours()
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("yellow"), QColor(0xfacc15)}, {QStringLiteral("pink"), QColor(0xf472b6)}, {QStringLiteral("blue"), QColor(0x60a5fa)},
        {QStringLiteral("green"), QColor(0x4ade80)},  {QStringLiteral("purple"), QColor(0xc084fc)}, {QStringLiteral("orange"), QColor(0xfb923c)},
    };
    return colours;
}

} // namespace

QWidget *contactsSection(const SectionContext &c)
{
    const ContactFigures f = contactFigures(c.sources);
    auto *box = new QWidget;
    QVBoxLayout *layout = sectionLayout(box);
    layout->addWidget(cardRow({
        {QStringLiteral("activeContacts"), QStringLiteral("users"), QStringLiteral("cyan-500"), c.t(u"cardActiveContacts"), QString::number(f.active), std::nullopt, {}, {}},
        {QStringLiteral("groups"), QStringLiteral("users-round"), QStringLiteral("violet-500"), c.t(u"groups"), QString::number(f.groups), std::nullopt, {}, {}},
        {QStringLiteral("withEmail"), QStringLiteral("at-sign"), QStringLiteral("blue-500"), c.t(u"withEmail"), QString::number(f.withEmail), std::nullopt, {}, {}},
        {QStringLiteral("favourites"), QStringLiteral("star"), QStringLiteral("amber-500"), c.t(u"favourites"), QString::number(f.favourites), std::nullopt, {}, {}},
    }));
    // The sum decides: one contact from either source is enough for the chart, and the message
    // appears when both counts are zero.
    QWidget *sources = chartOr(f.manual + f.fromMail > 0, [&] {
        return doughnutChart({{c.t(u"sourceManual"), f.manual, QColor(0x06b6d4)}, {c.t(u"sourceMail"), f.fromMail, QColor(0xf59e0b)}}, 220, Qt::AlignBottom);
    }, c.t(u"emptyContacts"));
    QList<QWidget *> completeness;
    // The field name completes the translation key, so a new field in the figures needs its own
    // contactField_ text. The percentage sets the length of the row, its colour and its label,
    // such as "69%" in amber.
    for (const Completeness &field : f.completeness)
        completeness.append(shareRow(c.t(QStringLiteral("contactField_") + field.field), field.percent, completenessColour(field.percent),
                                     QStringLiteral("%1%").arg(field.percent)));
    QWidget *filled = f.active > 0 ? stack(completeness, 10) : static_cast<QWidget *>(emptyText(c.t(u"emptyContacts")));
    // No stretches are given, so the three panels share the width with equal weight.
    layout->addWidget(row({panel(c.t(u"contactSources"), sources), panel(c.t(u"largestGroups"), rankedList(f.largestGroups, QColor(0x8b5cf6), c.t(u"emptyGroups"))),
                           panel(c.t(u"completeness"), filled)}));
    layout->addWidget(row({panel(c.t(u"topTags"), rankedList(f.topTags, QColor(0x06b6d4), c.t(u"emptyTags"))),
                           panel(c.t(u"topSenders"), rankedList(f.topSenders, appColour(QStringLiteral("mail")), c.t(u"emptySenders")))}));
    layout->addStretch();
    return box;
}

QWidget *boardsSection(const SectionContext &c)
{
    const BoardFigures f = boardFigures(c.sources);
    auto *box = new QWidget;
    QVBoxLayout *layout = sectionLayout(box);
    layout->addWidget(cardRow({
        {QStringLiteral("whiteboards"), QStringLiteral("presentation"), QStringLiteral("orange-500"), c.t(u"cardBoards"), QString::number(f.boards), std::nullopt, {}, {}},
        {QStringLiteral("elements"), QStringLiteral("shapes"), QStringLiteral("violet-500"), c.t(u"elements"), QString::number(f.elements), std::nullopt, {}, {}},
        {QStringLiteral("connectors"), QStringLiteral("spline"), QStringLiteral("sky-500"), c.t(u"connectors"), QString::number(f.connectors), std::nullopt, {}, {}},
        {QStringLiteral("boardFolders"), QStringLiteral("folder"), QStringLiteral("amber-500"), c.t(u"folders"), QString::number(f.folders), std::nullopt, {}, {}},
    }));
    QList<Bar> types;
    // The bars share one orange, as the name under a bar already tells the types apart; the key
    // completes an element_ translation key.
    for (const Count &type : f.perType)
        types.append({c.t(QStringLiteral("element_") + type.key), type.value, QColor(0xf97316)});
    QWidget *perType = chartOr(!types.isEmpty(), [&] { return barChart(types, false, 220); }, c.t(u"emptyElements"));
    QList<Bar> colours;
    // A colour name missing from stickyColours is drawn in grey, so its notes still count in the
    // doughnut.
    for (const Count &colour : f.stickyColours)
        colours.append({c.t(QStringLiteral("colour_") + colour.key), colour.value, stickyColours().value(colour.key, QColor(0x94a3b8))});
    QWidget *stickies = chartOr(!colours.isEmpty(), [&] { return doughnutChart(colours, 220); }, c.t(u"emptyStickies"));
    layout->addWidget(row({panel(c.t(u"elementsPerType"), perType), panel(c.t(u"stickiesPerColour"), stickies)}));
    QList<Bar> largest;
    // Bars are plain values and not widgets, so the list can be filled before it is known whether
    // the chart will be drawn.
    for (const BoardRow &board : f.mostElements)
        largest.append({board.title, board.elements, QColor(0xf97316)});
    // The test uses the element total and not the number of boards: with three boards that hold no
    // elements, the ranking would be bars of length zero, so the message is shown instead. The
    // full list beside it still names those boards.
    QWidget *top = chartOr(f.elements > 0, [&] { return barChart(largest, true, 240); }, c.t(u"emptyBoards"));
    QWidget *all;
    if (f.all.isEmpty()) {
        all = emptyText(c.t(u"emptyBoards"));
    } else {
        QList<QWidget *> rows;
        for (const BoardRow &board : f.all)
            rows.append(listRow(QColor(0xf97316), board.title, c.t(u"connectorCount", {{QStringLiteral("n"), board.connectors}}),
                                c.t(u"elementCount", {{QStringLiteral("n"), board.elements}})));
        all = stack(rows, 4);
    }
    layout->addWidget(row({panel(c.t(u"largestBoards"), top), panel(c.t(u"allBoards"), all)}));
    layout->addStretch();
    return box;
}

} // namespace analytics
