#pragma once
// /drive: the folder tree and sections on the left, the items of the current view as a
// grid or a list, uploads from the file chooser or dropped from the desktop.
#include <QPointer>
#include <QWidget>

namespace frame {
struct FrameContext;
}

class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeView;
class QTreeWidget;
class QVBoxLayout;
class QHBoxLayout;
class QFrame;
class QModelIndex;

namespace drive {

class DriveItemModel;
class DrivePreview;
class DriveViews;
class DriveStore;
struct DriveItem;

class DrivePage : public QWidget
{
    Q_OBJECT
public:
    // itemId: an item to show at once (the "item" of a copied link): its folder opens with it
    // selected, and a picture, PDF or text file opens in the preview.
    DrivePage(frame::FrameContext &frame, DriveStore &store, const QString &itemId = {}, QWidget *parent = nullptr);

    // Imports the files one after another into the current folder; refusals are told at the end.
    void uploadFiles(const QStringList &paths);
    // Whether an upload is still being copied.
    bool uploading() const;
    // Opens an item as a person would (double-click, Enter, "Ouvrir").
    void openItem(const DriveItem &item);
    // The preview over the page, while one is open.
    DrivePreview *preview() const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Items dragged onto the folder tree or "Mes fichiers" move there.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildSidebar();
    QWidget *buildMain();
    void applyStyle();
    void refresh();
    void scheduleRefresh();
    // One DriveViews per refresh: each part reuses what the others worked out.
    void refreshSidebar(const DriveViews &views);
    void refreshToolbar(const DriveViews &views);
    void refreshBreadcrumb(const DriveViews &views);
    void refreshUploads();
    void refreshQuickAccess(const DriveViews &views);
    void refreshDetails();
    // The thumbnail of an uploaded picture, else the type icon (a folder in its colour).
    QPixmap itemPicture(const DriveItem &item, int side) const;
    void connectUploads();

    QStringList selectedIds() const;
    void syncSelectionFromView();
    void openPreview(const DriveItem &item);
    void reveal(DriveItem item);
    void showItemMenu(const QPoint &globalPos, const QModelIndex &index);
    void showAreaMenu(const QPoint &globalPos);
    void newFolder();
    void newDocument(const QString &type);
    void chooseFiles();
    void renameItem(const QString &id);
    void moveDialog(const QStringList &ids);
    void trashSelection(const QStringList &ids);
    void restore(const QStringList &ids);
    void deleteForever(const QStringList &ids);
    void emptyTrash();
    void download(const DriveItem &item);

    frame::FrameContext &m_frame;
    DriveStore &m_store;
    DriveItemModel *m_model;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_views = nullptr;
    QListView *m_grid = nullptr;
    QTreeView *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyTitle = nullptr, *m_emptyText = nullptr;
    QHBoxLayout *m_toolbar = nullptr;
    QHBoxLayout *m_chips = nullptr;
    QHBoxLayout *m_breadcrumb = nullptr;
    QWidget *m_breadcrumbRow = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectionCount = nullptr;
    QHBoxLayout *m_selectionActions = nullptr;
    QVBoxLayout *m_sections = nullptr;
    QTreeWidget *m_folderTree = nullptr;
    QLabel *m_storage = nullptr;
    QFrame *m_uploadPanel = nullptr;
    QLabel *m_uploadTitle = nullptr, *m_uploadLines = nullptr, *m_uploadCount = nullptr;
    QProgressBar *m_uploadBar = nullptr;
    QLabel *m_dropOverlay = nullptr;
    QWidget *m_quickAccess = nullptr;
    QHBoxLayout *m_quickRow = nullptr;
    QWidget *m_details = nullptr;
    QVBoxLayout *m_detailsBody = nullptr;
    QPointer<DrivePreview> m_preview;
    QString m_treeSignature;
    bool m_refreshPending = false;
    bool m_syncing = false;
};

} // namespace drive
