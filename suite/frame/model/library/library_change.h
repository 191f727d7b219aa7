#pragma once
// What one change of the document library did, so that a listener redraws that record
// instead of the whole list.
#include <QFlags>
#include <QString>

namespace frame {

struct LibraryChange
{
    enum Kind {
        Created = 0x1,
        Updated = 0x2, // any field; updatedAt always moves, so the record sorts first
        Deleted = 0x4,
        Reset = 0x8,   // the library was replaced: anything may differ, read it again
    };
    Q_DECLARE_FLAGS(Kinds, Kind)

    Kinds kinds;
    QString id;   // the record created, updated or deleted; empty with Reset
    QString type; // its type ("writer", "sheets", "deck"…)

    bool is(Kind kind) const { return kinds.testFlag(kind); }
    // Whether a listener showing records of `shownType` has anything to redraw.
    bool concerns(const QString &shownType) const { return is(Reset) || type == shownType; }
};
Q_DECLARE_OPERATORS_FOR_FLAGS(LibraryChange::Kinds)

} // namespace frame
