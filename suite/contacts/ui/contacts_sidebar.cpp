/*
 * Builds the left column from the store's state and turns clicks back into store calls. A refresh
 * throws away the scrolled content and builds it again, so the open sections, the group being
 * renamed and the draft of a new group live in members, not in widgets. Handlers that change those
 * members queue the rebuild through later(), while plain selection clicks only call the store and
 * leave the redraw to a refresh from outside. The settings button sits below the scroll area and
 * survives each rebuild.
 */
#include "contacts_sidebar.h"

#include "contacts_ui_common.h"
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contact_list.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace contacts {

namespace {

// Escape in the small forms: closes the form, or restores the name being edited.
class EscapeFilter : public QObject
{
public:
    // The filter is created as a child of the input it watches, so the two are destroyed together.
    EscapeFilter(std::function<void()> onEscape, QObject *parent) : QObject(parent), m_onEscape(std::move(onEscape)) {}
    // The callback may queue a rebuild but must not run one directly: a refresh deletes the input,
    // and with it this filter, while the filter is still running. Returning true stops the key
    // here, so the parent widgets do not see the same Escape.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_onEscape();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onEscape;
};

// The pixmap has 32 pixels at ratio 2, so painting happens in a 16 by 16 space: a margin of 3, a
// circle of 10 and another margin of 3. That matches the 16 by 16 icon navButton asks for.
QIcon groupDot(const QString &colour)
{
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromString(colour));
    p.drawEllipse(QRectF(3, 3, 10, 10));
    return QIcon(pixmap);
}

QLabel *sectionTitle(const QString &text)
{
    auto *l = label(text.toUpper(), "section");
    return l;
}

} // namespace

// The frame, the store and the text are kept as references and must stay valid while the sidebar
// is in use. refresh() comes last because it fills m_content, which has to exist by then.
ContactsSidebar::ContactsSidebar(frame::FrameContext &frame, ContactsStore &store, const Text &text, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store), m_text(text), m_groupFormColour(groupColors().first())
{
    setObjectName(QStringLiteral("contactsSidebar"));
    setFixedWidth(208);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    scroll->setWidget(m_content);
    outer->addWidget(scroll, 1);
    auto *settings = textButton(QStringLiteral("settings"), m_text(u"settings"));
    settings->setObjectName(QStringLiteral("sidebarSettings"));
    settings->setProperty("role", "nav");
    connect(settings, &QPushButton::clicked, this, &ContactsSidebar::settingsRequested);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(10, 6, 10, 10);
    bottom->addWidget(settings);
    outer->addLayout(bottom);
    refresh();
}

// Tints the named icon to match the row's state, then hands over to the overload that builds the
// row. Group rows go straight to that overload, as their dot carries its own colour.
QWidget *ContactsSidebar::navButton(const QString &icon, const QString &text, int count, bool active, const QString &name)
{
    return navButton(frame::icons::icon(icon, active ? frame::theme::accent() : frame::theme::mutedText()), text, count, active, name);
}

// Puts labels in a layout inside the button instead of using the button's own text and icon, so
// the count can sit at the right edge. Callers cast the result back to QPushButton, so it has to
// stay one.
QWidget *ContactsSidebar::navButton(const QIcon &icon, const QString &text, int count, bool active, const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setProperty("role", "nav");
    button->setProperty("active", active);
    button->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(button);
    row->setContentsMargins(10, 0, 8, 0);
    row->setSpacing(10);
    auto *iconLabel = new QLabel;
    iconLabel->setPixmap(icon.pixmap(16, 16));
    // The labels lie on top of the button. Letting mouse events through keeps hover, press and
    // click with the button itself.
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(iconLabel);
    auto *title = new QLabel(text);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (active)
        title->setProperty("role", "accent");
    row->addWidget(title, 1);
    // A count of zero gives no badge; the smart views pass 0 for that reason.
    if (count > 0) {
        auto *badge = label(QString::number(count), "count");
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(badge);
    }
    // The button's own text is empty and its size hint ignores the layout inside it, so the height
    // and the accessible name are set by hand.
    button->setMinimumHeight(34);
    button->setAccessibleName(text);
    return button;
}

// Several calls before the queued refresh runs lead to one rebuild: the first sets m_pending and
// the others return. If the sidebar is destroyed first, Qt drops the queued call.
void ContactsSidebar::later()
{
    // Rebuilding deletes the button whose click is still being delivered.
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &ContactsSidebar::refresh, Qt::QueuedConnection);
}

