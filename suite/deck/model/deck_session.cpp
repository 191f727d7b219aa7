/*
 * Holds an open deck in memory and writes it out late. Edits, undo and redo end in afterChange(),
 * which sets m_saveDue and m_versionDue; schedule() then arms one single-shot timer for the
 * earlier of them. The timer calls runDue(), which writes what is due and arms the timer again for
 * what remains. Once the status is Missing, changes no longer schedule any write.
 */
#include "deck_session.h"

#include "deck_factories.h"
#include "deck_versions.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDeckSession, "nimbeo.deck")

using namespace Qt::StringLiterals;

namespace {

// A title equal to the placeholder counts as no title, so an automatic one may replace it.
bool untitled(const QString &title) { return title.isEmpty() || title == "Sans titre"_L1; }

} // namespace

qint64 SystemDeckClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

// The library, the version store and a given clock are not owned and must outlive the session,
// because the destructor still uses them.
DeckSession::DeckSession(DocumentLibrary &library, DeckVersionStore &versions, QString docId, DeckClock *clock,
                         QObject *parent)
    : QObject(parent), m_library(library), m_versions(versions), m_docId(std::move(docId)),
      m_clock(clock ? clock : &m_systemClock)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DeckSession::runDue);

    const std::optional<SuiteDocument> doc = m_library.getDoc(m_docId);
    const QJsonValue stored = doc ? doc->field("deckContent"_L1) : QJsonValue();
    // A missing or non-object value gives the default content, which is not scheduled for saving
    // here; it reaches the record with the next save.
    m_content = stored.isObject() ? DeckContent::fromJson(stored.toObject()) : makeDefaultDeckContent();
    if (doc) {
        m_title = doc->title;
        m_titleSetByUser = !untitled(m_title);
    } else {
        m_status = DeckSaveStatus::Missing;
    }
    // Nobody can be connected to titleChanged yet, so the owner reads title() after construction.
    applyAutomaticTitle();
}

DeckSession::~DeckSession()
{
    // Leaving the page never loses an edit or a due version.
    flush();
}

bool DeckSession::documentExists() const { return m_library.getDoc(m_docId).has_value(); }

void DeckSession::changeContent(const std::function<void(DeckContent &)> &f)
{
    // f works on a copy before the history is touched, so if it throws, content and undo stack
    // stay as they were.
    DeckContent next = m_content;
    f(next);
    m_undo.append(std::move(m_content));
    if (m_undo.size() > kUndoLimit)
        m_undo.removeFirst();
    // The redo snapshots continued from the content just replaced, so they no longer apply.
    m_redo.clear();
    m_content = std::move(next);
    afterChange(true);
}

bool DeckSession::changeSlide(int index, const std::function<void(DeckSlide &)> &g)
{
    if (index < 0 || index >= m_content.slides.size())
        return false;
    changeContent([&](DeckContent &content) { g(content.slides[index]); });
    return true;
}

bool DeckSession::undo()
{
    if (m_undo.isEmpty())
        return false;
    // The redo list needs no limit of its own: each entry comes off the undo stack, which holds at
    // most 50.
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

void DeckSession::afterChange(bool restartVersion)
{
    const qint64 now = m_clock->nowMs();
    if (m_status != DeckSaveStatus::Missing) {
        setStatus(DeckSaveStatus::Saving);
        // Each change pushes the due time back: edits at 0 and 1000 ms give one save at 2500 ms.
        // Undo and redo postpone the save too, but leave a pending version's time alone and start
        // none.
        m_saveDue = now + kSaveDelayMs;
        if (restartVersion)
            m_versionDue = now + kVersionDelayMs;
    }
    schedule();
    Q_EMIT contentChanged();
    applyAutomaticTitle();
}

void DeckSession::applyAutomaticTitle()
{
    // Once a title has been taken from the text it is no longer untitled, so later edits to that
    // text don't change it.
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
        // Only the first text element counts; if it is blank, later ones are not tried.
        return;
    }
}

void DeckSession::commitTitle(const QString &title)
{
    // Set even for an empty title, which stops automatic titles for the rest of this session. The
    // next session works the flag out again from the stored title.
    m_titleSetByUser = true;
    setTitle(title);
    if (m_status == DeckSaveStatus::Missing || !documentExists())
        return;
    m_library.updateDoc(m_docId, {{u"title"_s, title}});
    setStatus(DeckSaveStatus::Saving);
    m_saveDue = m_clock->nowMs() + kSaveDelayMs;
    schedule();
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
    m_versions.saveVersion(m_docId, m_content.toJson(), label, false, m_clock->nowMs());
}

void DeckSession::deleteDocument()
{
    // Cleared before the deletion, so a later runDue() or flush() finds nothing to write.
    m_saveDue.reset();
    m_versionDue.reset();
    m_timer.stop();
    m_library.deleteDoc(m_docId);
    // A version store built without a library does not notice the deck leaving, so its versions
    // are removed here.
    m_versions.deleteVersionsOf(m_docId);
    setStatus(DeckSaveStatus::Missing);
}

std::optional<qint64> DeckSession::nextDueMs() const
{
    if (m_saveDue && m_versionDue)
        return std::min(*m_saveDue, *m_versionDue);
    return m_saveDue ? m_saveDue : m_versionDue;
}

void DeckSession::runDue()
{
    const qint64 now = m_clock->nowMs();
    if (m_saveDue && *m_saveDue <= now)
        save();
    if (m_versionDue && *m_versionDue <= now)
        saveAutomaticVersion();
    // Needed even when nothing was due: Qt's coarse timers may fire a little early, and this waits
    // out the rest. After an edit at 0 ms, the run at 1500 saves and the timer is set for the
    // version at 30000.
    schedule();
}

void DeckSession::flush()
{
    if (m_saveDue)
        save();
    if (m_versionDue)
        saveAutomaticVersion();
    m_timer.stop();
}

void DeckSession::save()
{
    // Reset before writing, so a failed write is not repeated by the timer; the next change or
    // title commit schedules another try.
    m_saveDue.reset();
    if (!documentExists()) {
        // Deleted elsewhere meanwhile, or never there.
        setStatus(DeckSaveStatus::Missing);
        return;
    }
    try {
        m_library.updateDoc(m_docId, {{u"title"_s, m_title}, {u"deckContent"_s, m_content.toJson()}});
        setStatus(DeckSaveStatus::Saved);
    } catch (const StorageError &error) {
        qCWarning(lcDeckSession) << "Could not save deck" << m_docId << error.what();
        setStatus(DeckSaveStatus::Failed);
    }
}

void DeckSession::saveAutomaticVersion()
{
    m_versionDue.reset();
    if (!documentExists())
        return;
    try {
        m_versions.saveVersion(m_docId, m_content.toJson(), {}, true, m_clock->nowMs());
    } catch (const StorageError &error) {
        // Only logged, because the save status tells about the deck's record and not its versions.
        qCWarning(lcDeckSession) << "Could not save a version of deck" << m_docId << error.what();
    }
}

void DeckSession::setStatus(DeckSaveStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT saveStatusChanged(status);
}

void DeckSession::schedule()
{
    const std::optional<qint64> due = nextDueMs();
    // Without an event loop (model tests) the owner drives runDue() itself.
    if (!due || !QCoreApplication::instance()) {
        m_timer.stop();
        return;
    }
    // An overdue time gives 0 and fires on the next turn of the event loop. The upper bound keeps
    // the cast to int in range and limits the wait if the clock was set back; runDue() then checks
    // the time again.
    m_timer.start(int(std::clamp<qint64>(*due - m_clock->nowMs(), 0, kVersionDelayMs)));
}
