/*
 * Builds the board page's side column from the store's state and turns clicks, drags and key
 * presses in it into store calls or signals. To change what is shown, a handler updates the view's
 * own state, such as m_folder or m_renaming, empties m_shown and calls refresh, which compares
 * signature with m_shown and lets rebuild recreate the widgets. The store's changed signal also
 * enters at refresh, but leaves m_shown alone, so a change that touches nothing shown here costs
 * one string comparison. Rows carry their ids as properties, which eventFilter reads to handle
 * drags, drops and double clicks.
 */
#include "board_sidebar.h"

#include "suite/board/model/board_rules.h"
#include "suite/board/model/boards_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace board {

using namespace Qt::Literals::StringLiterals;

namespace {

// Marks a drag that carries a board; the payload is the board id in UTF-8. Folder rows accept a
// drag only when it has this format, so text or files dragged over them are refused.
const char *const kBoardMime = "application/x-nimbeo-board";

QLabel *sectionLabel(const QString &text)
{
    auto *label = new QLabel(text.toUpper());
    label->setProperty("role", u"muted"_s);
    label->setStyleSheet(u"font-size: 11px; font-weight: 600; letter-spacing: 0.5px; padding: 10px 4px 4px 4px;"_s);
    return label;
}

QToolButton *smallButton(const QString &icon, const QString &tip)
{
    auto *b = new QToolButton;
    b->setIcon(frame::icons::icon(icon, frame::theme::mutedText()));
    b->setIconSize(QSize(14, 14));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFixedSize(22, 22);
    return b;
}

// The corner radius is half the fixed size, which makes the square a circle: change both together.
QLabel *dot(const QString &color)
{
    auto *d = new QLabel;
    d->setFixedSize(10, 10);
    d->setStyleSheet(u"background: %1; border-radius: 5px;"_s.arg(color));
    return d;
}

} // namespace

BoardSidebar::BoardSidebar(BoardsStore &store, Text text, QWidget *parent)
    : QFrame(parent), m_store(store), m_text(std::move(text))
{
    setObjectName(u"boardSidebar"_s);
    setFixedWidth(248);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // The inner widget is resized with the viewport; without this it would keep its own size and
    // the rows would not fill the column.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    inner->setObjectName(u"boardSidebarContent"_s);
    m_content = new QVBoxLayout(inner);
    m_content->setContentsMargins(12, 12, 12, 12);
    m_content->setSpacing(2);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    connect(&store, &frame::PersistedStoreBase::changed, this, &BoardSidebar::refresh);
    // Called directly, so m_shown stays empty and the first refresh rebuilds once more even if
    // nothing has changed.
    rebuild();
}

// An empty m_shown gets past both early returns in refresh: the one for a hidden side bar and the
// one for an equal signature. The new board is therefore marked, and its frames listed, even while
// the side bar is hidden.
void BoardSidebar::setOpenBoard(const QString &id)
{
    m_openBoard = id;
    m_shown.clear();
    refresh();
}

// Forcing the rebuild matters when the folder is already selected: the row is a checkable button,
// so the click has just unchecked it, and with an equal signature refresh would leave it that way.
void BoardSidebar::selectFolder(const QString &folderId)
{
    m_folder = folderId;
    m_shown.clear();
    refresh();
}

// m_renaming is only a mark. boardRow puts a line edit in place of the title when it meets this
// id, and the title returns at the next rebuild after the mark is cleared.
void BoardSidebar::renameBoard(const QString &id)
{
    m_renaming = id;
    m_shown.clear();
    refresh();
}

// Joins what the rows depend on into one string. Whatever rebuild starts to show must be added
// here too, or a store change to it would leave stale rows. The separators keep the string from
// ever being empty, which is why an empty m_shown can stand for "rebuild in any case".
QString BoardSidebar::signature() const
{
    QString s = m_openBoard + u'|' + m_folder + u'|' + m_editingFolder + u'|' + m_renaming + u'|';
    for (const BoardFolder &f : m_store.state().folders)
        s += f.id + f.name + f.color + u';';
    for (const Board &b : m_store.state().boards)
        s += b.id + b.title + b.folderId + u';';
    // Only the open board's frames are listed, so only they count. Their order counts as well:
    // swapping two frames swaps their parts of the string.
    if (const Board *open = m_store.board(m_openBoard)) {
        for (const BoardElement &f : presentationFrames(*open))
            s += f.id + f.label + u',';
    }
    return s;
}

