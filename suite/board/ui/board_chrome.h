#pragma once
// What floats over the board canvas: the vertical tool bar, the minimap and the find bar.
#include "board_canvas.h"

#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace board {

class BoardsStore;
using ChromeText = std::function<QString(QStringView key)>;

class BoardToolBar : public QFrame
{
    Q_OBJECT
public:
    BoardToolBar(BoardCanvas &canvas, BoardsStore &store, ChromeText text, QWidget *parent = nullptr);
    void refresh();

private:
    BoardCanvas &m_canvas;
    BoardsStore &m_store;
    ChromeText m_text;
    QHash<int, QToolButton *> m_tools;
    QToolButton *m_snap;
};

class BoardMinimap : public QWidget
{
    Q_OBJECT
public:
    BoardMinimap(BoardCanvas &canvas, BoardsStore &store, QWidget *parent = nullptr);
    // The board area the map shows, and where a board point lands on it.
    QRectF mappedArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTransform mapping() const;
    BoardCanvas &m_canvas;
    BoardsStore &m_store;
};

class BoardFindBar : public QFrame
{
    Q_OBJECT
public:
    BoardFindBar(BoardsStore &store, QString boardId, ChromeText text, QWidget *parent = nullptr);
    void open();
    QLineEdit *field() const { return m_field; }
    const QLabel *counter() const { return m_counter; }
    void step(int by);

Q_SIGNALS:
    // Frame this element: the page knows the window's size.
    void matchShown(const QString &elementId);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void show(int index);

    BoardsStore &m_store;
    QString m_boardId;
    ChromeText m_text;
    QLineEdit *m_field;
    QLabel *m_counter;
    QStringList m_matches;
    int m_index = 0;
};

// The ids of elements whose text (sticky and text contents, shape and frame labels)
// holds the query, ignoring case, in board order.
QStringList findMatches(const Board &board, const QString &query);

} // namespace board
