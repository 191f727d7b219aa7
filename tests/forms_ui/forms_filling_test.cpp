// Filling a form on its public page, as a respondent meets it.
#include "forms_fixture.h"
#include "suite/forms/ui/field_inputs.h"
#include "suite/forms/ui/form_filler.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace forms;

namespace {

// Pairs labels with scores by position and gives the options new ids. `scores` needs at least as
// many entries as `labels`, because only the label count bounds the loop.
QList<FieldOption> scored(const QStringList &labels, const QList<double> &scores)
{
    QList<FieldOption> options;
    for (int i = 0; i < labels.size(); ++i)
        options.append({newId(), labels[i], scores[i]});
    return options;
}

// Finds a choice by its exact visible text within one field's block. It returns null when nothing
// matches, and tick() reads the button's height, so callers must pass a label that exists.
QAbstractButton *option(QWidget *block, const QString &label)
{
    for (QAbstractButton *b : block->findChildren<QAbstractButton *>(QStringLiteral("option")))
        if (b->text() == label)
            return b;
    return nullptr;
}

// Where a person clicks a choice: on its box, at the left.
void tick(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2)); }

} // namespace

TEST_F(FormsUiTest, ARequiredCheckboxLeftUntickedIsRefusedThenTheAnswerIsRecorded)
{
    const Form form = store.createForm([](Form &f) { f.title = QStringLiteral("Inscription"); });
    const FormField boxes = store.createField(form.id, QStringLiteral("checkbox"));
    store.updateField(form.id, boxes.id, [](FormField &f) { f.required = true; });
    // Publishing comes last so that the version holds the required flag, and before opening
    // because an unpublished form shows only a notice.
    store.publishForm(form.id, true);

    PublicFormPage &pub = openPublic(form.shareToken);
    FormFiller *filler = pub.filler();
    ASSERT_TRUE(filler);
    QWidget *block = filler->fieldBlock(boxes.id);
    tick(option(block, QStringLiteral("Option 1")));
    // Ticking the same box twice leaves the field touched but empty, so the required check has to
    // look at the answer and not at whether the field was used.
    tick(option(block, QStringLiteral("Option 1")));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("submitButton")), Qt::LeftButton);
    EXPECT_EQ(filler->messageOf(boxes.id), QStringLiteral("Ce champ est obligatoire"));
    // A refused submission must leave nothing behind in the store.
    EXPECT_TRUE(store.state().responses.isEmpty());

    tick(option(block, QStringLiteral("Option 2")));
    EXPECT_TRUE(filler->messageOf(boxes.id).isEmpty()) << "changing the answer removes the message";
    QTest::mouseClick(find<QPushButton>(QStringLiteral("submitButton")), Qt::LeftButton);
    settle();
    ASSERT_EQ(store.state().responses.size(), 1);
    // Checkbox answers are kept as a list of option labels, not option ids.
    EXPECT_EQ(store.state().responses[0].data.value(boxes.id).list, QStringList{QStringLiteral("Option 2")});
    EXPECT_EQ(filler->screen(), QStringLiteral("thanks"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("confirmation"))->text(), QStringLiteral("Merci pour votre réponse !"));
    // The response records which published version was answered; versions are newest first, so
    // that is the first one.
    EXPECT_EQ(store.state().responses[0].versionId, store.form(form.id)->versions.first().id);
}

