/*
 * Shows the stored recordings as a grid of cards, or an empty page with a button into the first
 * room when there are none. The store holds the data and the cards are throwaway: refresh()
 * discards them all and builds new ones from the current state. A card's buttons act by recording
 * id, deleting through the store or saving through download(), which asks m_choose for a path.
 * Changes in the store lead back to refresh() while the view is visible.
 */
#include "recordings_view.h"

#include "video_texts.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/meetings/model/meeting_texts.h"
#include "suite/meetings/model/meetings_store.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace meetings {

RecordingsView::RecordingsView(frame::FrameContext &frame, MeetingsStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("recordingsView"));
    // The default chooser opens the system's save dialog in the download folder with the suggested
    // name filled in. An empty result means the user cancelled; a replacement set by
    // setSaveChooser() must keep to that.
    m_choose = [this](const QString &suggested) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        return QFileDialog::getSaveFileName(this, videoText(m_frame, u"download"), QDir(folder).filePath(suggested),
                                            QStringLiteral("WebM (*.webm)"));
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 28);
    auto *title = new QLabel(videoText(frame, u"recordings"));
    title->setObjectName(QStringLiteral("viewTitle"));
    column->addWidget(title);

    m_empty = new QWidget;
    auto *empty = new QVBoxLayout(m_empty);
    empty->addStretch(1);
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("emptyMark"));
    icon->setFixedSize(72, 72);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("film"), 32, Qt::white));
    empty->addWidget(icon, 0, Qt::AlignHCenter);
    auto *none = new QLabel(videoText(frame, u"noRecordings"));
    none->setObjectName(QStringLiteral("emptyTitle"));
    none->setAlignment(Qt::AlignCenter);
    empty->addWidget(none);
    auto *hint = new QLabel(videoText(frame, u"noRecordingsHint"));
    hint->setObjectName(QStringLiteral("emptyHint"));
    hint->setAlignment(Qt::AlignCenter);
    empty->addWidget(hint);
    m_joinFirst = new QPushButton(videoText(frame, u"joinARoom"));
    m_joinFirst->setObjectName(QStringLiteral("joinFirstRoom"));
    m_joinFirst->setProperty("role", "primary");
    // The list is checked again at the click, because first() on an empty list is not allowed.
    connect(m_joinFirst, &QPushButton::clicked, this, [this] {
        if (!m_store.state().rooms.isEmpty())
            m_store.setActiveRoom(m_store.state().rooms.first().id);
    });
    empty->addSpacing(8);
    empty->addWidget(m_joinFirst, 0, Qt::AlignHCenter);
    empty->addStretch(2);
    column->addWidget(m_empty, 1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area, not the grid inside it, is what refresh() shows and hides in exchange for
    // the empty page.
    m_gridHost = scroll;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("recordingsGrid"));
    auto *contentColumn = new QVBoxLayout(content);
    m_grid = new QGridLayout;
    m_grid->setSpacing(16);
    contentColumn->addLayout(m_grid);
    contentColumn->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    // A hidden view is not rebuilt on each change; refresh() is public and brings it up to date.
    connect(&store, &frame::PersistedStoreBase::changed, this, [this] {
        if (isVisible())
            refresh();
    });
    refresh();
}

void RecordingsView::refresh()
{
    const MeetingsState &s = m_store.state();
    m_empty->setVisible(s.recordings.isEmpty());
    // Without a room there is nothing to join, so the empty page then shows its texts only.
    m_joinFirst->setVisible(!s.rooms.isEmpty());
    m_gridHost->setVisible(!s.recordings.isEmpty());
    // takeAt() hands over the layout item, which must be deleted here, but not its widget. The
    // widget is deleted later because a refresh can be set off by a click on a button inside that
    // very card. It is hidden at once so that it does not show beneath the new cards until then.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    int index = 0;
    for (const Recording &recording : s.recordings) {
        // Three cards to a row: the fifth recording has index 4 and goes to row 1, column 1.
        m_grid->addWidget(card(recording), index / 3, index % 3);
        ++index;
    }
}

QWidget *RecordingsView::card(const Recording &recording)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("recordingCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *thumb = new QLabel;
    thumb->setObjectName(QStringLiteral("recordingThumbnail"));
    thumb->setFixedSize(160, 90);
    QPixmap picture;
    // Empty or unreadable image data makes the load fail, and the film icon stands in. A picture
    // is scaled to cover the whole label and the overhang is cut off: 640 by 480 becomes 160 by
    // 120, and centring hides 15 pixels at the top and bottom.
    if (picture.loadFromData(recording.thumbnail))
        thumb->setPixmap(picture.scaled(160, 90, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    else
        thumb->setPixmap(frame::icons::pixmap(QStringLiteral("film"), 28, QColor(0x94, 0xa3, 0xb8)));
    thumb->setAlignment(Qt::AlignCenter);
    layout->addWidget(thumb);
    auto *duration = new QLabel(recordingDurationText(recording.durationSeconds));
    duration->setObjectName(QStringLiteral("recordingDuration"));
    layout->addWidget(duration);
    auto *room = new QLabel(recording.roomName);
    room->setObjectName(QStringLiteral("recordingRoom"));
    layout->addWidget(room);
    const QLocale locale(m_frame.language.lang());
    // The date is stored as ISO text and turned into local time before it is formatted in the
    // suite's language.
    auto *meta = new QLabel(locale.toString(QDateTime::fromString(recording.createdAt, Qt::ISODateWithMs).toLocalTime(), QLocale::ShortFormat)
                            + QStringLiteral(" · ") + recordingSizeText(recording.size()));
    meta->setObjectName(QStringLiteral("recordingMeta"));
    layout->addWidget(meta);
    auto *actions = new QHBoxLayout;
    auto *save = new QPushButton(frame::icons::icon(QStringLiteral("download")), videoText(m_frame, u"download"));
    save->setObjectName(QStringLiteral("downloadRecording"));
    // The click comes long after this call, when the recording passed in may be gone from the
    // store. So only the id is captured and looked up again; if it is no longer there, nothing
    // happens.
    connect(save, &QPushButton::clicked, this, [this, id = recording.id] {
        for (const Recording &r : m_store.state().recordings)
            if (r.id == id)
                download(r);
    });
    actions->addWidget(save, 1);
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deleteRecording"));
    remove->setIcon(frame::icons::icon(QStringLiteral("trash-2")));
    remove->setToolTip(videoText(m_frame, u"deleteRecording"));
    // The card is not removed here; it goes with the rebuild that follows the store's change.
    connect(remove, &QToolButton::clicked, this, [this, id = recording.id] { m_store.deleteRecording(id); });
    actions->addWidget(remove);
    layout->addLayout(actions);
    return card;
}

void RecordingsView::download(const Recording &recording)
{
    const QString path = m_choose(recordingFileName(recording.roomName, recording.id));
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only in commit(). The tests run
    // in order and stop at the first failure, so a short write is never committed and a file
    // already at that path stays as it was. Whichever step failed, errorString() goes to the user.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(recording.media) != recording.media.size() || !file.commit())
        m_frame.dialogs.message(file.errorString());
}

} // namespace meetings
