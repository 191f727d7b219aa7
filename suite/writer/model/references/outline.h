#pragma once
// The heading tree of a document: each heading under the nearest earlier heading of a
// smaller level.
#include "suite/common/richtext/model/references.h"

#include <QList>

namespace writer {

struct OutlineNode
{
    int heading = 0; // index into the headings it was built from
    QList<OutlineNode> children;
};

QList<OutlineNode> headingForest(const QList<richtext::Heading> &headings);

} // namespace writer