TEST_F(FormsUiTest, AQuizScoringThreeOutOfThreeIsPassed)
{
    const Form form = store.createForm([](Form &f) {
        f.title = QStringLiteral("Quiz");
        f.quizMode = true;
    });
    const FormField radio = store.createField(form.id, QStringLiteral("radio"));
    const FormField boxes = store.createField(form.id, QStringLiteral("checkbox"));
    // Full marks are 3: 1 for Paris here, plus 1 each for A and C in the checkbox field below.
    store.updateField(form.id, radio.id, [](FormField &f) { f.options = scored({"Lyon", "Paris", "Nice"}, {0, 1, 0}); });
    store.updateField(form.id, boxes.id, [](FormField &f) { f.options = scored({"A", "B", "C", "D"}, {1, 0, 1, 0}); });
    store.publishForm(form.id, true);

    FormFiller *filler = openPublic(form.shareToken).filler();
    ASSERT_TRUE(filler);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("submitButton"))->text(), QStringLiteral("Terminer le quiz"));
    tick(option(filler->fieldBlock(radio.id), QStringLiteral("Paris")));
    // C is ticked before A, so the score must not depend on the order of the answers: 1 + 1 + 1 =
    // 3.
    tick(option(filler->fieldBlock(boxes.id), QStringLiteral("C")));
    tick(option(filler->fieldBlock(boxes.id), QStringLiteral("A")));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("submitButton")), Qt::LeftButton);
    settle();
    // In quiz mode a submission ends on the result screen, not on the "thanks" screen of an
    // ordinary form.
    EXPECT_EQ(filler->screen(), QStringLiteral("result"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("verdict"))->text(), QStringLiteral("Réussi !"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("score"))->text(), QStringLiteral("3 / 3"));
    EXPECT_EQ(store.state().responses[0].score, 3.0);
}

TEST_F(FormsUiTest, AnUnpublishedOrUnknownTokenSaysWhy)
{
    const Form form = store.createForm();
    // The token is real but its form was never published, which must read differently from a token
    // nobody has.
    openPublic(form.shareToken);
    EXPECT_EQ(find<QLabel>(QStringLiteral("publicTitle"))->text(), QStringLiteral("Formulaire non publié"));
    // Has the same shape as a real token, 32 hex digits, so the page can only reject it by failing
    // to find a form.
    openPublic(QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("publicTitle"))->text(), QStringLiteral("Formulaire introuvable"));
}

TEST_F(FormsUiTest, HiddenFieldsAreNotAskedForAndTheStarsResetOnASecondClick)
{
    const Form form = store.createForm();
    const FormField choice = store.createField(form.id, QStringLiteral("radio"));
    const FormField detail = store.createField(form.id, QStringLiteral("short_text"));
    const FormField stars = store.createField(form.id, QStringLiteral("rating"));
    // The field is both required and conditional, so leaving it out is allowed only while it is
    // hidden.
    store.updateField(form.id, detail.id, [&](FormField &f) {
        f.required = true;
        f.conditions = {{choice.id, QStringLiteral("equals"), QStringLiteral("Option 1")}};
    });
    store.updateField(form.id, stars.id, [](FormField &f) { f.required = true; });
    store.publishForm(form.id, true);
    FormFiller *filler = openPublic(form.shareToken).filler();
    EXPECT_FALSE(filler->fieldBlock(detail.id)->isVisible());
    tick(option(filler->fieldBlock(choice.id), QStringLiteral("Option 1")));
    EXPECT_TRUE(filler->fieldBlock(detail.id)->isVisible());
    // Typed while the field is visible, so that an answer exists when the next choice hides it.
    // Without this, the last check would pass with nothing to drop.
    QTest::keyClicks(filler->fieldBlock(detail.id)->findChild<QLineEdit *>(), QStringLiteral("detail"));
    tick(option(filler->fieldBlock(choice.id), QStringLiteral("Option 2")));
    EXPECT_FALSE(filler->fieldBlock(detail.id)->isVisible());

    auto *rating = filler->fieldBlock(stars.id)->findChild<StarRating *>();
    QTest::mouseClick(rating, Qt::LeftButton, {}, rating->starCentre(4));
    // A second click on the star already chosen clears the rating, taking the value from 4 back to
    // 0.
    QTest::mouseClick(rating, Qt::LeftButton, {}, rating->starCentre(4));
    EXPECT_EQ(rating->value(), 0);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("submitButton")), Qt::LeftButton);
    // A cleared rating counts as no answer, so the required check refuses it.
    EXPECT_EQ(filler->messageOf(stars.id), QStringLiteral("Ce champ est obligatoire"));
    EXPECT_TRUE(filler->messageOf(detail.id).isEmpty()) << "a hidden field is not required";
    // Stars are counted from 1, so this is the fifth one, and the rating is stored as the text "5"
    // below.
    QTest::mouseClick(rating, Qt::LeftButton, {}, rating->starCentre(5));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("submitButton")), Qt::LeftButton);
    ASSERT_EQ(store.state().responses.size(), 1);
    EXPECT_EQ(store.state().responses[0].data.value(stars.id).text, QStringLiteral("5"));
    EXPECT_FALSE(store.state().responses[0].data.contains(detail.id)) << "answers of hidden fields are dropped";
}

