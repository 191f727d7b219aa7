/*
 * Assembles the chat page and keeps its parts in step with the store, the session, the settings
 * and the theme. User actions flow outwards: composer, suggestion cards and the regenerate button
 * call the session, and the model selector and theme button call their stores. Changes come back
 * as signals that end in refresh(), which reads the current state and passes it to sidebar,
 * composer, heading and message view. A theme switch first runs applyLook() and marks the message
 * view for a rebuild, because the refresh() after it would otherwise keep what is already on show.
 */
#include "chat_page.h"

#include "chat_composer.h"
#include "chat_message_view.h"
#include "chat_sidebar.h"
#include "suite/chat/model/chat_session.h"
#include "suite/chat/model/chat_store.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/app_header.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace chat {

namespace {

// Page numbers in m_main; they must follow the order in which the constructor adds the two
// widgets.
enum MainIndex { Welcome, Conversation };

// The object name is what the style sheet in applyLook() selects by, so renaming a label here also
// means changing its rule there.
QLabel *label(const QString &text, const char *name)
{
    auto *l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// Keeps references to the store, session and settings, so they have to outlive the page. The
// widgets are created first, since applyLook() and refresh() at the end use them without null
// checks.
ChatPage::ChatPage(frame::FrameContext &frame, ChatStore &store, ChatSession &session, frame::AiSettingsStore &settings, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_session(session), m_settings(settings)
{
    setObjectName(QStringLiteral("chatPage"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    frame::setPageTitle(this, frame.tr(u"chat", u"title"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildHeader());

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_sidebar = new ChatSidebar(frame, store);
    body->addWidget(m_sidebar);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    // The composer sits below this stack rather than inside it, so it stays in place when welcome
    // and conversation change over.
    m_main = new QStackedWidget;
    m_main->addWidget(buildWelcome());
    auto *conversation = new QWidget;
    auto *conversationLayout = new QVBoxLayout(conversation);
    conversationLayout->setContentsMargins(0, 0, 0, 0);
    conversationLayout->setSpacing(0);
    m_title = label({}, "conversationHeading");
    m_title->setContentsMargins(24, 14, 24, 12);
    conversationLayout->addWidget(m_title);
    m_messages = new ChatMessageView(frame);
    conversationLayout->addWidget(m_messages, 1);
    m_main->addWidget(conversation);
    column->addWidget(m_main, 1);
    m_composer = new ChatComposer(frame, settings);
    column->addWidget(m_composer);
    body->addLayout(column, 1);
    outer->addLayout(body, 1);

    connect(m_composer, &ChatComposer::sendRequested, &session, &ChatSession::send);
    connect(m_composer, &ChatComposer::stopRequested, &session, &ChatSession::stop);
    connect(m_messages, &ChatMessageView::regenerateRequested, &session, &ChatSession::regenerate);
    // Both signals lead to the same full refresh: the session reports the start and end of
    // streaming, the store reports changed data. Repeated calls stay cheap because sidebar and
    // bubbles skip what has not changed.
    connect(&session, &ChatSession::streamingChanged, this, &ChatPage::refresh);
    connect(&store, &frame::PersistedStoreBase::changed, this, &ChatPage::refresh);
    connect(&settings, &frame::PersistedStoreBase::changed, this, [this] {
        // findData() gives -1 for a model that is not in the list, and qMax turns that into the
        // first entry. Setting the index from code does not emit activated, so this does not write
        // back to the settings.
        m_model->setCurrentIndex(qMax(0, m_model->findData(m_settings.model())));
    });
    // The order matters: redraw() only forgets which conversation is shown, and the refresh() at
    // the end builds the bubbles in the new colours. The sidebar is forced because its icons
    // change colour while its rows stay the same.
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, [this] {
        applyLook();
        m_messages->redraw();
        m_sidebar->refresh(true);
        refresh();
    });
    applyLook();
    refresh();
    m_composer->editor()->setFocus();
}

QWidget *ChatPage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("chatHeader"));
    header->setFixedHeight(56);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 0, 16, 0);
    row->setSpacing(10);
    row->addWidget(frame::launcherBackButton(m_frame.router));
    row->addWidget(frame::appMark(QStringLiteral("chatMark"), QStringLiteral("message-square")));
    auto *title = label(m_frame.tr(u"chat", u"title"), "chatTitle");
    title->setProperty("role", "title");
    row->addWidget(title);
    row->addStretch();
    m_model = new QComboBox;
    m_model->setObjectName(QStringLiteral("modelSelector"));
    for (const frame::AiModel &model : frame::aiModels())
        m_model->addItem(frame::icons::icon(QStringLiteral("sparkles"), frame::theme::accent()), model.label, model.id);
    // Same fallback as in the constructor's settings handler: an unknown model selects the first
    // entry.
    m_model->setCurrentIndex(qMax(0, m_model->findData(m_settings.model())));
    // activated fires when the user picks an entry, not when setCurrentIndex() is called, so only
    // a real choice is stored.
    connect(m_model, &QComboBox::activated, this, [this](int index) { m_settings.setModel(m_model->itemData(index).toString()); });
    row->addWidget(m_model);
    m_themeButton = new QToolButton;
    m_themeButton->setObjectName(QStringLiteral("themeToggle"));
    m_themeButton->setAutoRaise(true);
    connect(m_themeButton, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    row->addWidget(m_themeButton);
    return header;
}

// Shown while no conversation is active. The stretches of 2 above and 3 below place the content a
// little higher than the middle.
QWidget *ChatPage::buildWelcome()
{
    auto *welcome = new QWidget;
    welcome->setObjectName(QStringLiteral("welcomePanel"));
    auto *layout = new QVBoxLayout(welcome);
    layout->addStretch(2);
    auto *mark = new QLabel;
    mark->setObjectName(QStringLiteral("welcomeMark"));
    mark->setFixedSize(64, 64);
    mark->setAlignment(Qt::AlignCenter);
    mark->setPixmap(frame::icons::pixmap(QStringLiteral("sparkles"), 30, Qt::white));
    layout->addWidget(mark, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    auto *name = label(m_frame.tr(u"chat", u"welcomeName"), "welcomeName");
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto *question = label(m_frame.tr(u"chat", u"welcomeQuestion"), "welcomeQuestion");
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);
    layout->addSpacing(6);
    auto *badge = label(m_frame.tr(u"chat", u"badge"), "welcomeBadge");
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addSpacing(24);

    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    // The icon is UTF-8 text, decoded with fromUtf8() below; title and text are translation keys,
    // not the words shown.
    struct Suggestion
    {
        const char *icon;
        QStringView title, text;
    };
    const Suggestion suggestions[] = {{"🛡️", u"suggestionGdpr", u"suggestionGdprText"},
                                      {"✉️", u"suggestionMail", u"suggestionMailText"},
                                      {"🔒", u"suggestionSecurity", u"suggestionSecurityText"},
                                      {"🌍", u"suggestionTransl", u"suggestionTranslText"}};
    int index = 0;
    for (const Suggestion &s : suggestions) {
        // Translated once and used twice: as the text on the card and, captured by value, as the
        // message its click sends.
        const QString text = m_frame.tr(u"chat", s.text);
        auto *card = new QPushButton;
        card->setObjectName(QStringLiteral("suggestion"));
        card->setCursor(Qt::PointingHandCursor);
        // A QPushButton's size hint covers its own text and icon, not a layout placed inside it,
        // so without a minimum size the labels would not get enough room.
        card->setMinimumSize(320, 96);
        auto *cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(16, 10, 16, 10);
        cardLayout->setSpacing(2);
        auto *head = label(QString::fromUtf8(s.icon) + QStringLiteral("  ") + m_frame.tr(u"chat", s.title), "suggestionTitle");
        auto *body = label(text, "suggestionText");
        body->setWordWrap(true);
        // The labels cover the button; letting mouse events pass through them keeps the whole card
        // clickable and hoverable.
        for (QLabel *l : {head, body})
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        cardLayout->addWidget(head);
        cardLayout->addWidget(body);
        connect(card, &QPushButton::clicked, &m_session, [this, text] { m_session.send(text); });
        // Fills two columns row by row: cards 0 to 3 go to (0,0), (0,1), (1,0) and (1,1).
        grid->addWidget(card, index / 2, index % 2);
        ++index;
    }
    auto *gridRow = new QHBoxLayout;
    gridRow->addStretch();
    gridRow->addLayout(grid);
    gridRow->addStretch();
    layout->addLayout(gridRow);
    layout->addStretch(3);
    return welcome;
}

// Brings the widgets in line with the store and session. It reads everything afresh and takes no
// hint about what changed, so it can be called after any change, in any number.
void ChatPage::refresh()
{
    const ChatConversation *active = m_store.state().active();
    m_sidebar->refresh();
    m_composer->setStreaming(m_session.streaming());
    m_main->setCurrentIndex(active ? Conversation : Welcome);
    if (active) {
        // A conversation that still has the default title is shown with the translated words for a
        // new one; the stored title is not touched.
        m_title->setText(active->title == ChatStore::defaultTitle() ? m_frame.tr(u"chat", u"newConversation") : active->title);
        m_messages->show(active, m_session.streaming());
    } else {
        // Empties the message view and stops its caret timer, so nothing keeps running behind the
        // welcome panel.
        m_messages->show(nullptr, false);
    }
}

// Sets the theme button and the page's one style sheet. The sheet is set on the page itself, so
// its rules reach the header, sidebar, messages and composer through their object names.
void ChatPage::applyLook()
{
    const bool dark = frame::theme::isDark();
    // Icon and tooltip show the mode a click leads to: in the dark theme a sun and the light mode
    // text.
    m_themeButton->setIcon(frame::icons::icon(dark ? QStringLiteral("sun") : QStringLiteral("moon"), frame::theme::mutedText()));
    m_themeButton->setToolTip(m_frame.tr(u"chat", dark ? u"lightMode" : u"darkMode"));
    const auto c = [](const char *step) { return frame::theme::step(step).name(); };
    const QString surface = frame::theme::surface().name(), border = frame::theme::border().name(), muted = frame::theme::mutedText().name();
    // Dark enough in both themes for the white text that the sheet gives questions.
    const QString bubble = dark ? c("emerald-700") : c("emerald-600");
    const QString code = dark ? c("slate-950") : c("slate-900");
    // The first arg() call fills %1 to %9 and leaves %10 and %11, which the second call fills as
    // the lowest numbers remaining. The arguments must stay in the order of their numbers; a
    // further colour would be %12 and go at the end of the second call.
    setStyleSheet(QStringLiteral(
        "#chatHeader, #chatSidebar { background:%1; }"
        "#chatHeader { border-bottom:1px solid %2; }"
        "#chatSidebar { border-right:1px solid %2; }"
        "#chatMark, #welcomeMark, #assistantAvatar { background:qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 %3, stop:1 %4);"
        " border-radius:8px; }"
        "#welcomeMark { border-radius:18px; }"
        "#assistantAvatar { border-radius:15px; }"
        "#conversationRow { border-radius:8px; }"
        "#conversationRow:hover { background:%5; }"
        "#conversationRow[active=\"true\"] { background:%6; }"
        "#conversationRow[active=\"true\"] #conversationTitle { font-weight:600; }"
        "#conversationHeading { font-size:15px; font-weight:600; border-bottom:1px solid %2; }"
        "#userBubble { background:%7; border-radius:16px; border-bottom-right-radius:4px; }"
        "#userBubble QLabel { color:white; }"
        "#codeBlock { background:%8; border-radius:10px; }"
        "#codeHead { background:rgba(255,255,255,0.06); border-top-left-radius:10px; border-top-right-radius:10px; }"
        "#codeLanguage { color:%9; }"
        "#codeBlock QScrollArea, #codeBlock QScrollArea > QWidget > QWidget { background:transparent; }"
        "#codeText { color:#e2e8f0; }"
        "#codeHead QToolButton { color:#cbd5e1; }"
        "QToolButton[role=\"messageAction\"] { color:%9; padding:2px 6px; }"
        "#welcomeName { font-size:26px; font-weight:700; }"
        "#welcomeQuestion { font-size:16px; color:%9; }"
        "#welcomeBadge { background:%6; color:%10; border-radius:11px; padding:3px 12px; font-size:12px; }"
        "#suggestion { background:%1; border:1px solid %2; border-radius:12px; text-align:left; }"
        "#suggestion:hover { border-color:%10; }"
        "#suggestionTitle { font-weight:600; }"
        "#suggestionText { color:%9; font-size:12px; }"
        "#composerBox { background:%1; border:1px solid %2; border-radius:14px; }"
        "#chatInput, #chatInput:focus { background:transparent; border:none; font-size:14px; }"
        "#sendButton { background:%10; border-radius:18px; border:none; }"
        "#sendButton:disabled { background:%2; }"
        "#sendButton[stop=\"true\"] { background:%11; }"
        "#modelChooser { background:%1; border:1px solid %2; border-radius:12px; }"
        "#modelOption { text-align:left; padding:6px 8px; border-radius:6px; }"
        "#modelOption:checked { background:%6; }"
        "#messageText { font-size:14px; }")
                      .arg(surface, border, c("emerald-400"), c("teal-600"), dark ? c("slate-800") : c("slate-100"),
                           dark ? c("emerald-950") : c("emerald-50"), bubble, code, muted)
                      .arg(dark ? c("emerald-400") : c("emerald-600"), c("rose-500")));
}

} // namespace chat
