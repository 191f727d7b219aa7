/*
 * Shows a small frame while a sent message can still be undone. UndoSend drives it: pendingChanged
 * shows or hides the toast and starts or stops the repaint timer, and remaining() sets the length
 * of the bar at each paint. A click is only passed on as undoClicked(), so the cancelling is up to
 * the listener.
 */
#include "undo_toast.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/mail/model/undo_send.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace mail {

UndoToast::UndoToast(const QString &sentText, const QString &undoText, UndoSend &undo, QWidget *parent)
    : QFrame(parent), m_sender(undo), m_undo(new QPushButton(undoText)), m_tick(new QTimer(this))
{
    setObjectName(QStringLiteral("undoToast"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(320, 52);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 4);
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("check"), 18, frame::theme::step("emerald-400")));
    row->addWidget(icon);
    auto *text = new QLabel(sentText);
    text->setObjectName(QStringLiteral("toastText"));
    row->addWidget(text, 1);
    m_undo->setObjectName(QStringLiteral("undoButton"));
    m_undo->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_undo);
    connect(m_undo, &QPushButton::clicked, this, &UndoToast::undoClicked);
    m_tick->setInterval(50);
    connect(m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // The timer runs only while something is pending, so a hidden toast causes no repaints.
    // raise() puts it above sibling widgets added since.
    connect(&undo, &UndoSend::pendingChanged, this, [this](bool pending) {
        setVisible(pending);
        pending ? m_tick->start() : m_tick->stop();
        if (pending)
            raise();
    });
    hide();
}

void UndoToast::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int inset = 12;
    const QRectF track(inset, height() - 7, width() - 2 * inset, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(track, 1.5, 1.5);
    p.setBrush(frame::theme::step("blue-400"));
    // The track is 320 - 2 * 12 = 296 pixels wide, so remaining() at 0.5 fills 148 of them from
    // the left.
    p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * m_sender.remaining(), track.height()), 1.5, 1.5);
}

} // namespace mail
