#pragma once
// The Deck page of one presentation (/deck/:id): header, ribbon, slide list, canvas,
// notes pane and properties panel around one DeckEditor. Every change goes through the
// editor's session, which saves 1,500 ms after the last one and keeps a version after 30 s.
#include "suite/frame/model/routing/router.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace frame {
struct FrameContext;
class DocumentDrawer;
}

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;

namespace deck {

class DeckEditor;
class DeckSession;
class DeckVersionStore;
class SlideCommands;

class DeckRibbon;
class CommentsPanel;
class FindPanel;
class VersionsPanel;
class SlideSorter;
class PresenterView;
class PropertiesPanel;
class ShortcutsDialog;
class SlideCanvas;
class SlideList;
class SlideShow;
using TextSource = std::function<QString(QStringView key)>;

class DeckPage : public QWidget
{
    Q_OBJECT
public:
    DeckPage(frame::FrameContext &frame, DeckVersionStore &versions, const frame::RouteMatch &route, QWidget *parent = nullptr);
    ~DeckPage() override;

    // Null when the address names no deck.
    DeckEditor *editor() const { return m_editor.get(); }
    DeckSession *session() const { return m_session.get(); }
    SlideCommands *slides() const { return m_slides.get(); }
    SlideCanvas *canvas() const { return m_canvas; }
    SlideList *slideList() const { return m_slideList; }
    bool focusMode() const { return m_focus; }
    void setFocusMode(bool on);
    void setNotesShown(bool shown);
    // "Raccourcis clavier", shown or hidden.
    void toggleShortcuts();
    // The show from the current slide; the speaker's view beside it.
    void startShow();
    void openPresenter();
    // "Vue trieuse" in place of the editor's body, or back.
    void toggleSorter();
    void openFind();
    void openComments();
    void openVersions();
    // Back to the properties in the right column.
    void closeSidePanel();
    SlideSorter *sorter() const { return m_sorter; }
    FindPanel *findPanel() const { return m_find; }
    CommentsPanel *commentsPanel() const { return m_commentsPanel; }
    VersionsPanel *versionsPanel() const { return m_versionsPanel; }
    // Null while closed.
    SlideShow *slideShow() const;
    PresenterView *presenter() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildNotes();
    QToolButton *headerButton(const QString &icon, const QString &tip, bool soon);
    void applyLook();
    void refreshSaveState();
    void refreshTitle();
    void refreshNotes();
    void refreshComments();
    void showSidePanel(QWidget *panel);
    bool handleKey(QKeyEvent *event);
    void chooseImage(const std::function<void(const QString &dataUrl)> &use);
    void deleteDeck();
    TextSource showText() const;
    QString tr(const char16_t *key) const;

    frame::FrameContext &m_frame;
    QString m_id;
    std::unique_ptr<DeckSession> m_session;
    std::unique_ptr<DeckEditor> m_editor;
    std::unique_ptr<SlideCommands> m_slides;
    frame::DocumentDrawer *m_drawer = nullptr;
    QWidget *m_header = nullptr;
    DeckRibbon *m_ribbon = nullptr;
    SlideList *m_slideList = nullptr;
    SlideCanvas *m_canvas = nullptr;
    QWidget *m_notes = nullptr;
    QPlainTextEdit *m_notesEdit = nullptr;
    PropertiesPanel *m_properties = nullptr;
    QStackedWidget *m_views = nullptr;
    SlideSorter *m_sorter = nullptr;
    FindPanel *m_find = nullptr;
    CommentsPanel *m_commentsPanel = nullptr;
    VersionsPanel *m_versionsPanel = nullptr;
    // The panel shown in the right column instead of the properties; null: none.
    QWidget *m_side = nullptr;
    QLineEdit *m_title = nullptr;
    QLabel *m_saveState = nullptr;
    QToolButton *m_comments = nullptr;
    QPointer<ShortcutsDialog> m_shortcuts;
    QPointer<SlideShow> m_show;
    QPointer<PresenterView> m_presenter;
    bool m_focus = false;
    bool m_notesShown = false;
};

} // namespace deck
