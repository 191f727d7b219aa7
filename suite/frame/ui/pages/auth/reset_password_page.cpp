/*
 * Puts two panels in the form, one saying that the link is being checked and one saying that it is
 * invalid, and shows one at a time. The page opens on the first; a zero timer then calls
 * showInvalid() once control is back in the event loop. The route is not read, so the outcome is
 * the same for any link.
 */
#include "reset_password_page.h"

#include "auth_widgets.h"

#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace frame {

ResetPasswordPage::ResetPasswordPage(FrameContext &frame, const RouteMatch &, QWidget *parent)
    : AuthPage(frame, parent)
{
    setObjectName(QStringLiteral("resetPasswordPage"));

    m_checking = new QWidget;
    auto *checking = new QHBoxLayout(m_checking);
    checking->setContentsMargins(0, 0, 0, 0);
    checking->setSpacing(10);
    auto *spinner = new QLabel;
    spinner->setPixmap(icons::pixmap(QStringLiteral("loader-circle"), 20, theme::accent()));
    // The stretches on both sides keep the spinner and its text centred as a pair.
    checking->addStretch();
    checking->addWidget(spinner);
    auto *checkingText = new QLabel(text(u"resetChecking"));
    checkingText->setObjectName(QStringLiteral("checking"));
    checkingText->setProperty("role", "muted");
    checking->addWidget(checkingText);
    checking->addStretch();
    form()->addWidget(m_checking);

    m_invalid = new QWidget;
    auto *layout = new QVBoxLayout(m_invalid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new IconBadge(QStringLiteral("link-2-off"), QStringLiteral("red-500")));
    layout->addSpacing(18);
    layout->addWidget(auth::pageTitle("title", text(u"resetInvalidTitle")));
    layout->addSpacing(8);
    layout->addWidget(auth::pageSubtitle("subtitle", text(u"resetInvalidText")));
    layout->addSpacing(30);
    auto *again = auth::submitButton("requestNewLink");
    again->setText(text(u"resetRequestNew"));
    connect(again, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/forgot-password")); });
    layout->addWidget(again);
    layout->addSpacing(24);
    layout->addWidget(auth::backToLogin(frame.tr, frame.router), 0, Qt::AlignHCenter);
    form()->addWidget(m_invalid);
    // Hidden from the start, so the two panels are not seen together before the timer fires.
    m_invalid->hide();

    // The link would be checked with the sign-in service; without one it is never valid.
    QTimer::singleShot(0, this, &ResetPasswordPage::showInvalid);
}

// The only change of state on this page, and there is no way back to the checking panel; the user
// leaves by asking for a new link or returning to the login page.
void ResetPasswordPage::showInvalid()
{
    m_checking->hide();
    m_invalid->show();
}

} // namespace frame
