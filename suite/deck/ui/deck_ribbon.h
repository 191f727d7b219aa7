#pragma once
// The five tabs of commands above the canvas: Accueil, Insertion, Conception, Transition,
// Affichage. Commands of later features are shown disabled with a "Bientôt" tooltip.
#include <QWidget>

namespace frame {
struct FrameContext;
}

class QHBoxLayout;
class QStackedWidget;
class QToolButton;

namespace deck {

class DeckEditor;
class SlideCommands;
struct SlideElement;

class DeckRibbon : public QWidget
{
    Q_OBJECT
public:
    DeckRibbon(frame::FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent = nullptr);

    void refresh();
    void setCurrentTab(int index);
    int currentTab() const;
    // Colours of the light or dark look.
    void applyLook();

Q_SIGNALS:
    void imageRequested();
    void backgroundImageRequested();
    void zoomChosen(int percent);
    void gridToggled(bool shown);
    void notesToggled(bool shown);
    void shortcutsRequested();
    void presentRequested();
    void sorterRequested();
    void findRequested();

private:
    // A new tab page; its groups are added left to right.
    QHBoxLayout *page();
    // Widgets in a row over a small caption, after a separator unless the row is empty.
    void addGroup(QHBoxLayout *row, const QString &caption, const QList<QWidget *> &widgets);
    QToolButton *button(const QString &icon, const QString &tip, const QString &name, const QString &text = {});
    // A larger icon over its label.
    QToolButton *tall(const QString &icon, const QString &tip, const QString &name, const QString &text);
    // Disabled, its tooltip saying the feature is still to come.
    QToolButton *soon(QToolButton *button);
    void addTextStyle(QHBoxLayout *row, const SlideElement &element);
    void buildHome();
    void buildInsert();
    void buildDesign();
    void buildTransition();
    void buildView();
    void refreshHome();
    void refreshDesign();
    QString tr(const char16_t *key) const;

    frame::FrameContext &m_frame;
    DeckEditor &m_editor;
    SlideCommands &m_slides;
    QList<QToolButton *> m_tabs;
    QStackedWidget *m_pages;
    QWidget *m_homeDynamic = nullptr;
    QString m_homeKey;
    QToolButton *m_undo = nullptr;
    QToolButton *m_redo = nullptr;
    QList<QToolButton *> m_formatButtons;
    QList<QToolButton *> m_transitionButtons;
};

} // namespace deck
