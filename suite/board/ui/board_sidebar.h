#pragma once
// The side bar of the board page: new boards, the folders (boards dropped on one move
// into it), the open board's frame sequence and the list of boards with their menu.
#include <QFrame>
#include <functional>

class QVBoxLayout;
class QLineEdit;

namespace board {

class BoardsStore;

class BoardSidebar : public QFrame
{
    Q_OBJECT
public:
    using Text = std::function<QString(QStringView key)>;
    BoardSidebar(BoardsStore &store, Text text, QWidget *parent = nullptr);

    void setOpenBoard(const QString &id);
    const QString &selectedFolder() const { return m_folder; }
    void selectFolder(const QString &folderId);
    // Rebuilds when what it shows changed.
    void refresh();
    // Starts renaming the board in its row.
    void renameBoard(const QString &id);

Q_SIGNALS:
    void openRequested(const QString &boardId);
    void newBoardRequested(const QString &folderId);
    void galleryRequested();
    void deleteRequested(const QString &boardId);
    void duplicateRequested(const QString &boardId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    QWidget *folderRow(const QString &folderId, const QString &name, const QString &color, int count);
    QWidget *folderEditor(const QString &folderId);
    QWidget *boardRow(const QString &boardId);
    QWidget *sequence();
    QString signature() const;

    BoardsStore &m_store;
    Text m_text;
    QVBoxLayout *m_content;
    QString m_openBoard;
    QString m_folder;        // empty: "Tous"
    QString m_editingFolder; // "+" for a new one
    QString m_renaming;
    QString m_shown;
};

} // namespace board
