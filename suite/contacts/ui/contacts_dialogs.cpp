/*
 * Builds the module's dialogs on a common frame with a heading, a close button and a body layout.
 * Search and member picking are classes, since they rebuild their rows from the store whenever the
 * typed text changes; shortcuts and statistics are functions that fill a plain dialog once and
 * return it unshown. The dialogs delete themselves on closing, so they must be created with new
 * and not used afterwards. Only two actions reach the store: selecting a found contact and adding
 * the ticked ones to a group.
 */
#include "contacts_dialogs.h"

#include "contacts_ui_common.h"
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contact_list.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace contacts {

namespace {

// Empties a layout for rebuilding. takeAt gives up the item, which must be deleted here, and
// deleting it does not delete its widget. Widgets go through deleteLater, so one that is still
// handling an event survives until control returns to the event loop. Widgets inside nested
// layouts are not reached; the two layouts cleared here hold only direct widgets and stretches.
void clear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
}

// Builds the avatar, name and detail row used by search, statistics and member picking. The result
// has no parent yet; the layout it is added to gives it one. trailing, if given, is placed at the
// right and becomes a child of the row.
QWidget *personRow(const Contact &c, QWidget *trailing = nullptr)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(6, 4, 6, 4);
    auto *av = new QLabel;
    av->setPixmap(avatar(c, 32));
    h->addWidget(av);
    auto *v = new QVBoxLayout;
    v->setSpacing(0);
    auto *name = new QLabel(contacts::displayName(c));
    name->setStyleSheet(QStringLiteral("font-weight: 600"));
    v->addWidget(name);
    QStringList second;
    if (!c.email.isEmpty())
        second << c.email;
    if (!c.company.isEmpty())
        second << c.company;
    v->addWidget(label(second.join(QStringLiteral(" · ")), "muted"));
    h->addLayout(v, 1);
    if (trailing)
        h->addWidget(trailing);
    // Lets clicks pass through the labels, so a button wrapped round the row receives them. This
    // must follow addLayout: until then the labels in the inner layout are not children of the row
    // and findChildren would miss them. trailing itself stays clickable.
    for (QWidget *w : row->findChildren<QWidget *>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents, trailing == nullptr || w != trailing);
    return row;
}

QScrollArea *scrolling(QWidget *content, int height)
{
    auto *scroll = new QScrollArea;
    // Lets the content widget follow the width of the scroll area and grow with its rows.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->setMinimumHeight(height);
    return scroll;
}

} // namespace

