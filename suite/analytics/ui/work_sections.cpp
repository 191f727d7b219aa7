/*
 * Builds the productivity page (tasks, notes, forms) and the collaboration page (calendar,
 * meetings, chat and mail). Each page computes its figures in one call, then hands the matching
 * part to a helper per topic. The helpers append a sub-heading, a row of cards and their panels to
 * the same column, so the order of the calls is the order on the page. The closing stretch has to
 * come after the last helper, or the topics added later would be pushed to the bottom.
 */
#include "dashboard_charts.h"
#include "section_support.h"

#include "suite/analytics/model/figure_text.h"

#include <QChartView>
#include <QVBoxLayout>

namespace analytics {

namespace {

// The comparison is exact and case-sensitive. Whatever is not one of the three words, an empty
// string included, gets the neutral grey.
QColor priorityColour(const QString &priority)
{
    if (priority == QLatin1String("high"))
        return QColor(0xef4444);
    if (priority == QLatin1String("medium"))
        return QColor(0xf59e0b);
    if (priority == QLatin1String("low"))
        return QColor(0x10b981);
    return QColor(0x94a3b8);
}

// Appends the task block to the column it is given. The figures arrive ready-made, and this helper
// adds up one thing itself, the total behind the priority chart.
void addTasks(const SectionContext &c, QVBoxLayout *layout, const TaskFigures &f)
{
    layout->addWidget(subheading(c.t(u"tasksTitle"), QStringLiteral("square-check-big")));
    // In the completion text only %1 is a placeholder and the second percent sign stays, so 75
    // reads "75%". The subtask card fills two placeholders in turn: 3 done out of 8 reads "3/8".
    layout->addWidget(cardRow({
        {QStringLiteral("activeTasks"), QStringLiteral("list-todo"), QStringLiteral("indigo-500"), c.t(u"cardActiveTasks"), QString::number(f.active), std::nullopt, {}, c.t(u"archivedCount", {{QStringLiteral("n"), f.archived}})},
        {QStringLiteral("doneTasks"), QStringLiteral("circle-check"), QStringLiteral("emerald-500"), c.t(u"done"), QString::number(f.done), std::nullopt, {}, c.t(u"inProgressCount", {{QStringLiteral("n"), f.inProgress}})},
        {QStringLiteral("completion"), QStringLiteral("target"), QStringLiteral("violet-500"), c.t(u"completionRate"), QStringLiteral("%1%").arg(f.completionPercent), std::nullopt, {}, {}},
        {QStringLiteral("logged"), QStringLiteral("clock"), QStringLiteral("sky-500"), c.t(u"loggedTime"), minutesText(f.loggedMinutes), std::nullopt, {}, {}},
        {QStringLiteral("subtasks"), QStringLiteral("list-checks"), QStringLiteral("teal-500"), c.t(u"subtasks"), QStringLiteral("%1/%2").arg(f.subtasksDone).arg(f.subtasks), std::nullopt, {}, {}},
    }));
    QList<Bar> priorities;
    // The sum is needed because the list can have entries that are all zero. High 0, medium 0 and
    // low 0 make three bars but a sum of 0, and the message is then shown instead of an empty
    // chart.
    int prioritised = 0;
    for (const Count &p : f.byPriority) {
        priorities.append({c.t(QStringLiteral("priority_") + p.key), p.value, priorityColour(p.key)});
        prioritised += p.value;
    }
    QWidget *byPriority = chartOr(prioritised > 0, [&] { return barChart(priorities, false, 220); }, c.t(u"emptyTasks"));
    QWidget *milestones;
    if (f.milestones.isEmpty()) {
        milestones = emptyText(c.t(u"emptyMilestones"));
    } else {
        QList<QWidget *> rows;
        for (const MilestoneRow &m : f.milestones) {
            // An empty due date stays an empty string and is not passed to dateText.
            const QString due = m.dueDate.isEmpty() ? QString() : dateText(m.dueDate);
            // An overdue milestone is marked twice, by a red instead of an indigo colour and by
            // the translated word put before the date with a middle dot. A milestone without a
            // project shows a dash, so the second text of the row is not blank.
            rows.append(listRow(m.overdue ? QColor(0xef4444) : QColor(0x6366f1), m.name,
                                m.project.isEmpty() ? QStringLiteral("—") : m.project,
                                m.overdue ? c.t(u"overdue") + QStringLiteral(" · ") + due : due));
        }
        milestones = stack(rows, 4);
    }
    layout->addWidget(row({panel(c.t(u"byPriority"), byPriority), panel(c.t(u"topTags"), rankedList(f.topTags, QColor(0x6366f1), c.t(u"emptyTags"))),
                           panel(c.t(u"milestones"), milestones)}));
}

// Appends the note block. The notebook ranking and the colour chart share one message for the case
// without notes, while the tags have their own.
void addNotes(const SectionContext &c, QVBoxLayout *layout, const NoteFigures &f)
{
    layout->addWidget(subheading(c.t(u"notesTitle"), QStringLiteral("sticky-note")));
    layout->addWidget(cardRow({
        {QStringLiteral("activeNotes"), QStringLiteral("sticky-note"), QStringLiteral("pink-500"), c.t(u"cardActiveNotes"), QString::number(f.active), std::nullopt, {}, {}},
        {QStringLiteral("notebooks"), QStringLiteral("book-open"), QStringLiteral("violet-500"), c.t(u"notebooks"), QString::number(f.notebooks), std::nullopt, {}, {}},
        {QStringLiteral("pinnedNotes"), QStringLiteral("pin"), QStringLiteral("amber-500"), c.t(u"pinned"), QString::number(f.pinned), std::nullopt, {}, {}},
    }));
    // These shades are separate from the ones used for sticky notes on whiteboards, although the
    // names overlap: yellow is eab308 here and facc15 there. Changing one table leaves the other
    // as it is.
    static const QHash<QString, QColor> noteColours{
        {QStringLiteral("default"), QColor(0x94a3b8)}, {QStringLiteral("yellow"), QColor(0xeab308)}, {QStringLiteral("green"), QColor(0x22c55e)},
        {QStringLiteral("blue"), QColor(0x3b82f6)},    {QStringLiteral("pink"), QColor(0xec4899)},   {QStringLiteral("purple"), QColor(0xa855f7)},
        {QStringLiteral("orange"), QColor(0xf97316)},
    };
    QList<Bar> colours;
    // The names come from the same colour_ translation keys as the whiteboard page. A colour that
    // is not in the table shares the grey of "default", but keeps its own slice and name.
    for (const Count &colour : f.byColour)
        colours.append({c.t(QStringLiteral("colour_") + colour.key), colour.value, noteColours.value(colour.key, QColor(0x94a3b8))});
    QWidget *byColour = chartOr(!colours.isEmpty(), [&] { return doughnutChart(colours, 200, Qt::AlignBottom); }, c.t(u"emptyNotes"));
    layout->addWidget(row({panel(c.t(u"topNotebooks"), rankedList(f.topNotebooks, QColor(0xec4899), c.t(u"emptyNotes"))),
                           panel(c.t(u"notesByColour"), byColour), panel(c.t(u"topTags"), rankedList(f.topTags, QColor(0xec4899), c.t(u"emptyTags")))}));
}

// Appends the form block. The labels are passed in because they depend on the period, which the
// caller has already used for the figures; they must describe the same steps as responsesOverTime.
void addForms(const SectionContext &c, QVBoxLayout *layout, const FormFigures &f, const QStringList &labels)
{
    layout->addWidget(subheading(c.t(u"formsTitle"), QStringLiteral("clipboard-list")));
    // Two cards deal with missing data. Without forms the average per form is a plain "0" and the
    // computed value is not read. The quiz score is dereferenced only when it is present, so an
    // average of 0 reads "0%" while no average at all reads as a dash.
    layout->addWidget(cardRow({
        {QStringLiteral("forms"), QStringLiteral("clipboard-list"), QStringLiteral("fuchsia-500"), c.t(u"cardForms"), QString::number(f.forms), std::nullopt, {}, {}},
        {QStringLiteral("responses"), QStringLiteral("inbox"), QStringLiteral("cyan-500"), c.t(u"responses"), QString::number(f.responses), std::nullopt, {}, {}},
        {QStringLiteral("perForm"), QStringLiteral("chart-column"), QStringLiteral("blue-500"), c.t(u"responsesPerForm"), f.forms > 0 ? oneDecimal(f.responsesPerForm, c.lang()) : QStringLiteral("0"), std::nullopt, {}, {}},
        {QStringLiteral("quizForms"), QStringLiteral("graduation-cap"), QStringLiteral("amber-500"), c.t(u"quizForms"), QString::number(f.quizForms), std::nullopt, {}, {}},
        {QStringLiteral("quizScore"), QStringLiteral("trophy"), QStringLiteral("emerald-500"), c.t(u"quizScore"), f.averageScore ? QStringLiteral("%1%").arg(*f.averageScore) : QStringLiteral("—"), std::nullopt, {}, {}},
    }));
    // A series made of zeros counts as no data, so the message replaces a line that would lie flat
    // on the axis.
    QWidget *overTime = chartOr(anyNonZero(f.responsesOverTime), [&] {
        return lineChart(labels, {{c.t(u"responses"), QColor(0xd946ef), f.responsesOverTime}}, 220);
    }, c.t(u"emptyResponses"));
    QList<Bar> types;
    // The type completes a field_ translation key, so a new field type needs a text of its own.
    // The bars keep the order of the figures.
    for (const Count &type : f.topFieldTypes)
        types.append({c.t(QStringLiteral("field_") + type.key), type.value, QColor(0xd946ef)});
    QWidget *fieldTypes = chartOr(!types.isEmpty(), [&] { return barChart(types, true, 220); }, c.t(u"emptyFields"));
    layout->addWidget(row({panel(c.t(u"responsesOverTime"), overTime), panel(c.t(u"fieldTypes"), fieldTypes)}, {3, 2}));
}

// Appends the calendar block. Both charts and the ranking per calendar fall back to the same
// message when there are no events to count.
void addCalendar(const SectionContext &c, QVBoxLayout *layout, const CalendarFigures &f)
{
    layout->addWidget(subheading(c.t(u"calendarTitle"), QStringLiteral("calendar")));
    layout->addWidget(cardRow({
        {QStringLiteral("thisMonth"), QStringLiteral("calendar"), QStringLiteral("sky-500"), c.t(u"thisMonth"), QString::number(f.thisMonth), std::nullopt, {}, {}},
        {QStringLiteral("thisWeek"), QStringLiteral("calendar-range"), QStringLiteral("blue-500"), c.t(u"thisWeek"), QString::number(f.thisWeek), std::nullopt, {}, {}},
        {QStringLiteral("nextWeek"), QStringLiteral("calendar-clock"), QStringLiteral("indigo-500"), c.t(u"nextSevenDays"), QString::number(f.nextSevenDays), std::nullopt, {}, {}},
        {QStringLiteral("recurring"), QStringLiteral("repeat"), QStringLiteral("violet-500"), c.t(u"recurring"), QString::number(f.recurring), std::nullopt, {}, {}},
        {QStringLiteral("averageEvent"), QStringLiteral("clock"), QStringLiteral("teal-500"), c.t(u"averageDuration"), minutesText(f.averageMinutes), std::nullopt, {}, {}},
    }));
    QList<Bar> weekdays;
    const QStringList names = c.list(u"weekdays");
    // Position i links a count to its name, so the translated weekday list must start on the same
    // day as perWeekday. value returns an empty string past the end of the list, so a translation
    // with too few names leaves a bar unnamed where at would fail.
    for (int i = 0; i < f.perWeekday.size(); ++i)
        weekdays.append({names.value(i), f.perWeekday.at(i), QColor(0x0ea5e9)});
    QWidget *perDay = chartOr(anyNonZero(f.perWeekday), [&] { return barChart(weekdays, false, 220); }, c.t(u"emptyEvents"));
    // One event of either kind is enough to draw the split; with 4 timed and 0 all-day events the
    // chart is still shown.
    QWidget *kinds = chartOr(f.timed + f.allDay > 0, [&] {
        return doughnutChart({{c.t(u"timed"), f.timed, QColor(0x0ea5e9)}, {c.t(u"allDay"), f.allDay, QColor(0xf59e0b)}}, 220, Qt::AlignBottom);
    }, c.t(u"emptyEvents"));
    layout->addWidget(row({panel(c.t(u"perWeekday"), perDay), panel(c.t(u"perCalendar"), rankedList(f.perCalendar, QColor(0x0ea5e9), c.t(u"emptyEvents"))),
                           panel(c.t(u"timedVsAllDay"), kinds)}));
}

// Appends the meeting block: the cards, then the latest recordings beside the latest rooms. The
// ages in both lists are measured from the period's now, so the rows agree with each other.
void addMeetings(const SectionContext &c, QVBoxLayout *layout, const MeetingFigures &f)
{
    layout->addWidget(subheading(c.t(u"meetingsTitle"), QStringLiteral("video")));
    // The recorded time card carries a second duration in its hint: the average is formatted first
    // and then put into the translated sentence as the argument "value".
    layout->addWidget(cardRow({
        {QStringLiteral("meetingRooms"), QStringLiteral("video"), QStringLiteral("rose-500"), c.t(u"cardRooms"), QString::number(f.rooms), std::nullopt, {}, {}},
        {QStringLiteral("recordings"), QStringLiteral("circle-play"), QStringLiteral("red-500"), c.t(u"recordings"), QString::number(f.recordings), std::nullopt, {}, {}},
        {QStringLiteral("recordedTime"), QStringLiteral("clock"), QStringLiteral("orange-500"), c.t(u"recordedTime"), secondsText(f.totalSeconds), std::nullopt, {}, c.t(u"averageOf", {{QStringLiteral("value"), secondsText(f.averageSeconds)}})},
        {QStringLiteral("recordedSize"), QStringLiteral("hard-drive"), QStringLiteral("amber-500"), c.t(u"recordedSize"), sizeText(f.totalBytes, c.lang()), std::nullopt, {}, {}},
    }));
    // Null means that there are recordings and the list has still to be built. After the block
    // below the pointer is set in either case, which the panel relies on.
    QWidget *recordings = f.latestRecordings.isEmpty() ? static_cast<QWidget *>(emptyText(c.t(u"emptyRecordings"))) : nullptr;
    if (!recordings) {
        QList<QWidget *> rows;
        for (const RecordingRow &r : f.latestRecordings)
            rows.append(listRow(QColor(0xef4444), r.room, ageText(r.createdAt, c.period.now, c.lang()), secondsText(r.durationSeconds)));
        recordings = stack(rows, 4);
    }
    // Same pattern as for the recordings: the message if there are no rooms, otherwise null until
    // the rows are stacked.
    QWidget *rooms = f.latestRooms.isEmpty() ? static_cast<QWidget *>(emptyText(c.t(u"emptyRooms"))) : nullptr;
    if (!rooms) {
        QList<QWidget *> rows;
        for (const RoomRow &r : f.latestRooms)
            rows.append(listRow(QColor(0xf43f5e), r.name, ageText(r.createdAt, c.period.now, c.lang()), {}));
        rooms = stack(rows, 4);
    }
    layout->addWidget(row({panel(c.t(u"latestRecordings"), recordings), panel(c.t(u"latestRooms"), rooms)}));
}

// Appends the last block of the page, which joins two sets of figures under one heading and in one
// row of cards: the first two cards read from chat, the other three from mail.
void addChatAndMail(const SectionContext &c, QVBoxLayout *layout, const ChatFigures &chat, const MailFigures &mail)
{
    layout->addWidget(subheading(c.t(u"chatAndMailTitle"), QStringLiteral("message-square")));
    // Secondary counts travel in the hints and not in cards of their own: pinned conversations,
    // unread, starred and scheduled mail are each passed as the argument "n" of a translated text.
    layout->addWidget(cardRow({
        {QStringLiteral("conversations"), QStringLiteral("bot"), QStringLiteral("violet-500"), c.t(u"conversations"), QString::number(chat.conversations), std::nullopt, {}, c.t(u"pinnedCount", {{QStringLiteral("n"), chat.pinned}})},
        {QStringLiteral("chatMessages"), QStringLiteral("message-square"), QStringLiteral("indigo-500"), c.t(u"chatMessages"), QString::number(chat.messages), std::nullopt, {}, {}},
        {QStringLiteral("mails"), QStringLiteral("mail"), QStringLiteral("amber-500"), c.t(u"mails"), QString::number(mail.total), std::nullopt, {}, c.t(u"unreadCount", {{QStringLiteral("n"), mail.unread}})},
        {QStringLiteral("readRate"), QStringLiteral("mail-open"), QStringLiteral("emerald-500"), c.t(u"readRate"), QStringLiteral("%1%").arg(mail.readPercent), std::nullopt, {}, c.t(u"starredCount", {{QStringLiteral("n"), mail.starred}})},
        {QStringLiteral("attachments"), QStringLiteral("paperclip"), QStringLiteral("sky-500"), c.t(u"withAttachments"), QString::number(mail.withAttachments), std::nullopt, {}, c.t(u"scheduledCount", {{QStringLiteral("n"), mail.scheduled}})},
    }));
    QList<Bar> folders;
    // The folder key completes a folder_ translation key. The bars share the colour of the mail
    // application, since the folder names already tell them apart.
    for (const Count &folder : mail.perFolder)
        folders.append({c.t(QStringLiteral("folder_") + folder.key), folder.value, appColour(QStringLiteral("mail"))});
    // The panel goes straight into the column and not through row, so it takes the full width.
    layout->addWidget(panel(c.t(u"mailPerFolder"), chartOr(!folders.isEmpty(), [&] { return barChart(folders, false, 220); }, c.t(u"emptyMail"))));
}

} // namespace

QWidget *productivitySection(const SectionContext &c)
{
    // Computed once for the three blocks, so tasks, notes and forms are read from the same sources
    // for the same period.
    const ProductivityFigures f = productivityFigures(c.sources, c.period);
    auto *box = new QWidget;
    QVBoxLayout *layout = sectionLayout(box);
    addTasks(c, layout, f.tasks);
    addNotes(c, layout, f.notes);
    // The labels are made from the period that was passed to productivityFigures, which keeps them
    // in step with the response series. Forms are the one block of this page that draws over time,
    // so the Timeline is not kept.
    addForms(c, layout, f.forms, Timeline(c.period.range, c.period.nowMs()).labels(c.lang()));
    layout->addStretch();
    return box;
}

QWidget *collaborationSection(const SectionContext &c)
{
    // One call covers calendar, meetings, chat and mail; the helpers receive parts of this local
    // result by constant reference and use them while the page is being built.
    const CollaborationFigures f = collaborationFigures(c.sources, c.period);
    auto *box = new QWidget;
    QVBoxLayout *layout = sectionLayout(box);
    addCalendar(c, layout, f.calendar);
    addMeetings(c, layout, f.meetings);
    addChatAndMail(c, layout, f.chat, f.mail);
    // Takes up the height left below the last block, so the rows keep to the top when the page is
    // taller than its content.
    layout->addStretch();
    return box;
}

} // namespace analytics
