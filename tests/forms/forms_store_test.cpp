/*
 * Checks the forms store without any widgets: tests drive it through its public calls, then read
 * the live state back, and in two cases the JSON it wrote under "vellum-forms". Most start from a
 * Fixture, which pairs a store with in-memory storage; the upgrade test builds its own pair
 * because the old data must be in place before restore() runs. Together they pin down field
 * numbering, the remapping of ids when a form is copied or imported, version snapshots, and what
 * the structure parser refuses.
 */
#include "support/temp_storage.h"
#include "suite/forms/model/form_structure.h"
#include "suite/forms/model/forms_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// The storage is declared before the store that points at it, so it is built first and destroyed
// last.
struct Fixture
{
    frame::MemoryKeyValueStore kv;
    FormsStore store{&kv};

    // Dereferences the lookup directly, so the id must belong to a form still in the store.
    const Form &form(const QString &id) const { return *store.form(id); }
    QStringList labels(const QString &id) const
    {
        QStringList out;
        for (const FormField &f : form(id).fields)
            out.append(f.label);
        return out;
    }
    // Reads the order values in list position, so comparing with {0, 1, 2} proves both that the
    // numbering has no gaps and that the list itself is sorted.
    QList<double> orders(const QString &id) const
    {
        QList<double> out;
        for (const FormField &f : form(id).fields)
            out.append(f.order);
        return out;
    }
};

} // namespace

