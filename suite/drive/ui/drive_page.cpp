/*
 * Builds the Drive page and keeps it in step with the store. The widgets send what the user does
 * to the store; the store's signals then queue one refresh, which reads the state again and
 * refills the model, the selection and the panels around the listing. The grid and the list are
 * two views of one model, and a stack shows one of them or the empty message. The permanent
 * widgets are made once in the constructor, before the first refresh, while section buttons and
 * breadcrumbs are made anew on each one.
 */
#include "drive_page.h"

#include "drive_card_delegate.h"
#include "drive_item_model.h"
#include "drive_page_parts.h"
#include "drive_preview.h"
#include "suite/drive/model/drive_linking.h"
#include "suite/drive/model/drive_store.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace drive {

namespace {

using L = QLatin1StringView;

QPushButton *flatButton(const QString &icon, const QString &text)
{
    auto *b = new QPushButton(frame::icons::icon(icon), text);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    return b;
}

QLabel *roleLabel(const QString &text, const char *role)
{
    auto *l = new QLabel(text);
    l->setProperty("role", role);
    return l;
}

// Adds the folders under parentId, then calls itself for each of them. A null parent means
// top-level nodes, and a folder without subfolders ends its branch because value() gives an empty
// list.
void addFolderBranch(QTreeWidgetItem *parent, QTreeWidget *tree, const QHash<QString, QList<DriveItem>> &folders, const QString &parentId,
                     const QString &current, int depth)
{
    // Bounds the recursion. Top folders are at depth 0, so nodes are made down to depth 32, which
    // is 33 levels, and anything deeper is left out of the tree.
    if (depth > 32)
        return;
    for (const DriveItem &folder : folders.value(parentId)) {
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        node->setText(0, folder.name);
        node->setIcon(0, frame::icons::icon(QStringLiteral("folder"), folder.color.isEmpty() ? QColor(0x3b82f6) : QColor(folder.color)));
        node->setData(0, Qt::UserRole, folder.id);
        // The node already belongs to the tree at this point, which setSelected needs in order to
        // have an effect.
        if (folder.id == current)
            node->setSelected(true);
        addFolderBranch(node, tree, folders, folder.id, current, depth + 1);
    }
}

} // namespace

