/*
 * Builds the security part of the settings: a password form, a two-factor card, a session list and
 * a danger zone for deleting the account, stacked in one column. The widgets hold the form state,
 * while m_changing and m_deleting tell whether a request is running. Edits lead to
 * refreshPasswordForm or refreshDeleteButton, which work out the buttons and hints again from that
 * state. The submit methods set their flag, call the session store, clear the flag and act on the
 * returned SessionReply. The build methods have to run before the refresh methods, which read the
 * widgets they create.
 */
#include "settings_sections.h"
#include "settings_widgets.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace frame {

namespace {

// Starts hidden, so an empty box takes no room in the card until showMessage gives it a text.
QLabel *messageBox(const char *role, const char *objectName)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    label->setProperty("role", role);
    label->setWordWrap(true);
    label->hide();
    return label;
}

// An empty text hides the label, so callers clear a message with showMessage(label, {}) and no
// empty box stays behind.
void showMessage(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

QLabel *pill(const QString &text, const QString &colour)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 9px; padding: 1px 9px;"
                                        " font-size: 11px; font-weight: 600;")
                             .arg(colour));
    return label;
}

// An icon, a title and a muted line, for the sessions list.
QWidget *sessionRow(const QString &icon, const QString &title, const QString &detail, QWidget *trailing)
{
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("session-row"));
    // QLabel derives from QFrame, so a bare QFrame rule would also draw the border round the icon
    // and the texts. The object name limits it to the row itself.
    row->setStyleSheet(QStringLiteral("QFrame#session-row { border: 1px solid %1; border-radius: 10px; }").arg(theme::border().name()));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    auto *iconLabel = new QLabel;
    iconLabel->setPixmap(icons::pixmap(icon, 22, theme::mutedText()));
    layout->addWidget(iconLabel);
    layout->addSpacing(6);
    auto *words = new QVBoxLayout;
    words->setSpacing(2);
    auto *titleLabel = new QLabel(title);
    titleLabel->setStyleSheet(QStringLiteral("font-weight: 600;"));
    words->addWidget(titleLabel);
    words->addWidget(settings::muted(detail));
    layout->addLayout(words, 1);
    // The layout makes the row the parent of this widget, so callers hand over a new one and don't
    // delete it.
    layout->addWidget(trailing);
    return row;
}

} // namespace

// The order of the checks decides which message wins. Three equal entries of 3 characters give
// tooShort, not sameAsCurrent; three equal entries of 10 characters pass the length and the
// confirmation and give sameAsCurrent. The comparisons are exact, including case and spaces.
QString passwordChangeProblem(const QString &current, const QString &next, const QString &confirm)
{
    if (current.isEmpty() || next.isEmpty() || confirm.isEmpty())
        return QStringLiteral("fillAll");
    // size() counts UTF-16 units: 7 fails and 8 passes. refreshPasswordForm repeats this limit for
    // its hint, so both must change together.
    if (next.size() < 8)
        return QStringLiteral("tooShort");
    if (confirm != next)
        return QStringLiteral("mismatch");
    if (next == current)
        return QStringLiteral("sameAsCurrent");
    return {};
}

SecuritySection::SecuritySection(FrameContext &frame, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    auto *title = new QLabel(frame.tr.mapEntry(u"settings", u"nav", u"securite"));
    title->setProperty("role", "title");
    layout->addWidget(title);
    layout->addWidget(buildPassword());
    layout->addWidget(buildTwoFactor());
    layout->addWidget(buildSessions());
    layout->addWidget(buildDangerZone());
    layout->addStretch();
    // Has to follow buildPassword, because the widget pointers have no value before it. With empty
    // fields this hides the hint and disables the change button.
    refreshPasswordForm();
}

