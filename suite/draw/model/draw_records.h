#pragma once
// The records of "vellum-draw": drawings, their layers, elements and versions. Every
// record keeps the fields it does not know and writes them back.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace draw {

struct Drawing
{
    QString id;
    QString title = QStringLiteral("Sans titre");
    QString createdAt, updatedAt;
    QString background = QStringLiteral("#ffffff"); // a CSS colour or "transparent"
    QString bgPattern = QStringLiteral("none");     // none, dots, grid, lines
    bool snapEnabled = false;
    int snapSize = 20; // 5–50 in steps of 5
    double width = 1920, height = 1080;
    QString thumbnail; // JPEG data URL, may be empty
    QJsonObject extra;

    QJsonObject toJson() const;
    static Drawing fromJson(const QJsonObject &object);
};

struct DrawingLayer
{
    QString id, drawingId;
    QString name;
    bool visible = true;
    bool locked = false;
    double opacity = 1;
    int order = 0; // higher is drawn above
    QJsonObject extra;

    QJsonObject toJson() const;
    static DrawingLayer fromJson(const QJsonObject &object);
    bool operator==(const DrawingLayer &) const = default;
};

struct Shadow
{
    QString color = QStringLiteral("#000000");
    double blur = 10;    // 0–30
    double offsetX = 5;  // −20–20
    double offsetY = 5;
    double opacity = 0.5;
    bool operator==(const Shadow &) const = default;
};

// Which fields an element of a type carries.
enum ElementField : unsigned {
    FieldXY = 1u << 0,
    FieldPoints = 1u << 1,
    FieldColor = 1u << 2,
    FieldWidth = 1u << 3, // a stroke's line width, or a box's width
    FieldHeight = 1u << 4,
    FieldRotation = 1u << 5,
    FieldFill = 1u << 6,
    FieldStroke = 1u << 7,
    FieldStrokeWidth = 1u << 8,
    FieldDash = 1u << 9,
    FieldCornerRadius = 1u << 10,
    FieldRadii = 1u << 11,
    FieldText = 1u << 12, // content, fontSize, fontFamily, bold, italic, align
    FieldSrc = 1u << 13,
    FieldChildren = 1u << 14,
    FieldTension = 1u << 15, // tension and tool
    FieldKind = 1u << 16,
};

unsigned fieldsOf(const QString &type);

struct DrawingElement
{
    QString id;
    QString type; // stroke, rect, ellipse, line, arrow, polygon, text, image, group
    QString layerId;
    bool locked = false;
    double opacity = 1;
    double rotation = 0;
    QString blendMode; // empty: absent (normal)
    std::optional<Shadow> shadow;

    double x = 0, y = 0;         // ellipses: the centre
    double width = 0, height = 0; // strokes: width is the line width
    QList<double> points;         // strokes: relative to x, y; lines and arrows: absolute
    QString color, fill, stroke;
    double strokeWidth = 0;
    double tension = 0;
    QString tool; // pen, pencil, marker
    double cornerRadius = 0;
    QList<double> dash;
    double radiusX = 0, radiusY = 0;
    QString kind; // polygons: triangle
    QString content;
    double fontSize = 16;
    QString fontFamily;
    bool bold = false, italic = false;
    QString align = QStringLiteral("left");
    QString src;
    QStringList childIds;
    QJsonObject extra;

    bool has(ElementField field) const { return fieldsOf(type) & field; }

    QJsonObject toJson() const;
    static DrawingElement fromJson(const QJsonObject &object);
    bool operator==(const DrawingElement &) const = default;
};

struct DrawingVersion
{
    QString id, drawingId, label, timestamp;
    QList<DrawingElement> snapshot;
    QList<DrawingLayer> layerSnapshot;
    QJsonObject extra;

    QJsonObject toJson() const;
    static DrawingVersion fromJson(const QJsonObject &object);
};

// What one drawing holds besides its settings.
struct DrawingContent
{
    QList<DrawingLayer> layers;
    QList<DrawingElement> elements; // paint order within each layer
    QList<DrawingVersion> versions; // newest first

    QJsonObject toJson() const;
    static DrawingContent fromJson(const QJsonObject &object);

    const DrawingLayer *layer(const QString &id) const;
    const DrawingElement *element(const QString &id) const;
    qsizetype elementIndex(const QString &id) const;
    // By ascending order.
    QList<DrawingLayer> layersByOrder() const;
};

// The dash presets, by their stored numbers.
struct DashPreset
{
    const char *key;
    QList<double> dash;
};
const QList<DashPreset> &dashPresets();

} // namespace draw
