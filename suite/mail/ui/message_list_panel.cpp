/*
 * Puts the search field, advanced form, quick filters, header, selection bar and message list into
 * one column and keeps them in step with the store. User actions either change the store or change
 * the panel's own filter and grouping; refresh then reads everything back and brings the widgets
 * into line. It must therefore run again after each store change the panel should show. Changes to
 * the checks take a shorter way, from the model's checkedChanged to updateBars. Search text has
 * two homes, the field and the store, and the handlers are arranged so that writing one from the
 * other does not loop.
 */
#include "message_list_panel.h"

#include "message_list_model.h"
#include "message_list_view.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_search.h"
#include "suite/mail/model/mail_store.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace mail {

namespace {

QLineEdit *formField(const QString &placeholder, const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    return field;
}

// The quick filters on one row, or two rows of two when the list is too narrow for one.
class ChipBar : public QWidget
{
public:
    ChipBar()
    {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(12, 2, 12, 8);
        m_grid->setSpacing(4);
    }

    void addChip(QPushButton *chip)
    {
        // Adding a chip asks for one column more than the last call did, so place lays out the
        // whole row again with the new chip in it. The first resize then decides whether one row
        // is enough.
        m_chips.append(chip);
        place(int(m_chips.size()));
    }

    // After a chip's text changed: the row may no longer fit, or fit again.
    void refit() { place(fitting(width())); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // place returns at once when the column count is unchanged, so dragging the panel's edge
        // rebuilds the grid only when the wrapping changes.
        place(fitting(event->size().width()));
    }

private:
    // Four chips of 60 pixels need 24 for the margins plus 4 × (60 + 4), which is 280: at that
    // width they share one row, at 279 they wrap to two columns. One spacing is counted per chip,
    // one more than there are gaps, so the sum errs on the side of wrapping.
    int fitting(int width) const
    {
        int needed = m_grid->contentsMargins().left() + m_grid->contentsMargins().right();
        for (const QPushButton *chip : m_chips)
            needed += chip->sizeHint().width() + m_grid->horizontalSpacing();
        return needed <= width ? int(m_chips.size()) : 2;
    }

    void place(int columns)
    {
        if (columns == m_columns)
            return;
        m_columns = columns;
        // removeWidget only takes the chip out of the grid; it stays a child of the bar and is
        // added again below.
        for (QPushButton *chip : std::as_const(m_chips))
            m_grid->removeWidget(chip);
        // With two columns, chip 3 lands in row 1, column 1. The division is reached only when
        // there are chips, and fitting then gives at least 1.
        for (qsizetype i = 0; i < m_chips.size(); ++i)
            m_grid->addWidget(m_chips.at(i), int(i) / columns, int(i) % columns, Qt::AlignLeft);
        m_grid->setColumnStretch(columns, 1);
    }

    QGridLayout *m_grid;
    QList<QPushButton *> m_chips;
    // Zero means nothing has been placed, so the first chip always gets past the early return in
    // place.
    int m_columns = 0;
};

} // namespace