DrivePage::DrivePage(frame::FrameContext &frame, DriveStore &store, const QString &itemId, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_model(new DriveItemModel(store.contents(), frame.tr, this))
{
    setObjectName(QStringLiteral("drivePage"));
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    frame::setPageTitle(this, QStringLiteral("Drive"));
    // A rename typed in a view reaches the store this way; the new name appears with the refresh
    // that the store's change queues.
    m_model->setRenamer([this](const QString &id, const QString &name) { m_store.renameItem(id, name); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    auto *columns = new QHBoxLayout;
    columns->setSpacing(0);
    columns->addWidget(buildSidebar());
    columns->addWidget(buildMain(), 1);
    layout->addLayout(columns, 1);

    // The overlay is a child of the page but in no layout, so it can cover everything; resizeEvent
    // and dragEnterEvent give it its size.
    m_dropOverlay = new QLabel(text(m_frame.tr, u"dropHere"), this);
    m_dropOverlay->setObjectName(QStringLiteral("driveDropOverlay"));
    m_dropOverlay->setAlignment(Qt::AlignCenter);
    m_dropOverlay->hide();

    // Runs before the store's signals are connected, so whatever it changes is shown by the direct
    // refresh further down.
    linkLibraryDocuments(m_store, m_frame.library);
    // Only new documents or a reset of the library call for linking again; other library changes
    // are ignored here.
    connect(&m_frame.library, &frame::DocumentLibrary::documentsChanged, this, [this](const frame::LibraryChange &change) {
        if (change.is(frame::LibraryChange::Created) || change.is(frame::LibraryChange::Reset))
            linkLibraryDocuments(m_store, m_frame.library);
    });
    connect(&m_store, &frame::PersistedStoreBase::changed, this, &DrivePage::scheduleRefresh);
    connect(&m_store, &DriveStore::viewChanged, this, &DrivePage::scheduleRefresh);
    connectUploads();
    // The style sheet holds the colours as plain text, so it has to be written again for a new
    // theme. The refresh makes the section buttons and breadcrumbs again with freshly drawn icons.
    connect(&m_frame.theme, &frame::PersistedStoreBase::changed, this, [this] {
        applyStyle();
        scheduleRefresh();
    });
    applyStyle();
    refresh();
    // An unknown id gives null and a trashed item is passed over; in both cases the page just
    // opens on the store's current view.
    if (const DriveItem *item = m_store.state().item(itemId); item && !item->isTrashed())
        reveal(DriveItem(*item)); // a copy: the store's changes replace the state it points into
}

// A folder is opened itself. For a file its parent folder is opened, the file is selected there,
// and a preview follows if its kind allows one.
void DrivePage::reveal(DriveItem item)
{
    if (item.isFolder()) {
        m_store.setCurrentFolder(item.id);
        return;
    }
    m_store.setCurrentFolder(item.parentId);
    m_store.setSelected({item.id});
    // The store's signals only queue a refresh. This direct call puts the folder's listing and the
    // selection in place before the preview opens; a queued one still runs later and reads the
    // same store.
    refresh();
    if (isPreviewable(item))
        openPreview(item);
}

QWidget *DrivePage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("driveHeader"));
    header->setFixedHeight(60);
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(14, 0, 14, 0);
    h->setSpacing(8);
    auto *back = flatButton(QStringLiteral("arrow-left"), QStringLiteral("Nimbeo"));
    back->setProperty("role", "link");
    connect(back, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    h->addWidget(back);
    auto *mark = new QLabel;
    mark->setPixmap(frame::icons::pixmap(QStringLiteral("cloud"), 22, QColor(0x0ea5e9)));
    h->addWidget(mark);
    h->addWidget(roleLabel(QStringLiteral("Drive"), "pageTitle"));
    h->addSpacing(24);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("driveSearch"));
    m_search->setPlaceholderText(text(m_frame.tr, u"searchPlaceholder"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(frame::icons::icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    m_search->setMaximumWidth(560);
    // Each keystroke goes to the store, and the refresh that follows writes the text back only if
    // it differs.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) { m_store.setSearch(text); });
    h->addWidget(m_search, 1);
    h->addStretch();
    auto *dark = new QToolButton;
    dark->setObjectName(QStringLiteral("driveDark"));
    dark->setAutoRaise(true);
    dark->setIcon(frame::icons::icon(m_frame.theme.isDark() ? QStringLiteral("sun") : QStringLiteral("moon")));
    connect(dark, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    h->addWidget(dark);
    return header;
}

QWidget *DrivePage::buildSidebar()
{
    auto *side = new QFrame;
    side->setObjectName(QStringLiteral("driveSidebar"));
    side->setFixedWidth(248);
    auto *v = new QVBoxLayout(side);
    v->setContentsMargins(12, 14, 12, 14);
    v->setSpacing(4);
    auto *create = new QPushButton(frame::icons::icon(QStringLiteral("folder-plus"), Qt::white), text(m_frame.tr, u"newFolder"));
    create->setObjectName(QStringLiteral("driveNewFolder"));
    create->setProperty("role", "primary");
    connect(create, &QPushButton::clicked, this, &DrivePage::newFolder);
    v->addWidget(create);
    v->addSpacing(8);
    // Left empty here; refreshSidebar fills it, and does so again on each refresh.
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(2);
    v->addLayout(m_sections);
    v->addSpacing(10);
    v->addWidget(roleLabel(text(m_frame.tr, u"folders"), "muted"));
    m_folderTree = new QTreeWidget;
    m_folderTree->setObjectName(QStringLiteral("driveFolderTree"));
    m_folderTree->setHeaderHidden(true);
    m_folderTree->setIndentation(12);
    m_folderTree->setFrameShape(QFrame::NoFrame);
    // A scroll area receives drag events on its viewport, so both the permission to drop and the
    // event filter belong there and not on the tree.
    m_folderTree->viewport()->setAcceptDrops(true);
    m_folderTree->viewport()->installEventFilter(this);
    // itemClicked comes from a mouse click only, so selecting the current folder while the tree is
    // rebuilt does not navigate again.
    connect(m_folderTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { m_store.setCurrentFolder(node->data(0, Qt::UserRole).toString()); });
    v->addWidget(m_folderTree, 1);
    v->addWidget(roleLabel(text(m_frame.tr, u"storage"), "muted"));
    m_storage = new QLabel;
    m_storage->setObjectName(QStringLiteral("driveStorage"));
    v->addWidget(m_storage);
    auto *hosted = roleLabel(text(m_frame.tr, u"hosted"), "muted");
    hosted->setWordWrap(true);
    v->addWidget(hosted);
    return side;
}

// Creates the fixed frame of the main column from top to bottom. The toolbar, chip, breadcrumb and
// quick access rows start without content, and the selection bar, the details and the upload panel
// are filled in later from the store's state.
QWidget *DrivePage::buildMain()
{
    auto *main = new QWidget;
    main->setObjectName(QStringLiteral("driveMain"));
    auto *v = new QVBoxLayout(main);
    v->setContentsMargins(20, 14, 20, 14);
    v->setSpacing(10);
    m_toolbar = new QHBoxLayout;
    m_toolbar->setSpacing(6);
    v->addLayout(m_toolbar);
    m_chips = new QHBoxLayout;
    m_chips->setSpacing(6);
    v->addLayout(m_chips);
    m_breadcrumbRow = new QWidget;
    m_breadcrumb = new QHBoxLayout(m_breadcrumbRow);
    m_breadcrumb->setContentsMargins(0, 0, 0, 0);
    m_breadcrumb->setSpacing(2);
    v->addWidget(m_breadcrumbRow);
    m_selectionBar = new QFrame;
    m_selectionBar->setObjectName(QStringLiteral("driveSelectionBar"));
    m_selectionBar->setProperty("role", "card");
    auto *sel = new QHBoxLayout(m_selectionBar);
    sel->setContentsMargins(12, 6, 12, 6);
    m_selectionCount = new QLabel;
    sel->addWidget(m_selectionCount);
    m_selectionActions = new QHBoxLayout;
    sel->addLayout(m_selectionActions);
    sel->addStretch();
    v->addWidget(m_selectionBar);

    m_quickAccess = new QWidget;
    m_quickAccess->setObjectName(QStringLiteral("driveQuickAccess"));
    auto *quick = new QVBoxLayout(m_quickAccess);
    quick->setContentsMargins(0, 0, 0, 4);
    quick->addWidget(roleLabel(text(m_frame.tr, u"quickAccess"), "muted"));
    m_quickRow = new QHBoxLayout;
    m_quickRow->setSpacing(8);
    quick->addLayout(m_quickRow);
    v->addWidget(m_quickAccess);

    m_grid = new QListView;
    m_grid->setObjectName(QStringLiteral("driveGrid"));
    m_grid->setModel(m_model);
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    // In a QListView, Static movement also switches dragging and dropping off, so the loop below
    // that switches them on must stay after this call.
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    // Each cell is the card plus 8 pixels each way, so 168 by 176 becomes 176 by 184 and
    // neighbouring cards do not touch.
    m_grid->setGridSize(DriveCardDelegate::kCard + QSize(8, 8));
    m_grid->setMouseTracking(true);
    auto *cards = new DriveCardDelegate(m_frame.tr, m_grid);
    m_grid->setItemDelegate(cards);
    // The delegate reports an index only; the item is looked up at the moment of the click, and a
    // row that is gone gives null and is ignored.
    connect(cards, &DriveCardDelegate::starClicked, this, [this](const QModelIndex &index) {
        if (const DriveItem *item = m_model->itemAt(index.row()))
            m_store.toggleStar(item->id);
    });
    connect(cards, &DriveCardDelegate::menuClicked, this, [this](const QModelIndex &index, const QPoint &at) { showItemMenu(at, index); });
    m_list = new QTreeView;
    m_list->setObjectName(QStringLiteral("driveList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setIconSize(QSize(20, 20));
    m_list->setAllColumnsShowFocus(true);
    // Column 0 takes the width left over by the other three, which are fixed at 110, 110 and 160,
    // or 380 pixels together. With the last section stretching as well, the date column would not
    // keep its width.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        m_list->header()->setSectionResizeMode(c, QHeaderView::Fixed);
    m_list->header()->resizeSection(1, 110);
    m_list->header()->resizeSection(2, 110);
    m_list->header()->resizeSection(3, 160);
    m_list->header()->setSectionsClickable(true);
    // Indexed by column, so the order must match the model's: a click on section 3 sorts by
    // "date". A new or moved column needs its key at the same position.
    static const QStringList sortKeys = {QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("size"), QStringLiteral("date")};
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int section) { m_store.setSortBy(sortKeys.value(section)); });
    // Serves drops in both views, as they share the model. The rows change only when the store's
    // signal brings a refresh.
    m_model->setMover([this](const QStringList &ids, const QString &folderId) { m_store.bulkMove(ids, folderId); });
    // Both views get the same behaviour, so switching between grid and list changes the look only.
    // The casts give the two pointers a common type for the list.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_grid), static_cast<QAbstractItemView *>(m_list)}) {
        view->setDragEnabled(true);
        view->setAcceptDrops(true);
        view->setDropIndicatorShown(true);
        view->setDragDropMode(QAbstractItemView::DragDrop);
        view->setDefaultDropAction(Qt::MoveAction);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Double click is not an edit trigger because it opens the item through activated; names
        // are edited by clicking a selected item or with the platform's edit key.
        view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setFrameShape(QFrame::NoFrame);
        connect(view, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
            if (const DriveItem *item = m_model->itemAt(index.row()))
                openItem(*item);
        });
        // For a scroll area this position is in viewport coordinates, which is what indexAt
        // expects, so the viewport also does the mapping to the screen. Empty space gets the area
        // menu instead of an item's.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
            const QModelIndex index = view->indexAt(pos);
            if (index.isValid())
                showItemMenu(view->viewport()->mapToGlobal(pos), index);
            else
                showAreaMenu(view->viewport()->mapToGlobal(pos));
        });
        // Must come after setModel, which gives the view a new selection model; a connection made
        // earlier would be to the old one. Each view has its own, so both are connected.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &DrivePage::syncSelectionFromView);
    }
    m_empty = new QWidget;
    auto *e = new QVBoxLayout(m_empty);
    e->addStretch();
    auto *emptyIcon = new QLabel;
    emptyIcon->setPixmap(frame::icons::pixmap(QStringLiteral("folder-open"), 56, frame::theme::mutedText()));
    emptyIcon->setAlignment(Qt::AlignCenter);
    e->addWidget(emptyIcon);
    m_emptyTitle = roleLabel({}, "heading");
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyText = roleLabel({}, "muted");
    m_emptyText->setAlignment(Qt::AlignCenter);
    e->addWidget(m_emptyTitle);
    e->addWidget(m_emptyText);
    e->addStretch();
    // One page at a time is visible; refresh chooses it from the row count and the view mode.
    m_views = new QStackedWidget;
    m_views->addWidget(m_grid);
    m_views->addWidget(m_list);
    m_views->addWidget(m_empty);
    auto *listing = new QHBoxLayout;
    listing->setSpacing(12);
    listing->addWidget(m_views, 1);
    m_details = new QFrame;
    m_details->setObjectName(QStringLiteral("driveDetails"));
    m_details->setProperty("role", "card");
    m_details->setFixedWidth(280);
    m_detailsBody = new QVBoxLayout(m_details);
    m_detailsBody->setContentsMargins(16, 14, 16, 14);
    m_detailsBody->setSpacing(8);
    m_details->hide();
    listing->addWidget(m_details);
    v->addLayout(listing, 1);

    // A child of the main column but in no layout, so it floats over the listing; refreshUploads
    // places it in the bottom right corner.
    m_uploadPanel = new QFrame(main);
    m_uploadPanel->setObjectName(QStringLiteral("driveUploadPanel"));
    m_uploadPanel->setProperty("role", "card");
    m_uploadPanel->setMinimumWidth(280);
    auto *u = new QVBoxLayout(m_uploadPanel);
    auto *top = new QHBoxLayout;
    m_uploadTitle = roleLabel({}, "heading");
    top->addWidget(m_uploadTitle, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("driveUploadClose"));
    close->setAutoRaise(true);
    close->setIcon(frame::icons::icon(QStringLiteral("x")));
    close->setToolTip(text(m_frame.tr, u"close"));
    // The copies go on; only the panel and its list go.
    connect(close, &QToolButton::clicked, this, [this] { m_store.clearUploadQueue(); });
    top->addWidget(close);
    u->addLayout(top);
    m_uploadLines = new QLabel;
    u->addWidget(m_uploadLines);
    m_uploadCount = roleLabel({}, "muted");
    m_uploadCount->setObjectName(QStringLiteral("driveUploadCount"));
    u->addWidget(m_uploadCount);
    m_uploadBar = new QProgressBar;
    m_uploadBar->setObjectName(QStringLiteral("driveUploadBar"));
    // Matches refreshUploads, which sets a percentage and uses 100 for a finished queue.
    m_uploadBar->setRange(0, 100);
    m_uploadBar->setTextVisible(false);
    m_uploadBar->setFixedHeight(6);
    u->addWidget(m_uploadBar);
    m_uploadPanel->hide();
    return main;
}

// Writes the theme's current colours into the page's style sheet, so it has to run again whenever
// they change. The nav and chip rules match dynamic properties of the buttons, so a button needs
// the property to get the look.
void DrivePage::applyStyle()
{
    const QColor accent = frame::theme::accent();
    // The accent at 14% opacity: an accent of 10, 20, 30 gives "rgba(10,20,30,0.14)". It marks
    // hovered, checked and selected parts and fills the drop overlay.
    const QString tint = QStringLiteral("rgba(%1,%2,%3,0.14)").arg(accent.red()).arg(accent.green()).arg(accent.blue());
    // The six values go in by position: %1 border, %2 surface, %3 accent, %4 tint, %5 muted text,
    // %6 text. They are replaced in a single call, so the order of the arguments has to follow
    // these numbers.
    setStyleSheet(QStringLiteral(
        "#driveHeader { border-bottom: 1px solid %1; }"
        "#driveSidebar { background: %2; border-right: 1px solid %1; }"
        "#driveSidebar QTreeWidget { background: transparent; }"
        "QPushButton[nav=\"true\"] { border: none; background: transparent; text-align: left; padding: 7px 10px; border-radius: 8px; }"
        "QPushButton[nav=\"true\"]:hover { background: %4; }"
        "QPushButton[nav=\"true\"]:checked { background: %4; color: %3; font-weight: 600; }"
        "QPushButton[chip=\"true\"] { border: 1px solid %1; border-radius: 14px; padding: 4px 12px; background: %2; }"
        "QPushButton[chip=\"true\"]:checked { border-color: %3; background: %4; color: %3; }"
        "QPushButton[chip=\"true\"]:disabled { color: %5; }"
        "#driveGrid::item { border-radius: 10px; padding: 6px; }"
        "#driveGrid::item:selected, #driveList::item:selected { background: %4; color: %6; }"
        "#driveList::item { height: 40px; }"
        "#driveDropOverlay { background: %4; border: 2px dashed %3; border-radius: 16px; color: %3; font-size: 18px; font-weight: 600; }")
                      .arg(frame::theme::border().name(), frame::theme::surface().name(), accent.name(), tint, frame::theme::mutedText().name(),
                           frame::theme::text().name()));
}

// Joins a burst of signals into one refresh: five changes made in a row queue a single call. Being
// queued, it also keeps a section or breadcrumb button from being replaced while its own click is
// still being handled.
void DrivePage::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &DrivePage::refresh, Qt::QueuedConnection);
}