void BoardSidebar::refresh()
{
    // A hidden side bar skips the work and keeps the old m_shown, so the next refresh once it is
    // visible still sees the difference.
    if (!isVisible() && !m_shown.isEmpty())
        return;
    const QString now = signature();
    if (now == m_shown)
        return;
    // Set before rebuilding, so that if something empties m_shown while rebuild runs, the request
    // for another rebuild is not overwritten.
    m_shown = now;
    rebuild();
}

void BoardSidebar::rebuild()
{
    frame::clearLayout(m_content);
    const BoardsState &state = m_store.state();
    const BoardFolder *folder = state.folder(m_folder);
    // A selected folder that is gone from the store falls back to all boards; otherwise the filter
    // further down would match nothing and the list would look empty.
    if (!folder)
        m_folder.clear();

    auto *create = new QPushButton(frame::icons::icon(u"plus"_s, Qt::white),
                                   folder ? m_text(u"newBoard") + u" · "_s + folder->name : m_text(u"newBoard"));
    create->setObjectName(u"boardNewButton"_s);
    create->setProperty("role", u"primary"_s);
    connect(create, &QPushButton::clicked, this, [this] { Q_EMIT newBoardRequested(m_folder); });
    m_content->addWidget(create);
    auto *gallery = new QPushButton(frame::icons::icon(u"layout-template"_s, frame::theme::text()), m_text(u"fromTemplate"));
    gallery->setObjectName(u"boardFromTemplate"_s);
    connect(gallery, &QPushButton::clicked, this, &BoardSidebar::galleryRequested);
    m_content->addWidget(gallery);

    auto *foldersHeader = new QHBoxLayout;
    foldersHeader->addWidget(sectionLabel(m_text(u"folders")));
    foldersHeader->addStretch();
    QToolButton *add = smallButton(u"plus"_s, m_text(u"newFolder"));
    add->setObjectName(u"boardAddFolder"_s);
    connect(add, &QToolButton::clicked, this, [this] {
        // The button works as a toggle: "+" opens the editor for a new folder and a second click
        // closes it. If an existing folder was being edited, that editor gives way to the new one.
        m_editingFolder = m_editingFolder == u"+"_s ? QString() : u"+"_s;
        m_shown.clear();
        refresh();
    });
    foldersHeader->addWidget(add);
    m_content->addLayout(foldersHeader);
    if (m_editingFolder == u"+"_s)
        m_content->addWidget(folderEditor({}));
    // This row counts all boards, including those that also count under a folder, so the folder
    // counts need not add up to it.
    m_content->addWidget(folderRow({}, m_text(u"all"), {}, int(state.boards.size())));
    for (const BoardFolder &f : state.folders) {
        int count = 0;
        for (const Board &b : state.boards)
            count += b.folderId == f.id;
        // The folder being edited has its editor in place of its row, so it can be neither clicked
        // nor dropped on until the edit ends.
        m_content->addWidget(m_editingFolder == f.id ? folderEditor(f.id) : folderRow(f.id, f.name, f.color, count));
    }

    if (QWidget *frames = sequence())
        m_content->addWidget(frames);

    m_content->addWidget(sectionLabel(m_text(u"boards")));
    int listed = 0;
    for (const Board &b : state.boards) {
        // With no folder selected the list holds every board, not just those outside folders.
        if (!m_folder.isEmpty() && b.folderId != m_folder)
            continue;
        m_content->addWidget(boardRow(b.id));
        ++listed;
    }
    if (listed == 0) {
        auto *none = new QLabel(m_text(u"noBoards"));
        none->setProperty("role", u"muted"_s);
        none->setContentsMargins(6, 4, 6, 4);
        m_content->addWidget(none);
    }
    m_content->addStretch();
}

