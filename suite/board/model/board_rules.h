#pragma once
// What happens to a board's elements when a person moves, deletes, groups, stacks or
// copies them, as functions on the board record.
#include "board_records.h"

#include <QPointF>
#include <QSet>

namespace board {

// 1 + the largest zIndex on the board; 1 on an empty board.
int nextZIndex(const Board &board);

// The drop position rounded to the nearest multiple of snapSize when snapping is on.
QPointF snapped(const Board &board, double x, double y);

// The end of a drag: the position snaps; a frame or group carries its children by the
// same distance; any other element joins every frame that wholly holds its box (edges
// included) and leaves the others. Returns false for an unknown id.
bool moveElement(Board &board, const QString &id, double x, double y);
// Frame membership of one element recomputed from the boxes.
void refreshMembership(Board &board, const QString &elementId);

// The ids plus the children of every group among them.
QSet<QString> deletionClosure(const Board &board, const QStringList &ids);
// Removes them, their mentions in frames, groups and the presentation order, and every
// connector touching one. Returns what was removed.
QSet<QString> deleteElements(Board &board, const QStringList &ids);

// Two or more existing elements get a group around them (their bounding box grown by 8);
// returns its id, or empty when refused.
QString groupElements(Board &board, const QStringList &ids, const QString &groupId);
// Removes the group element only; returns its children, empty when it is no group.
QStringList ungroupElements(Board &board, const QString &groupId);

enum class Stacking { Forward, Backward, Front, Back };
bool reorderElement(Board &board, const QString &id, Stacking how);

// Copies of those elements at +20, +20 with fresh ids (from `newId`) and increasing
// zIndex from 1 + the largest, appended; returns the copies' ids in the given order.
QStringList duplicateElements(Board &board, const QStringList &ids, const std::function<QString()> &newId);

// The versions after adding `added`: it first, then the older manual versions, then
// the older automatic ones, cut to 20.
inline constexpr int kMaxVersions = 20;
QList<BoardVersion> withVersion(const QList<BoardVersion> &versions, const BoardVersion &added);

// The frames in presentation order: those the order names first, in its order, then
// the others by zIndex; by zIndex alone without an order.
QList<BoardElement> presentationFrames(const Board &board);

// The bounding box of the elements of those ids; empty when none exists.
QRectF boundsOf(const Board &board, const QStringList &ids);

} // namespace board

namespace board {

// Zoom and pan (screen = board × zoom + pan) that show `box` centred in a view of that
// size with `margin` on every side; the zoom at most `maxZoom` and at least 0.1, an empty
// side counted as 200.
struct Viewport
{
    double zoom = 1;
    QPointF pan;
};
inline constexpr double kMinZoom = 0.1;
inline constexpr double kMaxZoom = 4;
Viewport fitBox(const QRectF &box, const QSizeF &view, double margin, double maxZoom = kMaxZoom);

} // namespace board

namespace board {

// What "Copier le style" keeps of an element, and how "Coller le style" applies it: the
// opacity to every target, the rest only to targets of the copied element's type.
struct ElementStyle
{
    QString type;
    double opacity = 1;
    BoardElement look; // the kept fields of that type
};
ElementStyle styleOf(const BoardElement &element);
void applyStyle(BoardElement &target, const ElementStyle &style);

} // namespace board