MessageListPanel::MessageListPanel(frame::FrameContext &frame, MailStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_text(frame.tr)
{
    setObjectName(QStringLiteral("messageListPanel"));
    // A plain QWidget subclass paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildSearch());
    m_advanced = buildAdvanced();
    column->addWidget(m_advanced);
    m_filters = buildFilters();
    column->addWidget(m_filters);
    column->addWidget(buildHeader());
    m_selectionBar = buildSelectionBar();
    column->addWidget(m_selectionBar);

    m_stack = new QStackedWidget;
    m_model = new MessageListModel(store, this);
    m_view = new MessageListView;
    m_view->setModel(m_model);
    // The order matters: refresh selects page 0 for the list and page 1 for the empty state by
    // number.
    m_stack->addWidget(m_view);
    m_stack->addWidget(buildEmpty());
    column->addWidget(m_stack, 1);

    connect(m_model, &MessageListModel::checkedChanged, this, &MessageListPanel::updateBars);
    // The view reports only which message was clicked; the new state is the opposite of what the
    // model holds now.
    connect(m_view, &MessageListView::checkToggled, this,
            [this](const QString &id) { m_model->setChecked(id, !m_model->checked().contains(id)); });
    connect(m_view, &MessageListView::starClicked, this, [this](const QString &id) { m_store.toggleStar(id); });
    // Comes last because refresh touches nearly every widget built above, as well as the model and
    // the view.
    refresh();
}

QWidget *MessageListPanel::buildSearch()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 6);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_search = new QLineEdit(m_store.state().searchQuery);
    m_search->setObjectName(QStringLiteral("searchField"));
    m_search->setPlaceholderText(m_text(u"searchPlaceholder"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(frame::icons::icon(QStringLiteral("search"), frame::theme::mutedText()), QLineEdit::LeadingPosition);
    // The filter catches Escape and the loss of focus, see eventFilter.
    m_search->installEventFilter(this);
    row->addWidget(m_search, 1);
    auto *advanced = iconButton(QStringLiteral("sliders-horizontal"), m_text(u"advancedSearch"), QStringLiteral("advancedToggle"));
    advanced->setCheckable(true);
    // Listens to toggled and not clicked, so that Cancel and Search in the form can close it by
    // unchecking this button. The form and the quick filters take turns. Both are created after
    // this method returns, which is fine as the handler runs only on a later toggle.
    connect(advanced, &QToolButton::toggled, this, [this](bool on) {
        m_advanced->setVisible(on);
        m_filters->setVisible(!on);
    });
    row->addWidget(advanced);
    column->addLayout(row);

    m_suggestions = new QListWidget;
    m_suggestions->setObjectName(QStringLiteral("searchSuggestions"));
    m_suggestions->setMaximumHeight(200);
    m_suggestions->hide();
    column->addWidget(m_suggestions);
    connect(m_suggestions, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QString query = item->data(Qt::UserRole).toString();
        // Section headings carry no query, so a click on one does nothing.
        if (query.isEmpty())
            return;
        m_search->setText(query);
        runSearch(query);
    });
    // textEdited fires for the user's edits but not for setText, so only typing asks for
    // suggestions. The flag is set before the store is told, so a refresh caused by the new query
    // already finds it.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_suggestionsWanted = true;
        m_store.setSearchQuery(text);
    });
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The second test keeps this quiet when the store's query is already empty, for instance
        // when refresh itself has just emptied the field.
        if (text.isEmpty() && !m_store.state().searchQuery.isEmpty())
            m_store.setSearchQuery({}); // the clear button
    });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { runSearch(m_search->text()); });
    return box;
}

// Carries out a finished search, from Enter, a suggestion or the advanced form, as opposed to the
// query that follows each keystroke. The flag is dropped first so that a refresh set off by the
// store does not open the suggestions again. The history gets the trimmed text, and a blank query
// is searched but not remembered.
void MessageListPanel::runSearch(const QString &query)
{
    m_suggestionsWanted = false;
    m_store.setSearchQuery(query);
    if (!query.trimmed().isEmpty())
        m_store.addSearchHistory(query.trimmed());
    m_suggestions->hide();
}

// Rebuilds the list from nothing on each refresh. It shows only while the user is typing in the
// focused field, with up to three past searches first and up to four contacts below.
void MessageListPanel::updateSuggestions()
{
    m_suggestions->clear();
    const QString typed = m_search->text().trimmed();
    if (!m_suggestionsWanted || !m_search->hasFocus() || typed.isEmpty()) {
        m_suggestions->hide();
        return;
    }
    auto section = [this](QStringView key) {
        auto *item = new QListWidgetItem(m_text(key).toUpper());
        // Without flags the heading can be neither selected nor activated, and it looks disabled.
        item->setFlags(Qt::NoItemFlags);
        QFont font = item->font();
        font.setPixelSize(11);
        font.setBold(true);
        item->setFont(font);
        m_suggestions->addItem(item);
    };
    QStringList recent;
    // Typing "inv" with "Invoice May", "inv" and "old invite" in the history offers the first and
    // the third: case is ignored, a match may start anywhere, and the text already typed is
    // skipped. The history's own order is kept.
    for (const QString &past : m_store.state().searchHistory)
        if (past != typed && past.contains(typed, Qt::CaseInsensitive) && recent.size() < 3)
            recent.append(past);
    if (!recent.isEmpty()) {
        section(u"recent");
        for (const QString &past : recent) {
            auto *item = new QListWidgetItem(frame::icons::icon(QStringLiteral("clock"), frame::theme::mutedText()), past);
            item->setData(Qt::UserRole, past);
            m_suggestions->addItem(item);
        }
    }
    const QList<MailContact> contacts = mailaddress::suggestions(m_store.state().contacts, typed, 4);
    if (!contacts.isEmpty()) {
        section(u"contacts");
        for (const MailContact &contact : contacts) {
            auto *item = new QListWidgetItem(frame::icons::icon(QStringLiteral("user"), frame::theme::mutedText()),
                                             contact.name == contact.email ? contact.email : contact.name + QStringLiteral(" — ") + contact.email);
            // Choosing a contact searches for mail from that address, so the stored query differs
            // from the text shown.
            item->setData(Qt::UserRole, QLatin1String("from:") + contact.email);
            m_suggestions->addItem(item);
        }
    }
    m_suggestions->setVisible(m_suggestions->count() > 0);
}

