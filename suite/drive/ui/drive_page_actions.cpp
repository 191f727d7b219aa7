/*
 * Rebuilds the toolbar, type chips and selection bar, and carries out what a person asks for
 * through buttons, menus, keys and dialogs. Section, folder, filter and selection live in the
 * store, which the handlers change rather than keeping state of their own. Selection flows one way
 * here: syncSelectionFromView copies the visible view's into the store, and menus and keys read it
 * from there. Opening goes through openItem, which chooses between folder, preview and router.
 * Files enter by uploadFiles, while connectUploads brings progress and later failures back to the
 * page.
 */
#include "drive_item_model.h"
#include "drive_page.h"
#include "drive_page_parts.h"
#include "drive_preview.h"
#include "suite/drive/model/drive_linking.h"
#include "suite/drive/model/drive_store.h"
#include "suite/drive/model/upload_rules.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeDatabase>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace drive {

namespace {

using L = QLatin1StringView;

// Turns a failure into the sentence shown to the person. The switch has no default, so a compiler
// that checks enum switches can point out a value added later. None, like a value outside the
// enum, gives an empty string.
QString failureText(const frame::Translator &tr, ContentStore::Failure failure)
{
    switch (failure) {
    case ContentStore::Failure::Unreadable: return text(tr, u"unreadable");
    case ContentStore::Failure::TooLarge: return text(tr, u"tooLarge");
    case ContentStore::Failure::DiskFull: return text(tr, u"diskFull");
    case ContentStore::Failure::NotWritable: return text(tr, u"notWritable");
    case ContentStore::Failure::None: break;
    }
    return {};
}

} // namespace

// Picks the title and explanation for an empty listing. The search is tested first, because a
// search without results says nothing about the section itself. With "plan " typed in the trash,
// the texts are the no-match ones with the query "plan"; with spaces alone, the trash texts are
// used.
QPair<QString, QString> emptyTexts(const frame::Translator &tr, const QString &section, const QString &search)
{
    if (!search.trimmed().isEmpty())
        return {text(tr, u"noResults"), text(tr, u"noMatch", {{QStringLiteral("query"), search.trimmed()}})};
    if (section == L("recent"))
        return {text(tr, u"emptyRecent"), text(tr, u"emptyRecentText")};
    if (section == L("starred"))
        return {text(tr, u"emptyStarred"), text(tr, u"emptyStarredText")};
    if (section == L("trash"))
        return {text(tr, u"emptyTrash"),
                text(tr, u"emptyTrashText")};
    // Any other section, the folder view included, ends up here.
    return {text(tr, u"emptyFolder"), text(tr, u"emptyFolderText")};
}

