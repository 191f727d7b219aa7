#pragma once
// The reader: the subject with the message actions, the labels of the message, then the
// whole thread as cards, oldest first.
#include "mail_ui_common.h"
#include "suite/mail/model/mail_records.h"

#include <QWidget>
#include <functional>

namespace frame {
struct FrameContext;
}

class QLabel;
class QPrinter;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace mail {

class MailStore;
class MessageCard;

class ReaderView : public QWidget
{
    Q_OBJECT
public:
    // Threads up to this long open with every message unfolded.
    static constexpr int kAllOpenUpTo = 4;

    ReaderView(frame::FrameContext &frame, MailStore &store, QWidget *parent = nullptr);

    // Shows the selected message's thread; draws the cards again only when the thread changed.
    void refresh();
    // Draws the cards again in the current palette.
    void restyle();
    // The cards shown now, oldest first.
    QList<MessageCard *> cards() const;
    QString shownId() const { return m_shownId; }
    // The thread as one document, as printed.
    QString printableHtml() const;
    void print(QPrinter &printer) const;

    // Where saved attachments go and what prints; tests answer instead of dialogs.
    std::function<QString(const QString &defaultName)> chooseSavePath;
    std::function<void()> printRequested;

Q_SIGNALS:
    void replyRequested(const QString &id);
    void replyAllRequested(const QString &id);
    void forwardRequested(const QString &id);
    void snoozeRequested(const QString &id);
    void deleteRequested(const QString &id);
    // A mailto link in a message: written here, not in another program.
    void composeRequested(const QString &address);

private:
    QWidget *buildToolbar();
    MessageCard *addCard(const MailMessage &message, bool folded, int position);
    // One bar standing for the folded messages [from, to) of the thread.
    QWidget *hiddenRun(qsizetype from, qsizetype to);
    void openLink(const QUrl &url);
    void showLabelMenu();
    void updateToolbar(const MailMessage &message);
    void saveAttachment(const MailAttachment &attachment);
    void previewAttachment(const MailAttachment &attachment);

    frame::FrameContext &m_frame;
    MailStore &m_store;
    Text m_text;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_subject = nullptr;
    QWidget *m_labelChips = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QToolButton *m_star = nullptr;
    QToolButton *m_labelButton = nullptr;
    QString m_shownId;
    QList<MailMessage> m_thread;
};

} // namespace mail
