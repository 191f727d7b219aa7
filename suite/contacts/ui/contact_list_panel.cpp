/*
 * Shows the contacts that match the store's current filter and the search text, with sorting,
 * multiple selection and bulk actions. refresh() computes the row set, hands it to the model, then
 * derives the title, sort buttons, selection bar and empty page from the store's state. Clicks do
 * not alter the widgets directly: they call the store or emit a signal, and refresh() has to run
 * afterwards to show the result. Search text stays in this panel, while filter, sort order and
 * selected ids live in the store. The model's rows are positions in the store's contact list, so
 * they must be recomputed when that list changes.
 */
#include "contact_list_panel.h"

#include "contact_rows.h"
#include "contacts_ui_common.h"
#include "suite/contacts/model/contact_list.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QWidgetAction>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace contacts {

ContactListPanel::ContactListPanel(frame::FrameContext &frame, ContactsStore &store, const Text &text,
                                   QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store), m_text(text)
{
    setObjectName(QStringLiteral("contactList"));
    // refresh() uses the model, the labels and the selection bar unchecked, so all of them have to
    // be built before it runs.
    build();
    refresh();
}

void ContactListPanel::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(8);

    auto *top = new QVBoxLayout;
    top->setContentsMargins(16, 0, 16, 0);
    top->setSpacing(10);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("listSearch"));
    m_search->setPlaceholderText(m_text(u"searchPlaceholder"));
    m_search->addAction(frame::icons::icon(QStringLiteral("search"), frame::theme::mutedText()), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    // Runs for each change of text, including the clear button. Nothing in build() may set the
    // search text after this connection, since refresh() would then reach widgets that are not
    // created yet.
    connect(m_search, &QLineEdit::textChanged, this, &ContactListPanel::refresh);
    top->addWidget(m_search);

    auto *titleRow = new QHBoxLayout;
    m_selectAll = new QCheckBox;
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    // clicked, unlike toggled, is emitted for user action only. refresh() can therefore set the
    // box with setChecked() without changing the selection. Checking passes just the rows now
    // listed, so a search narrows what gets selected.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_store.selectAll(visibleIds());
        else
            m_store.clearSelection();
    });
    m_title = label(QString(), "heading");
    m_title->setObjectName(QStringLiteral("listTitle"));
    titleRow->addWidget(m_selectAll);
    titleRow->addWidget(m_title, 1);
    m_sortBar = new QWidget;
    auto *sortLayout = new QHBoxLayout(m_sortBar);
    sortLayout->setContentsMargins(0, 0, 0, 0);
    sortLayout->setSpacing(2);
    const QList<QPair<QString, QString>> sorts = {{QStringLiteral("name"), m_text(u"sortName")},
                                                  {QStringLiteral("company"), m_text(u"sortCompany")},
                                                  {QStringLiteral("email"), m_text(u"sortEmail")},
                                                  {QStringLiteral("createdAt"), m_text(u"sortDate")}};
    for (const auto &[key, name] : sorts) {
        auto *button = new QPushButton(name);
        // refresh() reads this property back to find the button of the active sort key.
        button->setProperty("sortKey", key);
        button->setProperty("role", "chip");
        button->setCursor(Qt::PointingHandCursor);
        // The key is copied into the handler because the loop variable refers into a list local to
        // build().
        connect(button, &QPushButton::clicked, this, [this, key = key] {
            // Clicking the active key reverses the direction, with any value other than "asc"
            // turning into "asc". Clicking another key passes on only that key.
            if (m_store.state().sortBy == key)
                m_store.setSortDir(m_store.state().sortDir == QLatin1String("asc") ? QStringLiteral("desc")
                                                                                   : QStringLiteral("asc"));
            else
                m_store.setSortBy(key);
        });
        m_sortButtons.append(button);
        sortLayout->addWidget(button);
    }
    titleRow->addWidget(m_sortBar);
    top->addLayout(titleRow);
    layout->addLayout(top);

    // Archive banner.
    m_archiveBanner = new QFrame;
    m_archiveBanner->setObjectName(QStringLiteral("archiveBanner"));
    auto *banner = new QHBoxLayout(m_archiveBanner);
    banner->setContentsMargins(14, 8, 10, 8);
    auto *bannerIcon = new QLabel;
    bannerIcon->setPixmap(frame::icons::pixmap(QStringLiteral("archive"), 16, frame::theme::step(u"amber-600")));
    banner->addWidget(bannerIcon);
    banner->addWidget(label(m_text(u"archivedBanner")), 1);
    auto *restoreAll = textButton(QStringLiteral("archive-restore"), m_text(u"restoreAll"));
    restoreAll->setObjectName(QStringLiteral("restoreAll"));
    auto *deleteAll = textButton(QStringLiteral("trash-2"), m_text(u"deleteAll"));
    deleteAll->setObjectName(QStringLiteral("deleteAll"));
    deleteAll->setProperty("role", "danger");
    banner->addWidget(restoreAll);
    banner->addWidget(deleteAll);
    connect(restoreAll, &QPushButton::clicked, this, [this] {
        // The number is counted at click time and serves the question only. The action runs from
        // the confirm callback and takes no list of ids.
        const int n = contacts::quickCounts(m_store.state().contacts, m_store.now()).archived;
        m_frame.dialogs.confirm(m_text(u"confirmRestoreAll", {{QStringLiteral("n"), n}}),
                                [this] { m_store.restoreAll(); });
    });
    connect(deleteAll, &QPushButton::clicked, this, [this] {
        const int n = contacts::quickCounts(m_store.state().contacts, m_store.now()).archived;
        m_frame.dialogs.confirm(m_text(u"confirmDeleteAll", {{QStringLiteral("n"), n}}),
                                [this] { m_store.emptyArchive(); });
    });
    // The outer layout has no side margins so that the rows can span the full width; the banner
    // gets its 16 pixels from this wrapper, in line with the header above.
    auto *bannerWrap = new QHBoxLayout;
    bannerWrap->setContentsMargins(16, 0, 16, 0);
    bannerWrap->addWidget(m_archiveBanner);
    layout->addLayout(bannerWrap);

    m_stack = new QStackedWidget;
    m_view = new QListView;
    m_view->setObjectName(QStringLiteral("contactRows"));
    m_view->setFrameShape(QFrame::NoFrame);
    // Together with the hover attribute on the viewport, this delivers mouse movement without a
    // pressed button, which hover drawing in the rows depends on.
    m_view->setMouseTracking(true);
    // The view takes the size of one item for all of them, which keeps long lists fast but
    // requires the delegate to give rows the same height.
    m_view->setUniformItemSizes(true);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Selected contacts are tracked as ids in the store, so Qt's own selection is switched off to
    // avoid a second, conflicting one.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->viewport()->setAttribute(Qt::WA_Hover);
    m_model = new ContactRowsModel(m_store, this);
    m_delegate = new ContactRowDelegate(m_store, m_text, this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    // The part travels as an int and is cast back in rowClicked().
    connect(m_delegate, &ContactRowDelegate::clicked, this,
            [this](const QString &id, ContactRowDelegate::Part part) { rowClicked(id, int(part)); });
    // For a scroll area this position is relative to the viewport, hence both indexAt() and the
    // viewport's own mapToGlobal(). A right click below the last row gives an invalid index and no
    // signal.
    connect(m_view, &QListView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = m_view->indexAt(pos);
        if (index.isValid())
            Q_EMIT contextMenuRequested(index.data(Qt::UserRole).toString(), m_view->viewport()->mapToGlobal(pos));
    });
    // Activation, such as Enter on the current row, is treated as a click on the body of the row,
    // so it follows the same select-or-open rule.
    connect(m_view, &QListView::activated, this, [this](const QModelIndex &index) {
        rowClicked(index.data(Qt::UserRole).toString(), int(ContactRowDelegate::Part::Row));
    });
    // Added first, the list is page 0 of the stack and the empty page added below is page 1.
    // refresh() switches by these numbers, so the order must stay.
    m_stack->addWidget(m_view);

    auto *empty = new QWidget;
    auto *emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch();
    auto *emptyIcon = new QLabel;
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyIcon->setPixmap(frame::icons::pixmap(QStringLiteral("users"), 44, frame::theme::mutedText()));
    m_emptyTitle = label(QString(), "heading");
    m_emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyText = label(QString(), "muted");
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    m_emptyNew = textButton(QStringLiteral("plus"), m_text(u"newContact"));
    m_emptyNew->setProperty("role", "primary");
    m_emptyMembers = textButton(QStringLiteral("user-plus"), m_text(u"addMembers"));
    connect(m_emptyNew, &QPushButton::clicked, this, &ContactListPanel::newContactRequested);
    connect(m_emptyMembers, &QPushButton::clicked, this, &ContactListPanel::addMembersRequested);
    auto *emptyButtons = new QHBoxLayout;
    emptyButtons->addStretch();
    emptyButtons->addWidget(m_emptyNew);
    emptyButtons->addWidget(m_emptyMembers);
    emptyButtons->addStretch();
    emptyLayout->addWidget(emptyIcon);
    emptyLayout->addWidget(m_emptyTitle);
    emptyLayout->addWidget(m_emptyText);
    emptyLayout->addSpacing(8);
    emptyLayout->addLayout(emptyButtons);
    emptyLayout->addStretch();
    m_stack->addWidget(empty);
    layout->addWidget(m_stack, 1);

    // Creates m_selectionBar, which the wrapper below places; the stretches on both sides keep the
    // bar centred at its natural width.
    buildSelectionBar();
    auto *barWrap = new QHBoxLayout;
    barWrap->setContentsMargins(16, 0, 16, 14);
    barWrap->addStretch();
    barWrap->addWidget(m_selectionBar);
    barWrap->addStretch();
    layout->addLayout(barWrap);
}

