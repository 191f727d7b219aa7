/*
 * Turns editing commands into changes to the current slide, made through DeckSession::changeSlide,
 * and keeps the slide index, selection and clipboard itself. A typical command reads the live
 * selection, returns false if it doesn't apply, changes the slide and then selects the result.
 * That order matters: setSelection drops ids that are not on the current slide, so new elements
 * can be selected only after they were added. The callbacks capture locals by reference and their
 * results are used straight afterwards, so changeSlide has to run them before it returns.
 */
#include "deck_editor.h"

#include "canvas_math.h"
#include "deck_factories.h"
#include "suite/common/document_theme.h"

#include <QSet>

namespace deck {

DeckEditor::DeckEditor(DeckSession &session, QObject *parent) : QObject(parent), m_session(session)
{
    // Undo or another edit may take selected elements away.
    connect(&m_session, &DeckSession::contentChanged, this, [this] {
        const QStringList before = m_selection;
        // Replaces the stored ids by those still present; the signal goes out only if that removed
        // some.
        m_selection = selection();
        if (before != m_selection)
            Q_EMIT selectionChanged();
    });
}

// Falls back to slide 0 when the deck has shrunk below the stored index. m_current itself stays as
// it is, so it applies again if the slide comes back.
int DeckEditor::currentSlideIndex() const
{
    return m_current >= 0 && m_current < content().slides.size() ? m_current : 0;
}

const DeckSlide &DeckEditor::currentSlide() const { return content().slides[currentSlideIndex()]; }

// With three slides, 7 becomes 2 and -1 becomes 0. The deck must have a slide, as std::clamp needs
// its upper bound to be no less than the lower. The selection is emptied before the first signal,
// so listeners don't see the old slide's ids; both signals are sent even if the index is
// unchanged.
void DeckEditor::setCurrentSlide(int index)
{
    m_current = std::clamp(index, 0, int(content().slides.size()) - 1);
    m_selection.clear();
    Q_EMIT currentSlideChanged(m_current);
    Q_EMIT selectionChanged();
}

// Filters on reading, so callers don't get ids of deleted elements even before the stored list has
// been cleaned. The order of selection is kept.
QStringList DeckEditor::selection() const
{
    const DeckSlide &slide = currentSlide();
    QStringList alive;
    for (const QString &id : m_selection)
        if (slide.indexOf(id) >= 0)
            alive.append(id);
    return alive;
}

QList<SlideElement> DeckEditor::selectedElements() const { return elementops::elementsOf(currentSlide(), selection()); }

void DeckEditor::setSelection(const QStringList &ids)
{
    m_selection = ids;
    // selection() reads m_selection, so the ids are stored first and then reduced to those on the
    // slide. The signal is sent even when nothing changed.
    m_selection = selection();
    Q_EMIT selectionChanged();
}

void DeckEditor::clickElement(const QString &id, bool shift) { setSelection(canvas::clickSelection(selection(), id, shift)); }

void DeckEditor::releaseMarquee(const QRectF &marquee)
{
    setSelection(canvas::marqueeSelection(selection(), currentSlide(), marquee));
}

void DeckEditor::selectAll()
{
    QStringList ids;
    for (const SlideElement &e : currentSlide().elements)
        ids.append(e.id);
    setSelection(ids);
}

// The limits repeat the tests in align(), distribute(), group() and ungroup(), so keep both sides
// in step. Two selected elements allow aligning and grouping but not distributing; a single group
// shows the group block for ungrouping.
EditorAvailability DeckEditor::availability() const
{
    const QList<SlideElement> selected = selectedElements();
    const bool singleGroup = selected.size() == 1 && selected[0].is(elementtype::group);
    EditorAvailability a;
    a.canUndo = m_session.canUndo();
    a.canRedo = m_session.canRedo();
    a.canAlign = selected.size() >= 2;
    a.canDistribute = selected.size() >= 3;
    a.showGroupBlock = a.canAlign || singleGroup;
    a.canGroup = a.canAlign;
    a.canUngroup = singleGroup;
    a.showTextStyle = selected.size() == 1 && selected[0].is(elementtype::text);
    a.canDeleteSlide = content().slides.size() > 1;
    a.canPaste = !m_clipboard.isEmpty();
    return a;
}

QString DeckEditor::appendSelected(SlideElement e)
{
    const QString id = e.id;
    m_session.changeSlide(currentSlideIndex(), [&e](DeckSlide &slide) {
        // Computed inside the change, from the slide that is about to receive the element.
        e.zIndex = elementops::nextZIndex(slide);
        slide.elements.append(e);
    });
    setSelection({id});
    return id;
}

QString DeckEditor::addElement(SlideElement e)
{
    // An id supplied by the caller is kept; a new one is made only when it is empty.
    if (e.id.isEmpty())
        e.id = newDeckId();
    return appendSelected(e);
}

QString DeckEditor::insertTextBox() { return addElement(makeTextBox(content().theme)); }

QString DeckEditor::insertShape(const QString &kind)
{
    return addElement(makeShapeElement(kind, doctheme::documentTheme(content().theme).accent));
}

QString DeckEditor::insertImage(const QString &dataUrl) { return addElement(makeImageElement(dataUrl)); }
QString DeckEditor::insertLine(bool arrow) { return addElement(makeLineElement(arrow)); }
QString DeckEditor::insertTable(int rows, int cols) { return addElement(makeTableElement(rows, cols, 100, 80)); }
QString DeckEditor::insertChart() { return addElement(makeChartElement(100, 80)); }

// Merges at the top level of the element's JSON: keys in fields replace the old values whole,
// nested objects included, and the others stay. Going through fromJson applies the same reading
// rules as loading a deck.
bool DeckEditor::updateElement(const QString &id, const QJsonObject &fields)
{
    return changeElement(id, [&fields](SlideElement &e) {
        QJsonObject merged = e.toJson();
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            merged.insert(it.key(), it.value());
        e = SlideElement::fromJson(merged);
    });
}

bool DeckEditor::changeElement(const QString &id, const std::function<void(SlideElement &)> &f)
{
    // Tested before the session is involved, so an unknown id causes no change. It also guarantees
    // that the lookup in the callback finds an element to dereference.
    if (currentSlide().indexOf(id) < 0)
        return false;
    m_session.changeSlide(currentSlideIndex(), [&](DeckSlide &slide) { f(*slide.element(id)); });
    return true;
}

// Clears the whole selection, even if some selected elements were not among the ids.
void DeckEditor::deleteElements(const QStringList &ids)
{
    m_session.changeSlide(currentSlideIndex(), [&ids](DeckSlide &slide) { elementops::removeElements(slide, ids); });
    setSelection({});
}

void DeckEditor::deleteSelection()
{
    const QStringList ids = selection();
    // An empty selection doesn't reach the session, so no empty edit is made.
    if (!ids.isEmpty())
        deleteElements(ids);
}

void DeckEditor::copy()
{
    const QList<SlideElement> selected = selectedElements();
    // Copying with nothing selected keeps the previous clipboard. The elements are held by value,
    // so they can still be pasted after the originals were deleted or another slide was opened.
    if (!selected.isEmpty())
        m_clipboard = selected;
}

bool DeckEditor::paste()
{
    if (m_clipboard.isEmpty())
        return false;
    QStringList ids;
    m_session.changeSlide(currentSlideIndex(),
                          [&](DeckSlide &slide) { ids = elementops::pasteCopies(slide, m_clipboard); });
    setSelection(ids);
    return true;
}

// Works like copy and paste but leaves m_clipboard alone, so what was copied earlier can still be
// pasted.
bool DeckEditor::duplicate()
{
    const QList<SlideElement> selected = selectedElements();
    if (selected.isEmpty())
        return false;
    QStringList ids;
    m_session.changeSlide(currentSlideIndex(),
                          [&](DeckSlide &slide) { ids = elementops::pasteCopies(slide, selected); });
    setSelection(ids);
    return true;
}

bool DeckEditor::group()
{
    const QStringList ids = selection();
    if (ids.size() < 2)
        return false;
    // Filled in by the callback, because the id of the new group is not known before.
    QString groupId;
    m_session.changeSlide(currentSlideIndex(), [&](DeckSlide &slide) { groupId = elementops::group(slide, ids); });
    setSelection({groupId});
    return true;
}

bool DeckEditor::ungroup()
{
    // These are copies, so selected[0].id stays valid while the callback takes the group out of
    // the slide.
    const QList<SlideElement> selected = selectedElements();
    if (selected.size() != 1 || !selected[0].is(elementtype::group))
        return false;
    QStringList ids;
    m_session.changeSlide(currentSlideIndex(),
                          [&](DeckSlide &slide) { ids = elementops::ungroup(slide, selected[0].id); });
    setSelection(ids);
    return true;
}

bool DeckEditor::align(elementops::Align how)
{
    const QStringList ids = selection();
    if (ids.size() < 2)
        return false;
    m_session.changeSlide(currentSlideIndex(), [&](DeckSlide &slide) { elementops::align(slide, ids, how); });
    return true;
}

bool DeckEditor::distribute(Qt::Orientation orientation)
{
    const QStringList ids = selection();
    if (ids.size() < 3)
        return false;
    m_session.changeSlide(currentSlideIndex(),
                          [&](DeckSlide &slide) { elementops::distribute(slide, ids, orientation); });
    return true;
}

// Needs at least one unlocked element; a selection of locked ones returns false without an edit.
bool DeckEditor::nudge(double dx, double dy)
{
    const QStringList ids = selection();
    const bool anyUnlocked = std::any_of(ids.cbegin(), ids.cend(), [this](const QString &id) {
        const SlideElement *e = currentSlide().element(id);
        return e && !e->locked;
    });
    if (!anyUnlocked)
        return false;
    m_session.changeSlide(currentSlideIndex(), [&](DeckSlide &slide) { elementops::moveBy(slide, ids, dx, dy); });
    return true;
}

// Computes positions without touching the deck; commitDrag() writes them. Dragging an element
// outside the selection moves it alone: with A and B selected, dragging C previews C only and
// leaves the selection as it is.
DragResult DeckEditor::previewDrag(const QString &id, double dx, double dy) const
{
    QStringList ids = selection();
    if (!ids.contains(id))
        ids = {id};
    return dragElements(content().slideSize, currentSlide(), ids, dx, dy);
}

bool DeckEditor::commitDrag(const DragResult &drag)
{
    if (drag.positions.isEmpty())
        return false;
    m_session.changeSlide(currentSlideIndex(), [&drag](DeckSlide &slide) {
        for (SlideElement &e : slide.elements) {
            // Positions are final coordinates, not offsets, so they are assigned. Elements missing
            // from the map stay put, and so do locked ones even if they are in it.
            const auto it = drag.positions.constFind(e.id);
            if (it != drag.positions.constEnd() && !e.locked) {
                e.x = it->x();
                e.y = it->y();
            }
        }
    });
    return true;
}

bool DeckEditor::commitResize(const QString &id, const QRectF &box)
{
    return changeElement(id, [&box](SlideElement &e) { e = canvas::resized(e, box); });
}

bool DeckEditor::commitRotation(const QString &id, double degrees)
{
    const SlideElement *e = currentSlide().element(id);
    if (!e || e->locked)
        return false;
    // The angle replaces the old one and is not added to it: 30 on an element already turned by 20
    // gives 30.
    return changeElement(id, [degrees](SlideElement &el) { el.rotation = degrees; });
}

bool DeckEditor::undo() { return m_session.undo(); }
bool DeckEditor::redo() { return m_session.redo(); }

} // namespace deck
