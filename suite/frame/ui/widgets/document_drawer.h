#pragma once
// The drawer of Writer, Sheets and Deck: the library's records of one type, over a
// backdrop that covers the page. It lives as a child of the page and shows on open().
#include <QTimer>
#include <QWidget>

struct FrameContext;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class DocumentDrawer : public QWidget
{
    Q_OBJECT
public:
    // type: writer, sheets or deck; currentId: the record the page has open.
    DocumentDrawer(FrameContext &frame, const QString &type, const QString &currentId, QWidget *page);

    void open();
    void close();
    // The id whose delete button is armed, if any.
    const QString &armedId() const { return m_armed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void go(const QString &id);
    void remove(const QString &id);

    FrameContext &m_frame;
    QString m_type;
    QString m_currentId;
    QWidget *m_panel;
    QLineEdit *m_search;
    QVBoxLayout *m_rows;
    QLabel *m_footer;
    QString m_armed;
    QTimer m_disarm;
};
