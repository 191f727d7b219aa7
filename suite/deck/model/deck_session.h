#pragma once
// One open deck: its content, the undo history, the debounced save into the library
// record, the automatic version after a pause, and the deck's title. Every edit goes
// through changeContent(). Pending work is written when the session ends or flush() is
// called (the page is left or the program quits).
#include "deck_content.h"

#include "suite/common/autosave/autosave.h"

#include <QObject>
#include <functional>

namespace frame {
class DocumentLibrary;
}

namespace deck {

class DeckVersionStore;

class DeckSession : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kSaveDelayMs = 1500;
    static constexpr qint64 kVersionDelayMs = 30000;
    static constexpr int kUndoLimit = 50;

    // A null clock means AutosaveClock::current(). The content is the record's deckContent, or a
    // fresh default content when it has none (or the record does not exist).
    DeckSession(frame::DocumentLibrary &library, DeckVersionStore &versions, QString docId, autosave::AutosaveClock *clock = nullptr,
                QObject *parent = nullptr);

    const QString &docId() const { return m_docId; }
    bool documentExists() const;
    const DeckContent &content() const { return m_content; }

    // f gets a copy of the content to change; the previous content goes on the undo stack.
    void changeContent(const std::function<void(DeckContent &)> &f);
    // changeContent on the one slide; refused when the index is out of range.
    bool changeSlide(int index, const std::function<void(DeckSlide &)> &g);
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    int undoDepth() const { return m_undo.size(); }
    bool undo();
    bool redo();

    const QString &title() const { return m_title; }
    bool titleSetByUser() const { return m_titleSetByUser; }
    // The title field was left or confirmed.
    void commitTitle(const QString &title);
    // "{title} — Nimbeo", "Deck" standing in for an empty or untitled deck.
    QString windowTitle() const;

    autosave::SaveStatus saveStatus() const { return m_save.status(); }
    bool hasPending() const { return m_save.hasPending() || m_version.hasPending(); }
    // A version now, labelled as given or "Version manuelle — " and the time.
    void saveManualVersion(const QString &label = {});
    // The version's content in place of the deck's, as one undoable change.
    bool restoreVersion(const QString &versionId);
    DeckVersionStore &versions() { return m_versions; }
    // Deletes the document (its versions go with it); nothing pending is written after.
    void deleteDocument();

    // Performs everything pending now.
    void flush();

Q_SIGNALS:
    void contentChanged();
    void titleChanged(const QString &title);
    void saveStatusChanged(autosave::SaveStatus status);

private:
    void afterChange(bool restartVersion);
    void applyAutomaticTitle();
    void setTitle(const QString &title);
    autosave::SaveStatus save();
    autosave::SaveStatus saveAutomaticVersion();

    frame::DocumentLibrary &m_library;
    DeckVersionStore &m_versions;
    QString m_docId;
    autosave::AutosaveClock &m_clock;
    DeckContent m_content;
    QList<DeckContent> m_undo;
    QList<DeckContent> m_redo;
    QString m_title;
    bool m_titleSetByUser = false;
    // Last: their final writes read the members above.
    autosave::Autosave m_version;
    autosave::Autosave m_save;
};

} // namespace deck