// Sets up the shared frame; derived dialogs and the builder functions add their content to body().
// The close button ends in reject(), as cancelling does.
ContactsDialog::ContactsDialog(const QString &objectName, const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(objectName);
    // accept() and reject() both go through done(), which honours this flag, so either one also
    // frees the dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setMinimumWidth(460);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(22, 18, 22, 20);
    v->setSpacing(12);
    auto *head = new QHBoxLayout;
    m_title = label(title, "heading");
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    auto *close = iconButton(QStringLiteral("x"), QString());
    close->setObjectName(QStringLiteral("dialogClose"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    head->addWidget(m_title, 1);
    head->addWidget(close);
    v->addLayout(head);
    m_body = new QVBoxLayout;
    m_body->setSpacing(10);
    v->addLayout(m_body, 1);
}

// Keeps the heading inside the dialog and the window title the same.
void ContactsDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

SearchDialog::SearchDialog(ContactsStore &store, const Text &text, QWidget *parent)
    : ContactsDialog(QStringLiteral("searchDialog"), text(u"search"), parent), m_store(store), m_text(text)
{
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(text(u"searchDialogPlaceholder"));
    m_field->addAction(frame::icons::icon(QStringLiteral("search"), frame::theme::mutedText()), QLineEdit::LeadingPosition);
    body()->addWidget(m_field);
    m_status = label(QString(), "muted");
    m_status->setObjectName(QStringLiteral("searchStatus"));
    body()->addWidget(m_status);
    auto *list = new QWidget;
    m_results = new QVBoxLayout(list);
    m_results->setContentsMargins(0, 0, 0, 0);
    m_results->setSpacing(2);
    m_results->addStretch();
    body()->addWidget(scrolling(list, 300));
    connect(m_field, &QLineEdit::textChanged, this, &SearchDialog::update);
    // The first fill shows the contact count. It needs m_field, m_status and m_results, so it
    // comes after all of them are created.
    update();
}

// Rebuilds the whole result list on each change of the text. An empty or blank query lists nobody
// and shows the number of contacts instead; otherwise the status line appears only when nothing
// matched.
void SearchDialog::update()
{
    clear(m_results);
    const QList<Contact> &all = m_store.state().contacts;
    const QString query = m_field->text().trimmed();
    if (query.isEmpty()) {
        m_status->setText(m_text(u"searchCount", {{QStringLiteral("n"), int(all.size())}}));
        m_status->show();
        m_results->addStretch();
        return;
    }
    // Lists every index from 0 on, archived contacts included, so the search is not limited to the
    // view on screen. Since the list is complete, a match's index can be used directly on all.
    QList<int> every;
    for (int i = 0; i < all.size(); ++i)
        every.append(i);
    const QList<contacts::Match> matches = contacts::fuzzySearch(all, every, query, m_index);
    m_status->setVisible(matches.isEmpty());
    m_status->setText(m_text(u"searchNone", {{QStringLiteral("q"), query}}));
    // At most ten rows, taken in the order the search returned them.
    for (qsizetype k = 0; k < std::min<qsizetype>(10, matches.size()); ++k) {
        const Contact &c = all.at(matches.at(k).index);
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("result"));
        button->setProperty("role", "row");
        button->setAccessibleName(contacts::displayName(c));
        button->setMinimumHeight(48);
        auto *layout = new QVBoxLayout(button);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(personRow(c));
        // The id is copied into the handler, which so keeps no reference into the contact list.
        // The contact is selected before accept(), since closing also schedules this dialog for
        // deletion.
        connect(button, &QPushButton::clicked, this, [this, id = c.id] {
            m_store.selectContact(id);
            accept();
        });
        m_results->addWidget(button);
    }
    // The stretch keeps a few rows at the top instead of spread over the height. clear() removes
    // it with the rows, so each rebuild adds it again.
    m_results->addStretch();
}

ContactsDialog *shortcutsDialog(const Text &text, QWidget *parent)
{
    auto *dialog = new ContactsDialog(QStringLiteral("shortcutsDialog"), text(u"shortcuts"), parent);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(8);
    // Pairs of key and description, shown the other way round: description in column 0, key at the
    // right. The table is only text and binds no shortcut, so a changed key binding must be
    // changed here too.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Ctrl+K"), text(u"scSearch")},      {QStringLiteral("Ctrl+N"), text(u"newContact")},
        {QStringLiteral("Ctrl+E"), text(u"export")},         {QStringLiteral("Ctrl+I"), text(u"scImport")},
        {QStringLiteral("Ctrl+A"), text(u"selectAll")},      {text(u"keyDelete"), text(u"scArchive")},
        {text(u"keyEscape"), text(u"scEscape")},             {QStringLiteral("?"), text(u"scHelp")},
    };
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(label(rows[r].second), r, 0);
        auto *key = label(rows[r].first, "kbd");
        grid->addWidget(key, r, 1, Qt::AlignRight);
    }
    dialog->body()->addLayout(grid);
    return dialog;
}

