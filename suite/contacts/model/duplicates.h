#pragma once
// Pairs of non-archived contacts that look like the same person, in the order of the
// stored list (the earlier contact first), each pair once, by the first rule that holds:
// same e-mail (any case), same full name, or same last name (any case) and company (as
// written).
#include "contact.h"

namespace contacts {

enum class DuplicateReason { SameEmail, SameName, SameLastNameAndCompany };

struct DuplicatePair
{
    QString firstId, secondId;
    DuplicateReason reason;
    bool highConfidence() const { return reason != DuplicateReason::SameLastNameAndCompany; }
};

QList<DuplicatePair> findDuplicates(const QList<Contact> &contacts);

// The fields the merge dialog compares, in its order.
const QList<ContactField> &mergeFields();
// Fields whose trimmed values differ between the two contacts.
QList<ContactField> differingFields(const Contact &first, const Contact &second);
// The merged text fields: for a differing field the picked side (true = first), for the
// others the first side's value or else the second's.
QMap<ContactField, QString> mergedFields(const Contact &first, const Contact &second,
                                         const QMap<ContactField, bool> &pickFirst);

} // namespace contacts
