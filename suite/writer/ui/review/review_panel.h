#pragma once
// The frame of the review panels at the right edge of the Writer page: a title with an
// optional count, a close button, a scrolling list and an optional footer. Panels fill the
// list; a hidden panel does no work until it is shown again.
#include <QFrame>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace writer {

class ReviewPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;

    ReviewPanel(const QString &name, const QString &title, QWidget *parent = nullptr);

    void setCount(int count); // hidden at 0
    void restyle();
    QVBoxLayout *list() const { return m_list; }
    QVBoxLayout *header() const { return m_header; }
    QVBoxLayout *footer() const { return m_footer; }
    QScrollArea *scroller() const { return m_scroller; }
    // An empty-state text centred in the list.
    static QLabel *emptyText(const QString &text);
    // Refreshes now when shown, else on the next show.
    void changed();

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    // Rebuilds the list from the stores; called when shown and on changes while visible.
    virtual void refresh() = 0;

private:
    QLabel *m_count;
    QVBoxLayout *m_header;
    QVBoxLayout *m_list;
    QVBoxLayout *m_footer;
    QScrollArea *m_scroller;
    bool m_stale = true;
};

// A card of a review list (a comment, a change, a version).
QFrame *reviewCard(const QString &name);
// A small text button of a card.
QPushButton *cardButton(const QString &text, const QString &name, const QString &role = {});

} // namespace writer
