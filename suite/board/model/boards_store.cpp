/*
 * Holds the boards in memory, applies edits to them and saves them row by row. An edit to one
 * board goes through changeBoard(), which works on a copy, records history and marks the rows to
 * save; edits to the lists go through changeLists(), whose callers mark the rows themselves. Both
 * end in finish(), which commits at once or, inside batch(), leaves one commit to the outermost
 * batch. Marks are therefore set before finish(), as write() reads them. write() stores one row
 * per board, one for its versions and an envelope naming the boards, which installState() reads
 * back.
 */
#include "boards_store.h"

#include "board_file.h"
#include "suite/common/json_fields.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUuid>

namespace board {

Q_LOGGING_CATEGORY(lcBoards, "nimbeo.board.store")

using namespace Qt::Literals::StringLiterals;

namespace {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QByteArray compactText(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

} // namespace

// Versions have a row of their own, so an ordinary edit does not write the snapshots again:
// changeBoard() marks that row only when asked to.
QString boardRowKey(const QString &boardId) { return u"vellum-boards/board/"_s + boardId; }
QString versionsRowKey(const QString &boardId) { return u"vellum-boards/versions/"_s + boardId; }

BoardsStore::BoardsStore(frame::KeyValueStore *kv)
    : PersistedStore(u"vellum-boards"_s, 1, kv), m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
}

// Converted to UTC whatever zone the clock answers in, so all stamps have the same form.
QString BoardsStore::stamp() const { return m_clock().toUTC().toString(Qt::ISODateWithMs); }

void BoardsStore::setActiveBoard(const QString &id)
{
    // An unknown id leaves the active board and the selection as they are.
    if (id == m_activeBoardId || !m_state.board(id))
        return;
    m_activeBoardId = id;
    select({});
}

void BoardsStore::select(const QStringList &ids)
{
    // Lists are compared with their order, so the same ids in another order count as a new
    // selection.
    if (ids == m_selection)
        return;
    m_selection = ids;
    Q_EMIT selectionChanged();
}

void BoardsStore::finish()
{
    // Inside a batch the change is only noted; batch() commits once at its end.
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return;
    }
    commit(true);
}

// Takes the content as it was before the change. The oldest entry goes once there are more than
// kMaxHistory, and redo entries are dropped because they no longer follow from the new content.
void BoardsStore::pushHistory(const QString &boardId, const BoardContent &before)
{
    History &h = m_history[boardId];
    h.past.append(before);
    if (h.past.size() > kMaxHistory)
        h.past.removeFirst();
    h.future.clear();
}

// The way every edit of a single board is made. `change` gets a copy, and when it returns false
// the copy is thrown away: no history, no new date, nothing to save. Undoable adds an undo step
// and a new date, Plain only the date, Quiet neither. The result tells whether the board was
// changed.
bool BoardsStore::changeBoard(const QString &id, Step step, const std::function<bool(Board &)> &change, bool versions)
{
    const qsizetype i = m_state.boardIndex(id);
    if (i < 0)
        return false;
    Board next = m_state.boards[i];
    if (!change(next))
        return false;
    // In a batch only the first undoable change of each board adds a step, so three moves in one
    // batch are undone together.
    if (step == Step::Undoable && !(m_batchDepth > 0 && m_batchStepped.contains(id))) {
        // m_state still holds the old board here; the copy replaces it further down.
        pushHistory(id, m_state.boards[i].content());
        if (m_batchDepth > 0)
            m_batchStepped.insert(id);
    }
    if (step != Step::Quiet)
        next.updatedAt = stamp();
    // Replaces the board's contents, so pointers to its elements taken before the call must not be
    // used after it.
    m_state.boards[i] = std::move(next);
    m_unsavedRows.insert(id);
    if (versions)
        m_unsavedVersions.insert(id);
    m_changedBoards.insert(id);
    finish();
    return true;
}

// Takes no answer on whether anything changed and marks no board; a caller that alters a board's
// row has to mark it.
void BoardsStore::changeLists(const std::function<void(BoardsState &)> &change)
{
    change(m_state);
    finish();
}