// An empty folderId makes the "all" row, which has no colour dot, no delete button and no rename
// hint. The folderId property and the object name are what eventFilter goes by, so they must stay
// in step with it.
QWidget *BoardSidebar::folderRow(const QString &folderId, const QString &name, const QString &color, int count)
{
    auto *row = new QPushButton;
    row->setObjectName(folderId.isEmpty() ? u"boardFolderAll"_s : u"boardFolder"_s);
    row->setProperty("folderId", folderId);
    row->setFlat(true);
    row->setCheckable(true);
    row->setChecked(m_folder == folderId);
    row->setAcceptDrops(true);
    row->installEventFilter(this);
    if (!folderId.isEmpty())
        row->setToolTip(m_text(u"renameFolderHint"));
    row->setStyleSheet(u"QPushButton { text-align: left; border: none; border-radius: 8px; padding: 6px 8px; }"
                       " QPushButton:checked { background: %1; }"_s.arg(frame::theme::isDark() ? u"#1e293b"_s : u"#fff7ed"_s));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(8);
    if (folderId.isEmpty())
        layout->addWidget(new QLabel(QString()), 0);
    else
        layout->addWidget(dot(color));
    auto *label = new QLabel(u"%1 (%2)"_s.arg(name).arg(count));
    // The label lies over the button; mouse events pass through it, so clicks and double clicks
    // arrive at the row that has the event filter.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);
    row->setMinimumHeight(30);
    connect(row, &QPushButton::clicked, this, [this, folderId] { selectFolder(folderId); });
    if (!folderId.isEmpty()) {
        QToolButton *remove = smallButton(u"trash-2"_s, m_text(u"deleteFolder"));
        remove->setObjectName(u"boardDeleteFolder"_s);
        connect(remove, &QToolButton::clicked, this, [this, folderId] {
            // The selection is dropped before the store changes, so a refresh set off by the
            // deletion already works with all boards.
            if (m_folder == folderId)
                m_folder.clear();
            m_store.deleteFolder(folderId);
        });
        layout->addWidget(remove);
    }
    return row;
}

// Serves both cases: an id found in the store edits that folder, an empty one creates a new one.
// Nothing reaches the store until save runs.
QWidget *BoardSidebar::folderEditor(const QString &folderId)
{
    const BoardFolder *existing = m_store.state().folder(folderId);
    auto *box = new QFrame;
    box->setObjectName(u"boardFolderEditor"_s);
    box->setProperty("role", u"card"_s);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *name = new QLineEdit(existing ? existing->name : QString());
    name->setObjectName(u"boardFolderName"_s);
    name->setPlaceholderText(m_text(u"folderName"));
    layout->addWidget(name);
    auto *colours = new QHBoxLayout;
    // Shared by the swatch handlers and save, which outlive this call. It starts with the folder's
    // stored colour, so a rename without a click on a swatch keeps that colour, even one that is
    // not among the swatches.
    auto chosen = std::make_shared<QString>(existing ? existing->color : folderColors().first());
    QList<QToolButton *> swatches;
    for (const QString &c : folderColors()) {
        auto *swatch = new QToolButton;
        swatch->setCheckable(true);
        swatch->setChecked(c == *chosen);
        swatch->setFixedSize(20, 20);
        swatch->setStyleSheet(u"QToolButton { background: %1; border-radius: 10px; border: 2px solid transparent; }"
                              " QToolButton:checked { border-color: %2; }"_s.arg(c, frame::theme::text().name()));
        swatches.append(swatch);
        connect(swatch, &QToolButton::clicked, this, [chosen, c, swatch, swatches] {
            *chosen = c;
            for (QToolButton *s : swatches)
                s->setChecked(s == swatch);
        });
        colours->addWidget(swatch);
    }
    colours->addStretch();
    layout->addLayout(colours);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(existing ? m_text(u"ok") : m_text(u"create"));
    ok->setObjectName(u"boardFolderSave"_s);
    ok->setProperty("role", u"primary"_s);
    auto *cancel = new QPushButton(u"✕"_s);
    buttons->addWidget(ok, 1);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    auto save = [this, name, chosen, folderId] {
        // An empty or blank name leaves the editor open and changes nothing.
        const QString text = name->text().trimmed();
        if (text.isEmpty())
            return;
        // Cleared before the store call, because a change signal from the store leads to refresh,
        // which should then already draw a plain row instead of the editor.
        m_editingFolder.clear();
        // A new folder is selected at once: createFolder returns its id, and the list below then
        // shows that folder's boards.
        if (folderId.isEmpty())
            m_folder = m_store.createFolder(text, *chosen);
        else
            m_store.updateFolder(folderId, text, *chosen);
        m_shown.clear();
        refresh();
    };
    connect(ok, &QPushButton::clicked, this, save);
    connect(name, &QLineEdit::returnPressed, this, save);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_editingFolder.clear();
        m_shown.clear();
        refresh();
    });
    name->setFocus();
    return box;
}

