/*
 * Builds a column of room rows and keeps it in step with the meetings store. Clicks and finished
 * edits go to the store or out as signals, and the change signals of the store and the session
 * lead back to refresh(). That method updates the fixed parts itself and lets refreshRows() decide
 * whether the rows must be made anew or only restyled. The rename field ties the methods together:
 * while m_rename holds one, refresh() stops early, and both ways of ending a rename clear m_rename
 * and m_rowsShape before drawing again.
 */
#include "rooms_column.h"

#include "video_texts.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/meetings/model/meetings_store.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace meetings {

namespace {

// One room: a click activates it, a double click on the name renames it.
class RoomRow : public QFrame
{
public:
    // An empty callback is skipped. rebuildRows() leaves renameRequested empty for users who may
    // not edit, so their double click does no more than activate the row.
    std::function<void()> activated, renameRequested;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && activated)
            activated();
    }
    // Qt delivers the first press of a double click as an ordinary press, so the row is already
    // activated when this runs. The base method is not called, as it would pass the event to
    // mousePressEvent() and activate the row twice.
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        if (renameRequested)
            renameRequested();
    }
};

} // namespace

RoomsColumn::RoomsColumn(frame::FrameContext &frame, MeetingsStore &store, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("roomsColumn"));
    setFixedWidth(280);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 14, 12, 12);
    column->setSpacing(8);

    auto *heading = new QHBoxLayout;
    auto *title = new QLabel(videoText(frame, u"rooms"));
    title->setObjectName(QStringLiteral("roomsTitle"));
    heading->addWidget(title, 1);
    m_add = new QPushButton;
    m_add->setObjectName(QStringLiteral("newRoom"));
    m_add->setIcon(frame::icons::icon(QStringLiteral("plus"), Qt::white));
    m_add->setToolTip(videoText(frame, u"newRoom"));
    m_add->setFixedSize(30, 30);
    m_add->setCursor(Qt::PointingHandCursor);
    connect(m_add, &QPushButton::clicked, this, &RoomsColumn::startNewRoom);
    heading->addWidget(m_add);
    column->addLayout(heading);

    m_newName = new QLineEdit;
    m_newName->setObjectName(QStringLiteral("newRoomName"));
    m_newName->setPlaceholderText(videoText(frame, u"roomNamePlaceholder"));
    m_newName->hide();
    // Escape is caught by the event filter and discards the entry. Enter or a loss of focus emits
    // editingFinished and keeps it.
    m_newName->installEventFilter(this);
    connect(m_newName, &QLineEdit::editingFinished, this, [this] { finishNewRoom(true); });
    column->addWidget(m_newName);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("roomsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("roomsList"));
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(4);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    m_empty = new QLabel(videoText(frame, u"noRooms"));
    m_empty->setObjectName(QStringLiteral("noRooms"));
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty);

    m_invitation = buildInvitation();
    column->addWidget(m_invitation);

    m_recordings = new QPushButton;
    m_recordings->setObjectName(QStringLiteral("recordingsButton"));
    m_recordings->setIcon(frame::icons::icon(QStringLiteral("film"), frame::theme::mutedText()));
    m_recordings->setCursor(Qt::PointingHandCursor);
    connect(m_recordings, &QPushButton::clicked, this, &RoomsColumn::recordingsChosen);
    column->addWidget(m_recordings);

    connect(&store, &frame::PersistedStoreBase::changed, this, &RoomsColumn::refresh);
    // The session matters as well, because canEdit() depends on it and decides which controls the
    // rows and the column offer.
    connect(&frame.session, &frame::PersistedStoreBase::changed, this, &RoomsColumn::refresh);
    // This first call finds m_roomCount at -1, so it records the number of rooms without asking
    // for any codes.
    refresh();
}

QWidget *RoomsColumn::buildInvitation()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("invitationBox"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(4);
    auto *title = new QLabel(videoText(m_frame, u"invite"));
    title->setObjectName(QStringLiteral("invitationTitle"));
    layout->addWidget(title);
    m_code = new QLabel;
    m_code->setObjectName(QStringLiteral("invitationCode"));
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_code);
    m_link = new QLabel;
    m_link->setObjectName(QStringLiteral("invitationLink"));
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_link->setWordWrap(true);
    layout->addWidget(m_link);
    m_copyLink = new QPushButton(frame::icons::icon(QStringLiteral("link")), videoText(m_frame, u"copyLink"));
    m_copyLink->setObjectName(QStringLiteral("copyInvitation"));
    // The clipboard gets the label's text, which is the link as of the last refresh(). The button
    // is the timer's context object, so the reset is dropped if the button is destroyed within the
    // 2500 ms.
    connect(m_copyLink, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(m_link->text());
        m_copyLink->setText(videoText(m_frame, u"linkCopied"));
        QTimer::singleShot(kLinkCopiedMs, m_copyLink, [this] { m_copyLink->setText(videoText(m_frame, u"copyLink")); });
    });
    layout->addWidget(m_copyLink);
    return box;
}

