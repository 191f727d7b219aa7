#pragma once
// The rooms column: the rooms in order, a new room, renaming in place, deleting, the
// invitation of the active room and the way to the recordings.
#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace frame {
struct FrameContext;
}

namespace meetings {

class MeetingsStore;

class RoomsColumn : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kLinkCopiedMs = 2500;

    RoomsColumn(frame::FrameContext &frame, MeetingsStore &store, QWidget *parent = nullptr);
    void refresh();
    // "nimbeo://app/join/" + code: the suite's own address of the guest page.
    static QString invitationLink(const QString &code);

Q_SIGNALS:
    void roomChosen(const QString &id);
    void recordingsChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildInvitation();
    void refreshRows();
    void rebuildRows();
    void startNewRoom();
    void finishNewRoom(bool keep);
    void startRename(const QString &roomId, QLabel *name);
    bool canEdit() const;

    frame::FrameContext &m_frame;
    MeetingsStore &m_store;
    QPushButton *m_add;
    QLineEdit *m_newName;
    QVBoxLayout *m_rows;
    QLabel *m_empty;
    QWidget *m_invitation;
    QLabel *m_code;
    QLabel *m_link;
    QPushButton *m_copyLink;
    QPushButton *m_recordings;
    QLineEdit *m_rename = nullptr;
    QString m_renamingId;
    int m_roomCount = -1;
    QStringList m_rowsShape;
};

} // namespace meetings