// Builds the three button rows anew instead of adjusting them, so that labels, enabled states and
// captured values agree with the store at this moment. The selection bar and its count are
// permanent and just updated. The model must already hold the current listing, since the trash
// button and, without a filter, the chip counts read its rows.
void DrivePage::refreshToolbar(const DriveViews &views)
{
    frame::clearLayout(m_toolbar);
    frame::clearLayout(m_chips);
    frame::clearLayout(m_selectionActions);
    const DriveState &s = m_store.state();
    const bool inTrash = s.activeSection == L("trash");
    if (inTrash) {
        auto *empty = new QPushButton(frame::icons::icon(QStringLiteral("trash-2")), text(m_frame.tr, u"emptyTrashButton"));
        empty->setObjectName(QStringLiteral("driveEmptyTrash"));
        empty->setProperty("role", "danger");
        empty->setEnabled(m_model->rowCount() > 0);
        connect(empty, &QPushButton::clicked, this, &DrivePage::emptyTrash);
        m_toolbar->addWidget(empty);
    } else {
        auto *create = new QPushButton(frame::icons::icon(QStringLiteral("plus"), Qt::white), text(m_frame.tr, u"new"));
        create->setObjectName(QStringLiteral("driveNew"));
        create->setProperty("role", "primary");
        // The button is the parent because setMenu does not take ownership: the menu is destroyed
        // together with its button.
        auto *menu = new QMenu(create);
        menu->addAction(frame::icons::icon(QStringLiteral("folder-plus")), text(m_frame.tr, u"newFolder"), this, &DrivePage::newFolder);
        menu->addSeparator();
        menu->addAction(frame::icons::icon(QStringLiteral("file-text")), text(m_frame.tr, u"newWriterDocument"), this, [this] { newDocument(QStringLiteral("writer")); });
        menu->addAction(frame::icons::icon(QStringLiteral("sheet")), text(m_frame.tr, u"newSheetsDocument"), this, [this] { newDocument(QStringLiteral("sheets")); });
        menu->addAction(frame::icons::icon(QStringLiteral("presentation")), text(m_frame.tr, u"newDeckDocument"), this, [this] { newDocument(QStringLiteral("deck")); });
        create->setMenu(menu);
        m_toolbar->addWidget(create);
        auto *import = new QPushButton(frame::icons::icon(QStringLiteral("upload")), text(m_frame.tr, u"import"));
        import->setObjectName(QStringLiteral("driveImport"));
        connect(import, &QPushButton::clicked, this, &DrivePage::chooseFiles);
        m_toolbar->addWidget(import);
    }
    m_toolbar->addStretch();
    auto *info = new QPushButton(frame::icons::icon(QStringLiteral("info")), s.showInfoPanel ? text(m_frame.tr, u"hideInfo") : text(m_frame.tr, u"showInfo"));
    info->setObjectName(QStringLiteral("driveInfoToggle"));
    // Reads the flag at the click, whereas the view button below keeps the mode its label was
    // built for.
    connect(info, &QPushButton::clicked, this, [this] { m_store.setShowInfoPanel(!m_store.state().showInfoPanel); });
    m_toolbar->addWidget(info);
    // Icon, label and target all follow from this one flag: in list mode the button offers the
    // grid, and the click sets the grid.
    const bool list = s.viewMode == L("list");
    auto *view = new QPushButton(frame::icons::icon(list ? QStringLiteral("layout-grid") : QStringLiteral("list")),
                                 list ? text(m_frame.tr, u"gridView") : text(m_frame.tr, u"listView"));
    view->setObjectName(QStringLiteral("driveViewMode"));
    connect(view, &QPushButton::clicked, this, [this, list] { m_store.setViewMode(list ? QStringLiteral("grid") : QStringLiteral("list")); });
    m_toolbar->addWidget(view);
    const QList<QPair<QString, QString>> sortKeys = {{QStringLiteral("name"), text(m_frame.tr, u"name")},
                                                             {QStringLiteral("date"), text(m_frame.tr, u"sortDate")},
                                                             {QStringLiteral("size"), text(m_frame.tr, u"size")},
                                                             {QStringLiteral("type"), text(m_frame.tr, u"type")}};
    auto *sort = new QPushButton(frame::icons::icon(QStringLiteral("arrow-up-down")), text(m_frame.tr, u"sortBy"));
    sort->setObjectName(QStringLiteral("driveSort"));
    auto *sortMenu = new QMenu(sort);
    for (const auto &[key, label] : sortKeys) {
        // Marks the sort key in use with its direction: sorted by size and not "asc", the size
        // entry ends in a down arrow and the other three have none. The click passes just the key
        // and leaves the direction to setSortBy.
        const QString arrow = s.sortBy == key ? (s.sortDir == L("asc") ? QStringLiteral("  ↑") : QStringLiteral("  ↓")) : QString();
        sortMenu->addAction(label + arrow, this, [this, key = key] { m_store.setSortBy(key); });
    }
    sort->setMenu(sortMenu);
    m_toolbar->addWidget(sort);

    if (!inTrash) {
        // Without a type filter the listing shown is already the one the chips count.
        const bool listingIsBefore = m_store.filterType().isEmpty() && s.activeSection != L("recent");
        // The counts have to ignore the type filter. With "pdf" chosen, counting the filtered rows
        // would give Writer 0 and disable its chip, so one could not switch straight to it. With a
        // filter set, the listing is therefore worked out again from the search text alone. The
        // recent section is asked for anew in both cases, and the search text is not passed to it.
        const QList<DriveItem> before = listingIsBefore ? m_model->items()
                                        : s.activeSection == L("recent") ? views.recent({})
                                        : s.activeSection == L("starred")
                                            ? views.starred({m_store.searchQuery(), {}, {}, {}})
                                            : views.children(s.currentFolderId, {m_store.searchQuery(), {}, {}, {}});
        const QHash<QString, int> counts = DriveViews::typeCounts(before);
        const QList<QPair<QString, QString>> chips = {
            {QString(), text(m_frame.tr, u"all")},          {QStringLiteral("folder"), text(m_frame.tr, u"folders")},
            {QStringLiteral("writer"), QStringLiteral("Writer")}, {QStringLiteral("sheets"), QStringLiteral("Sheets")},
            {QStringLiteral("deck"), QStringLiteral("Deck")},     {QStringLiteral("image"), text(m_frame.tr, u"images")},
            {QStringLiteral("pdf"), QStringLiteral("PDF")},       {QStringLiteral("file"), text(m_frame.tr, u"files")}};
        for (const auto &[type, label] : chips) {
            const int n = counts.value(type);
            auto *chip = new QPushButton(type.isEmpty() ? label : QStringLiteral("%1  %2").arg(label).arg(n));
            chip->setObjectName(QStringLiteral("driveChip-") + (type.isEmpty() ? QStringLiteral("all") : type));
            chip->setCheckable(true);
            chip->setProperty("chip", true);
            chip->setChecked(m_store.filterType() == type);
            // A type without items cannot be chosen, but "all" stays enabled, so a filter whose
            // last item has gone can still be lifted.
            chip->setEnabled(type.isEmpty() || n > 0);
            chip->setIcon(frame::icons::icon(type.isEmpty() ? QStringLiteral("layout-grid") : typeIcon(type)));
            // The capture copies the type, since the list of chips ends with this function while
            // the button stays.
            connect(chip, &QPushButton::clicked, this, [this, type = type] { m_store.setFilterType(type); });
            m_chips->addWidget(chip);
        }
        m_chips->addStretch();
    }

    const QStringList selected = m_store.selectedIds();
    // A single item has its context menu and the keys; the bar appears from two items on.
    m_selectionBar->setVisible(selected.size() >= 2);
    m_selectionCount->setText(text(m_frame.tr, u"selectedCount", {{QStringLiteral("n"), selected.size()}}));
    // Adds a flat button to the selection bar. The slots passed below ask the store for the
    // selection at the click, so they act on what is selected then and not on the list read while
    // building.
    auto addAction = [this](const QString &text, auto slot) {
        auto *b = new QPushButton(text);
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, slot);
        m_selectionActions->addWidget(b);
    };
    addAction(text(m_frame.tr, u"deselectAll"), [this] { m_store.clearSelection(); });
    if (inTrash) {
        addAction(text(m_frame.tr, u"restore"), [this] { restore(m_store.selectedIds()); });
        addAction(text(m_frame.tr, u"deleteForever"), [this] { deleteForever(m_store.selectedIds()); });
    } else {
        addAction(text(m_frame.tr, u"move"), [this] { moveDialog(m_store.selectedIds()); });
        // True when there is a selection and no known item in it lacks a star; ids missing from
        // the state are skipped. With one of two items starred, the button offers to star and
        // passes true for both; with both starred, it offers to remove the stars and passes false.
        bool allStarred = !selected.isEmpty();
        for (const QString &id : selected)
            if (const DriveItem *item = s.item(id); item && !item->starred)
                allStarred = false;
        addAction(allStarred ? text(m_frame.tr, u"unstar") : text(m_frame.tr, u"starred"),
                  [this, allStarred] { m_store.bulkStar(m_store.selectedIds(), !allStarred); });
        addAction(text(m_frame.tr, u"delete"), [this] { trashSelection(m_store.selectedIds()); });
    }
}

