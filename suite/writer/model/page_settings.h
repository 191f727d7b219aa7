#pragma once
// The `pageSettings` record of a Writer document: paper, margins, columns, theme,
// background, border and watermark. What is read is always the defaults overlaid with
// what is stored; fields this program does not know are kept in `extra`.
#include <QJsonObject>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

namespace writer {

struct PageMargins
{
    double top = 25, right = 25, bottom = 25, left = 25; // millimetres
    bool operator==(const PageMargins &) const = default;
};

struct Watermark
{
    QString text;
    QString color = QStringLiteral("#94a3b8");
    double opacity = 0.15; // 0.05 … 0.50
    double rotation = -30; // degrees
    QJsonObject extra;
    bool operator==(const Watermark &) const = default;
};

struct PageSettings
{
    QString size = QStringLiteral("A4"); // A4, A5, Letter, Legal
    QString orientation = QStringLiteral("portrait");
    PageMargins margins;
    int columns = 1;
    std::optional<QString> theme;          // absent reads as "defaut"
    std::optional<QString> backgroundGrid; // absent reads as "none"
    std::optional<QString> backgroundColor; // absent: white
    std::optional<QString> pageBorder;      // a CSS border text
    std::optional<Watermark> watermark;
    QJsonObject extra;

    bool operator==(const PageSettings &) const = default;

    static PageSettings fromJson(const QJsonValue &stored);
    QJsonObject toJson() const;

    bool landscape() const { return orientation == QLatin1String("landscape"); }
    QString themeId() const { return theme.value_or(QStringLiteral("defaut")); }
    QString grid() const { return backgroundGrid.value_or(QStringLiteral("none")); }

    // Oriented paper size in millimetres (an unknown size reads as A4).
    QSizeF paperMm() const;
    // Card width in pixels at 96 dpi, rounded; height likewise.
    int cardWidthPx() const;
    int cardHeightPx() const;
    // Width left for text between the side margins, in pixels.
    double textWidthPx() const;

    // Choosing white stores no colour.
    void setBackgroundColor(const QString &color);
    // An empty text removes the watermark; text on none creates one with the defaults.
    void setWatermarkText(const QString &text);
};

constexpr double kPixelsPerMm = 96.0 / 25.4;
inline double mmToPx(double mm) { return mm * kPixelsPerMm; }

struct PaperSize
{
    QString id;
    QString label;
    double widthMm;
    double heightMm;
};
const QList<PaperSize> &paperSizes();

struct MarginPreset
{
    QString label;
    PageMargins margins;
};
const QList<MarginPreset> &marginPresets();

struct BorderPreset
{
    QString label;
    QString border; // empty: no border
};
const QList<BorderPreset> &borderPresets();

// A CSS border text ("3px double #94a3b8") taken apart.
struct BorderStyle
{
    double width = 0;
    QString style; // solid, double, dashed, dotted
    QString color;
    bool isNone() const { return width <= 0 || style.isEmpty(); }
};
BorderStyle parseBorder(const QString &css);

} // namespace writer
