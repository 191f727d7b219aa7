/*
 * Declares three dialogs that work on a shared ContactsStore by reference, so the store, the texts
 * and, for the settings, the mail and frame objects must outlive them. The settings dialog
 * recreates its widgets on a rebuild, so what has to survive one is kept in members.
 */
#pragma once
// Duplicates (compare and merge pairs), the advanced filter that saves smart views, and
// the Contacts settings.
#include "contacts_dialogs.h"
#include "suite/contacts/model/duplicates.h"

namespace mail {
class MailStore;
}
namespace frame {
struct FrameContext;
}

class QComboBox;
class QTimer;

namespace contacts {

class DuplicatesDialog : public ContactsDialog
{
    Q_OBJECT
public:
    DuplicatesDialog(ContactsStore &store, const Text &text, QWidget *parent);

private:
    void rebuild();
    ContactsStore &m_store;
    const Text &m_text;
    QSet<QString> m_ignored;
    int m_handled = 0;
    QWidget *m_list;
};

class SmartViewDialog : public ContactsDialog
{
    Q_OBJECT
public:
    SmartViewDialog(ContactsStore &store, const Text &text, QWidget *parent);
    // Refers to a member: copy the list if it is needed after the dialog is gone.
    const QList<FilterCondition> &conditions() const { return m_conditions; }

private:
    void rebuildRows();
    QWidget *valueEditor(int row);
    ContactsStore &m_store;
    const Text &m_text;
    QList<FilterCondition> m_conditions;
    QVBoxLayout *m_rows;
    QPushButton *m_apply;
    QWidget *m_saveForm;
};

class ContactsSettingsDialog : public ContactsDialog
{
    Q_OBJECT
public:
    ContactsSettingsDialog(frame::FrameContext &frame, ContactsStore &store, const mail::MailStore &mail, const Text &text,
                           QWidget *parent);
    void rebuild();

Q_SIGNALS:
    // Emitted on a click; the settings dialog opens nothing itself for these two.
    void importRequested();
    void duplicatesRequested();

private:
    frame::FrameContext &m_frame;
    ContactsStore &m_store;
    const mail::MailStore &m_mail;
    const Text &m_text;
    QWidget *m_content;
    QString m_syncMessage;
    QTimer *m_syncTimer;
    QString m_newGroupColour;
    // True while a queued rebuild is waiting, so that further store changes don't queue another.
    bool m_pending = false;
};

} // namespace contacts