QWidget *SecuritySection::buildPassword()
{
    QVBoxLayout *content = nullptr;
    QFrame *card = settings::card(content, m_frame.tr(u"settings", u"passwordTitle"));
    // The three fields share one slot because the match icon and the button depend on more than
    // one of them. No text is set while the card is being built, so the slot doesn't run before
    // the labels and the button exist.
    auto field = [this](const char *name) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setPlaceholderText(QStringLiteral("••••••••"));
        connect(edit, &QLineEdit::textChanged, this, &SecuritySection::refreshPasswordForm);
        return edit;
    };
    m_current = field("current-password");
    m_next = field("new-password");
    m_confirm = field("confirm-password");
    // addEyeButton masks the field and names its action after it, so the field needs its object
    // name first, as the lambda above ensures.
    settings::addEyeButton(m_current);
    settings::addEyeButton(m_next);
    // This field gets no eye button, so it is masked here; otherwise the typed password would be
    // readable.
    m_confirm->setEchoMode(QLineEdit::Password);

    content->addWidget(settings::fieldLabel(m_frame.tr(u"settings", u"currentPassword")));
    content->addWidget(m_current);
    content->addWidget(settings::fieldLabel(m_frame.tr(u"settings", u"newPassword")));
    content->addWidget(m_next);
    m_hint = new QLabel(m_frame.tr(u"settings", u"atLeast8"));
    m_hint->setObjectName(QStringLiteral("password-hint"));
    m_hint->setStyleSheet(QStringLiteral("color: #f59e0b; font-size: 12px;"));
    content->addWidget(m_hint);
    content->addWidget(settings::fieldLabel(m_frame.tr(u"settings", u"confirmPassword")));
    auto *confirmRow = new QHBoxLayout;
    confirmRow->addWidget(m_confirm, 1);
    m_match = new QLabel;
    m_match->setObjectName(QStringLiteral("password-match"));
    // The fixed size keeps the confirmation field from changing width when the icon comes and
    // goes.
    m_match->setFixedSize(22, 22);
    confirmRow->addWidget(m_match);
    content->addLayout(confirmRow);

    m_passwordError = messageBox("error", "password-error");
    m_passwordSuccess = messageBox("notice", "password-success");
    content->addWidget(m_passwordError);
    content->addWidget(m_passwordSuccess);
    m_change = new QPushButton(m_frame.tr(u"settings", u"changePassword"));
    m_change->setObjectName(QStringLiteral("change-password"));
    m_change->setProperty("role", "primary");
    m_change->setCursor(Qt::PointingHandCursor);
    connect(m_change, &QPushButton::clicked, this, &SecuritySection::submitPassword);
    content->addWidget(m_change, 0, Qt::AlignLeft);
    return card;
}

QWidget *SecuritySection::buildTwoFactor()
{
    QVBoxLayout *content = nullptr;
    QFrame *card = settings::card(content);
    // The heading is placed by hand instead of being passed to settings::card, so that the pill
    // can share its line.
    auto *head = new QHBoxLayout;
    auto *heading = new QLabel(m_frame.tr(u"settings", u"twoFactor"));
    heading->setProperty("role", "heading");
    head->addWidget(heading);
    head->addWidget(pill(m_frame.tr(u"settings", u"soon"), QStringLiteral("#f59e0b")));
    head->addStretch();
    content->addLayout(head);
    content->addWidget(settings::muted(m_frame.tr(u"settings", u"twoFactorText")));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(m_frame.tr(u"settings", u"totp")));
    row->addStretch();
    auto *toggle = new ToggleSwitch;
    toggle->setObjectName(QStringLiteral("totp-switch"));
    toggle->setEnabled(false);
    row->addWidget(toggle);
    content->addLayout(row);
    return card;
}

QWidget *SecuritySection::buildSessions()
{
    QVBoxLayout *content = nullptr;
    QFrame *card = settings::card(content, m_frame.tr(u"settings", u"sessions"));
    content->addWidget(sessionRow(QStringLiteral("monitor"), m_frame.tr(u"settings", u"currentSession"),
                                  m_frame.tr(u"settings", u"currentSessionDetail"),
                                  pill(m_frame.tr(u"settings", u"sessionActive"), QStringLiteral("#10b981"))));
    auto *revoke = new QPushButton(m_frame.tr(u"settings", u"revoke"));
    revoke->setObjectName(QStringLiteral("revoke-session"));
    revoke->setEnabled(false);
    QWidget *example = sessionRow(QStringLiteral("smartphone"), m_frame.tr(u"settings", u"exampleSession"),
                                  m_frame.tr(u"settings", u"exampleSessionDetail"), revoke);
    example->setEnabled(false);
    // setStyleSheet replaces the whole sheet, so the muted colour is appended to the one from
    // sessionRow to keep the border.
    example->setStyleSheet(example->styleSheet() + QStringLiteral(" QLabel { color: %1; }").arg(theme::mutedText().name()));
    content->addWidget(example);
    content->addWidget(settings::muted(m_frame.tr(u"settings", u"sessionsSoon")));
    return card;
}

