#pragma once
// "Rechercher": find over the deck's text boxes, with case and whole-word options, cyclic
// moves that show each match's slide, and "Tout remplacer" as one undoable change.
#include "suite/deck/model/deck_search.h"

#include <QWidget>

namespace frame {
struct FrameContext;
}

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

namespace deck {

class DeckEditor;

class FindPanel : public QWidget
{
    Q_OBJECT
public:
    FindPanel(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent = nullptr);

    // Shows the panel with the search field focused.
    void activate();
    void next();
    void previous();
    // Returns the number of matched elements replaced.
    int replaceAll();
    const QList<SearchMatch> &matches() const { return m_matches; }
    int currentMatch() const { return m_current; }
    void applyLook();

Q_SIGNALS:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    SearchOptions options() const;
    // Searches again; `keepPlace` stays on the same match number where it still exists.
    void research(bool keepPlace);
    void goTo(int match);
    void refreshStatus();

    frame::FrameContext &m_frame;
    DeckEditor &m_editor;
    QLineEdit *m_query;
    QToolButton *m_case;
    QToolButton *m_word;
    QToolButton *m_previous;
    QToolButton *m_next;
    QLabel *m_status;
    QToolButton *m_replaceToggle;
    QWidget *m_replaceRow;
    QLineEdit *m_replacement;
    QPushButton *m_replaceAll;
    QLabel *m_notice;
    QTimer *m_noticeTimer;
    QListWidget *m_list;
    QList<SearchMatch> m_matches;
    int m_current = -1;
};

} // namespace deck
