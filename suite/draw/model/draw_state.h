#pragma once
// The state of "vellum-draw": the drawings (newest first), what each holds, the tool
// state, the zoom and pan. The active drawing and layer live for the run only.
#include "draw_records.h"

#include <QHash>

namespace draw {

struct DrawState
{
    QList<Drawing> drawings;
    QHash<QString, DrawingContent> contents; // by drawing id, saved under keys of their own
    QString activeDrawingId, activeLayerId;  // not saved
    QStringList selectedIds;
    QString activeTool = QStringLiteral("pen");
    QString activePolygonKind = QStringLiteral("triangle");
    QString strokeColor = QStringLiteral("#1e293b");
    QString fillColor = QStringLiteral("transparent");
    double strokeWidth = 2;
    double zoom = 1;
    double panX = 0, panY = 0;
    QJsonObject extra;

    const Drawing *drawing(const QString &id) const;
    qsizetype drawingIndex(const QString &id) const;
    // An empty content for an unknown id.
    const DrawingContent &content(const QString &id) const;

    // Everything but the contents, which the store writes apart.
    QJsonObject toJson() const;
    static DrawState fromJson(const QJsonObject &object);
};

} // namespace draw
