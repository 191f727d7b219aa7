#pragma once
// "vellum-deck-versions": saved copies of decks' content, all decks in one list, oldest
// first. Each deck keeps at most 50; when a deck has more, its oldest automatic version
// goes first, and only a deck without automatic versions loses its oldest manual one.
// Versions of a deck that leaves the library go with it.
#include "suite/frame/model/library/library_change.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QJsonObject>
#include <QList>
#include <QSet>

namespace frame {
class DocumentLibrary;
}

namespace deck {

struct DeckVersion
{
    QString id;
    QString docId;
    qint64 timestamp = 0; // ms since the epoch
    QString label;
    QJsonObject data; // the whole deckContent
    bool automatic = false;
    QJsonObject extra;

    QJsonObject toJson() const;
    static DeckVersion fromJson(const QJsonObject &object);
};

struct DeckVersionsState
{
    QList<DeckVersion> versions;
    QJsonObject extra;

    QJsonObject toJson() const;
    static DeckVersionsState fromJson(const QJsonObject &object);
};

class DeckVersionStore : public frame::PersistedStore<DeckVersionsState>
{
public:
    static constexpr int kPerDeck = 50;

    // With a library, the versions of a deck that leaves it are deleted too.
    explicit DeckVersionStore(frame::KeyValueStore *kv, frame::DocumentLibrary *library = nullptr);

    // Restores the saved versions and notes which decks the library holds now; the
    // library is restored first.
    void restore();

    // An empty label takes the saving time as a French local date and time.
    DeckVersion saveVersion(const QString &docId, const QJsonObject &data, const QString &label = {},
                            bool automatic = false, qint64 nowMs = -1);
    // That deck's versions, newest first.
    QList<DeckVersion> getVersions(const QString &docId) const;
    void deleteVersion(const QString &id);
    void deleteVersionsOf(const QString &docId);

    // "15/12/2026 14:05:09" in local time.
    static QString defaultLabel(qint64 ms);

private:
    void libraryChanged(const frame::LibraryChange &change);

    frame::DocumentLibrary *m_library;
    QSet<QString> m_knownDecks;
};

} // namespace deck
