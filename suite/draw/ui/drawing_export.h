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
// The files of a picture made by drawingImage, written whole or not at all; false when the
// file cannot be written. They touch no scene, so they may run on a worker thread.
bool writePng(const QString &path, const QImage &picture);
// One page of the picture's aspect, `title` in the file's properties.
bool writePdf(const QString &path, const QImage &picture, const QString &title);
// A JPEG data URL at 0.3 density and quality 30.
QString drawingThumbnail(const Drawing &drawing, const DrawingContent &content);

} // namespace draw
