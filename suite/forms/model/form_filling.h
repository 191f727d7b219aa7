#pragma once
// The rules of filling a form: which fields show, which required answers are missing,
// the quiz score and whether it passes, and how sections split a form into pages.
#include "form_records.h"

namespace forms {

bool conditionHolds(const FieldCondition &condition, const Answers &answers);
// Sections always show; other fields when all their conditions hold.
bool isVisible(const FormField &field, const Answers &answers);
QList<FormField> visibleFields(const QList<FormField> &fields, const Answers &answers);
// Given as a required answer: present, not empty, and for a rating not "0".
bool answersRequired(const FormField &field, const Answers &answers);
// Ids of the visible required questions without an answer.
QStringList missingRequired(const QList<FormField> &fields, const Answers &answers);
// The answers of the fields that show on these answers; hidden ones are dropped.
Answers keptAnswers(const QList<FormField> &fields, const Answers &answers);

struct QuizScore
{
    double score = 0;
    double maxScore = 0;

    int percent() const;
};

QuizScore quizScore(const QList<FormField> &fields, const Answers &answers);
// score ≥ passingScore when one is set, otherwise 60 % or more.
bool quizPassed(const QuizScore &score, std::optional<double> passingScore);

// A section starts a page unless the current one is still empty; empty pages are dropped.
QList<QList<FormField>> formPages(const QList<FormField> &fields);

} // namespace forms
