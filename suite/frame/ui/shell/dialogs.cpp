/*
 * Shows messages and yes/no questions without blocking: a call records its text, then hands it to
 * the answerer or opens a box that deletes itself on closing. The shorter confirm forwards to the
 * longer one with empty button texts. Answers to questions run with m_pending as their context, so
 * replacing that object cancels queued replies and open question boxes alike.
 */
#include "dialogs.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace frame {

void Dialogs::message(const QString &text)
{
    m_shown << text;
    if (m_answerer) {
        m_answerer(text);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Nimbeo"), text, QMessageBox::Ok, m_parent);
    box->setIconPixmap(icons::pixmap(QStringLiteral("info"), 36, theme::accent()));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Dialogs::confirm(const QString &question, std::function<void()> onYes, std::function<void()> onNo)
{
    confirm(question, {}, {}, std::move(onYes), std::move(onNo));
}

void Dialogs::confirm(const QString &question, const QString &yesText, const QString &noText, std::function<void()> onYes,
                      std::function<void()> onNo)
{
    m_shown << question;
    // Either callback may be empty, and then that answer does nothing.
    auto answer = [onYes = std::move(onYes), onNo = std::move(onNo)](bool yes) {
        if (yes && onYes)
            onYes();
        else if (!yes && onNo)
            onNo();
    };
    if (m_answerer) {
        const bool yes = m_answerer(question);
        // The reply is taken at once but acted on from the event loop, so confirm returns before a
        // callback runs, as it does with a real box.
        QTimer::singleShot(0, m_pending.get(), [answer, yes] { answer(yes); });
        return;
    }
    auto *box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Nimbeo"), question, QMessageBox::NoButton, m_parent);
    box->setIconPixmap(icons::pixmap(QStringLiteral("circle-help"), 36, theme::accent()));
    const qsizetype lineEnd = question.indexOf(QLatin1Char('\n'));
    // A break at index 7 makes characters 0 to 6 the headline and those from 8 on the detail.
    // Without a break, or with one at index 0, the text stays whole.
    if (lineEnd > 0) {
        box->setText(question.left(lineEnd));
        box->setInformativeText(question.mid(lineEnd + 1));
    }
    QAbstractButton *yes = yesText.isEmpty() ? box->addButton(QMessageBox::Yes) : box->addButton(yesText, QMessageBox::AcceptRole);
    QAbstractButton *no = noText.isEmpty() ? box->addButton(QMessageBox::No) : box->addButton(noText, QMessageBox::RejectRole);
    yes->setObjectName(QStringLiteral("confirmYes"));
    no->setObjectName(QStringLiteral("confirmNo"));
    box->setEscapeButton(no);
    // Enter alone never confirms: the safe answer is the default.
    if (auto *noButton = qobject_cast<QPushButton *>(no))
        box->setDefaultButton(noButton);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The clicked button is compared because the number finished carries is opaque for custom
    // buttons. Whatever is not yes, Escape included, counts as no.
    QObject::connect(box, &QMessageBox::finished, m_pending.get(), [box, yes, answer](int) {
        answer(box->clickedButton() == yes);
    });
    // Deleting, unlike closing, answers nothing.
    QObject::connect(m_pending.get(), &QObject::destroyed, box, &QObject::deleteLater);
    box->open();
}

} // namespace frame