// Asks the store and not the visible view, so grid and list give the same answer.
QStringList DrivePage::selectedIds() const
{
    return m_store.selectedIds();
}

// Copies the selection of the visible view into the store. m_syncing is set around the store call,
// so a view signal raised in answer to that change returns at once instead of writing the
// selection again.
void DrivePage::syncSelectionFromView()
{
    if (m_syncing)
        return;
    // The cast gives both branches a common type, as QTreeView and QListView pointers do not
    // convert to each other.
    auto *view = m_views->currentWidget() == m_list ? static_cast<QAbstractItemView *>(m_list) : m_grid;
    QStringList ids;
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        if (const DriveItem *item = m_model->itemAt(index.row()))
            ids.append(item->id);
    // An unchanged selection is not written again. The comparison includes the order, so the same
    // ids in another order count as a change.
    if (ids != m_store.selectedIds()) {
        m_syncing = true;
        m_store.setSelected(ids);
        m_syncing = false;
    }
}

// Tries the ways of opening in turn: a folder becomes the current one, a previewable item opens
// over the page, and the rest go to the address of their document. The trash test comes first, so
// that a trashed folder is not entered. An empty address ends the call without effect.
void DrivePage::openItem(const DriveItem &item)
{
    if (item.isTrashed())
        return;
    if (item.isFolder()) {
        m_store.setCurrentFolder(item.id);
        return;
    }
    if (isPreviewable(item)) {
        openPreview(item);
        return;
    }
    const QString address = documentAddress(item.type, item.docId);
    if (!address.isEmpty())
        m_frame.router.push(address);
}

