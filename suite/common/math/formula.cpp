/*
 * Draws a LaTeX formula with QPainter. The constructor parses the source and lays it out once as a
 * tree of MathBox; paint() then walks that tree through paintBox() and can be called repeatedly
 * without parsing again. Each box is placed relative to its parent and sits on a baseline, with
 * ascent above it and descent below. Glyph boxes are drawn as text, the other visible ones as
 * shapes scaled to their box.
 */
#include "formula.h"

#include <QPainter>
#include <QPainterPath>

namespace math {
namespace {

const QColor kErrorInk(0xdc2626);

// Gives a centre line to be stroked, not an outline to be filled. Shapes span the full height of
// r, and an unlisted delimiter gives an empty path, which draws nothing.
QPainterPath delimiterPath(const QString &which, const QRectF &r)
{
    QPainterPath path;
    const double inset = r.width() * 0.2;
    const double left = r.left() + inset, right = r.right() - inset, mid = r.center().x();
    if (which == QLatin1String("(")) {
        path.moveTo(right, r.top());
        // The control points lie beyond the inset because a cubic only approaches them: in a box
        // 10 wide the ends are at x = 8 and the controls at 1, so the curve's middle reaches 0.25
        // * 8 + 0.75 * 1 = 2.75.
        path.cubicTo(left - inset * 0.5, r.top() + r.height() * 0.2, left - inset * 0.5, r.bottom() - r.height() * 0.2, right, r.bottom());
    } else if (which == QLatin1String(")")) {
        path.moveTo(left, r.top());
        path.cubicTo(right + inset * 0.5, r.top() + r.height() * 0.2, right + inset * 0.5, r.bottom() - r.height() * 0.2, left, r.bottom());
    } else if (which == QLatin1String("[") || which == QStringLiteral("⌊") || which == QStringLiteral("⌈")) {
        // One branch serves three signs: "[" has both bars, the floor sign lacks the top one and
        // the ceiling sign the bottom one.
        const bool top = which != QStringLiteral("⌊"), bottom = which != QStringLiteral("⌈");
        // With a top bar the path starts at its far end, so bar and stem form one line with a
        // mitred corner.
        path.moveTo(top ? right : left, r.top());
        if (top)
            path.lineTo(left, r.top());
        path.lineTo(left, r.bottom());
        if (bottom)
            path.lineTo(right, r.bottom());
    } else if (which == QLatin1String("]") || which == QStringLiteral("⌋") || which == QStringLiteral("⌉")) {
        const bool top = which != QStringLiteral("⌋"), bottom = which != QStringLiteral("⌉");
        path.moveTo(top ? left : right, r.top());
        if (top)
            path.lineTo(right, r.top());
        path.lineTo(right, r.bottom());
        if (bottom)
            path.lineTo(left, r.bottom());
    } else if (which == QLatin1String("{") || which == QLatin1String("}")) {
        const bool open = which == QLatin1String("{");
        // outer is the side of the two tips and inner the side of the middle point; swapping them
        // mirrors the brace.
        const double outer = open ? right : left, inner = open ? left : right, cy = r.center().y();
        // For a height of 40, q is 10: the upper stem runs from 10 to 14 below the top, then bends
        // to the point at 20. The lower half mirrors this.
        const double q = r.height() / 4;
        path.moveTo(outer, r.top());
        path.cubicTo(mid, r.top(), mid, r.top() + q * 0.2, mid, r.top() + q);
        path.lineTo(mid, cy - q * 0.6);
        path.cubicTo(mid, cy - q * 0.15, inner, cy, inner, cy);
        path.cubicTo(inner, cy, mid, cy + q * 0.15, mid, cy + q * 0.6);
        path.lineTo(mid, r.bottom() - q);
        path.cubicTo(mid, r.bottom() - q * 0.2, mid, r.bottom(), outer, r.bottom());
    } else if (which == QLatin1String("|")) {
        path.moveTo(mid, r.top());
        path.lineTo(mid, r.bottom());
    } else if (which == QStringLiteral("‖")) {
        // The two lines stand 15% of the width either side of the middle, at 3.5 and 6.5 in a box
        // 10 wide.
        path.moveTo(mid - r.width() * 0.15, r.top());
        path.lineTo(mid - r.width() * 0.15, r.bottom());
        path.moveTo(mid + r.width() * 0.15, r.top());
        path.lineTo(mid + r.width() * 0.15, r.bottom());
    } else if (which == QStringLiteral("⟨")) {
        path.moveTo(right, r.top());
        path.lineTo(left, r.center().y());
        path.lineTo(right, r.bottom());
    } else if (which == QStringLiteral("⟩")) {
        path.moveTo(left, r.top());
        path.lineTo(right, r.center().y());
        path.lineTo(left, r.bottom());
    }
    return path;
}

// Paints a box, then its children on top. origin arrives as the parent's baseline point and is a
// copy, so the shift by this box's x and y reaches its children but not its siblings.
void paintBox(QPainter &painter, const MathBox &box, QPointF origin, const QColor &ink)
{
    origin += QPointF(box.x, box.y);
    // y grows downwards, so the top edge is the baseline minus the ascent.
    const QRectF area(origin.x(), origin.y() - box.ascent, box.width, box.ascent + box.descent);
    // The chosen colour is also passed to the children, so everything inside an error box turns
    // red.
    const QColor colour = box.error ? kErrorInk : ink;
    switch (box.type) {
    case MathBox::Glyphs:
        painter.setFont(box.font);
        painter.setPen(colour);
        // drawText() takes a baseline position, hence origin and not the corner of area.
        painter.drawText(origin, box.text);
        break;
    case MathBox::Rule:
        painter.fillRect(area, colour);
        break;
    case MathBox::Radical: {
        // The sign: a short tick up, down to the depth, up to the top, then the bar over the radicand.
        const double sign = box.text.toDouble();
        // Half a stroke lower, so the bar's upper edge meets the top of the box and does not stick
        // out.
        const double top = area.top() + box.stroke / 2, bottom = area.bottom();
        QPainterPath path;
        path.moveTo(area.left(), bottom - (bottom - top) * 0.42);
        path.lineTo(area.left() + sign * 0.22, bottom - (bottom - top) * 0.5);
        path.lineTo(area.left() + sign * 0.5, bottom);
        path.lineTo(area.left() + sign, top);
        path.lineTo(area.right(), top);
        painter.setPen(QPen(colour, box.stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        break;
    }
    case MathBox::Delimiter:
        painter.setPen(QPen(colour, box.stroke, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(delimiterPath(box.text, area));
        break;
    case MathBox::Accent: {
        painter.setPen(QPen(colour, box.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        // Halfway up the ascent; arrows, tildes and dots are placed around this line.
        const double y = area.bottom() - box.ascent / 2, w = area.width(), h = box.ascent;
        QPainterPath path;
        if (box.text == QLatin1String("vec") || box.text == QLatin1String("overrightarrow")) {
            path.moveTo(area.left(), y);
            path.lineTo(area.right(), y);
            // The arrowhead is a separate stroke through the tip, reaching back 0.7 and spreading
            // 0.45 of the height to each side.
            path.moveTo(area.right() - h * 0.7, y - h * 0.45);
            path.lineTo(area.right(), y);
            path.lineTo(area.right() - h * 0.7, y + h * 0.45);
        } else if (box.text == QLatin1String("hat") || box.text == QLatin1String("widehat")) {
            path.moveTo(area.left(), area.bottom());
            path.lineTo(area.center().x(), area.bottom() - h);
            path.lineTo(area.right(), area.bottom());
        } else if (box.text == QLatin1String("tilde") || box.text == QLatin1String("widetilde")) {
            path.moveTo(area.left(), y + h * 0.2);
            path.cubicTo(area.left() + w * 0.3, y - h * 0.6, area.left() + w * 0.7, y + h * 0.6, area.right(), y - h * 0.2);
        } else if (box.text == QLatin1String("dot") || box.text == QLatin1String("ddot")) {
            // Dots are filled directly and leave path empty, so the drawPath() below is skipped
            // for them.
            painter.setBrush(colour);
            painter.setPen(Qt::NoPen);
            // At least 1, so dots stay visible at small sizes. The pair is centred 2r either side
            // of the middle, leaving a gap of 2r between them.
            const double r = qMax(1.0, box.stroke * 0.9);
            if (box.text == QLatin1String("dot")) {
                painter.drawEllipse(QPointF(area.center().x(), y), r, r);
            } else {
                painter.drawEllipse(QPointF(area.center().x() - r * 2, y), r, r);
                painter.drawEllipse(QPointF(area.center().x() + r * 2, y), r, r);
            }
        } else {
            // Any other accent name ends up here as a flat bar, one stroke thick, along the bottom
            // edge.
            painter.fillRect(QRectF(area.left(), area.bottom() - box.stroke, w, box.stroke), colour);
        }
        if (!path.isEmpty())
            painter.drawPath(path);
        break;
    }
    // A group draws nothing itself; it only positions its children.
    case MathBox::Group:
        break;
    }
    for (const MathBox &child : box.children)
        paintBox(painter, child, origin, colour);
}

} // namespace

Formula::Formula(const QString &latex, double pixelSize, bool display)
{
    ParsedFormula parsed = parseLatex(latex);
    m_error = parsed.error;
    // The layout runs whether or not parsing reported an error, so m_box is set in both cases.
    m_box = layoutFormula(parsed.root, pixelSize, display);
}

void Formula::paint(QPainter &painter, const QPointF &topLeft, const QColor &ink) const
{
    // paintBox() changes font, pen and brush as it goes; the saved state gives the caller its
    // painter back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Callers pass the top left corner, while paintBox() expects a baseline: with an ascent of 12
    // and a top at 100, the baseline lies at 112.
    paintBox(painter, m_box, topLeft + QPointF(0, m_box.ascent), ink);
    painter.restore();
}

} // namespace math
