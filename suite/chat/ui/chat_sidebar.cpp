/*
 * Lists the conversations with a search field and lets the user create, open, pin, rename and
 * delete them. Clicks change the store and do not touch the rows; the list follows when the owner
 * calls refresh() after a store change. refresh() compares a text summary of the list with the
 * last one and rebuilds the rows only if they differ or it is forced. Renaming is the exception:
 * it changes a row in place and forces a rebuild when it ends.
 */
#include "chat_sidebar.h"

#include "suite/chat/model/chat_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace chat {

namespace {

// A row that activates its conversation on a click and shows its actions while hovered.
class ConversationRow : public QFrame
{
public:
    ConversationRow(std::function<void()> activate, bool active)
        : m_activate(std::move(activate)), m_active(active)
    {
        setObjectName(QStringLiteral("conversationRow"));
        setProperty("active", active);
        // Makes Qt send the HoverEnter and HoverLeave events that event() reacts to.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }
    // Set by ChatSidebar::row() after construction; while it is null, hovering changes nothing.
    QWidget *actions = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_activate();
    }
    bool event(QEvent *event) override
    {
        // The active row keeps its buttons when the pointer leaves; other rows hide them again.
        // The event still goes on to QFrame, which the hover style needs.
        if (actions && (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave))
            actions->setVisible(m_active || event->type() == QEvent::HoverEnter);
        return QFrame::event(event);
    }

private:
    std::function<void()> m_activate;
    bool m_active;
};

// Enter or leaving keeps a non-empty trimmed title; Escape cancels.
class RenameField : public QLineEdit
{
public:
    RenameField(const QString &title, std::function<void(const QString &)> done)
        : QLineEdit(title), m_done(std::move(done))
    {
        setObjectName(QStringLiteral("renameField"));
        // Emitted on Enter and on loss of focus, so it can come twice for one edit; end() lets the
        // first one count.
        connect(this, &QLineEdit::editingFinished, this, [this] { end(text()); });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            // An empty title stands for cancelling. Returning here keeps Escape from the line edit
            // and from the widgets above it.
            end({});
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    void end(const QString &title)
    {
        // The callback runs at most once. It is moved out and cleared before the call, because it
        // rebuilds the rows, and the field losing focus on the way can bring editingFinished back
        // here. The explicit nullptr is needed since a moved-from std::function has no guaranteed
        // state.
        if (!m_done)
            return;
        auto done = std::move(m_done);
        m_done = nullptr;
        // A title of blanks becomes empty here and so counts as cancelling.
        done(title.trimmed());
    }
    std::function<void(const QString &)> m_done;
};

} // namespace

ChatSidebar::ChatSidebar(frame::FrameContext &frame, ChatStore &store, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("chatSidebar"));
    setFixedWidth(248);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);

    auto *create = new QPushButton(frame::icons::icon(QStringLiteral("plus"), Qt::white), frame.tr(u"chat", u"newConversation"));
    create->setObjectName(QStringLiteral("newConversation"));
    create->setProperty("role", "primary");
    connect(create, &QPushButton::clicked, this, [this] {
        m_store.setActiveConversation(m_store.createConversation().id);
    });
    layout->addWidget(create);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("conversationSearch"));
    m_search->setPlaceholderText(frame.tr(u"chat", u"search"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(frame::icons::icon(QStringLiteral("search"), frame::theme::mutedText()), QLineEdit::LeadingPosition);
    // Forced because the summary does not contain the search text: with no conversations, typing
    // leaves the rows empty, yet the message has to change from "none" to "no results".
    connect(m_search, &QLineEdit::textChanged, this, [this] { refresh(true); });
    layout->addWidget(m_search);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("conversationList"));
    m_rowLayout = new QVBoxLayout(m_rows);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(2);
    scroll->setWidget(m_rows);
    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("conversationsEmpty"));
    m_empty->setProperty("role", "muted");
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 16, 0, 0);
    layout->addWidget(m_empty);
    layout->addWidget(scroll, 1);
    refresh(true);
}

