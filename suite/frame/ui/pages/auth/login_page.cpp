/*
 * Offers two ways in, on one page: signing in with an e-mail address and password, or opening a
 * session kept on this device. Both forms are built at once and showLocalForm() decides which is
 * visible. submit() and openLocalSession() each hand the typed values to the shared session, then
 * either show a message above their own button or replace the route with the dashboard. Words that
 * follow the language are set in retranslate(), which needs both forms to exist.
 */
#include "login_page.h"

#include "auth_widgets.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/ui/frame_context.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace frame {

// Turns a refusal from the session into words for the user. The checks go from loose to exact: a
// known phrase anywhere in the text, then no text at all, then two fixed sentences. What matches
// none of them is returned unchanged, so an unfamiliar error still reaches the user.
QString loginErrorMessage(const Translator &tr, const QString &error)
{
    // Lower case serves the phrase search only: "Error: Email not confirmed" matches despite its
    // capital. The fixed sentences below are compared with the original text, capitals and full
    // stop included, so a change of wording in the session must be repeated here.
    const QString lower = error.toLower();
    if (lower.contains(QLatin1String("email not confirmed")) || lower.contains(QLatin1String("email_not_confirmed")))
        return tr(u"login", u"emailNotConfirmed");
    if (error.isEmpty())
        return tr(u"login", u"genericError");
    // The session's own refusals, in the interface language.
    for (const auto &[said, key] : {std::pair{u"Veuillez remplir tous les champs.", u"fillAllFields"},
                                    std::pair{u"Configuration invalide. Contactez le support.", u"invalidConfiguration"}})
        if (error == QStringView(said))
            return tr(u"login", key);
    return error;
}

LoginPage::LoginPage(FrameContext &frame, const RouteMatch &route, QWidget *parent)
    : AuthPage(frame, parent)
{
    setObjectName(QStringLiteral("loginPage"));
    // Only the exact value counts: "?confirmed=true" shows the notice, while "True", "1" or a
    // missing parameter does not.
    const bool confirmed = route.query.queryItemValue(QStringLiteral("confirmed")) == QLatin1String("true");
    m_signIn = buildSignIn(confirmed);
    m_local = buildLocal();
    form()->addWidget(m_signIn);
    form()->addWidget(m_local);
    // The sign-in form is the one shown first; the other waits until its button is pressed.
    m_local->hide();
    // Comes after both build functions because it sets text on widgets from each of them.
    retranslate();
}

QWidget *LoginPage::buildSignIn(bool confirmed)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *notice = new FormMessage(FormMessage::Notice, "confirmedNotice");
    // Without this call the notice stays empty and therefore hidden, so it can be added to the
    // layout in either case.
    if (confirmed)
        notice->showText(text(u"confirmedNotice"));
    layout->addWidget(notice);

    m_title = auth::pageTitle("title");
    layout->addWidget(m_title);
    layout->addSpacing(6);
    m_subtitle = auth::pageSubtitle("subtitle");
    layout->addWidget(m_subtitle);
    layout->addSpacing(30);

    // Created without words; retranslate() supplies them at the end of the constructor. The same
    // holds for the other labels and buttons built here.
    m_emailLabel = auth::fieldLabel({}, "emailLabel");
    layout->addWidget(m_emailLabel);
    layout->addSpacing(6);
    m_email = auth::textField("email", text(u"emailExample"), QStringLiteral("mail"));
    layout->addWidget(m_email);
    layout->addSpacing(16);

    auto *passwordRow = new QHBoxLayout;
    passwordRow->setContentsMargins(0, 0, 0, 0);
    m_passwordLabel = auth::fieldLabel({}, "passwordLabel");
    passwordRow->addWidget(m_passwordLabel);
    passwordRow->addStretch();
    m_forgot = auth::linkButton("forgot");
    connect(m_forgot, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/forgot-password")); });
    passwordRow->addWidget(m_forgot);
    layout->addLayout(passwordRow);
    layout->addSpacing(6);
    m_password = auth::textField("password", QStringLiteral("••••••••"), QStringLiteral("lock"));
    auth::addEyeButton(m_frame.tr, m_password);
    layout->addWidget(m_password);
    layout->addSpacing(22);

    m_error = new FormMessage(FormMessage::Error, "error");
    layout->addWidget(m_error);
    m_submit = auth::submitButton("submit");
    layout->addWidget(m_submit);
    // The click and Enter in either field share one slot, so the busy check in submit() covers all
    // three.
    connect(m_submit, &QPushButton::clicked, this, &LoginPage::submit);
    connect(m_email, &QLineEdit::returnPressed, this, &LoginPage::submit);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginPage::submit);
    layout->addSpacing(22);

    m_or = new QLabel;
    layout->addWidget(auth::separator(m_or));
    layout->addSpacing(22);
    m_continueLocally = auth::secondaryButton("continueLocally", QStringLiteral("laptop"));
    connect(m_continueLocally, &QPushButton::clicked, this, [this] { showLocalForm(true); });
    layout->addWidget(m_continueLocally);
    layout->addSpacing(30);

    m_noAccount = new QLabel;
    m_register = auth::linkButton("register");
    connect(m_register, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/register")); });
    layout->addWidget(auth::footerLine(m_noAccount, m_register));
    return page;
}