// Deletion takes two steps: the first button only opens a panel, and the button inside it stays
// disabled until the typed address matches. The panel is created once and then shown or hidden, so
// closeDelete must reset what was typed.
QWidget *SecuritySection::buildDangerZone()
{
    QVBoxLayout *content = nullptr;
    QFrame *card = settings::card(content);
    card->setObjectName(QStringLiteral("danger-zone"));
    card->setStyleSheet(QStringLiteral("QFrame#danger-zone { border: 1px solid %1; }")
                            .arg(theme::isDark() ? QStringLiteral("#7f1d1d") : QStringLiteral("#fecaca")));
    auto *heading = new QLabel(m_frame.tr(u"settings", u"dangerZone"));
    heading->setProperty("role", "heading");
    heading->setStyleSheet(QStringLiteral("color: #dc2626;"));
    content->addWidget(heading);
    auto *row = new QHBoxLayout;
    auto *words = new QVBoxLayout;
    auto *what = new QLabel(m_frame.tr(u"settings", u"deleteAccount"));
    what->setStyleSheet(QStringLiteral("font-weight: 600;"));
    words->addWidget(what);
    words->addWidget(settings::muted(m_frame.tr(u"settings", u"deleteText")));
    row->addLayout(words, 1);
    m_delete = new QPushButton(icons::icon(QStringLiteral("trash-2"), Qt::white), m_frame.tr(u"settings", u"delete"));
    m_delete->setObjectName(QStringLiteral("delete-account"));
    m_delete->setProperty("role", "danger");
    m_delete->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_delete, 0, Qt::AlignTop);
    content->addLayout(row);

    // The confirmation: the address must be typed again.
    m_deletePanel = new QWidget;
    m_deletePanel->setObjectName(QStringLiteral("delete-panel"));
    auto *panel = new QVBoxLayout(m_deletePanel);
    panel->setContentsMargins(0, 8, 0, 0);
    // The address goes into this text once, when the card is built, while refreshDeleteButton
    // reads it again on each call.
    auto *ask = new QLabel(m_frame.tr(u"settings", u"deleteConfirm", {{QStringLiteral("email"), userEmail()}}));
    ask->setObjectName(QStringLiteral("delete-ask"));
    ask->setWordWrap(true);
    panel->addWidget(ask);
    m_deleteEmail = new QLineEdit;
    m_deleteEmail->setObjectName(QStringLiteral("delete-email"));
    m_deleteEmail->setPlaceholderText(userEmail());
    panel->addWidget(m_deleteEmail);
    m_deleteError = messageBox("error", "delete-error");
    panel->addWidget(m_deleteError);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(m_frame.tr(u"settings", u"cancel"));
    cancel->setObjectName(QStringLiteral("delete-cancel"));
    m_deleteConfirm = new QPushButton(m_frame.tr(u"settings", u"deleteForever"));
    m_deleteConfirm->setObjectName(QStringLiteral("delete-confirm"));
    m_deleteConfirm->setProperty("role", "danger");
    buttons->addWidget(cancel);
    buttons->addWidget(m_deleteConfirm);
    panel->addLayout(buttons);
    m_deletePanel->hide();
    content->addWidget(m_deletePanel);

    connect(m_delete, &QPushButton::clicked, this, [this] {
        m_deletePanel->show();
        m_deleteEmail->setFocus();
        refreshDeleteButton();
    });
    // An error belongs to the text that was submitted, so the next edit removes it.
    connect(m_deleteEmail, &QLineEdit::textChanged, this, [this] {
        showMessage(m_deleteError, {});
        refreshDeleteButton();
    });
    connect(cancel, &QPushButton::clicked, this, &SecuritySection::closeDelete);
    connect(m_deleteConfirm, &QPushButton::clicked, this, &SecuritySection::submitDelete);
    refreshDeleteButton();
    return card;
}

// Without a signed-in user the result is empty, which refreshDeleteButton treats as no match.
QString SecuritySection::userEmail() const
{
    const auto &user = m_frame.session.user();
    return user ? user->email : QString();
}

