// The form page as its author meets it: building, responses and their export.
#include "forms_fixture.h"
#include "suite/common/table/table_reader.h"
#include "suite/forms/ui/field_properties.h"
#include "suite/forms/ui/form_builder.h"
#include "suite/forms/ui/forms_ui_common.h"
#include "suite/forms/ui/responses_view.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace forms;

// Drives the builder with real mouse drags and checks the outcome in the store, then in a second
// store on the same storage, so a change that reached only the widgets would not pass.
TEST_F(FormsUiTest, AFormIsBuiltByDraggingFromThePaletteAndReorderingCards)
{
    const QString id = store.createForm().id;
    FormsPage &p = openForm(id);
    FormBuilder *builder = p.builder();
    ASSERT_TRUE(find<QLabel>(QStringLiteral("emptyCanvas")));
    // Drops are aimed in screen coordinates, so the canvas centre is mapped out of the canvas's
    // own ones.
    const QPoint canvas = builder->canvas()->mapToGlobal(builder->canvas()->rect().center());
    dragTo(builder->paletteEntry(QStringLiteral("email")), canvas);
    // Dropping 200 pixels lower puts the rating after the e-mail card. That gives e-mail 0, rating
    // 1, the order the next drag reverses.
    dragTo(builder->paletteEntry(QStringLiteral("rating")), canvas + QPoint(0, 200));
    ASSERT_EQ(store.form(id)->fields.size(), 2);
    EXPECT_EQ(store.form(id)->fields[0].type, QStringLiteral("email"));

    // The rating's handle dropped above the e-mail card puts it first.
    ASSERT_EQ(builder->cards().size(), 2);
    FieldCard *first = builder->cards()[0];
    dragTo(builder->cards()[1]->handle(), first->mapToGlobal(QPoint(first->width() / 2, 4)));
    FormsStore reread(&storage);
    reread.restore();
    const Form &saved = *reread.form(id);
    EXPECT_EQ(saved.fields[0].type, QStringLiteral("rating"));
    EXPECT_EQ(saved.fields[1].type, QStringLiteral("email"));
    // The stored order number has to follow the position: the e-mail field went from 0 to 1.
    EXPECT_EQ(saved.fields[1].order, 1);

    // A click on a palette entry appends; Delete removes the selected field unless typing.
    QTest::mouseClick(builder->paletteEntry(QStringLiteral("section")), Qt::LeftButton);
    ASSERT_EQ(store.form(id)->fields.size(), 3);
    EXPECT_EQ(store.state().selectedFieldId, store.form(id)->fields[2].id);
    // The key goes to the focused widget, so a card gets the focus and not a text input, where
    // Delete would edit text. Only the number of fields is checked afterwards, not which one went.
    builder->cards()[0]->setFocus();
    QTest::keyClick(builder->cards()[0], Qt::Key_Delete);
    EXPECT_EQ(store.form(id)->fields.size(), 2);
}

TEST_F(FormsUiTest, FortyFiveResponsesMakeThreePages)
{
    // The template is picked by position, so placing another before it in the list would change
    // the form used here and in the CSV test.
    const Form form = store.importFormFromTemplate(formTemplates()[7]);
    // Forty-five responses at twenty a page make pages of 20, 20 and 5.
    for (int i = 0; i < 45; ++i)
        store.addResponse(form.id, {{form.fields[0].id, Answer::of(QStringLiteral("Réponse %1").arg(i))}});
    FormsPage &p = openForm(form.id);
    p.showView(QStringLiteral("responses"));
    settle();
    ResponsesView *view = p.responses();
    EXPECT_EQ(view->pageText(), QStringLiteral("1 / 3"));
    EXPECT_EQ(view->table()->item(0, 0)->text(), QStringLiteral("1"));
    // Answers are numbered from 0 in the order they are added, so the newest is 44. Column 0 holds
    // the row number, column 2 the answer to the first question.
    EXPECT_EQ(view->table()->item(0, 2)->text(), QStringLiteral("Réponse 44")) << "newest first";
    QTest::mouseClick(find<QPushButton>(QStringLiteral("nextPage")), Qt::LeftButton);
    EXPECT_EQ(view->pageText(), QStringLiteral("2 / 3"));
    // Row numbers run on across pages: the second page begins at 20 + 1.
    EXPECT_EQ(view->table()->item(0, 0)->text(), QStringLiteral("21"));
    // The search ignores case: "Réponse 4" and "Réponse 40" to "Réponse 44" match, six in all.
    // They fit on one page, so the page text becomes empty.
    view->setSearch(QStringLiteral("réponse 4"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("responseCount"))->text(), QStringLiteral("6 réponses"));
    EXPECT_EQ(view->pageText(), QString()) << "one page left";
}

TEST_F(FormsUiTest, TheCsvOfSondageRapideHasTheQuestionsAndTheFileName)
{
    const Form form = store.importFormFromTemplate(formTemplates()[7]);
    store.addResponse(form.id, {{form.fields[0].id, Answer::of(QStringLiteral("Google"))}});
    QTemporaryDir dir;
    QString offered;
    // Replaces the file dialog: it records the proposed name and answers with a path in the
    // temporary directory. It has to be in place before the export button is clicked, and it
    // refers to this test's locals.
    saveChooser() = [&](QWidget *, const QString &name) {
        offered = name;
        return dir.filePath(name);
    };
    FormsPage &p = openForm(form.id);
    p.openExport();
    settle();
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("formatCsv")), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("exportResponses")), Qt::LeftButton);
    settle();
    EXPECT_EQ(offered, QStringLiteral("nimbeo-form-sondage-rapide.csv"));
    QFile file(dir.filePath(offered));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = table::readCsv(file.readAll()).table.rows;
    // One heading row and one response. The test stops here if either is absent, because the lines
    // below index into both.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].first(), QStringLiteral("Soumis le"));
    EXPECT_EQ(rows[0][1], QStringLiteral("Comment nous avez-vous connu ?"));
    EXPECT_EQ(rows[1][1], QStringLiteral("Google"));
}

