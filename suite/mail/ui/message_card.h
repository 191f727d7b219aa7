#pragma once
// One message of the open thread: initials, sender, date, the recipients (folded into one
// line or "De :", "À :", "Cc :" lines), the sanitised body and the attachments. Clicking
// the header folds the card to a short excerpt.
#include "mail_ui_common.h"
#include "suite/mail/model/mail_records.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace mail {

class MailBodyView;

class MessageCard : public QFrame
{
    Q_OBJECT
public:
    // A folded card makes its body only when it is first unfolded.
    MessageCard(const Text &text, const MailMessage &message, bool folded, QWidget *parent = nullptr);

    const QString &messageId() const { return m_id; }
    // Null while the card has never been unfolded.
    MailBodyView *body() const { return m_body; }
    bool isFolded() const { return m_folded; }
    void setFolded(bool folded);
    void setDetailed(bool detailed);

Q_SIGNALS:
    void linkActivated(const QUrl &url);
    void saveRequested(const MailAttachment &attachment);
    void previewRequested(const MailAttachment &attachment);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *attachmentsRow(const Text &text, const QList<MailAttachment> &attachments);
    void makeBody();

    static constexpr int kNarrowWidth = 480;

    QString m_id;
    QWidget *m_header = nullptr;
    QLabel *m_date = nullptr;
    QString m_longDate, m_shortDate;
    QLabel *m_excerpt = nullptr;
    QLabel *m_recipients = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_detailsToggle = nullptr;
    MailBodyView *m_body = nullptr;
    QWidget *m_attachments = nullptr;
    QString m_html;
    bool m_folded = false;
};

} // namespace mail
