/*
 * Independent helpers for sorting, heading numbers, footnote numbers and automatic titles. They
 * leave the document untouched and return results for the caller to apply; only TitleRule keeps
 * state between calls.
 */
#include "block_algorithms.h"

#include "suite/common/text_folding.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>
#include <numeric>

namespace richtext {
namespace {

// " 12.5 kg" gives 12.5 and ".5" gives 0.5; a comma ends the number, so "3,5" gives 3.
double leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace

QList<int> sortedOrder(const QStringList &texts, SortDirection direction, SortKind kind)
{
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    const int sign = direction == SortDirection::Ascending ? 1 : -1;
    if (kind == SortKind::Numeric) {
        QList<double> keys;
        for (const QString &text : texts)
            keys.append(leadingNumber(text));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // Flipping the comparison, not reversing the result, keeps equal keys in their
            // original order when descending too.
            return sign > 0 ? keys[a] < keys[b] : keys[a] > keys[b];
        });
        return order;
    }
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList keys;
    for (const QString &entry : texts)
        keys.append(text::folded(entry));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sign * collator.compare(keys[a], keys[b]) < 0;
    });
    return order;
}

QStringList legalNumbers(const QList<int> &levels)
{
    int counters[6] = {0, 0, 0, 0, 0, 0};
    QStringList numbers;
    for (const int rawLevel : levels) {
        const int level = qBound(1, rawLevel, 6);
        ++counters[level - 1];
        // A heading restarts the count of all deeper levels: levels 1, 2, 2, 1, 3 give "1", "1.1",
        // "1.2", "2", "2.0.1".
        for (int below = level; below < 6; ++below)
            counters[below] = 0;
        QStringList parts;
        for (int i = 0; i < level; ++i)
            parts << QString::number(counters[i]);
        numbers << parts.join(QLatin1Char('.'));
    }
    return numbers;
}

int nextFootnoteNumber(const Node &doc)
{
    std::function<int(const Node &)> count = [&](const Node &node) {
        int n = node.type == QLatin1String("footnoteRef") ? 1 : 0;
        for (const Node &child : node.content)
            n += count(child);
        return n;
    };
    // References count at any depth, so two existing ones give 3.
    return count(doc) + 1;
}

QString titleFromFirstBlock(const Node &doc)
{
    if (doc.content.isEmpty())
        return {};
    return doc.content.first().textContent().trimmed().left(80);
}

TitleRule::TitleRule(const QString &storedTitle)
    : m_named(!storedTitle.isEmpty() && storedTitle != QLatin1String("Sans titre"))
{
}

std::optional<QString> TitleRule::titleAfterChange(const QString &currentTitle, const QString &firstBlockTitle)
{
    if (m_named || firstBlockTitle.isEmpty())
        return std::nullopt;
    // A title this rule set itself may be replaced: after it returned "Plan", a current "Plan"
    // follows the text while "Budget" is kept.
    const bool followable = currentTitle.isEmpty() || currentTitle == QLatin1String("Sans titre") || currentTitle == m_lastSet;
    if (!followable)
        return std::nullopt;
    // Recorded even when the title already matches, so that later changes of the first block are
    // still followed.
    m_lastSet = firstBlockTitle;
    if (currentTitle == firstBlockTitle)
        return std::nullopt;
    return firstBlockTitle;
}

} // namespace richtext
