#pragma once
// The review tools of an open Writer page: comments (dialog, panel, anchors), tracked
// changes (the tracking switch and the changes panel), versions (automatic and manual
// saves, the history panel, restoring), the header buttons with their badges, and the
// reviewer's name typed in the Review tab. All of it belongs to the open page: tracking
// starts off and the name empty each time a document is opened.
#include <QObject>
#include <QString>
#include <memory>

class QToolButton;
class QWidget;
class QLabel;

namespace frame {
struct FrameContext;
}

namespace writer {

class ChangesPanel;
class CommentsPanel;
class HistoryPanel;
class ReviewPanel;
class VersionScheduler;
class WriterPage;
struct WriterStores;
struct WriterVersion;

class ReviewWorkspace : public QObject
{
    Q_OBJECT
public:
    ReviewWorkspace(frame::FrameContext &frame, WriterStores &stores, WriterPage &page);
    ~ReviewWorkspace() override;

    // The track-changes, comments and history buttons of the header, in that order.
    QList<QWidget *> headerButtons() const;
    // The panels, for the right edge of the page; at most one shows at a time.
    QList<ReviewPanel *> panels() const;

    CommentsPanel *commentsPanel() const { return m_comments; }
    ChangesPanel *changesPanel() const { return m_changes; }
    HistoryPanel *historyPanel() const { return m_history; }

    void setTracking(bool on);
    bool tracking() const;
    void setAuthorName(const QString &name) { m_authorName = name; }
    QString author() const;
    // The selection's comment dialog; nothing without a selection.
    void addComment();
    void saveManualVersion();
    void restore(const WriterVersion &version);
    void togglePanel(ReviewPanel *panel);
    void titleChanged();
    void restyle();
    void retranslate();

Q_SIGNALS:
    void trackingChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The passage of the comment under the pointer turns a deeper yellow.
    void hover(const QPoint &viewportPoint);
    // An anchor of a resolved comment that comes back into the text (undoing the resolve)
    // opens the comment again.
    void reopenReturnedAnchors(int from, int to);
    QToolButton *headerButton(const QString &icon, const QString &name);
    void showPanel(ReviewPanel *panel);
    void refreshBadges();
    void revealAnchor(const QString &commentId);
    void saveVersion(const QString &label);

    frame::FrameContext &m_frame;
    WriterStores &m_stores;
    WriterPage &m_page;
    QString m_authorName;
    QString m_hovered; // the comment whose passage is lit
    QToolButton *m_trackButton;
    QToolButton *m_commentsButton;
    QToolButton *m_historyButton;
    QLabel *m_commentsBadge;
    QLabel *m_historyBadge;
    CommentsPanel *m_comments;
    ChangesPanel *m_changes;
    HistoryPanel *m_history;
    std::unique_ptr<VersionScheduler> m_scheduler;
};

// A count on a header button: hidden at 0, "9+" above 9.
QString badgeText(int count);

} // namespace writer
