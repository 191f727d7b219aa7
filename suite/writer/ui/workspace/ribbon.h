#pragma once
// The six-tab ribbon above the page: Accueil, Insertion, Conception, Affichage, Dessin and
// Révision, with the zoom at its right end. Only the Home tab is built with the page; the
// others are built the first time they are shown. Buttons never take the focus, so the editor
// keeps its selection. Editing commands go straight to the editor; what belongs to the
// page (settings, modes, panels) is asked for through signals.
#include "suite/writer/model/page_settings.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class Ribbon : public QWidget
{
    Q_OBJECT
public:
    static QStringList tabNames();

    Ribbon(richtext::RichTextEditor *editor, QWidget *parent = nullptr);

    void setCurrentTab(int index);
    int currentTab() const;
    // The tab's tools, built now if the tab has never been shown.
    QWidget *tabPage(int index);
    void setSettings(const PageSettings &settings);
    void setDark(bool dark);
    // Follows the caret: undo and redo, marks, the style, font and size lists.
    void refresh();
    void setLocked(bool locked);
    QLineEdit *lockPasswordField();
    void setTracking(bool on);
    QComboBox *zoomBox() const { return m_zoom; }

Q_SIGNALS:
    void settingsEdited(const writer::PageSettings &settings);
    void zoomChosen(int percent);
    void linkRequested();
    void rulerToggled(bool on);
    void lineNumbersToggled(bool on);
    void marksToggled(bool on);
    void goalChanged(int goal);
    void layoutPanelToggled();
    void lockClicked();
    void authorEdited(const QString &name);
    void trackingToggled();
    void changesPanelToggled();
    void spellingToggled();
    void findRequested();
    // A reference tool of the page: equation, citations, bookmark, bookmarks, contents, mindMap.
    void toolRequested(const QString &tool);

private:
    QToolButton *button(const QString &icon, const QString &title, const QString &label = {});
    QToolButton *soon(const QString &icon, const QString &title, const QString &label = {});
    // A button that asks the page for one of its reference tools.
    QToolButton *tool(const QString &icon, const QString &title, const char *id, const QString &label = {});
    QWidget *group(const QString &label, const QList<QWidget *> &widgets) { return rowsGroup(label, {widgets}); }
    // Tools in rows, one above the other, over the group's label.
    QColor iconColour() const;
    QWidget *rowsGroup(const QString &label, const QList<QList<QWidget *>> &rows);
    QWidget *buildHome();
    QWidget *buildInsert();
    QWidget *buildDesign();
    QWidget *buildView();
    QWidget *buildDraw();
    QWidget *buildReview();
    QWidget *buildTab(int index);
    QWidget *tab(const QList<QWidget *> &groups);
    QToolButton *colourButton(const QString &icon, const QString &title, bool highlight);
    void editSettings(const std::function<void(PageSettings &)> &change);

    richtext::RichTextEditor *m_editor;
    PageSettings m_settings;
    bool m_dark = false;
    bool m_styled = false;
    QList<QToolButton *> m_tabs;
    QStackedWidget *m_stack;
    QList<QWidget *> m_pages; // one a tab, null until built
    bool m_locked = false;
    QComboBox *m_zoom;
    QComboBox *m_style = nullptr;
    QComboBox *m_font = nullptr;
    QComboBox *m_size = nullptr;
    QToolButton *m_undo = nullptr;
    QToolButton *m_redo = nullptr;
    QToolButton *m_dropCap = nullptr;
    QToolButton *m_lock = nullptr;
    QLineEdit *m_password = nullptr;
    QToolButton *m_tracking = nullptr;
    bool m_trackingOn = false;
    QHash<QString, QToolButton *> m_markButtons;
    QHash<QString, QToolButton *> m_alignButtons;
    QList<QToolButton *> m_orientation;
    QList<QToolButton *> m_columns;
    QComboBox *m_paper = nullptr;
    QComboBox *m_grid = nullptr;
    QToolButton *m_themeButton = nullptr;
};

} // namespace writer
