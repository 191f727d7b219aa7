/*
 * Works out what depends on position in the document tree: footnote and citation numbers, the
 * heading list, and small helpers for contents lines, page estimates and captions. The tree
 * functions share one walk in reading order, and the renumbering ones report whether they changed
 * anything.
 */
#include "references.h"

#include <cmath>

namespace richtext {
namespace {

// Visits a node before its children, left to right, which is document order.
template <class Visit>
void eachNode(Node &node, const Visit &visit)
{
    visit(node);
    for (Node &child : node.content)
        eachNode(child, visit);
}

template <class Visit>
void eachNode(const Node &node, const Visit &visit)
{
    visit(node);
    for (const Node &child : node.content)
        eachNode(child, visit);
}

} // namespace

// Numbers run from 1 in document order: stored 1, 3, 2 becomes 1, 2, 3 and returns true, and a
// second call returns false.
bool renumberFootnotes(Node &doc)
{
    int next = 0;
    bool changed = false;
    eachNode(doc, [&](Node &node) {
        if (node.type != QLatin1String("footnoteRef"))
            return;
        ++next;
        if (node.attrs.value(QLatin1String("number")).toInt() != next) {
            node.attrs.insert(QStringLiteral("number"), next);
            changed = true;
        }
    });
    return changed;
}

// Uses the same walk as renumberFootnotes, so the id at position i belongs to footnote i + 1.
QStringList footnoteIds(const Node &doc)
{
    QStringList ids;
    eachNode(doc, [&](const Node &node) {
        if (node.type == QLatin1String("footnoteRef"))
            ids.append(node.attrs.value(QLatin1String("id")).toString());
    });
    return ids;
}

bool renumberCitations(Node &doc, const CitationNumber &numberOf)
{
    bool changed = false;
    eachNode(doc, [&](Node &node) {
        if (node.type != QLatin1String("citation"))
            return;
        const int number = numberOf(node.attrs.value(QLatin1String("sourceId")).toString());
        // A number of zero or less leaves the stored index alone.
        if (number > 0 && node.attrs.value(QLatin1String("index")).toInt() != number) {
            node.attrs.insert(QStringLiteral("index"), number);
            changed = true;
        }
    });
    return changed;
}

QList<Heading> headings(const Node &doc, int maxLevel)
{
    QList<Heading> out;
    eachNode(doc, [&](const Node &node) {
        if (node.type != QLatin1String("heading"))
            return;
        // A heading without a level counts as level 1.
        const int level = node.attrs.value(QLatin1String("level")).toInt(1);
        const QString text = node.textContent().trimmed();
        if (level <= maxLevel && !text.isEmpty())
            out.append({level, text});
    });
    return out;
}

QString contentsLeader(const QString &text)
{
    // Longer text gets fewer dots: 20 characters give floor(6 - 2.5) = 3, and from 41 characters
    // on none are left.
    const int times = qMax(0, int(std::floor(6 - text.size() / 8.0)));
    return QStringLiteral("· ").repeated(times);
}

// Pages count from 1: offsets 0 to 1122 give page 1 and 1123 gives page 2. Negative offsets also
// give 1.
int estimatedPage(double offset) { return qMax(1, int(std::ceil((offset + 1) / 1123.0))); }

QString captionWordKey(const QString &captionType)
{
    if (captionType == QLatin1String("tableau"))
        return QStringLiteral("captionTable");
    if (captionType == QLatin1String("equation"))
        return QStringLiteral("captionEquation");
    return QStringLiteral("captionFigure");
}

} // namespace richtext
