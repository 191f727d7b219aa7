#pragma once
// Import (from a file with a preview, or from Mail) and export (scope and format).
#include "contacts_dialogs.h"
#include "suite/contacts/model/contact.h"
#include "suite/contacts/model/contact_files.h"

class QButtonGroup;
class QStackedWidget;
class QTableWidget;
namespace mail {
class MailStore;
}

namespace contacts {

class ImportDialog : public ContactsDialog
{
    Q_OBJECT
public:
    ImportDialog(ContactsStore &store, const mail::MailStore &mail, const Text &text, QWidget *parent);
    // Reads a file off the interface thread as a drop or the chooser would, then shows
    // the preview or the error and emits fileRead. A newer file supersedes an older one.
    void loadFile(const QString &path);
    void showMailTab();

signals:
    void fileRead();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void showRead(const contacts::FileEntries &read, const QString &path);
    void showChooser(const QString &error = {});
    void showPreview();
    void showDone(int created, int updated, int skipped, int dropped);
    void buildMail();

    ContactsStore &m_store;
    const mail::MailStore &m_mailStore;
    const Text &m_text;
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
    int m_readGeneration = 0;
};

class ExportDialog : public ContactsDialog
{
    Q_OBJECT
public:
    ExportDialog(ContactsStore &store, const Text &text, QWidget *parent);

private:
    QList<Contact> scope() const;
    void updateButton();

    ContactsStore &m_store;
    const Text &m_text;
    QButtonGroup *m_scope;
    QButtonGroup *m_format;
    QPushButton *m_export;
};

} // namespace contacts