/*
 * Holds one deck in memory and carries its changes to the library record and the version store
 * through two delayed writers. An edit replaces the content, keeps the old one for undo and ends
 * in afterChange(), which schedules the writes and tells listeners. save() and
 * saveAutomaticVersion() run later and read the members as they stand then, so several quick edits
 * can share one write. Until a title is chosen, it is taken from the first slide's first text
 * element.
 */
#include "deck_session.h"

#include "deck_factories.h"
#include "deck_versions.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/common/soft_assert.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QLoggingCategory>

namespace deck {

Q_LOGGING_CATEGORY(lcDeckSession, "nimbeo.deck")

using namespace Qt::StringLiterals;

namespace {

bool untitled(const QString &title) { return title.isEmpty() || title == "Sans titre"_L1; }

} // namespace

DeckSession::DeckSession(frame::DocumentLibrary &library, DeckVersionStore &versions, QString docId, autosave::AutosaveClock *clock,
                         QObject *parent)
    : QObject(parent), m_library(library), m_versions(versions), m_docId(std::move(docId)),
      m_clock(clock ? *clock : autosave::AutosaveClock::current()),
      m_version(kVersionDelayMs, [this] { return saveAutomaticVersion(); }, autosave::Autosave::kNoMaxWait, &m_clock),
      m_save(kSaveDelayMs, [this] { return save(); }, autosave::Autosave::kMaxWaitMs, &m_clock)
{
    connect(&m_save, &autosave::Autosave::statusChanged, this, &DeckSession::saveStatusChanged);

    const std::optional<frame::SuiteDocument> doc = m_library.getDoc(m_docId);
    const QJsonValue stored = doc ? doc->field("deckContent"_L1) : QJsonValue();
    m_content = stored.isObject() ? DeckContent::fromJson(stored.toObject()) : makeDefaultDeckContent();
    if (doc) {
        m_title = doc->title;
        // A stored title other than empty or "Sans titre" counts as the user's choice, even when
        // an earlier session took it from a slide.
        m_titleSetByUser = !untitled(m_title);
    } else {
        // There is no record to write to. commitTitle() also reads this status and then changes
        // the title in memory only.
        m_save.markMissing();
        m_version.markMissing();
    }
    // Comes last because it needs the content, the title and the flag set above.
    applyAutomaticTitle();
}

bool DeckSession::documentExists() const { return m_library.getDoc(m_docId).has_value(); }

void DeckSession::changeContent(const std::function<void(DeckContent &)> &f)
{
    // f works on a copy, so if it throws, the content and both stacks are still as they were.
    DeckContent next = m_content;
    f(next);
    m_undo.append(std::move(m_content));
    if (m_undo.size() > kUndoLimit)
        m_undo.removeFirst();
    // The undone states no longer follow from the new content, so they cannot be redone.
    m_redo.clear();
    m_content = std::move(next);
    afterChange(true);
}

bool DeckSession::changeSlide(int index, const std::function<void(DeckSlide &)> &g)
{
    NIMBEO_CHECK(index >= 0 && index < m_content.slides.size(), return false);
    changeContent([&](DeckContent &content) { g(content.slides[index]); });
    return true;
}

bool DeckSession::undo()
{
    if (m_undo.isEmpty())
        return false;
    // The redo stack needs no limit of its own: its entries come off m_undo, and changeContent()
    // clears it.
    m_redo.append(std::move(m_content));
    m_content = m_undo.takeLast();
    afterChange(false);
    return true;
}

bool DeckSession::redo()
{
    if (m_redo.isEmpty())
        return false;
    m_undo.append(std::move(m_content));
    if (m_undo.size() > kUndoLimit)
        m_undo.removeFirst();
    m_content = m_redo.takeLast();
    afterChange(false);
    return true;
}

// undo() and redo() pass false: the content is saved, but the wait for an automatic version is not
// started again.
void DeckSession::afterChange(bool restartVersion)
{
    m_save.schedule();
    if (restartVersion)
        m_version.schedule();
    Q_EMIT contentChanged();
    applyAutomaticTitle();
}

void DeckSession::applyAutomaticTitle()
{
    // Once a text has become the title, m_title is no longer untitled, so later edits of that text
    // leave it alone.
    if (m_titleSetByUser || !untitled(m_title) || m_content.slides.isEmpty())
        return;
    for (const SlideElement &e : m_content.slides.first().elements) {
        if (!e.is(elementtype::text))
            continue;
        const QString title = e.content.trimmed().left(80);
        if (!title.isEmpty()) {
            setTitle(title);
            if (documentExists())
                m_library.updateDoc(m_docId, {{u"title"_s, title}});
        }
        // Only the first text element counts. When it is blank the later ones are not tried, and
        // the next change looks again.
        return;
    }
}

void DeckSession::commitTitle(const QString &title)
{
    // Set even for an empty title, so clearing the field also stops automatic titles for this
    // session.
    m_titleSetByUser = true;
    setTitle(title);
    if (m_save.status() == autosave::SaveStatus::Missing || !documentExists())
        return;
    m_library.updateDoc(m_docId, {{u"title"_s, title}});
    m_save.schedule();
}

QString DeckSession::windowTitle() const
{
    return (untitled(m_title) ? u"Deck"_s : m_title) + u" — Nimbeo"_s;
}

void DeckSession::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    Q_EMIT titleChanged(m_title);
}

