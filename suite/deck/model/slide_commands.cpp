/*
 * Edits the slide list of a DeckContent in place, using zero-based indices. Operations that can
 * refuse check their indices first and return nullopt with the content unchanged. Those that add
 * or remove slides shift the later ones, so the caller should continue from the returned index
 * rather than one it held before.
 */
#include "slide_commands.h"

#include "deck_factories.h"
#include "suite/common/document_theme.h"

#include <algorithm>

namespace deck {

namespace slideops {

void applyTheme(DeckContent &content, const QString &themeId)
{
    const doctheme::DocumentTheme &theme = doctheme::documentTheme(themeId);
    // The id stored is that of the theme actually returned, so it matches the colours applied
    // below.
    content.theme = theme.id;
    for (DeckSlide &slide : content.slides) {
        slide.background = theme.bg;
        for (SlideElement &e : slide.elements) {
            if (e.is(elementtype::text)) {
                e.color = theme.h1;
                if (!theme.headingFont.isEmpty())
                    e.fontFamily = theme.headingFont;
            } else if (e.is(elementtype::shape) && e.fill != QLatin1String("transparent")) {
                e.fill = theme.accent;
            }
        }
    }
}

int insertBlankSlide(DeckContent &content, int index)
{
    // Index -1 inserts at the front, and an index past the end appends.
    const int at = std::clamp(index + 1, 0, int(content.slides.size()));
    content.slides.insert(at, makeSlide(QStringLiteral("blank")));
    return at;
}

int duplicateSlide(DeckContent &content, int index)
{
    // Out of range, nothing is copied and the index is only clamped, so the return value alone
    // does not tell whether a copy was made.
    if (index < 0 || index >= content.slides.size())
        return std::clamp(index, 0, int(content.slides.size()) - 1);
    DeckSlide copy = content.slides[index];
    copy.id = newDeckId();
    // The copy's comments are its own: listed on the copy, and changed there only.
    if (copy.comments)
        for (SlideComment &comment : *copy.comments) {
            comment.id = newDeckId();
            comment.slideId = copy.id;
        }
    content.slides.insert(index + 1, copy);
    return index + 1;
}

std::optional<int> deleteSlide(DeckContent &content, int index, int current)
{
    const int count = content.slides.size();
    if (count <= 1 || index < 0 || index >= count)
        return std::nullopt;
    content.slides.removeAt(index);
    // Deleting a slide before the one shown must not change which slide is shown.
    if (index < current)
        return current - 1;
    // count - 2 is the last index after removal: with four slides, deleting the shown slide 3
    // shows slide 2.
    return std::min(current, count - 2);
}

std::optional<int> deleteSlides(DeckContent &content, QList<int> indices, int current)
{
    // Duplicates must go before the checks and the removal, or one slide listed twice would take a
    // second one with it and distort the count compared below.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    const int count = content.slides.size();
    if (indices.isEmpty() || indices.front() < 0 || indices.back() >= count || indices.size() >= count)
        return std::nullopt;
    int shown = current;
    // Removing from the highest index down keeps the remaining indices valid. With five slides,
    // removing 1 and 3 while 3 is shown first leaves shown at 3, now the former slide 4, and then
    // lowers it to 2, where that slide ends up.
    for (int i = indices.size() - 1; i >= 0; --i) {
        const int index = indices[i];
        content.slides.removeAt(index);
        if (index < shown || (index == shown && shown >= content.slides.size()))
            --shown;
    }
    return std::clamp(shown, 0, int(content.slides.size()) - 1);
}

std::optional<int> moveSlide(DeckContent &content, int from, int to)
{
    const int count = content.slides.size();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return std::nullopt;
    // `to` is the position in the finished list: moving 0 to 2 in A, B, C gives B, C, A.
    content.slides.move(from, to);
    return to;
}

void setLayout(DeckSlide &slide, const QString &layoutId)
{
    slide.layout = layoutId;
    // The previous elements are discarded, while the slide's other fields, such as its background
    // and comments, stay.
    slide.elements = makeLayoutElements(layoutId);
}

void applyTransitionToAll(DeckContent &content, const QString &transition)
{
    for (DeckSlide &slide : content.slides)
        slide.transition = transition;
}

void setSectionTitle(DeckSlide &slide, const QString &text) { slide.sectionTitle = text.trimmed(); }

void appendSlides(DeckContent &content, const QList<DeckSlide> &slides)
{
    // Each slide is taken by value so that its id can be filled in without changing the caller's
    // list. An existing id is kept.
    for (DeckSlide slide : slides) {
        if (slide.id.isEmpty())
            slide.id = newDeckId();
        content.slides.append(slide);
    }
}

} // namespace slideops

} // namespace deck