void BoardsStore::batch(const QString &boardId, const std::function<void()> &changes)
{
    Q_UNUSED(boardId);
    ++m_batchDepth;
    try {
        changes();
    } catch (...) {
        --m_batchDepth;
        throw;
    }
    // Batches can be nested: an inner one ends here, and the outermost goes on to commit.
    if (--m_batchDepth > 0)
        return;
    m_batchStepped.clear();
    // The flag is cleared before commit(), so a batch started during the commit begins with a
    // clear one.
    if (std::exchange(m_batchChanged, false))
        commit(true);
}

void BoardsStore::tellListeners()
{
    PersistedStore::tellListeners();
    // Emptied before the signals go out: a slot that edits a board adds to a fresh set for the
    // next round, not to the one being walked.
    const QSet<QString> boards = std::exchange(m_changedBoards, {});
    for (const QString &id : boards)
        Q_EMIT boardChanged(id);
}

Board BoardsStore::createBoard(const QString &folderId)
{
    Board b;
    b.id = newId();
    b.folderId = folderId;
    b.createdAt = b.updatedAt = stamp();
    // Set before changeLists(), so the new board is already the active one when the change is
    // committed.
    m_activeBoardId = b.id;
    m_selection.clear();
    m_unsavedRows.insert(b.id);
    m_unsavedVersions.insert(b.id);
    changeLists([&b](BoardsState &s) { s.boards.prepend(b); });
    return b;
}

void BoardsStore::updateBoardTitle(const QString &id, const QString &title)
{
    changeBoard(id, Step::Plain, [&title](Board &b) {
        b.title = title;
        return true;
    });
}

void BoardsStore::updateBoardSettings(const QString &id, const std::function<void(Board &)> &patch)
{
    changeBoard(id, Step::Plain, [&patch](Board &b) {
        patch(b);
        // Runs after the patch, so the limits hold whatever it set: 5 becomes 10 and 250 becomes
        // 100.
        b.snapSize = std::clamp(b.snapSize, 10, 100);
        return true;
    });
}

void BoardsStore::deleteBoard(const QString &id)
{
    const qsizetype i = m_state.boardIndex(id);
    if (i < 0)
        return;
    m_history.remove(id);
    m_savedElements.remove(id);
    // Tells write() to remove both rows. The unsaved marks go as well, since there is no board
    // left to write.
    m_removedRows.insert(id);
    m_unsavedRows.remove(id);
    m_unsavedVersions.remove(id);
    changeLists([i](BoardsState &s) { s.boards.removeAt(i); });
    // When the active board goes, the first remaining one takes its place, or none if the list is
    // empty.
    if (m_activeBoardId == id) {
        m_activeBoardId = m_state.boards.isEmpty() ? QString() : m_state.boards.first().id;
        select({});
    }
}

Board BoardsStore::duplicateBoard(const QString &id)
{
    const Board *source = m_state.board(id);
    if (!source)
        return {};
    // A full copy made before the list changes, as `source` points into it. Elements keep their
    // ids, which is enough because they are looked up within one board; the versions are not taken
    // along.
    Board copy = *source;
    copy.id = newId();
    copy.title = source->title + u" (copie)"_s;
    copy.createdAt = copy.updatedAt = stamp();
    copy.versions.clear();
    m_unsavedRows.insert(copy.id);
    m_unsavedVersions.insert(copy.id);
    changeLists([&copy](BoardsState &s) { s.boards.prepend(copy); });
    return copy;
}

QString BoardsStore::createFolder(const QString &name, const QString &color)
{
    BoardFolder f;
    f.id = newId();
    f.name = name;
    f.color = color.isEmpty() ? folderColors().first() : color;
    f.createdAt = stamp();
    changeLists([&f](BoardsState &s) { s.folders.append(f); });
    return f.id;
}

void BoardsStore::updateFolder(const QString &id, const QString &name, const QString &color)
{
    changeLists([&](BoardsState &s) {
        for (BoardFolder &f : s.folders)
            if (f.id == id) {
                f.name = name;
                f.color = color;
            }
    });
}

void BoardsStore::deleteFolder(const QString &id)
{
    changeLists([&](BoardsState &s) {
        s.folders.removeIf([&id](const BoardFolder &f) { return f.id == id; });
        for (Board &b : s.boards)
            if (b.folderId == id) {
                b.folderId.clear();
                // folderId is part of the board's own row, so each board that loses its folder has
                // to be written again. The boards themselves stay.
                m_unsavedRows.insert(b.id);
            }
    });
}