DrivePreview *DrivePage::preview() const { return m_preview; }

// Hands the viewer the previewable items of the listing, not just the one asked for. Without a
// content store there is nothing to show, and the call returns before the store is dereferenced.
void DrivePage::openPreview(const DriveItem &item)
{
    if (!m_store.contents())
        return;
    // Keeps the listing's order but leaves out what cannot be previewed, so positions are not
    // rows: in a listing of folder, picture, folder, PDF, the PDF is row 3 but position 1.
    QList<DriveItem> previewable;
    for (const DriveItem &listed : m_model->items())
        if (isPreviewable(listed))
            previewable.append(listed);
    const auto at = std::find_if(previewable.begin(), previewable.end(), [&item](const DriveItem &p) { return p.id == item.id; });
    if (at == previewable.end())
        previewable = {item};
    // One preview at a time: the old one goes before the new one is made. Deleting null does
    // nothing, and the QPointer turns null by itself once the preview is destroyed.
    delete m_preview;
    m_preview = new DrivePreview(*m_store.contents(), m_frame.tr, previewable, at == previewable.end() ? 0 : int(at - previewable.begin()), this);
    connect(m_preview, &DrivePreview::downloadRequested, this, &DrivePage::download);
    // The signal comes from the preview itself, so its deletion waits for the event loop instead
    // of destroying an object that is still emitting. Focus returns to the page so that its keys
    // work again.
    connect(m_preview, &DrivePreview::closed, this, [this] {
        m_preview->deleteLater();
        setFocus();
    });
}

