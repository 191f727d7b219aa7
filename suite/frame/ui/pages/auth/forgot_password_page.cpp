/*
 * Shows a one-field form for a password reset and answers each submission with a message that the
 * service is unavailable. The button and the Enter key both lead to submit(), which puts the form
 * in a busy state and leaves the answer to a zero-delay timer. The timer's callback restores the
 * button before it shows the message, so the form can be sent again.
 */
#include "forgot_password_page.h"

#include "auth_widgets.h"

#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace frame {

// The route is part of the signature but unnamed, as nothing on this page depends on it. Widgets
// are added from top to bottom in the order they appear.
ForgotPasswordPage::ForgotPasswordPage(FrameContext &frame, const RouteMatch &, QWidget *parent)
    : AuthPage(frame, parent)
{
    setObjectName(QStringLiteral("forgotPasswordPage"));
    QVBoxLayout *layout = form();
    layout->addWidget(new IconBadge(QStringLiteral("key-round"), QStringLiteral("blue-500")));
    layout->addSpacing(18);
    layout->addWidget(auth::pageTitle("title", text(u"forgotTitle")));
    layout->addSpacing(6);
    layout->addWidget(auth::pageSubtitle("subtitle", text(u"forgotSubtitle")));
    layout->addSpacing(30);
    layout->addWidget(auth::fieldLabel(text(u"email")));
    layout->addSpacing(6);
    m_email = auth::textField("email", text(u"emailExample"), QStringLiteral("mail"));
    layout->addWidget(m_email);
    layout->addSpacing(22);
    // Placed directly above the button; it stays hidden until submit() gives it text.
    m_error = new FormMessage(FormMessage::Error, "error");
    layout->addWidget(m_error);
    m_submit = auth::submitButton("submit");
    m_submit->setText(text(u"forgotSubmit"));
    layout->addWidget(m_submit);
    layout->addSpacing(24);
    layout->addWidget(auth::backToLogin(frame.tr, frame.router), 0, Qt::AlignHCenter);

    connect(m_submit, &QPushButton::clicked, this, &ForgotPasswordPage::submit);
    connect(m_email, &QLineEdit::returnPressed, this, &ForgotPasswordPage::submit);
}

void ForgotPasswordPage::showEvent(QShowEvent *event)
{
    AuthPage::showEvent(event);
    // Done at each showing rather than once in the constructor, so the field is ready for typing
    // when the page comes back too.
    m_email->setFocus();
}

void ForgotPasswordPage::submit()
{
    // Disabling the button is not enough, because Enter in the field calls this as well. The flag
    // stops a second timer from being queued while one is pending.
    if (m_busy)
        return;
    m_busy = true;
    m_error->clearText();
    m_submit->setEnabled(false);
    m_submit->setText(text(u"forgotSubmitting"));
    // No sign-in service in this build, so no reset e-mail can be sent.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop, after submit() has returned. The page is the timer's context
        // object, so if it is destroyed first this is never called and the members used here are
        // still alive.
        m_busy = false;
        m_submit->setEnabled(true);
        m_submit->setText(text(u"forgotSubmit"));
        m_error->showText(text(u"forgotUnavailable"));
    });
}

} // namespace frame