void BoardsStore::moveBoardToFolder(const QString &id, const QString &folderId)
{
    changeBoard(id, Step::Plain, [&folderId](Board &b) {
        b.folderId = folderId;
        return true;
    });
}

BoardElement BoardsStore::addElement(const QString &boardId, BoardElement element)
{
    element.id = newId();
    changeBoard(boardId, Step::Undoable, [&element](Board &b) {
        // Read inside the change, from the board the element is added to, so it lands on top.
        element.zIndex = nextZIndex(b);
        b.elements.append(element);
        // An explicit order gets the new frame at its end; without one presentationFrames() sorts
        // by zIndex and nothing needs adding.
        if (element.type == "frame"_L1 && b.presentationOrder)
            b.presentationOrder->append(element.id);
        return true;
    });
    return element;
}

void BoardsStore::moveElement(const QString &boardId, const QString &id, double x, double y)
{
    // The prefix selects the free function; the bare name would find this method.
    changeBoard(boardId, Step::Undoable, [&](Board &b) { return board::moveElement(b, id, x, y); });
}

void BoardsStore::updateElement(const QString &boardId, const QString &id, const std::function<void(BoardElement &)> &patch)
{
    changeBoard(boardId, Step::Undoable, [&](Board &b) {
        BoardElement *e = b.element(id);
        if (!e)
            return false;
        const BoardElement before = *e;
        patch(*e);
        // Put back whatever the patch did, because frames, groups and connectors refer to the
        // element by its id.
        e->id = before.id;
        // A patch that leaves all as it was adds no undo step.
        return !(*e == before);
    });
}

void BoardsStore::deleteElements(const QString &boardId, const QStringList &ids)
{
    QSet<QString> removed;
    // Starts with the ids of all connectors; those still there after the deletion are taken out
    // again. What is left are the ones deleted along with an element, so they can leave the
    // selection too.
    QSet<QString> connectorsBefore;
    if (const Board *b = board(boardId))
        for (const BoardConnector &c : b->connectors)
            connectorsBefore.insert(c.id);
    changeBoard(boardId, Step::Undoable, [&](Board &b) {
        removed = board::deleteElements(b, ids);
        for (const BoardConnector &c : b.connectors)
            connectorsBefore.remove(c.id);
        return !removed.isEmpty();
    });
    QStringList kept = m_selection;
    kept.removeIf([&](const QString &id) { return removed.contains(id) || connectorsBefore.contains(id); });
    select(kept);
}

QStringList BoardsStore::duplicateElements(const QString &boardId, const QStringList &ids)
{
    QStringList copies;
    changeBoard(boardId, Step::Undoable, [&](Board &b) {
        copies = board::duplicateElements(b, ids, newId);
        return !copies.isEmpty();
    });
    if (!copies.isEmpty())
        select(copies);
    return copies;
}

void BoardsStore::reorderElement(const QString &boardId, const QString &id, Stacking how)
{
    changeBoard(boardId, Step::Undoable, [&](Board &b) { return board::reorderElement(b, id, how); });
}

QString BoardsStore::groupElements(const QString &boardId, const QStringList &ids)
{
    QString group;
    changeBoard(boardId, Step::Undoable, [&](Board &b) {
        // Empty when fewer than two of the elements exist; then neither the board nor the
        // selection changes.
        group = board::groupElements(b, ids, newId());
        return !group.isEmpty();
    });
    if (!group.isEmpty())
        select({group});
    return group;
}

QStringList BoardsStore::ungroupElements(const QString &boardId, const QString &groupId)
{
    QStringList children;
    bool done = false;
    changeBoard(boardId, Step::Undoable, [&](Board &b) {
        // Asked before the group is removed, and needed because a group without children gives the
        // same empty list as an id that is no group.
        done = b.element(groupId) && b.element(groupId)->type == "group"_L1;
        children = board::ungroupElements(b, groupId);
        return done;
    });
    if (done)
        select(children);
    return children;
}

BoardConnector BoardsStore::addConnector(const QString &boardId, BoardConnector connector)
{
    connector.id = newId();
    changeBoard(boardId, Step::Undoable, [&connector](Board &b) {
        b.connectors.append(connector);
        return true;
    });
    return connector;
}

