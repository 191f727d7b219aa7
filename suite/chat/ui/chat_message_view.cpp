/*
 * Shows one conversation as a scrolling column of message bubbles and keeps it cheap to update
 * while an answer streams in. ChatMessageView::show() copies the messages, keeps the leading
 * bubbles whose ids still match, builds the rest and hands each its text through setContent().
 * There a bubble does nothing, swaps the text of its last paragraph or builds its widgets anew.
 * Bubble i shows message m_first + i, and showEarlier() lowers m_first as it puts older bubbles in
 * front. A timer blinks the last bubble's caret during streaming, and scrolling waits for the
 * event loop so that the layout has settled.
 */
#include "chat_message_view.h"

#include "suite/chat/model/chat_markdown.h"
#include "suite/chat/model/chat_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <array>

namespace chat {

namespace {

// Widest the message column gets, in pixels; a question's bubble is held to three quarters of it,
// 780 * 3 / 4 = 585.
constexpr int kColumnWidth = 780;
constexpr int kCopiedMs = 1500;
// Messages built at a time: a long conversation opens with its latest ones, and earlier
// ones are built when the reader reaches the top, so opening and every streamed fragment
// lay out a screenful of text instead of the whole history.
constexpr qsizetype kShownAtOnce = 30;

// A wrapped message text that remembers its height at the last widths asked: whenever one
// message grows, the conversation's layouts ask every message again, and a plain label lays
// its whole text out for each question.
class MessageLabel : public QLabel
{
public:
    // A stored height counts only while width, text and font all match, so setText() or setFont()
    // needs no explicit reset: the old entries stop matching and are overwritten in turn.
    int heightForWidth(int width) const override
    {
        for (const Known &known : m_known)
            if (known.width == width && known.text == text() && known.font == font())
                return known.height;
        m_known[m_next] = {width, QLabel::heightForWidth(width), text(), font()};
        m_next = (m_next + 1) % m_known.size();
        // m_next has already moved on, so the entry just written is one step back. Adding the size
        // first keeps the unsigned index from wrapping below zero: with m_next now 0, (0 + 2 - 1)
        // % 2 = 1.
        return m_known[(m_next + m_known.size() - 1) % m_known.size()].height;
    }

private:
    struct Known
    {
        // -1 marks an entry not filled yet, which no real width matches.
        int width = -1;
        int height = 0;
        QString text;
        QFont font;
    };
    // Mutable because heightForWidth() is const in QWidget but has to store what it measured.
    mutable std::array<Known, 2> m_known;
    mutable std::size_t m_next = 0;
};

// Returned without a parent: the layout or scroll area that takes the label becomes its owner.
// Questions and code pass PlainText, because QLabel's automatic detection could otherwise render
// tags in them as markup.
QLabel *textLabel(const QString &text, Qt::TextFormat format)
{
    auto *label = new MessageLabel;
    label->setTextFormat(format);
    label->setText(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setOpenExternalLinks(false);
    return label;
}

// Where the finished paragraphs of a streaming answer end: its last blank line outside
// code (0: none).
qsizetype settledLength(const QString &content)
{
    // In "One.\n\nTwo" the cut is 4. A result of -1 (no blank line) or 0 (nothing before it)
    // leaves no finished part.
    const qsizetype cut = content.lastIndexOf(QLatin1String("\n\n"));
    if (cut <= 0)
        return 0;
    // An odd number of fence lines before the cut means the blank line lies inside an open code
    // block. "A\n\n```\nx\n\ny" cuts at 8 with one fence before it, so the result is 0 and the
    // answer is parsed whole; an earlier blank line is not tried.
    int fences = 0;
    for (const QStringView line : QStringView(content).left(cut).split(QLatin1Char('\n')))
        fences += line.trimmed().startsWith(QLatin1String("```")) ? 1 : 0;
    return fences % 2 == 0 ? cut : 0;
}

QString caretHtml(bool on)
{
    // The hidden caret is drawn transparent rather than left out, so the text keeps its width and
    // does not wrap differently at each blink.
    return QStringLiteral("<span style=\"color:%1;\">▍</span>").arg(on ? frame::theme::accent().name() : QStringLiteral("transparent"));
}

} // namespace

// One message. Answers are built again whenever their text changes.
class MessageBubble : public QWidget
{
public:
    // Builds the outer frame and leaves m_layout empty; the text arrives with the first
    // setContent(). Id and role are fixed here, so another message needs another bubble.
    MessageBubble(frame::FrameContext &frame, const ChatMessage &message, ChatMessageView *view)
        : m_frame(frame), m_view(view), m_id(message.id), m_user(message.role == QLatin1String("user"))
    {
        setObjectName(m_user ? QStringLiteral("userMessage") : QStringLiteral("assistantMessage"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        if (m_user) {
            row->addStretch(1);
            m_body = new QFrame;
            m_body->setObjectName(QStringLiteral("userBubble"));
            m_body->setMaximumWidth(kColumnWidth * 3 / 4);
            row->addWidget(m_body, 0, Qt::AlignTop);
        } else {
            auto *avatar = new QLabel;
            avatar->setObjectName(QStringLiteral("assistantAvatar"));
            avatar->setFixedSize(30, 30);
            avatar->setAlignment(Qt::AlignCenter);
            avatar->setPixmap(frame::icons::pixmap(QStringLiteral("sparkles"), 16, Qt::white));
            row->addWidget(avatar, 0, Qt::AlignTop);
            m_body = new QWidget;
            row->addWidget(m_body, 1);
        }
        m_layout = new QVBoxLayout(m_body);
        m_layout->setContentsMargins(m_user ? QMargins(14, 10, 14, 10) : QMargins(0, 4, 0, 0));
        m_layout->setSpacing(8);
    }

    const QString &id() const { return m_id; }

    // last: the conversation's last message; streaming: its answer is still coming.
    void setContent(const QString &content, bool last, bool streaming, bool caretOn)
    {
        const bool growing = last && streaming && !m_user;
        // The caret phase is not compared, since blink() brings it up to date. m_built lets the
        // first call through even when empty content and false flags equal the initial values.
        if (m_built && content == m_content && m_last == last && m_growing == growing)
            return;
        m_content = content;
        m_last = last;
        m_growing = growing;
        m_caretOn = caretOn;
        m_built = true;
        if (m_user || (content.isEmpty() && growing)) {
            // The pointers are cleared together with the widgets they name, so a later blink()
            // does not write to a label that is gone.
            m_dots = m_caretLabel = nullptr;
            frame::clearLayout(m_layout);
        }
        if (m_user) {
            QLabel *label = textLabel(content, Qt::PlainText);
            label->setObjectName(QStringLiteral("messageText"));
            m_layout->addWidget(label);
            return;
        }
        if (content.isEmpty() && growing) {
            m_dots = textLabel(typingDots(caretOn), Qt::RichText);
            m_dots->setObjectName(QStringLiteral("typingDots"));
            m_layout->addWidget(m_dots);
            return;
        }
        const ChatInk ink{frame::theme::step(frame::theme::isDark() ? "slate-700" : "slate-100").name()};
        QList<ChatBlock> blocks;
        // Skips the two newlines of the blank line: "One.\n\nTwo" gives "One." and, from 4 + 2 =
        // 6, "Two". With no finished part the else branch parses the text in one go.
        if (const qsizetype cut = growing ? settledLength(content) : 0) {
            // The finished paragraphs of a streaming answer keep their own widgets, so a
            // fragment lays out only the paragraph being written.
            blocks = chatBlocks(content.left(cut), ink);
            blocks += chatBlocks(content.mid(cut + 2), ink);
        } else {
            blocks = chatBlocks(content, ink);
        }
        // The caret needs a paragraph to stand in, so an empty one is added when there is no block
        // yet or the text ends in code. From here on a growing answer's list is not empty and ends
        // in a Rich block, which the calls to last() below rely on.
        if (growing && (blocks.isEmpty() || blocks.last().kind == ChatBlock::Code))
            blocks.append({ChatBlock::Rich, {}, {}, {}});
        // m_caretLabel is set only after a growing answer has been built with text, so the first
        // fragment after the typing dots takes the full build below.
        if (growing && m_caretLabel && onlyLastTextGrew(blocks)) {
            // A streamed fragment: the answer's last paragraph takes the new text in place,
            // so no widget is made and only that paragraph is laid out again.
            m_blocks = blocks;
            m_caretBase = blocks.last().html;
            m_caretLabel->setText(m_caretBase + caretHtml(caretOn));
            return;
        }
        m_blocks = blocks;
        m_dots = m_caretLabel = nullptr;
        frame::clearLayout(m_layout);
        for (const ChatBlock &block : blocks)
            m_layout->addWidget(block.kind == ChatBlock::Code ? codeBlock(block) : richBlock(block.html));
        if (growing) {
            // The last block is Rich while growing, so the label richBlock() made most recently is
            // the one that ends the answer.
            m_caretLabel = m_lastRich;
            m_caretBase = blocks.last().html;
            m_caretLabel->setText(m_caretBase + caretHtml(caretOn));
        } else {
            // The buttons appear once the answer is no longer growing. The end of the stream
            // changes m_growing, which gets past the early return above even if the text stayed
            // the same.
            m_layout->addWidget(actions());
        }
    }

    // True when only the text of the last paragraph differs from what is shown.
    bool onlyLastTextGrew(const QList<ChatBlock> &blocks) const
    {
        // A new paragraph or code block changes the count and forces a full build. Equal sizes
        // also make m_blocks.last() below valid, as the caller passes at least one block.
        if (blocks.size() != m_blocks.size() || blocks.last().kind != ChatBlock::Rich)
            return false;
        for (qsizetype i = 0; i + 1 < blocks.size(); ++i)
            if (blocks[i].kind != m_blocks[i].kind || blocks[i].html != m_blocks[i].html || blocks[i].code != m_blocks[i].code
                || blocks[i].language != m_blocks[i].language)
                return false;
        return m_blocks.last().kind == ChatBlock::Rich;
    }

    // The caret's blink redraws one line of text, not the answer.
    void blink(bool on)
    {
        m_caretOn = on;
        if (m_caretLabel)
            m_caretLabel->setText(m_caretBase + caretHtml(on));
        else if (m_dots)
            m_dots->setText(typingDots(on));
    }

private:
    static QString typingDots(bool phase)
    {
        // The two phases swap the colours: true lights the outer dots and dims the middle one,
        // false does the reverse.
        const QString dim = frame::theme::mutedText().name(), lit = frame::theme::accent().name();
        return QStringLiteral("<span style=\"font-size:18px;color:%1;\">●</span> <span style=\"font-size:18px;color:%2;\">●</span> "
                              "<span style=\"font-size:18px;color:%1;\">●</span>")
            .arg(phase ? lit : dim, phase ? dim : lit);
    }

    QWidget *richBlock(const QString &html)
    {
        QLabel *label = textLabel(html, Qt::RichText);
        label->setObjectName(QStringLiteral("messageText"));
        m_lastRich = label;
        return label;
    }

    // A heading with the language and a copy button above code that scrolls sideways instead of
    // wrapping.
    QWidget *codeBlock(const ChatBlock &block)
    {
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("codeBlock"));
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *head = new QFrame;
        head->setObjectName(QStringLiteral("codeHead"));
        auto *headLayout = new QHBoxLayout(head);
        headLayout->setContentsMargins(14, 6, 6, 6);
        auto *language = new QLabel(block.language.isEmpty() ? QStringLiteral("code") : block.language);
        language->setObjectName(QStringLiteral("codeLanguage"));
        QFont small = language->font();
        small.setCapitalization(QFont::SmallCaps);
        small.setPointSizeF(small.pointSizeF() * 0.9);
        language->setFont(small);
        headLayout->addWidget(language, 1);
        headLayout->addWidget(copyButton(block.code, QStringLiteral("copyCode")));
        layout->addWidget(head);
        QLabel *code = textLabel(block.code, Qt::PlainText);
        code->setObjectName(QStringLiteral("codeText"));
        code->setWordWrap(false);
        code->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        code->setContentsMargins(14, 10, 14, 12);
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(code);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The vertical scroll bar is off, so the area must be tall enough for the whole code. The
        // size hint depends on font, margins and wrapping, which is why those are set before it is
        // read.
        scroll->setFixedHeight(code->sizeHint().height() + 14);
        layout->addWidget(scroll);
        return frame;
    }

    QToolButton *copyButton(const QString &text, const QString &name)
    {
        auto *copy = new QToolButton;
        copy->setObjectName(name);
        copy->setProperty("role", "messageAction");
        copy->setIcon(frame::icons::icon(QStringLiteral("copy"), frame::theme::mutedText()));
        copy->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        copy->setText(m_frame.tr(u"chat", u"copy"));
        copy->setAutoRaise(true);
        // The text is captured by value, so the button copies what it was made with; new content
        // gets a new button.
        QObject::connect(copy, &QToolButton::clicked, copy, [this, copy, text] {
            QApplication::clipboard()->setText(text);
            copy->setText(m_frame.tr(u"chat", u"copied"));
            copy->setIcon(frame::icons::icon(QStringLiteral("check"), frame::theme::step("emerald-500")));
            // The button is the timer's context object: if the bubble is rebuilt or dropped before
            // the time is up, the callback is cancelled with it.
            QTimer::singleShot(kCopiedMs, copy, [this, copy] {
                copy->setText(m_frame.tr(u"chat", u"copy"));
                copy->setIcon(frame::icons::icon(QStringLiteral("copy"), frame::theme::mutedText()));
            });
        });
        return copy;
    }

    QWidget *actions()
    {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        // Copies the answer's source text, not the HTML made from it.
        layout->addWidget(copyButton(m_content, QStringLiteral("copyAnswer")));
        // Regenerating is offered on the conversation's last message. When another message
        // follows, m_last changes and setContent() builds this row again without the button.
        if (m_last) {
            auto *again = new QToolButton;
            again->setObjectName(QStringLiteral("regenerate"));
            again->setProperty("role", "messageAction");
            again->setIcon(frame::icons::icon(QStringLiteral("refresh-cw"), frame::theme::mutedText()));
            again->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            again->setText(m_frame.tr(u"chat", u"regenerate"));
            again->setAutoRaise(true);
            QObject::connect(again, &QToolButton::clicked, m_view, &ChatMessageView::regenerateRequested);
            layout->addWidget(again);
        }
        layout->addStretch();
        return row;
    }

    frame::FrameContext &m_frame;
    ChatMessageView *m_view;
    QString m_id;
    bool m_user;
    QWidget *m_body;
    QVBoxLayout *m_layout;
    QString m_content;
    bool m_last = false;
    bool m_growing = false;
    bool m_caretOn = true;
    bool m_built = false;
    QLabel *m_lastRich = nullptr;
    // At most one of m_caretLabel and m_dots is set: the caret once the growing answer has text,
    // the dots before that. Both are null for questions and finished answers, where blink()
    // changes no text.
    QLabel *m_caretLabel = nullptr;
    QLabel *m_dots = nullptr;
    // The last paragraph's HTML without the caret, so a blink replaces the caret instead of adding
    // another.
    QString m_caretBase;
    QList<ChatBlock> m_blocks; // what the answer's widgets show
};

ChatMessageView::ChatMessageView(frame::FrameContext &frame, QWidget *parent)
    : QScrollArea(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("messageView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("messageCanvas"));
    auto *centre = new QHBoxLayout(canvas);
    centre->setContentsMargins(24, 24, 24, 24);
    m_column = new QWidget;
    m_column->setMaximumWidth(kColumnWidth);
    m_layout = new QVBoxLayout(m_column);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(22);
    // Keeps a short conversation at the top. New bubbles are inserted before this stretch, which
    // therefore stays the last item.
    m_layout->addStretch();
    centre->addWidget(m_column);
    setWidget(canvas);

    m_scroll = new QPropertyAnimation(verticalScrollBar(), "value", this);
    m_scroll->setDuration(180);
    m_scroll->setEasingCurve(QEasingCurve::OutCubic);
    // The end moves while the animation runs when a bubble grows: follow it.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (m_scroll->state() == QAbstractAnimation::Running)
            m_scroll->setEndValue(max);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Reaching the top loads older messages. The maximum is checked because a range that
        // collapses, as when bubbles are dropped, also leaves the value at 0. The load is deferred
        // so that it does not change the range from inside the scroll bar's own signal.
        if (value == 0 && m_first > 0 && verticalScrollBar()->maximum() > 0)
            QTimer::singleShot(0, this, &ChatMessageView::showEarlier);
    });
    m_blink = new QTimer(this);
    m_blink->setInterval(530);
    connect(m_blink, &QTimer::timeout, this, &ChatMessageView::blink);
}

// Works on its own copy of the messages, so showEarlier() can read them later without the
// conversation. A null conversation gives an empty list, and the bubbles are dropped.
void ChatMessageView::show(const ChatConversation *conversation, bool streaming)
{
    const QString id = conversation ? conversation->id : QString();
    m_messages = conversation ? conversation->messages : QList<ChatMessage>();
    // Another conversation, or one now shorter than m_first, starts over with its latest messages:
    // 75 messages give m_first = 45 and bubbles for 45 to 74. Otherwise m_first stays, so earlier
    // messages already loaded remain.
    if (id != m_conversationId || m_first > m_messages.size()) {
        while (!m_bubbles.isEmpty())
            drop(m_bubbles.takeLast());
        m_conversationId = id;
        m_first = std::max<qsizetype>(0, m_messages.size() - kShownAtOnce);
    }
    m_streaming = streaming;
    // start() on a running timer begins the interval anew, so the caret holds still while calls
    // come faster than the blink.
    streaming ? m_blink->start() : m_blink->stop();
    if (!streaming)
        m_caretOn = true;
    // Keep the bubbles that still show the same messages in the same places.
    const qsizetype shown = m_messages.size() - m_first;
    // With bubbles a, b, c and messages a, b, d, same becomes 2: c is dropped, d is built and grew
    // is true.
    qsizetype same = 0;
    while (same < m_bubbles.size() && same < shown && m_bubbles[same]->id() == m_messages[m_first + same].id)
        ++same;
    const bool grew = shown > same;
    while (m_bubbles.size() > same)
        drop(m_bubbles.takeLast());
    for (qsizetype i = 0; i < shown; ++i) {
        if (i >= m_bubbles.size()) {
            auto *bubble = new MessageBubble(m_frame, m_messages[m_first + i], this);
            m_layout->insertWidget(m_layout->count() - 1, bubble);
            m_bubbles.append(bubble);
        }
        // Bubbles that were kept are asked too: the previously last one has to lose its regenerate
        // button, and unchanged ones return at once.
        m_bubbles[i]->setContent(m_messages[m_first + i].content, i == shown - 1, streaming, m_caretOn);
    }
    // An update that neither adds a message nor streams leaves the reader's position alone.
    if (grew || streaming)
        scrollToEnd();
}

void ChatMessageView::showEarlier()
{
    if (m_first == 0)
        return;
    // From m_first = 45 this adds messages 44 down to 15, each put in front of the one before, so
    // the order on screen stays right; the next call adds the remaining 15.
    const qsizetype count = std::min(m_first, kShownAtOnce);
    QScrollBar *bar = verticalScrollBar();
    // The distance from the end stays the same when content is added above. With maximum 1000 and
    // value 0 it is 1000; if the maximum grows to 2500, the bar is set to 1500.
    const int fromEnd = bar->maximum() - bar->value();
    for (qsizetype i = 0; i < count; ++i) {
        const ChatMessage &message = m_messages[m_first - 1 - i];
        auto *bubble = new MessageBubble(m_frame, message, this);
        m_layout->insertWidget(0, bubble);
        m_bubbles.prepend(bubble);
        bubble->setContent(message.content, false, false, m_caretOn);
        bubble->show(); // now, so the range below already counts it

    }
    m_first -= count;
    // The reader keeps the message they were reading where it was: the new range is known
    // once the column's layout requests have been handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    bar->setValue(bar->maximum() - fromEnd);
}

void ChatMessageView::drop(QWidget *bubble)
{
    // Later: the click that changed the conversation often comes from a button inside it.
    bubble->hide();
    // Callers take the bubble out of m_bubbles first. Hidden, it takes no room in the layout until
    // the event loop deletes it.
    bubble->deleteLater();
}

void ChatMessageView::redraw()
{
    // The next show() builds every bubble in the new palette.
    m_conversationId.clear();
}

void ChatMessageView::blink()
{
    m_caretOn = !m_caretOn;
    if (!m_bubbles.isEmpty())
        m_bubbles.last()->blink(m_caretOn);
}

void ChatMessageView::scrollToEnd()
{
    // The layout settles first, so the maximum is the new end.
    QTimer::singleShot(0, this, [this] {
        QScrollBar *bar = verticalScrollBar();
        if (bar->value() == bar->maximum())
            return;
        // Restarts from where the bar is now, so a fragment arriving during the animation
        // continues the movement instead of jumping back.
        m_scroll->stop();
        m_scroll->setStartValue(bar->value());
        m_scroll->setEndValue(bar->maximum());
        m_scroll->start();
    });
}

} // namespace chat
