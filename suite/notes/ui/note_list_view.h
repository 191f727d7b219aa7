#pragma once
// The note list: the "Épinglées" and "Notes" sections, one painted entry per note with
// its accent strip, preview, task progress, age and tags. Rows are painted, not widgets,
// so thousands of notes stay cheap.
#include <QDateTime>
#include <QListWidget>

namespace notes {

class NotesStore;

class NoteListView : public QListWidget
{
    Q_OBJECT
public:
    enum Role {
        NoteIdRole = Qt::UserRole + 1,
        SectionRole,  // section heading rows
        PreviewRole,
        ProgressRole, // "{done}/{total}" or empty
        DoneRole,
        TotalRole,
        AgeRole,
        TagsRole,
        PinnedRole,
        AccentRole,
        TrashRole,
    };

    explicit NoteListView(QWidget *parent = nullptr);

    // Rebuilds the rows from the store's current listing.
    void rebuild(const NotesStore &store, const QDateTime &now);
    // The row of the note, or -1.
    int rowOf(const QString &noteId) const;
    QStringList shownIds() const;
    // The restore button of a trash row, in viewport coordinates.
    static QRect restoreRect(const QRect &row);

Q_SIGNALS:
    void noteClicked(const QString &id);
    void restoreClicked(const QString &id);
    void contextMenuAt(const QString &id, const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace notes
