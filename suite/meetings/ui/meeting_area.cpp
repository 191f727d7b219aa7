/*
 * Runs the screen of a meeting: a control bar on top, the web view or a notice in the middle, and
 * one side panel at a time. User actions go to the store or to openPanel, and the store's changed
 * signal leads back to refresh, which redraws the bar from the store's state. enter starts the
 * meeting and the clock, and leave undoes both. The leave button and the web view's closed signal
 * only emit leaveRequested, so the owner decides when leave is called.
 */
#include "meeting_area.h"

#include "meeting_panels.h"
#include "meeting_web_view.h"
#include "transcript_panel.h"
#include "video_texts.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/meetings/model/meetings_store.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace meetings {

MeetingArea::MeetingArea(frame::FrameContext &frame, MeetingsStore &store, Transcription &transcription, const MeetingServer &server,
                         QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_server(server)
{
    setObjectName(QStringLiteral("meetingArea"));
    // The controls drop their labels on a narrow bar (showLabels), so the labels must not
    // hold the page open.
    setMinimumWidth(600);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar());
    m_handBanner = new QLabel(QStringLiteral("✋  ") + videoText(frame, u"raiseHand") + QStringLiteral(" — ")
                              + videoText(frame, u"lowerHand") + videoText(frame, u"handBannerVia"));
    m_handBanner->setObjectName(QStringLiteral("handBanner"));
    m_handBanner->setAlignment(Qt::AlignCenter);
    column->addWidget(m_handBanner);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    auto *stage = new QStackedWidget;
    stage->setObjectName(QStringLiteral("meetingStage"));
    // Built before the notice, because the notice's text depends on whether the view could be made
    // and on its load error.
    m_web = new MeetingWebView(server);
    stage->addWidget(m_web);
    auto *notice = new QWidget;
    notice->setObjectName(QStringLiteral("noServerNotice"));
    auto *noticeColumn = new QVBoxLayout(notice);
    noticeColumn->addStretch();
    auto *noticeIcon = new QLabel;
    noticeIcon->setPixmap(frame::icons::pixmap(QStringLiteral("video-off"), 40, QColor(0x94, 0xa3, 0xb8)));
    noticeIcon->setAlignment(Qt::AlignCenter);
    noticeColumn->addWidget(noticeIcon);
    // A server but no view: the module is missing or broken, and the meeting opens in the browser.
    const bool moduleMissing = server.isConfigured() && !m_web->view();
    auto *noticeTitle = new QLabel(videoText(frame, moduleMissing ? u"webModuleMissing" : u"noServer"));
    noticeTitle->setObjectName(QStringLiteral("noServerTitle"));
    noticeTitle->setAlignment(Qt::AlignCenter);
    noticeTitle->setWordWrap(true);
    noticeColumn->addWidget(noticeTitle);
    auto *noticeHint = new QLabel(moduleMissing ? videoText(frame, u"webModuleMissingHint", {{QStringLiteral("reason"), m_web->loadError()}})
                                                : videoText(frame, u"noServerHint"));
    noticeHint->setObjectName(QStringLiteral("noServerHint"));
    noticeHint->setAlignment(Qt::AlignCenter);
    noticeHint->setWordWrap(true);
    noticeColumn->addWidget(noticeHint);
    noticeColumn->addStretch();
    stage->addWidget(notice);
    // Chosen once: neither a server set up later nor a view made later would switch the page.
    stage->setCurrentWidget(server.isConfigured() && m_web->view() ? static_cast<QWidget *>(m_web) : notice);
    body->addWidget(stage, 1);

    m_side = new QStackedWidget;
    m_side->setObjectName(QStringLiteral("meetingSide"));
    m_side->setFixedWidth(340);
    m_chatPanel = new ChatPanel(frame, store);
    m_transcriptPanel = new TranscriptPanel(frame, store, transcription);
    m_notesPanel = new NotesPanel(frame, store);
    for (QWidget *panel : std::initializer_list<QWidget *>{m_chatPanel, m_transcriptPanel, m_notesPanel})
        m_side->addWidget(panel);
    connect(m_chatPanel, &ChatPanel::closeRequested, this, [this] { openPanel(Panel::None); });
    connect(m_transcriptPanel, &TranscriptPanel::closeRequested, this, [this] { openPanel(Panel::None); });
    connect(m_notesPanel, &NotesPanel::closeRequested, this, [this] { openPanel(Panel::None); });
    m_side->hide();
    body->addWidget(m_side);
    column->addLayout(body, 1);

    connect(m_web, &MeetingWebView::closed, this, &MeetingArea::leaveRequested);
    m_tick = new QTimer(this);
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, &MeetingArea::showElapsed);
    // The badge must learn the new message count before refresh() reads its count, or the bar
    // would show the old number.
    connect(&store, &frame::PersistedStoreBase::changed, this, [this] {
        m_badge.messagesChanged(int(m_store.state().chatMessages.size()));
        refresh();
    });
    refresh();
}

