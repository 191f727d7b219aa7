#pragma once
// The speaker's window: the current slide with its notes, the next slide, a stopwatch or a
// countdown, and buttons that move the show and the editor with it.
#include "element_painter.h"
#include "slide_show.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace deck {

// One slide drawn in the largest 16:9 frame of the widget.
class SlidePreview : public QWidget
{
public:
    explicit SlidePreview(SlidePaintOptions options, QWidget *parent = nullptr);
    // Null draws nothing.
    void setSlide(const DeckSlide *slide);
    QSize sizeHint() const override { return {480, 270}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    SlidePaintOptions m_options;
    const DeckSlide *m_slide = nullptr;
};

class PresenterView : public QWidget
{
    Q_OBJECT
public:
    PresenterView(QList<DeckSlide> slides, int start, TextSource text, bool dark, QWidget *parent = nullptr);

    int index() const { return m_index; }
    const PresenterClock &clock() const { return m_clock; }
    // On a second screen when there is one, else beside the show's window.
    void present(const QWidget *beside);
    // Moves without telling anyone: the show and the editor follow through slideChanged.
    void goTo(int index);

Q_SIGNALS:
    void slideChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildTimer();
    // Moves and tells the show and the editor.
    void navigate(int index);
    void refresh();
    void refreshClock();

    QList<DeckSlide> m_slides;
    int m_index;
    TextSource m_text;
    PresenterClock m_clock;
    QTimer m_ticks;
    SlidePreview *m_current = nullptr;
    SlidePreview *m_nextSlide = nullptr;
    QLabel *m_notes = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_nextTitle = nullptr;
    QLabel *m_end = nullptr;
    QLabel *m_time = nullptr;
    QCheckBox *m_countdown = nullptr;
    QWidget *m_presets = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QColor m_ink;
};

} // namespace deck