void DrivePage::refresh()
{
    // Cleared first, so that a change signalled while this refresh runs queues another one and is
    // not lost.
    m_refreshPending = false;
    const DriveState &s = m_store.state();
    const bool inTrash = s.activeSection == L("trash");
    const DriveViews views = m_store.views();
    // Comes before the selection, because the reset empties the selection of both views and the
    // row numbers below refer to the new listing.
    m_model->setItems(m_store.listed(views), inTrash);
    // Selecting below fires selectionChanged, which is connected to syncSelectionFromView; the
    // flag marks these changes as coming from the store and not from the user.
    m_syncing = true;
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_grid), static_cast<QAbstractItemView *>(m_list)}) {
        QItemSelection selection;
        for (const QString &id : m_store.selectedIds()) {
            // A selected item that is not in the present listing has row -1 and is skipped. The
            // others are selected across columns 0 to 3, the whole row.
            const int row = m_model->rowOf(id);
            if (row >= 0)
                selection.select(m_model->index(row, 0), m_model->index(row, 3));
        }
        view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    m_syncing = false;
    if (m_model->rowCount() == 0) {
        const auto [title, text] = emptyTexts(m_frame.tr, s.activeSection, m_store.searchQuery());
        m_emptyTitle->setText(title);
        m_emptyText->setText(text);
        m_views->setCurrentWidget(m_empty);
    } else {
        // Any mode other than "list" shows the grid.
        m_views->setCurrentWidget(s.viewMode == L("list") ? static_cast<QWidget *>(m_list) : m_grid);
    }
    // Setting the same text again would send the cursor to the end while the user types in the
    // middle of a word. The text differs when the query was changed elsewhere.
    if (m_search->text() != m_store.searchQuery())
        m_search->setText(m_store.searchQuery());
    refreshSidebar(views);
    refreshToolbar(views);
    refreshBreadcrumb(views);
    refreshQuickAccess(views);
    refreshDetails();
    refreshUploads();
}

