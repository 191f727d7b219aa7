/*
 * Combines the room list, the recordings, the view before joining and the meeting itself in one
 * page. The store decides what is shown: handlers change it, and its change signal leads to
 * refresh(), which picks the view. A non-empty meetingStartedAt marks a running meeting; join()
 * sets it and leave() clears it, along with the transcription and the chat.
 */
#include "video_page.h"

#include "media_devices.h"
#include "meeting_area.h"
#include "prejoin_view.h"
#include "recordings_view.h"
#include "rooms_column.h"
#include "video_look.h"
#include "video_texts.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/app_header.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/meetings/model/meetings_store.h"
#include "suite/meetings/model/transcription.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace meetings {

// Devices passed in are used without being owned; otherwise the page creates its own and keeps
// them in m_ownDevices. Members are initialised in the order of their declaration, so m_ownDevices
// must be declared before m_devices, which may refer to its content.
VideoPage::VideoPage(frame::FrameContext &frame, MeetingsStore &store, VideoPageOptions options, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store),
      m_ownDevices(options.devices ? nullptr : createSystemMediaDevices()),
      m_devices(options.devices ? *options.devices : *m_ownDevices)
{
    setObjectName(QStringLiteral("videoPage"));
    setAttribute(Qt::WA_StyledBackground);
    frame::setPageTitle(this, videoText(frame, u"title"));
    // The function reads the session whenever it is called, so a later sign-in is noticed. It
    // gives an empty name for guests. The object must exist before the MeetingArea below, which
    // receives a reference to it.
    m_transcription = std::make_unique<Transcription>(store, options.recognizer, [this] {
        const auto &user = m_frame.session.user();
        return m_frame.session.isAuthenticated() && user ? user->name : QString();
    });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildHeader());
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_rooms = new RoomsColumn(frame, store);
    body->addWidget(m_rooms);
    m_views = new QStackedWidget;
    m_views->setObjectName(QStringLiteral("videoViews"));
    m_recordings = new RecordingsView(frame, store);
    m_prejoin = new PrejoinView(frame, store, m_devices);
    m_meeting = new MeetingArea(frame, store, *m_transcription, options.server);
    m_views->addWidget(m_recordings);
    m_views->addWidget(m_prejoin);
    m_views->addWidget(m_meeting);
    body->addWidget(m_views, 1);
    outer->addLayout(body, 1);

    connect(m_rooms, &RoomsColumn::roomChosen, this, &VideoPage::chooseRoom);
    connect(m_rooms, &RoomsColumn::recordingsChosen, this, [this] { chooseRoom({}); });
    connect(m_prejoin, &PrejoinView::joinRequested, this, &VideoPage::join);
    connect(m_meeting, &MeetingArea::leaveRequested, this, &VideoPage::leave);
    connect(&store, &frame::PersistedStoreBase::changed, this, &VideoPage::refresh);
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &VideoPage::applyLook);
    // A meeting is joined from this page only; one left open by an earlier page is over.
    if (!store.state().meetingStartedAt.isEmpty())
        leave();
    applyLook();
    refresh();
}

VideoPage::~VideoPage()
{
    // The store is only referenced, so a running meeting would remain in it after the page is
    // gone. This body runs before the members are destroyed, so m_transcription can still be
    // stopped.
    if (!m_store.state().meetingStartedAt.isEmpty()) {
        m_transcription->stop();
        m_store.setMeetingStartedAt({});
        m_store.clearChat();
    }
}

QWidget *VideoPage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("videoHeader"));
    header->setFixedHeight(56);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 0, 16, 0);
    row->setSpacing(10);
    row->addWidget(frame::launcherBackButton(m_frame.router));
    row->addWidget(frame::appMark(QStringLiteral("videoMark"), QStringLiteral("video")));
    auto *title = new QLabel(videoText(m_frame, u"title"));
    title->setObjectName(QStringLiteral("videoTitle"));
    title->setProperty("role", "title");
    row->addWidget(title);
    row->addStretch();
    m_themeButton = new QToolButton;
    m_themeButton->setObjectName(QStringLiteral("themeToggle"));
    m_themeButton->setAutoRaise(true);
    connect(m_themeButton, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    row->addWidget(m_themeButton);
    return header;
}

void VideoPage::applyLook()
{
    // The icon shows the theme that a click leads to: a sun while it is dark.
    m_themeButton->setIcon(frame::icons::icon(frame::theme::isDark() ? QStringLiteral("sun") : QStringLiteral("moon"), frame::theme::mutedText()));
    setStyleSheet(videoStyleSheet());
    // The row icons are drawn in theme colours that the style sheet cannot change, and the column
    // does not listen to the theme itself.
    m_rooms->refresh();
}

void VideoPage::refresh()
{
    const MeetingsState &s = m_store.state();
    // The active room is tested first, so without one the recordings are shown whatever
    // meetingStartedAt holds.
    QWidget *shown = !s.activeRoom() ? static_cast<QWidget *>(m_recordings)
                   : s.meetingStartedAt.isEmpty() ? static_cast<QWidget *>(m_prejoin) : m_meeting;
    if (m_views->currentWidget() != shown)
        m_views->setCurrentWidget(shown);
}

void VideoPage::chooseRoom(const QString &id)
{
    // A running meeting ends before the switch, even if the chosen room is the one it takes place
    // in. An empty id then leads to the recordings.
    if (!m_store.state().meetingStartedAt.isEmpty())
        leave();
    m_store.setActiveRoom(id);
}

void VideoPage::join()
{
    if (!m_store.state().activeRoom())
        return;
    const auto &user = m_frame.session.user();
    const bool signedIn = m_frame.session.isAuthenticated() && user;
    const QString &guest = m_store.state().guestName;
    // The start is recorded before enter(), so the store already counts the meeting as running
    // when the area is entered. Guests pass an empty account name and email, leaving guestName to
    // supply the name.
    m_store.setMeetingStartedAt(m_store.now().toUTC().toString(Qt::ISODateWithMs));
    m_meeting->enter(meetingDisplayName(signedIn ? user->name : QString(), guest), signedIn ? user->email : QString());
}

// The active room is left alone, so refresh() returns to the view before joining for the same
// room. The constructor calls this too, hence the views must be built by then.
void VideoPage::leave()
{
    m_transcription->stop();
    m_meeting->leave();
    m_store.setMeetingStartedAt({});
    m_store.clearChat();
}

} // namespace meetings
