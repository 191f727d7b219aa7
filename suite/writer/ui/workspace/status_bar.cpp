/*
 * Shows live figures about the document in a row of small labels and a goal bar. A one-second
 * timer drives the session time, while counts and goal are pushed in from outside. The last word
 * count and the goal are kept, because either one can change alone and the progress needs both.
 * Figures that cannot be computed for the current text are hidden instead of being shown as zero.
 */
#include "status_bar.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/writer/model/status_metrics.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <memory>

namespace writer {

StatusBar::StatusBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("writerStatusBar"));
    setAttribute(Qt::WA_StyledBackground);
    // The default clock is a copyable function, so the timer sits behind a shared pointer; it
    // lives as long as m_elapsed holds the lambda and goes away when setClock replaces it.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    m_elapsed = [started] { return started->elapsed(); };
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 4, 16, 4);
    row->setSpacing(14);
    // Each call appends its label to the row at once, so the order of the calls below is the order
    // on screen.
    const auto label = [&](const char *name) {
        auto *l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setProperty("role", "muted");
        row->addWidget(l);
        return l;
    };
    m_time = label("writerSessionTime");
    m_time->setToolTip(wt(u"sessionTime"));
    m_words_ = label("writerWordCount");
    m_chars = label("writerCharCount");
    m_reading = label("writerReadingTime");
    row->addStretch();
    m_goalBar = new QProgressBar;
    m_goalBar->setObjectName(QStringLiteral("writerGoalBar"));
    m_goalBar->setTextVisible(false);
    m_goalBar->setFixedSize(90, 6);
    m_goalBar->setRange(0, 100);
    row->addWidget(m_goalBar);
    m_goalText = label("writerGoalText");
    m_score = label("writerReadability");
    m_density = label("writerDensity");
    m_density->setToolTip(wt(u"lexicalDensity"));
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &StatusBar::refreshTime);
    m_tick.start();
    // Fills the label now; the first tick arrives only after a second.
    refreshTime();
    refreshGoal();
}

void StatusBar::setClock(std::function<qint64()> elapsedMs)
{
    m_elapsed = std::move(elapsedMs);
    refreshTime();
}

// Calls m_elapsed unchecked, so the clock must never be an empty function: std::function throws
// when called empty.
void StatusBar::refreshTime() { m_time->setText(QStringLiteral("⏱ ") + sessionTime(m_elapsed())); }

void StatusBar::setCounts(int words, int characters, const QString &plainText)
{
    // Kept for refreshGoal, which also runs when only the goal changes.
    m_words = words;
    m_words_->setText(wt(u"wordCount", {{QStringLiteral("n"), words}}));
    m_chars->setText(wt(u"characterCount", {{QStringLiteral("n"), characters}}));
    const std::optional<int> minutes = readingMinutes(words);
    m_reading->setVisible(bool(minutes));
    if (minutes)
        m_reading->setText(wt(u"readingTime", {{QStringLiteral("n"), *minutes}}));
    // Score and density come from the same result, so they appear and disappear together.
    const std::optional<Readability> score = readability(plainText);
    m_score->setVisible(bool(score));
    m_density->setVisible(bool(score));
    if (score) {
        m_score->setText(QStringLiteral("<span style='color:%1;font-weight:600'>%2</span> %3/100")
                             .arg(score->color, frenchText(score->label))
                             .arg(score->score));
        m_score->setToolTip(wt(u"readabilityDetails", {{QStringLiteral("score"), score->score},
                                                       {QStringLiteral("density"), score->lexicalDensity},
                                                       {QStringLiteral("sentence"), QString::number(score->averageSentence, 'f', 1)}}));
        m_density->setText(wt(u"densityShort", {{QStringLiteral("n"), score->lexicalDensity}}));
    }
    refreshGoal();
}

void StatusBar::setGoal(int goal)
{
    // A negative goal is stored as 0, the same value as at start.
    m_goal = qMax(0, goal);
    refreshGoal();
}

void StatusBar::refreshGoal()
{
    const std::optional<GoalProgress> progress = goalProgress(m_words, m_goal);
    m_goalBar->setVisible(bool(progress));
    m_goalText->setVisible(bool(progress));
    // Without progress both widgets are already hidden, so their old value and style can stay.
    if (!progress)
        return;
    // QProgressBar ignores values outside its range, set to 0 to 100 in the constructor, so the
    // percentage has to stay within it.
    m_goalBar->setValue(progress->percent);
    const QString colour = progress->reached ? QStringLiteral("#22c55e") : QStringLiteral("#3b82f6");
    m_goalBar->setProperty("goalColor", colour);
    m_goalBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 3px; background: rgba(148,163,184,0.3); }"
                                            "QProgressBar::chunk { border-radius: 3px; background: %1; }")
                                 .arg(colour));
    m_goalText->setText(wt(u"goalProgress", {{QStringLiteral("percent"), progress->percent}, {QStringLiteral("goal"), m_goal}}));
}

void StatusBar::setDark(bool dark)
{
    setStyleSheet(QStringLiteral("#writerStatusBar { background: %1; border-top: 1px solid %2; } QLabel { font-size: 12px; }")
                      .arg(dark ? QStringLiteral("#0f172a") : QStringLiteral("#ffffff"),
                           dark ? QStringLiteral("#1e293b") : QStringLiteral("#e2e8f0")));
}

} // namespace writer
