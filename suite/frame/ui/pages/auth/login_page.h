#pragma once
// /login: sign-in with the hosted service, or a local session of this machine.
#include "auth_page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace frame {

class FormMessage;
struct RouteMatch;

// The words shown for a refused sign-in.
QString loginErrorMessage(const Translator &tr, const QString &error);

class LoginPage : public AuthPage
{
    Q_OBJECT
public:
    LoginPage(FrameContext &frame, const RouteMatch &route, QWidget *parent = nullptr);

    void showLocalForm(bool local);

protected:
    void retranslate() override;

private:
    QWidget *buildSignIn(bool confirmed);
    QWidget *buildLocal();
    void submit();
    void openLocalSession();

    bool m_busy = false;
    QWidget *m_signIn;
    QWidget *m_local;
    // Sign-in form
    QLabel *m_title;
    QLabel *m_subtitle;
    QLabel *m_emailLabel;
    QLineEdit *m_email;
    QLabel *m_passwordLabel;
    QLineEdit *m_password;
    QPushButton *m_forgot;
    FormMessage *m_error;
    QPushButton *m_submit;
    QLabel *m_or;
    QPushButton *m_continueLocally;
    QLabel *m_noAccount;
    QPushButton *m_register;
    // Local session form
    QLabel *m_localTitle;
    QLabel *m_localSubtitle;
    QLabel *m_nameLabel;
    QLineEdit *m_localName;
    QLabel *m_localEmailLabel;
    QLineEdit *m_localEmail;
    FormMessage *m_localError;
    QPushButton *m_localSubmit;
    QPushButton *m_localBack;
};

} // namespace frame
