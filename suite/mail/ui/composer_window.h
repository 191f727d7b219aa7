#pragma once
// The composer, floating at the bottom right of the page: recipients, copies, subject,
// the rich body, attachments, and "Envoyer", "Envoyer plus tard", "Brouillon", "Ignorer".
#include "mail_ui_common.h"
#include "recipient_field.h"
#include "suite/mail/model/mail_records.h"

#include <QFrame>
#include <functional>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace mail {

class BodyEditor;

class ComposerWindow : public QFrame
{
    Q_OBJECT
public:
    ComposerWindow(const Text &text, RecipientField::Suggest suggest, QWidget *parent = nullptr);

    // Fills every field from the state; the signature is added by the caller.
    void load(const ComposeState &state);
    // What the fields hold now, typed but unconfirmed recipients included.
    ComposeState state() const;
    bool isMinimised() const { return m_minimised; }
    bool isFullScreen() const { return m_fullScreen; }
    void setMinimised(bool on);
    void setFullScreen(bool on);
    // Where the composer sits in its parent of that size.
    QRect placement(const QSize &parentSize) const;

    RecipientField *toField() const { return m_to; }
    RecipientField *ccField() const { return m_cc; }
    RecipientField *bccField() const { return m_bcc; }
    QLineEdit *subjectField() const { return m_subject; }
    BodyEditor *body() const { return m_body; }
    void addAttachments(const QStringList &paths);
    void draftSaved(const QString &id);
    void send();
    void discard();

    std::function<QStringList()> chooseFiles;
    std::function<void(const QString &message)> alert;
    std::function<void(const QString &question, std::function<void()> yes)> confirm;

Q_SIGNALS:
    void sendRequested(const ComposeState &message);
    void scheduleRequested(const ComposeState &message, const QDateTime &when);
    void draftRequested(const ComposeState &message);
    void closed();
    void geometryWanted();

private:
    QWidget *buildTitleBar();
    QWidget *buildFooter();
    void refreshAttachments();
    void updateTitle();

    Text m_text;
    QLabel *m_title = nullptr;
    QWidget *m_content = nullptr;
    RecipientField *m_to = nullptr;
    RecipientField *m_cc = nullptr;
    RecipientField *m_bcc = nullptr;
    QPushButton *m_showCc = nullptr;
    QPushButton *m_showBcc = nullptr;
    QLineEdit *m_subject = nullptr;
    BodyEditor *m_body = nullptr;
    QWidget *m_attachmentRow = nullptr;
    QWidget *m_schedule = nullptr;
    QDateTimeEdit *m_when = nullptr;
    QPushButton *m_scheduleButton = nullptr;
    QLabel *m_draftNotice = nullptr;
    QTimer *m_draftNoticeTimer = nullptr;
    QList<MailAttachment> m_attachments;
    QString m_replyToId;
    QString m_draftId;
    bool m_minimised = false;
    bool m_fullScreen = false;
};

} // namespace mail
