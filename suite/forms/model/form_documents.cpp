/*
 * Connects the forms store to the document list: the callbacks work directly on the store and hold
 * it by reference, so the store must outlive the returned source.
 */
#include "form_documents.h"

#include "forms_store.h"

namespace forms {

frame::DocumentSource formsDocumentSource(FormsStore &store)
{
    frame::DocumentSource source;
    source.kind = QStringLiteral("forms");
    // Built afresh on each call. A timestamp that does not parse gives an invalid QDateTime, and
    // the form is still listed.
    source.list = [&store] {
        QList<frame::ListedDocument> items;
        for (const Form &form : store.state().forms)
            items.append({form.id, form.title, QStringLiteral("forms"), QDateTime::fromString(form.updatedAt, Qt::ISODateWithMs),
                          QDateTime::fromString(form.createdAt, Qt::ISODateWithMs), QStringLiteral("/forms/") + form.id, false});
        return items;
    };
    source.remove = [&store](const QString &id) { store.deleteForm(id); };
    source.create = [&store] { return QStringLiteral("/forms/") + store.createForm().id; };
    return source;
}

QString firstFormOrNew(FormsStore &store)
{
    const QList<Form> &forms = store.state().forms;
    return forms.isEmpty() ? store.createForm().id : forms.first().id;
}

} // namespace forms
