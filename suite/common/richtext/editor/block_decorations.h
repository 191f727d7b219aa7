#pragma once
// What the text engine does not draw of a block: the rule of a quotation, a paragraph's
// border, the number of a numbered heading, the numbers of a list that does not count
// from 1 and a drop cap's letter. Painted over the laid-out document in its own coordinates, on screen and on paper.
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QTextBlock;
class QTextDocument;

namespace richtext {

// `area` limits the work to the blocks it meets; `ink` is the text colour of the sheet.
// Borders reach up to kBorderInset beyond their block's lines: a clip cut at the lines hides them.
void paintBlockDecorations(QPainter &painter, const QTextDocument &doc, const QRectF &area, const QColor &ink);
// The number of a list item as drawn ("7.", "c."), empty when the engine draws it.
QString listItemLabel(const QTextBlock &block);

} // namespace richtext
