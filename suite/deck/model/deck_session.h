#pragma once
// One open deck: its content, the undo history, the debounced save into the library
// record, the automatic version after a pause, and the deck's title. Every edit goes
// through changeContent(). Pending work is written when the session ends or flush() is
// called (the page is left or the program quits).
#include "deck_content.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

class DocumentLibrary;
class DeckVersionStore;

// Time source of the session's timers; tests move it by hand.
class DeckClock
{
public:
    virtual ~DeckClock() = default;
    virtual qint64 nowMs() const = 0;
};

class SystemDeckClock final : public DeckClock
{
public:
    qint64 nowMs() const override;
};

enum class DeckSaveStatus {
    Saved,
    Saving,
    Failed,  // the storage refused the write; the next save tries again
    Missing, // the document does not exist: nothing is ever written
};

class DeckSession : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kSaveDelayMs = 1500;
    static constexpr qint64 kVersionDelayMs = 30000;
    static constexpr int kUndoLimit = 50;

    // A null clock means the system clock. The content is the record's deckContent, or a
    // fresh default content when it has none (or the record does not exist).
    DeckSession(DocumentLibrary &library, DeckVersionStore &versions, QString docId, DeckClock *clock = nullptr,
                QObject *parent = nullptr);
    ~DeckSession() override;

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

    DeckSaveStatus saveStatus() const { return m_status; }
    // A version now, with a given label or the time ("Sauvegarder une version").
    void saveManualVersion(const QString &label = {});
    // Deletes the document (its versions go with it); nothing pending is written after.
    void deleteDocument();

    // When the next pending save or version is due, in clock time.
    std::optional<qint64> nextDueMs() const;
    // Performs what is due by the clock.
    void runDue();
    // Performs everything pending now.
    void flush();

Q_SIGNALS:
    void contentChanged();
    void titleChanged(const QString &title);
    void saveStatusChanged(DeckSaveStatus status);

private:
    void afterChange(bool restartVersion);
    void applyAutomaticTitle();
    void setTitle(const QString &title);
    void save();
    void saveAutomaticVersion();
    void setStatus(DeckSaveStatus status);
    void schedule();

    DocumentLibrary &m_library;
    DeckVersionStore &m_versions;
    QString m_docId;
    SystemDeckClock m_systemClock;
    DeckClock *m_clock;
    DeckContent m_content;
    QList<DeckContent> m_undo;
    QList<DeckContent> m_redo;
    QString m_title;
    bool m_titleSetByUser = false;
    DeckSaveStatus m_status = DeckSaveStatus::Saved;
    std::optional<qint64> m_saveDue;
    std::optional<qint64> m_versionDue;
    QTimer m_timer;
};
