/*
 * Creates sheets, converts them to and from JSON, and finds the merged block lying over a cell.
 * Loading forces numbers into fixed ranges and sets aside what it does not recognise in otherCells
 * and extra. Saving starts from those leftovers and writes the known fields on top, so unknown
 * fields survive a load followed by a save. The two directions must therefore agree on the field
 * names.
 */
#include "sheet.h"

#include "suite/common/json_fields.h"

#include <QUuid>
#include <cmath>

namespace sheets {
namespace {

using L = QLatin1String;

// A JSON number as an int inside [lo, hi]; fallback for anything else (NaN, text, absent).
int boundedInt(const QJsonValue &value, int lo, int hi, int fallback)
{
    if (!value.isDouble())
        return fallback;
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return fallback;
    // Clamping happens while the value is still a double, because converting one outside int's
    // range is undefined. 7.9 becomes 7, and a number above hi becomes hi.
    return int(std::clamp(std::trunc(d), double(lo), double(hi)));
}

QMap<int, int> sizesFromJson(const QJsonValue &value, int minKey, int maxKey)
{
    QMap<int, int> sizes;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        bool ok = false;
        const int key = it.key().toInt(&ok);
        // Entries whose key is no integer, whose key is out of range or whose value is no number
        // are dropped, leaving that row or column at its default size.
        if (!ok || key < minKey || key > maxKey || !it.value().isDouble())
            continue;
        sizes.insert(key, boundedInt(it.value(), 0, 100000, 0));
    }
    return sizes;
}

QJsonObject sizesToJson(const QMap<int, int> &sizes)
{
    QJsonObject object;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
        object.insert(QString::number(it.key()), it.value());
    return object;
}

QString optionalText(const QJsonObject &o, L key)
{
    const QJsonValue v = o.value(key);
    // A null QString marks the field as absent, which toJson tests with isNull before writing it.
    return v.isString() ? v.toString() : QString();
}

} // namespace

Sheet Sheet::create(const QString &name)
{
    Sheet sheet;
    sheet.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    sheet.name = name;
    return sheet;
}

// Scans the blocks in the map's key order, which is text order ("A10" before "A2"), and returns
// the first match. The cost grows with the number of merges on each call.
std::optional<QString> Sheet::coveringMerge(int row, int col) const
{
    for (auto it = merges.cbegin(); it != merges.cend(); ++it) {
        const std::optional<CellPos> top = parseAddress(it.key());
        // fromJson stores merge keys unchecked, so a key that is no address can turn up here and
        // covers nothing.
        if (!top)
            continue;
        const bool inside = row >= top->row && row < top->row + it.value().rowSpan && col >= top->col
                            && col < top->col + it.value().colSpan;
        // The top-left cell is left out because it is the one that shows the block's content;
        // callers test it with merges.contains.
        if (inside && !(row == top->row && col == top->col))
            return it.key();
    }
    return std::nullopt;
}

QJsonObject Sheet::toJson() const
{
    // Starting from the unknown fields lets a known field win if both hold the same key.
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    // Parsed cells are laid over the stored keys that were no address, so both end up in one
    // "cells" object.
    QJsonObject cellsJson = otherCells;
    const QJsonObject known = cells.toJson();
    for (auto it = known.constBegin(); it != known.constEnd(); ++it)
        cellsJson.insert(it.key(), it.value());
    o.insert(L("cells"), cellsJson);
    o.insert(L("colWidths"), sizesToJson(colWidths));
    o.insert(L("rowHeights"), sizesToJson(rowHeights));
    o.insert(L("freezeRows"), freezeRows);
    o.insert(L("freezeCols"), freezeCols);
    QJsonObject mergesJson;
    for (auto it = merges.cbegin(); it != merges.cend(); ++it) {
        // A span's own unknown fields are kept in the same way, with the two sizes written over
        // them.
        QJsonObject span = it.value().extra;
        span.insert(L("rowSpan"), it.value().rowSpan);
        span.insert(L("colSpan"), it.value().colSpan);
        mergesJson.insert(it.key(), span);
    }
    o.insert(L("merges"), mergesJson);
    o.insert(L("conditionalFormats"), conditionalFormats);
    o.insert(L("charts"), charts);
    o.insert(L("heatmaps"), heatmaps);
    QJsonObject names;
    for (auto it = namedRanges.cbegin(); it != namedRanges.cend(); ++it)
        names.insert(it.key(), it.value());
    o.insert(L("namedRanges"), names);
    o.insert(L("validations"), validations);
    // An absent filter gets no key at all, as do the null texts below.
    if (!autoFilter.isUndefined() && !autoFilter.isNull())
        o.insert(L("autoFilter"), autoFilter);
    if (!themeId.isNull())
        o.insert(L("themeId"), themeId);
    if (!pageOrientation.isNull())
        o.insert(L("pageOrientation"), pageOrientation);
    if (!pageSize.isNull())
        o.insert(L("pageSize"), pageSize);
    if (!backgroundPattern.isNull())
        o.insert(L("backgroundPattern"), backgroundPattern);
    return o;
}

