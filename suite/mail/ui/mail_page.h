#pragma once
// The page of "/mail/:id": header, folder pane, message list and reader in one of three
// layouts, with the composer and the send toast floating above. The id names a library
// record that only gives the page its title; every mail page shows the one mailbox.
#include "mail_ui_common.h"
#include "suite/mail/model/mail_records.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace frame {
class AiService;
class AiSettingsStore;
class RecordWriter;
struct FrameContext;
struct RouteMatch;
}

class QLineEdit;
class QSplitter;
class QTimer;
class QToolButton;

namespace mail {

class ComposerWindow;
class MailAssistantPanel;
class FolderPane;
class MailSettingsStore;
class MailStore;
class MessageListPanel;
class ReaderView;
class UndoSend;
class UndoToast;

struct MailPageOptions
{
    int undoWindowMs = 10000;
    int placeholderMs = 400;
    QUrl aiBaseUrl; // empty: the service's address
};

class MailPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitleDelayMs = 1500;

    MailPage(frame::FrameContext &frame, MailStore &store, MailSettingsStore &settings, frame::AiSettingsStore &ai,
             const frame::RouteMatch &route, MailPageOptions options = {}, QWidget *parent = nullptr);
    // Sends the message waiting in the undo window and writes the pending title.
    ~MailPage() override;

    FolderPane *folderPane() const { return m_folders; }
    MessageListPanel *listPanel() const { return m_list; }
    ReaderView *reader() const { return m_reader; }
    ComposerWindow *composer() const { return m_composer; }
    UndoToast *toast() const { return m_toast; }
    MailAssistantPanel *assistant() const { return m_assistant; }
    void setAssistantShown(bool shown);
    void openSettings();
    QDialog *settingsDialog() const { return m_settingsDialog; }
    QSplitter *splitter() const { return m_outerSplit; }
    QString layoutName() const { return m_layout; }

    // Actions of the reader, the context menu and the header.
    void compose(const ComposeState &state = {});
    void reply(const QString &id);
    void replyAll(const QString &id);
    void forward(const QString &id);
    void deleteMessage(const QString &id);
    void snooze(const QString &id);
    void refreshMailbox();
    QString windowTitleText() const;
    // What a single-key shortcut does (the action names of mail::shortcutActions()).
    void runShortcut(const QString &action);
    QDialog *shortcutsHelp() const { return m_help; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *buildHeader(const QString &title, bool hasRecord);
    void applyLayout(const QString &layout);
    void refresh();
    void restyle();
    void openMessage(const QString &id);
    void showContextMenu(const QString &id, const QPoint &globalPos);
    void showMoreMenu();
    void send(const ComposeState &message);
    void placeFloating();
    void updateTitle();

    frame::FrameContext &m_frame;
    MailStore &m_store;
    MailSettingsStore &m_settings;
    frame::AiSettingsStore &m_aiSettings;
    Text m_text;
    QString m_docId;
    QString m_docTitle;
    MailPageOptions m_options;
    frame::RecordWriter *m_writer = nullptr;
    QLineEdit *m_title = nullptr;
    QToolButton *m_refreshButton = nullptr;
    QToolButton *m_themeButton = nullptr;
    QList<QToolButton *> m_layoutButtons;
    FolderPane *m_folders = nullptr;
    MessageListPanel *m_list = nullptr;
    ReaderView *m_reader = nullptr;
    QSplitter *m_outerSplit = nullptr;
    QSplitter *m_innerSplit = nullptr;
    QString m_layout;
    ComposerWindow *m_composer = nullptr;
    UndoToast *m_toast = nullptr;
    UndoSend *m_undo = nullptr;
    frame::AiService *m_ai = nullptr;
    MailAssistantPanel *m_assistant = nullptr;
    QToolButton *m_assistantButton = nullptr;
    QTimer *m_minuteTimer = nullptr;
    QTimer *m_refreshTimer = nullptr;
    QTimer *m_widthSave = nullptr;
    QDateTime m_lastRefresh;
    bool m_refreshing = false;
    QPointer<QDialog> m_help;
    QPointer<QDialog> m_settingsDialog;
};

} // namespace mail