bool MessageListPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_suggestionsWanted = false;
            m_suggestions->hide();
            // Returning true swallows Escape, so neither the field nor its parents react to it.
            return true;
        }
        // Pressing the mouse on a suggestion can take the focus from the field first. Hiding the
        // list at that moment would lose the click, so it stays while the pointer is over it. The
        // event still goes on to the field.
        if (event->type() == QEvent::FocusOut && !m_suggestions->underMouse())
            m_suggestions->hide();
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the form that turns separate fields into one query string. The result goes through the
// same field and runSearch as typed text, so the form keeps no search state of its own.
QWidget *MessageListPanel::buildAdvanced()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("advancedSearch"));
    auto *grid = new QVBoxLayout(form);
    grid->setContentsMargins(12, 4, 12, 8);
    grid->setSpacing(6);
    auto labelled = [&](QStringView label, QWidget *field) {
        auto *row = new QHBoxLayout;
        auto *text = new QLabel(m_text(label));
        text->setFixedWidth(64);
        text->setProperty("role", "muted");
        row->addWidget(text);
        row->addWidget(field, 1);
        grid->addLayout(row);
    };
    QLineEdit *from = formField(m_text(u"advNamePlaceholder"), QStringLiteral("advFrom"));
    QLineEdit *to = formField(m_text(u"advNamePlaceholder"), QStringLiteral("advTo"));
    QLineEdit *subject = formField(m_text(u"advSubjectPlaceholder"), QStringLiteral("advSubject"));
    QLineEdit *words = formField(m_text(u"advWordsPlaceholder"), QStringLiteral("advWords"));
    labelled(u"advFrom", from);
    labelled(u"advTo", to);
    labelled(u"advSubject", subject);
    labelled(u"advWords", words);
    auto *period = new QWidget;
    auto *periodRow = new QHBoxLayout(period);
    periodRow->setContentsMargins(0, 0, 0, 0);
    // The placeholders show the expected form of a date: year, month, day.
    QLineEdit *after = formField(QStringLiteral("2026-01-31"), QStringLiteral("advAfter"));
    QLineEdit *before = formField(QStringLiteral("2026-12-31"), QStringLiteral("advBefore"));
    periodRow->addWidget(after);
    periodRow->addWidget(new QLabel(QStringLiteral("→")));
    periodRow->addWidget(before);
    labelled(u"advPeriod", period);
    auto *checks = new QHBoxLayout;
    auto *unread = new QCheckBox(m_text(u"advUnread"));
    unread->setObjectName(QStringLiteral("advUnread"));
    auto *starred = new QCheckBox(m_text(u"advStarred"));
    starred->setObjectName(QStringLiteral("advStarred"));
    auto *attachment = new QCheckBox(m_text(u"advAttachment"));
    attachment->setObjectName(QStringLiteral("advAttachment"));
    checks->addWidget(unread);
    checks->addWidget(starred);
    checks->addWidget(attachment);
    checks->addStretch();
    grid->addLayout(checks);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = textButton({}, m_text(u"cancel"), QStringLiteral("advCancel"));
    auto *search = textButton(QStringLiteral("search"), m_text(u"search"), QStringLiteral("advSearch"));
    search->setProperty("role", "primary");
    buttons->addWidget(cancel);
    buttons->addWidget(search);
    grid->addLayout(buttons);
    // The toggle is a local of buildSearch, so it is found by its object name. Renaming it there
    // without changing this line and the search handler would give a null pointer here.
    connect(cancel, &QPushButton::clicked, this, [this] { findChild<QToolButton *>(QStringLiteral("advancedToggle"))->setChecked(false); });
    connect(search, &QPushButton::clicked, this, [=, this] {
        // Mind the order of the arguments: three booleans in a row, then "before" ahead of
        // "after". The compiler would accept a swap of any of these.
        const QString query = mailsearch::advancedQuery(from->text(), to->text(), subject->text(), attachment->isChecked(),
                                                        unread->isChecked(), starred->isChecked(), before->text().trimmed(),
                                                        after->text().trimmed(), words->text());
        // An empty form starts no search and stays open, and the current query is kept.
        if (query.isEmpty())
            return;
        m_search->setText(query);
        runSearch(query);
        // Unchecking the toggle runs its handler, which hides the form and brings the quick
        // filters back.
        findChild<QToolButton *>(QStringLiteral("advancedToggle"))->setChecked(false);
    });
    form->hide();
    return form;
}