void ContactListPanel::buildSelectionBar()
{
    m_selectionBar = new QFrame;
    m_selectionBar->setObjectName(QStringLiteral("selectionBar"));
    auto *bar = new QHBoxLayout(m_selectionBar);
    bar->setContentsMargins(16, 8, 8, 8);
    bar->setSpacing(4);
    m_selectionCount = label(QString());
    m_selectionCount->setObjectName(QStringLiteral("selectionCount"));
    bar->addWidget(m_selectionCount);
    bar->addSpacing(8);
    // Captures by reference, which is fine because it is called only while this function runs. The
    // handlers connected below outlive the function and so capture this and plain pointers by
    // value.
    auto add = [&](const char *name, const QString &icon, const QString &text) {
        auto *button = textButton(icon, text);
        button->setObjectName(QLatin1String(name));
        button->setProperty("role", "bar");
        bar->addWidget(button);
        return button;
    };
    auto *star = add("barStar", QStringLiteral("star"), m_text(u"star"));
    // Stars the whole selection rather than toggling, so a mixed selection ends up uniform. Like
    // the other bar actions, it reads the selected ids when clicked.
    connect(star, &QPushButton::clicked, this, [this] { m_store.bulkStar(m_store.state().selectedIds, true); });
    auto *group = add("barGroup", QStringLiteral("users"), m_text(u"group"));
    connect(group, &QPushButton::clicked, this, [this, group] {
        // Built anew for each click, so it lists the groups as they are now. It can live on the
        // stack because exec() blocks until the menu closes.
        QMenu menu;
        for (const ContactGroup &g : m_store.state().groups)
            menu.addAction(frame::icons::icon(QStringLiteral("circle"), QColor::fromString(g.color)), g.name,
                           [this, id = g.id] { m_store.bulkAddToGroup(m_store.state().selectedIds, id); });
        // A disabled line explains why there is nothing to choose, where an empty menu would show
        // nothing.
        if (menu.isEmpty())
            menu.addAction(m_text(u"noGroupShort"))->setEnabled(false);
        // The bar sits at the bottom of the panel, so the menu opens upwards: a menu 120 pixels
        // high starts at y = -120 relative to the button and ends at its top edge.
        menu.exec(group->mapToGlobal(QPoint(0, -menu.sizeHint().height())));
    });
    auto *tag = add("barTag", QStringLiteral("tag"), m_text(u"tag"));
    connect(tag, &QPushButton::clicked, this, [this, tag] {
        QMenu menu;
        auto *holder = new QWidget(&menu);
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(6, 6, 6, 6);
        auto *field = new QLineEdit;
        field->setObjectName(QStringLiteral("barTagField"));
        field->setPlaceholderText(m_text(u"tagPlaceholder"));
        auto *ok = new QPushButton(m_text(u"add"));
        ok->setProperty("role", "primary");
        row->addWidget(field);
        row->addWidget(ok);
        // A widget action is how a menu can hold an input field. It takes ownership of the holder,
        // and the menu owns the action.
        auto *action = new QWidgetAction(&menu);
        action->setDefaultWidget(holder);
        menu.addAction(action);
        // The reference to the local menu stays valid because exec() keeps this scope alive, and
        // using the menu as connection context ends the connections with it. Blank text adds no
        // tag, but the menu closes all the same.
        auto apply = [this, field, &menu] {
            if (!field->text().trimmed().isEmpty())
                m_store.bulkAddTag(m_store.state().selectedIds, field->text());
            menu.close();
        };
        connect(ok, &QPushButton::clicked, &menu, apply);
        connect(field, &QLineEdit::returnPressed, &menu, apply);
        field->setFocus();
        menu.exec(tag->mapToGlobal(QPoint(0, -menu.sizeHint().height())));
    });
    auto *exportButton = add("barExport", QStringLiteral("download"), m_text(u"export"));
    exportButton->setToolTip(m_text(u"exportSelection"));
    connect(exportButton, &QPushButton::clicked, this, &ContactListPanel::exportSelectionRequested);
    auto *archive = add("barArchive", QStringLiteral("archive"), m_text(u"archive"));
    connect(archive, &QPushButton::clicked, this, [this] { m_store.bulkArchive(m_store.state().selectedIds); });
    auto *clear = add("barClear", QStringLiteral("x"), m_text(u"deselect"));
    connect(clear, &QPushButton::clicked, this, [this] { m_store.clearSelection(); });
}