// Returns null when no board is open or it has no frames; rebuild then leaves the whole section
// out, heading included.
QWidget *BoardSidebar::sequence()
{
    const Board *open = m_store.board(m_openBoard);
    if (!open)
        return nullptr;
    const QList<BoardElement> frames = presentationFrames(*open);
    if (frames.isEmpty())
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(u"boardSequence"_s);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(sectionLabel(u"%1 (%2)"_s.arg(m_text(u"sequence")).arg(frames.size())));
    // setPresentationOrder takes the full list of frame ids, so each button keeps a copy of the
    // order as drawn. A new order changes the signature, and the rebuild gives the buttons fresh
    // copies.
    QStringList order;
    for (const BoardElement &f : frames)
        order.append(f.id);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(u"%1. %2"_s.arg(i + 1).arg(frames[i].label.isEmpty() ? u"Frame"_s : frames[i].label));
        label->setContentsMargins(8, 2, 0, 2);
        row->addWidget(label, 1);
        const QString boardId = m_openBoard;
        for (const int step : {-1, 1}) {
            QToolButton *move = smallButton(step < 0 ? u"chevron-up"_s : u"chevron-down"_s, {});
            // The first row cannot go up and the last cannot go down. This keeps i + step inside
            // the list, which swapItemsAt requires.
            move->setEnabled(step < 0 ? i > 0 : i + 1 < frames.size());
            connect(move, &QToolButton::clicked, this, [this, order, i, step, boardId] {
                QStringList next = order;
                // With frames A, B, C, the down button of B has i = 1 and step = 1, and swapping 1
                // and 2 stores A, C, B.
                next.swapItemsAt(i, i + step);
                m_store.setPresentationOrder(boardId, next);
            });
            row->addWidget(move);
        }
        layout->addLayout(row);
    }
    return box;
}

QWidget *BoardSidebar::boardRow(const QString &boardId)
{
    // The id must belong to a board in the store, as the pointer is used unchecked below. rebuild
    // meets this by passing ids it has just read from the store's list.
    const Board *b = m_store.board(boardId);
    auto *row = new QFrame;
    row->setObjectName(u"boardRow"_s);
    row->setProperty("boardId", boardId);
    const bool open = boardId == m_openBoard;
    // The selector names boardRow because a QLabel is a QFrame too: without the name the
    // background would also apply to the labels inside the row.
    row->setStyleSheet(open ? u"QFrame#boardRow { background: %1; border-radius: 8px; }"_s.arg(frame::theme::isDark() ? u"#431407"_s : u"#ffedd5"_s)
                            : u"QFrame#boardRow { border-radius: 8px; }"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 2, 2, 2);
    layout->setSpacing(6);
    auto *glyph = new QLabel;
    glyph->setPixmap(frame::icons::pixmap(u"pen-tool"_s, 14, open ? QColor(0xf9, 0x73, 0x16) : frame::theme::mutedText()));
    layout->addWidget(glyph);
    if (m_renaming == boardId) {
        auto *field = new QLineEdit(b->title);
        field->setObjectName(u"boardRenameField"_s);
        layout->addWidget(field, 1);
        // editingFinished can come twice for one edit, on Return and again when the field loses
        // focus. The shared flag lets only the first one store the title.
        auto done = std::make_shared<bool>(false);
        auto store = [this, field, boardId, done] {
            if (std::exchange(*done, true))
                return;
            const QString title = field->text().trimmed();
            m_renaming.clear();
            // A blank title ends the renaming and keeps the old title.
            if (!title.isEmpty())
                m_store.updateBoardTitle(boardId, title);
            m_shown.clear();
            // Queued, so this refresh runs after the field's signal has returned, not in the
            // middle of it.
            QMetaObject::invokeMethod(this, &BoardSidebar::refresh, Qt::QueuedConnection);
        };
        connect(field, &QLineEdit::editingFinished, this, store);
        field->installEventFilter(this);
        field->setFocus();
        field->selectAll();
    } else {
        auto *title = new QPushButton(b->title.isEmpty() ? m_text(u"untitled") : b->title);
        title->setObjectName(u"boardOpen"_s);
        title->setFlat(true);
        title->setStyleSheet(u"text-align: left; border: none; padding: 4px 2px;"_s + (open ? u" font-weight: 600;"_s : QString()));
        title->setProperty("boardId", boardId);
        // Drags begin on the title button: it has both the filter and the boardId property. The
        // row's frame has the property but no filter.
        title->installEventFilter(this);
        connect(title, &QPushButton::clicked, this, [this, boardId] { Q_EMIT openRequested(boardId); });
        layout->addWidget(title, 1);
    }
    auto *more = smallButton(u"ellipsis"_s, m_text(u"boardMenu"));
    more->setObjectName(u"boardRowMenu"_s);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(u"QToolButton::menu-indicator { image: none; }"_s);
    // The menu belongs to its button, so it goes away with the row on a rebuild.
    auto *menu = new QMenu(more);
    menu->addAction(frame::icons::icon(u"pencil"_s), m_text(u"rename"), this, [this, boardId] { renameBoard(boardId); });
    menu->addAction(frame::icons::icon(u"copy"_s), m_text(u"duplicate"), this, [this, boardId] { Q_EMIT duplicateRequested(boardId); });
    if (!m_store.state().folders.isEmpty()) {
        QMenu *move = menu->addMenu(frame::icons::icon(u"folder-input"_s), m_text(u"moveTo"));
        // The id is copied into the handler, since f refers to the store's own list, which may
        // have changed by the time the action is chosen.
        for (const BoardFolder &f : m_store.state().folders)
            move->addAction(f.name, this, [this, boardId, id = f.id] { m_store.moveBoardToFolder(boardId, id); });
        if (!b->folderId.isEmpty())
            move->addAction(m_text(u"noFolder"), this, [this, boardId] { m_store.moveBoardToFolder(boardId, {}); });
    }
    menu->addAction(frame::icons::icon(u"trash-2"_s, QColor(0xef, 0x44, 0x44)), m_text(u"delete"), this,
                    [this, boardId] { Q_EMIT deleteRequested(boardId); });
    more->setMenu(menu);
    layout->addWidget(more);
    return row;
}

