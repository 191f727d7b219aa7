#pragma once
// The bar above the launcher: the mark, "Documents", and the avatar with its menu.
#include <QWidget>

class QPushButton;
class QToolButton;

namespace frame {

struct FrameContext;

// Ends the session, then has the suite loaded afresh at /login (without the shell, only
// goes there).
void signOutAndReload(FrameContext &frame);

class LauncherChrome : public QWidget
{
    Q_OBJECT
public:
    LauncherChrome(FrameContext &frame, QWidget *parent = nullptr);
    void refresh();

private:
    void showMenu();

    FrameContext &m_frame;
    QPushButton *m_documents;
    QToolButton *m_avatar;
};

} // namespace frame