void ContactsSidebar::refresh()
{
    // Cleared before the build starts, so a later() from here on queues a new rebuild instead of
    // being swallowed.
    m_pending = false;
    // A widget holds one layout at a time, so the old one must go before the new one is created.
    // Deleting it leaves the widgets alive; they are children of m_content, and the next line
    // deletes them together with their own children.
    delete m_content->layout();
    qDeleteAll(m_content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(10, 14, 10, 10);
    layout->setSpacing(2);

    const ContactsState &s = m_store.state();
    // A quick view is highlighted only while neither a group nor a smart view is selected. With
    // filterType "all" and a group selected, the group's row is lit and "all" is not.
    const bool noNarrowing = s.activeSmartFilterId.isEmpty() && s.selectedGroupId.isEmpty();
    const contacts::QuickCounts counts = contacts::quickCounts(s.contacts, m_store.now());
    layout->addWidget(sectionTitle(m_text(u"quickView")));
    struct Quick
    {
        const char *type, *icon;
        const char16_t *key;
        int count;
    } quick[] = {{"all", "users", u"filterAll", counts.all},
                 {"starred", "star", u"filterStarred", counts.starred},
                 {"recent", "clock", u"filterRecent", counts.recent},
                 {"archived", "archive", u"filterArchived", counts.archived}};
    // The type is both the filter value and the end of the object name, so "starred" gives
    // "quick-starred". The click handler holds its own copy of the string.
    for (const Quick &q : quick) {
        const QString type = QLatin1String(q.type);
        auto *button = static_cast<QPushButton *>(navButton(QLatin1String(q.icon), m_text(q.key), q.count,
                                                            noNarrowing && s.filterType == type,
                                                            QStringLiteral("quick-") + type));
        connect(button, &QPushButton::clicked, this, [this, type] { m_store.setFilter(type); });
        layout->addWidget(button);
    }

    // Birthdays in the next 30 days.
    const auto birthdays = contacts::upcomingBirthdays(s.contacts, QDate::currentDate(), 30, 5);
    if (!birthdays.isEmpty()) {
        layout->addSpacing(14);
        layout->addWidget(sectionTitle(m_text(u"birthdays")));
        for (const auto &b : birthdays) {
            // The index refers to the list given to upcomingBirthdays, so both places must use the
            // same s.contacts.
            const Contact &c = s.contacts.at(b.index);
            auto *row = new QPushButton;
            row->setProperty("role", "nav");
            row->setCursor(Qt::PointingHandCursor);
            row->setMinimumHeight(34);
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(8, 0, 10, 0);
            auto *av = new QLabel;
            av->setPixmap(avatar(c, 22));
            auto *name = new QLabel(contacts::displayName(c));
            // Day 0 shows the cake, day 1 the word for tomorrow, and later days the short form, so
            // 5 days passes n = 5. The first two also get the accent role.
            const QString when = b.days == 0 ? QStringLiteral("🎂")
                                 : b.days == 1 ? m_text(u"tomorrow")
                                               : m_text(u"daysShort", {{QStringLiteral("n"), b.days}});
            auto *days = label(when, b.days <= 1 ? "accent" : "muted");
            for (QWidget *w : {static_cast<QWidget *>(av), static_cast<QWidget *>(name), static_cast<QWidget *>(days)})
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(av);
            h->addWidget(name, 1);
            h->addWidget(days);
            // The id is copied because c refers into the store's list, which may have changed by
            // the time of the click.
            connect(row, &QPushButton::clicked, this, [this, id = c.id] { m_store.selectContact(id); });
            layout->addWidget(row);
        }
    }

    layout->addSpacing(14);
    buildGroups(layout);
    layout->addSpacing(14);
    buildViews(layout);
    // The stretch takes up the spare height, so the rows stay together at the top.
    layout->addStretch();
}

// Adds the heading in every case and the rows only while the section is open. The group named by
// m_renamingGroup gets an input in place of its button.
void ContactsSidebar::buildGroups(QVBoxLayout *layout)
{
    const ContactsState &s = m_store.state();
    auto *head = new QHBoxLayout;
    auto *toggle = new QPushButton(m_text(u"groups").toUpper());
    toggle->setObjectName(QStringLiteral("groupsToggle"));
    toggle->setProperty("role", "section");
    toggle->setIcon(frame::icons::icon(m_groupsOpen ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right"),
                                frame::theme::mutedText()));
    connect(toggle, &QPushButton::clicked, this, [this] {
        m_groupsOpen = !m_groupsOpen;
        later();
    });
    auto *plus = iconButton(QStringLiteral("plus"), m_text(u"newGroup"));
    plus->setObjectName(QStringLiteral("groupPlus"));
    plus->setIconSize(QSize(14, 14));
    // Opening the form also opens the section, because a closed section returns before the form is
    // built.
    connect(plus, &QToolButton::clicked, this, [this] {
        m_groupFormOpen = true;
        m_groupsOpen = true;
        later();
    });
    head->addWidget(toggle, 1);
    head->addWidget(plus);
    layout->addLayout(head);
    if (!m_groupsOpen)
        return;
    if (m_groupFormOpen)
        layout->addWidget(newGroupForm());
    if (s.groups.isEmpty() && !m_groupFormOpen) {
        auto *none = label(m_text(u"noGroup"), "muted");
        none->setWordWrap(true);
        none->setContentsMargins(10, 4, 6, 4);
        layout->addWidget(none);
    }
    for (const ContactGroup &g : s.groups) {
        if (m_renamingGroup == g.id) {
            auto *edit = new QLineEdit(g.name);
            edit->setObjectName(QStringLiteral("groupRename"));
            // Enter emits both returnPressed and editingFinished, and losing focus emits the
            // latter again. The flag lets the first outcome win. It is shared through a pointer
            // because each connection and the Escape filter hold their own copy of the lambda's
            // captures.
            auto done = std::make_shared<bool>(false);
            auto save = [this, edit, id = g.id, done] {
                if (*done)
                    return;
                *done = true;
                const QString name = edit->text().trimmed();
                // The rename ends before the store is changed, so a rebuild caused by the change
                // shows the button again. An empty or blank name skips the store call and the old
                // name stays.
                m_renamingGroup.clear();
                if (!name.isEmpty())
                    m_store.renameGroup(id, name);
                later();
            };
            connect(edit, &QLineEdit::returnPressed, this, save);
            connect(edit, &QLineEdit::editingFinished, this, save);
            // Escape marks the edit as done without saving, so an editingFinished that follows
            // while the input goes away finds nothing left to do.
            edit->installEventFilter(new EscapeFilter(
                [this, done] {
                    *done = true;
                    m_renamingGroup.clear();
                    later();
                },
                edit));
            layout->addWidget(edit);
            // Focus is queued so that it is set after the rebuild has finished and the input has
            // its place in the layout.
            QMetaObject::invokeMethod(edit, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            continue;
        }
        // Each match adds 1. Archived contacts are left out, so a group with three contacts, one
        // of them archived, shows 2.
        int members = 0;
        for (const Contact &c : s.contacts)
            members += !c.archived && c.groupIds.contains(g.id);
        auto *button = static_cast<QPushButton *>(navButton(groupDot(g.color), g.name, members, s.selectedGroupId == g.id,
                                                            QStringLiteral("group-") + g.id));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QPushButton::clicked, this, [this, id = g.id] { m_store.selectGroup(id); });
        // The position arrives in the button's coordinates, while the menu needs screen
        // coordinates.
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button, id = g.id](const QPoint &pos) { groupMenu(id, button->mapToGlobal(pos)); });
        layout->addWidget(button);
    }
}

