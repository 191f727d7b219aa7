#pragma once
// The slideshow: the deck one slide at a time on black, with its transitions, a laser
// pointer, a black screen, the elapsed time and controls that appear when the mouse moves.
// It reads the slides it was given and never changes them.
#include "suite/deck/model/deck_content.h"
#include "suite/deck/model/slideshow.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace deck {

using TextSource = std::function<QString(QStringView key)>;

// The largest 16:9 rectangle centred in `area`.
QRectF slideFrame(const QRectF &area);

class SlideShow : public QWidget
{
    Q_OBJECT
public:
    SlideShow(QList<DeckSlide> slides, int start, TextSource text, QWidget *parent = nullptr);

    const ShowState &state() const { return m_state; }
    bool transitioning() const { return m_motion.state() == QAbstractAnimation::Running; }
    // Full screen where the platform allows it, else a large window.
    void present();
    // Goes to that slide with the transitions, as a dot does; false when nothing moved.
    bool goTo(int index);
    // One frame of the move from `from` to `to`, at `progress` from 0 (the exit starts) to
    // 2 (the entry ends), into a picture of the window's size.
    void paintMotion(QPainter &p, int from, int to, double progress);
    // Whether that slide's picture is ready for the window's size.
    bool drawn(int index) const;

Q_SIGNALS:
    void slideChanged(int index);
    void presenterRequested();

protected:
    void paintEvent(QPaintEvent *) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void buildControls();
    void layoutControls();
    void refreshControls();
    void startMotion(int from);
    void setLaser(bool on);
    const QImage &picture(int index);
    // The slides either side of the one shown, drawn off the interface thread while it is
    // on screen, so moving on only shows a finished picture.
    void drawAhead();
    void paintPosed(QPainter &p, int index, const QRectF &frame, const SlidePose &pose);

    QList<DeckSlide> m_slides;
    ShowState m_state;
    TextSource m_text;
    QTimer m_clock;
    QVariantAnimation m_motion;
    int m_leaving = -1;
    QList<QImage> m_pictures; // each slide at the frame's size, drawn on first use
    struct Ahead
    {
        QFuture<QImage> drawing;
        quint64 ticket = 0;
    };
    QHash<int, Ahead> m_ahead; // being drawn at m_aheadSize
    QSize m_aheadSize;
    quint64 m_aheadTickets = 0;
    QPointF m_pointer{-100, -100};
    QWidget *m_controls = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_laserButton = nullptr;
    QLabel *m_time = nullptr;
    QList<QToolButton *> m_dots;
};

} // namespace deck