void BoardsStore::updateConnector(const QString &boardId, const QString &id, const std::function<void(BoardConnector &)> &patch)
{
    changeBoard(boardId, Step::Undoable, [&](Board &b) {
        for (BoardConnector &c : b.connectors)
            if (c.id == id) {
                // Same rules as updateElement(): the id survives the patch, and an unchanged
                // connector adds no undo step.
                const BoardConnector before = c;
                patch(c);
                c.id = before.id;
                return !(c == before);
            }
        return false;
    });
}

void BoardsStore::deleteConnector(const QString &boardId, const QString &id)
{
    changeBoard(boardId, Step::Undoable, [&id](Board &b) {
        // An unknown id removes nothing, which makes this false and leaves the history alone.
        return b.connectors.removeIf([&id](const BoardConnector &c) { return c.id == id; }) > 0;
    });
    if (m_selection.contains(id)) {
        QStringList kept = m_selection;
        kept.removeAll(id);
        select(kept);
    }
}

bool BoardsStore::canUndo(const QString &boardId) const
{
    const auto it = m_history.constFind(boardId);
    return it != m_history.cend() && !it->past.isEmpty();
}

bool BoardsStore::canRedo(const QString &boardId) const
{
    const auto it = m_history.constFind(boardId);
    return it != m_history.cend() && !it->future.isEmpty();
}

// Swaps elements and connectors only; title, settings, versions and presentation order stay. The
// selection is cleared because its ids may be gone.
void BoardsStore::replaceContent(const QString &boardId, BoardContent content, Step step)
{
    changeBoard(boardId, step, [&content](Board &b) {
        b.elements = std::move(content.elements);
        b.connectors = std::move(content.connectors);
        return true;
    });
    select({});
}

void BoardsStore::undo(const QString &boardId)
{
    const Board *b = board(boardId);
    if (!b || !canUndo(boardId))
        return;
    // Moves the current content to the front of `future` and takes the newest past entry. With
    // past A, B and current C, undo shows B and leaves past A and future C.
    History &h = m_history[boardId];
    h.future.prepend(b->content());
    // Plain, because an undoable step would push this change onto the history and clear the redo
    // entries just added.
    replaceContent(boardId, h.past.takeLast(), Step::Plain);
}

void BoardsStore::redo(const QString &boardId)
{
    const Board *b = board(boardId);
    if (!b || !canRedo(boardId))
        return;
    History &h = m_history[boardId];
    // Appended directly, since pushHistory() would drop the redo entries still to come.
    h.past.append(b->content());
    replaceContent(boardId, h.future.takeFirst(), Step::Plain);
}

BoardVersion BoardsStore::saveVersion(const QString &boardId, const QString &label, bool automatic)
{
    BoardVersion version;
    // Quiet, so saving a version neither changes the board's date nor adds an undo step; the last
    // argument marks the versions row for saving.
    changeBoard(
        boardId, Step::Quiet,
        [&](Board &b) {
            const QDateTime now = m_clock();
            version.id = newId();
            version.label = label.isEmpty() ? now.toLocalTime().toString(u"dd/MM/yyyy HH:mm:ss"_s) : label;
            version.timestamp = now.toMSecsSinceEpoch();
            version.snapshot = b.content();
            version.automatic = automatic;
            b.versions = withVersion(b.versions, version);
            return true;
        },
        true);
    return version;
}

void BoardsStore::restoreVersion(const QString &boardId, const QString &versionId)
{
    const Board *b = board(boardId);
    if (!b)
        return;
    for (const BoardVersion &v : b->versions)
        if (v.id == versionId) {
            // The snapshot is passed by value and so copied before the board is replaced. Being
            // undoable, a restore can itself be taken back.
            replaceContent(boardId, v.snapshot, Step::Undoable);
            // The loop must end here: the list it walks belongs to the board that was just
            // replaced.
            return;
        }
}

