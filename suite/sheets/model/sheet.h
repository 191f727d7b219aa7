#pragma once
// One tab of a workbook. The records that other parts of Sheets give meaning to
// (conditional rules, charts, heat maps, validations, the auto-filter) are kept here as
// the JSON they were given.
#include "cell_map.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace sheets {

inline constexpr int kDefaultColumnWidth = 100;
inline constexpr int kDefaultRowHeight = 24;

struct MergeSpan
{
    int rowSpan = 1;
    int colSpan = 1;
    QJsonObject extra;
    friend bool operator==(const MergeSpan &, const MergeSpan &) = default;
};

struct Sheet
{
    QString id;
    QString name = QStringLiteral("Feuil1");
    CellMap cells;
    QJsonObject otherCells; // stored keys that are no address, written back as they came
    QMap<int, int> colWidths;  // column index -> px
    QMap<int, int> rowHeights; // row number -> px
    int freezeRows = 0;
    int freezeCols = 0;
    QMap<QString, MergeSpan> merges; // keyed by the top-left address
    QJsonArray conditionalFormats;
    QJsonArray charts;
    QJsonArray heatmaps;
    QMap<QString, QString> namedRanges; // upper-case name -> range text
    QJsonObject validations;
    QJsonValue autoFilter; // undefined when absent
    // A null text is an absent field.
    QString themeId, pageOrientation, pageSize, backgroundPattern;
    QJsonObject extra;

    // A default sheet with a new id.
    static Sheet create(const QString &name = QStringLiteral("Feuil1"));

    int columnWidth(int col) const { return colWidths.value(col, kDefaultColumnWidth); }
    int rowHeight(int row) const { return rowHeights.value(row, kDefaultRowHeight); }
    // The key of the first merged block that covers the position without being its
    // top-left cell.
    std::optional<QString> coveringMerge(int row, int col) const;

    QJsonObject toJson() const;
    static Sheet fromJson(const QJsonObject &object);
};

using SheetPtr = std::shared_ptr<const Sheet>;

} // namespace sheets
