#pragma once
// The document tree: typed nodes with attributes, children, text and marks, and its JSON
// form. Reading checks the tree against the schema; a tree that does not fit is refused
// whole rather than repaired, so its owner can decide what to do with the stored text.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace richtext {

struct Mark
{
    QString type;
    QJsonObject attrs; // every attribute of the type, or empty for types without any

    bool operator==(const Mark &other) const { return type == other.type && attrs == other.attrs; }
    QJsonObject toJson() const;
};

struct Node
{
    QString type;
    QJsonObject attrs;
    QList<Node> content;
    QString text;       // text nodes only
    QList<Mark> marks;  // inline nodes only

    bool isText() const { return type == QLatin1String("text"); }
    bool operator==(const Node &other) const;
    bool operator!=(const Node &other) const { return !(*this == other); }

    QJsonObject toJson() const;
    // The concatenated text of every text node below, without separators.
    QString textContent() const;
    QJsonValue attr(QLatin1StringView name) const { return attrs.value(name); }
};

// A node of the type with every attribute at its default.
Node makeNode(const QString &type, const QJsonObject &attrs = {}, QList<Node> content = {});
Node makeText(const QString &text, QList<Mark> marks = {});
Mark makeMark(const QString &type, const QJsonObject &attrs = {});
// One empty paragraph: what an empty document holds.
Node emptyDocument();

struct ReadResult
{
    std::optional<Node> node;
    QString error; // why the tree was refused
};

// Reads a node and its children. Missing attributes take their defaults, unknown ones
// are dropped, marks are put in schema order and neighbouring texts with the same marks
// are joined. Unknown types, misplaced children and empty texts refuse the whole tree.
ReadResult nodeFromJson(const QJsonObject &object);
// Reads the stored `content` of a record: null or absent gives an empty document, a text
// is read as HTML (or as JSON when it holds a JSON object).
ReadResult documentFromStored(const QJsonValue &stored);

// Checks children against a parent's content rule.
bool fitsContent(const Node &parent, QString *error = nullptr);

// Puts marks in schema order, without duplicates of a type.
QList<Mark> normalisedMarks(QList<Mark> marks);
// Joins neighbouring text nodes that carry the same marks.
void joinTexts(QList<Node> &inlineNodes);

} // namespace richtext