TEST_F(FormsUiTest, TheMultiPageFillerGoesBySectionsAndChecksEachPageBeforeMovingOn)
{
    const Form form = store.createForm([](Form &f) { f.multiPage = true; });
    // The order of creation sets the pages: [section, short text] and [section, long text].
    // Splitting at the first section too would put an empty page in front and give three.
    const FormField intro = store.createField(form.id, QStringLiteral("section"));
    const FormField name = store.createField(form.id, QStringLiteral("short_text"));
    store.createField(form.id, QStringLiteral("section"));
    const FormField remark = store.createField(form.id, QStringLiteral("long_text"));
    store.updateField(form.id, name.id, [](FormField &f) { f.required = true; });
    FormsPage &p = openForm(form.id);
    // The filler runs in the editor's preview here, so the form is never published and no token is
    // involved.
    p.showView(QStringLiteral("preview"));
    settle();
    FormFiller *filler = p.preview();
    ASSERT_TRUE(filler);
    ASSERT_EQ(filler->pageCount(), 2) << "a leading section stays on page 1";
    EXPECT_EQ(find<QLabel>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Page 1 sur 2"));
    // find() returns null when there is no visible match, so this passes whether the button is
    // absent or only hidden.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("previousButton")));

    QTest::mouseClick(find<QPushButton>(QStringLiteral("nextButton")), Qt::LeftButton);
    // currentPage() counts from 0 while the label counts from 1, so staying on "Page 1" means 0.
    EXPECT_EQ(filler->currentPage(), 0);
    EXPECT_EQ(filler->messageOf(name.id), QStringLiteral("Ce champ est obligatoire"));
    QTest::keyClicks(filler->fieldBlock(name.id)->findChild<QLineEdit *>(), QStringLiteral("Ada"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("nextButton")), Qt::LeftButton);
    settle();
    EXPECT_EQ(filler->currentPage(), 1);
    EXPECT_EQ(find<QLabel>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Page 2 sur 2"));
    EXPECT_TRUE(filler->fieldBlock(remark.id));
    // The intro's block may be gone or merely hidden once its page is left; either is accepted.
    EXPECT_FALSE(filler->fieldBlock(intro.id) && filler->fieldBlock(intro.id)->isVisible());

    QTest::mouseClick(find<QPushButton>(QStringLiteral("previousButton")), Qt::LeftButton);
    settle();
    EXPECT_EQ(filler->currentPage(), 0);
    EXPECT_EQ(filler->answers().value(name.id).text, QStringLiteral("Ada")) << "answers survive going back";
    QTest::mouseClick(find<QPushButton>(QStringLiteral("nextButton")), Qt::LeftButton);
    settle();
    // The remark is still empty, but it is not required, so the last page submits.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("submitButton")), Qt::LeftButton);
    settle();
    EXPECT_EQ(filler->screen(), QStringLiteral("thanks"));
    // Submitting from the preview records a response in the store, just as the public page does.
    ASSERT_EQ(store.state().responses.size(), 1);
    EXPECT_EQ(store.state().responses[0].data.value(name.id).text, QStringLiteral("Ada"));
}