void ChatSidebar::refresh(bool force)
{
    const QList<const ChatConversation *> rows = m_store.listed(m_search->text());
    // Holds what the rows display: active id, then id, title and pin state of each. An active,
    // pinned conversation "a" titled "Hi" gives "a\naHip". Streamed text is not part of it, so
    // fragments leave the rows, and an open rename field, alone.
    QString shown = m_store.state().activeConversationId + QLatin1Char('\n');
    for (const ChatConversation *c : rows)
        shown += c->id + c->title + QLatin1Char(c->pinned ? 'p' : '-');
    if (!force && shown == m_shown)
        return;
    m_shown = shown;
    frame::clearLayout(m_rowLayout);
    for (const ChatConversation *c : rows)
        m_rowLayout->addWidget(row(*c, c->id == m_store.state().activeConversationId));
    // Added again with each rebuild; it keeps a short list at the top.
    m_rowLayout->addStretch();
    m_empty->setText(m_frame.tr(u"chat", m_search->text().trimmed().isEmpty() ? u"noConversations" : u"noResults"));
    m_empty->setVisible(rows.isEmpty());
}

QWidget *ChatSidebar::row(const ChatConversation &conversation, bool active)
{
    // Copied, because the callbacks below run long after the reference passed in can be relied on.
    const QString id = conversation.id;
    auto *frame = new ConversationRow([this, id] { m_store.setActiveConversation(id); }, active);
    frame->setProperty("conversationId", id);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(10, 6, 6, 6);
    layout->setSpacing(6);
    if (conversation.pinned) {
        auto *pin = new QLabel;
        pin->setObjectName(QStringLiteral("pinMark"));
        // The local variable frame does not hide the namespace: a name before :: is looked up
        // among namespaces and types only.
        pin->setPixmap(frame::icons::pixmap(QStringLiteral("pin"), 14, frame::theme::accent()));
        layout->addWidget(pin);
    }
    const QString title = conversation.title == ChatStore::defaultTitle() ? m_frame.tr(u"chat", u"newConversation")
                                                                          : conversation.title;
    auto *label = new QLabel(title);
    label->setObjectName(QStringLiteral("conversationTitle"));
    label->setMinimumWidth(0);
    // With its size hint ignored, a long title is cut off instead of widening the row; the tooltip
    // holds it in full.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setToolTip(title);
    layout->addWidget(label, 1);

    auto *actions = new QWidget;
    auto *actionLayout = new QHBoxLayout(actions);
    actionLayout->setContentsMargins(0, 0, 0, 0);
    actionLayout->setSpacing(0);
    // Adds one button to the row's actions and returns it, so its click can be connected below.
    const auto action = [&](const char *name, const QString &icon, QStringView key) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setIcon(frame::icons::icon(icon, frame::theme::mutedText()));
        b->setIconSize(QSize(14, 14));
        b->setToolTip(m_frame.tr(u"chat", key));
        b->setAutoRaise(true);
        actionLayout->addWidget(b);
        return b;
    };
    // Icon and tooltip name what a click will do; the same pinConversation(id) call serves both
    // states.
    QToolButton *pin = action("pinConversation", conversation.pinned ? QStringLiteral("pin-off") : QStringLiteral("pin"),
                              conversation.pinned ? u"unpin" : u"pin");
    QToolButton *rename = action("renameConversation", QStringLiteral("pencil"), u"rename");
    QToolButton *remove = action("deleteConversation", QStringLiteral("trash-2"), u"delete");
    connect(pin, &QToolButton::clicked, this, [this, id] { m_store.pinConversation(id); });
    connect(remove, &QToolButton::clicked, this, [this, id] { m_store.deleteConversation(id); });
    connect(rename, &QToolButton::clicked, this, [this, id, label, layout, actions, original = conversation.title] {
        label->hide();
        actions->hide();
        auto *field = new RenameField(original, [this, id](const QString &title) {
            if (!title.isEmpty())
                m_store.renameConversation(id, title);
            // Forced because a cancelled rename leaves the store unchanged, and the hidden label
            // comes back only with a rebuild.
            refresh(true);
        });
        // The hidden label is still in the layout, so its index gives the field the same place.
        layout->insertWidget(layout->indexOf(label), field, 1);
        field->selectAll();
        // The field needs the focus, since losing it is one of the ways an edit ends.
        field->setFocus();
    });
    actions->setVisible(active);
    frame->actions = actions;
    layout->addWidget(actions);
    return frame;
}

} // namespace chat