// Builds the form from m_groupFormText and m_groupFormColour, because picking a colour rebuilds
// the sidebar and replaces this form with a new one.
QWidget *ContactsSidebar::newGroupForm()
{
    auto *form = new QFrame;
    form->setObjectName(QStringLiteral("groupForm"));
    form->setProperty("role", "card");
    auto *v = new QVBoxLayout(form);
    v->setContentsMargins(8, 8, 8, 8);
    auto *name = new QLineEdit(m_groupFormText);
    name->setObjectName(QStringLiteral("groupName"));
    name->setPlaceholderText(m_text(u"groupNamePlaceholder"));
    v->addWidget(name);
    auto *colours = new QHBoxLayout;
    colours->setSpacing(3);
    for (const QString &colour : groupColors()) {
        auto *dot = new QToolButton;
        // Drops the first character of the colour, so "#aabbcc" would give "colour-aabbcc".
        dot->setObjectName(QStringLiteral("colour-") + colour.mid(1));
        dot->setFixedSize(18, 18);
        dot->setCheckable(true);
        dot->setChecked(colour == m_groupFormColour);
        dot->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 9px; border: 2px solid %2; padding: 0; }")
                               .arg(colour, colour == m_groupFormColour ? frame::theme::text().name() : QStringLiteral("transparent")));
        // The typed name is stored before the rebuild is queued; without that, choosing a colour
        // would empty the input.
        connect(dot, &QToolButton::clicked, this, [this, colour, name] {
            m_groupFormColour = colour;
            m_groupFormText = name->text();
            later();
        });
        colours->addWidget(dot);
    }
    colours->addStretch();
    v->addLayout(colours);
    auto *buttons = new QHBoxLayout;
    auto *create = new QPushButton(m_text(u"create"));
    create->setObjectName(QStringLiteral("groupCreate"));
    create->setProperty("role", "primary");
    auto *cancel = new QPushButton(m_text(u"cancel"));
    buttons->addWidget(create);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    // Used by Cancel, Escape and a successful submit. It resets the draft too, so the next form
    // starts with no name and the first colour.
    auto close = [this] {
        m_groupFormOpen = false;
        m_groupFormColour = groupColors().first();
        m_groupFormText.clear();
        later();
    };
    // A blank name does nothing and leaves the form open. Otherwise the form is marked closed
    // before the store changes, so a rebuild caused by the change does not bring it back. close()
    // must come after createGroup, since it resets the colour that createGroup is given.
    auto submit = [this, name, close] {
        if (name->text().trimmed().isEmpty())
            return;
        m_groupFormOpen = false;
        m_store.createGroup(name->text(), m_groupFormColour);
        close();
    };
    connect(create, &QPushButton::clicked, this, submit);
    connect(name, &QLineEdit::returnPressed, this, submit);
    connect(cancel, &QPushButton::clicked, this, close);
    name->installEventFilter(new EscapeFilter(close, name));
    QMetaObject::invokeMethod(name, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return form;
}

