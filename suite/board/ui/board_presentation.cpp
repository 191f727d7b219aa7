/*
 * Builds a dark bar whose contents showStep replaces on each call. The bar keeps no step of its
 * own: a click on a dot or on the exit button is just emitted as a signal, and the display changes
 * when showStep is called again.
 */
#include "board_presentation.h"

#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace board {

using namespace Qt::Literals::StringLiterals;

PresentationBar::PresentationBar(Text text, QWidget *parent) : QFrame(parent), m_text(std::move(text))
{
    setObjectName(u"boardPresentationBar"_s);
    setStyleSheet(u"QFrame#boardPresentationBar { background: rgba(15,23,42,0.88); border-radius: 14px; }"
                  " QLabel { color: white; } QToolButton { border: none; }"_s);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 10, 8);
    layout->setSpacing(12);
    m_counter = new QLabel;
    m_counter->setObjectName(u"boardPresentationCounter"_s);
    m_counter->setStyleSheet(u"font-weight: 700;"_s);
    layout->addWidget(m_counter);
    m_label = new QLabel;
    m_label->setObjectName(u"boardPresentationLabel"_s);
    m_label->setWordWrap(true);
    layout->addWidget(m_label, 1);
    m_dots = new QHBoxLayout;
    m_dots->setSpacing(6);
    layout->addLayout(m_dots);
    auto *exit = new QToolButton;
    exit->setObjectName(u"boardPresentationExit"_s);
    exit->setIcon(frame::icons::icon(u"x"_s, Qt::white));
    exit->setToolTip(m_text(u"exitPresentation"));
    connect(exit, &QToolButton::clicked, this, &PresentationBar::exitRequested);
    layout->addWidget(exit);
}

// index counts from 0 and is shown from 1, so index 2 of 5 reads "3 / 5". With count 0, index and
// label are ignored.
void PresentationBar::showStep(int index, int count, const QString &label)
{
    // The old dots go first, or every call would add its dots to those already there.
    frame::clearLayout(m_dots);
    if (count == 0) {
        m_counter->setText(m_text(u"noFrames"));
        m_label->setText(m_text(u"noFramesHint"));
    } else {
        m_counter->setText(u"%1 / %2"_s.arg(index + 1).arg(count));
        m_label->setText(label);
        for (int i = 0; i < count; ++i) {
            auto *dot = new QToolButton;
            dot->setFixedSize(10, 10);
            dot->setStyleSheet(u"QToolButton { border-radius: 5px; background: %1; }"_s.arg(i == index ? u"#f97316"_s : u"#64748b"_s));
            // i is captured by value, because each dot must remember its own number after the
            // loop.
            connect(dot, &QToolButton::clicked, this, [this, i] { Q_EMIT jumpRequested(i); });
            m_dots->addWidget(dot);
        }
    }
    // The texts and the number of dots may have changed the width needed.
    adjustSize();
}

} // namespace board
