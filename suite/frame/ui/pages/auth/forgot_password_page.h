#pragma once
// /forgot-password: asks the hosted service for a reset e-mail.
#include "auth_page.h"

class QLineEdit;
class QPushButton;

namespace frame {

class FormMessage;
struct RouteMatch;

class ForgotPasswordPage : public AuthPage
{
    Q_OBJECT
public:
    ForgotPasswordPage(FrameContext &frame, const RouteMatch &route, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void submit();

    QLineEdit *m_email;
    FormMessage *m_error;
    QPushButton *m_submit;
    // True from submit() until its queued answer runs.
    bool m_busy = false;
};

} // namespace frame
