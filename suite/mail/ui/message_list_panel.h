#pragma once
// The middle column: search (with suggestions and the advanced form), quick filters, the
// header with select-all, "Tout lu" and the thread switch, the bar of the checked
// messages, and the list itself or the folder's empty text.
#include "mail_ui_common.h"
#include "suite/mail/model/mail_list.h"

#include <QWidget>

namespace frame {
struct FrameContext;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace mail {

class MailStore;
class MessageListModel;
class MessageListView;

class MessageListPanel : public QWidget
{
    Q_OBJECT
public:
    MessageListPanel(frame::FrameContext &frame, MailStore &store, QWidget *parent = nullptr);

    MessageListView *view() const { return m_view; }
    MessageListModel *model() const { return m_model; }
    QLineEdit *searchField() const { return m_search; }
    QuickFilter filter() const { return m_filter; }
    void setFilter(QuickFilter filter);
    bool groupsThreads() const { return m_group; }
    void setGroupThreads(bool on);

    // Builds the rows again from the store and redraws the header and the bars.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSearch();
    QWidget *buildAdvanced();
    QWidget *buildFilters();
    QWidget *buildHeader();
    QWidget *buildSelectionBar();
    QWidget *buildEmpty();
    void updateBars();
    void updateSuggestions();
    void runSearch(const QString &query);
    void bulk(const std::function<void(const QStringList &)> &action);

    frame::FrameContext &m_frame;
    MailStore &m_store;
    Text m_text;
    MessageListModel *m_model = nullptr;
    MessageListView *m_view = nullptr;
    QLineEdit *m_search = nullptr;
    QListWidget *m_suggestions = nullptr;
    QWidget *m_advanced = nullptr;
    QWidget *m_filters = nullptr;
    QList<QPushButton *> m_filterButtons;
    QCheckBox *m_selectAll = nullptr;
    QLabel *m_folderName = nullptr;
    QLabel *m_rowCount = nullptr;
    QPushButton *m_allRead = nullptr;
    QToolButton *m_threadSwitch = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectionCount = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyText = nullptr;
    struct RowsKey
    {
        // Held, so that the array cannot be freed and another take its address.
        QList<MailMessage> messages;
        QList<MailLabel> labels;
        QString folder, mailbox, query;
        int filter = 0;
        bool group = false;
        qint64 minute = 0; // snoozed messages come back as time passes
        bool operator==(const RowsKey &o) const
        {
            return messages.constData() == o.messages.constData() && messages.size() == o.messages.size()
                   && labels == o.labels && folder == o.folder && mailbox == o.mailbox && query == o.query
                   && filter == o.filter && group == o.group && minute == o.minute;
        }
    };
    RowsKey m_rowsKey;
    QuickFilter m_filter = QuickFilter::All;
    bool m_group = false;
    bool m_suggestionsWanted = false;
};

} // namespace mail