QString RoomsColumn::invitationLink(const QString &code) { return QStringLiteral("nimbeo://app/join/") + code; }

// Being signed in is the sole condition for adding, renaming and deleting rooms and for seeing the
// invitation.
bool RoomsColumn::canEdit() const { return m_frame.session.isAuthenticated(); }

void RoomsColumn::refresh()
{
    const MeetingsState &s = m_store.state();
    // -1 means that no count has been taken yet. After that a change in either direction passes,
    // such as 2 rooms becoming 3 or 1.
    if (m_roomCount != -1 && m_roomCount != s.rooms.size()) {
        // The requests below wait for the event loop, so the store is not changed again while it
        // may still be announcing this change. Each one captures a copy of the id, since the room
        // itself may be gone by then.
        m_roomCount = int(s.rooms.size());
        // Whenever rooms come or go, every room without a code receives one.
        for (const MeetingRoom &room : s.rooms)
            if (room.code.isEmpty())
                QTimer::singleShot(0, this, [this, id = room.id] { m_store.ensureRoomCode(id); });
    }
    m_roomCount = int(s.rooms.size());
    // Rebuilding now would delete the row around the open field while m_rename still points to it.
    // The count above is already up to date, so a change made during the rename is not taken for a
    // new one later.
    if (m_rename)
        return; // redrawn when the rename ends
    m_add->setVisible(canEdit());
    refreshRows();
    m_empty->setVisible(s.rooms.isEmpty());

    // Without an active room the labels keep their old text, but the box is hidden. It is also
    // hidden for a room without a code, whose link would be incomplete.
    const MeetingRoom *active = s.activeRoom();
    m_invitation->setVisible(canEdit() && active && !active->code.isEmpty());
    if (active) {
        m_code->setText(active->code);
        m_link->setText(invitationLink(active->code));
    }
    m_recordings->setText(videoText(m_frame, u"recordingsCount", {{QStringLiteral("n"), int(s.recordings.size())}}));
    m_recordings->setProperty("active", s.activeRoomId.isEmpty());
    // Qt does not apply a style sheet's property selectors again when a dynamic property changes.
    // Unpolishing and polishing makes the [active="true"] rule take effect or lapse.
    m_recordings->style()->unpolish(m_recordings);
    m_recordings->style()->polish(m_recordings);
}

void RoomsColumn::refreshRows()
{
    const MeetingsState &s = m_store.state();
    // Rows are made again only when what they show changed, so that a click or a double
    // click lands on the row it began on.
    QStringList shape{canEdit() ? QStringLiteral("edit") : QStringLiteral("view"), frame::theme::isDark() ? QStringLiteral("dark") : QString()};
    // Signed in and in the light theme, one room "r1" named "Daily" with code "c9" gives: edit, an
    // empty string, r1, Daily, c9. The theme counts because the delete icon's colour is fixed when
    // the row is made. The active room is left out, so choosing another one only restyles existing
    // rows in the loop below.
    for (const MeetingRoom &room : s.rooms)
        shape << room.id << room.name << room.code;
    if (shape != m_rowsShape) {
        m_rowsShape = shape;
        rebuildRows();
    }
    for (int i = 0; i < m_rows->count(); ++i) {
        QWidget *row = m_rows->itemAt(i)->widget();
        // The stretch at the end of the layout is an item without a widget.
        if (!row)
            continue;
        const bool active = row->property("roomId").toString() == s.activeRoomId;
        // "styled" is unset on a new row. Without that test a new inactive row would look up to
        // date, false matching false, and would never get its icon.
        if (row->property("active").toBool() == active && row->property("styled").toBool())
            continue;
        row->setProperty("active", active);
        row->setProperty("styled", true);
        row->style()->unpolish(row);
        row->style()->polish(row);
        row->findChild<QLabel *>(QStringLiteral("roomIcon"))
            ->setPixmap(frame::icons::pixmap(QStringLiteral("video"), 16, active ? frame::theme::accent() : frame::theme::mutedText()));
    }
}