// Does nothing when the group no longer exists. Rename only records the id, and the next rebuild
// swaps the row for an input; delete reaches the store only through the callback given to the
// confirmation.
void ContactsSidebar::groupMenu(const QString &groupId, const QPoint &globalPos)
{
    const ContactGroup *g = m_store.state().group(groupId);
    if (!g)
        return;
    QMenu menu;
    menu.addAction(frame::icons::icon(QStringLiteral("pencil")), m_text(u"rename"), this, [this, groupId] {
        m_renamingGroup = groupId;
        later();
    });
    // The handler copies the id and the name instead of keeping g, which depends on store state
    // that can change while the menu is open.
    menu.addAction(frame::icons::icon(QStringLiteral("trash-2"), frame::theme::step(u"red-500")), m_text(u"delete"), this,
                   [this, groupId, name = g->name] {
                       m_frame.dialogs.confirm(m_text(u"confirmDeleteGroup", {{QStringLiteral("name"), name}}),
                                               [this, groupId] { m_store.deleteGroup(groupId); });
                   });
    menu.exec(globalPos);
}

// Lists the built-in views first, then the saved ones. As with the groups, a closed section ends
// after its heading.
void ContactsSidebar::buildViews(QVBoxLayout *layout)
{
    const ContactsState &s = m_store.state();
    auto *toggle = new QPushButton(m_text(u"smartViews").toUpper());
    toggle->setObjectName(QStringLiteral("viewsToggle"));
    toggle->setProperty("role", "section");
    toggle->setIcon(frame::icons::icon(m_viewsOpen ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right"),
                                frame::theme::mutedText()));
    connect(toggle, &QPushButton::clicked, this, [this] {
        m_viewsOpen = !m_viewsOpen;
        later();
    });
    layout->addWidget(toggle);
    if (!m_viewsOpen)
        return;
    QList<SmartView> views = builtInViews();
    views += s.smartFilters;
    for (const SmartView &view : views) {
        // Built-in views take their name from the translations: "view" plus the id without its
        // first character, so an id like "#Foo" would look up "viewFoo". Saved views show their
        // stored name.
        const QString name = view.isBuiltIn() ? m_text(QString(QStringLiteral("view") + view.id.mid(1))) : view.name;
        auto *button = static_cast<QPushButton *>(navButton(QStringLiteral("sparkles"), name, 0,
                                                            s.activeSmartFilterId == view.id,
                                                            QStringLiteral("view-") + view.id));
        // Clicking the active view switches it off by setting an empty id, the same value
        // refresh() reads as no smart view. The state is read at the time of the click, not of the
        // build.
        connect(button, &QPushButton::clicked, this, [this, id = view.id] {
            m_store.setActiveSmartFilter(m_store.state().activeSmartFilterId == id ? QString() : id);
        });
        // Only saved views can be deleted. Unlike the labels, this small button keeps its mouse
        // events, so a click on it does not also select the view underneath.
        if (!view.isBuiltIn()) {
            auto *remove = iconButton(QStringLiteral("x"), m_text(u"delete"), button);
            remove->setObjectName(QStringLiteral("viewDelete"));
            remove->setIconSize(QSize(12, 12));
            button->layout()->addWidget(remove);
            connect(remove, &QToolButton::clicked, this, [this, id = view.id] { m_store.deleteSmartFilter(id); });
        }
        layout->addWidget(button);
    }
}

} // namespace contacts
