/*
 * Shows a card with a camera preview, a meeting code and a first name, and takes the visitor from
 * there into the meeting or to the login page. The code comes from the route or from the store,
 * and is filtered again at each edit. Submitting checks the code, then the name, then asks the
 * store for the room; a failure shows a message and gives the button back. Success leaves the
 * guest name and the active room in the store before the router moves on.
 */
#include "guest_join_page.h"

#include "camera_preview.h"
#include "media_devices.h"
#include "video_look.h"
#include "video_texts.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/meetings/model/join_code.h"
#include "suite/meetings/model/meeting_server.h"
#include "suite/meetings/model/meetings_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace meetings {

namespace {

QLabel *fieldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("guestFieldLabel"));
    return label;
}

} // namespace

// System devices are created only when the caller passes none, so one of the two pointers is set
// whenever the preview takes its reference. Devices passed in stay the caller's and must outlive
// the page. The frame and the store are kept by reference too.
GuestJoinPage::GuestJoinPage(frame::FrameContext &frame, MeetingsStore &store, const frame::RouteMatch &route, const MeetingServer &server,
                             MediaDevices *devices, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_ownDevices(devices ? nullptr : createSystemMediaDevices())
{
    setObjectName(QStringLiteral("guestJoinPage"));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the gradient would not show.
    setAttribute(Qt::WA_StyledBackground);
    frame::setPageTitle(this, videoText(frame, u"title"));
    setStyleSheet(videoStyleSheet() + QStringLiteral(
        "#guestJoinPage { background:qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 #0c4a6e, stop:1 #134e4a); }"
        "#guestCard { background:palette(base); border-radius:20px; }"
        "#guestHeading { font-size:13px; font-weight:700; color:#0ea5e9; }"
        "#guestTitle { font-size:24px; font-weight:700; }"
        "#guestFieldLabel { font-weight:600; font-size:12px; }"
        "#guestError { color:#b91c1c; background:#fee2e2; border:1px solid #fecaca; border-radius:8px; padding:8px 10px; }"
        "#guestFooter { color:palette(placeholder-text); font-size:11px; }"));

    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("guestCard"));
    card->setFixedWidth(460);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 28, 32, 24);
    column->setSpacing(8);
    auto *heading = new QLabel(videoText(frame, u"guestHeading"));
    heading->setObjectName(QStringLiteral("guestHeading"));
    column->addWidget(heading);
    auto *title = new QLabel(videoText(frame, u"guestTitle"));
    title->setObjectName(QStringLiteral("guestTitle"));
    column->addWidget(title);
    auto *subtitle = new QLabel(videoText(frame, u"guestSubtitle"));
    subtitle->setObjectName(QStringLiteral("prejoinSubtitle"));
    column->addWidget(subtitle);
    column->addSpacing(6);
    m_preview = new CameraPreview(devices ? *devices : *m_ownDevices, videoText(frame, u"previewUnavailable"));
    // Its height follows the window's (resizeEvent), so it must not hold the page open.
    setMinimumHeight(480);
    column->addWidget(m_preview);
    column->addSpacing(6);

    column->addWidget(fieldLabel(videoText(frame, u"codeLabel")));
    // A code in the address wins over one left in the store by an earlier visit.
    const QString linked = route.params.value(QStringLiteral("code"));
    m_code = new QLineEdit(filteredCodeInput(linked.isEmpty() ? store.state().pendingJoinCode : linked));
    m_code->setObjectName(QStringLiteral("guestCode"));
    m_code->setPlaceholderText(QStringLiteral("abc-defg-hij"));
    // textEdited fires for the user's edits but not for setText, so the correction does not call
    // this handler again. setText moves the cursor to the end, so its place is read first and
    // limited to the new length: a cursor at 5 with 4 characters kept goes to 4.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString kept = filteredCodeInput(typed);
        if (kept != typed) {
            const int cursor = qMin(m_code->cursorPosition(), int(kept.size()));
            m_code->setText(kept);
            m_code->setCursorPosition(cursor);
        }
    });
    column->addWidget(m_code);
    column->addWidget(fieldLabel(videoText(frame, u"firstNameLabel")));
    m_firstName = new QLineEdit;
    m_firstName->setObjectName(QStringLiteral("guestFirstName"));
    m_firstName->setPlaceholderText(videoText(frame, u"firstNamePlaceholder"));
    connect(m_firstName, &QLineEdit::returnPressed, this, &GuestJoinPage::submit);
    column->addWidget(m_firstName);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("guestError"));
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
    column->addSpacing(4);
    m_join = new QPushButton(videoText(frame, u"joinAsGuest"));
    m_join->setObjectName(QStringLiteral("joinAsGuest"));
    m_join->setMinimumHeight(40);
    connect(m_join, &QPushButton::clicked, this, &GuestJoinPage::submit);
    column->addWidget(m_join);
    // Read once while the page is built. It changes the button's text only; the click goes to the
    // login page either way.
    const bool signedIn = frame.session.isAuthenticated();
    auto *account = new QPushButton(frame::icons::icon(QStringLiteral("log-in")), videoText(frame, signedIn ? u"joinWithAccount" : u"signIn"));
    account->setObjectName(QStringLiteral("joinWithAccount"));
    account->setMinimumHeight(36);
    // The code is put in the store before leaving, so that a later join page without a code in its
    // route can fill it in again.
    connect(account, &QPushButton::clicked, this, [this] {
        m_store.setPendingJoinCode(m_code->text());
        m_frame.router.push(QStringLiteral("/login"));
    });
    column->addWidget(account);
    column->addSpacing(6);
    const QString dataFlow = server.isConfigured()
        ? videoText(frame, u"dataFlow", {{QStringLiteral("host"), server.address().host()}})
        : videoText(frame, u"dataFlowNone");
    auto *footer = new QLabel(videoText(frame, u"consent") + u'\n' + dataFlow);
    footer->setObjectName(QStringLiteral("guestFooter"));
    footer->setWordWrap(true);
    footer->setAlignment(Qt::AlignCenter);
    column->addWidget(footer);
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch();
    // The empty id asks for the default camera. The focus then goes to the first thing left to
    // fill in: the code, or the first name when a code is already there.
    m_preview->showCamera({});
    (m_code->text().isEmpty() ? m_code : m_firstName)->setFocus();
}

