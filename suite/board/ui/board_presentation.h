#pragma once
// The bar shown over the canvas in presentation mode: the frame's number and label, one
// dot per frame (a click jumps there) and the exit button; without frames, a notice.
#include <QFrame>
#include <functional>

class QHBoxLayout;
class QLabel;

namespace board {

class PresentationBar : public QFrame
{
    Q_OBJECT
public:
    using Text = std::function<QString(QStringView key)>;
    explicit PresentationBar(Text text, QWidget *parent = nullptr);
    // count 0: the notice that the board has no frames.
    void showStep(int index, int count, const QString &label);
    const QLabel *counter() const { return m_counter; }

Q_SIGNALS:
    void jumpRequested(int index);
    void exitRequested();

private:
    Text m_text;
    QLabel *m_counter;
    QLabel *m_label;
    QHBoxLayout *m_dots;
};

} // namespace board
