/*
 * Holds every operation that changes the forms state. Most methods hand a patch to update(); edits
 * to one form usually go through changeForm, which also stamps the time. Typing takes another
 * path: typeInto changes the state at once, tells the listeners and leaves the write to a delayed
 * task. New forms enter through insertFirst, copies and imports by way of putFirst, which gives
 * them a fresh identity. Methods that must return a record for a given form throw FormNotFound
 * when it is missing, while plain edits then do nothing.
 */
#include "forms_store.h"

#include "form_filling.h"
#include "form_structure.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QLoggingCategory>

namespace forms {

// A category of its own, so logging rules can turn webhook lines on or off separately.
Q_LOGGING_CATEGORY(lcWebhook, "nimbeo.forms.webhook")

FormsStore::FormsStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-forms"), 2, kv),
      m_clock([] { return QDateTime::currentDateTimeUtc(); }),
      m_typing(kTypingDelayMs, [this] { return writeTyping(); })
{
}

// Data newer than version 1 passes unchanged. Another format change needs its own step after the
// first one, so that old data runs through both.
std::optional<QJsonObject> FormsStore::migrate(const QJsonObject &old, int oldVersion)
{
    if (oldVersion <= 1)
        return FormsState::migrateFromV1(old);
    return old;
}

// Always UTC with milliseconds, the format submittedText parses.
QString FormsStore::stamp() const { return m_clock().toUTC().toString(Qt::ISODateWithMs); }

// An unknown id is ignored without an update. The time is stamped after the patch, so a patch
// cannot set updatedAt itself. With clearField the field selection goes in the same update as the
// change that may have removed the field.
void FormsStore::changeForm(const QString &id, const std::function<void(Form &)> &patch, bool clearField)
{
    const int i = m_state.formIndex(id);
    if (i < 0)
        return;
    // Uses the index and not a pointer found earlier, because the patch must act on the state that
    // update passes in.
    update([&](FormsState &s) {
        Form &f = s.forms[i];
        patch(f);
        f.updatedAt = stamp();
        if (clearField)
            s.selectedFieldId.clear();
    });
}

// For forms built from something else. It overwrites any id, token and times the form carries,
// unpublishes it and drops its versions, since those belong to the original.
Form FormsStore::putFirst(Form form)
{
    form.id = newId();
    form.shareToken = newShareToken();
    form.createdAt = form.updatedAt = stamp();
    form.published = false;
    form.versions.clear();
    return insertFirst(form);
}

Form FormsStore::insertFirst(const Form &form)
{
    update([&form](FormsState &s) {
        // Prepending keeps the list newest first.
        s.forms.prepend(form);
        s.selectedFormId = form.id;
        s.selectedFieldId.clear();
        s.activeView = QStringLiteral("builder");
    });
    return form;
}

Form FormsStore::createForm(const std::function<void(Form &)> &overrides)
{
    Form form;
    form.id = newId();
    form.shareToken = newShareToken();
    form.createdAt = form.updatedAt = stamp();
    // Runs after the ids and times are set, so overrides may replace them; putFirst leaves no such
    // choice.
    if (overrides)
        overrides(form);
    return insertFirst(form);
}

void FormsStore::updateForm(const QString &id, const std::function<void(Form &)> &patch) { changeForm(id, patch); }

// The index must be valid; both callers check it. Bypasses update(): the change shows immediately,
// while the write follows later through writeTyping.
void FormsStore::typeInto(int formIndex, const std::function<void(Form &)> &patch)
{
    Form &f = m_state.forms[formIndex];
    patch(f);
    f.updatedAt = stamp();
    tellListeners();
    m_typing.schedule();
}

// Called by m_typing. Only a StorageError becomes a Failed status; any other exception passes
// through.
autosave::SaveStatus FormsStore::writeTyping()
{
    try {
        rewrite();
    } catch (const frame::StorageError &) {
        // The text stays in memory and on screen; the next change writes it again.
        return autosave::SaveStatus::Failed;
    }
    return autosave::SaveStatus::Saved;
}

void FormsStore::typeIntoForm(const QString &id, const std::function<void(Form &)> &patch)
{
    const int i = m_state.formIndex(id);
    if (i >= 0)
        typeInto(i, patch);
}

void FormsStore::typeIntoField(const QString &formId, const QString &fieldId, const std::function<void(FormField &)> &patch)
{
    const int i = m_state.formIndex(formId);
    // Checked before typeInto because the patch indexes the field list directly, and -1 would be
    // out of range.
    if (i < 0 || m_state.forms[i].fieldIndex(fieldId) < 0)
        return;
    typeInto(i, [&](Form &f) { patch(f.fields[f.fieldIndex(fieldId)]); });
}

void FormsStore::deleteForm(const QString &id)
{
    const int i = m_state.formIndex(id);
    if (i < 0)
        return;
    update([i, &id](FormsState &s) {
        s.forms.removeAt(i);
        // Deleting the selected form selects the first one left, or none when the list is empty.
        // Deleting another form leaves the selection alone.
        if (s.selectedFormId == id) {
            s.selectedFormId = s.forms.isEmpty() ? QString() : s.forms.first().id;
            s.selectedFieldId.clear();
        }
    });
}

Form FormsStore::duplicateForm(const QString &id)
{
    const Form *original = m_state.form(id);
    if (!original)
        throw FormNotFound();
    // A full copy, so theme, settings, notifications and folder carry over. Responses live outside
    // the form and are not duplicated.
    Form copy = *original;
    copy.title += QStringLiteral(" (copie)");
    // New ids keep the two forms' fields apart, and conditions are moved to the new ids so they
    // still refer to fields within the copy.
    copy.fields = withNewIds(copy.fields);
    return putFirst(copy);
}

// The selected field belongs to the form being left, so it is cleared as well.
void FormsStore::selectForm(const QString &id)
{
    update([&id](FormsState &s) {
        s.selectedFormId = id;
        s.selectedFieldId.clear();
    });
}

void FormsStore::publishForm(const QString &id, bool published)
{
    if (!m_state.form(id))
        return;
    // The version is recorded before the form is marked published, so a published form has one to
    // attach to its responses. Publishing again adds another version; unpublishing adds none.
    if (published)
        publishFormVersion(id);
    changeForm(id, [published](Form &f) { f.published = published; });
}

FormVersion FormsStore::publishFormVersion(const QString &id)
{
    const Form *form = m_state.form(id);
    if (!form)
        throw FormNotFound();
    // Built before changeForm, while form still points into the unchanged state. Title, counts and
    // fields are those of this moment.
    FormVersion v{newId(), id, form->title, form->questionCount(), form->fields, stamp(), m_state.responseCount(id)};
    changeForm(id, [&v](Form &f) { f.versions.prepend(v); });
    return v;
}

// Brings back the title and the fields only; theme, settings and the published flag stay as they
// are. The version list is kept, so another version can be restored afterwards. An unknown form or
// version changes nothing.
void FormsStore::restoreVersion(const QString &formId, const QString &versionId)
{
    const Form *form = m_state.form(formId);
    if (!form)
        return;
    const auto v = std::find_if(form->versions.begin(), form->versions.end(), [&](const FormVersion &x) { return x.id == versionId; });
    if (v == form->versions.end())
        return;
    // Copied out because the iterator points into the very state that changeForm modifies.
    const FormVersion version = *v;
    changeForm(formId, [&version](Form &f) {
        f.title = version.title;
        f.fields = version.fieldsSnapshot;
        // The last argument clears the field selection, as the selected field may not exist in the
        // snapshot.
        renumber(f.fields);
    }, true);
}

FormField FormsStore::createField(const QString &formId, const QString &type, const QString &after)
{
    const Form *form = m_state.form(formId);
    if (!form)
        throw FormNotFound();
    FormField field = makeField(type);
    const FormField *anchor = after.isEmpty() ? nullptr : form->field(after);
    // With fields numbered 0, 1, 2 and the new one after field 1, it gets 1.5 and renumber makes
    // it 2, moving the old 2 to 3. Without an anchor, or with an unknown one, it gets 3 and comes
    // last.
    field.order = anchor ? anchor->order + 0.5 : double(form->fields.size());
    const int i = m_state.formIndex(formId);
    update([&](FormsState &s) {
        Form &f = s.forms[i];
        f.fields.append(field);
        renumber(f.fields);
        f.updatedAt = stamp();
        s.selectedFieldId = field.id;
    });
    // Read back from the state, because renumber changed the order there while the local copy
    // still has the provisional one.
    return *m_state.forms[i].field(field.id);
}

void FormsStore::updateField(const QString &formId, const QString &fieldId, const std::function<void(FormField &)> &patch)
{
    const Form *form = m_state.form(formId);
    // Checking the field here as well avoids stamping a new time on a form that does not change.
    if (!form || form->fieldIndex(fieldId) < 0)
        return;
    changeForm(formId, [&](Form &f) { patch(f.fields[f.fieldIndex(fieldId)]); });
}

void FormsStore::deleteField(const QString &formId, const QString &fieldId)
{
    const Form *form = m_state.form(formId);
    if (!form || form->fieldIndex(fieldId) < 0)
        return;
    changeForm(formId, [&](Form &f) {
        f.fields.removeAt(f.fieldIndex(fieldId));
        // Closes the gap in the numbering. The field selection is cleared only if it was the
        // deleted field.
        renumber(f.fields);
    }, m_state.selectedFieldId == fieldId);
}

// The list may be incomplete or contain strangers: for fields a, b, c, d and ids c, a, c, x the
// result is c, a, b, d, numbered 0 to 3.
void FormsStore::reorderFields(const QString &formId, const QStringList &ids)
{
    changeForm(formId, [&ids](Form &f) {
        QList<FormField> ordered;
        for (const QString &id : ids) {
            const int i = f.fieldIndex(id);
            // Skips unknown ids and takes a repeated one only once, so no field is duplicated.
            if (i >= 0 && !std::any_of(ordered.begin(), ordered.end(), [&id](const FormField &x) { return x.id == id; }))
                ordered.append(f.fields[i]);
        }
        // Fields the list leaves out keep their place after the named ones.
        for (const FormField &field : f.fields)
            if (!ids.contains(field.id))
                ordered.append(field);
        // Numbered by position. Calling renumber here would sort by the old order values and undo
        // the move.
        for (int n = 0; n < ordered.size(); ++n)
            ordered[n].order = n;
        f.fields = ordered;
    });
}

void FormsStore::selectField(const QString &fieldId)
{
    update([&fieldId](FormsState &s) { s.selectedFieldId = fieldId; });
}

QString FormsStore::createFolder(const QString &name, const QString &color)
{
    // An empty colour selects the default. The values follow the member order of FormFolder.
    const FormFolder folder{newId(), name, color.isEmpty() ? QStringLiteral("#06b6d4") : color, stamp()};
    update([&folder](FormsState &s) { s.folders.append(folder); });
    return folder.id;
}

void FormsStore::updateFolder(const QString &id, const std::function<void(FormFolder &)> &patch)
{
    update([&](FormsState &s) {
        for (FormFolder &f : s.folders)
            if (f.id == id)
                patch(f);
    });
}

void FormsStore::deleteFolder(const QString &id)
{
    update([&id](FormsState &s) {
        s.folders.removeIf([&id](const FormFolder &f) { return f.id == id; });
        // Forms in the folder are kept and become unfiled in the same update, so none is left
        // pointing to the removed folder.
        for (Form &f : s.forms)
            if (f.folderId == id)
                f.folderId.reset();
        if (s.selectedFolderId == id)
            s.selectedFolderId.clear();
    });
}

void FormsStore::selectFolder(const QString &id)
{
    update([&id](FormsState &s) { s.selectedFolderId = id; });
}

Form FormsStore::importFormFromTemplate(const FormTemplate &formTemplate)
{
    Form form;
    form.title = formTemplate.name;
    form.description = formTemplate.description;
    form.fields = templateFields(formTemplate);
    // putFirst selects the new form and switches to the builder before the gallery is closed in a
    // second update.
    const Form made = putFirst(form);
    setDialogOpen(QStringLiteral("showTemplateGallery"), false);
    return made;
}

Form FormsStore::importFormFromJSON(Form parsed)
{
    // The file's field ids are not reused, so importing the same file twice gives two forms with
    // separate fields.
    parsed.fields = withNewIds(parsed.fields);
    for (int i = 0; i < parsed.fields.size(); ++i)
        parsed.fields[i].order = i;
    // Back to defaults, so an imported form starts with mail and webhook switched off.
    parsed.notifications = {};
    return putFirst(parsed);
}

QString FormsStore::exportFormStructure(const QString &id) const
{
    const Form *form = m_state.form(id);
    // An unknown id gives an empty string, not an exception.
    return form ? QString::fromUtf8(formStructure(*form)) : QString();
}

void FormsStore::setActiveView(const QString &view)
{
    update([&view](FormsState &s) {
        s.activeView = view;
        s.selectedFieldId.clear();
    });
}

// Use a name from dialogFlags(); toJson does not save any other.
void FormsStore::setDialogOpen(const QString &flag, bool open)
{
    update([&](FormsState &s) { s.dialogs.insert(flag, open); });
}

void FormsStore::clearNotifications()
{
    update([](FormsState &s) { s.unreadNotifications = 0; });
}

// Scores and stores one submission. The form pointer is read only before update(), which changes
// the state it points into.
FormResponse FormsStore::addResponse(const QString &formId, const Answers &data, const QString &email)
{
    const Form *form = m_state.form(formId);
    if (!form)
        throw FormNotFound();
    FormResponse r;
    r.id = newId();
    r.formId = formId;
    r.data = keptAnswers(form->fields, data);
    // An empty address leaves the member unset, so "not given" has a single representation.
    if (!email.isEmpty())
        r.respondentEmail = email;
    r.submittedAt = stamp();
    if (form->quizMode) {
        // Scores r.data and not the raw input, so the score agrees with the answers that are
        // stored.
        const QuizScore score = quizScore(form->fields, r.data);
        r.score = score.score;
        r.maxScore = score.maxScore;
    }
    // The first version is the newest. A form never published leaves versionId unset.
    if (!form->versions.isEmpty())
        r.versionId = form->versions.first().id;
    const bool notify = form->notifications.emailEnabled;
    if (form->notifications.webhookEnabled && !form->notifications.webhookUrl.isEmpty())
        // Answers stay out of the log: it is read by more people than the form's owner.
        qCInfo(lcWebhook).noquote() << "[Vellum Webhook]" << form->notifications.webhookUrl << "formId" << formId << "responseId" << r.id;
    update([&](FormsState &s) {
        // Appending keeps responses in submission order, which search results, exports and ties
        // between scores rely on.
        s.responses.append(r);
        if (notify)
            ++s.unreadNotifications;
    });
    return r;
}

void FormsStore::deleteResponse(const QString &id)
{
    update([&id](FormsState &s) { s.responses.removeIf([&id](const FormResponse &r) { return r.id == id; }); });
}

void FormsStore::clearResponses(const QString &formId)
{
    update([&formId](FormsState &s) { s.responses.removeIf([&formId](const FormResponse &r) { return r.formId == formId; }); });
}

} // namespace forms