// Derives the whole form state from the three fields and m_changing, so repeated calls do no harm.
// The error and success boxes are left alone, so typing doesn't remove a message.
void SecuritySection::refreshPasswordForm()
{
    const int length = m_next->text().size();
    // Shown for 1 to 7 characters: an empty field isn't flagged, and 8 meets the length check in
    // passwordChangeProblem.
    m_hint->setVisible(length >= 1 && length < 8);
    if (m_confirm->text().isEmpty()) {
        m_match->clear();
    } else {
        const bool same = m_confirm->text() == m_next->text();
        // The colour values carry no alpha byte; QColor ignores alpha when built from such a
        // number and makes the colour opaque.
        m_match->setPixmap(icons::pixmap(QLatin1String(same ? "check" : "x"), 20, QColor(same ? 0x10b981 : 0xef4444)));
    }
    // Carries the icon's state as a plain bool. Two empty fields are equal but don't count as a
    // match.
    m_match->setProperty("matches", !m_confirm->text().isEmpty() && m_confirm->text() == m_next->text());
    // Only an empty field blocks the button. A short or mismatched password can still be submitted
    // and then gets its message from submitPassword.
    const bool filled = !m_current->text().isEmpty() && !m_next->text().isEmpty() && !m_confirm->text().isEmpty();
    m_change->setEnabled(filled && !m_changing);
    m_change->setText(m_frame.tr(u"settings", m_changing ? u"changing" : u"changePassword"));
}

void SecuritySection::submitPassword()
{
    showMessage(m_passwordError, {});
    showMessage(m_passwordSuccess, {});
    const QString problem = passwordChangeProblem(m_current->text(), m_next->text(), m_confirm->text());
    if (!problem.isEmpty()) {
        // The problem is itself a key in the settings texts, so a new check in
        // passwordChangeProblem needs an entry of that name.
        showMessage(m_passwordError, m_frame.tr(u"settings", problem));
        return;
    }
    // Set before the refresh, which reads the flag to disable the button and switch its text.
    m_changing = true;
    refreshPasswordForm();
    const SessionReply reply = m_frame.session.changePassword(m_current->text(), m_next->text());
    // Reset before the fields are emptied, because clearing a filled field fires textChanged and
    // refreshPasswordForm should then see the request as finished.
    m_changing = false;
    if (reply.success) {
        m_current->clear();
        m_next->clear();
        m_confirm->clear();
        showMessage(m_passwordSuccess, m_frame.tr(u"settings", u"passwordChanged"));
        QPointer<QLabel> success(m_passwordSuccess);
        QTimer::singleShot(4000, this, [success] {
            if (success)
                showMessage(success, {});
        });
    } else {
        // The fields keep their text after a failure, so the user can correct it. An error from
        // the session store is shown as it is, with a general text when it's empty.
        showMessage(m_passwordError, reply.error.isEmpty() ? m_frame.tr(u"settings", u"genericError") : reply.error);
    }
    // Needed above all after a failure: no field has changed then, so no signal would enable the
    // button again.
    refreshPasswordForm();
}

void SecuritySection::refreshDeleteButton()
{
    const QString email = userEmail();
    // Without the check for an empty address, a missing user and an empty field would match and
    // enable the button. Case is ignored, but a stray space still counts as a difference.
    const bool matches = !email.isEmpty() && m_deleteEmail->text().compare(email, Qt::CaseInsensitive) == 0;
    m_deleteConfirm->setEnabled(matches && !m_deleting);
    m_deleteConfirm->setText(m_frame.tr(u"settings", m_deleting ? u"deleting" : u"deleteForever"));
}

void SecuritySection::submitDelete()
{
    m_deleting = true;
    refreshDeleteButton();
    const SessionReply reply = m_frame.session.deleteAccount(m_deleteEmail->text());
    m_deleting = false;
    if (reply.success) {
        // No refresh follows a success, so the button keeps its disabled state and its deleting
        // text while the page is being left.
        m_frame.router.replace(QStringLiteral("/login"));
        return;
    }
    showMessage(m_deleteError, reply.error.isEmpty() ? m_frame.tr(u"settings", u"unknownError") : reply.error);
    refreshDeleteButton();
}

void SecuritySection::closeDelete()
{
    // Clearing a filled field fires textChanged, which disables the confirm button, so a reopened
    // panel asks for the address from the start.
    m_deleteEmail->clear();
    showMessage(m_deleteError, {});
    m_deletePanel->hide();
}

} // namespace frame