TEST_F(FormsUiTest, DeletingAFormAsksByItsTitleAndTheLastOneLeadsToTheDashboard)
{
    const Form form = store.createForm([](Form &f) { f.title = QStringLiteral("Sondage"); });
    FormsPage &p = openForm(form.id);
    p.deleteForm(form.id);
    settle();
    // value(0) gives an empty text when nothing was asked, so the check fails instead of reading
    // past the end.
    EXPECT_EQ(questions.value(0), QStringLiteral("Supprimer « Sondage » ?"));
    EXPECT_TRUE(store.state().forms.isEmpty());
    EXPECT_EQ(router.current().path, QStringLiteral("/dashboard"));
}

TEST_F(FormsUiTest, TheEnglishInterfaceShowsTheBuilderInEnglish)
{
    // The language is chosen before the page opens, so this covers a page built in English, not
    // one switched while open.
    language.setLang(QStringLiteral("en"));
    const QString id = store.createForm().id;
    store.createField(id, QStringLiteral("radio"));
    FormsPage &p = openForm(id);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("tab_builder"))->text(), QStringLiteral("Editor"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("tab_preview"))->text(), QStringLiteral("Preview"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("shareButton"))->text(), QStringLiteral("Share"));
    EXPECT_EQ(static_cast<QPushButton *>(p.builder()->paletteEntry(QStringLiteral("checkbox")))->text(), QStringLiteral("Checkboxes"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("formTitle"))->placeholderText(), QStringLiteral("Form title"));
    // Responses without a single answer still count, and the tab of the already open page has to
    // take up the new number.
    store.addResponse(id, {});
    store.addResponse(id, {});
    EXPECT_EQ(find<QPushButton>(QStringLiteral("tab_responses"))->text(), QStringLiteral("Responses (2)"));
}

TEST_F(FormsUiTest, ANarrowWindowKeepsTheTitlePublishSwitchAndTabsOnly)
{
    const QString id = store.createForm().id;
    FormsPage &p = openForm(id);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("formList")));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("palette")));
    // The width is set relative to the page's own threshold, so the test still lands on the narrow
    // side if that constant changes.
    p.resize(FormsPage::kNarrowWidth - 100, 700);
    settle();
    EXPECT_TRUE(p.isNarrow());
    for (const char *name : {"backLink", "headerTitle", "publishToggle", "tab_builder", "tab_analytics"})
        EXPECT_TRUE(find<QWidget>(QString::fromLatin1(name))) << name;
    for (const char *name : {"formList", "palette", "shareButton", "exportButton", "settingsButton", "shortcutsButton"})
        EXPECT_FALSE(find<QWidget>(QString::fromLatin1(name))) << name;
    store.createField(id, QStringLiteral("short_text"));
    settle();
    // isVisibleTo asks whether the panel would show along with the page, which reveals a panel
    // hidden by the layout itself.
    EXPECT_FALSE(p.builder()->properties()->isVisibleTo(&p)) << "the selected field's properties stay hidden";
    p.resize(1280, 800);
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("shareButton")));
    EXPECT_TRUE(p.builder()->properties()->isVisibleTo(&p));
}

TEST_F(FormsUiTest, TypingTheTitleSavesOncePausedAndReorderingKeepsTheCards)
{
    const QString id = store.createForm().id;
    for (int i = 0; i < 3; ++i)
        store.createField(id, QStringLiteral("short_text"));
    FormsPage &p = openForm(id);
    auto *title = find<QLineEdit>(QStringLiteral("formTitle"));
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Inscriptions"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("headerTitle"))->text(), QStringLiteral("Inscriptions")) << "the header follows each key";
    // A fresh store sees only what was written to the storage. It still reads the old title,
    // although the header already shows the new one.
    FormsStore beforePause(&storage);
    beforePause.restore();
    EXPECT_EQ(beforePause.form(id)->title, QStringLiteral("Nouveau formulaire"));
    // The keys were all typed without moving the clock, so one full typing delay is enough to
    // trigger the save.
    uiClock().advance(FormsStore::kTypingDelayMs);
    FormsStore afterPause(&storage);
    afterPause.restore();
    EXPECT_EQ(afterPause.form(id)->title, QStringLiteral("Inscriptions"));

    const QList<FieldCard *> before = p.builder()->cards();
    p.builder()->moveCard(before[2]->fieldId(), -1);
    settle();
    const QList<FieldCard *> after = p.builder()->cards();
    // Pointers are compared, so rebuilding the cards in the right order would fail. Moving index 2
    // up by one turns 0, 1, 2 into 0, 2, 1.
    EXPECT_EQ(after, (QList<FieldCard *>{before[0], before[2], before[1]})) << "the same widgets, moved";
    EXPECT_LT(after[1]->geometry().top(), after[2]->geometry().top()) << "and laid out in the new order";
}
