#pragma once
// How the Deck draws each kind of element, in the element's own box coordinates (origin
// at its top-left, unrotated). The canvas items and the thumbnails share these.
#include "suite/deck/model/deck_geometry.h"
#include "suite/deck/model/slide_element.h"

#include <QColor>
#include <QFont>
#include <QImage>

class QPainter;

namespace deck {

// The font of a text element: its first family ("Inter" when none), pixel size, styles.
QFont elementFont(const SlideElement &e);
// The picture of a data URL, decoded once and kept; a null image for anything else.
QImage imageFromSource(const QString &src);
// "data:{mime};base64,…" of a file's bytes, or empty when they are not a readable picture.
QString imageDataUrl(const QByteArray &bytes);

// Single line spacing, on the text's background colour when it has one.
void paintText(QPainter &p, const SlideElement &e);
void paintShape(QPainter &p, const SlideElement &e, TriangleVariant triangle, StarVariant star);
// The picture stretched (or cropped to cover) with rounded corners, else the placeholder.
void paintImage(QPainter &p, const SlideElement &e, bool cover, const QString &placeholderText);
void paintLine(QPainter &p, const SlideElement &e);
void paintTable(QPainter &p, const SlideElement &e);
// A chart already drawn into a picture, or its empty frame until it is; on a PDF page, the
// chart itself.
void paintChart(QPainter &p, const SlideElement &e, const QImage &picture);
// The chart drawn at that sharpness, kept for the next time it is asked for.
QImage chartPicture(const SlideElement &e, double pixelRatio);
// What a slide is drawn with where it is shown: the editor's canvas and its thumbnails
// draw shadows; the show leaves them out; the speaker's view draws only fills, texts,
// shapes and pictures.
struct SlidePaintOptions
{
    bool shadows = true;
    bool light = false;
    bool placeholders = true; // the dashed frame of an image box without a picture
};

// One element of any kind (its shadow, a group with all its members), placed and turned
// about its centre in the coordinates of the slide or group.
void paintElement(QPainter &p, const SlideElement &e, const SlidePaintOptions &options = {});

} // namespace deck
