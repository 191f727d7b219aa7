#pragma once
// The page's smaller dialogs: search, keyboard shortcuts, statistics and adding members
// to a group. Each opens window-modal and deletes itself when closed.
#include "suite/contacts/model/fuzzy_search.h"

#include <QDialog>
#include <QSet>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace contacts {

class ContactsStore;
class Text;
}

namespace contacts {

// A dialog with a title row; content goes into body().
class ContactsDialog : public QDialog
{
    Q_OBJECT
public:
    ContactsDialog(const QString &objectName, const QString &title, QWidget *parent);
    QVBoxLayout *body() const { return m_body; }
    void setTitle(const QString &title);

private:
    QLabel *m_title;
    QVBoxLayout *m_body;
};

class SearchDialog : public ContactsDialog
{
    Q_OBJECT
public:
    SearchDialog(ContactsStore &store, const Text &text, QWidget *parent);
    QLineEdit *field() const { return m_field; }

private:
    void update();
    ContactsStore &m_store;
    const Text &m_text;
    contacts::SearchIndex m_index;
    QLineEdit *m_field;
    QLabel *m_status;
    QVBoxLayout *m_results;
};

ContactsDialog *shortcutsDialog(const Text &text, QWidget *parent);
ContactsDialog *statisticsDialog(const ContactsStore &store, const Text &text, QWidget *parent);

class AddMembersDialog : public ContactsDialog
{
    Q_OBJECT
public:
    AddMembersDialog(ContactsStore &store, const Text &text, const QString &groupId, QWidget *parent);

private:
    void update();
    ContactsStore &m_store;
    const Text &m_text;
    QString m_groupId;
    QSet<QString> m_checked;
    QLineEdit *m_field;
    QVBoxLayout *m_rows;
    QLabel *m_footer;
    QPushButton *m_add;
};

} // namespace contacts