void BoardsStore::importBoardFromTemplate(const QString &boardId, const BoardTemplate &boardTemplate)
{
    BoardContent content = templateContent(boardTemplate, newId);
    // Notes laid inside a template's columns belong to them, so moving a column carries them.
    Board holder;
    // refreshMembership() needs a board, so a temporary one holds the elements. In the
    // retrospective, the first column gets the first note as its child.
    holder.elements = content.elements;
    for (const BoardElement &e : content.elements)
        refreshMembership(holder, e.id);
    content.elements = holder.elements;
    replaceContent(boardId, std::move(content), Step::Undoable);
}

bool BoardsStore::importBoardFromJSON(const QString &boardId, const QJsonObject &data)
{
    const std::optional<BoardContent> content = readBoardObject(data);
    // Both checks come before replaceContent(), so refused data leaves the board and the selection
    // untouched.
    if (!content || !board(boardId))
        return false;
    replaceContent(boardId, withNewIds(*content, newId), Step::Undoable);
    return true;
}

void BoardsStore::setPresentationOrder(const QString &boardId, const QStringList &frameIds)
{
    changeBoard(boardId, Step::Plain, [&frameIds](Board &b) {
        // Stored as given; presentationFrames() passes over ids that name no frame.
        b.presentationOrder = frameIds;
        return true;
    });
}

namespace {

// The unlocked existing elements of those ids, their boxes placed by `arrange`.
void arrangeBoxes(Board &b, const QStringList &ids, const std::function<QList<QRectF>(const QList<QRectF> &)> &arrange,
                  bool &changed)
{
    // members, boxes and the result of `arrange` belong together by index, so `arrange` must
    // return one box for each it gets, in the same order. Locked elements are left out altogether
    // and do not influence where the others go.
    QList<BoardElement *> members;
    QList<QRectF> boxes;
    for (const QString &id : ids)
        if (BoardElement *e = b.element(id); e && !e->locked) {
            members.append(e);
            boxes.append(e->box());
        }
    const QList<QRectF> placed = arrange(boxes);
    QStringList moved;
    for (qsizetype i = 0; i < members.size(); ++i) {
        // Only the corner is compared because only the position is taken over; a size changed by
        // `arrange` would be ignored.
        changed = changed || placed[i].topLeft() != boxes[i].topLeft();
        members[i]->x = placed[i].x();
        members[i]->y = placed[i].y();
        moved.append(members[i]->id);
    }
    // Pointers into the list end here: membership changes other elements.
    for (const QString &id : moved)
        refreshMembership(b, id);
}

} // namespace

void BoardsStore::alignElements(const QString &boardId, const QStringList &ids, canvaskit::Align how)
{
    changeBoard(boardId, Step::Undoable, [&](Board &b) {
        bool changed = false;
        arrangeBoxes(b, ids, [how](const QList<QRectF> &boxes) { return canvaskit::alignBoxes(boxes, how); }, changed);
        return changed;
    });
}

void BoardsStore::distributeElements(const QString &boardId, const QStringList &ids, Qt::Orientation orientation)
{
    changeBoard(boardId, Step::Undoable, [&](Board &b) {
        bool changed = false;
        arrangeBoxes(b, ids, [orientation](const QList<QRectF> &boxes) { return canvaskit::distributeBoxes(boxes, orientation); }, changed);
        return changed;
    });
}

QByteArray BoardsStore::savedStateText() const
{
    QJsonObject saved = m_state.extra;
    saved.insert("folders"_L1, json::fromRecords(m_state.folders));
    QStringList ids;
    for (const Board &b : m_state.boards)
        ids.append(b.id);
    // Boards that could not be read stay named, after the others, so the next load tries them
    // again: boards a and b with unreadable c give a, b, c.
    ids.append(m_unreadableRows);
    saved.insert("boardIds"_L1, QJsonArray::fromStringList(ids));
    return compactText(saved);
}

