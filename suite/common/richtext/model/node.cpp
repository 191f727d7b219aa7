/*
 * Turns the document tree into JSON and back, and holds the rules a tree must meet on the way in.
 * Stored content enters through documentFromStored, which sorts it into empty, HTML or JSON; JSON
 * then goes through nodeFromJson, which builds each node, recurses into its children and checks
 * them with fitsContent before returning. The schema lookups nodeSpec and markSpec decide which
 * attributes, marks and children a type may have. Mark order matters throughout: comparing nodes
 * and joining texts both compare mark lists position by position, so marks must pass through
 * normalisedMarks first.
 */
#include "node.h"

#include "html_reader.h"
#include "schema.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace richtext {

QJsonObject Mark::toJson() const
{
    QJsonObject object{{QStringLiteral("type"), type}};
    const MarkSpec *spec = markSpec(type);
    // Attributes are completed again on writing, because the fields are public and a mark filled
    // in by hand may lack some.
    if (spec && !spec->attrs.isEmpty())
        object.insert(QStringLiteral("attrs"), completeAttrs(spec->attrs, attrs));
    return object;
}

// Marks are compared as ordered lists, so the same marks in a different order make two nodes
// unequal unless both lists were normalised.
bool Node::operator==(const Node &other) const
{
    return type == other.type && attrs == other.attrs && text == other.text && marks == other.marks
        && content == other.content;
}

QJsonObject Node::toJson() const
{
    QJsonObject object{{QStringLiteral("type"), type}};
    const NodeSpec *spec = nodeSpec(type);
    if (spec && !spec->attrs.isEmpty())
        object.insert(QStringLiteral("attrs"), completeAttrs(spec->attrs, attrs));
    if (!content.isEmpty()) {
        QJsonArray children;
        for (const Node &child : content)
            children.append(child.toJson());
        object.insert(QStringLiteral("content"), children);
    }
    // A text node writes its text even when empty, though nodeFromJson would refuse to read that
    // back.
    if (isText())
        object.insert(QStringLiteral("text"), text);
    if (!marks.isEmpty()) {
        QJsonArray list;
        for (const Mark &mark : marks)
            list.append(mark.toJson());
        object.insert(QStringLiteral("marks"), list);
    }
    return object;
}

QString Node::textContent() const
{
    if (isText())
        return text;
    QString out;
    for (const Node &child : content)
        out += child.textContent();
    return out;
}

// An unknown type still gives a node, but with its attributes dropped; fitsContent is what reports
// it later.
Node makeNode(const QString &type, const QJsonObject &attrs, QList<Node> content)
{
    Node node;
    node.type = type;
    if (const NodeSpec *spec = nodeSpec(type))
        node.attrs = completeAttrs(spec->attrs, attrs);
    node.content = std::move(content);
    return node;
}

Node makeText(const QString &text, QList<Mark> marks)
{
    Node node;
    node.type = QStringLiteral("text");
    node.text = text;
    node.marks = normalisedMarks(std::move(marks));
    return node;
}

Mark makeMark(const QString &type, const QJsonObject &attrs)
{
    Mark mark;
    mark.type = type;
    if (const MarkSpec *spec = markSpec(type))
        mark.attrs = completeAttrs(spec->attrs, attrs);
    return mark;
}

Node emptyDocument()
{
    return makeNode(QStringLiteral("doc"), {}, {makeNode(QStringLiteral("paragraph"))});
}

// Sorts by schema rank, then drops duplicates in one pass over neighbours. The sort is stable, so
// among marks of one non-stacking type the one added last stays last and wins.
QList<Mark> normalisedMarks(QList<Mark> marks)
{
    const auto rank = [](const Mark &mark) {
        const MarkSpec *spec = markSpec(mark.type);
        // Marks unknown to the schema get a high rank instead of failing here.
        return spec ? spec->rank : 1000;
    };
    const auto stacks = [](const Mark &mark) {
        const MarkSpec *spec = markSpec(mark.type);
        return spec && spec->stacks;
    };
    // QJsonObject keeps its keys sorted, so equal attributes give equal text whatever order they
    // were inserted in.
    const auto attrsText = [](const Mark &mark) { return QJsonDocument(mark.attrs).toJson(QJsonDocument::Compact); };
    std::stable_sort(marks.begin(), marks.end(), [&](const Mark &a, const Mark &b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        // One order for marks that stack, so equal sets compare equal.
        return stacks(a) && a.type == b.type && attrsText(a) < attrsText(b);
    });
    for (int i = 1; i < marks.size();) {
        // The earlier of the two is removed and i stays put, so the survivor meets its next
        // neighbour: a, b, c of one non-stacking type shrink to b, c and then to c. Stacking marks
        // go only when their attributes are equal too, which the sort has made neighbours.
        if (marks[i].type == marks[i - 1].type && (!stacks(marks[i]) || marks[i].attrs == marks[i - 1].attrs))
            marks.removeAt(i - 1);
        else
            ++i;
    }
    return marks;
}

