#pragma once
// The sidebar: all notes, notebooks (with the form that creates one and the rename and
// delete menu), tags, reminders of the coming week, the trash and the settings.
#include <QDateTime>
#include <QFrame>
#include <functional>

namespace frame {
struct FrameContext;
}

class QLineEdit;
class QVBoxLayout;

namespace notes {

class NotesStore;

class NotesSidebar : public QFrame
{
    Q_OBJECT
public:
    NotesSidebar(frame::FrameContext &frame, NotesStore &store, QWidget *parent = nullptr);

    void refresh(const QDateTime &now);
    void openNotebookForm();
    void startRename(const QString &notebookId);

Q_SIGNALS:
    void settingsRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *notebookForm();
    QWidget *row(const QString &icon, const QColor &iconColour, const QString &label, int count, bool active,
                 const QString &objectName, std::function<void()> onClick);
    QWidget *sectionHeader(const QString &label, bool open, const QString &objectName, std::function<void()> toggle,
                           QWidget *extra = nullptr);
    void confirmEmptyTrash();

    frame::FrameContext &m_frame;
    NotesStore &m_store;
    QVBoxLayout *m_rows = nullptr;
    bool m_notebooksOpen = true;
    bool m_tagsOpen = true;
    bool m_formOpen = false;
    QString m_formColor;
    QString m_formIcon;
    QString m_formName;
    QString m_renaming;
    QDateTime m_now;
    QString m_key;
};

} // namespace notes
