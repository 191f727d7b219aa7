#pragma once
// The state of "vellum-forms" (version 2): forms, folders, responses, the selections,
// the tab of the form page and which of its dialogs are open.
#include "form_records.h"

#include <QStringList>

namespace forms {

// The dialog flags, by their stored names.
const QStringList &dialogFlags();

struct FormsState
{
    QList<Form> forms; // newest first
    QList<FormFolder> folders;
    QList<FormResponse> responses; // in submission order
    QString selectedFormId, selectedFieldId, selectedFolderId; // empty: none (saved as null)
    QString activeView = QStringLiteral("builder");
    QMap<QString, bool> dialogs;
    int unreadNotifications = 0;
    QJsonObject extra;

    const Form *form(const QString &id) const;
    int formIndex(const QString &id) const;
    const Form *formByToken(const QString &token) const;
    QList<FormResponse> responsesOf(const QString &formId) const;
    int responseCount(const QString &formId) const;

    QJsonObject toJson() const;
    static FormsState fromJson(const QJsonObject &object);
    // Version 1 → 2: the quiz, page, version and notification members of every form and
    // the conditions of every field; no unread count; gallery, history and bell closed.
    static QJsonObject migrateFromV1(QJsonObject old);
};

} // namespace forms