QWidget *MessageListPanel::buildFilters()
{
    auto *bar = new ChipBar;
    bar->setObjectName(QStringLiteral("quickFilters"));
    // The order must follow the values of QuickFilter, since refresh matches button i with the
    // filter whose number is i.
    const QList<QPair<QuickFilter, QString>> filters{{QuickFilter::All, QStringLiteral("filterAll")},
                                                     {QuickFilter::Unread, QStringLiteral("filterUnread")},
                                                     {QuickFilter::Starred, QStringLiteral("filterStarred")},
                                                     {QuickFilter::Attachment, QStringLiteral("filterAttachment")}};
    for (const auto &[filter, key] : filters) {
        auto *button = new QPushButton(m_text(key));
        button->setObjectName(key);
        button->setProperty("role", "chip");
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, filter] {
            // Clicking the active filter again goes back to All. The click has already flipped the
            // button's own check mark, and the refresh inside setFilter sets every button right
            // again, including All clicked while it is active.
            setFilter(m_filter == filter ? QuickFilter::All : filter);
        });
        m_filterButtons.append(button);
        bar->addChip(button);
    }
    return bar;
}

QWidget *MessageListPanel::buildHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("listHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(12, 4, 12, 6);
    row->setSpacing(8);
    m_selectAll = new QCheckBox;
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    // clicked comes from the user alone. With toggled, the setChecked in updateBars would check or
    // uncheck every row.
    connect(m_selectAll, &QCheckBox::clicked, this, [this](bool on) { m_model->setAllChecked(on); });
    row->addWidget(m_selectAll);
    m_folderName = new QLabel;
    m_folderName->setObjectName(QStringLiteral("folderHeading"));
    row->addWidget(m_folderName);
    m_rowCount = new QLabel;
    m_rowCount->setObjectName(QStringLiteral("rowCount"));
    row->addWidget(m_rowCount);
    row->addStretch();
    m_allRead = new QPushButton(m_text(u"allRead"));
    m_allRead->setObjectName(QStringLiteral("allRead"));
    m_allRead->setProperty("role", "link");
    m_allRead->setToolTip(m_text(u"markAllRead"));
    // The store receives the selected folder, not the shown ids, so a search or quick filter does
    // not narrow the call.
    connect(m_allRead, &QPushButton::clicked, this, [this] { m_store.markAllRead(m_store.state().selectedFolder); });
    row->addWidget(m_allRead);
    m_threadSwitch = iconButton(QStringLiteral("list-tree"), m_text(u"groupThreads"), QStringLiteral("threadSwitch"));
    m_threadSwitch->setCheckable(true);
    connect(m_threadSwitch, &QToolButton::clicked, this, [this] { setGroupThreads(!m_group); });
    row->addWidget(m_threadSwitch);
    return header;
}

