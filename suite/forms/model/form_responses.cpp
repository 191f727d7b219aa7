/*
 * Derives everything from a form and its responses without changing either. Search and statistics
 * read the stored answers directly, while the export first builds a table of strings, one column
 * per question, which writeResponses hands to the CSV or XLSX writer. Answers are looked up by
 * field id, so the current form decides which questions appear, and answers to fields it no longer
 * has are left out of statistics and export. Sections are skipped throughout.
 */
#include "form_responses.h"

#include "form_filling.h"
#include "suite/common/table/table_reader.h"
#include "suite/common/table/table_writer.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace forms {

bool responseMatches(const FormResponse &response, const QString &search)
{
    // An empty search matches every response, even one without answers.
    if (search.isEmpty())
        return true;
    if (response.respondentEmail && response.respondentEmail->contains(search, Qt::CaseInsensitive))
        return true;
    return std::any_of(response.data.begin(), response.data.end(),
                       [&search](const Answer &a) { return a.joined().contains(search, Qt::CaseInsensitive); });
}

QString submittedText(const QString &iso)
{
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // Text that does not parse is shown as stored instead of as an empty cell. At UTC+1,
    // "2027-01-02T13:05:00.000Z" becomes "02/01/2027 14:05".
    return at.isValid() ? at.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : iso;
}

// Makes one pass over all responses for each question, then a separate pass for the quiz.
// Divisions are guarded, so a form without questions or responses keeps its zero defaults.
FormStats formStats(const Form &form, const QList<FormResponse> &responses)
{
    FormStats stats;
    stats.responses = int(responses.size());
    double completionSum = 0;
    for (const FormField &f : form.fields) {
        if (f.isSection())
            continue;
        ++stats.questions;
        QuestionStats q;
        q.fieldId = f.id;
        QHash<QString, int> counts;
        double sum = 0;
        int numbers = 0;
        // At least one slot, even when stars() gives 0 or less.
        if (f.type == QLatin1String("rating"))
            q.starCounts.fill(0, std::max(1, f.stars()));
        for (const FormResponse &r : responses) {
            const auto it = r.data.find(f.id);
            // A blank answer is treated like a missing one, so it does not raise the answered
            // count.
            if (it == r.data.end() || !it->given())
                continue;
            ++q.answered;
            if (it->isList) {
                // Each ticked label counts once, so the option counts of a checkbox can add up to
                // more than its answered count.
                for (const QString &label : it->list)
                    ++counts[label];
                continue;
            }
            ++counts[it->text];
            if (f.type == QLatin1String("rating") || f.type == QLatin1String("number")) {
                bool ok = false;
                const double v = it->text.toDouble(&ok);
                // Text that is no number, or a rating outside 1 to stars(), still counts as
                // answered but stays out of the mean. The range check also keeps the index into
                // starCounts within bounds.
                if (!ok || (f.type == QLatin1String("rating") && (v < 1 || v > f.stars())))
                    continue;
                // The fraction is cut for the slot only: 3.5 lands in the slot for 3 stars, index
                // 2, yet enters the mean as 3.5.
                if (f.type == QLatin1String("rating"))
                    ++q.starCounts[int(v) - 1];
                sum += v;
                ++numbers;
                q.min = q.min ? std::min(*q.min, v) : v;
                q.max = q.max ? std::max(*q.max, v) : v;
            }
        }
        if (numbers > 0)
            q.mean = sum / numbers;
        // Counts are matched by label, because answers store labels and not option ids. An option
        // nobody chose gets 0, and a chosen label that no current option bears is not listed.
        if (f.isChoice())
            for (const FieldOption &o : f.options)
                q.optionCounts.append({o.label, counts.value(o.label)});
        if (stats.responses > 0)
            completionSum += double(q.answered) / stats.responses;
        stats.perQuestion.append(q);
    }
    // The mean over questions of the share of responses that answered them. With 4 responses and
    // two questions answered 4 times and once, (1 + 0.25) / 2 is 62.5 %, rounded to 63.
    if (stats.questions > 0)
        stats.completionPercent = int(std::lround(completionSum / stats.questions * 100));

    QList<FormResponse> scored;
    for (const FormResponse &r : responses)
        if (r.score)
            scored.append(r);
    QuizStats &quiz = stats.quiz;
    quiz.scored = int(scored.size());
    if (!scored.isEmpty()) {
        double total = 0;
        int passed = 0;
        for (const FormResponse &r : scored) {
            total += *r.score;
            const double max = r.maxScore.value_or(0);
            // passingScore is compared with the raw points. Without it, 60 % of the maximum
            // passes: 6 of 10 does, 5 of 10 does not, and a maximum of 0 never passes.
            if (form.passingScore ? *r.score >= *form.passingScore : (max > 0 && *r.score / max >= 0.6))
                ++passed;
        }
        quiz.meanScore = total / quiz.scored;
        quiz.passRate = double(passed) / quiz.scored;
        // Read before the sort, so it comes from the first scored response in list order, not from
        // the leader.
        quiz.maxPossible = scored.first().maxScore.value_or(0);
        // Stable, so equal scores keep their list order and the earlier response ranks higher.
        std::stable_sort(scored.begin(), scored.end(), [](const FormResponse &a, const FormResponse &b) { return *a.score > *b.score; });
        quiz.leaders = scored.mid(0, 10);
    }
    return stats;
}

QList<QStringList> exportTable(const Form &form, const QList<FormResponse> &responses, bool guardFormulas)
{
    // Pointers into form.fields, valid here because the form is const and outlives the call.
    QList<const FormField *> questions;
    QStringList header{QStringLiteral("Soumis le")};
    if (form.settings.collectEmail)
        header.append(QStringLiteral("E-mail"));
    for (const FormField &f : form.fields)
        if (!f.isSection()) {
            questions.append(&f);
            header.append(f.label);
        }
    const auto cell = [guardFormulas](const QString &text) { return guardFormulas ? table::formulaSafe(text) : text; };
    QList<QStringList> rows{header};
    rows.reserve(responses.size() + 1);
    for (const FormResponse &r : responses) {
        QStringList row{submittedText(r.submittedAt)};
        if (form.settings.collectEmail)
            row.append(cell(r.respondentEmail.value_or(QString())));
        // Walks the same list that made the header, so each row has a cell per question even where
        // the response has no answer.
        for (const FormField *f : questions)
            row.append(cell(r.data.value(f->id).joined()));
        rows.append(row);
    }
    return rows;
}

namespace {

// Replaces one UTF-16 unit at a time without merging hyphens: "Été 2027" gives "-t--2027". An
// emoji made of two units gives two hyphens.
QString slug(const QString &title)
{
    QString out = title;
    for (QChar &c : out)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            c = u'-';
    return out.toLower();
}

} // namespace

QString responsesFileName(const QString &title, const QString &extension)
{
    return QStringLiteral("nimbeo-form-") + slug(title) + QLatin1Char('.') + extension;
}

QString structureFileName(const QString &title) { return QStringLiteral("form-") + slug(title) + QStringLiteral(".json"); }

bool writeResponses(const QString &path, const Form &form, const QList<FormResponse> &responses, QString *error)
{
    // Any extension other than .csv, or none, is written as XLSX.
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return table::writeFileAtomically(path, table::writeCsv(exportTable(form, responses, true)), error);
    // XLSX cells are written as text, which no spreadsheet runs.
    return table::writeXlsxFile(path, QStringLiteral("Réponses"), exportTable(form, responses, false), error);
}

} // namespace forms
