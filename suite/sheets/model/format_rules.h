#pragma once
// The rule-driven looks of a sheet: conditional rules, heat maps and data bars, read from
// the JSON the sheet keeps them in, and the small computations behind them.
#include "cell_value.h"
#include "sheet.h"
#include "sheet_address.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace sheets {

// 0xRRGGBB from "#rrggbb" (or "#rgb"); nullopt for anything else.
std::optional<quint32> parseHexColor(QStringView text);
QString hexColor(quint32 rgb);
// Each channel from a toward b at t, rounded half up.
quint32 mixColor(quint32 a, quint32 b, double t);

QJsonObject rangeToJson(const CellRange &range);
// A stored range object; nullopt when a bound is missing or not a number.
std::optional<CellRange> rangeFromJson(const QJsonValue &value);
// "A1:B5" or "A1" (any case, "$" ignored); nullopt otherwise.
std::optional<CellRange> parseRangeText(QStringView text);
QString rangeText(const CellRange &range);

// The number a rule reads from a value: a number, or a text's leading decimal number.
std::optional<double> ruleNumber(const CellValue &value);

struct RuleFormat
{
    QString bgColor, color; // null when absent
    std::optional<bool> bold;
    QJsonObject extra;
};

struct ConditionalRule
{
    QString id;
    CellRange range;
    QString rule = QStringLiteral("gt"); // gt, gte, lt, lte, eq, between, notEmpty, empty
    std::optional<double> value, value2;
    RuleFormat format;
    QJsonObject extra;

    // The rule a new entry of the dialog starts from.
    static ConditionalRule createDefault(const CellRange &range);
    QJsonObject toJson() const;
    static std::optional<ConditionalRule> fromJson(const QJsonValue &value);
    bool holds(const CellValue &value) const;
};

QList<ConditionalRule> conditionalRules(const QJsonArray &stored);
QJsonArray rulesToJson(const QList<ConditionalRule> &rules);

struct Heatmap
{
    QString id;
    CellRange range;
    QString minColor, maxColor;
    QString midColor; // null: straight from min to max
    QJsonObject extra;

    QJsonObject toJson() const;
    static std::optional<Heatmap> fromJson(const QJsonValue &value);
    // The colour at t in [0, 1]; a middle stop takes the first half from min and the
    // second half to max.
    quint32 colorAt(double t) const;
};

QList<Heatmap> heatmaps(const QJsonArray &stored);

// The palettes the heat-map dialog offers; a name that passes through a third colour
// has it as its middle stop.
struct HeatmapPreset
{
    const char16_t *key; // translation key
    const char *minColor, *midColor, *maxColor; // midColor null for two stops
};
const QList<HeatmapPreset> &heatmapPresets();

// The extent of the numbers in a range.
struct NumberSpan
{
    double min = 0, max = 0;
    bool any = false;
    void add(double x);
};

// A data bar's width as a fraction of its cell: (x − min) ÷ (max − min) with min at
// most 0, kept within [0, 1]; 0 when the span is flat or x no number.
double dataBarFraction(const NumberSpan &numbers, std::optional<double> x);

// The colours the data-bar menu offers.
struct DataBarColor
{
    const char16_t *key;
    const char *color;
};
const QList<DataBarColor> &dataBarColors();

} // namespace sheets
