/*
 * Builds the page shown before a meeting: a camera preview with a clock over it on the left, a
 * card with room name, sources, join button and last notes on the right. The constructor creates
 * the widgets once, and refresh() fills in what depends on the active room. Showing the view
 * starts the clock timer and the camera, and hiding it stops both, so neither runs in the
 * background. Store changes refresh the view only while it is visible, since the next show
 * refreshes it anyway.
 */
#include "prejoin_view.h"

#include "camera_preview.h"
#include "device_dialog.h"
#include "media_devices.h"
#include "video_texts.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/meetings/model/meetings_store.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace meetings {

PrejoinView::PrejoinView(frame::FrameContext &frame, MeetingsStore &store, MediaDevices &devices, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_devices(devices)
{
    setObjectName(QStringLiteral("prejoinView"));
    // The preview follows the width (resizeEvent), so its size must not hold the page open.
    setMinimumWidth(600);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(32, 28, 32, 28);
    outer->setSpacing(28);

    // The preview, with the clock and the device settings over it.
    auto *stage = new QWidget;
    auto *stageGrid = new QGridLayout(stage);
    stageGrid->setContentsMargins(0, 0, 0, 0);
    m_preview = new CameraPreview(devices, videoText(frame, u"cameraUnavailable"));
    // The largest size resizeEvent() allows: 528 * 9 / 16 = 297.
    m_preview->setFixedSize(528, 297);
    stageGrid->addWidget(m_preview, 0, 0);
    // The overlay shares grid cell 0,0 with the preview and is added after it, so it is drawn on
    // top. Top alignment keeps it a strip along the upper edge instead of covering the whole
    // picture.
    auto *overlay = new QWidget;
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto *overlayRow = new QHBoxLayout(overlay);
    overlayRow->setContentsMargins(14, 12, 12, 0);
    m_clock = new QLabel;
    m_clock->setObjectName(QStringLiteral("prejoinClock"));
    overlayRow->addWidget(m_clock, 0, Qt::AlignTop);
    overlayRow->addStretch();
    auto *settings = new QToolButton;
    settings->setObjectName(QStringLiteral("deviceSettings"));
    settings->setIcon(frame::icons::icon(QStringLiteral("settings"), Qt::white));
    settings->setIconSize(QSize(18, 18));
    settings->setToolTip(videoText(frame, u"deviceSettings"));
    connect(settings, &QToolButton::clicked, this, [this] {
        // open() returns at once, so the dialog must live on the heap and delete itself when
        // closed.
        auto *dialog = new DeviceDialog(m_frame, m_store, m_devices, window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Only an accepted dialog restarts the preview, with the device id read from the store at
        // that moment; cancelling leaves the running camera alone.
        connect(dialog, &QDialog::accepted, this, [this] { m_preview->showCamera(m_store.state().selectedVideoDeviceId); });
        dialog->open();
    });
    overlayRow->addWidget(settings, 0, Qt::AlignTop);
    stageGrid->addWidget(overlay, 0, 0, Qt::AlignTop);
    auto *stageColumn = new QVBoxLayout;
    stageColumn->addStretch();
    stageColumn->addWidget(stage);
    stageColumn->addStretch();
    outer->addStretch();
    outer->addLayout(stageColumn);

    auto *card = new QFrame;
    // Kept so that resizeEvent() can narrow the card.
    m_card = card;
    card->setObjectName(QStringLiteral("prejoinCard"));
    card->setFixedWidth(340);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    m_roomName = new QLabel;
    m_roomName->setObjectName(QStringLiteral("prejoinRoomName"));
    m_roomName->setWordWrap(true);
    column->addWidget(m_roomName);
    auto *subtitle = new QLabel(videoText(frame, u"chooseSource"));
    subtitle->setObjectName(QStringLiteral("prejoinSubtitle"));
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addSpacing(4);
    column->addWidget(buildSources());
    column->addSpacing(6);
    auto *join = new QPushButton(frame::icons::icon(QStringLiteral("video"), Qt::white), videoText(frame, u"join"));
    join->setObjectName(QStringLiteral("joinMeeting"));
    join->setMinimumHeight(42);
    join->setCursor(Qt::PointingHandCursor);
    connect(join, &QPushButton::clicked, this, &PrejoinView::joinRequested);
    column->addWidget(join);

    m_lastNotes = new QFrame;
    m_lastNotes->setObjectName(QStringLiteral("lastNotes"));
    auto *notes = new QVBoxLayout(m_lastNotes);
    notes->setContentsMargins(12, 10, 12, 10);
    auto *notesTitle = new QLabel(videoText(frame, u"lastNotes"));
    notesTitle->setObjectName(QStringLiteral("lastNotesTitle"));
    notes->addWidget(notesTitle);
    m_lastNotesText = new QLabel;
    m_lastNotesText->setObjectName(QStringLiteral("lastNotesText"));
    m_lastNotesText->setWordWrap(true);
    notes->addWidget(m_lastNotesText);
    column->addWidget(m_lastNotes);
    column->addStretch();
    auto *cardColumn = new QVBoxLayout;
    cardColumn->addStretch();
    cardColumn->addWidget(card);
    cardColumn->addStretch();
    outer->addLayout(cardColumn);
    outer->addStretch();

    m_tick = new QTimer(this);
    // The clock shows minutes only, but a tick each second lets it turn over at most about a
    // second late. The timer is not started here; showEvent() does that.
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, &PrejoinView::showClock);
    connect(&store, &frame::PersistedStoreBase::changed, this, [this] {
        if (isVisible())
            refresh();
    });
}

QWidget *PrejoinView::buildSources()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // A button group is exclusive by default, so checking one card unchecks the others and one
    // source stays chosen.
    m_sources = new QButtonGroup(this);
    struct Source
    {
        const char *icon;
        QStringView title, hint;
    };
    const Source sources[] = {{"video", u"sourceCamera", u"sourceCameraHint"},
                              {"monitor", u"sourceScreen", u"sourceScreenHint"},
                              {"picture-in-picture-2", u"sourcePip", u"sourcePipHint"}};
    int id = 0;
    for (const Source &source : sources) {
        auto *card = new QPushButton;
        card->setObjectName(QStringLiteral("sourceCard"));
        card->setCheckable(true);
        // The first card, the camera, is chosen at the start. The id is still 0 here, as it is
        // raised only when the button joins the group.
        card->setChecked(id == 0);
        card->setCursor(Qt::PointingHandCursor);
        card->setMinimumHeight(54);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(12, 6, 12, 6);
        auto *icon = new QLabel;
        icon->setPixmap(frame::icons::pixmap(QLatin1String(source.icon), 18, QColor(0x0e, 0xa5, 0xe9)));
        row->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *title = new QLabel(videoText(m_frame, source.title));
        title->setObjectName(QStringLiteral("sourceTitle"));
        auto *hint = new QLabel(videoText(m_frame, source.hint));
        hint->setObjectName(QStringLiteral("sourceHint"));
        // The labels lie on top of the button. Letting the mouse through makes the whole card
        // react to hovering and clicks.
        for (QLabel *l : {icon, title, hint})
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(title);
        texts->addWidget(hint);
        row->addLayout(texts, 1);
        // The ids follow the order of the array: 0 camera, 1 screen, 2 picture-in-picture.
        // Reordering the entries changes them.
        m_sources->addButton(card, id++);
        column->addWidget(card);
    }
    return box;
}