// Watches the folder rows, the board titles and the rename field. Returning true keeps the event
// from the widget; false lets it act as usual.
bool BoardSidebar::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    const QString boardId = widget->property("boardId").toString();
    if (!boardId.isEmpty() && event->type() == QEvent::MouseMove) {
        auto *move = static_cast<QMouseEvent *>(event);
        if (move->buttons() & Qt::LeftButton) {
            auto *drag = new QDrag(widget);
            auto *data = new QMimeData;
            data->setData(kBoardMime, boardId.toUtf8());
            drag->setMimeData(data);
            // exec returns only when the drag is over. A drop on a folder row comes through this
            // same filter in the meantime.
            drag->exec(Qt::MoveAction);
            return true;
        }
    }
    // Escape is taken here before the line edit gets it, and the refresh is queued because the
    // field is still handling the key press.
    if (widget->objectName() == u"boardRenameField"_s && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        m_renaming.clear();
        m_shown.clear();
        QMetaObject::invokeMethod(this, &BoardSidebar::refresh, Qt::QueuedConnection);
        return true;
    }
    const bool folder = widget->objectName() == u"boardFolder"_s || widget->objectName() == u"boardFolderAll"_s;
    if (!folder)
        return false;
    const QString folderId = widget->property("folderId").toString();
    switch (event->type()) {
    case QEvent::DragEnter:
        // Accepting the enter event is what makes Qt deliver the later drop to this row, so the
        // drop case need not check the format again.
        if (static_cast<QDragEnterEvent *>(event)->mimeData()->hasFormat(kBoardMime)) {
            static_cast<QDragEnterEvent *>(event)->acceptProposedAction();
            return true;
        }
        break;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // On the "all" row folderId is empty, which takes the board out of its folder, the same
        // call as the "noFolder" menu action.
        m_store.moveBoardToFolder(QString::fromUtf8(drop->mimeData()->data(kBoardMime)), folderId);
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The "all" row has no folder behind it to edit, so a double click there is passed on.
        if (!folderId.isEmpty()) {
            m_editingFolder = folderId;
            m_shown.clear();
            QMetaObject::invokeMethod(this, &BoardSidebar::refresh, Qt::QueuedConnection);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace board