// Shows the menu of the item under the pointer. An item outside the selection becomes the
// selection first; one inside leaves it as it is. The entries act on this item alone, even when
// several are selected: the selection bar is there for the group.
void DrivePage::showItemMenu(const QPoint &globalPos, const QModelIndex &index)
{
    const DriveItem *found = m_model->itemAt(index.row());
    if (!found)
        return;
    // A copy, because setSelected and the menu's own event loop run before an entry is used, and
    // the model's items may change meanwhile.
    const DriveItem item = *found;
    if (!m_store.selectedIds().contains(item.id))
        m_store.setSelected({item.id});
    QMenu menu(this);
    menu.setMinimumWidth(216);
    if (item.isTrashed()) {
        menu.addAction(frame::icons::icon(QStringLiteral("rotate-ccw")), text(m_frame.tr, u"restore"), this, [this, id = item.id] { restore({id}); });
        menu.addAction(frame::icons::icon(QStringLiteral("trash-2")), text(m_frame.tr, u"deleteForever"), this, [this, id = item.id] { deleteForever({id}); });
    } else {
        menu.addAction(frame::icons::icon(QStringLiteral("external-link")), text(m_frame.tr, u"open"), this, [this, item] { openItem(item); });
        menu.addAction(frame::icons::icon(QStringLiteral("pencil")), text(m_frame.tr, u"rename"), this, [this, id = item.id] { renameItem(id); });
        menu.addAction(frame::icons::icon(QStringLiteral("copy")), text(m_frame.tr, u"duplicate"), this, [this, id = item.id] { m_store.duplicateItem(id); });
        menu.addAction(frame::icons::icon(QStringLiteral("folder-input")), text(m_frame.tr, u"moveTo"), this, [this, id = item.id] { moveDialog({id}); });
        if (item.isFolder()) {
            QMenu *colours = menu.addMenu(text(m_frame.tr, u"changeColor"));
            const QStringList names = {text(m_frame.tr, u"colorDefault"), text(m_frame.tr, u"colorRed"), text(m_frame.tr, u"colorOrange"),
                                              text(m_frame.tr, u"colorYellow"), text(m_frame.tr, u"colorGreen"), text(m_frame.tr, u"colorBlue"),
                                              text(m_frame.tr, u"colorPurple"), text(m_frame.tr, u"colorPink")};
            // Colours and names are matched by position, so folderColors() may hold at most as
            // many entries as there are names above, in the same order. An empty colour is the
            // default: the menu draws it blue, but the store receives the empty string.
            for (int i = 0; i < folderColors().size(); ++i) {
                const QString colour = folderColors().at(i);
                colours->addAction(frame::icons::icon(QStringLiteral("folder"), colour.isEmpty() ? QColor(0x3b82f6) : QColor(colour)), names.at(i),
                                   this, [this, id = item.id, colour] { m_store.setFolderColor(id, colour); });
            }
        }
        // Offered when the content is really there: the item has some, a content store exists and
        // it holds the key. The null test has to stay before the lookup.
        if (item.hasContent() && m_store.contents() && m_store.contents()->contains(item.storageKey))
            menu.addAction(frame::icons::icon(QStringLiteral("download")), text(m_frame.tr, u"download"), this, [this, item] { download(item); });
        menu.addAction(frame::icons::icon(QStringLiteral("star")), item.starred ? text(m_frame.tr, u"removeStar") : text(m_frame.tr, u"addStar"),
                       this, [this, id = item.id] { m_store.toggleStar(id); });
        menu.addAction(frame::icons::icon(QStringLiteral("link")), text(m_frame.tr, u"copyLink"), this, [id = item.id] {
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(QStringLiteral("nimbeo:/drive?item=") + id);
        });
        menu.addSeparator();
        menu.addAction(frame::icons::icon(QStringLiteral("trash-2")), text(m_frame.tr, u"moveToTrash"), this, [this, id = item.id] { trashSelection({id}); });
    }
    // Blocks until the menu closes, which is why the menu can live on the stack.
    menu.exec(globalPos);
}

// Menu for the empty space of the listing. The selection is cleared even in the trash, where no
// menu follows: like the toolbar, the trash offers no way to create or import.
void DrivePage::showAreaMenu(const QPoint &globalPos)
{
    m_store.clearSelection();
    if (m_store.state().activeSection == L("trash"))
        return;
    QMenu menu(this);
    menu.setMinimumWidth(216);
    menu.addAction(frame::icons::icon(QStringLiteral("folder-plus")), text(m_frame.tr, u"newFolder"), this, &DrivePage::newFolder);
    menu.addAction(frame::icons::icon(QStringLiteral("file-text")), text(m_frame.tr, u"newWriter"), this, [this] { newDocument(QStringLiteral("writer")); });
    menu.addAction(frame::icons::icon(QStringLiteral("sheet")), text(m_frame.tr, u"newSheets"), this, [this] { newDocument(QStringLiteral("sheets")); });
    menu.addAction(frame::icons::icon(QStringLiteral("presentation")), text(m_frame.tr, u"newDeck"), this, [this] { newDocument(QStringLiteral("deck")); });
    menu.addAction(frame::icons::icon(QStringLiteral("upload")), text(m_frame.tr, u"importFiles"), this, &DrivePage::chooseFiles);
    menu.exec(globalPos);
}

// Cancelling, or entering nothing but spaces, creates no folder.
void DrivePage::newFolder()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, text(m_frame.tr, u"newFolder"), text(m_frame.tr, u"newFolderPrompt"),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok && !name.trimmed().isEmpty()) {
        // createFolder is given no parent, so the place comes from the store. From another
        // section, the folder remembered there is made the current one first.
        if (m_store.state().activeSection != L("drive"))
            m_store.setCurrentFolder(m_store.state().currentFolderId);
        m_store.createFolder(name);
    }
}

// The document is created before the page is left, since the router needs the address that
// createDocument returns. With an empty address the page stays where it is.
void DrivePage::newDocument(const QString &type)
{
    const QString address = createDocument(m_store, m_frame.library, type);
    if (!address.isEmpty())
        m_frame.router.push(address);
}

