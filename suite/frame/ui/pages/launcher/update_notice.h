#pragma once
// The update card in the launcher's lower right corner: the offer, the download, the
// installation, or the failure. Hidden while the cycle is idle or checking.
#include <QFrame>

class QLabel;
class QProgressBar;
namespace updater {
class UpdateCycle;
}

namespace frame {

struct FrameContext;

class UpdateNotice : public QFrame
{
    Q_OBJECT
public:
    UpdateNotice(FrameContext &frame, updater::UpdateCycle &cycle, QWidget *parent = nullptr);

    static constexpr int kWidth = 320;
    static constexpr int kBottom = 64;
    static constexpr int kRight = 20;

    // Keeps the card at its place in the parent's corner.
    void place();

private:
    void refresh();
    void rebuild();
    QWidget *header(const QString &title, const QString &version);
    QLabel *label(const QString &name, const QString &text, const QString &style = {});

    FrameContext &m_frame;
    updater::UpdateCycle &m_cycle;
    int m_builtStatus = -1;
    QLabel *m_progressText = nullptr;
    QProgressBar *m_bar = nullptr;
};

} // namespace frame