void joinTexts(QList<Node> &nodes)
{
    for (int i = 1; i < nodes.size();) {
        if (nodes[i].isText() && nodes[i - 1].isText() && nodes[i].marks == nodes[i - 1].marks) {
            // The index stays where it is after a merge, so a run collapses into its first node:
            // "ab", "cd", "ef" with equal marks become "abcdef".
            nodes[i - 1].text += nodes[i].text;
            nodes.removeAt(i);
        } else {
            ++i;
        }
    }
}

namespace {

ReadResult refuse(const QString &error) { return {std::nullopt, error}; }

// Writes to error without a null check, so callers must pass a string. A value that is not an
// object reads as an empty one and so has an empty type name.
std::optional<Mark> markFromJson(const QJsonValue &value, QString *error)
{
    const QJsonObject object = value.toObject();
    const QString type = object.value(QLatin1String("type")).toString();
    const MarkSpec *spec = markSpec(type);
    if (!spec) {
        *error = QStringLiteral("unknown mark type \"%1\"").arg(type);
        return std::nullopt;
    }
    return makeMark(type, object.value(QLatin1String("attrs")).toObject());
}

// Accepts blocks that may stand anywhere blocks are allowed. The excluded types are the root and
// the parts of lists and tables, which belong only under their own parents.
bool isBlockType(const Node &node)
{
    const NodeSpec *spec = nodeSpec(node.type);
    return spec && spec->isBlock() && node.type != QLatin1String("doc") && node.type != QLatin1String("listItem")
        && node.type != QLatin1String("taskItem") && node.type != QLatin1String("tableRow")
        && node.type != QLatin1String("tableCell") && node.type != QLatin1String("tableHeader");
}

} // namespace

// Looks at direct children only. The whole tree is covered because nodeFromJson calls this for
// every node, children before parents.
bool fitsContent(const Node &parent, QString *error)
{
    const NodeSpec *spec = nodeSpec(parent.type);
    const auto fail = [&](const QString &why) {
        if (error)
            *error = parent.type + QStringLiteral(": ") + why;
        // Returning false lets each rule below read as a condition followed by "or fail".
        return false;
    };
    if (!spec)
        return fail(QStringLiteral("unknown type"));
    // True for an empty list, so the rules that need at least one child test for that separately.
    const auto all = [&](auto predicate) {
        return std::all_of(parent.content.begin(), parent.content.end(), predicate);
    };
    const auto ofType = [](std::initializer_list<const char *> types) {
        return [types](const Node &child) {
            for (const char *type : types)
                if (child.type == QLatin1String(type))
                    return true;
            return false;
        };
    };
    switch (spec->content) {
    case ContentKind::None:
        return parent.content.isEmpty() || fail(QStringLiteral("holds children"));
    case ContentKind::Inline:
        return all([](const Node &child) {
                   const NodeSpec *s = nodeSpec(child.type);
                   return s && s->isInline;
               })
            || fail(QStringLiteral("holds a block"));
    case ContentKind::Text:
        return all([](const Node &child) { return child.isText() && child.marks.isEmpty(); })
            || fail(QStringLiteral("holds more than plain text"));
    case ContentKind::Blocks:
        // An empty doc passes here because documentFromStored fills it with a paragraph
        // afterwards.
        if (parent.content.isEmpty() && parent.type != QLatin1String("doc"))
            return fail(QStringLiteral("is empty"));
        return all(isBlockType) || fail(QStringLiteral("holds a misplaced node"));
    case ContentKind::ListItems:
        return (!parent.content.isEmpty() && all(ofType({"listItem"}))) || fail(QStringLiteral("holds a non-item"));
    case ContentKind::TaskItems:
        return (!parent.content.isEmpty() && all(ofType({"taskItem"}))) || fail(QStringLiteral("holds a non-task"));
    case ContentKind::ItemBody:
        // The first child must be a paragraph; after it an item may hold other blocks, such as a
        // nested list.
        if (parent.content.isEmpty() || parent.content.first().type != QLatin1String("paragraph"))
            return fail(QStringLiteral("does not start with a paragraph"));
        return all(isBlockType) || fail(QStringLiteral("holds a misplaced node"));
    case ContentKind::Rows:
        return (!parent.content.isEmpty() && all(ofType({"tableRow"}))) || fail(QStringLiteral("holds a non-row"));
    case ContentKind::Cells:
        return (!parent.content.isEmpty() && all(ofType({"tableCell", "tableHeader"})))
            || fail(QStringLiteral("holds a non-cell"));
    }
    return true;
}