QString ContactListPanel::title() const
{
    // The first match wins: smart view, then group, then filter type, then the general title. A
    // smart filter id that no longer resolves falls through to the next test instead of leaving
    // the title empty.
    const ContactsState &s = m_store.state();
    // Built-in views have translated names, found by replacing the first character of the id with
    // "view": an id "_abc" would look up "viewabc". Other views carry their own name.
    if (const SmartView *view = s.activeSmartFilterId.isEmpty() ? nullptr : s.view(s.activeSmartFilterId))
        return view->isBuiltIn() ? m_text(QString(QStringLiteral("view") + view->id.mid(1))) : view->name;
    if (const ContactGroup *group = s.group(s.selectedGroupId))
        return group->name;
    if (s.filterType == QLatin1String("starred"))
        return m_text(u"starredTitle");
    if (s.filterType == QLatin1String("recent"))
        return m_text(u"recentTitle");
    if (s.filterType == QLatin1String("archived"))
        return m_text(u"archivedTitle");
    return m_text(u"allTitle");
}

QStringList ContactListPanel::visibleIds() const
{
    QStringList ids;
    // Turns the model's positions into ids, in display order. It holds only while the rows match
    // the store's list, because at() requires each position to be in range.
    for (const int i : m_model->rows())
        ids.append(m_store.state().contacts.at(i).id);
    return ids;
}

