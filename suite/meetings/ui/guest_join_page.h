#pragma once
// /join and /join/:code: joining a meeting by its code, as a guest or with an account.
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace frame {
struct FrameContext;
struct RouteMatch;
}

namespace meetings {

class CameraPreview;
class MediaDevices;
class MeetingServer;
class MeetingsStore;

class GuestJoinPage : public QWidget
{
    Q_OBJECT
public:
    // devices null: the machine's.
    GuestJoinPage(frame::FrameContext &frame, MeetingsStore &store, const frame::RouteMatch &route, const MeetingServer &server,
                  MediaDevices *devices = nullptr, QWidget *parent = nullptr);
    ~GuestJoinPage() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void submit();
    void showError(const QString &text);

    frame::FrameContext &m_frame;
    MeetingsStore &m_store;
    std::unique_ptr<MediaDevices> m_ownDevices;
    CameraPreview *m_preview;
    QLineEdit *m_code;
    QLineEdit *m_firstName;
    QLabel *m_error;
    QPushButton *m_join;
};

} // namespace meetings
