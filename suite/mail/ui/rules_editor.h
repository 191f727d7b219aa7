#pragma once
// The filter rules: the list with its switches and its order, and the form that adds one.
// Shown in its own dialog from the header and in the settings dialog.
#include "mail_ui_common.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace mail {

class MailStore;
struct MailRule;

class RulesEditor : public QWidget
{
public:
    RulesEditor(const Text &text, MailStore &store, QWidget *parent = nullptr);

    // "Si Expéditeur contient "x"" and "Alors : …", as the list shows them.
    static QString conditionText(const Text &text, const MailRule &rule);
    static QString actionsText(const Text &text, const MailRule &rule, const MailStore &store);

private:
    void rebuild();
    void fillTargets();
    void showForm(bool shown);
    void create();
    void moveRule(const QString &id, int by);

    const Text &m_text;
    MailStore &m_store;
    QVBoxLayout *m_list = nullptr;
    QPushButton *m_newRule = nullptr;
    QWidget *m_form = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_field = nullptr;
    QComboBox *m_op = nullptr;
    QLineEdit *m_value = nullptr;
    QComboBox *m_action = nullptr;
    QComboBox *m_target = nullptr;
    QPushButton *m_create = nullptr;
};

// "Règles de filtrage".
class RulesDialog : public FormDialog
{
public:
    RulesDialog(const Text &text, MailStore &store, QWidget *parent);
};

} // namespace mail