QWidget *MessageListPanel::buildSelectionBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("selectionBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(4);
    m_selectionCount = new QLabel;
    m_selectionCount->setObjectName(QStringLiteral("selectionCount"));
    m_selectionCount->setStyleSheet(QStringLiteral("font-weight: 600;"));
    row->addWidget(m_selectionCount);
    row->addStretch();
    // Makes one button that runs a store operation on the checked messages. The operation is
    // copied into the click handler because the parameter ends with this call.
    auto action = [&](const QString &icon, QStringView key, const QString &name, std::function<void(const QStringList &)> run) {
        QToolButton *button = iconButton(icon, m_text(key), name);
        connect(button, &QToolButton::clicked, this, [this, run] { bulk(run); });
        row->addWidget(button);
        return button;
    };
    action(QStringLiteral("mail-open"), u"bulkRead", QStringLiteral("bulkRead"), [this](const QStringList &ids) { m_store.bulkMarkRead(ids, true); });
    action(QStringLiteral("mail"), u"bulkUnread", QStringLiteral("bulkUnread"), [this](const QStringList &ids) { m_store.bulkMarkRead(ids, false); });
    action(QStringLiteral("archive"), u"archive", QStringLiteral("bulkArchive"), [this](const QStringList &ids) { m_store.bulkArchive(ids); });
    action(QStringLiteral("trash-2"), u"delete", QStringLiteral("bulkDelete"), [this](const QStringList &ids) { m_store.bulkDelete(ids); });
    QToolButton *move = iconButton(QStringLiteral("folder-input"), m_text(u"move"), QStringLiteral("bulkMove"));
    connect(move, &QToolButton::clicked, this, [this, move] {
        // The menu is made anew for each click and deletes itself on closing. It has to live on
        // the heap, as popup returns while the menu is still open.
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const QString &folder : mailfolders::systemFolders()) {
            // Starred is skipped as a target, since a message gets there by its star and not by a
            // move.
            if (folder == mailfolders::starred)
                continue;
            // Only system folders are listed, so folderName needs no custom folders to find the
            // name.
            menu->addAction(folderName(m_text, folder, {}), this,
                            [this, folder] { bulk([this, folder](const QStringList &ids) { m_store.bulkMove(ids, folder); }); });
        }
        // The point (0, height) is the button's lower left corner, so the menu opens right below
        // it.
        menu->popup(move->mapToGlobal(QPoint(0, move->height())));
    });
    row->addWidget(move);
    QToolButton *clear = iconButton(QStringLiteral("x"), m_text(u"deselectAll"), QStringLiteral("deselectAll"));
    connect(clear, &QToolButton::clicked, this, [this] { m_model->clearChecked(); });
    row->addWidget(clear);
    // Hidden until updateBars finds at least one check.
    bar->hide();
    return bar;
}

// Lays out the page shown instead of an empty list. The labels stay blank here; refresh fills them
// to suit the folder or search.
QWidget *MessageListPanel::buildEmpty()
{
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("emptyState"));
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("inbox"), 44, frame::theme::border()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    m_emptyTitle = new QLabel;
    m_emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    m_emptyTitle->setProperty("role", "heading");
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    column->addWidget(m_emptyTitle);
    m_emptyText = new QLabel;
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setProperty("role", "muted");
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setWordWrap(true);
    column->addWidget(m_emptyText);
    // The stretch below is twice the one above, so of 300 spare pixels 100 go above the icon and
    // 200 below the text.
    column->addStretch(2);
    return empty;
}

// Runs one action on all checked messages. The ids are copied first because clearing empties the
// set they come from, and the checks are cleared before the action so that a refresh it sets off
// shows no selection. With nothing checked the action is not called.
void MessageListPanel::bulk(const std::function<void(const QStringList &)> &action)
{
    const QStringList ids = m_model->checkedIds();
    if (ids.isEmpty())
        return;
    m_model->clearChecked();
    action(ids);
}

void MessageListPanel::setFilter(QuickFilter filter)
{
    m_filter = filter;
    refresh();
}

void MessageListPanel::setGroupThreads(bool on)
{
    m_group = on;
    refresh();
}