// The proportions are kept, so a 400 by 200 thumbnail with side 100 becomes 100 by 50. Until a
// thumbnail is decoded, and for items without one, the type icon is used.
QPixmap DrivePage::itemPicture(const DriveItem &item, int side) const
{
    const QImage thumb = m_model->thumbnail(item);
    if (!thumb.isNull())
        return QPixmap::fromImage(thumb.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return itemIcon(item).pixmap(side, side);
}

void DrivePage::refreshSidebar(const DriveViews &views)
{
    frame::clearLayout(m_sections);
    const DriveState &s = m_store.state();
    const int trashed = int(std::count_if(s.items.begin(), s.items.end(), [](const DriveItem &item) { return item.isTrashed(); }));
    const QList<std::tuple<QString, QString, QString>> sections = {
        {QStringLiteral("drive"), QStringLiteral("hard-drive"), text(m_frame.tr, u"myFiles")},
        {QStringLiteral("recent"), QStringLiteral("clock"), text(m_frame.tr, u"recent")},
        {QStringLiteral("starred"), QStringLiteral("star"), text(m_frame.tr, u"starred")},
        {QStringLiteral("trash"), QStringLiteral("trash-2"), trashed > 0 ? text(m_frame.tr, u"trashCount", {{QStringLiteral("n"), trashed}}) : text(m_frame.tr, u"trash")}};
    for (const auto &[key, icon, label] : sections) {
        auto *b = flatButton(icon, label);
        b->setObjectName(QStringLiteral("driveSection-") + key);
        b->setCheckable(true);
        b->setChecked(s.activeSection == key);
        b->setProperty("nav", true);
        // Only this section takes drops; the page watches their events through its filter, as it
        // does for the folder tree.
        if (key == L("drive")) {
            b->setAcceptDrops(true);
            b->installEventFilter(this);
        }
        // The key is copied into the lambda because the list it comes from ends with this
        // function. "drive" opens the top folder, which has the empty id; the others switch the
        // section.
        connect(b, &QPushButton::clicked, this, [this, key = key] {
            if (key == L("drive"))
                m_store.setCurrentFolder({});
            else
                m_store.setActiveSection(key);
        });
        m_sections->addWidget(b);
    }
    // The tree is built again only when a folder changed, not on every sort or keystroke.
    const QHash<QString, QList<DriveItem>> folders = views.folderTree();
    // A text of all that the tree shows, compared with that of the last build. With f1 open and
    // one top folder f1 called Docs, without a colour, it is "f1|f1Docs". The open folder is part
    // of it because the tree marks it; a mere change in hash order costs one needless rebuild.
    QString signature = s.currentFolderId;
    for (auto level = folders.cbegin(); level != folders.cend(); ++level)
        for (const DriveItem &folder : level.value())
            signature += u'|' + folder.id + folder.parentId + folder.name + folder.color;
    if (signature != m_treeSignature) {
        m_treeSignature = signature;
        m_folderTree->clear();
        // Top folders are stored under the empty parent id, so the walk begins there.
        addFolderBranch(nullptr, m_folderTree, folders, {}, s.currentFolderId, 0);
        m_folderTree->expandAll();
    }
    m_storage->setText(text(m_frame.tr, u"used", {{QStringLiteral("size"), sizeLabel(totalSize(s))}}));
}

void DrivePage::refreshBreadcrumb(const DriveViews &views)
{
    frame::clearLayout(m_breadcrumb);
    const DriveState &s = m_store.state();
    // The trail makes sense only while browsing folders, so it is hidden in other sections and
    // during a search. A query of blanks alone counts as no search.
    m_breadcrumbRow->setVisible(s.activeSection == L("drive") && m_store.searchQuery().trimmed().isEmpty());
    auto *root = flatButton(QStringLiteral("hard-drive"), text(m_frame.tr, u"myDrive"));
    root->setProperty("nav", true);
    root->setObjectName(QStringLiteral("driveCrumbRoot"));
    connect(root, &QPushButton::clicked, this, [this] { m_store.setCurrentFolder({}); });
    m_breadcrumb->addWidget(root);
    for (const DriveItem &folder : views.breadcrumb(s.currentFolderId)) {
        m_breadcrumb->addWidget(roleLabel(QStringLiteral("›"), "muted"));
        auto *b = flatButton({}, folder.name);
        b->setProperty("nav", true);
        // The id is copied, since the list of folders lasts only as long as this loop.
        connect(b, &QPushButton::clicked, this, [this, id = folder.id] { m_store.setCurrentFolder(id); });
        m_breadcrumb->addWidget(b);
    }
    m_breadcrumb->addStretch();
}

// Shows the queue while it has entries and hides the panel once it is emptied. It also runs on
// each resize, because it is what keeps the panel in its corner.
void DrivePage::refreshUploads()
{
    const QList<UploadEntry> &queue = m_store.uploadQueue();
    m_uploadPanel->setVisible(!queue.isEmpty());
    if (queue.isEmpty())
        return;
    const auto done = std::count_if(queue.begin(), queue.end(), [](const UploadEntry &e) { return e.done; });
    m_uploadTitle->setText(done == queue.size() ? text(m_frame.tr, u"uploadedCount", {{QStringLiteral("n"), qint64(done)}})
                                                : text(m_frame.tr, u"uploading"));
    QStringList lines;
    for (const UploadEntry &e : queue)
        lines.append((e.done ? QStringLiteral("✓ ") : QStringLiteral("… ")) + e.name);
    m_uploadLines->setText(lines.join(u'\n'));
    m_uploadCount->setText(QStringLiteral("%1 / %2").arg(done).arg(queue.size()));
    // A finished queue shows a full bar whatever percent() returns; until then the bar follows the
    // upload's own progress, not the count of files.
    m_uploadBar->setValue(done == queue.size() ? 100 : m_store.uploads().percent());
    // The size must be settled before the move, which counts back from the right and bottom edges:
    // a panel 280 wide in a column of 1000 goes to x = 700, leaving 20 pixels free.
    m_uploadPanel->adjustSize();
    m_uploadPanel->move(m_uploadPanel->parentWidget()->width() - m_uploadPanel->width() - 20,
                        m_uploadPanel->parentWidget()->height() - m_uploadPanel->height() - 20);
    m_uploadPanel->raise();
}

void DrivePage::resizeEvent(QResizeEvent *event)
{
    // The overlay and the upload panel are in no layout, so both are fitted to the new size by
    // hand.
    QWidget::resizeEvent(event);
    m_dropOverlay->setGeometry(rect());
    refreshUploads();
}

void DrivePage::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags with URLs are taken, such as files from the desktop; items dragged within Drive
    // carry their own format and are left to the views. Nothing can be uploaded into the trash, so
    // the overlay stays hidden there.
    if (!event->mimeData()->hasUrls() || m_store.state().activeSection == L("trash"))
        return;
    event->acceptProposedAction();
    m_dropOverlay->setGeometry(rect());
    m_dropOverlay->show();
    m_dropOverlay->raise();
}

void DrivePage::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropOverlay->hide();
}

void DrivePage::dropEvent(QDropEvent *event)
{
    // A drop is not followed by a leave event, so the overlay has to be hidden here too.
    m_dropOverlay->hide();
    QStringList paths;
    // Web addresses are passed over and only local paths are kept: a drop of two files and one web
    // link uploads two files. If no path is left, the drop is not accepted.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    uploadFiles(paths);
}

} // namespace drive
