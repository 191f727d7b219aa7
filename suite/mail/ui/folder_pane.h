#pragma once
// The folder pane: "Nouveau message", the account, the system folders with their unread
// counts, "Snoozés", custom folders and labels with their editors. Messages dragged onto
// a folder move there; dragged onto a label, they receive it.
#include "mail_ui_common.h"
#include "suite/mail/model/mail_state.h"

#include <QWidget>

namespace frame {
struct FrameContext;
}

class QLineEdit;
class QVBoxLayout;

namespace mail {

class MailStore;

class FolderRow : public QWidget
{
    Q_OBJECT
public:
    FolderRow(const QString &id, const QString &icon, const QColor &iconColour, const QString &name, int count,
              bool selected, QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    int count() const { return m_count; }
    // Adds a small button shown at the row's right end while the pointer is over it.
    QToolButton *addTool(const QString &icon, const QString &tooltip, const QString &objectName);

Q_SIGNALS:
    void clicked();
    void dropped(const QStringList &ids);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTools();

    QString m_id, m_icon, m_name;
    QColor m_iconColour;
    int m_count;
    bool m_selected;
    bool m_hovered = false;
    bool m_dropTarget = false;
    QList<QToolButton *> m_tools;
};

class FolderPane : public QWidget
{
    Q_OBJECT
public:
    FolderPane(frame::FrameContext &frame, MailStore &store, QWidget *parent = nullptr);

    // Draws the rows again from the store.
    void refresh();
    FolderRow *row(const QString &id) const;

Q_SIGNALS:
    void composeRequested();

private:
    QWidget *sectionHeader(const QString &title, const QString &objectName, QWidget *form, bool foldable);
    QWidget *folderForm();
    QWidget *labelForm();
    void dropOnFolder(const QString &folder, const QStringList &ids);
    void editLabel(const QString &id);
    void deleteCustomFolder(const QString &id, const QString &name);
    void deleteLabel(const QString &id, const QString &name);

    frame::FrameContext &m_frame;
    MailStore &m_store;
    Text m_text;
    QWidget *m_mailboxes = nullptr;
    QWidget *m_account = nullptr;
    QVBoxLayout *m_system = nullptr;
    QVBoxLayout *m_custom = nullptr;
    QVBoxLayout *m_labels = nullptr;
    QWidget *m_folderForm = nullptr;
    QWidget *m_labelForm = nullptr;
    QLineEdit *m_folderName = nullptr;
    QLineEdit *m_labelName = nullptr;
    QString m_labelColour;
    QString m_editingLabel;
    bool m_labelsFolded = false;
    struct PaneKey
    {
        // Held, so that the array cannot be freed and another take its address.
        QList<MailMessage> messages;
        QList<MailLabel> labels;
        QList<MailFolder> folders;
        QList<SharedMailbox> mailboxes;
        QString selected, mailbox;
        MailAccount account;
        QString editing;
        bool folded = false;
        bool dark = false;
        qint64 minute = 0;
        bool operator==(const PaneKey &o) const
        {
            return messages.constData() == o.messages.constData() && messages.size() == o.messages.size()
                   && labels == o.labels && folders == o.folders && mailboxes == o.mailboxes && selected == o.selected
                   && mailbox == o.mailbox && account == o.account && editing == o.editing && folded == o.folded
                   && dark == o.dark && minute == o.minute;
        }
    };
    PaneKey m_key;
};

} // namespace mail
