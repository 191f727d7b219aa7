#pragma once
// The slide commands of the editor: the slide list, the Design and Transition tabs, the
// notes pane. Each is one undo step and keeps the editor's current slide in step.
#include "deck_editor.h"

namespace deck {

class SlideCommands
{
public:
    explicit SlideCommands(DeckEditor &editor) : m_editor(editor) {}

    // A blank slide after the current one, made current.
    void newSlide();
    void duplicateSlide(int index);
    // Refused when only one slide is left.
    bool deleteSlide(int index);
    // In one undo step; refused when no slide would remain.
    bool deleteSlides(const QList<int> &indices);
    bool moveSlide(int from, int to);
    void setLayout(const QString &layoutId);
    void setBackground(const QString &color);
    void setBackgroundImage(const QString &dataUrl);
    void setTransition(const QString &transition);
    // "Appliquer à toutes": the current slide's transition on every slide.
    void applyTransitionToAll();
    void applyTheme(const QString &themeId);
    // "16:9", "4:3" or "A4"; an unknown preset is ignored.
    bool setFormat(const QString &presetId);
    void setSectionTitle(int index, const QString &text);
    void setNotes(const QString &notes);
    // Appends imported slides in one change.
    void appendSlides(const QList<DeckSlide> &slides);

private:
    DeckSession &session() { return m_editor.session(); }
    int current() const { return m_editor.currentSlideIndex(); }

    DeckEditor &m_editor;
};

} // namespace deck
