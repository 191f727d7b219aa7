/*
 * Turns editor commands into changes made through the session: edits of the slide list or the
 * whole deck go through changeContent, edits of one slide through changeSlide. The slideops
 * functions do most of the actual work on the data. Commands that insert, duplicate, delete or
 * move slides set the editor's current slide only after the change, because the index must refer
 * to the new list.
 */
#include "slide_commands_editor.h"

#include "slide_commands.h"

namespace deck {

void SlideCommands::newSlide()
{
    int at = 0;
    // The lambda captures by reference so that the index of the inserted slide gets out of the
    // change and can be selected below.
    session().changeContent([&](DeckContent &c) { at = slideops::insertBlankSlide(c, current()); });
    m_editor.setCurrentSlide(at);
}

void SlideCommands::duplicateSlide(int index)
{
    int at = 0;
    session().changeContent([&](DeckContent &c) { at = slideops::duplicateSlide(c, index); });
    m_editor.setCurrentSlide(at);
}

bool SlideCommands::deleteSlide(int index)
{
    // The deletion is tried on a copy first, so a refused one returns before the session is asked
    // for any change.
    DeckContent probe = m_editor.content();
    if (!slideops::deleteSlide(probe, index, current()))
        return false;
    std::optional<int> show;
    // Read before the change, so the real deletion starts from the same shown slide as the trial
    // run.
    const int shown = current();
    session().changeContent([&](DeckContent &c) { show = slideops::deleteSlide(c, index, shown); });
    m_editor.setCurrentSlide(show.value_or(0));
    return true;
}

bool SlideCommands::deleteSlides(const QList<int> &indices)
{
    DeckContent probe = m_editor.content();
    if (!slideops::deleteSlides(probe, indices, current()))
        return false;
    std::optional<int> show;
    const int shown = current();
    session().changeContent([&](DeckContent &c) { show = slideops::deleteSlides(c, indices, shown); });
    m_editor.setCurrentSlide(show.value_or(0));
    return true;
}

bool SlideCommands::moveSlide(int from, int to)
{
    const int count = m_editor.content().slides.size();
    // With 3 slides both indices must lie in 0 to 2; a move onto itself is refused too, so it
    // makes no change.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;
    session().changeContent([&](DeckContent &c) { slideops::moveSlide(c, from, to); });
    m_editor.setCurrentSlide(to);
    return true;
}

void SlideCommands::setLayout(const QString &layoutId)
{
    session().changeSlide(current(), [&](DeckSlide &s) { slideops::setLayout(s, layoutId); });
    m_editor.setSelection({});
}

void SlideCommands::setBackground(const QString &color)
{
    session().changeSlide(current(), [&](DeckSlide &s) { s.background = color; });
}

void SlideCommands::setBackgroundImage(const QString &dataUrl)
{
    session().changeSlide(current(), [&](DeckSlide &s) { s.backgroundImage = dataUrl; });
}

void SlideCommands::setTransition(const QString &transition)
{
    session().changeSlide(current(), [&](DeckSlide &s) { s.transition = transition; });
}

void SlideCommands::applyTransitionToAll()
{
    // Copied before the change, so the lambda does not read the current slide while the slides are
    // being rewritten.
    const QString transition = m_editor.currentSlide().transition;
    session().changeContent([&](DeckContent &c) { slideops::applyTransitionToAll(c, transition); });
}

void SlideCommands::applyTheme(const QString &themeId)
{
    session().changeContent([&](DeckContent &c) { slideops::applyTheme(c, themeId); });
}

bool SlideCommands::setFormat(const QString &presetId)
{
    // The id must match a preset exactly; without a match the session is never touched.
    for (const SlideSizePreset &preset : slideSizePresets()) {
        if (preset.id == presetId) {
            session().changeContent([&](DeckContent &c) { c.slideSize = preset.size; });
            return true;
        }
    }
    return false;
}

void SlideCommands::setSectionTitle(int index, const QString &text)
{
    session().changeSlide(index, [&](DeckSlide &s) { slideops::setSectionTitle(s, text); });
}

void SlideCommands::setNotes(const QString &notes)
{
    session().changeSlide(current(), [&](DeckSlide &s) { s.notes = notes; });
}

void SlideCommands::appendSlides(const QList<DeckSlide> &slides)
{
    // An empty list makes no change at all. The current slide stays where it is in either case.
    if (!slides.isEmpty())
        session().changeContent([&](DeckContent &c) { slideops::appendSlides(c, slides); });
}

} // namespace deck
