#pragma once
// What the slide editor does to elements, independent of any widget: the current slide,
// the selection, the internal clipboard and every element command. Slide commands are in
// SlideCommands; content, undo and saving in DeckSession.
#include "deck_session.h"
#include "element_commands.h"
#include "snapping.h"

#include <QHash>
#include <QObject>
#include <QStringList>

namespace deck {

// Which commands the ribbon offers for the current selection.
struct EditorAvailability
{
    bool canUndo = false;
    bool canRedo = false;
    bool canAlign = false;      // two or more selected
    bool canDistribute = false; // three or more selected
    bool showGroupBlock = false; // two or more, or a single group
    bool canGroup = false;
    bool canUngroup = false;    // exactly one group selected
    bool showTextStyle = false; // exactly one text element
    bool canDeleteSlide = false;
    bool canPaste = false;
};

class DeckEditor : public QObject
{
    Q_OBJECT
public:
    explicit DeckEditor(DeckSession &session, QObject *parent = nullptr);

    DeckSession &session() { return m_session; }
    const DeckContent &content() const { return m_session.content(); }

    // The slide shown: 0 when the index points past the end.
    int currentSlideIndex() const;
    const DeckSlide &currentSlide() const;
    // Shows that slide and empties the selection.
    void setCurrentSlide(int index);

    // Ids of elements of the current slide; ids that are gone are left out.
    QStringList selection() const;
    QList<SlideElement> selectedElements() const;
    void setSelection(const QStringList &ids);
    void clickElement(const QString &id, bool shift);
    void releaseMarquee(const QRectF &marquee);
    void selectAll();
    EditorAvailability availability() const;

    // Appends e with the next zIndex and selects it; returns its id.
    QString addElement(SlideElement e);
    QString insertTextBox();
    QString insertShape(const QString &kind);
    QString insertImage(const QString &dataUrl);
    QString insertLine(bool arrow);
    QString insertTable(int rows = 3, int cols = 3);
    QString insertChart();
    // Merges the JSON members into the element of that id on the current slide.
    bool updateElement(const QString &id, const QJsonObject &fields);
    bool changeElement(const QString &id, const std::function<void(SlideElement &)> &f);
    void deleteElements(const QStringList &ids);
    void deleteSelection();

    void copy();
    bool paste();
    bool duplicate();
    const QList<SlideElement> &clipboard() const { return m_clipboard; }

    bool group();
    bool ungroup();
    bool align(elementops::Align how);
    bool distribute(Qt::Orientation orientation);

    // Arrow keys: the unlocked selected elements move by dx, dy in one undo step.
    bool nudge(double dx, double dy);
    // What a drag of the selection (or of `id` alone when it is not selected) would do.
    DragResult previewDrag(const QString &id, double dx, double dy) const;
    // Stores the dragged positions in one undo step.
    bool commitDrag(const DragResult &drag);
    bool commitResize(const QString &id, const QRectF &box);
    bool commitRotation(const QString &id, double degrees);

    bool undo();
    bool redo();

Q_SIGNALS:
    void selectionChanged();
    void currentSlideChanged(int index);

private:
    QString appendSelected(SlideElement e);

    DeckSession &m_session;
    int m_current = 0;
    QStringList m_selection;
    QList<SlideElement> m_clipboard;
};

} // namespace deck
