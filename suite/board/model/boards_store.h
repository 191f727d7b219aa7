#pragma once
// "vellum-boards": boards and folders, saved after every change, with each board's undo
// history, the open board and the selection kept for the run only.
//
// Every change a person makes is one undo step: operations that change a board's elements
// or connectors push its content before the change, and `batch` makes several operations
// (a drag of many elements, an alignment, a panel edit of the selection) one step and one
// save. Saved as one row per board ("vellum-boards/board/{id}"), its versions in another
// ("vellum-boards/versions/{id}"), and the envelope naming them, so a change writes only
// the board it touched.
#include "board_rules.h"
#include "suite/common/canvas/arrange.h"
#include "board_templates.h"
#include "boards_state.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <functional>

namespace board {

class BoardsStore : public frame::PersistedStore<BoardsState>
{
    Q_OBJECT
public:
    static constexpr int kMaxHistory = 50;

    explicit BoardsStore(frame::KeyValueStore *kv);

    // Tests fix the time; by default the system clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    const Board *board(const QString &id) const { return m_state.board(id); }
    const QString &activeBoardId() const { return m_activeBoardId; }
    void setActiveBoard(const QString &id);
    const QStringList &selection() const { return m_selection; }
    void select(const QStringList &ids);

    Board createBoard(const QString &folderId = {});
    void updateBoardTitle(const QString &id, const QString &title);
    // Background, colour, snapping and the presentation order; no undo step.
    void updateBoardSettings(const QString &id, const std::function<void(Board &)> &patch);
    void deleteBoard(const QString &id);
    Board duplicateBoard(const QString &id);

    QString createFolder(const QString &name, const QString &color);
    void updateFolder(const QString &id, const QString &name, const QString &color);
    void deleteFolder(const QString &id);
    void moveBoardToFolder(const QString &id, const QString &folderId);

    // New id and zIndex; a new frame joins the presentation order when there is one.
    BoardElement addElement(const QString &boardId, BoardElement element);
    void moveElement(const QString &boardId, const QString &id, double x, double y);
    void updateElement(const QString &boardId, const QString &id, const std::function<void(BoardElement &)> &patch);
    void deleteElements(const QString &boardId, const QStringList &ids);
    // The copies become the selection.
    QStringList duplicateElements(const QString &boardId, const QStringList &ids);
    void reorderElement(const QString &boardId, const QString &id, Stacking how);
    QString groupElements(const QString &boardId, const QStringList &ids);
    QStringList ungroupElements(const QString &boardId, const QString &groupId);

    BoardConnector addConnector(const QString &boardId, BoardConnector connector);
    void updateConnector(const QString &boardId, const QString &id, const std::function<void(BoardConnector &)> &patch);
    void deleteConnector(const QString &boardId, const QString &id);

    // Runs `changes` as one undo step and one save.
    void batch(const QString &boardId, const std::function<void()> &changes);
    bool canUndo(const QString &boardId) const;
    bool canRedo(const QString &boardId) const;
    void undo(const QString &boardId);
    void redo(const QString &boardId);

    // Label empty: the local date and time.
    BoardVersion saveVersion(const QString &boardId, const QString &label = {}, bool automatic = false);
    void restoreVersion(const QString &boardId, const QString &versionId);
    void importBoardFromTemplate(const QString &boardId, const BoardTemplate &boardTemplate);
    // False, and nothing changed, for data that is not a board file.
    bool importBoardFromJSON(const QString &boardId, const QJsonObject &data);
    void setPresentationOrder(const QString &boardId, const QStringList &frameIds);
    // Against the selection's box (two or more) / spaced evenly (three or more); one step.
    void alignElements(const QString &boardId, const QStringList &ids, canvaskit::Align how);
    void distributeElements(const QString &boardId, const QStringList &ids, Qt::Orientation orientation);

Q_SIGNALS:
    // The board's elements, connectors or settings changed (also after undo and imports).
    void boardChanged(const QString &boardId);
    void selectionChanged();

protected:
    QByteArray savedStateText() const override;
    void installState(const QJsonObject &state) override;
    void write(frame::KeyValueStore &kv) override;
    void tellListeners() override;

private:
    struct History
    {
        QList<BoardContent> past;
        QList<BoardContent> future;
    };
    // Undoable: an undo step first; Plain: no step; Quiet: no step and updatedAt kept (versions).
    enum class Step { Undoable, Plain, Quiet };

    QString stamp() const;
    // Applies `change` to the board; when it returns true the board is saved (with an undo
    // step first for Undoable changes) and its updatedAt refreshed.
    bool changeBoard(const QString &id, Step step, const std::function<bool(Board &)> &change,
                     bool versions = false);
    void changeLists(const std::function<void(BoardsState &)> &change);
    void pushHistory(const QString &boardId, const BoardContent &before);
    void replaceContent(const QString &boardId, BoardContent content, Step step);
    void finish();
    // The board's row as saved; elements that did not change since the last save reuse their text.
    QByteArray rowText(const Board &board);

    std::function<QDateTime()> m_clock;
    QString m_activeBoardId;
    QStringList m_selection;
    QHash<QString, History> m_history;
    // The open batch: the boards that took their undo step, whether anything changed.
    int m_batchDepth = 0;
    QSet<QString> m_batchStepped;
    bool m_batchChanged = false;
    QSet<QString> m_changedBoards; // told to listeners at the next notice
    // What the next save writes; a refused save keeps them for the one after.
    QSet<QString> m_unsavedRows;
    QSet<QString> m_unsavedVersions;
    QSet<QString> m_removedRows;
    bool m_saveEverything = false;
    QStringList m_unreadableRows; // named by the envelope, never overwritten
    struct SavedElement
    {
        BoardElement element;
        QByteArray text;
    };
    QHash<QString, QHash<QString, SavedElement>> m_savedElements; // per board, by element id
};

// "vellum-boards/board/{id}" and "vellum-boards/versions/{id}".
QString boardRowKey(const QString &boardId);
QString versionsRowKey(const QString &boardId);

} // namespace board
