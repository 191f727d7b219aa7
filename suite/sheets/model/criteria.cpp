/*
 * Sorts a criterion into one of five modes at construction, so that matching a cell is a single
 * switch on the mode. An operator prefix is tried first, then a pattern, then a plain number, and
 * text equality is the fallback. Stored texts are lowered up front, which the wildcard matcher
 * relies on because it compares characters exactly.
 */
#include "criteria.h"

namespace sheets {

Criterion::Criterion(const CellValue &criterion)
{
    const QString k = toText(criterion);
    // The two-character operators must come first: with ">" ahead of ">=", the text ">=5" would
    // stop at ">" and leave "=5", which is no number.
    static const struct
    {
        const char *text;
        Op op;
    } operators[] = {{">=", Op::Ge}, {"<=", Op::Le}, {"<>", Op::Ne}, {">", Op::Gt}, {"<", Op::Lt}, {"=", Op::Eq}};
    for (const auto &candidate : operators) {
        const QLatin1StringView prefix(candidate.text);
        if (!k.startsWith(prefix))
            continue;
        const QString rest = k.sliced(prefix.size());
        if (const std::optional<double> n = leadingNumber(rest)) {
            m_mode = Mode::Compare;
            m_op = candidate.op;
            m_number = *n;
            return;
        }
        // "<>Paris" becomes TextNotEqual with "paris". "=a*" is compared literally, since the
        // pattern test below is not reached.
        if (candidate.op == Op::Eq || candidate.op == Op::Ne) {
            m_mode = candidate.op == Op::Eq ? Mode::TextEqual : Mode::TextNotEqual;
            m_text = rest.toLower();
            return;
        }
        break; // ">abc": read as a whole below
    }
    if (k.contains(QLatin1Char('*')) || k.contains(QLatin1Char('?'))) {
        m_mode = Mode::Pattern;
        m_text = k.toLower();
        return;
    }
    if (const std::optional<double> n = leadingNumber(k)) {
        m_mode = Mode::NumberEqual;
        m_number = *n;
        return;
    }
    m_mode = Mode::TextEqual;
    m_text = k.toLower();
}

bool Criterion::matches(const CellValue &value) const
{
    switch (m_mode) {
    case Mode::Compare: {
        const double v = toNumber(value);
        switch (m_op) {
        case Op::Ge: return v >= m_number;
        case Op::Le: return v <= m_number;
        case Op::Ne: return v != m_number;
        case Op::Gt: return v > m_number;
        case Op::Lt: return v < m_number;
        case Op::Eq: return v == m_number;
        }
        return false;
    }
    case Mode::TextEqual:
        return toText(value).compare(m_text, Qt::CaseInsensitive) == 0;
    case Mode::TextNotEqual:
        return toText(value).compare(m_text, Qt::CaseInsensitive) != 0;
    case Mode::Pattern:
        return wildcardMatch(toText(value).toLower(), m_text);
    case Mode::NumberEqual:
        return toNumber(value) == m_number;
    }
    return false;
}

bool wildcardMatch(QStringView text, QStringView pattern)
{
    // Greedy with backtracking to the last "*": linear in practice, never exponential.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        // A "*" in the pattern is kept out of the literal test, so a "*" in the text cannot
        // consume it as a plain character.
        if (p < pattern.size() && (pattern[p] == u'?' || (pattern[p] != u'*' && pattern[p] == text[t]))) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (starP >= 0) {
            // The last "*" swallows one more character and matching resumes after it: "abcbd"
            // against "a*bd" gives up on the first "b" and succeeds from the second.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace sheets