void RoomsColumn::rebuildRows()
{
    const MeetingsState &s = m_store.state();
    // Later: a row's own button or field may be what is being handled now.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // takeAt() hands over the layout item but does not delete its widget, so both are disposed
        // of separately. Hiding comes first because a widget awaiting deleteLater() would
        // otherwise stay on screen.
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    for (const MeetingRoom &room : s.rooms) {
        auto *row = new RoomRow;
        row->setObjectName(QStringLiteral("roomRow"));
        row->setProperty("roomId", room.id);
        row->setCursor(Qt::PointingHandCursor);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(10, 8, 6, 8);
        auto *icon = new QLabel;
        icon->setObjectName(QStringLiteral("roomIcon"));
        layout->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *name = new QLabel(room.name);
        name->setObjectName(QStringLiteral("roomName"));
        texts->addWidget(name);
        auto *code = new QLabel(room.code);
        code->setObjectName(QStringLiteral("roomCode"));
        texts->addWidget(code);
        layout->addLayout(texts, 1);
        // The id is captured by value, as the room reference is valid only while the store's list
        // stays unchanged.
        row->activated = [this, id = room.id] { Q_EMIT roomChosen(id); };
        if (canEdit()) {
            name->setToolTip(videoText(m_frame, u"renameHint"));
            row->renameRequested = [this, id = room.id, name] { startRename(id, name); };
            auto *remove = new QToolButton;
            remove->setObjectName(QStringLiteral("deleteRoom"));
            remove->setAutoRaise(true);
            remove->setIcon(frame::icons::icon(QStringLiteral("trash-2"), frame::theme::mutedText()));
            remove->setToolTip(videoText(m_frame, u"deleteRoom"));
            connect(remove, &QToolButton::clicked, this, [this, id = room.id] { m_store.deleteRoom(id); });
            layout->addWidget(remove);
        }
        m_rows->addWidget(row);
    }
    m_rows->addStretch();
}

void RoomsColumn::startNewRoom()
{
    m_newName->clear();
    m_newName->show();
    m_newName->setFocus();
}

void RoomsColumn::finishNewRoom(bool keep)
{
    // Hiding a focused field moves the focus away, which can emit editingFinished and call this
    // method again. The field is hidden before anything else, so the nested call stops here: one
    // entry creates one room, and Escape creates none.
    if (!m_newName->isVisible())
        return;
    m_newName->hide();
    if (!keep)
        return;
    const QString name = m_newName->text().trimmed();
    // A name of blanks only is trimmed to nothing and replaced by the default text.
    const MeetingRoom room = m_store.createRoom(name.isEmpty() ? videoText(m_frame, u"newRoom") : name);
    Q_EMIT roomChosen(room.id);
}

void RoomsColumn::startRename(const QString &roomId, QLabel *name)
{
    if (m_rename)
        return;
    m_renamingId = roomId;
    m_rename = new QLineEdit(name->text(), name->parentWidget());
    m_rename->setObjectName(QStringLiteral("renameRoom"));
    m_rename->installEventFilter(this);
    // Item 1 of the row's layout is the column of texts, because rebuildRows() adds the icon
    // first. The cast depends on that order.
    auto *texts = static_cast<QVBoxLayout *>(name->parentWidget()->layout()->itemAt(1)->layout());
    // replaceWidget() returns the old layout item, which the caller must delete. The label stays a
    // child of the row and is only hidden.
    delete texts->replaceWidget(name, m_rename);
    name->hide();
    m_rename->show();
    m_rename->selectAll();
    m_rename->setFocus();
    connect(m_rename, &QLineEdit::editingFinished, this, [this] {
        // Enter and the later loss of focus can both emit editingFinished. Taking the pointer out
        // first makes the second one return, and it also lets a refresh() caused by renameRoom()
        // go through.
        QLineEdit *edit = std::exchange(m_rename, nullptr);
        if (!edit)
            return;
        const QString value = edit->text().trimmed();
        edit->deleteLater();
        m_rowsShape.clear(); // the row lost its name label to the field
        if (!value.isEmpty())
            m_store.renameRoom(m_renamingId, value);
        // An empty entry keeps the old name and makes no store call, so the row is restored from
        // here.
        refresh();
    });
}

bool RoomsColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (watched == m_newName) {
            finishNewRoom(false);
            return true;
        }
        if (watched == m_rename) {
            // m_rename must be null before refresh(), which would otherwise return early. It also
            // makes an editingFinished from the disappearing field do nothing, so the typed name
            // is dropped.
            std::exchange(m_rename, nullptr)->deleteLater();
            m_rowsShape.clear();
            refresh();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace meetings
