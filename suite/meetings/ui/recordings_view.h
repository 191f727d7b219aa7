#pragma once
// The recordings of the run: a card each with its thumbnail, length, room, date and size,
// saved as a WebM file or deleted.
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace frame {
struct FrameContext;
}

namespace meetings {

class MeetingsStore;
struct Recording;

class RecordingsView : public QWidget
{
    Q_OBJECT
public:
    RecordingsView(frame::FrameContext &frame, MeetingsStore &store, QWidget *parent = nullptr);
    void refresh();
    // Tests answer the save dialog: it returns the chosen path for a suggested file name.
    void setSaveChooser(std::function<QString(const QString &suggested)> chooser) { m_choose = std::move(chooser); }

private:
    QWidget *card(const Recording &recording);
    void download(const Recording &recording);

    frame::FrameContext &m_frame;
    MeetingsStore &m_store;
    QWidget *m_empty;
    QPushButton *m_joinFirst;
    QWidget *m_gridHost;
    QGridLayout *m_grid;
    std::function<QString(const QString &)> m_choose;
};

} // namespace meetings