void ContactListPanel::refresh()
{
    const ContactsState &s = m_store.state();
    // The index is kept between refreshes, so it is brought in line with the present contacts
    // before currentSet() uses it.
    m_index.prune(s.contacts);
    m_model->setRows(contacts::currentSet(s, m_search->text(), m_store.now(), m_index));
    const int count = int(m_model->rows().size());
    const bool archive = contacts::isArchiveView(s);
    // The count is that of the listed rows, after filter and search, as in "Clients · 12".
    m_title->setText(title() + QStringLiteral(" · ") + QString::number(count));
    m_sortBar->setVisible(!archive);
    for (QPushButton *button : std::as_const(m_sortButtons)) {
        const bool active = button->property("sortKey").toString() == s.sortBy;
        button->setProperty("active", active);
        button->setIcon(active ? frame::icons::icon(s.sortDir == QLatin1String("asc") ? QStringLiteral("arrow-up")
                                                                                 : QStringLiteral("arrow-down"),
                                             frame::theme::accent())
                               : QIcon());
        // Qt does not re-evaluate style sheet rules when a dynamic property changes. Without this
        // pair, the button would keep the look of its former "active" value.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
    m_archiveBanner->setVisible(archive && count > 0);

    const int selected = int(s.selectedIds.size());
    // The test on count keeps an empty list unchecked; otherwise 0 selected of 0 rows would pass
    // as everything selected. The tooltip that follows reads the box, so it has to be set after
    // this.
    m_selectAll->setChecked(count > 0 && selected >= count);
    m_selectAll->setToolTip(m_selectAll->isChecked() ? m_text(u"deselectAll") : m_text(u"selectAll"));
    m_selectAll->setEnabled(count > 0);
    m_selectionBar->setVisible(selected > 0);
    m_selectionCount->setText(m_text(u"selectedCount", {{QStringLiteral("n"), selected}}));

    if (count > 0) {
        m_stack->setCurrentIndex(0);
        // The rows may be the same while a star or the selection has changed. The explicit repaint
        // makes the delegate draw them again from the store.
        m_view->viewport()->update();
        return;
    }
    m_stack->setCurrentIndex(1);
    const QString search = m_search->text().trimmed();
    // Both buttons start hidden, so the search and archive cases need not deal with them. Only the
    // plain empty list offers a new contact, and adding members also needs a selected group.
    m_emptyNew->setVisible(false);
    m_emptyMembers->setVisible(false);
    // A search comes first, so an archive search without hits says that nothing matched rather
    // than that the archive is empty. Spaces alone do not count as a search here.
    if (!search.isEmpty()) {
        m_emptyTitle->setText(m_text(u"noResult"));
        m_emptyText->setText(m_text(u"noMatch", {{QStringLiteral("q"), search}}));
    } else if (archive) {
        m_emptyTitle->setText(m_text(u"noArchived"));
        m_emptyText->setText(m_text(u"noArchivedText"));
    } else {
        m_emptyTitle->setText(m_text(u"noContact"));
        m_emptyText->setText(m_text(u"noContactText"));
        m_emptyNew->setVisible(true);
        m_emptyMembers->setVisible(!s.selectedGroupId.isEmpty());
    }
}

void ContactListPanel::rowClicked(const QString &id, int partValue)
{
    const auto part = ContactRowDelegate::Part(partValue);
    const ContactsState &s = m_store.state();
    // The contact may have gone between the drawing of the row and the click; the request is then
    // dropped.
    const Contact *c = s.contact(id);
    if (!c)
        return;
    switch (part) {
    case ContactRowDelegate::Part::Check:
        m_store.toggleSelection(id);
        return;
    case ContactRowDelegate::Part::Star:
        m_store.updateContact(id, [](Contact &contact) { contact.starred = !contact.starred; });
        return;
    case ContactRowDelegate::Part::Restore:
        m_store.restoreContact(id);
        return;
    case ContactRowDelegate::Part::Delete:
        // Deletion waits for the confirmation, so the callback holds a copy of the id and not the
        // contact pointer, which may no longer be valid by then.
        m_frame.dialogs.confirm(m_text(u"confirmDeleteForever"), [this, id] { m_store.deleteContact(id); });
        return;
    case ContactRowDelegate::Part::Row:
        // Once a contact is selected, clicking a row adds or removes it instead of opening it, so
        // a selection can be extended without aiming at the check box. After the last one is
        // deselected, the next click opens a contact again.
        if (!s.selectedIds.isEmpty())
            m_store.toggleSelection(id);
        else
            m_store.selectContact(id);
        return;
    }
}

} // namespace contacts
