#pragma once
// Approximate search over contacts. A field matches when the query fits somewhere in it
// (anywhere: position does not count) with few enough typing errors; the score runs from
// 0 (perfect) to 1 (no match) and results above 0.35 are dropped. Heavier fields
// tolerate more errors: first and last name 2, e-mail 1.5, company 1, phone 0.8, tags 0.6.
#include "contact.h"

#include <QHash>
#include <array>

namespace contacts {

// Query compiled once per keystroke; fields are matched in folded form (see fold()).
class FuzzyPattern
{
public:
    explicit FuzzyPattern(QStringView query);
    bool isEmpty() const { return m_length == 0; }
    // Fewest edits turning the query into some part of text; -1 when the pattern is empty.
    int errors(QStringView foldedText) const;
    int length() const { return m_length; }

private:
    quint64 mask(char16_t c) const;
    int m_length = 0;
    std::array<quint64, 128> m_ascii{};
    QList<QPair<char16_t, quint64>> m_other;
};

// The folded search keys of one contact.
struct SearchKeys
{
    QString firstName, lastName, fullName, email, company, phone;
    QStringList tags;
    QString updatedAt;
    static SearchKeys of(const Contact &contact);
};

double fuzzyScore(const SearchKeys &keys, const FuzzyPattern &pattern);
constexpr double kFuzzyThreshold = 0.35;

// Folded keys kept per contact id and refreshed when a contact's updatedAt changes, so
// searching and sorting do not fold every name on every keystroke.
class SearchIndex
{
public:
    const SearchKeys &keys(const Contact &contact);
    // Drops entries of contacts that no longer exist.
    void prune(const QList<Contact> &contacts);

private:
    QHash<QString, SearchKeys> m_keys;
};

struct Match
{
    int index;
    double score;
};

// Matches among `indexes` of contacts, best first (stable for equal scores).
QList<Match> fuzzySearch(const QList<Contact> &contacts, const QList<int> &indexes, QStringView query,
                         SearchIndex &index);

} // namespace contacts
