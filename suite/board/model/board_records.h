#pragma once
// The records of "vellum-boards": boards, their elements and connectors, versions and
// folders. Each record keeps the fields it does not know and writes them back.
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

namespace board {

struct BoardElement
{
    QString id;
    QString type; // sticky, text, shape, image, frame, draw, group
    double x = 0, y = 0, width = 0, height = 0;
    double rotation = 0;
    bool locked = false;
    double opacity = 1;
    int zIndex = 0;
    // sticky and text: `color` names a sticky colour or is a CSS colour for a text.
    QString color;
    QString content;
    double fontSize = 14;
    QString fontFamily; // text
    bool bold = false, italic = false;
    QString align; // text: left, center, right
    // shape; fill, stroke and label also serve frames, stroke and strokeWidth strokes.
    QString kind;
    QString fill, stroke;
    double strokeWidth = 2;
    bool strokeDash = false;
    QString label;
    std::optional<double> cornerRadius;
    // image
    QString src;
    QString fit;
    // frame and group
    QStringList childIds;
    // draw: x0, y0, x1, y1, … relative to x, y
    QList<double> points;
    QJsonObject extra;

    QRectF box() const { return QRectF(x, y, width, height); }
    bool holdsChildren() const;
    QJsonObject toJson() const;
    static BoardElement fromJson(const QJsonObject &object);
    bool operator==(const BoardElement &) const = default;
};

struct BoardConnector
{
    QString id;
    QString fromId, fromAnchor;
    QString toId, toAnchor;
    QString style = QStringLiteral("elbow"); // straight, curved, elbow
    QString label;
    QString color = QStringLiteral("#64748b");
    double strokeWidth = 2;
    bool strokeDash = false;
    QString startArrow; // empty: absent, drawn as "none"
    QString endArrow;   // empty: absent, drawn as "filled"
    QJsonObject extra;

    QString startHead() const { return startArrow.isEmpty() ? QStringLiteral("none") : startArrow; }
    QString endHead() const { return endArrow.isEmpty() ? QStringLiteral("filled") : endArrow; }
    QJsonObject toJson() const;
    static BoardConnector fromJson(const QJsonObject &object);
    bool operator==(const BoardConnector &) const = default;
};

// What undo, versions and the board file hold of a board.
struct BoardContent
{
    QList<BoardElement> elements;
    QList<BoardConnector> connectors;
    bool operator==(const BoardContent &) const = default;
};

struct BoardVersion
{
    QString id;
    QString label;
    qint64 timestamp = 0; // milliseconds since 1970
    BoardContent snapshot;
    bool automatic = false; // stored as "auto"
    QJsonObject extra;

    QJsonObject toJson() const;
    static BoardVersion fromJson(const QJsonObject &object);
};

struct Board
{
    QString id;
    QString title = QStringLiteral("Nouveau tableau");
    QString folderId; // empty: absent
    QList<BoardElement> elements;
    QList<BoardConnector> connectors;
    QString background = QStringLiteral("dots"); // blank, dots, grid, lines
    QString bgColor;                              // empty: automatic
    bool snapEnabled = true;
    int snapSize = 20;
    QList<BoardVersion> versions; // newest first, at most 20
    std::optional<QStringList> presentationOrder;
    QString createdAt, updatedAt;
    QJsonObject extra;

    BoardContent content() const { return {elements, connectors}; }
    const BoardElement *element(const QString &elementId) const;
    BoardElement *element(const QString &elementId);
    qsizetype elementIndex(const QString &elementId) const;
    const BoardConnector *connector(const QString &connectorId) const;
    // withVersions false leaves them out: the store saves them apart; withElements false
    // leaves the elements out for a writer that adds their texts itself.
    QJsonObject toJson(bool withVersions = true, bool withElements = true) const;
    static Board fromJson(const QJsonObject &object);
};

struct BoardFolder
{
    QString id;
    QString name;
    QString color = QStringLiteral("#f97316");
    QString createdAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static BoardFolder fromJson(const QJsonObject &object);
};

// The six folder colours, the first preselected.
const QStringList &folderColors();

struct StickyColor
{
    QString name;
    QString fill;
    QString outline;
};
// yellow, pink, blue, green, purple, orange.
const QList<StickyColor> &stickyColors();
// The colour of that name, yellow for an unknown one.
const StickyColor &stickyColor(const QString &name);

// The eleven shape kinds in tool bar order.
const QStringList &shapeKinds();

} // namespace board
