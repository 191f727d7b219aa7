#pragma once
// A LaTeX formula read, set and ready to paint with QPainter, so it looks the same in the
// text, in a preview, on paper and in a PDF. A source it cannot fully read still paints:
// the faulty part shows in red as it was typed, and error() says what was wrong.
#include "math_layout.h"

#include <QColor>
#include <QSizeF>

class QPainter;

namespace math {

class Formula
{
public:
    Formula(const QString &latex, double pixelSize, bool display);

    QSizeF size() const { return {m_box.width, m_box.ascent + m_box.descent}; }
    double ascent() const { return m_box.ascent; }
    const MathError &error() const { return m_error; }
    const MathBox &box() const { return m_box; }
    // Paints with the top left of the formula at `topLeft`.
    void paint(QPainter &painter, const QPointF &topLeft, const QColor &ink) const;

private:
    MathBox m_box;
    MathError m_error;
};

} // namespace math
