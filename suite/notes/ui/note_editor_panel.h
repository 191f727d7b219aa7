#pragma once
// The editor column: title field, info line, note actions, tags, the formatting toolbar
// and the body. The body is written 800 ms after the last change and the title 500 ms
// after the last keystroke; pending writes complete when another note opens or the panel
// goes. Until the user types a title, the first line of the body names the note.
#include "suite/common/richtext/model/block_algorithms.h"

#include <QFrame>
#include <QTimer>
#include <optional>

namespace frame {
struct FrameContext;
}

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QStackedWidget;

namespace notes {

class NoteEditor;
class NotesStore;

class NoteEditorPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kBodyDelayMs = 800;
    static constexpr int kTitleDelayMs = 500;

    NoteEditorPanel(frame::FrameContext &frame, NotesStore &store, QWidget *parent = nullptr);
    ~NoteEditorPanel() override;

    NoteEditor *editor() const { return m_editor; }
    QLineEdit *titleField() const { return m_title; }
    const QString &noteId() const { return m_noteId; }

    // Follows the store: opens the selected note when it changed, redraws the rest.
    void refresh();
    // Loads the stored title and content of the open note again (after a version restore).
    void reload();
    // Writes what is pending now.
    void flush();
    void openTagField();
    void insertImageFromFile();

Q_SIGNALS:
    void versionSaved();
    void versionsToggled();
    void focusToggled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildActions();
    QWidget *buildToolbar();
    void open(const QString &noteId);
    void bodyChanged();
    void writeBody();
    void writeTitle();
    void refreshInfo();
    void refreshTags();
    void showReminderPopup();
    void showColourMenu();
    void showMoreMenu();
    void askLink();
    void applyStyle();

    frame::FrameContext &m_frame;
    NotesStore &m_store;
    QString m_noteId;
    std::optional<richtext::TitleRule> m_titleRule;
    QTimer m_bodyTimer;
    QTimer m_titleTimer;
    bool m_bodyPending = false;
    bool m_titlePending = false;
    QStackedWidget *m_stack = nullptr;
    QLineEdit *m_title = nullptr;
    QLabel *m_info = nullptr;
    QWidget *m_tagRow = nullptr;
    QHBoxLayout *m_tagLayout = nullptr;
    QLineEdit *m_tagField = nullptr;
    QFrame *m_reminderPopup = nullptr;
    QDateTimeEdit *m_reminderEdit = nullptr;
    QPushButton *m_focusButton = nullptr;
    QPushButton *m_pinButton = nullptr;
    QPushButton *m_reminderButton = nullptr;
    QPushButton *m_colourButton = nullptr;
    QPushButton *m_moreButton = nullptr;
    QPushButton *m_historyButton = nullptr;
    NoteEditor *m_editor = nullptr;
    QString m_styleKey;
    QString m_tagsKey;
};

} // namespace notes
