#pragma once
// The drawing's own picture for PNG, PDF and thumbnails: its area (0, 0, width, height)
// painted at a given density, whatever the canvas's zoom and pan.
#include "suite/draw/model/draw_records.h"

#include <QImage>

namespace draw {

// `density` pixels per drawing unit.
QImage drawingImage(const Drawing &drawing, const DrawingContent &content, double density);
// PNG at twice the drawing's size.
QByteArray drawingPng(const Drawing &drawing, const DrawingContent &content);
// One page of the drawing's aspect holding the picture at twice its size. False when
// the file cannot be written; nothing is left behind then.
bool writeDrawingPdf(const QString &path, const Drawing &drawing, const DrawingContent &content);
// A JPEG data URL at 0.3 density and quality 30.
QString drawingThumbnail(const Drawing &drawing, const DrawingContent &content);

} // namespace draw