void BoardsStore::installState(const QJsonObject &state)
{
    // History, selection and save marks belong to the state being replaced and must not carry over
    // to the new one.
    m_history.clear();
    m_selection.clear();
    m_unsavedRows.clear();
    m_unsavedVersions.clear();
    m_removedRows.clear();
    m_unreadableRows.clear();
    m_saveEverything = false;
    if (!storage() || !state.value("boardIds"_L1).isArray()) {
        // Saved whole (or seeded that way): the first save splits it into rows.
        m_state = BoardsState::fromJson(state);
        m_saveEverything = true;
    } else {
        QJsonObject rest = state;
        // The rows are the source here; boards in the envelope would otherwise be loaded in
        // addition to them.
        rest.remove("boards"_L1);
        BoardsState next = BoardsState::fromJson(rest);
        for (const QString &id : json::strings(state, "boardIds"_L1)) {
            // A missing row becomes empty text, which parses to no object and so takes the same
            // path as a damaged one.
            const QJsonDocument row = QJsonDocument::fromJson(storage()->get(boardRowKey(id)).value_or(QByteArray()));
            if (!row.isObject()) {
                // Left as it is: still named by the envelope, never overwritten.
                qCWarning(lcBoards).noquote() << "Saved board" << id << "is missing or unreadable";
                m_unreadableRows.append(id);
                continue;
            }
            Board b = Board::fromJson(row.object());
            // Trouble with this row does not stop the board: object() gives an empty object when
            // the text cannot be parsed.
            const QJsonDocument versions = QJsonDocument::fromJson(storage()->get(versionsRowKey(id)).value_or(QByteArray()));
            b.versions = json::records<BoardVersion>(versions.object(), "versions"_L1);
            next.boards.append(std::move(b));
        }
        m_state = std::move(next);
    }
    m_activeBoardId = m_state.boards.isEmpty() ? QString() : m_state.boards.first().id;
}

// Joins the element texts to the text of the rest of the board: {"id":"b1"} becomes
// {"id":"b1","elements":[…]}. The element texts are kept per board and element id.
QByteArray BoardsStore::rowText(const Board &b)
{
    // Writing a large board whole after every drop costs more than a frame; most of it is
    // elements that did not move, whose text is the one saved before.
    QHash<QString, SavedElement> &saved = m_savedElements[b.id];
    QByteArray elements;
    // Only a guess at the size, to spare regrowing; longer texts still fit.
    elements.reserve(qsizetype(saved.size()) * 400 + 16);
    elements += '[';
    for (qsizetype i = 0; i < b.elements.size(); ++i) {
        const BoardElement &e = b.elements[i];
        auto it = saved.find(e.id);
        if (it == saved.end())
            it = saved.insert(e.id, {e, compactText(e.toJson())});
        else if (!(it->element == e))
            *it = {e, compactText(e.toJson())};
        if (i > 0)
            elements += ',';
        elements += it->text;
    }
    elements += ']';
    // After the loop every present element has an entry, so a larger count means some entries
    // belong to removed ones.
    if (saved.size() > b.elements.size()) {
        // Elements were removed: their texts go too.
        QSet<QString> present;
        for (const BoardElement &e : b.elements)
            present.insert(e.id);
        saved.removeIf([&present](const auto &entry) { return !present.contains(entry.key()); });
    }
    QByteArray text = compactText(b.toJson(false, false));
    text.chop(1); // the closing brace; the object always holds the board's id before it
    text.reserve(text.size() + elements.size() + 16);
    text += ",\"elements\":";
    text += elements;
    text += '}';
    return text;
}

void BoardsStore::write(frame::KeyValueStore &kv)
{
    // Copies, because a full save adds the remaining boards to them.
    QSet<QString> rows = m_unsavedRows, versions = m_unsavedVersions;
    if (m_saveEverything)
        for (const Board &b : m_state.boards) {
            rows.insert(b.id);
            versions.insert(b.id);
        }
    // Rows, envelope and removals go in as one unit, so the envelope does not end up naming a
    // board whose row was not written.
    kv.atomically([&] {
        for (const QString &id : std::as_const(rows))
            if (const Board *b = board(id))
                kv.set(boardRowKey(id), rowText(*b));
        for (const QString &id : std::as_const(versions))
            if (const Board *b = board(id))
                kv.set(versionsRowKey(id), compactText({{"versions"_L1, json::fromRecords(b->versions)}}));
        kv.set(name(), envelopeOf(savedStateText()));
        for (const QString &id : std::as_const(m_removedRows)) {
            kv.remove(boardRowKey(id));
            kv.remove(versionsRowKey(id));
        }
    });
    // Cleared only after the writing: if it throws, the marks remain and the next save covers the
    // same rows.
    m_unsavedRows.clear();
    m_unsavedVersions.clear();
    m_removedRows.clear();
    m_saveEverything = false;
}

} // namespace board
