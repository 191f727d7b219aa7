/*
 * Records each text, then either asks the installed answerer or opens a box without blocking the
 * caller. Answers to questions run in the context of m_pending, so replacing that object cancels
 * them.
 */
#include "dialogs.h"

#include <QMessageBox>
#include <QTimer>

// The answerer's reply is ignored, as a message has no outcome.
void Dialogs::message(const QString &text)
{
    m_shown << text;
    if (m_answerer) {
        m_answerer(text);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Nimbeo"), text, QMessageBox::Ok, m_parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Dialogs::confirm(const QString &question, std::function<void()> onYes, std::function<void()> onNo)
{
    m_shown << question;
    // Either callback may be empty, in which case that answer does nothing.
    auto answer = [onYes = std::move(onYes), onNo = std::move(onNo)](bool yes) {
        if (yes && onYes)
            onYes();
        else if (!yes && onNo)
            onNo();
    };
    if (m_answerer) {
        const bool yes = m_answerer(question);
        // Delayed to the event loop so callbacks run after confirm() returns, as with a real box,
        // and dropPending() can still cancel them.
        QTimer::singleShot(0, m_pending.get(), [answer, yes] { answer(yes); });
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Nimbeo"), question,
                                QMessageBox::Yes | QMessageBox::No, m_parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, m_pending.get(), [box, answer](int) {
        // Anything but the Yes button, including closing the box, counts as no.
        answer(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    // Deleting, unlike closing, answers nothing.
    QObject::connect(m_pending.get(), &QObject::destroyed, box, &QObject::deleteLater);
    box->open();
}
