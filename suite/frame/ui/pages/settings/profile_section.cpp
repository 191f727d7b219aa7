/*
 * Settings section that shows the signed-in user and lets them change their display name. The
 * identity card follows the session store through refreshUser(), while the edit field is filled
 * once and then belongs to the user. Typing updates only the avatar, as a preview; Enter and the
 * save button both go through saveName(), which passes the name to the session.
 */
#include "settings_sections.h"
#include "settings_widgets.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/ui/frame_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace frame {

ProfileSection::ProfileSection(FrameContext &frame, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    auto *title = new QLabel(frame.tr.mapEntry(u"settings", u"nav", u"profil"));
    title->setProperty("role", "title");
    layout->addWidget(title);

    // Who: avatar, name, e-mail and role.
    QVBoxLayout *identity = nullptr;
    layout->addWidget(settings::card(identity));
    auto *row = new QHBoxLayout;
    row->setSpacing(18);
    m_avatar = new InitialsAvatar(72);
    m_avatar->setObjectName(QStringLiteral("profile-avatar"));
    row->addWidget(m_avatar);
    auto *who = new QVBoxLayout;
    who->setSpacing(4);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("profile-name"));
    m_name->setProperty("role", "heading");
    m_email = settings::muted({}, "profile-email");
    m_role = new QLabel;
    m_role->setObjectName(QStringLiteral("profile-role"));
    m_role->setStyleSheet(QStringLiteral("background: rgba(59,130,246,0.12); color: #3b82f6; border-radius: 9px;"
                                         " padding: 2px 10px; font-size: 12px; font-weight: 600;"));
    who->addStretch();
    who->addWidget(m_name);
    who->addWidget(m_email);
    who->addWidget(m_role, 0, Qt::AlignLeft);
    who->addStretch();
    row->addLayout(who, 1);
    identity->addLayout(row);

    // Editable name, read-only e-mail.
    QVBoxLayout *fields = nullptr;
    layout->addWidget(settings::card(fields));
    fields->addWidget(settings::fieldLabel(frame.tr(u"settings", u"displayName")));
    auto *nameRow = new QHBoxLayout;
    m_nameField = new QLineEdit;
    m_nameField->setObjectName(QStringLiteral("profile-name-field"));
    m_save = new QPushButton(frame.tr(u"settings", u"save"));
    m_save->setObjectName(QStringLiteral("profile-save"));
    m_save->setProperty("role", "primary");
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setMinimumWidth(120);
    nameRow->addWidget(m_nameField, 1);
    nameRow->addWidget(m_save);
    fields->addLayout(nameRow);
    fields->addSpacing(8);
    fields->addWidget(settings::fieldLabel(frame.tr(u"settings", u"email")));
    auto *emailField = new QLineEdit;
    emailField->setObjectName(QStringLiteral("profile-email-field"));
    emailField->setReadOnly(true);
    emailField->setEnabled(false);
    fields->addWidget(emailField);
    fields->addWidget(settings::muted(frame.tr(u"settings", u"emailReadOnly")));
    layout->addStretch();

    // The field must be filled before refreshUser(), because the avatar is derived from its text.
    // Later session changes do not touch it, so an unsaved edit is kept.
    if (const auto &user = frame.session.user()) {
        m_nameField->setText(user->name);
        emailField->setText(user->email);
    }
    refreshUser();
    connect(m_nameField, &QLineEdit::textChanged, this, &ProfileSection::refreshAvatar);
    connect(m_nameField, &QLineEdit::returnPressed, this, &ProfileSection::saveName);
    connect(m_save, &QPushButton::clicked, this, &ProfileSection::saveName);
    connect(&frame.session, &PersistedStoreBase::changed, this, &ProfileSection::refreshUser);
}

// Also runs without a user: name and e-mail are then empty. Any role other than exactly "admin", a
// missing user included, is shown with the ordinary user label.
void ProfileSection::refreshUser()
{
    const auto &user = m_frame.session.user();
    m_name->setText(user ? user->name : QString());
    m_email->setText(user ? user->email : QString());
    const bool admin = user && user->role == QLatin1String("admin");
    m_role->setText(m_frame.tr(u"settings", admin ? u"roleAdmin" : u"roleUser"));
    refreshAvatar();
}

// Takes the initials from the first source available: the text being edited, then the stored user,
// then "?". A field holding only spaces counts as empty, so clearing it brings back the stored
// user's initials.
void ProfileSection::refreshAvatar()
{
    const QString edited = m_nameField->text();
    if (!edited.trimmed().isEmpty())
        m_avatar->setInitials(initialsOf(edited));
    else if (const auto &user = m_frame.session.user())
        m_avatar->setInitials(user->initials());
    else
        m_avatar->setInitials(QStringLiteral("?"));
}

// A blank name or a missing user ends the call silently, with nothing stored and no confirmation
// on the button. The name label is not set here; it changes when the session store signals a
// change and refreshUser() runs.
void ProfileSection::saveName()
{
    const QString name = m_nameField->text().trimmed();
    if (name.isEmpty() || !m_frame.session.user())
        return;
    m_frame.session.updateName(name);
    settings::flashButton(m_save, m_frame.tr(u"settings", u"saved"), m_frame.tr(u"settings", u"save"), 2000);
}

} // namespace frame
