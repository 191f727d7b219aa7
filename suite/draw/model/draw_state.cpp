/*
 * Looks up drawings and their contents by id and converts the draw state to and from JSON. Lookups
 * scan the drawing list, while contents come from a hash keyed by drawing id. Reading starts from
 * a default state and overlays the saved values, so missing texts keep their defaults. Keys it
 * does not know are carried in extra and written out again, which makes a load followed by a save
 * keep them.
 */
#include "draw_state.h"

#include "suite/common/json_fields.h"

#include <algorithm>

namespace draw {

const Drawing *DrawState::drawing(const QString &id) const
{
    const qsizetype i = drawingIndex(id);
    return i < 0 ? nullptr : &drawings[i];
}

qsizetype DrawState::drawingIndex(const QString &id) const
{
    for (qsizetype i = 0; i < drawings.size(); ++i)
        if (drawings[i].id == id)
            return i;
    return -1;
}

const DrawingContent &DrawState::content(const QString &id) const
{
    // Static because a reference to it is returned: each unknown id gets this same empty content,
    // and the hash gains no entry.
    static const DrawingContent none;
    const auto it = contents.constFind(id);
    return it == contents.constEnd() ? none : *it;
}

QJsonObject DrawState::toJson() const
{
    // Starting from extra puts the unknown keys in first, so the named fields below win on a
    // clash.
    QJsonObject o = extra;
    o.insert(QStringLiteral("drawings"), json::fromRecords(drawings));
    o.insert(QStringLiteral("selectedIds"), QJsonArray::fromStringList(selectedIds));
    o.insert(QStringLiteral("activeTool"), activeTool);
    o.insert(QStringLiteral("activePolygonKind"), activePolygonKind);
    o.insert(QStringLiteral("strokeColor"), strokeColor);
    o.insert(QStringLiteral("fillColor"), fillColor);
    o.insert(QStringLiteral("strokeWidth"), strokeWidth);
    o.insert(QStringLiteral("zoom"), zoom);
    o.insert(QStringLiteral("panX"), panX);
    o.insert(QStringLiteral("panY"), panY);
    return o;
}

DrawState DrawState::fromJson(const QJsonObject &o)
{
    DrawState s;
    s.drawings = json::records<Drawing>(o, QLatin1StringView("drawings"));
    s.selectedIds = json::strings(o, QLatin1StringView("selectedIds"));
    s.activeTool = json::text(o, QLatin1StringView("activeTool"), s.activeTool);
    s.activePolygonKind = json::text(o, QLatin1StringView("activePolygonKind"), s.activePolygonKind);
    s.strokeColor = json::text(o, QLatin1StringView("strokeColor"), s.strokeColor);
    s.fillColor = json::text(o, QLatin1StringView("fillColor"), s.fillColor);
    // A missing width reads as 2, and a stored 100 comes back as 40. DrawStore applies the same
    // limits to width and zoom when they are set.
    s.strokeWidth = std::clamp(json::number(o, QLatin1StringView("strokeWidth"), 2), 1.0, 40.0);
    s.zoom = std::clamp(json::number(o, QLatin1StringView("zoom"), 1), 0.05, 8.0);
    s.panX = json::number(o, QLatin1StringView("panX"));
    s.panY = json::number(o, QLatin1StringView("panY"));
    // The history and the contents of earlier layouts are not read back.
    s.extra = json::without(o, {QLatin1StringView("drawings"), QLatin1StringView("selectedIds"), QLatin1StringView("activeTool"),
                                QLatin1StringView("activePolygonKind"), QLatin1StringView("strokeColor"), QLatin1StringView("fillColor"),
                                QLatin1StringView("strokeWidth"), QLatin1StringView("zoom"), QLatin1StringView("panX"),
                                QLatin1StringView("panY"), QLatin1StringView("layers"), QLatin1StringView("elements"),
                                QLatin1StringView("versions"), QLatin1StringView("history"), QLatin1StringView("contentKeys")});
    return s;
}

} // namespace draw
