#include "outline.h"

namespace writer {

QList<OutlineNode> headingForest(const QList<richtext::Heading> &headings)
{
    QList<OutlineNode> roots;
    // The open path from a root down to the last heading placed.
    QList<OutlineNode *> stack;
    for (int i = 0; i < headings.size(); ++i) {
        while (!stack.isEmpty() && headings[stack.last()->heading].level >= headings[i].level)
            stack.removeLast();
        QList<OutlineNode> &siblings = stack.isEmpty() ? roots : stack.last()->children;
        siblings.append(OutlineNode{i, {}});
        stack.append(&siblings.last());
    }
    return roots;
}

} // namespace writer
