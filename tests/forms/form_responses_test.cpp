/*
 * Covers what is done with responses once they are gathered: export to a file, statistics per
 * question and per quiz, and text search. Forms are imported from formTemplates() by index and
 * answered through a FormsStore held in memory, then read back from the store together with their
 * responses. The tests rely on template indexes 3 and 7 and on the order of the fields in them, so
 * reordering either breaks the expectations.
 */
#include "suite/forms/model/form_responses.h"
#include "suite/forms/model/forms_store.h"
#include "support/temp_storage.h"
#include "suite/common/table/table_reader.h"
#include "suite/common/table/table_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace forms;

TEST(FormResponses, FileNames)
{
    EXPECT_EQ(responsesFileName(QStringLiteral("Sondage rapide"), QStringLiteral("csv")), QStringLiteral("nimbeo-form-sondage-rapide.csv"));
    // Characters outside plain letters and digits each become a hyphen, with no merging: ê gives
    // one, and the final space and exclamation mark give two.
    EXPECT_EQ(structureFileName(QStringLiteral("Enquête 2025 !")), QStringLiteral("form-enqu-te-2025--.json"));
}

TEST(FormResponses, CsvHasTheQuestionsAndGuardsFormulas)
{
    frame::MemoryKeyValueStore kv;
    FormsStore store(&kv);
    const Form form = store.importFormFromTemplate(formTemplates()[7]);
    // Field 2 is left unanswered but keeps its column. Column 0 holds the submission date, so the
    // answer to field 3 is found in column 4.
    store.addResponse(form.id, {{form.fields[0].id, Answer::of(QStringLiteral("Google"))},
                                {form.fields[1].id, Answer::ofList({QStringLiteral("Design"), QStringLiteral("Finance")})},
                                {form.fields[3].id, Answer::of(QStringLiteral("=HYPERLINK(\"http://x\")"))}});
    QTemporaryDir dir;
    const QString path = dir.filePath(responsesFileName(form.title, QStringLiteral("csv")));
    ASSERT_TRUE(writeResponses(path, *store.form(form.id), store.state().responsesOf(form.id)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const table::ReadResult read = table::readCsv(file.readAll());
    // One heading row and one response.
    ASSERT_EQ(read.table.rows.size(), 2);
    EXPECT_EQ(read.table.rows[0], (QStringList{QStringLiteral("Soumis le"), QStringLiteral("Comment nous avez-vous connu ?"),
                                         QStringLiteral("Quels sujets vous intéressent ?"), QStringLiteral("Votre niveau de satisfaction"),
                                         QStringLiteral("Un dernier mot ?")}));
    EXPECT_EQ(read.table.rows[1][2], QStringLiteral("Design, Finance"));
    // The answer starts with an equals sign, which a spreadsheet would run as a formula when
    // opening the file. The exported cell must no longer count as one.
    EXPECT_FALSE(table::runsAsFormula(read.table.rows[1][4])) << read.table.rows[1][4].toStdString();
    // The same call with an .xlsx name; only its success is checked, not the content.
    EXPECT_TRUE(writeResponses(dir.filePath(QStringLiteral("r.xlsx")), *store.form(form.id), store.state().responsesOf(form.id)));
}

TEST(FormResponses, StatisticsPerQuestionAndQuiz)
{
    frame::MemoryKeyValueStore kv;
    FormsStore store(&kv);
    const Form form = store.importFormFromTemplate(formTemplates()[7]);
    const QString how = form.fields[0].id, stars = form.fields[2].id;
    store.addResponse(form.id, {{how, Answer::of(QStringLiteral("Google"))}, {stars, Answer::of(QStringLiteral("4"))}});
    store.addResponse(form.id, {{how, Answer::of(QStringLiteral("Google"))}, {stars, Answer::of(QStringLiteral("2"))}});
    store.addResponse(form.id, {{how, Answer::of(QStringLiteral("Ailleurs"))}});
    const FormStats stats = formStats(*store.form(form.id), store.state().responsesOf(form.id));
    EXPECT_EQ(stats.responses, 3);
    EXPECT_EQ(stats.questions, 4);
    // 1 + 2/3 is about 1.667, and divided by 4 questions it gives 0.417, which is rounded up to
    // 42.
    EXPECT_EQ(stats.completionPercent, 42) << "(3/3 + 0 + 2/3 + 0) / 4";
    EXPECT_EQ(stats.perQuestion[0].optionCounts[2], qMakePair(QStringLiteral("Google"), 2));
    // (4 + 2) / 2: the response without a rating is left out of the mean and does not count as
    // zero.
    EXPECT_EQ(stats.perQuestion[2].mean, 3.0);
    // Index 0 stands for one star, so the ratings 2 and 4 are counted at indexes 1 and 3.
    EXPECT_EQ(stats.perQuestion[2].starCounts, (QList<int>{0, 1, 0, 1, 0}));

    const Form quiz = store.importFormFromTemplate(formTemplates()[3]);
    // quiz remains the copy taken at import, without quiz mode, so the statistics below fetch the
    // form from the store again.
    store.updateForm(quiz.id, [](Form &f) { f.quizMode = true; });
    store.addResponse(quiz.id, {{quiz.fields[1].id, Answer::of(QStringLiteral("Paris"))}});
    store.addResponse(quiz.id, {{quiz.fields[1].id, Answer::of(QStringLiteral("Paris"))}, {quiz.fields[2].id, Answer::of(QStringLiteral("56"))},
                                {quiz.fields[3].id, Answer::ofList({QStringLiteral("Allemagne"), QStringLiteral("Espagne")})}});
    const QuizStats q = formStats(*store.form(quiz.id), store.state().responsesOf(quiz.id)).quiz;
    // The first response earns 1 of 4 points and the second all 4. The mean is (1 + 4) / 2 = 2.5,
    // one of the two passes, and the leader is the one with 4.
    EXPECT_EQ(q.scored, 2);
    EXPECT_DOUBLE_EQ(q.meanScore, 2.5);
    EXPECT_DOUBLE_EQ(q.passRate, 0.5);
    EXPECT_EQ(q.maxPossible, 4);
    EXPECT_EQ(*q.leaders.first().score, 4);
}

TEST(FormResponses, SearchLooksAtAnswersAndEmail)
{
    FormResponse r;
    r.data.insert(QStringLiteral("a"), Answer::ofList({QStringLiteral("Rouge"), QStringLiteral("Vert")}));
    r.respondentEmail = QStringLiteral("ana@exemple.fr");
    // Case is ignored and a list is searched as joined text, so a term may run across two entries:
    // "rouge, v" matches "Rouge, Vert".
    EXPECT_TRUE(responseMatches(r, QStringLiteral("rouge, v")));
    EXPECT_TRUE(responseMatches(r, QStringLiteral("EXEMPLE")));
    EXPECT_FALSE(responseMatches(r, QStringLiteral("bleu")));
}
