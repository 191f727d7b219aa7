/*
 * Builds the account form and keeps its button, checklist and reminder in step with what is typed
 * and ticked. Changes to the password or the consent boxes lead to refresh(), which derives the
 * visible state from the widgets and m_busy; restyle() reapplies theme colours and ends in
 * refresh() as well. submit() checks the form in its own right, shows the first error found, and
 * otherwise goes through a short busy state that ends with the message that there is no service.
 */
#include "register_page.h"

#include "auth_widgets.h"
#include "password_checklist.h"
#include "password_rules.h"

#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "suite/frame/ui/theme/theme.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace frame {

namespace {

const QString kTermsUrl = QStringLiteral("https://nimbeo.eu/cgu");
const QString kPrivacyUrl = QStringLiteral("https://nimbeo.eu/confidentialite");

} // namespace

RegisterPage::RegisterPage(FrameContext &frame, const RouteMatch &, QWidget *parent)
    : AuthPage(frame, parent)
{
    setObjectName(QStringLiteral("registerPage"));
    QVBoxLayout *layout = form();

    auto *title = new QLabel(text(u"registerTitle"));
    title->setObjectName(QStringLiteral("title"));
    title->setProperty("role", "title");
    title->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: 700;"));
    layout->addWidget(title);
    layout->addSpacing(26);

    layout->addWidget(auth::fieldLabel(text(u"registerName")));
    layout->addSpacing(6);
    m_name = auth::textField("name", text(u"nameExample"), QStringLiteral("user"));
    layout->addWidget(m_name);
    layout->addSpacing(14);

    layout->addWidget(auth::fieldLabel(text(u"email")));
    layout->addSpacing(6);
    m_email = auth::textField("email", text(u"emailExample"), QStringLiteral("mail"));
    layout->addWidget(m_email);
    layout->addSpacing(14);

    layout->addWidget(auth::fieldLabel(text(u"password")));
    layout->addSpacing(6);
    m_password = auth::textField("password", text(u"registerPasswordPlaceholder"), QStringLiteral("lock"));
    // Created ahead of its own row because the eye button of the first password field is given
    // both fields; it joins the layout further down.
    m_confirm = auth::textField("confirm", QStringLiteral("••••••••"), QStringLiteral("lock"));
    auth::addEyeButton(m_frame.tr, m_password, {m_confirm});
    // Focus changes of this field arrive through eventFilter(), which shows or hides the
    // checklist.
    m_password->installEventFilter(this);
    layout->addWidget(m_password);
    m_checklist = new PasswordChecklist(m_frame.tr);
    auto *checklistBox = new QWidget;
    auto *checklistLayout = new QVBoxLayout(checklistBox);
    checklistLayout->setContentsMargins(0, 10, 0, 0);
    checklistLayout->addWidget(m_checklist);
    layout->addWidget(checklistBox);
    m_checklist->hide();
    checklistBox->setObjectName(QStringLiteral("checklistBox"));
    layout->addSpacing(14);

    layout->addWidget(auth::fieldLabel(text(u"registerConfirm")));
    layout->addSpacing(6);
    layout->addWidget(m_confirm);
    layout->addSpacing(18);

    m_terms = new ConsentBox("acceptTerms");
    layout->addWidget(consentRow(
        m_terms, text(u"registerTerms", {{QStringLiteral("url"), kTermsUrl}})));
    layout->addSpacing(8);
    m_privacy = new ConsentBox("acceptPrivacy");
    layout->addWidget(consentRow(m_privacy, text(u"registerPrivacy", {{QStringLiteral("url"), kPrivacyUrl}})));
    m_reminder = new QLabel(text(u"registerReminder"));
    m_reminder->setObjectName(QStringLiteral("reminder"));
    m_reminder->setWordWrap(true);
    layout->addSpacing(8);
    layout->addWidget(m_reminder);
    layout->addSpacing(18);

    m_error = new FormMessage(FormMessage::Error, "error");
    layout->addWidget(m_error);
    m_submit = auth::submitButton("submit");
    m_submit->setText(text(u"registerSubmit"));
    layout->addWidget(m_submit);
    layout->addSpacing(26);

    auto *login = auth::linkButton("login");
    login->setText(text(u"registerSignIn"));
    connect(login, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/login")); });
    layout->addWidget(auth::footerLine(new QLabel(text(u"registerHaveAccount")), login));

    // Return submits from any of the fields even while the button is disabled, which is why
    // submit() cannot rely on the button's state.
    for (QLineEdit *field : {m_name, m_email, m_password, m_confirm})
        connect(field, &QLineEdit::returnPressed, this, &RegisterPage::submit);
    // Only the password and the two boxes decide whether the button is enabled; the name and the
    // confirmation are checked in submit().
    connect(m_password, &QLineEdit::textChanged, this, &RegisterPage::refresh);
    connect(m_terms, &QCheckBox::toggled, this, &RegisterPage::refresh);
    connect(m_privacy, &QCheckBox::toggled, this, &RegisterPage::refresh);
    connect(m_submit, &QPushButton::clicked, this, &RegisterPage::submit);
    // Has to stay last: it reaches refresh(), which uses the password field, checklist, boxes,
    // reminder and button, and it sets the first visible state.
    restyle();
}

QWidget *RegisterPage::consentRow(QCheckBox *box, const QString &richText)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(box, 0, Qt::AlignTop);
    auto *text = new QLabel(richText);
    text->setObjectName(box->objectName() + QStringLiteral("Text"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The untouched HTML is kept here so that restyle() can colour its links from a clean copy
    // each time.
    text->setProperty("consentHtml", richText);
    // Lets eventFilter() find the box that belongs to a clicked text. It is stored as a plain
    // QObject pointer, the same type that is read back there.
    text->setProperty("consentBox", QVariant::fromValue(static_cast<QObject *>(box)));
    text->installEventFilter(this);
    connect(text, &QLabel::linkActivated, this, [this](const QString &url) { m_frame.links.open(QUrl(url)); });
    // A click on the words, not on the link, ticks the box as a form label would.
    connect(text, &QLabel::linkHovered, text, [text](const QString &url) { text->setProperty("overLink", !url.isEmpty()); });
    layout->addWidget(text, 1);
    return row;
}

// Serves two kinds of watched object: the password field for focus, and the consent texts for
// clicks. The event is always passed on to the base class, so links and text fields keep their
// normal behaviour.
bool RegisterPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_password && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Deferred to the event loop so that refresh() asks hasFocus() once the focus change is
        // over.
        QTimer::singleShot(0, this, &RegisterPage::refresh);
    } else if (event->type() == QEvent::MouseButtonRelease && !watched->property("overLink").toBool()) {
        // Objects without the property, such as the password field, give a null box and are left
        // alone.
        if (auto *box = qobject_cast<QCheckBox *>(watched->property("consentBox").value<QObject *>()))
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                box->toggle();
    }
    return AuthPage::eventFilter(watched, event);
}