Sheet Sheet::fromJson(const QJsonObject &o)
{
    Sheet s;
    s.id = json::text(o, L("id"));
    // A sheet stored without an id gets a fresh one here, so loading the same JSON twice gives two
    // different ids until it is saved.
    if (s.id.isEmpty())
        s.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    s.name = json::text(o, L("name"), s.name);
    // The second argument receives the entries that CellMap does not take as cells.
    s.cells = CellMap::fromJson(o.value(L("cells")).toObject(), &s.otherCells);
    // Column keys run from 0 to kMaxCols - 1 and row keys from 1 to kMaxRow, matching the 0-based
    // and 1-based numbering of CellPos.
    s.colWidths = sizesFromJson(o.value(L("colWidths")), 0, kMaxCols - 1);
    s.rowHeights = sizesFromJson(o.value(L("rowHeights")), 1, kMaxRow);
    s.freezeRows = boundedInt(o.value(L("freezeRows")), 0, kMaxRow, 0);
    s.freezeCols = boundedInt(o.value(L("freezeCols")), 0, kMaxCols, 0);
    const QJsonObject merges = o.value(L("merges")).toObject();
    for (auto it = merges.constBegin(); it != merges.constEnd(); ++it) {
        const QJsonObject span = it.value().toObject();
        // Both spans are at least 1, also when missing or not numeric, so the last row or column
        // computed from a span never falls before the anchor.
        s.merges.insert(it.key(), MergeSpan{boundedInt(span.value(L("rowSpan")), 1, kMaxRow, 1),
                                            boundedInt(span.value(L("colSpan")), 1, kMaxCols, 1),
                                            json::without(span, {L("rowSpan"), L("colSpan")})});
    }
    s.conditionalFormats = o.value(L("conditionalFormats")).toArray();
    s.charts = o.value(L("charts")).toArray();
    s.heatmaps = o.value(L("heatmaps")).toArray();
    const QJsonObject names = o.value(L("namedRanges")).toObject();
    for (auto it = names.constBegin(); it != names.constEnd(); ++it)
        if (it.value().isString())
            s.namedRanges.insert(it.key().toUpper(), it.value().toString().toUpper());
    s.validations = o.value(L("validations")).toObject();
    s.autoFilter = o.value(L("autoFilter"));
    s.themeId = optionalText(o, L("themeId"));
    s.pageOrientation = optionalText(o, L("pageOrientation"));
    s.pageSize = optionalText(o, L("pageSize"));
    s.backgroundPattern = optionalText(o, L("backgroundPattern"));
    // Each field read above must be listed here. An optional one left out would stay in extra, and
    // toJson would write its old value again after the field had been cleared.
    s.extra = json::without(o, {L("id"), L("name"), L("cells"), L("colWidths"), L("rowHeights"), L("freezeRows"),
                                L("freezeCols"), L("merges"), L("conditionalFormats"), L("charts"), L("heatmaps"),
                                L("namedRanges"), L("validations"), L("autoFilter"), L("themeId"),
                                L("pageOrientation"), L("pageSize"), L("backgroundPattern")});
    return s;
}

} // namespace sheets
