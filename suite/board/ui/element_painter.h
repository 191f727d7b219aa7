#pragma once
// How every kind of board element looks, painted in its own box coordinates (origin at
// the box's top left). The canvas items, the PNG export and the tests share it.
#include "suite/board/model/board_records.h"

#include <QImage>
#include <QPainterPath>

class QPainter;

namespace board {

inline const QColor kSelection{0xf9, 0x73, 0x16}; // orange-500
inline const QColor kInk{0x1e, 0x29, 0x3b};       // slate-800

// The outline of a shape of that kind in a w × h box.
QPainterPath shapePath(const QString &kind, double w, double h, double cornerRadius = 4);

// `scale`: screen pixels per board unit; below a few pixels only the box's colour is drawn.
// `picture`: the decoded image of an image element (null while nothing loaded).
// `backdrop`: what the element stands on (the canvas or its frame); texts and strokes too
// dark or too light for it are drawn in a readable ink instead.
void paintElement(QPainter &painter, const BoardElement &element, bool selected, double scale, const QImage &picture = {},
                  const QColor &backdrop = Qt::white);

// Text wrapped by words in the rectangle, the last line that fits cut with an ellipsis.
void drawWrappedText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                     const QColor &colour, Qt::Alignment alignment);

// The picture of a "data:image/…" URL; null for anything else.
QImage decodeDataUrl(const QString &url);

} // namespace board