// The text is also kept in the "label" property, because showLabels empties the button's own text
// on a narrow bar and needs a place to restore it from. Being in m_barButtons is what makes a
// button follow that switch.
QPushButton *MeetingArea::barButton(const char *name, const QString &icon, const QString &text)
{
    auto *button = new QPushButton(frame::icons::icon(icon, Qt::white), text);
    button->setObjectName(QLatin1String(name));
    button->setProperty("label", text);
    m_barButtons.append(button);
    button->setProperty("role", "meetingControl");
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(34);
    return button;
}

QWidget *MeetingArea::buildBar()
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("meetingBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    auto *dot = new QLabel(QStringLiteral("●"));
    dot->setObjectName(QStringLiteral("liveDot"));
    row->addWidget(dot);
    m_elapsed = new QLabel;
    m_elapsed->setObjectName(QStringLiteral("meetingElapsed"));
    row->addWidget(m_elapsed);
    m_room = new QLabel;
    m_room->setObjectName(QStringLiteral("meetingRoomName"));
    // A long name gives way to the controls.
    m_room->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_room, 1);
    // Made without a label; refresh() supplies one that depends on whether the hand is raised.
    m_hand = barButton("raiseHand", QStringLiteral("hand"), {});
    connect(m_hand, &QPushButton::clicked, this, [this] { m_store.setHandRaised(!m_store.state().handRaised); });
    row->addWidget(m_hand);
    m_chat = barButton("openChat", QStringLiteral("message-square"), videoText(m_frame, u"chat"));
    // A child of the button but in no layout, so placeBadge has to position it. It must exist
    // before the event filter is installed, as a resize of the button moves it.
    m_badgeLabel = new QLabel(m_chat);
    m_badgeLabel->setObjectName(QStringLiteral("chatBadge"));
    m_badgeLabel->setAlignment(Qt::AlignCenter);
    m_badgeLabel->setMinimumSize(18, 18);
    m_chat->installEventFilter(this);
    connect(m_chat, &QPushButton::clicked, this, [this] { openPanel(m_open == Panel::Chat ? Panel::None : Panel::Chat); });
    row->addWidget(m_chat);
    m_transcript = barButton("openTranscript", QStringLiteral("captions"), videoText(m_frame, u"transcription"));
    connect(m_transcript, &QPushButton::clicked, this,
            [this] { openPanel(m_open == Panel::Transcript ? Panel::None : Panel::Transcript); });
    row->addWidget(m_transcript);
    m_notes = barButton("openNotes", QStringLiteral("notebook-pen"), videoText(m_frame, u"notes"));
    connect(m_notes, &QPushButton::clicked, this, [this] { openPanel(m_open == Panel::Notes ? Panel::None : Panel::Notes); });
    row->addWidget(m_notes);
    auto *leave = barButton("leaveMeeting", QStringLiteral("phone-off"), videoText(m_frame, u"leave"));
    bar->installEventFilter(this);
    // Replaces the role barButton has just set, so the style sheet can tell this button from the
    // other controls.
    leave->setProperty("role", "meetingLeave");
    connect(leave, &QPushButton::clicked, this, &MeetingArea::leaveRequested);
    row->addWidget(leave);
    return bar;
}

// Does nothing without an active room. With a server and a view the meeting opens inside the
// window; with a server but no view its address, the server's with the room code resolved against
// it, goes to the link opener. With no server nothing is opened and the notice stays, but the
// clock and the panels still work.
void MeetingArea::enter(const QString &displayName, const QString &email)
{
    const MeetingRoom *room = m_store.state().activeRoom();
    if (!room)
        return;
    m_notesPanel->showRoom(room->id);
    openPanel(Panel::None);
    m_badge.setPanelOpen(false, int(m_store.state().chatMessages.size()));
    if (m_server.isConfigured() && m_web->view())
        m_web->open(meetingOptions(room->code, displayName, email));
    else if (m_server.isConfigured())
        m_frame.links.open(m_server.address().resolved(QUrl(room->code)));
    m_tick->start();
    refresh();
}

