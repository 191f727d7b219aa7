/*
 * Finds pairs of contacts that share an e-mail, a name or a last name with company, and works out
 * the field values when two contacts are merged. findDuplicates() skips archived contacts, buckets
 * the rest by normalized key, gathers index pairs from the buckets and lets reasonFor() confirm
 * and label each one. differingFields() and mergedFields() compare trimmed values over the same
 * field list, so they agree on which fields differ.
 */
#include "duplicates.h"

#include "contact_derived.h"

#include <QHash>
#include <QSet>

namespace contacts {
namespace {

struct Keys
{
    QString email, name, lastName;
};

std::optional<DuplicateReason> reasonFor(const Keys &a, const Keys &b, const Contact &ca, const Contact &cb)
{
    if (!a.email.isEmpty() && a.email == b.email)
        return DuplicateReason::SameEmail;
    // A name equal to the e-mail is no evidence of its own, so such a pair needs another reason.
    if (!a.name.isEmpty() && a.name == b.name && a.name != a.email)
        return DuplicateReason::SameName;
    if (!a.lastName.isEmpty() && a.lastName == b.lastName && !ca.company.isEmpty() && ca.company == cb.company)
        return DuplicateReason::SameLastNameAndCompany;
    return std::nullopt;
}

} // namespace

QList<DuplicatePair> findDuplicates(const QList<Contact> &contacts)
{
    // Only contacts that share a key can pair up, so pairs come from buckets, not from
    // every combination.
    QList<int> active;
    // keys[k] belongs to contacts.at(active.at(k)), so both lists must grow together.
    std::vector<Keys> keys;
    for (int i = 0; i < contacts.size(); ++i) {
        const Contact &c = contacts.at(i);
        if (c.archived)
            continue;
        active.append(i);
        keys.push_back({c.email.trimmed().toLower(), displayName(c).trimmed().toLower(), c.lastName.toLower()});
    }
    QHash<QString, QList<int>> byEmail, byName, byLastCompany;
    for (int k = 0; k < active.size(); ++k) {
        const Keys &key = keys[k];
        if (!key.email.isEmpty())
            byEmail[key.email].append(k);
        if (!key.name.isEmpty())
            byName[key.name].append(k);
        const QString &company = contacts.at(active.at(k)).company;
        // The null character keeps the two parts apart: without it "li" + "nova" and "lin" + "ova"
        // would share a bucket.
        if (!key.lastName.isEmpty() && !company.isEmpty())
            byLastCompany[key.lastName + QChar(0) + company].append(k);
    }
    QSet<quint64> seen;
    std::vector<std::pair<int, int>> candidates;
    auto collect = [&](const QHash<QString, QList<int>> &buckets) {
        for (const QList<int> &bucket : buckets) {
            for (int x = 0; x < bucket.size(); ++x)
                for (int y = x + 1; y < bucket.size(); ++y) {
                    // Buckets are filled in rising order, so x < y puts the earlier contact in the
                    // high half. Positions 1 and 3 give (1 << 32) | 3 from whichever bucket they
                    // meet in.
                    const quint64 id = (quint64(bucket[x]) << 32) | quint64(bucket[y]);
                    if (!seen.contains(id)) {
                        seen.insert(id);
                        candidates.emplace_back(bucket[x], bucket[y]);
                    }
                }
        }
    };
    collect(byEmail);
    collect(byName);
    collect(byLastCompany);
    // QHash iterates in no fixed order, so sorting brings the pairs back to list order.
    std::sort(candidates.begin(), candidates.end());

    QList<DuplicatePair> pairs;
    for (const auto &[a, b] : candidates) {
        const Contact &first = contacts.at(active.at(a));
        const Contact &second = contacts.at(active.at(b));
        if (const auto reason = reasonFor(keys[a], keys[b], first, second))
            pairs.append({first.id, second.id, *reason});
    }
    return pairs;
}

const QList<ContactField> &mergeFields() { return allContactFields(); }

QList<ContactField> differingFields(const Contact &first, const Contact &second)
{
    QList<ContactField> out;
    for (const ContactField f : mergeFields())
        if (first.field(f).trimmed() != second.field(f).trimmed())
            out.append(f);
    return out;
}

QMap<ContactField, QString> mergedFields(const Contact &first, const Contact &second,
                                         const QMap<ContactField, bool> &pickFirst)
{
    QMap<ContactField, QString> out;
    for (const ContactField f : mergeFields()) {
        const QString a = first.field(f), b = second.field(f);
        // A differing field without an entry in pickFirst falls through to the first value, or to
        // the second when the first is empty.
        if (a.trimmed() != b.trimmed() && pickFirst.contains(f))
            out.insert(f, pickFirst.value(f) ? a : b);
        else
            out.insert(f, a.isEmpty() ? b : a);
    }
    return out;
}

} // namespace contacts