// A cancelled chooser gives an empty list, and nothing is uploaded.
void DrivePage::chooseFiles()
{
    const QStringList paths = QFileDialog::getOpenFileNames(this, text(m_frame.tr, u"importFiles"));
    if (!paths.isEmpty())
        uploadFiles(paths);
}

// Starts the in-place editor of the visible view; the typed name reaches the model through the
// view's delegate, not through this function. An id outside the current listing has no row and is
// ignored.
void DrivePage::renameItem(const QString &id)
{
    const int row = m_model->rowOf(id);
    if (row < 0)
        return;
    auto *view = m_views->currentWidget() == m_list ? static_cast<QAbstractItemView *>(m_list) : m_grid;
    view->edit(m_model->index(row, 0));
}

// Asks no question, unlike deleteForever, because restore can bring the items back.
void DrivePage::trashSelection(const QStringList &ids)
{
    if (!ids.isEmpty())
        m_store.bulkTrash(ids);
}

void DrivePage::restore(const QStringList &ids)
{
    m_store.bulkRestore(ids);
}

// Asks before deleting for good. A single id gets a question with the item's name, left empty when
// the state does not have the item; several get their number.
void DrivePage::deleteForever(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    QString question;
    if (ids.size() == 1) {
        const DriveItem *item = m_store.state().item(ids.first());
        question = text(m_frame.tr, u"deleteItemQuestion", {{QStringLiteral("name"), item ? item->name : QString()}});
    } else {
        question = text(m_frame.tr, u"deleteItemsQuestion", {{QStringLiteral("n"), ids.size()}});
    }
    // The dialog takes a callback, so the ids are captured by value: the deletion then concerns
    // the items the question was about, even if the selection has changed since.
    m_frame.dialogs.confirm(question, text(m_frame.tr, u"delete"), text(m_frame.tr, u"cancel"), [this, ids] { m_store.bulkDeleteForever(ids); });
}

void DrivePage::emptyTrash()
{
    // Counted with an empty filter, so the number covers the trash as a whole and not just the
    // rows a search leaves listed. With nothing in it, no question appears.
    const qsizetype n = m_store.views().trash({}).size();
    if (n == 0)
        return;
    m_frame.dialogs.confirm(text(m_frame.tr, u"emptyTrashQuestion", {{QStringLiteral("n"), n}}),
                            text(m_frame.tr, u"delete"), text(m_frame.tr, u"cancel"), [this] { m_store.emptyTrash(); });
}

// Copies the stored content to a path the person chooses. A cancelled dialog gives an empty path
// and ends the call, as does a missing content store.
void DrivePage::download(const DriveItem &item)
{
    const QString target = QFileDialog::getSaveFileName(this, text(m_frame.tr, u"download"), safeFileName(item.name));
    if (target.isEmpty() || !m_store.contents())
        return;
    const QString source = m_store.contents()->pathOf(item.storageKey);
    // QFile::copy does not overwrite, so a file already at the chosen path has to go before the
    // copy.
    QFile::remove(target);
    if (source.isEmpty() || !QFile::copy(source, target))
        m_frame.dialogs.message(text(m_frame.tr, u"downloadFailed"));
}

