#pragma once
// One positioned element of a slide and its small sub-records. Every record keeps the
// fields it does not know in `extra` and writes them back.
//
// Geometry: x, y, width, height is the unrotated box in slide units; `rotation` turns
// it clockwise about its centre, for every kind and in every renderer.
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

namespace deck {

struct ElementShadow
{
    bool enabled = false;
    QString color = QStringLiteral("#000000");
    double blur = 10;
    double offsetX = 4;
    double offsetY = 4;
    double opacity = 0.4;
    QJsonObject extra;

    QJsonObject toJson() const;
    static ElementShadow fromJson(const QJsonObject &object);
};

struct ShapeGradient
{
    QString type = QStringLiteral("linear"); // "linear" or "radial"
    QString startColor;
    QString endColor = QStringLiteral("#ffffff");
    double angle = 90;
    QJsonObject extra;

    QJsonObject toJson() const;
    static ShapeGradient fromJson(const QJsonObject &object);
};

struct TableCell
{
    QString text;
    std::optional<bool> bold;
    std::optional<bool> italic;
    QString textColor; // empty: absent
    QString bgColor;   // empty: absent
    QString align;     // empty: absent
    QJsonObject extra;

    QJsonObject toJson() const;
    static TableCell fromJson(const QJsonObject &object);
};

struct ChartDataset
{
    QString label;
    QList<double> values;
    QString color;
    QJsonObject extra;

    QJsonObject toJson() const;
    static ChartDataset fromJson(const QJsonObject &object);
};

namespace elementtype {
inline const QString text = QStringLiteral("text");
inline const QString shape = QStringLiteral("shape");
inline const QString image = QStringLiteral("image");
inline const QString line = QStringLiteral("line");
inline const QString table = QStringLiteral("table");
inline const QString chart = QStringLiteral("chart");
inline const QString group = QStringLiteral("group");
} // namespace elementtype

// Only the fields of its `type` are read and written; the others keep their defaults.
struct SlideElement
{
    QString id;
    QString type = elementtype::text;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;
    bool locked = false;
    int zIndex = 0;
    std::optional<ElementShadow> shadow;

    // text
    QString content;
    double fontSize = 24;
    QString fontFamily = QStringLiteral("Inter, system-ui, sans-serif");
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString color = QStringLiteral("#0f172a");
    QString align = QStringLiteral("center");
    QString verticalAlign = QStringLiteral("middle");
    // text: optional, empty means transparent; chart: its background
    QString bgColor;

    // shape (stroke and strokeWidth are shared with lines)
    QString kind = QStringLiteral("rect");
    QString fill; // empty: absent (drawn "#4f46e5")
    QString stroke = QStringLiteral("transparent");
    double strokeWidth = 0;
    double opacity = 1; // shapes and images
    std::optional<ShapeGradient> gradient;

    // image
    QString src;
    double borderRadius = 0;

    // line
    bool arrow = false;

    // table
    int rows = 3;
    int cols = 3;
    QList<QList<TableCell>> cells;
    QList<double> colWidths;
    QList<double> rowHeights;
    bool headerRow = true;
    QString borderColor = QStringLiteral("#94a3b8");
    double borderWidth = 1;
    QString headerBgColor = QStringLiteral("#4f46e5");
    QString headerTextColor = QStringLiteral("#ffffff");

    // chart
    QString chartType = QStringLiteral("bar");
    QStringList labels;
    QList<ChartDataset> datasets;
    QString title;
    bool showLegend = true;

    // group: positions relative to the group's x, y
    QList<SlideElement> children;

    QJsonObject extra;

    bool is(const QString &t) const { return type == t; }
    QRectF box() const { return QRectF(x, y, width, height); }
    QPointF center() const { return QPointF(x + width / 2, y + height / 2); }
    // Renderers take a missing column width as 100 and a missing row height as 40.
    double colWidth(int col) const { return col >= 0 && col < colWidths.size() ? colWidths[col] : 100; }
    double rowHeight(int row) const { return row >= 0 && row < rowHeights.size() ? rowHeights[row] : 40; }

    QJsonObject toJson() const;
    static SlideElement fromJson(const QJsonObject &object);
};

} // namespace deck
