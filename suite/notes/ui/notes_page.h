#pragma once
// The page of "/notes/:id": sidebar, note list, editor and the panels and windows around
// them, over the one notes store. The id names a library record that only gives the Notes
// file its title; an id that names a note instead opens the page on that note.
#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace frame {
struct FrameContext;
struct RouteMatch;
class AiSettingsStore;
class RecordWriter;
}

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace notes {

class AssistantPanel;
class NoteEditorPanel;
class NoteListView;
class NoteReminders;
class NotesAssistant;
class NotesSidebar;
class NotesStore;
class SearchWindow;
class VersionsPanel;

struct NotesPageOptions
{
    std::function<QDateTime()> clock;            // null: the system clock (UTC)
    QUrl aiBaseUrl;                              // empty: the service's address
};

class NotesPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitleDelayMs = 800;

    NotesPage(frame::FrameContext &frame, NotesStore &store, frame::AiSettingsStore &ai, const frame::RouteMatch &route,
              NotesPageOptions options = {}, QWidget *parent = nullptr);
    ~NotesPage() override;

    NoteEditorPanel *editorPanel() const { return m_editor; }
    NoteListView *list() const { return m_list; }
    NotesSidebar *sidebar() const { return m_sidebar; }
    NoteReminders *reminders() const { return m_reminders; }
    NotesAssistant *assistant() const { return m_assistant; }
    AssistantPanel *assistantPanel() const { return m_assistantPanel; }

    // Menu actions, also used by tests.
    bool exportSelected(const QString &path, bool markdown);
    bool importFile(const QString &path);
    void newNote();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader(const QString &title, bool hasRecord);
    QWidget *buildListColumn();
    void refresh();
    void syncOverlays();
    void showMenu();
    void showContextMenu();
    bool handleKey(QKeyEvent *event);
    QDateTime now() const;

    frame::FrameContext &m_frame;
    NotesStore &m_store;
    frame::AiSettingsStore &m_ai;
    QString m_docId;
    NotesPageOptions m_options;
    frame::RecordWriter *m_writer = nullptr;
    NotesSidebar *m_sidebar = nullptr;
    QWidget *m_listColumn = nullptr;
    QLabel *m_listHeading = nullptr;
    QPushButton *m_sortButton = nullptr;
    QPushButton *m_listNewButton = nullptr;
    QStackedWidget *m_listStack = nullptr;
    QLabel *m_listEmpty = nullptr;
    NoteListView *m_list = nullptr;
    NoteEditorPanel *m_editor = nullptr;
    VersionsPanel *m_versions = nullptr;
    AssistantPanel *m_assistantPanel = nullptr;
    NotesAssistant *m_assistant = nullptr;
    NoteReminders *m_reminders = nullptr;
    QLineEdit *m_fileTitle = nullptr;
    QPushButton *m_statsButton = nullptr;
    QPushButton *m_themeButton = nullptr;
    QPushButton *m_aiButton = nullptr;
    QPushButton *m_moreButton = nullptr;
    QPointer<SearchWindow> m_search;
    QPointer<QWidget> m_settings;
    QPointer<QWidget> m_stats;
    QPointer<QWidget> m_shortcuts;
    QPointer<QWidget> m_contextMenu;
    QString m_settingsKey;
    int m_styledDark = -1;
    bool m_refreshing = false;
};

} // namespace notes