// Defined here, where MediaDevices is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
GuestJoinPage::~GuestJoinPage() = default;

// The preview gets what the window leaves over, between 80 and 180 px. A page 600 px high gives it
// 130; at 480 the remainder is 10, so it gets 80, and from 650 on it stays at 180.
void GuestJoinPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // What the card holds besides the preview, and the margins around it, take 470 px.
    m_preview->setFixedHeight(qBound(80, height() - 470, 180));
}

void GuestJoinPage::showError(const QString &text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
}

// Each early return goes through done(), which restores the button's text and enables it again.
// The success path does not, since the page is being left. The name and the room must be in the
// store before the push, so that the next page can read them.
void GuestJoinPage::submit()
{
    m_join->setText(videoText(m_frame, u"connecting"));
    m_join->setEnabled(false);
    const auto done = [this] {
        m_join->setText(videoText(m_frame, u"joinAsGuest"));
        m_join->setEnabled(true);
    };
    const QString code = normalisedCode(m_code->text());
    const QString firstName = m_firstName->text().trimmed();
    if (code.isEmpty()) {
        showError(videoText(m_frame, u"errorNoCode"));
        return done();
    }
    if (firstName.isEmpty()) {
        showError(videoText(m_frame, u"errorNoName"));
        return done();
    }
    const std::optional<MeetingRoom> room = m_store.joinByCode(code);
    if (!room) {
        showError(videoText(m_frame, u"errorNoRoom"));
        return done();
    }
    showError({});
    m_store.setGuestName(firstName);
    m_store.setActiveRoom(room->id);
    m_frame.router.push(QStringLiteral("/video"));
}

} // namespace meetings
