#pragma once
// A dialog drawn inside the page: a dimmed backdrop over the whole page and a card in the
// middle. A click on the backdrop dismisses it. Living in the page (not a separate window)
// keeps it in the page's keyboard handling and lets the store reopen it after a restart.
#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace frame {

class PageOverlay : public QWidget
{
    Q_OBJECT
public:
    PageOverlay(QWidget *page, int cardWidth, const QString &title);

    QFrame *card() const { return m_card; }
    QVBoxLayout *body() const { return m_body; }
    QLabel *titleLabel() const { return m_title; }

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFrame *m_card;
    QLabel *m_title;
    QVBoxLayout *m_body;
};

} // namespace frame
