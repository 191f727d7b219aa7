#pragma once
// "vellum-forms": forms, folders and responses. Every operation saves at once, except typed
// text, which is shown at once and saved once typing pauses. Operations on an id that names
// no form do nothing, except those that throw FormNotFound.
#include "field_types.h"
#include "forms_state.h"
#include "suite/common/autosave/autosave.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QDateTime>
#include <functional>
#include <stdexcept>

namespace forms {

struct FormNotFound : std::runtime_error
{
    FormNotFound() : std::runtime_error("Form not found") {}
};

class FormsStore : public frame::PersistedStore<FormsState>
{
public:
    explicit FormsStore(frame::KeyValueStore *kv);

    // Tests fix the time; by default the system clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    const Form *form(const QString &id) const { return m_state.form(id); }

    // `overrides` receives the new form with its defaults and may change anything.
    Form createForm(const std::function<void(Form &)> &overrides = {});
    void updateForm(const QString &id, const std::function<void(Form &)> &patch);
    void deleteForm(const QString &id);
    Form duplicateForm(const QString &id);
    void selectForm(const QString &id);
    void publishForm(const QString &id, bool published);
    FormVersion publishFormVersion(const QString &id);
    void restoreVersion(const QString &formId, const QString &versionId);

    // `after` names the field the new one follows; empty: at the end.
    FormField createField(const QString &formId, const QString &type, const QString &after = {});
    void updateField(const QString &formId, const QString &fieldId, const std::function<void(FormField &)> &patch);
    // Text typed key by key (titles, labels, descriptions): listeners see it at once; the
    // store is written after a pause of kTypingDelayMs, or by the next other operation.
    static constexpr int kTypingDelayMs = 800;
    void typeIntoForm(const QString &id, const std::function<void(Form &)> &patch);
    void typeIntoField(const QString &formId, const QString &fieldId, const std::function<void(FormField &)> &patch);
    void flushTyping() { m_typing.flush(); }
    const autosave::Autosave &typing() const { return m_typing; }
    void deleteField(const QString &formId, const QString &fieldId);
    void reorderFields(const QString &formId, const QStringList &ids);
    void selectField(const QString &fieldId);

    QString createFolder(const QString &name, const QString &color);
    void updateFolder(const QString &id, const std::function<void(FormFolder &)> &patch);
    void deleteFolder(const QString &id);
    void selectFolder(const QString &id);

    Form importFormFromTemplate(const FormTemplate &formTemplate);
    // A form read by formFromStructure; it gets new ids, token and times.
    Form importFormFromJSON(Form parsed);
    // Empty for an id that names no form.
    QString exportFormStructure(const QString &id) const;

    void setActiveView(const QString &view);
    void setDialogOpen(const QString &flag, bool open);
    void clearNotifications();

    // Answers of fields hidden on these answers are dropped before recording.
    FormResponse addResponse(const QString &formId, const Answers &data, const QString &email = {});
    void deleteResponse(const QString &id);
    void clearResponses(const QString &formId);

protected:
    std::optional<QJsonObject> migrate(const QJsonObject &old, int oldVersion) override;

private:
    QString stamp() const;
    void changeForm(const QString &id, const std::function<void(Form &)> &patch, bool clearField = false);
    void typeInto(int formIndex, const std::function<void(Form &)> &patch);
    autosave::SaveStatus writeTyping();
    // New id, token and times, unpublished and without versions; then insertFirst.
    Form putFirst(Form form);
    // First in the list, selected, in the builder.
    Form insertFirst(const Form &form);
    std::function<QDateTime()> m_clock;
    autosave::Autosave m_typing; // last: its final write reads the state above
};

} // namespace forms
