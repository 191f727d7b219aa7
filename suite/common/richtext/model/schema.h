#pragma once
// The node and mark types of a rich-text document, with their attributes and defaults.
// Everything that reads or writes a document tree (JSON, HTML, the editor) asks here.
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace richtext {

// What a node may hold.
enum class ContentKind {
    None,      // atoms and leaves
    Inline,    // text and inline nodes
    Text,      // plain text without marks (code blocks)
    Blocks,    // one or more blocks
    ListItems, // listItem children
    TaskItems, // taskItem children
    ItemBody,  // a paragraph, then blocks
    Rows,      // tableRow children
    Cells,     // tableCell / tableHeader children
};

// How an attribute is read back from an HTML attribute text.
enum class AttrKind { Text, Number, Boolean, Json };

struct AttrSpec
{
    QString name;
    QJsonValue defaultValue;
    AttrKind kind = AttrKind::Text;
};

struct NodeSpec
{
    QString name;
    bool isInline = false;
    bool atom = false;
    ContentKind content = ContentKind::None;
    QList<AttrSpec> attrs;

    bool isTextblock() const { return content == ContentKind::Inline || content == ContentKind::Text; }
    bool isBlock() const { return !isInline; }
};

struct MarkSpec
{
    QString name;
    int rank = 0; // marks of a text are kept in this order
    QList<AttrSpec> attrs;
    bool stacks = false; // several of the type may share a text when their attributes differ (overlapping comments)
};

const NodeSpec *nodeSpec(QStringView type);
const MarkSpec *markSpec(QStringView type);
const QList<NodeSpec> &nodeSpecs();
const QList<MarkSpec> &markSpecs();

// Every attribute of the list, each from `given` when present there, else its default.
QJsonObject completeAttrs(const QList<AttrSpec> &specs, const QJsonObject &given);

} // namespace richtext
