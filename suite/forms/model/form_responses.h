#pragma once
// What is computed over a form's responses: search, the statistics of each question and
// of the quiz, and the export table with its file name.
#include "form_records.h"

#include <QDateTime>
#include <QStringList>

namespace forms {

// One of the answers (lists joined with ", ") or the e-mail contains the text, any case.
bool responseMatches(const FormResponse &response, const QString &search);
// The local date and time of a stored ISO time, as "02/01/2027 14:05".
QString submittedText(const QString &iso);

struct QuestionStats
{
    QString fieldId;
    int answered = 0;
    QList<QPair<QString, int>> optionCounts; // radio, select, checkbox
    QList<int> starCounts;                   // rating: index = stars − 1
    std::optional<double> mean;              // rating (1…max) and number
    std::optional<double> min, max;          // number
};

struct QuizStats
{
    int scored = 0;
    double meanScore = 0;
    double passRate = 0; // 0…1
    double maxPossible = 0;
    QList<FormResponse> leaders; // ten best, highest first
};

struct FormStats
{
    int responses = 0;
    int questions = 0;
    int completionPercent = 0;
    QList<QuestionStats> perQuestion; // questions in order
    QuizStats quiz;
};

FormStats formStats(const Form &form, const QList<FormResponse> &responses);

// Header ("Soumis le", "E-mail" when collected, each question label) then one row per
// response in submission order; cells that would run as formulas are guarded for CSV.
QList<QStringList> exportTable(const Form &form, const QList<FormResponse> &responses, bool guardFormulas);
// "nimbeo-form-" + the title with every character but a–z, A–Z and digits as "-", lower case.
QString responsesFileName(const QString &title, const QString &extension);
// "form-" + the title treated the same way + ".json".
QString structureFileName(const QString &title);
// Writes the table as .xlsx or .csv (by extension); the file is whole or untouched.
bool writeResponses(const QString &path, const Form &form, const QList<FormResponse> &responses, QString *error = nullptr);

} // namespace forms
