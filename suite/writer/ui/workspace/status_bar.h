#pragma once
// The line under the page: session time, words, characters, reading time, the word goal
// and the readability score. The clock is injectable so tests need not wait an hour.
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;

namespace writer {

class StatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // Milliseconds since the page opened.
    void setClock(std::function<qint64()> elapsedMs);
    void setCounts(int words, int characters, const QString &plainText);
    void setGoal(int goal);
    void setDark(bool dark);
    void refreshTime();

private:
    void refreshGoal();

    std::function<qint64()> m_elapsed;
    QTimer m_tick;
    int m_words = 0;
    int m_goal = 0;
    QLabel *m_time;
    QLabel *m_words_;
    QLabel *m_chars;
    QLabel *m_reading;
    QProgressBar *m_goalBar;
    QLabel *m_goalText;
    QLabel *m_score;
    QLabel *m_density;
};

} // namespace writer