// Counts once, while building; later changes in the store do not reach an open dialog. All
// contacts count, archived ones too.
ContactsDialog *statisticsDialog(const ContactsStore &store, const Text &text, QWidget *parent)
{
    auto *dialog = new ContactsDialog(QStringLiteral("statsDialog"), text(u"statistics"), parent);
    dialog->setMinimumWidth(560);
    const QList<Contact> &all = store.state().contacts;
    const int n = int(all.size());
    int starred = 0, fromMail = 0, week = 0, phone = 0, company = 0, manual = 0;
    for (const Contact &c : all) {
        // A bool adds 0 or 1, so each line counts the contacts that meet its condition.
        starred += c.starred;
        fromMail += c.source == QLatin1String("mail");
        week += contacts::isRecent(c, store.now());
        phone += !c.phone.isEmpty();
        company += !c.company.isEmpty();
        manual += c.source == QLatin1String("manual");
    }
    auto *tiles = new QHBoxLayout;
    const QList<std::tuple<QString, int, QString>> tileData = {
        {text(u"statContacts"), n, QStringLiteral("users")},
        {text(u"filterStarred"), starred, QStringLiteral("star")},
        {text(u"statFromMail"), fromMail, QStringLiteral("mail")},
        {text(u"statThisWeek"), week, QStringLiteral("sparkles")}};
    for (const auto &[name, value, icon] : tileData) {
        auto *tile = new QFrame;
        tile->setProperty("role", "card");
        auto *v = new QVBoxLayout(tile);
        auto *ic = new QLabel;
        ic->setPixmap(frame::icons::pixmap(icon, 18, frame::theme::accent()));
        v->addWidget(ic);
        auto *number = label(QString::number(value), "title");
        number->setObjectName(QStringLiteral("tile"));
        v->addWidget(number);
        v->addWidget(label(name, "muted"));
        tiles->addWidget(tile);
    }
    dialog->body()->addLayout(tiles);

    // Adds one line with its progress bar to the dialog. The percentage is rounded to the nearest
    // whole number, halves upwards: 5 of 8 is 62.5 and shows as 63%. With no contacts it is 0
    // instead of a division by zero.
    auto bar = [dialog](const QString &name, int k, int total) {
        auto *row = new QVBoxLayout;
        const int percent = total ? int(std::lround(100.0 * k / total)) : 0;
        auto *h = new QHBoxLayout;
        h->addWidget(label(name));
        h->addStretch();
        h->addWidget(label(QStringLiteral("%1 / %2 (%3%)").arg(k).arg(total).arg(percent), "muted"));
        row->addLayout(h);
        auto *progress = new QProgressBar;
        // QProgressBar shows a busy animation for the range 0 to 0, so an empty store still gets a
        // maximum of 1.
        progress->setRange(0, std::max(1, total));
        progress->setValue(k);
        progress->setTextVisible(false);
        progress->setFixedHeight(6);
        row->addWidget(progress);
        dialog->body()->addLayout(row);
    };
    dialog->body()->addWidget(label(text(u"completeness").toUpper(), "section"));
    bar(text(u"withPhone"), phone, n);
    bar(text(u"withCompany"), company, n);
    bar(text(u"addedManually"), manual, n);

    // The pointers refer to groups inside the store's state and are used only before this function
    // returns. Groups without members are left out.
    QList<QPair<int, const ContactGroup *>> groups;
    for (const ContactGroup &g : store.state().groups) {
        int members = 0;
        for (const Contact &c : all)
            members += c.groupIds.contains(g.id);
        if (members > 0)
            groups.append({members, &g});
    }
    // Largest first; the stable sort keeps the store's order among groups of equal size, so the
    // display does not vary.
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    if (!groups.isEmpty()) {
        dialog->body()->addWidget(label(text(u"byGroup").toUpper(), "section"));
        for (const auto &[members, g] : groups)
            bar(g->name, members, n);
    }

    QList<const Contact *> frequent;
    for (const Contact &c : all)
        if (c.sentCount > 0)
            frequent.append(&c);
    // Contacts with no sent mail are already out. Ties keep the store's order, and the first five
    // are shown.
    std::stable_sort(frequent.begin(), frequent.end(), [](auto *a, auto *b) { return a->sentCount > b->sentCount; });
    if (!frequent.isEmpty()) {
        dialog->body()->addWidget(label(text(u"frequent").toUpper(), "section"));
        for (qsizetype i = 0; i < std::min<qsizetype>(5, frequent.size()); ++i)
            dialog->body()->addWidget(personRow(
                *frequent[i], label(text(u"emailCount", {{QStringLiteral("n"), frequent[i]->sentCount}}), "muted")));
    }
    return dialog;
}

