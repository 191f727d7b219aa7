/*
 * Gives the Notes windows a common frame, NotesOverlay, which holds a card with a vertical body
 * layout and reports clicks through its backdropClicked signal. SearchWindow derives from it and
 * adds a query field and a result list, with the time passed in through refresh(). The other
 * windows come from build functions that return a plain QWidget, so callers depend on no further
 * types.
 */
#pragma once
// The windows over the Notes page: search, settings, statistics and keyboard shortcuts.
// Each is a card over a dimmed page; a click on the dimmed part closes it.
#include <QDateTime>
#include <QFrame>
#include <functional>

namespace frame {
struct FrameContext;
}

class QLabel;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace notes {

class NotesStore;

class NotesOverlay : public QFrame
{
    Q_OBJECT
public:
    NotesOverlay(const QString &objectName, int width, QWidget *parent);
    QFrame *card() const { return m_card; }
    QVBoxLayout *body() const { return m_body; }
    void addTitle(const QString &title, const std::function<void()> &close);

Q_SIGNALS:
    void backdropClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    QFrame *m_card;
    QVBoxLayout *m_body;
};

class SearchWindow : public NotesOverlay
{
    Q_OBJECT
public:
    SearchWindow(frame::FrameContext &frame, NotesStore &store, QWidget *parent);
    QLineEdit *field() const { return m_field; }
    QListWidget *results() const { return m_results; }
    void refresh(const QDateTime &now);

protected:
    // This overrides the base class's own filter, so NotesOverlay::eventFilter runs for this
    // window only where it is called explicitly.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(int row);

    // Both are held by reference, so the frame context and the store must outlive the window.
    frame::FrameContext &m_frame;
    NotesStore &m_store;
    QLineEdit *m_field;
    QListWidget *m_results;
    QLabel *m_empty;
    QLabel *m_footer;
    QDateTime m_now;
};

QWidget *buildSettingsWindow(frame::FrameContext &frame, NotesStore &store, QWidget *parent);
QWidget *buildStatsWindow(frame::FrameContext &frame, NotesStore &store, const QDate &todayUtc, QWidget *parent);
QWidget *buildShortcutsWindow(frame::FrameContext &frame, NotesStore &store, QWidget *parent);

} // namespace notes
