#pragma once
// Import (from a file with a preview, or from Mail) and export (scope and format).
#include "contacts_dialogs.h"
#include "suite/contacts/model/contact.h"

class QButtonGroup;
class QStackedWidget;
class QTableWidget;
class KeyValueStore;

namespace contactsui {

class ImportDialog : public ContactsDialog
{
    Q_OBJECT
public:
    ImportDialog(ContactsStore &store, const KeyValueStore &storage, const contactsui::Text &text, QWidget *parent);
    // Reads a file as a drop or the chooser would; shows the preview or the error.
    void loadFile(const QString &path);
    void showMailTab();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void showChooser(const QString &error = {});
    void showPreview();
    void showDone(int created, int updated, int skipped, int dropped);
    void buildMail();

    ContactsStore &m_store;
    const KeyValueStore &m_storage;
    const contactsui::Text &m_text;
    QStackedWidget *m_fileStack;
    QStackedWidget *m_tabs;
    QWidget *m_chooser;
    QLabel *m_error;
    QWidget *m_preview;
    QWidget *m_done;
    QWidget *m_mail;
    QList<Contact> m_entries;
    QString m_fileName;
    int m_dropped = 0;
};

class ExportDialog : public ContactsDialog
{
    Q_OBJECT
public:
    ExportDialog(ContactsStore &store, const contactsui::Text &text, QWidget *parent);

private:
    QList<Contact> scope() const;
    void updateButton();

    ContactsStore &m_store;
    const contactsui::Text &m_text;
    QButtonGroup *m_scope;
    QButtonGroup *m_format;
    QPushButton *m_export;
};

} // namespace contactsui