void RegisterPage::refresh()
{
    const QString password = m_password->text();
    const bool allMet = password::metCount(password) == password::kCriteria;
    m_checklist->setPassword(password);
    // The checklist stays visible after focus leaves as long as there is some text, so unmet
    // criteria remain in view.
    m_checklist->setVisible(m_password->hasFocus() || !password.isEmpty());
    // The reminder appears when exactly one of the two boxes is ticked; with none or both it is
    // hidden.
    m_reminder->setVisible(m_terms->isChecked() != m_privacy->isChecked());
    m_submit->setEnabled(!m_busy && allMet && m_terms->isChecked() && m_privacy->isChecked());
    // The colour follows the password alone, so a button can be blue and still disabled while a
    // consent is missing.
    m_submit->setStyleSheet(allMet ? auth::blueButtonSheet() : auth::greyButtonSheet());
}

void RegisterPage::restyle()
{
    AuthPage::restyle();
    const QString links = theme::accent().name();
    // Labels without the stored HTML are skipped. Starting from the property and not from the
    // label's text keeps style attributes from piling up with each theme change.
    for (QLabel *text : findChildren<QLabel *>()) {
        QString html = text->property("consentHtml").toString();
        if (html.isEmpty())
            continue;
        html.replace(QStringLiteral("<a "), QStringLiteral("<a style=\"color: %1; font-weight: 600; text-decoration: none;\" ").arg(links));
        text->setText(html);
        text->setStyleSheet(QStringLiteral("font-size: 13px;"));
    }
    m_reminder->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 500; color: %1;")
                                  .arg(theme::step(theme::isDark() ? QStringLiteral("amber-400") : QStringLiteral("amber-600")).name()));
    m_checklist->restyle();
    refresh();
}

// The checks run in the order of the form and the first failure wins: name, password strength,
// confirmation, consents. A name made only of spaces counts as empty.
void RegisterPage::submit()
{
    if (m_busy)
        return;
    QString error;
    if (m_name->text().trimmed().isEmpty())
        error = text(u"registerNameRequired");
    else if (password::metCount(m_password->text()) < password::kCriteria)
        error = text(u"registerWeakPassword");
    else if (m_password->text() != m_confirm->text())
        error = text(u"registerMismatch");
    else if (!m_terms->isChecked() || !m_privacy->isChecked())
        error = text(u"registerReminder");
    if (!error.isEmpty()) {
        m_error->showText(error);
        return;
    }
    // Set before refresh(), which reads it to disable the button; it also turns away a second
    // Return press until the deferred step has run.
    m_busy = true;
    m_error->clearText();
    m_submit->setText(text(u"registerSubmitting"));
    refresh();
    // Without a sign-in service there is nobody to create the account.
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh() so that the button comes back to life. The timer is bound to
        // the page, so this step does not run if the page is destroyed first.
        m_busy = false;
        m_submit->setText(text(u"registerSubmit"));
        refresh();
        m_error->showText(text(u"registerNoService"));
    });
}

} // namespace frame
