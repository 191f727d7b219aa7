#pragma once
// The five tabs of commands above the canvas: Accueil, Insertion, Conception, Transition,
// Affichage. Commands of later features are shown disabled with a "Bientôt" tooltip.
#include <QWidget>

struct FrameContext;
class DeckEditor;
class SlideCommands;
class QHBoxLayout;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace deck {

class DeckRibbon : public QWidget
{
    Q_OBJECT
public:
    DeckRibbon(FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent = nullptr);

    void refresh();
    void setCurrentTab(int index);

Q_SIGNALS:
    void imageRequested();
    void backgroundImageRequested();
    void zoomChosen(int percent);
    void gridToggled(bool shown);
    void notesToggled(bool shown);
    void shortcutsRequested();

private:
    QWidget *page(QHBoxLayout **row);
    QToolButton *button(const QString &icon, const QString &tip, const QString &name, const QString &text = {});
    QToolButton *soon(const QString &icon, const QString &tip, const QString &text = {});
    QWidget *separator();
    void buildHome();
    void buildInsert();
    void buildDesign();
    void buildTransition();
    void buildView();
    void refreshHome();
    void refreshDesign();
    QString tr(const char16_t *key) const;

    FrameContext &m_frame;
    DeckEditor &m_editor;
    SlideCommands &m_slides;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    QHBoxLayout *m_homeRow = nullptr;
    QWidget *m_homeDynamic = nullptr;
    QString m_homeKey;
    QToolButton *m_undo = nullptr;
    QToolButton *m_redo = nullptr;
    QList<QToolButton *> m_formatButtons;
    QList<QToolButton *> m_transitionButtons;
};

} // namespace deck
