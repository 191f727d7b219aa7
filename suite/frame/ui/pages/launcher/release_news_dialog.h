#pragma once
// "Quoi de neuf dans Nimbeo ?": the releases a user has not acknowledged, over a backdrop
// that covers the launcher. Closing it in any way records the current version as seen.
#include <QWidget>
#include <optional>

class QPushButton;

namespace frame {

struct FrameContext;
struct Release;

class ReleaseNewsDialog : public QWidget
{
    Q_OBJECT
public:
    ReleaseNewsDialog(FrameContext &frame, const QString &userId, const std::optional<QString> &lastSeen, QWidget *parent);

    // Hides the dialog and records the current version as seen.
    void dismiss();

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *releaseBlock(const Release &release, bool first);
    void toggleOlder();

    FrameContext &m_frame;
    QString m_userId;
    QWidget *m_card;
    QWidget *m_older = nullptr;
    QPushButton *m_toggle = nullptr;
    int m_olderCount = 0;
};

} // namespace frame