void DeckSession::saveManualVersion(const QString &label)
{
    if (!documentExists())
        return;
    // One reading of the clock serves both the label and the timestamp, so the two agree.
    const qint64 now = m_clock.nowMs();
    const QString shown = label.trimmed().isEmpty() ? QStringLiteral("Version manuelle — ") + DeckVersionStore::defaultLabel(now) : label.trimmed();
    m_versions.saveVersion(m_docId, m_content.toJson(), shown, false, now);
}

bool DeckSession::restoreVersion(const QString &versionId)
{
    // The search covers this deck's versions only, so the id of another deck's version is refused.
    for (const DeckVersion &v : m_versions.getVersions(m_docId))
        if (v.id == versionId) {
            const DeckContent restored = DeckContent::fromJson(v.data);
            changeContent([&](DeckContent &c) { c = restored; });
            return true;
        }
    return false;
}

void DeckSession::deleteDocument()
{
    // Both writers are stopped before the record goes, so that a pending save does not run against
    // a deleted document.
    m_save.markMissing();
    m_version.markMissing();
    m_library.deleteDoc(m_docId);
    // A store tied to the library may have dropped these already; then this call finds nothing and
    // changes nothing.
    m_versions.deleteVersionsOf(m_docId);
}

void DeckSession::flush()
{
    m_save.flush();
    m_version.flush();
}

autosave::SaveStatus DeckSession::save()
{
    if (!documentExists())
        return autosave::SaveStatus::Missing; // deleted elsewhere meanwhile, or never there
    try {
        // Title and content go in one update, so the record does not get one without the other.
        m_library.updateDoc(m_docId, {{u"title"_s, m_title}, {u"deckContent"_s, m_content.toJson()}});
        return autosave::SaveStatus::Saved;
    } catch (const frame::StorageError &error) {
        qCWarning(lcDeckSession) << "Could not save deck" << m_docId << error.what();
        return autosave::SaveStatus::Failed;
    }
}

autosave::SaveStatus DeckSession::saveAutomaticVersion()
{
    if (!documentExists())
        return autosave::SaveStatus::Missing;
    try {
        // The empty label makes the store use the time, and true marks the version as one that
        // goes before manual ones at the limit.
        m_versions.saveVersion(m_docId, m_content.toJson(), {}, true, m_clock.nowMs());
        return autosave::SaveStatus::Saved;
    } catch (const frame::StorageError &error) {
        qCWarning(lcDeckSession) << "Could not save a version of deck" << m_docId << error.what();
        return autosave::SaveStatus::Failed;
    }
}

} // namespace deck
