#pragma once
// The four sections of the settings page. Each is rebuilt when the language or the theme
// changes, so none keeps more than transient form state.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace frame {

struct FrameContext;
class AiSettingsStore;
class InitialsAvatar;

class ProfileSection : public QWidget
{
public:
    explicit ProfileSection(FrameContext &frame, QWidget *parent = nullptr);

private:
    void refreshUser();
    void refreshAvatar();
    void saveName();

    FrameContext &m_frame;
    InitialsAvatar *m_avatar;
    QLabel *m_name;
    QLabel *m_email;
    QLabel *m_role;
    QLineEdit *m_nameField;
    QPushButton *m_save;
};

// The translation key of the first check a password change fails, or an empty text.
QString passwordChangeProblem(const QString &current, const QString &next, const QString &confirm);

class SecuritySection : public QWidget
{
public:
    explicit SecuritySection(FrameContext &frame, QWidget *parent = nullptr);

private:
    QWidget *buildPassword();
    QWidget *buildTwoFactor();
    QWidget *buildSessions();
    QWidget *buildDangerZone();
    void refreshPasswordForm();
    void submitPassword();
    void refreshDeleteButton();
    void submitDelete();
    void closeDelete();
    QString userEmail() const;

    FrameContext &m_frame;
    bool m_changing = false;
    bool m_deleting = false;
    QLineEdit *m_current;
    QLineEdit *m_next;
    QLineEdit *m_confirm;
    QLabel *m_hint;
    QLabel *m_match;
    QLabel *m_passwordError;
    QLabel *m_passwordSuccess;
    QPushButton *m_change;
    QWidget *m_deletePanel;
    QPushButton *m_delete;
    QLineEdit *m_deleteEmail;
    QLabel *m_deleteError;
    QPushButton *m_deleteConfirm;
};

class AiSection : public QWidget
{
public:
    AiSection(FrameContext &frame, AiSettingsStore &ai, QWidget *parent = nullptr);

private:
    void refreshModel();

    FrameContext &m_frame;
    AiSettingsStore &m_ai;
    QLineEdit *m_key;
    QList<QPushButton *> m_models;
};

class AppearanceSection : public QWidget
{
public:
    explicit AppearanceSection(FrameContext &frame, QWidget *parent = nullptr);
};

} // namespace frame