// Brings the whole panel in line with the store, the filter and the grouping. The order counts:
// the rows are set first, then the highlight, the counts and the empty state are taken from them.
// It may be called at any time, as the costly part is skipped when nothing relevant has changed.
void MessageListPanel::refresh()
{
    const MailState &state = m_store.state();
    // Setting equal text would still move the cursor to the end, which would disturb the user
    // while typing.
    if (m_search->text() != state.searchQuery)
        m_search->setText(state.searchQuery);
    MailListOptions options;
    options.folder = state.selectedFolder;
    options.activeMailboxId = state.activeMailboxId;
    options.query = state.searchQuery;
    options.filter = m_filter;
    options.groupByThread = m_group;
    // The messages are shared until a change touches them: a change of selection alone
    // keeps the rows and only moves the highlight.
    const RowsKey key{state.emails, state.labels, options.folder, options.activeMailboxId,
                      options.query, int(options.filter), options.groupByThread, m_store.nowMs() / 60000};
    if (key != m_rowsKey) {
        m_rowsKey = key;
        m_model->setRows(m_store.listRows(options), state.selectedFolder, m_store.now());
    }
    // Comes after setRows so that the message is looked up in the new rows.
    m_view->showMessage(state.selectedEmailId);

    const int rows = m_model->rowCount();
    m_folderName->setText(folderName(m_text, state.selectedFolder, state.customFolders));
    m_rowCount->setText(QString::number(rows));
    const int unread = m_model->unreadShown();
    for (int i = 0; i < m_filterButtons.size(); ++i) {
        m_filterButtons.at(i)->setChecked(int(m_filter) == i);
        // The badge counts the unread rows now shown, so it follows the current search and filter.
        if (i == int(QuickFilter::Unread))
            m_filterButtons.at(i)->setText(unread > 0 ? m_text(u"filterUnread") + u' ' + maillist::countBadge(unread)
                                                      : m_text(u"filterUnread"));
    }
    // The badge changes the width of a chip, so the wrapping is checked again. The cast holds
    // because buildFilters makes a ChipBar.
    static_cast<ChipBar *>(m_filters)->refit();
    m_threadSwitch->setChecked(m_group);
    m_threadSwitch->setToolTip(m_group ? m_text(u"flatView") : m_text(u"groupThreads"));
    if (rows == 0) {
        const bool searching = !state.searchQuery.trimmed().isEmpty();
        const QString folder = mailfolders::isSystemFolder(state.selectedFolder) || state.selectedFolder == mailfolders::snoozed
                                       || state.selectedFolder == mailfolders::scheduled
                                   ? state.selectedFolder
                                   : QStringLiteral("custom");
        // A search takes precedence over the folder. An empty search result uses
        // "empty_search_title" and "empty_search_text"; a folder of the user's own uses
        // "empty_custom_title" and its text.
        const QString key = searching ? QStringLiteral("empty_search") : QStringLiteral("empty_") + folder;
        m_emptyTitle->setText(m_text(key + QStringLiteral("_title")));
        m_emptyText->setText(m_text(key + QStringLiteral("_text")));
    }
    // The view can have placeholders to show while there are no rows, and the list page then stays
    // in front.
    m_stack->setCurrentIndex(rows == 0 && !m_view->showsPlaceholders() ? 1 : 0);
    // Needed even though checkedChanged leads here too, because the row and unread counts can
    // change while the checks stay the same.
    updateBars();
    updateSuggestions();
}

// Updates everything that depends on the checks. Comparing counts relies on the checked messages
// being among the shown rows: 3 checked of 3 ticks the box, 2 of 3 does not, and an empty list
// leaves it unticked.
void MessageListPanel::updateBars()
{
    const int checked = int(m_model->checked().size());
    const int rows = m_model->rowCount();
    m_selectionBar->setVisible(checked > 0);
    m_selectionCount->setText(m_text(u"selectedCount", {{QStringLiteral("n"), checked}}));
    m_selectAll->setChecked(rows > 0 && checked == rows);
    m_selectAll->setToolTip(rows > 0 && checked == rows ? m_text(u"deselectAll") : m_text(u"selectAll"));
    // The link gives way to the selection bar while something is checked, and is also hidden when
    // no shown row is unread.
    m_allRead->setVisible(checked == 0 && m_model->unreadShown() > 0);
}

} // namespace mail
