/*
 * Ranks contacts against a typed query by counting the edits needed to fit it into each field.
 * FuzzyPattern turns the folded query into bit masks, SearchKeys holds a contact's folded fields,
 * and SearchIndex caches those keys by contact id. fuzzySearch() scores each listed contact by its
 * best field through fuzzyScore(), drops weak ones and sorts the rest. The cache relies on
 * updatedAt changing with an edit; otherwise it hands out old keys.
 */
#include "fuzzy_search.h"

#include "contact_derived.h"

#include <cmath>

namespace contacts {
namespace {

// Each pattern character takes one bit of a quint64, hence the limit.
constexpr int kMaxPattern = 64;

// How much a relative error counts for a field of weight w: sqrt(2 / w).
const double kName = 1.0;                  // weight 2
// A larger factor makes errors cost more: 2 errors in 6 letters come to about 0.33 on a name but
// 0.38 on an e-mail, past the threshold.
const double kEmail = std::sqrt(2.0 / 1.5); // weight 1.5
const double kCompany = std::sqrt(2.0);     // weight 1
const double kPhone = std::sqrt(2.0 / 0.8); // weight 0.8
const double kTags = std::sqrt(2.0 / 0.6);  // weight 0.6

} // namespace

FuzzyPattern::FuzzyPattern(QStringView query)
{
    const QString folded = fold(query.trimmed()).left(kMaxPattern);
    m_length = int(folded.size());
    for (int i = 0; i < m_length; ++i) {
        const char16_t c = folded.at(i).unicode();
        // Bit i stands for position i, so "ana" gives the mask 5 for a and 2 for n.
        const quint64 bit = quint64(1) << i;
        if (c < 128) {
            m_ascii[c] |= bit;
            continue;
        }
        auto it = std::find_if(m_other.begin(), m_other.end(), [c](const auto &p) { return p.first == c; });
        if (it == m_other.end())
            m_other.append({c, bit});
        else
            it->second |= bit;
    }
}

quint64 FuzzyPattern::mask(char16_t c) const
{
    if (c < 128)
        return m_ascii[c];
    for (const auto &p : m_other)
        if (p.first == c)
            return p.second;
    return 0;
}

int FuzzyPattern::errors(QStringView text) const
{
    // Also protects the shift below, which would otherwise be by -1.
    if (m_length == 0)
        return -1;
    // Bit-parallel edit distance (Myers), with a free start anywhere in the text.
    const quint64 high = quint64(1) << (m_length - 1);
    // The start assumes that the whole pattern is missing, so the score begins at its length.
    quint64 pv = ~quint64(0), mv = 0;
    int score = m_length, best = m_length;
    for (const QChar ch : text) {
        const quint64 eq = mask(ch.unicode());
        const quint64 xv = eq | mv;
        const quint64 xh = (((eq & pv) + pv) ^ pv) | eq;
        quint64 ph = mv | ~(xh | pv);
        quint64 mh = pv & xh;
        if (ph & high)
            ++score;
        else if (mh & high)
            --score;
        // No 1 is shifted in at the bottom, which is what makes a start anywhere in the text free.
        ph <<= 1;
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
        best = std::min(best, score);
        if (best == 0)
            break;
    }
    return best;
}

SearchKeys SearchKeys::of(const Contact &c)
{
    SearchKeys keys;
    keys.firstName = fold(c.firstName);
    keys.lastName = fold(c.lastName);
    if (!keys.firstName.isEmpty() && !keys.lastName.isEmpty())
        keys.fullName = keys.firstName + u' ' + keys.lastName;
    keys.email = fold(c.email);
    keys.company = fold(c.company);
    keys.phone = fold(c.phone);
    for (const QString &tag : c.tags)
        keys.tags.append(fold(tag));
    keys.updatedAt = c.updatedAt;
    return keys;
}

double fuzzyScore(const SearchKeys &keys, const FuzzyPattern &pattern)
{
    const double m = pattern.length();
    double best = 1.0;
    auto consider = [&](const QString &text, double factor) {
        if (text.isEmpty())
            return;
        const int errors = pattern.errors(text);
        if (errors < 0 || errors >= m)
            return;
        // Shorter fields win ties: a fuller match of the field ranks first.
        const double fullness = 0.01 * std::max(0.0, 1.0 - m / double(text.size()));
        // The fullness term only separates near ties: "ana" scores 0 in "ana" and 0.00625 in
        // "anabelle".
        best = std::min(best, errors / m * factor + fullness);
    };
    consider(keys.firstName, kName);
    consider(keys.lastName, kName);
    consider(keys.fullName, kName);
    consider(keys.email, kEmail);
    consider(keys.company, kCompany);
    consider(keys.phone, kPhone);
    for (const QString &tag : keys.tags)
        consider(tag, kTags);
    return best;
}

// The returned reference points into the hash and may dangle once another contact is inserted, so
// use it before the next call.
const SearchKeys &SearchIndex::keys(const Contact &contact)
{
    auto it = m_keys.find(contact.id);
    if (it == m_keys.end())
        it = m_keys.insert(contact.id, SearchKeys::of(contact));
    else if (it->updatedAt != contact.updatedAt)
        *it = SearchKeys::of(contact);
    return *it;
}

void SearchIndex::prune(const QList<Contact> &contacts)
{
    // Old entries may stay while the cache is no larger than the list, which saves building the id
    // set on most calls.
    if (m_keys.size() <= contacts.size())
        return;
    QSet<QString> ids;
    for (const Contact &c : contacts)
        ids.insert(c.id);
    for (auto it = m_keys.begin(); it != m_keys.end();)
        it = ids.contains(it.key()) ? std::next(it) : m_keys.erase(it);
}

QList<Match> fuzzySearch(const QList<Contact> &contacts, const QList<int> &indexes, QStringView query,
                         SearchIndex &index)
{
    const FuzzyPattern pattern(query);
    QList<Match> matches;
    if (pattern.isEmpty()) {
        for (const int i : indexes)
            matches.append({i, 0.0});
        return matches;
    }
    for (const int i : indexes) {
        const double score = fuzzyScore(index.keys(contacts.at(i)), pattern);
        if (score <= kFuzzyThreshold)
            matches.append({i, score});
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match &a, const Match &b) { return a.score < b.score; });
    return matches;
}

} // namespace contacts
