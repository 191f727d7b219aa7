/*
 * Draws a task card and the small marks used around it, and measures titles so that heights can be
 * known before painting. CardPainter::paint works from top to bottom: it keeps a running y, draws
 * a row if the task has something for it, then moves y by that row's fixed height plus a gap. The
 * title row takes its height from titleHeight, whose results are cached, as are the icon pixmaps.
 * Both caches are unlocked function statics shared by all callers, so calls belong on the GUI
 * thread. The painting helpers set pen, brush and font without restoring them, so code that draws
 * after one must set its own.
 */
#include "board_painting.h"

#include "tasks_ui_common.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_state.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

namespace tasks {

QFont titleFont(const QFont &base)
{
    // Sized in pixels, not points, because the text has to fit the fixed kTitleLineHeight of 18
    // pixels.
    QFont font = base;
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont smallFont(const QFont &base, bool bold)
{
    QFont font = base;
    font.setPixelSize(11);
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    return font;
}

namespace {

// Breaks the title into lines no wider than width, cutting inside a word when the word alone is
// too long. The result has at most kTitleMaxLines entries.
QList<QString> wrappedLines(const QFont &font, const QString &title, int width)
{
    QTextLayout layout(title, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QString> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The space at a line break belongs to the line before it; trimming drops it, so the join
        // below puts a single space between lines.
        lines.append(title.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (lines.size() > kTitleMaxLines) {
        QString rest = QStringList(lines.mid(kTitleMaxLines - 1)).join(u' ');
        lines.resize(kTitleMaxLines);
        lines.last() = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
    }
    return lines;
}

} // namespace

int titleHeight(const QFont &base, const QString &title, int width)
{
    static QHash<QString, int> cache;
    // The width comes first and its digits can't contain the bar, so two different pairs of width
    // and title never share a key.
    const QString key = QString::number(width) + u'|' + title;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const QFont font = titleFont(base);
    // Short titles fit on one line; measuring their advance is much cheaper than a layout.
    const int lines = QFontMetrics(font).horizontalAdvance(title) <= width ? 1 : int(wrappedLines(font, title, width).size());
    // The result is a whole multiple of kTitleLineHeight, from 18 for one line to 54 for three;
    // CardPainter::paint divides by it to get the line count back.
    const int height = std::max(1, lines) * kTitleLineHeight;
    // Keeps the cache from growing without end as titles and widths change. Dropping it whole just
    // costs new measurements.
    if (cache.size() > 20000)
        cache.clear();
    cache.insert(key, height);
    return height;
}

QPixmap cachedIcon(const QString &name, int size, const QColor &colour)
{
    static QHash<QString, QPixmap> cache;
    // HexArgb puts the alpha in the key, so colours that differ only in transparency get separate
    // pixmaps. A theme change brings new colours and so new entries, while the old ones stay.
    const QString key = name + u'|' + QString::number(size) + u'|' + colour.name(QColor::HexArgb);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, frame::icons::pixmap(name, size, colour));
    return *it;
}

int paintPill(QPainter &p, const QPoint &topLeft, const QString &text, const QColor &fill, const QColor &ink,
              const QFont &font, int height)
{
    // The 14 pixels are 7 on each side: a text 40 pixels wide gives a pill of 54. The tag row in
    // CardPainter::paint uses the same 14 to test whether a pill fits, so change both together.
    const int width = QFontMetrics(font).horizontalAdvance(text) + 14;
    const QRect rect(topLeft, QSize(width, height));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(rect, height / 2.0, height / 2.0);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(rect, Qt::AlignCenter, text);
    return width;
}

void paintGrip(QPainter &p, const QRect &rect, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Two columns 2.5 pixels either side of the centre, and three rows at -5, 0 and +5.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            p.drawEllipse(QPointF(rect.center().x() - 2.5 + col * 5, rect.center().y() - 5 + row * 5), 1.3, 1.3);
}

void paintDots(QPainter &p, const QRect &rect, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(rect.center().x() + i * 5, rect.center().y()), 1.6, 1.6);
}

void paintInitial(QPainter &p, const QRect &rect, const QString &name, const QFont &font)
{
    // The modulo below must equal the number of entries here.
    static const char *const steps[] = {"indigo-500", "emerald-500", "amber-500", "rose-500", "sky-500", "violet-500"};
    const QChar initial = name.trimmed().isEmpty() ? u'?' : name.trimmed().at(0).toUpper();
    p.setPen(Qt::NoPen);
    // The colour follows from the upper-cased initial alone, so a name keeps its colour between
    // runs and names with the same initial share one. "A" is 65, and 65 % 6 is 5, violet; a blank
    // name's "?" is 63, giving 3, rose.
    p.setBrush(frame::theme::step(steps[initial.unicode() % 6]));
    p.drawEllipse(rect);
    p.setPen(Qt::white);
    p.setFont(smallFont(font, true));
    p.drawText(rect, Qt::AlignCenter, QString(initial));
}

void paintDoneCircle(QPainter &p, const QRect &rect, bool done)
{
    if (done) {
        p.setPen(Qt::NoPen);
        p.setBrush(frame::theme::step("emerald-500"));
        p.drawEllipse(rect);
        QPen tick(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(tick);
        const QPointF c = QRectF(rect).center();
        const qreal s = rect.width() / 4.0;
        // The tick scales with the circle. For a width of 16, s is 4 and the points lie at (-4,
        // 0), (-1.3, 2.8) and (4, -2.4) from the centre.
        p.drawPolyline(QList<QPointF>{c + QPointF(-s, 0), c + QPointF(-s / 3, s * 0.7), c + QPointF(s, -s * 0.6)});
    } else {
        p.setPen(QPen(frame::theme::isDark() ? frame::theme::step("slate-500") : frame::theme::step("slate-300"), 1.6));
        p.setBrush(Qt::NoBrush);
        // The inset of one pixel keeps the 1.6 pixel pen, which spills 0.8 outside its path,
        // within rect.
        p.drawEllipse(QRectF(rect).adjusted(1, 1, -1, -1));
    }
}

bool isBlocked(const TasksState &state, const Task &task)
{
    if (task.blockedBy.isEmpty())
        return false;
    const QString done = state.doneColumnId(task.projectId);
    return std::any_of(task.blockedBy.cbegin(), task.blockedBy.cend(), [&](const QString &id) {
        const Task *blocker = state.task(id);
        // An id that finds no task and an archived blocker both count as not blocking.
        return blocker && !blocker->archived && blocker->columnId != done;
    });
}

void CardPainter::paint(QPainter &p, const Task &task, const QRect &rect, bool hovered, bool lifted) const
{
    // The member named frame doesn't hide the namespace here: before "::" the language looks up
    // only namespaces and types.
    const bool dark = frame::theme::isDark();
    // Soft shadow, then the card.
    p.setPen(Qt::NoPen);
    // Lifted wins over the theme, and the dark theme over hovering, so hovering changes the
    // shadow's strength only in the light theme.
    p.setBrush(QColor(15, 23, 42, lifted ? 60 : (dark ? 70 : (hovered ? 26 : 14))));
    p.drawRoundedRect(QRectF(rect).translated(0, lifted ? 6 : 1.5).adjusted(lifted ? -2 : 0, 0, lifted ? 2 : 0, 0), 10, 10);
    p.setBrush(dark ? QColor(0x1e, 0x29, 0x3b) : QColor(Qt::white));
    p.setPen(QPen(hovered ? (dark ? frame::theme::step("slate-500") : frame::theme::step("slate-300")) : frame::theme::border(), 1));
    // The half-pixel inset centres the one-pixel border on whole pixels, which keeps it sharp.
    p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    if (task.color != QLatin1String("default")) {
        // The colour strip follows the card's rounded left edge.
        QPainterPath card, strip;
        card.addRoundedRect(QRectF(rect), 10, 10);
        strip.addRect(QRectF(rect.x(), rect.y(), 4, rect.height()));
        p.setPen(Qt::NoPen);
        p.setBrush(taskColor(task.color));
        p.drawPath(card.intersected(strip));
    }
    const QFont small = smallFont(font), smallBold = smallFont(font, true);
    const QColor muted = frame::theme::mutedText();
    int x = rect.x() + kCardPadding;
    int y = rect.y() + kCardPadding;
    const int width = rect.width() - 2 * kCardPadding;
    const int right = x + width;

    // Badges: priority and "Bloquée" on the left, pin, reminder and repetition on the right.
    const bool blocked = isBlocked(state, task);
    // Tests blockedBy rather than blocked, so the row stays when the last blocker is done and the
    // card's height doesn't depend on the state of other tasks.
    if (task.priority != QLatin1String("none") || task.pinned || !task.reminder.isEmpty() || !task.recurrence.isEmpty()
        || !task.blockedBy.isEmpty()) {
        int bx = x;
        if (task.priority != QLatin1String("none")) {
            QColor fill = priorityColor(task.priority);
            fill.setAlpha(dark ? 60 : 34);
            const QColor ink = dark ? priorityColor(task.priority).lighter(140) : priorityColor(task.priority).darker(115);
            bx += paintPill(p, {bx, y}, priorityText(frame, task.priority), fill, ink, smallBold) + 6;
        }
        if (blocked) {
            QColor fill = frame::theme::step("red-500");
            fill.setAlpha(dark ? 60 : 30);
            paintPill(p, {bx, y}, text(frame, u"blocked"), fill, dark ? frame::theme::step("red-300") : frame::theme::step("red-600"), smallBold);
        }
        // Icons fill from the right edge in steps of 20: 14 for the icon and 6 for the gap. One
        // that is off takes no room, so without a pin the bell sits at right - 14 and the repeat
        // icon at right - 34.
        int mx = right - 14;
        for (const auto &[on, icon] : {std::pair{task.pinned, "pin"}, std::pair{!task.reminder.isEmpty(), "bell"},
                                       std::pair{!task.recurrence.isEmpty(), "repeat"}}) {
            if (!on)
                continue;
            // The string_view makes this a comparison of characters; two plain char pointers would
            // compare addresses.
            p.drawPixmap(mx, y + 3, cachedIcon(QString::fromLatin1(icon), 14, icon == std::string_view("pin") ? frame::theme::step("indigo-500") : muted));
            mx -= 20;
        }
        y += kBadgeRow + kRowGap;
    }

    // Title
    const QFont tf = titleFont(font);
    p.setFont(tf);
    p.setPen(task.title.isEmpty() ? muted : frame::theme::text());
    const QString title = displayTitle(frame, task);
    // titleHeight applies titleFont itself, so it gets the base font and not tf.
    const int lines = titleHeight(font, title, width) / kTitleLineHeight;
    if (lines == 1) {
        p.drawText(QRect(x, y, width, kTitleLineHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    } else {
        p.drawText(QRect(x, y, width, lines * kTitleLineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    }
    y += lines * kTitleLineHeight + kRowGap;

    // Tags: three, then "+n".
    if (!task.tags.isEmpty()) {
        int tx = x;
        const QColor fill = dark ? frame::theme::step("slate-700") : frame::theme::step("slate-100");
        const QColor ink = dark ? frame::theme::step("slate-300") : frame::theme::step("slate-600");
        for (qsizetype i = 0; i < std::min<qsizetype>(3, task.tags.size()); ++i) {
            const QString tag = QFontMetrics(small).elidedText(task.tags.at(i), Qt::ElideRight, 80);
            // Stops before a pill would cross the right padding; each tag's text has already been
            // cut to 80 pixels.
            if (tx + QFontMetrics(small).horizontalAdvance(tag) + 14 > right)
                break;
            tx += paintPill(p, {tx, y}, tag, fill, ink, small) + 4;
        }
        if (task.tags.size() > 3)
            paintPill(p, {tx, y}, QStringLiteral("+%1").arg(task.tags.size() - 3), fill, ink, small);
        y += kBadgeRow + kRowGap;
    }

    // Meta: due date, logged time, comments, subtasks; the assignee on the right.
    const int doneSubtasks = int(std::count_if(task.subtasks.cbegin(), task.subtasks.cend(), [](const Subtask &s) { return s.done; }));
    if (!task.dueDate.isEmpty() || !task.assignee.isEmpty() || !task.timeEntries.isEmpty() || !task.comments.isEmpty()
        || !task.subtasks.isEmpty()) {
        int mx = x;
        p.setFont(small);
        // Draws one icon with its value and moves mx past both: 16 for the icon and its gap, then
        // the text and 10 more. A value 30 pixels wide moves it by 56.
        auto item = [&](const char *icon, const QString &value, const QColor &colour) {
            p.drawPixmap(mx, y + 3, cachedIcon(QString::fromLatin1(icon), 13, colour));
            mx += 16;
            p.setPen(colour);
            p.drawText(QRect(mx, y, 200, kMetaRow), Qt::AlignLeft | Qt::AlignVCenter, value);
            mx += QFontMetrics(small).horizontalAdvance(value) + 10;
        };
        if (!task.dueDate.isEmpty()) {
            // A late date turns red only while the task is not done.
            const bool overdue = isOverdue(task.dueDate, today) && !state.isDone(task);
            item("calendar", dueLabel(task.dueDate, today), overdue ? frame::theme::step("red-500") : muted);
        }
        // Time entries alone reserve the row, but the clock needs a total above zero.
        if (const int logged = task.loggedMinutes(); logged > 0)
            item("clock", loggedTimeText(logged), muted);
        if (!task.comments.isEmpty())
            item("message-square", QString::number(task.comments.size()), muted);
        if (!task.subtasks.isEmpty())
            item("list-checks", QStringLiteral("%1/%2").arg(doneSubtasks).arg(task.subtasks.size()),
                 doneSubtasks == task.subtasks.size() ? frame::theme::step("emerald-500") : muted);
        if (!task.assignee.isEmpty()) {
            // Drawn after the items on the left, because the name gets what they leave. The 24
            // covers the 18 pixel avatar and its spacing. With right at 260 and mx at 200, the
            // name has 36 pixels; it never gets more than 90.
            const int nameRoom = std::max(0, right - mx - 24);
            const QString name = QFontMetrics(small).elidedText(task.assignee, Qt::ElideRight, std::min(nameRoom, 90));
            const int nameWidth = name.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(name) + 4;
            // Placed from the right edge inwards: a name 40 pixels wide makes nameWidth 44, so the
            // circle starts at right - 62. With an empty name it touches the right edge.
            const QRect avatar(right - nameWidth - 18, y + 1, 18, 18);
            paintInitial(p, avatar, task.assignee, font);
            // paintInitial has left its bold font and white pen on the painter.
            p.setFont(small);
            p.setPen(muted);
            p.drawText(QRect(avatar.right() + 4, y, nameWidth, kMetaRow), Qt::AlignLeft | Qt::AlignVCenter, name);
        }
        y += kMetaRow + kRowGap;
    }

    // The check also keeps the division below from having a zero divisor.
    if (!task.subtasks.isEmpty()) {
        const QRectF track(x, y, width, kProgressRow);
        p.setPen(Qt::NoPen);
        p.setBrush(dark ? frame::theme::step("slate-700") : frame::theme::step("slate-100"));
        p.drawRoundedRect(track, 2, 2);
        p.setBrush(doneSubtasks == task.subtasks.size() ? frame::theme::step("emerald-500") : frame::theme::step("indigo-500"));
        // The double makes the division fractional: 2 of 5 subtasks on a width of 200 fill 80
        // pixels.
        p.drawRoundedRect(QRectF(x, y, width * doneSubtasks / double(task.subtasks.size()), kProgressRow), 2, 2);
    }
}

} // namespace tasks
