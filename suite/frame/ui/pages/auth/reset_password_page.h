#pragma once
#include "auth_page.h"

namespace frame {

struct RouteMatch;

// /reset-password: checks the link of a reset e-mail. Without the sign-in service every
// link is invalid.
class ResetPasswordPage : public AuthPage
{
    Q_OBJECT
public:
    ResetPasswordPage(FrameContext &frame, const RouteMatch &route, QWidget *parent = nullptr);

private:
    void showInvalid();

    QWidget *m_checking;
    QWidget *m_invalid;
};

} // namespace frame