QWidget *LoginPage::buildLocal()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(new IconBadge(QStringLiteral("laptop"), QStringLiteral("indigo-500")));
    layout->addSpacing(18);
    m_localTitle = auth::pageTitle("localTitle");
    layout->addWidget(m_localTitle);
    layout->addSpacing(6);
    m_localSubtitle = auth::pageSubtitle("localSubtitle");
    layout->addWidget(m_localSubtitle);
    layout->addSpacing(30);

    m_nameLabel = auth::fieldLabel({}, "localNameLabel");
    layout->addWidget(m_nameLabel);
    layout->addSpacing(6);
    m_localName = auth::textField("localName", text(u"nameExample"), QStringLiteral("user"));
    layout->addWidget(m_localName);
    layout->addSpacing(16);
    m_localEmailLabel = auth::fieldLabel({}, "localEmailLabel");
    layout->addWidget(m_localEmailLabel);
    layout->addSpacing(6);
    m_localEmail = auth::textField("localEmail", text(u"emailExample"), QStringLiteral("mail"));
    layout->addWidget(m_localEmail);
    layout->addSpacing(22);

    m_localError = new FormMessage(FormMessage::Error, "localError");
    layout->addWidget(m_localError);
    m_localSubmit = auth::submitButton("localSubmit");
    layout->addWidget(m_localSubmit);
    connect(m_localSubmit, &QPushButton::clicked, this, &LoginPage::openLocalSession);
    connect(m_localName, &QLineEdit::returnPressed, this, &LoginPage::openLocalSession);
    // Enter in the optional e-mail field submits as well, so a user can stop after the name or go
    // through both fields.
    connect(m_localEmail, &QLineEdit::returnPressed, this, &LoginPage::openLocalSession);
    layout->addSpacing(22);

    m_localBack = auth::linkButton("localBack");
    // An empty icon leaves this link with its words alone.
    m_localBack->setIcon(QIcon());
    connect(m_localBack, &QPushButton::clicked, this, [this] { showLocalForm(false); });
    layout->addWidget(m_localBack, 0, Qt::AlignHCenter);
    return page;
}

void LoginPage::showLocalForm(bool local)
{
    // Visibility changes before the focus does, since a hidden widget cannot hold the keyboard
    // focus. What was typed in the form being left is not cleared, so going back finds it again.
    m_signIn->setVisible(!local);
    m_local->setVisible(local);
    (local ? m_localName : m_email)->setFocus();
}

void LoginPage::retranslate()
{
    const Translator &tr = m_frame.tr;
    m_title->setText(tr(u"login", u"title"));
    m_subtitle->setText(tr(u"login", u"subtitle"));
    m_emailLabel->setText(tr(u"login", u"email"));
    m_passwordLabel->setText(tr(u"login", u"password"));
    m_forgot->setText(tr(u"login", u"forgot"));
    // The language can change while a request is waiting, so the busy flag picks the words;
    // otherwise the button would say it is ready while still disabled.
    m_submit->setText(tr(u"login", m_busy ? u"submitting" : u"submit"));
    m_or->setText(tr(u"login", u"or"));
    m_continueLocally->setText(tr(u"login", u"continueLocally"));
    m_noAccount->setText(tr(u"login", u"noAccount"));
    m_register->setText(tr(u"login", u"register"));

    // The title reuses the words of the button that leads here, so the two cannot drift apart.
    m_localTitle->setText(tr(u"login", u"continueLocally"));
    m_localSubtitle->setText(tr(u"login", u"localSubtitle"));
    m_nameLabel->setText(tr(u"login", u"localName"));
    m_localEmailLabel->setText(tr(u"login", u"localEmail"));
    m_localSubmit->setText(tr(u"login", u"localSubmit"));
    m_localBack->setText(tr(u"login", u"localBack"));
}

void LoginPage::submit()
{
    // Enter still arrives while the button is disabled; this keeps one request at a time.
    if (m_busy)
        return;
    m_busy = true;
    m_error->clearText();
    m_submit->setEnabled(false);
    m_submit->setText(m_frame.tr(u"login", u"submitting"));
    // Let "Connexion…" be drawn before the request runs.
    QTimer::singleShot(0, this, [this] {
        // The call returns its reply directly, so the window does not respond until it is done.
        // The fields are read now, not at the click. Spaces around the e-mail are dropped, but the
        // password is passed as typed because spaces may be part of it.
        const SessionReply reply = m_frame.session.login(m_email->text().trimmed(), m_password->text());
        // The form is made usable again before the result is looked at, so a refusal leaves the
        // user able to correct and resend.
        m_busy = false;
        m_submit->setEnabled(true);
        m_submit->setText(m_frame.tr(u"login", u"submit"));
        if (!reply.success) {
            m_error->showText(loginErrorMessage(m_frame.tr, reply.error));
            return;
        }
        // An organisation charter would be offered here; this build has no service that
        // could hold one.
        m_frame.router.replace(QStringLiteral("/dashboard"));
    });
}

void LoginPage::openLocalSession()
{
    const QString name = m_localName->text().trimmed();
    // The name is tested after trimming, so three spaces count as empty while " Ana " is stored as
    // "Ana". The e-mail has no such test and may be left blank.
    if (name.isEmpty()) {
        m_localError->showText(m_frame.tr(u"login", u"localNameRequired"));
        m_localName->setFocus();
        return;
    }
    // Runs straight through without a timer or busy flag: no second submission can start before
    // this one has returned.
    try {
        m_frame.session.openLocalSession(name, m_localEmail->text().trimmed());
    } catch (const StorageError &error) {
        // Not saved, so not signed in either: the next start would not know this session.
        try {
            // Signing out may fail on the same storage. That second error is swallowed on purpose
            // so the user reads the first one, which says why saving failed.
            m_frame.session.logout();
        } catch (const StorageError &) {
        }
        m_localError->showText(m_frame.tr(u"login", u"localSaveFailed", {{QStringLiteral("error"), QString::fromUtf8(error.what())}}));
        return;
    }
    // Reached only once the session is saved; it removes a message left by an earlier attempt
    // before the page is left.
    m_localError->clearText();
    m_frame.router.replace(QStringLiteral("/dashboard"));
}

} // namespace frame
