#pragma once
// The launcher's lower half: "Documents récents" beside "Accès rapide", or "Pour
// commencer" while the library is empty.
#include <QWidget>

namespace frame {

struct FrameContext;

class LibrarySections : public QWidget
{
    Q_OBJECT
public:
    LibrarySections(FrameContext &frame, QWidget *parent = nullptr);

private:
    QWidget *recentCard();
    QWidget *quickAccessCard(bool empty);

    FrameContext &m_frame;
};

} // namespace frame
