#pragma once
// The drawing as an SVG file: background and pattern, one group per visible layer, each
// element as its SVG shape, with shadows and arrow heads as definitions. Written with an
// XML writer, so no colour, font name or text can break the file.
#include "draw_records.h"

#include <QByteArray>

namespace draw {

QByteArray drawingSvg(const Drawing &drawing, const DrawingContent &content);

// The export's file name: the title made safe for a file system ("dessin" when nothing
// is left), followed by the extension ("svg", "png", "pdf").
QString exportFileName(const QString &title, const QString &extension);

} // namespace draw