ReadResult nodeFromJson(const QJsonObject &object)
{
    const QString type = object.value(QLatin1String("type")).toString();
    const NodeSpec *spec = nodeSpec(type);
    if (!spec)
        return refuse(QStringLiteral("unknown node type \"%1\"").arg(type));
    Node node = makeNode(type, object.value(QLatin1String("attrs")).toObject());
    if (node.isText()) {
        node.text = object.value(QLatin1String("text")).toString();
        if (node.text.isEmpty())
            return refuse(QStringLiteral("empty text node"));
    }
    const QJsonValue marks = object.value(QLatin1String("marks"));
    // A JSON null counts as absent, here and for the children below.
    if (!marks.isUndefined() && !marks.isNull()) {
        if (!spec->isInline || !marks.isArray())
            return refuse(type + QStringLiteral(": marks on a block"));
        for (const QJsonValue &value : marks.toArray()) {
            QString error;
            std::optional<Mark> mark = markFromJson(value, &error);
            if (!mark)
                return refuse(error);
            node.marks.append(*mark);
        }
        // Must happen before the parent joins its texts, since joining compares the mark lists in
        // order.
        node.marks = normalisedMarks(node.marks);
    }
    const QJsonValue children = object.value(QLatin1String("content"));
    if (!children.isUndefined() && !children.isNull()) {
        if (!children.isArray())
            return refuse(type + QStringLiteral(": content is not a list"));
        for (const QJsonValue &value : children.toArray()) {
            if (!value.isObject())
                return refuse(type + QStringLiteral(": a child is not an object"));
            ReadResult child = nodeFromJson(value.toObject());
            // The child's refusal is passed up unchanged, so the message describes the innermost
            // problem rather than the root.
            if (!child.node)
                return child;
            node.content.append(std::move(*child.node));
        }
    }
    // By now every child has its marks normalised, so texts that differed only in mark order join
    // as well.
    if (spec->isTextblock())
        joinTexts(node.content);
    QString error;
    if (!fitsContent(node, &error))
        return refuse(error);
    return {std::move(node), {}};
}

ReadResult documentFromStored(const QJsonValue &stored)
{
    if (stored.isNull() || stored.isUndefined())
        return {emptyDocument(), {}};
    QJsonObject object;
    if (stored.isString()) {
        const QString text = stored.toString();
        // The first visible character decides the format. Text such as "{draft}" is therefore
        // taken for JSON and refused, not read as HTML.
        if (!text.trimmed().startsWith(QLatin1Char('{')))
            return {parseHtml(text), {}};
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        if (!doc.isObject())
            return refuse(QStringLiteral("unreadable JSON text: ") + parseError.errorString());
        object = doc.object();
    } else if (stored.isObject()) {
        object = stored.toObject();
    } else {
        return refuse(QStringLiteral("content is neither a tree nor a text"));
    }
    // nodeFromJson accepts any known type, so the root has to be checked here.
    if (object.value(QLatin1String("type")).toString() != QLatin1String("doc"))
        return refuse(QStringLiteral("the root is not a document"));
    ReadResult result = nodeFromJson(object);
    // A doc without children is valid to the schema, but callers get the same single empty
    // paragraph as for null content.
    if (result.node && result.node->content.isEmpty())
        result.node = emptyDocument();
    return result;
}

} // namespace richtext
