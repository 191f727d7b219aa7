#pragma once
// "Commentaires": the current slide's comments with their replies; add, reply, resolve
// or reopen, delete. Each action is one saved, undoable change of the slide.
#include <QWidget>
#include <functional>

namespace frame {
struct FrameContext;
}

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace deck {

class DeckEditor;
struct DeckSlide;
struct SlideComment;

class CommentsPanel : public QWidget
{
    Q_OBJECT
public:
    CommentsPanel(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent = nullptr);

    void activate();
    // Rebuilds the list from the current slide (ages included).
    void refresh();
    void applyLook();

Q_SIGNALS:
    void closeRequested();

private:
    QWidget *buildCard(const SlideComment &comment);
    void send();
    void change(const std::function<bool(DeckSlide &)> &edit);
    QString tr(const char16_t *key) const;

    frame::FrameContext &m_frame;
    DeckEditor &m_editor;
    QLabel *m_title;
    QScrollArea *m_scroll;
    QWidget *m_body;
    QVBoxLayout *m_cards;
    QPlainTextEdit *m_input;
    QString m_replyingTo;
};

} // namespace deck