TEST(FormsStore, NewFormHasItsDefaultsAndAHexToken)
{
    Fixture f;
    const Form form = f.store.createForm();
    EXPECT_EQ(form.title, QStringLiteral("Nouveau formulaire"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(form.shareToken).hasMatch()) << form.shareToken.toStdString();
    EXPECT_NE(form.shareToken, f.store.createForm().shareToken);
    // The comparison above created a second form, so first() here is that one and not `form`.
    EXPECT_EQ(f.store.state().forms.first().id, f.store.state().selectedFormId) << "the newest is first and selected";
    // Nothing was flushed by hand: createForm() has to have written to storage by the time it
    // returns, or there is no value to dereference.
    const QJsonObject saved = QJsonDocument::fromJson(*f.kv.get(QStringLiteral("vellum-forms"))).object();
    EXPECT_EQ(saved.value(QLatin1String("version")).toInt(), 2);
    // A missing key or index in this chain gives an undefined value, so a wrong layout ends in a
    // failed comparison below and not in a crash.
    const QJsonObject theme = saved[QLatin1String("state")][QLatin1String("forms")][0][QLatin1String("theme")].toObject();
    EXPECT_EQ(theme.value(QLatin1String("primaryColor")).toString(), QStringLiteral("#06b6d4"));
}

TEST(FormsStore, FieldCreatedAfterTheSecondOfFourIsThird)
{
    Fixture f;
    const QString id = f.store.createForm().id;
    QStringList ids;
    for (const char *type : {"short_text", "email", "number", "date"})
        ids.append(f.store.createField(id, QString::fromLatin1(type)).id);
    // The third argument is the id of the field to insert after. ids[1] has order 1, so the new
    // field takes 2, "number" moves from 2 to 3 and "date" from 3 to 4.
    const FormField added = f.store.createField(id, QStringLiteral("rating"), ids[1]);
    EXPECT_EQ(f.labels(id), (QStringList{QStringLiteral("Texte court"), QStringLiteral("Adresse e-mail"), QStringLiteral("Note"),
                                         QStringLiteral("Nombre"), QStringLiteral("Date")}));
    EXPECT_EQ(f.orders(id), (QList<double>{0, 1, 2, 3, 4}));
    // The returned copy must already carry the renumbered position, not just the field kept in the
    // store.
    EXPECT_EQ(added.order, 2);
    EXPECT_EQ(f.store.state().selectedFieldId, added.id);
    EXPECT_THROW(f.store.createField(QStringLiteral("nope"), QStringLiteral("date")), FormNotFound);
}

TEST(FormsStore, TypesStartWithTheirDefaults)
{
    Fixture f;
    const QString id = f.store.createForm().id;
    const FormField matrix = f.store.createField(id, QStringLiteral("matrix"));
    // Stops the test here if the options are missing, since the next line indexes them.
    ASSERT_EQ(matrix.options.size(), 3);
    EXPECT_EQ(matrix.options[0].label, QStringLiteral("D'accord"));
    EXPECT_EQ(matrix.matrixRows.size(), 2);
    EXPECT_EQ(matrix.label, QStringLiteral("Grille de questions"));
    const FormField scale = f.store.createField(id, QStringLiteral("scale"));
    EXPECT_EQ(scale.scaleMin, 1);
    EXPECT_EQ(scale.scaleMax, 5);
    EXPECT_EQ(f.store.createField(id, QStringLiteral("ranking")).options.size(), 3);
    EXPECT_EQ(f.store.createField(id, QStringLiteral("section")).label, QStringLiteral("Titre de section"));
    EXPECT_EQ(fieldTypes().size(), 16);
}

TEST(FormsStore, DuplicateKeepsConditionsOnTheCopysFields)
{
    Fixture f;
    const QString id = f.store.createForm().id;
    const QString first = f.store.createField(id, QStringLiteral("radio")).id;
    f.store.createField(id, QStringLiteral("short_text"));
    const QString third = f.store.createField(id, QStringLiteral("long_text")).id;
    // A condition names the field it depends on by id, and that is what makes duplication
    // delicate: the copy's fields get new ids.
    f.store.updateField(id, third, [&](FormField &field) { field.conditions = {{first, QStringLiteral("equals"), QStringLiteral("Option 1")}}; });
    // Published before copying so that the unpublished flag and the empty version list checked
    // below show a reset and not just the starting values.
    f.store.publishForm(id, true);

    const Form copy = f.store.duplicateForm(id);
    EXPECT_EQ(copy.title, QStringLiteral("Nouveau formulaire (copie)"));
    EXPECT_FALSE(copy.published);
    EXPECT_TRUE(copy.versions.isEmpty());
    EXPECT_NE(copy.shareToken, f.form(id).shareToken);
    EXPECT_NE(copy.fields[0].id, first);
    // Had the condition been copied as is, it would still hold `first`, an id that belongs to the
    // original form.
    EXPECT_EQ(copy.fields[2].conditions[0].fieldId, copy.fields[0].id);
    EXPECT_EQ(f.store.state().selectedFormId, copy.id);
    EXPECT_THROW(f.store.duplicateForm(QStringLiteral("nope")), FormNotFound);
}

TEST(FormsStore, PublishUnpublishPublishGivesTwoVersionsAndRestoresTheOlder)
{
    Fixture f;
    const QString id = f.store.createForm().id;
    f.store.createField(id, QStringLiteral("short_text"));
    f.store.createField(id, QStringLiteral("section"));
    f.store.publishForm(id, true);
    // Unpublishing adds no version, which is why the two publish calls leave exactly two.
    f.store.publishForm(id, false);
    EXPECT_FALSE(f.form(id).published);
    f.store.updateForm(id, [](Form &form) { form.title = QStringLiteral("Renommé"); });
    f.store.createField(id, QStringLiteral("email"));
    f.store.publishForm(id, true);

    // Copied because restoreVersion() below changes the form this list came from.
    const QList<FormVersion> versions = f.form(id).versions;
    ASSERT_EQ(versions.size(), 2);
    EXPECT_EQ(versions[0].title, QStringLiteral("Renommé")) << "newest first";
    EXPECT_EQ(versions[1].fieldCount, 1) << "sections are not counted";
    f.store.restoreVersion(id, versions[1].id);
    EXPECT_EQ(f.form(id).title, QStringLiteral("Nouveau formulaire"));
    EXPECT_EQ(f.labels(id), (QStringList{QStringLiteral("Texte court"), QStringLiteral("Titre de section")}));
    // Creating the email field had selected it. The restored version has no such field, so the
    // selection must go.
    EXPECT_TRUE(f.store.state().selectedFieldId.isEmpty());
    const QString before = f.form(id).updatedAt;
    // An unknown version id is ignored and leaves the form's timestamp alone, whereas
    // createField() and duplicateForm() throw for an unknown form.
    f.store.restoreVersion(id, QStringLiteral("unknown"));
    EXPECT_EQ(f.form(id).updatedAt, before);
}

TEST(FormsStore, ReorderDeleteAndFolders)
{
    Fixture f;
    const QString id = f.store.createForm().id;
    const QString a = f.store.createField(id, QStringLiteral("short_text")).id;
    const QString b = f.store.createField(id, QStringLiteral("email")).id;
    const QString c = f.store.createField(id, QStringLiteral("date")).id;
    // The unknown id is skipped without using up a number: c, a, b become 0, 1, 2 and not 0, 2, 3.
    f.store.reorderFields(id, {c, QStringLiteral("ghost"), a, b});
    EXPECT_EQ(f.form(id).fields[0].id, c);
    EXPECT_EQ(f.orders(id), (QList<double>{0, 1, 2}));
    f.store.deleteField(id, a);
    EXPECT_TRUE(f.store.state().selectedFieldId.isEmpty() || f.store.state().selectedFieldId != a);
    EXPECT_EQ(f.orders(id), (QList<double>{0, 1}));

    const QString folder = f.store.createFolder(QStringLiteral("Clients"), QStringLiteral("#ef4444"));
    f.store.updateForm(id, [&](Form &form) { form.folderId = folder; });
    f.store.selectFolder(folder);
    f.store.deleteFolder(folder);
    // Deleting a folder keeps the forms inside it and only clears their folder id.
    EXPECT_FALSE(f.form(id).folderId.has_value());
    EXPECT_TRUE(f.store.state().selectedFolderId.isEmpty());
}

TEST(FormsStore, DeletingTheSelectedFormSelectsTheFirstAndKeepsResponses)
{
    Fixture f;
    const QString older = f.store.createForm().id;
    const QString newer = f.store.createForm().id;
    // The response belongs to the form about to be deleted, so the count of 1 at the end shows
    // that deletion leaves responses behind.
    f.store.addResponse(newer, {});
    f.store.deleteForm(newer);
    EXPECT_EQ(f.store.state().selectedFormId, older);
    EXPECT_EQ(f.store.state().responses.size(), 1);
}

TEST(FormsStore, TemplatesBecomeForms)
{
    Fixture f;
    ASSERT_EQ(formTemplates().size(), 8);
    // Opened first because looking up an absent flag also gives false, which would let the check
    // after the import pass for nothing.
    f.store.setDialogOpen(QStringLiteral("showTemplateGallery"), true);
    const Form quiz = f.store.importFormFromTemplate(formTemplates()[3]);
    EXPECT_EQ(quiz.title, QStringLiteral("Quiz de connaissances"));
    ASSERT_EQ(quiz.fields.size(), 4);
    EXPECT_EQ(quiz.fields[1].options[1].score, 1.0);
    EXPECT_EQ(quiz.fields[3].order, 3);
    EXPECT_FALSE(f.store.state().dialogs.value(QStringLiteral("showTemplateGallery")));
    EXPECT_EQ(formTemplates()[4].questionCount(), 6) << "sections are not counted";
}

TEST(FormsStore, StructureRoundTripsAndImportIsStrict)
{
    Fixture f;
    const Form source = f.store.importFormFromTemplate(formTemplates()[3]);
    // Adds a reference between two fields, so the round trip also has to carry a condition across
    // and point it at the new ids.
    f.store.updateField(source.id, source.fields[2].id, [&](FormField &field) {
        field.conditions = {{source.fields[1].id, QStringLiteral("equals"), QStringLiteral("Paris")}};
    });
    const QString text = f.store.exportFormStructure(source.id);
    // Qt's own indented JSON uses four spaces, so the exported text cannot be its plain output.
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\n  \""))) << "two-space indentation";
    EXPECT_FALSE(text.contains(QLatin1String("shareToken")));
    EXPECT_TRUE(f.store.exportFormStructure(QStringLiteral("nope")).isEmpty());

    // Parsing only yields a Form or nothing; the form enters the store, with new field ids, in the
    // separate import call.
    const std::optional<Form> parsed = formFromStructure(text.toUtf8());
    ASSERT_TRUE(parsed);
    const Form imported = f.store.importFormFromJSON(*parsed);
    EXPECT_EQ(imported.title, source.title);
    EXPECT_NE(imported.fields[1].id, source.fields[1].id);
    EXPECT_EQ(imported.fields[2].conditions[0].fieldId, imported.fields[1].id);

    struct Case
    {
        const char *json;
        bool accepted;
    };
    // An unknown field type costs only that field, but a known key with the wrong JSON type, a
    // root that is not an object or malformed text refuses the whole document. The first entry is
    // parsed again below, so it must stay first.
    const Case cases[] = {
        {R"({"fields":[{"type":"short_text","label":"A"},{"type":"script","label":"B"}]})", true},
        {R"({"title":42})", false},
        {R"({"fields":[{"type":"radio","options":"x"}]})", false},
        {R"({"fields":[{"type":"short_text","required":"yes"}]})", false},
        {R"([1,2])", false},
        {"{not json", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formFromStructure(c.json).has_value(), c.accepted) << c.json;
    const Form plain = *formFromStructure(cases[0].json);
    EXPECT_EQ(plain.title, QStringLiteral("Formulaire importé"));
    EXPECT_EQ(plain.fields.size(), 1) << "unknown types are dropped";
    EXPECT_EQ(plain.theme.primaryColor, QStringLiteral("#06b6d4"));
    // No "fields" key is needed for a document to be accepted. The file: image is dropped on its
    // own while the embedded data: image is kept.
    const Form images = *formFromStructure(
        R"({"theme":{"headerImage":"file:///etc/passwd","backgroundImage":"data:image/png;base64,AAAA"}})");
    EXPECT_FALSE(images.theme.headerImage.has_value());
    EXPECT_TRUE(images.theme.backgroundImage.has_value());
}

TEST(FormsStore, VersionOneStoreIsUpgraded)
{
    frame::MemoryKeyValueStore kv;
    // A version 1 save with no quiz, paging, button style or condition entries, so the values
    // checked below have to come from the upgrade.
    kv.set(QStringLiteral("vellum-forms"),
           R"({"state":{"forms":[{"id":"f1","title":"Ancien","fields":[{"id":"a","type":"short_text","label":"Nom","order":0}],"theme":{"primaryColor":"#ef4444"}}],"selectedFormId":"f1","selectedFieldId":"a"},"version":1})");
    FormsStore store(&kv);
    store.restore();
    const Form &form = store.state().forms.first();
    EXPECT_FALSE(form.quizMode);
    EXPECT_FALSE(form.multiPage);
    EXPECT_EQ(form.lastModifiedBy, QStringLiteral("Demo"));
    EXPECT_EQ(form.theme.primaryColor, QStringLiteral("#ef4444"));
    // The stored theme is completed, not replaced: its colour survives and only the absent style
    // takes the default.
    EXPECT_EQ(form.theme.buttonStyle, QStringLiteral("rounded"));
    EXPECT_TRUE(store.state().selectedFieldId.isEmpty());
    // Nothing has changed the store since restore(), so restore() itself must have written the
    // upgraded data back.
    const QJsonObject saved = QJsonDocument::fromJson(*kv.get(QStringLiteral("vellum-forms"))).object();
    EXPECT_EQ(saved.value(QLatin1String("version")).toInt(), 2);
    EXPECT_TRUE(saved[QLatin1String("state")][QLatin1String("forms")][0][QLatin1String("fields")][0][QLatin1String("conditions")].isArray());
}