// Offers the contacts that are not yet in the group. Ticks are collected in m_checked, and the
// store changes only when the add button is pressed.
AddMembersDialog::AddMembersDialog(ContactsStore &store, const Text &text, const QString &groupId,
                                   QWidget *parent)
    : ContactsDialog(QStringLiteral("addMembersDialog"), text(u"addMembers"), parent), m_store(store), m_text(text),
      m_groupId(groupId)
{
    // An unknown group id leaves the plain title set by the base class.
    if (const ContactGroup *g = store.state().group(groupId))
        setTitle(text(u"addMembers") + QStringLiteral(" — ") + g->name);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("membersSearch"));
    m_field->setPlaceholderText(text(u"membersSearch"));
    body()->addWidget(m_field);
    auto *list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(scrolling(list, 280));
    auto *footer = new QHBoxLayout;
    m_footer = label(QString(), "muted");
    m_footer->setObjectName(QStringLiteral("membersFooter"));
    auto *cancel = new QPushButton(text(u"cancel"));
    m_add = new QPushButton(text(u"addToGroup"));
    m_add->setObjectName(QStringLiteral("membersAdd"));
    m_add->setProperty("role", "primary");
    footer->addWidget(m_footer, 1);
    footer->addWidget(cancel);
    footer->addWidget(m_add);
    body()->addLayout(footer);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, [this] {
        // The button is disabled while nothing is ticked, so this list is not empty. It comes from
        // a set and has no particular order.
        m_store.bulkAddToGroup(QStringList(m_checked.begin(), m_checked.end()), m_groupId);
        accept();
    });
    connect(m_field, &QLineEdit::textChanged, this, &AddMembersDialog::update);
    update();
}

// Rebuilds the rows for the typed text, but leaves m_checked alone: a contact ticked earlier stays
// ticked while the filter hides it, still counts in the footer and is still added.
void AddMembersDialog::update()
{
    clear(m_rows);
    const QString query = m_field->text().trimmed();
    int shown = 0;
    for (const Contact &c : m_store.state().contacts) {
        // Archived contacts and present members are not offered, whatever the query.
        if (c.archived || c.groupIds.contains(m_groupId))
            continue;
        // Plain substring match, ignoring case, on name, e-mail or company; one hit is enough.
        // Unlike the search dialog, it tolerates no typing errors.
        if (!query.isEmpty() && !contacts::displayName(c).contains(query, Qt::CaseInsensitive)
            && !c.email.contains(query, Qt::CaseInsensitive) && !c.company.contains(query, Qt::CaseInsensitive))
            continue;
        auto *check = new QCheckBox;
        check->setChecked(m_checked.contains(c.id));
        auto *row = new QPushButton;
        row->setObjectName(QStringLiteral("member"));
        row->setAccessibleName(contacts::displayName(c));
        row->setProperty("role", "row");
        row->setMinimumHeight(48);
        auto *layout = new QVBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(personRow(c, check));
        // personRow leaves its trailing widget clickable, so this has to come after it. The click
        // then lands on the row button, the one place that toggles the tick.
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        // m_checked is the truth and the box only mirrors it. The handler updates footer and
        // button itself, since a click does not rebuild the rows. check is a descendant of the row
        // button, so it lives as long as the button that sends the signal.
        connect(row, &QPushButton::clicked, this, [this, id = c.id, check] {
            if (m_checked.contains(id))
                m_checked.remove(id);
            else
                m_checked.insert(id);
            check->setChecked(m_checked.contains(id));
            const int n = int(m_checked.size());
            m_footer->setText(n ? m_text(u"membersSelected", {{QStringLiteral("n"), n}}) : m_text(u"membersNone"));
            m_add->setEnabled(n > 0);
        });
        m_rows->addWidget(row);
        ++shown;
    }
    // With no query, an empty list means nobody is left to add; with one, that nothing matched.
    if (shown == 0)
        m_rows->addWidget(label(query.isEmpty() ? m_text(u"allInGroup") : m_text(u"noResult"), "muted"));
    m_rows->addStretch();
    const int n = int(m_checked.size());
    m_footer->setText(n ? m_text(u"membersSelected", {{QStringLiteral("n"), n}}) : m_text(u"membersNone"));
    m_add->setEnabled(n > 0);
}

} // namespace contacts
