#pragma once
// "Message envoyé" with "Annuler" and a bar emptying over the undo window.
#include <QFrame>

class QLabel;
class QPushButton;
class QTimer;

namespace mail {

class UndoSend;

class UndoToast : public QFrame
{
    Q_OBJECT
public:
    UndoToast(const QString &sentText, const QString &undoText, UndoSend &undo, QWidget *parent = nullptr);

    QPushButton *undoButton() const { return m_undo; }

Q_SIGNALS:
    void undoClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UndoSend &m_sender;
    QPushButton *m_undo;
    QTimer *m_tick;
};

} // namespace mail