// Lets the person pick a folder and moves the items there. The folder id travels in the UserRole
// data of the tree's lines: an empty string is the root, and a line without data is one that
// cannot be chosen.
void DrivePage::moveDialog(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(text(m_frame.tr, u"moveTo"));
    dialog.resize(420, 420);
    auto *v = new QVBoxLayout(&dialog);
    auto *tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("driveMoveTree"));
    tree->setHeaderHidden(true);
    tree->setIndentation(12);
    auto *root = new QTreeWidgetItem(tree, {text(m_frame.tr, u"rootFolder")});
    root->setIcon(0, frame::icons::icon(QStringLiteral("hard-drive")));
    root->setData(0, Qt::UserRole, QString());
    const DriveViews views = m_store.views();
    // A std::function, because a plain lambda cannot call itself by name. The moved ids go to
    // moveTargets along with the parent, so which folders are offered is decided there.
    std::function<void(QTreeWidgetItem *, const QString &, int)> add = [&](QTreeWidgetItem *parent, const QString &parentId, int depth) {
        for (const DriveItem &folder : views.moveTargets(parentId, ids)) {
            auto *node = new QTreeWidgetItem(parent, {folder.name});
            node->setIcon(0, frame::icons::icon(QStringLiteral("folder")));
            node->setData(0, Qt::UserRole, folder.id);
            // The limit ends the recursion even if parent links formed a loop. Top folders have
            // depth 0; folders at depth 32 are still listed, but their subfolders are not.
            if (depth < 32)
                add(node, folder.id, depth + 1);
        }
    };
    add(root, QString(), 0);
    // This line is a hint, not a folder. It gets no UserRole data, which keeps the move button
    // disabled on it.
    if (root->childCount() == 0)
        new QTreeWidgetItem(root, {text(m_frame.tr, u"noSubfolders")});
    tree->expandAll();
    v->addWidget(tree);
    auto *buttons = new QDialogButtonBox;
    QPushButton *move = buttons->addButton(text(m_frame.tr, u"moveHere"), QDialogButtonBox::AcceptRole);
    move->setObjectName(QStringLiteral("driveMoveHere"));
    move->setProperty("role", "primary");
    move->setEnabled(false);
    buttons->addButton(text(m_frame.tr, u"cancel"), QDialogButtonBox::RejectRole);
    // isValid separates the root from the hint: the root's empty string is a valid value, missing
    // data is not. The button starts disabled and follows the current line from then on.
    connect(tree, &QTreeWidget::currentItemChanged, move, [move](QTreeWidgetItem *current) {
        move->setEnabled(current && current->data(0, Qt::UserRole).isValid());
    });
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    v->addWidget(buttons);
    // A closed dialog is hidden, not destroyed, so its tree can still be read here.
    if (dialog.exec() == QDialog::Accepted && tree->currentItem())
        m_store.bulkMove(ids, tree->currentItem()->data(0, Qt::UserRole).toString());
}

// Applies the page's keys to the store's selection. A key listed here ends here even when it does
// nothing, such as Delete in the trash or F2 with two items selected; other keys go to the base
// class, so that a parent widget can have them.
void DrivePage::keyPressEvent(QKeyEvent *event)
{
    const QStringList selected = m_store.selectedIds();
    const bool inTrash = m_store.state().activeSection == L("trash");
    if (event->matches(QKeySequence::SelectAll)) {
        // Takes the model's items, so a search or type filter also limits what gets selected.
        QStringList all;
        for (const DriveItem &item : m_model->items())
            all.append(item.id);
        m_store.setSelected(all);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (!inTrash)
            trashSelection(selected);
        return;
    case Qt::Key_F2:
        if (selected.size() == 1)
            renameItem(selected.first());
        return;
    case Qt::Key_Escape:
        m_store.clearSelection();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With several items selected nothing opens. The copy is needed because the pointer leads
        // into the store's state, which openItem changes when it enters a folder.
        if (selected.size() == 1)
            if (const DriveItem *item = m_store.state().item(selected.first()))
                openItem(DriveItem(*item));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// To be called once per page: a second call would double the connections and show a failure twice.
// The failures handled here are those signalled later by the uploads; files turned down at the
// start are told by uploadFiles.
void DrivePage::connectUploads()
{
    DriveUploads &uploads = m_store.uploads();
    connect(&uploads, &DriveUploads::failed, this, [this](const QString &name, ContentStore::Failure failure) {
        m_frame.dialogs.message(refusalsMessage({{name, failureText(m_frame.tr, failure)}}));
    });
    connect(&uploads, &DriveUploads::progressed, this, &DrivePage::refreshUploads);
    // Queued: the queue changes while the uploads are mid-step (an upload added, then started).
    connect(&m_store, &DriveStore::uploadQueueChanged, this, &DrivePage::refreshUploads, Qt::QueuedConnection);
}

bool DrivePage::uploading() const
{
    return m_store.uploads().busy();
}

// add returns the files it turns down at once, and they share one message. The folder is read at
// this call, so it is the one current when the files were chosen or dropped, whichever section is
// shown.
void DrivePage::uploadFiles(const QStringList &paths)
{
    const QList<Refusal> refusals = m_store.uploads().add(paths, m_store.state().currentFolderId);
    if (!refusals.isEmpty())
        m_frame.dialogs.message(refusalsMessage(refusals));
}

} // namespace drive
