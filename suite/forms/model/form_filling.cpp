/*
 * Evaluates a form against the current answers: conditions are tested on an answer's joined text,
 * visibility combines them, and the required check and the kept answers build on that visibility.
 * Scoring and paging take the field list as given and do not test visibility, so a caller that
 * wants hidden fields left out filters first. No state is held between calls.
 */
#include "form_filling.h"

#include <algorithm>
#include <cmath>

namespace forms {

// A list answer is compared as one joined text: with A and B ticked it is "A, B", so equals "A"
// fails while contains "a" holds. An unanswered field compares as empty text.
bool conditionHolds(const FieldCondition &c, const Answers &answers)
{
    const Answer answer = answers.value(c.fieldId);
    const QString text = answer.joined();
    if (c.op == QLatin1String("equals"))
        return text == c.value;
    if (c.op == QLatin1String("not_equals"))
        return text != c.value;
    if (c.op == QLatin1String("contains"))
        return text.contains(c.value, Qt::CaseInsensitive);
    if (c.op == QLatin1String("not_contains"))
        return !text.contains(c.value, Qt::CaseInsensitive);
    const bool empty = text.trimmed().isEmpty();
    if (c.op == QLatin1String("is_empty"))
        return empty;
    if (c.op == QLatin1String("is_not_empty"))
        return !empty;
    // An unknown operator counts as met, so it does not hide the field.
    return true;
}

bool isVisible(const FormField &field, const Answers &answers)
{
    if (field.isSection())
        return true;
    return std::all_of(field.conditions.begin(), field.conditions.end(),
                       [&answers](const FieldCondition &c) { return conditionHolds(c, answers); });
}

QList<FormField> visibleFields(const QList<FormField> &fields, const Answers &answers)
{
    QList<FormField> shown;
    for (const FormField &f : fields)
        if (isVisible(f, answers))
            shown.append(f);
    return shown;
}

bool answersRequired(const FormField &field, const Answers &answers)
{
    const auto it = answers.find(field.id);
    if (it == answers.end() || !it->given())
        return false;
    return !(field.type == QLatin1String("rating") && it->text == QLatin1String("0"));
}

QStringList missingRequired(const QList<FormField> &fields, const Answers &answers)
{
    QStringList missing;
    for (const FormField &f : fields)
        if (f.required && !f.isSection() && isVisible(f, answers) && !answersRequired(f, answers))
            missing.append(f.id);
    return missing;
}

Answers keptAnswers(const QList<FormField> &fields, const Answers &answers)
{
    // Visibility is judged on the full input, not on kept, so field order does not change the
    // result.
    Answers kept;
    for (const FormField &f : fields)
        if (!f.isSection() && answers.contains(f.id) && isVisible(f, answers))
            kept.insert(f.id, answers.value(f.id));
    return kept;
}

int QuizScore::percent() const { return maxScore > 0 ? int(std::lround(score / maxScore * 100)) : 0; }

QuizScore quizScore(const QList<FormField> &fields, const Answers &answers)
{
    QuizScore total;
    for (const FormField &f : fields) {
        const Answer answer = answers.value(f.id);
        if (f.type == QLatin1String("radio") || f.type == QLatin1String("select")) {
            // The maximum is the best single option: scores 0, 2 and 5 add 5, and picking the 2
            // scores 2. Starting at 0 keeps negative scores from lowering the maximum.
            double best = 0;
            for (const FieldOption &o : f.options) {
                best = std::max(best, o.score.value_or(0));
                if (o.label == answer.text && !answer.isList)
                    total.score += o.score.value_or(0);
            }
            total.maxScore += best;
        } else if (f.type == QLatin1String("checkbox")) {
            for (const FieldOption &o : f.options) {
                // Ticks add up and negative scores count as 0: options 2, 3 and -1 give a maximum
                // of 5.
                const double points = std::max(0.0, o.score.value_or(0));
                total.maxScore += points;
                if (answer.list.contains(o.label))
                    total.score += points;
            }
        } else if (f.type == QLatin1String("rating")) {
            double best = 0;
            for (double s : f.ratingScores)
                best = std::max(best, s);
            total.maxScore += best;
            bool ok = false;
            const int stars = answer.text.toInt(&ok);
            if (ok && stars >= 1)
                total.score += f.ratingScores.value(stars, 0);
        }
    }
    return total;
}

bool quizPassed(const QuizScore &score, std::optional<double> passingScore)
{
    // A set threshold is in points, the default in rounded percent: 149 of 250 is 59.6, rounds to
    // 60 and passes.
    if (passingScore)
        return score.score >= *passingScore;
    return score.percent() >= 60;
}

QList<QList<FormField>> formPages(const QList<FormField> &fields)
{
    // Starts with one empty page because last() needs one. Fields q1, S1, q2, S2, with S1 and S2
    // sections, give [q1], [S1, q2], [S2]; no fields give no pages.
    QList<QList<FormField>> pages{{}};
    for (const FormField &f : fields) {
        if (f.isSection() && !pages.last().isEmpty())
            pages.append(QList<FormField>());
        pages.last().append(f);
    }
    pages.removeIf([](const QList<FormField> &page) { return page.isEmpty(); });
    return pages;
}

} // namespace forms
