/*
 * Declares the page widget that joins sidebar, message view and composer and refreshes them from
 * the store and session it is given.
 */
#pragma once
// /chat: the assistant chat with its conversation list, messages and input bar.
#include <QWidget>

namespace frame {
class AiSettingsStore;
struct FrameContext;
struct RouteMatch;
}
class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace chat {

class ChatComposer;
class ChatMessageView;
class ChatSession;
class ChatSidebar;
class ChatStore;

class ChatPage : public QWidget
{
    Q_OBJECT
public:
    ChatPage(frame::FrameContext &frame, ChatStore &store, ChatSession &session, frame::AiSettingsStore &settings,
             QWidget *parent = nullptr);

private:
    QWidget *buildHeader();
    QWidget *buildWelcome();
    void refresh();
    void applyLook();

    // The references are borrowed and must outlive the page; the widgets below are held by the
    // page's layouts and go with it.
    frame::FrameContext &m_frame;
    ChatStore &m_store;
    ChatSession &m_session;
    frame::AiSettingsStore &m_settings;
    ChatSidebar *m_sidebar;
    QStackedWidget *m_main;
    QLabel *m_title;
    ChatMessageView *m_messages;
    ChatComposer *m_composer;
    QComboBox *m_model;
    QToolButton *m_themeButton;
};

} // namespace chat
