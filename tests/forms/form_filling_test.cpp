/*
 * Exercises the rules for filling in a form: when a condition holds, which required answers are
 * missing, which answers are recorded, how a quiz is scored and how sections split a form into
 * pages. Most tests call the model functions directly on fields built in memory. The one on hidden
 * answers goes through a FormsStore, because the filtering shows in the response that
 * addResponse() returns.
 */
#include "suite/forms/model/field_types.h"
#include "suite/forms/model/form_filling.h"
#include "support/temp_storage.h"
#include "suite/forms/model/forms_store.h"

#include <gtest/gtest.h>

using namespace forms;

namespace {

// Replaces the options that makeField() supplies with O1, O2 and so on, one for each score. With
// {0, 1, 0}, only O2 is worth a point.
FormField scoredChoice(const QString &type, const QList<double> &scores)
{
    FormField f = makeField(type);
    f.options.clear();
    for (int i = 0; i < scores.size(); ++i)
        f.options.append({newId(), QStringLiteral("O%1").arg(i + 1), scores[i]});
    return f;
}

} // namespace

TEST(FormFilling, ConditionOperators)
{
    const Answers answers{{QStringLiteral("a"), Answer::of(QStringLiteral("Paris"))},
                          {QStringLiteral("b"), Answer::ofList({QStringLiteral("Rouge"), QStringLiteral("Vert")})},
                          {QStringLiteral("c"), Answer::of(QStringLiteral("  "))}};
    struct Case
    {
        const char *field, *op, *value;
        bool holds;
    };
    // equals respects case, while contains and not_contains ignore it. A list is compared as its
    // entries joined by a comma and a space. Blank text and a field without an answer both count
    // as empty.
    const Case cases[] = {
        {"a", "equals", "Paris", true},       {"a", "equals", "paris", false},     {"a", "not_equals", "Lyon", true},
        {"a", "contains", "ARI", true},       {"a", "not_contains", "ari", false}, {"b", "equals", "Rouge, Vert", true},
        {"b", "contains", "vert", true},      {"c", "is_empty", "", true},         {"missing", "is_empty", "", true},
        {"missing", "is_not_empty", "", false}, {"b", "is_not_empty", "", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(conditionHolds({QString::fromLatin1(c.field), QString::fromLatin1(c.op), QString::fromUtf8(c.value)}, answers), c.holds)
            << c.field << ' ' << c.op << ' ' << c.value;
}

TEST(FormFilling, RequiredAnswersThatAreNotGiven)
{
    FormField box = makeField(QStringLiteral("checkbox"));
    box.required = true;
    FormField stars = makeField(QStringLiteral("rating"));
    stars.required = true;
    FormField hidden = makeField(QStringLiteral("short_text"));
    hidden.required = true;
    // This field is required but only shown when Option 2 is ticked. While the box is empty it is
    // not asked for, which is why the first result leaves it out.
    hidden.conditions = {{box.id, QStringLiteral("contains"), QStringLiteral("Option 2")}};
    const QList<FormField> fields{box, stars, hidden};

    Answers answers{{box.id, Answer::ofList({})}, {stars.id, Answer::of(QStringLiteral("0"))}};
    EXPECT_EQ(missingRequired(fields, answers), (QStringList{box.id, stars.id})) << "unticked boxes and a reset rating are missing";
    answers[box.id] = Answer::ofList({QStringLiteral("Option 2")});
    answers[stars.id] = Answer::of(QStringLiteral("4"));
    EXPECT_EQ(missingRequired(fields, answers), QStringList{hidden.id}) << "the field shows once its condition holds";
}

TEST(FormFilling, HiddenAnswersAreNotRecorded)
{
    frame::MemoryKeyValueStore kv;
    FormsStore store(&kv);
    const QString id = store.createForm().id;
    const FormField choice = store.createField(id, QStringLiteral("radio"));
    const FormField detail = store.createField(id, QStringLiteral("short_text"));
    // The change is made in the store; the local copy in detail keeps its old state, and only its
    // id is used afterwards.
    store.updateField(id, detail.id, [&](FormField &f) { f.conditions = {{choice.id, QStringLiteral("equals"), QStringLiteral("Option 1")}}; });
    // Option 2 is chosen while detail asks for Option 1, so the text typed earlier belongs to a
    // hidden field and is dropped.
    const FormResponse r = store.addResponse(id, {{choice.id, Answer::of(QStringLiteral("Option 2"))},
                                                  {detail.id, Answer::of(QStringLiteral("typed before"))}});
    EXPECT_TRUE(r.data.contains(choice.id));
    EXPECT_FALSE(r.data.contains(detail.id));
    EXPECT_FALSE(r.score.has_value()) << "only quizzes are scored";
}

TEST(FormFilling, QuizScoreAndPassRule)
{
    const FormField radio = scoredChoice(QStringLiteral("radio"), {0, 1, 0});
    const FormField boxes = scoredChoice(QStringLiteral("checkbox"), {1, 0, 1, 0});
    FormField stars = makeField(QStringLiteral("rating"));
    // Each pair holds a number of stars and its points. Three stars give 1 point, and the maximum
    // is 2, the best entry in the list.
    stars.ratingScores = {{5, 2}, {3, 1}};
    const QList<FormField> fields{radio, boxes, makeField(QStringLiteral("section"))};

    // O2 gives 1 point, and O3 with O1 gives 1 + 1, so the result is 3 out of 3. The order of the
    // ticks does not matter, and the section adds nothing.
    QuizScore s = quizScore(fields, {{radio.id, Answer::of(QStringLiteral("O2"))},
                                     {boxes.id, Answer::ofList({QStringLiteral("O3"), QStringLiteral("O1")})}});
    EXPECT_EQ(s.score, 3);
    EXPECT_EQ(s.maxScore, 3);
    EXPECT_EQ(s.percent(), 100);
    EXPECT_TRUE(quizPassed(s, std::nullopt));
    // The radio's O1 gives 0 and the box's O1 gives 1, so 1 out of 3 is 33 percent. That fails
    // under the default rule but passes once the pass mark is set to 1.0.
    s = quizScore(fields, {{radio.id, Answer::of(QStringLiteral("O1"))}, {boxes.id, Answer::ofList({QStringLiteral("O1")})}});
    EXPECT_EQ(s.percent(), 33);
    EXPECT_FALSE(quizPassed(s, std::nullopt));
    EXPECT_TRUE(quizPassed(s, 1.0));
    s = quizScore({stars}, {{stars.id, Answer::of(QStringLiteral("3"))}});
    EXPECT_EQ(s.score, 1);
    EXPECT_EQ(s.maxScore, 2);
    // A score with nothing in it must still yield a percentage, namely 0.
    EXPECT_EQ(QuizScore{}.percent(), 0);
}

TEST(FormFilling, SectionsSplitPages)
{
    const FormField s1 = makeField(QStringLiteral("section"));
    const FormField a = makeField(QStringLiteral("short_text"));
    const FormField s2 = makeField(QStringLiteral("section"));
    const FormField b = makeField(QStringLiteral("email"));
    // A section begins a new page unless it opens the form: s1 and a share the first page, s2 and
    // b the second. A form without fields has no pages at all, not one empty page.
    const QList<QList<FormField>> pages = formPages({s1, a, s2, b});
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0][0].id, s1.id) << "a leading section stays on page 1";
    EXPECT_EQ(pages[1][0].id, s2.id);
    EXPECT_TRUE(formPages({}).isEmpty());
}