// Showing an empty room makes the notes panel flush its pending save under the old room first, and
// from then on its save callback writes nothing.
void MeetingArea::leave()
{
    m_tick->stop();
    m_notesPanel->showRoom({});
    m_web->clear();
}

// Every opening and closing of a panel comes through here, so m_open, the visible page, the badge
// and the pressed look of the buttons stay in step. The chat is refreshed by hand because it skips
// store changes while hidden.
void MeetingArea::openPanel(Panel panel)
{
    m_open = panel;
    m_side->setVisible(panel != Panel::None);
    // The panel's field takes the keys, so typing goes to the message or the notes.
    if (panel == Panel::Chat) {
        m_side->setCurrentWidget(m_chatPanel);
        m_chatPanel->refresh();
        m_chatPanel->input()->setFocus();
    } else if (panel == Panel::Transcript) {
        m_side->setCurrentWidget(m_transcriptPanel);
        m_transcriptPanel->refresh();
    } else if (panel == Panel::Notes) {
        m_side->setCurrentWidget(m_notesPanel);
        m_notesPanel->editor()->setFocus();
    }
    m_badge.setPanelOpen(panel == Panel::Chat, int(m_store.state().chatMessages.size()));
    // Qt does not apply style rules again when a dynamic property changes; unpolish and polish
    // make it look at "open" anew.
    for (auto [button, which] : {std::pair{m_chat, Panel::Chat}, {m_transcript, Panel::Transcript}, {m_notes, Panel::Notes}}) {
        button->setProperty("open", which == panel);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
    refresh();
}

// The order matters. The hand's label is set before showLabels copies it to the button, and the
// badge gets its text and size before placeBadge uses its width. The chat button is polished again
// only when the badge appears or goes, not at each change of its number.
void MeetingArea::refresh()
{
    const MeetingsState &s = m_store.state();
    m_room->setText(s.activeRoom() ? s.activeRoom()->name : QString());
    m_hand->setProperty("label", videoText(m_frame, s.handRaised ? u"lowerHand" : u"raiseHand"));
    showLabels();
    m_handBanner->setVisible(s.handRaised);
    const QString badge = chatBadgeText(m_badge.count());
    m_badgeLabel->setText(badge);
    m_badgeLabel->setVisible(!badge.isEmpty());
    m_badgeLabel->adjustSize();
    // The button makes room for the badge beside its text.
    if (m_chat->property("badged").toBool() != !badge.isEmpty()) {
        m_chat->setProperty("badged", !badge.isEmpty());
        m_chat->style()->unpolish(m_chat);
        m_chat->style()->polish(m_chat);
        m_chat->updateGeometry();
    }
    placeBadge();
    showElapsed();
}

// The bar is known by its object name, as no member holds it, so renaming it would stop the labels
// from adapting. Events are passed on, so the widgets still handle their own resize.
bool MeetingArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chat && event->type() == QEvent::Resize)
        placeBadge();
    else if (event->type() == QEvent::Resize && watched->objectName() == QLatin1String("meetingBar"))
        showLabels();
    return QWidget::eventFilter(watched, event);
}

// At a bar width of 859 the text moves to the tooltip; at 860 it is back on the button and the
// tooltip is empty.
void MeetingArea::showLabels()
{
    // On a narrow window the controls show their icons, and their labels as tooltips.
    QWidget *bar = m_chat->parentWidget();
    const bool compact = bar->width() < 860;
    for (QPushButton *button : std::as_const(m_barButtons)) {
        const QString label = button->property("label").toString();
        button->setText(compact ? QString() : label);
        button->setToolTip(compact ? label : QString());
    }
}

// Keeps the badge 8 px from the right edge and centred in height. On a button of 120 by 34 with a
// badge of 18 by 18, it sits at x 94 and y 8.
void MeetingArea::placeBadge()
{
    m_badgeLabel->move(m_chat->width() - m_badgeLabel->width() - 8, (m_chat->height() - m_badgeLabel->height()) / 2);
}

// Computed from the stored start time at each tick, not counted up, so a late or missed tick
// causes no drift. A start at 10:00:00Z seen at 10:01:05Z gives 65 seconds. An empty or unreadable
// start leaves the text blank.
void MeetingArea::showElapsed()
{
    const QDateTime started = QDateTime::fromString(m_store.state().meetingStartedAt, Qt::ISODateWithMs);
    m_elapsed->setText(started.isValid() ? elapsedText(started.secsTo(QDateTime::currentDateTimeUtc())) : QString());
}

} // namespace meetings
