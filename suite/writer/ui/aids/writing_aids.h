#pragma once
// The writing aids of an open Writer page: the spelling marks and their popup, and the
// header buttons that switch them. They belong to the open page: checking is on each
// time a document is opened.
#include <QObject>

class QToolButton;
class QWidget;

namespace frame {
struct FrameContext;
}

namespace richtext {
class RichTextEditor;
}

namespace writer {

class SpellingMarks;

class WritingAids : public QObject
{
    Q_OBJECT
public:
    WritingAids(frame::FrameContext &frame, richtext::RichTextEditor *editor, QObject *parent = nullptr);

    QList<QWidget *> headerButtons() const;
    SpellingMarks *spelling() const { return m_spelling; }
    void setChecking(bool on);
    void toggleChecking();
    // Opens the popup of the mark at `position`, if there is one.
    bool showIssueAt(int position);
    void retranslate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frame::FrameContext &m_frame;
    richtext::RichTextEditor *m_editor;
    SpellingMarks *m_spelling;
    QToolButton *m_checkButton;
};

}
