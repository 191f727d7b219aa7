#pragma once
// /register: account creation, which needs the hosted service; without it the page
// checks the form and then says so.
#include "auth_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace frame {

class FormMessage;
class PasswordChecklist;
struct RouteMatch;

class RegisterPage : public AuthPage
{
    Q_OBJECT
public:
    RegisterPage(FrameContext &frame, const RouteMatch &route, QWidget *parent = nullptr);

protected:
    void restyle() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *consentRow(QCheckBox *box, const QString &richText);
    void refresh();
    void submit();

    QLineEdit *m_name;
    QLineEdit *m_email;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
    PasswordChecklist *m_checklist;
    QCheckBox *m_terms;
    QCheckBox *m_privacy;
    QLabel *m_reminder;
    FormMessage *m_error;
    QPushButton *m_submit;
    bool m_busy = false;
};

} // namespace frame