void PrejoinView::refresh()
{
    // There may be no active room; the name is then blank and the notes box hidden.
    const MeetingRoom *room = m_store.state().activeRoom();
    m_roomName->setText(room ? room->name : QString());
    const QStringList lines = room ? m_store.state().notesOf(room->id).split(u'\n') : QStringList();
    // Notes of nothing but spaces and line breaks count as none.
    const bool hasNotes = room && !m_store.state().notesOf(room->id).trimmed().isEmpty();
    m_lastNotes->setVisible(hasNotes);
    // At most the first three lines are shown: notes of "a", "b", "c", "d" on separate lines give
    // "a", "b", "c". mid() accepts shorter lists, so no length check is needed.
    m_lastNotesText->setText(lines.mid(0, 3).join(u'\n'));
    showClock();
}

void PrejoinView::showClock()
{
    // The locale is made anew on each call, so day and month names follow the language in force
    // now.
    const QLocale locale(m_frame.language.lang());
    const QDateTime now = QDateTime::currentDateTime();
    m_clock->setText(locale.toString(now, QStringLiteral("dddd d MMMM yyyy · HH:mm")));
}

// The text is filled in before the timer's first tick, which comes a full second later; without
// this the clock would be stale or empty until then.
void PrejoinView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
    m_tick->start();
    m_preview->showCamera(m_store.state().selectedVideoDeviceId);
}

void PrejoinView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card keeps its width as long as it can; the preview takes what is left, in 16:9.
    auto *outer = static_cast<QBoxLayout *>(layout());
    // The cast above holds because the constructor installs a QHBoxLayout. Margins and card width
    // must be set before the remaining room is worked out, since the sum below reads them back.
    const bool narrow = width() < 900;
    outer->setContentsMargins(narrow ? 20 : 32, 28, narrow ? 20 : 32, 28);
    m_card->setFixedWidth(narrow ? 300 : 340);
    // At width 1000 this is 1000 - 32 - 32 - 28 - 340 = 568, cut to 528. At width 800 the narrow
    // values apply: 800 - 20 - 20 - 28 - 300 = 432, giving a preview of 432 by 243.
    const int room = width() - outer->contentsMargins().left() - outer->contentsMargins().right() - outer->spacing()
                   - m_card->width();
    const int previewWidth = qBound(240, room, 528);
    // Multiplying before dividing keeps the integer rounding to less than one pixel.
    m_preview->setFixedSize(previewWidth, previewWidth * 9 / 16);
}

// The counterpart of showEvent(): what is started there must be stopped here.
void PrejoinView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_tick->stop();
    // The camera is released while the meeting or another view is shown.
    m_preview->release();
}

} // namespace meetings
