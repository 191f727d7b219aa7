#pragma once
// /settings: profile, security, AI access and appearance, one section at a time beside
// a navigation column.
#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace frame {

struct FrameContext;
class AiSettingsStore;

class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    enum Section { Profile, Security, Ai, Appearance };

    SettingsPage(FrameContext &frame, AiSettingsStore &ai, QWidget *parent = nullptr);

    Section section() const { return m_section; }
    void showSection(Section section);

private:
    void build();
    void signOut();

    FrameContext &m_frame;
    AiSettingsStore &m_ai;
    Section m_section = Profile;
    QWidget *m_body = nullptr;
    QButtonGroup *m_nav = nullptr;
    QStackedWidget *m_stack = nullptr;
};

} // namespace frame
