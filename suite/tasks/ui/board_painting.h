#pragma once
// How a task card is drawn on the board, and the small painted marks the board, the list
// and the calendar share. Heights are fixed per row so the board can lay out thousands of
// cards without measuring them twice.
#include <QColor>
#include <QDate>
#include <QFont>
#include <QPixmap>
#include <QRect>

namespace frame {
struct FrameContext;
}

class QPainter;

namespace tasks {

struct Task;
struct TasksState;

constexpr int kCardPadding = 12;
constexpr int kRowGap = 8;
constexpr int kBadgeRow = 20;
constexpr int kMetaRow = 20;
constexpr int kProgressRow = 4;
constexpr int kTitleLineHeight = 18;
constexpr int kTitleMaxLines = 3;

QFont titleFont(const QFont &base);
QFont smallFont(const QFont &base, bool bold = false);
// Height of a title wrapped into width, at most kTitleMaxLines lines.
int titleHeight(const QFont &base, const QString &title, int width);

// A line icon in a colour, kept after the first drawing.
QPixmap cachedIcon(const QString &name, int size, const QColor &colour);

// A pill with its text; returns its width.
int paintPill(QPainter &p, const QPoint &topLeft, const QString &text, const QColor &fill, const QColor &ink,
              const QFont &font, int height = kBadgeRow);
void paintGrip(QPainter &p, const QRect &rect, const QColor &colour);
void paintDots(QPainter &p, const QRect &rect, const QColor &colour);
// The round avatar with a name's initial.
void paintInitial(QPainter &p, const QRect &rect, const QString &name, const QFont &font);
// The done circle of the list: ticked, or an empty ring.
void paintDoneCircle(QPainter &p, const QRect &rect, bool done);

// "Bloquée": a blocker that is not archived lies outside the done column of the task's project.
bool isBlocked(const TasksState &state, const Task &task);

struct CardPainter
{
    const frame::FrameContext &frame;
    const TasksState &state;
    QFont font;
    QDate today;

    void paint(QPainter &p, const Task &task, const QRect &rect, bool hovered, bool lifted) const;
};

} // namespace tasks
