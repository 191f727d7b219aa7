/*
 * Builds the windows that float over the Notes page: search, settings, statistics and the list of
 * shortcuts. They share an overlay that covers its parent, dims it and centres a card whose layout
 * takes the content. The search window stays in step with the store through refresh(), while the
 * other three are filled once from the state at the time they are built. User actions go to the
 * store, and closing is also just a request to it: nothing here hides or deletes a window. The
 * handlers keep references to the store, which must outlive the windows.
 */
#include "notes_windows.h"

#include "notes_ui_common.h"
#include "suite/common/relative_time.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/notes/model/note_queries.h"
#include "suite/notes/model/notes_store.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace notes {

// The parent must not be null: its size is used for the backdrop and its events are watched from
// here on.
NotesOverlay::NotesOverlay(const QString &objectName, int width, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    // The backdrop comes from paintEvent(), not from a style sheet.
    setAttribute(Qt::WA_StyledBackground, false);
    m_card = new QFrame(this);
    m_card->setObjectName(QStringLiteral("overlayCard"));
    m_card->setFixedWidth(width);
    // The selector names the card because a plain QFrame rule would also put the border on the
    // labels inside, QLabel being a QFrame.
    setThemedSheet(m_card, [=] { return QStringLiteral("QFrame#overlayCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                              .arg(frame::theme::surface().name(), frame::theme::border().name()); });
    m_body = new QVBoxLayout(m_card);
    m_body->setContentsMargins(20, 16, 20, 16);
    m_body->setSpacing(10);
    // The overlay sits in no layout of the parent, so it has to follow the parent's resizing
    // itself.
    parent->installEventFilter(this);
    // The content is added after construction and may change (search results): the card
    // is measured again whenever its layout asks, and when the window is shown.
    m_card->installEventFilter(this);
    place();
}

void NotesOverlay::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    place();
}

// Appends to the body, so call it before adding other content. The callback is tied to the
// overlay's lifetime and has to do the closing; the button does nothing else.
void NotesOverlay::addTitle(const QString &title, const std::function<void()> &close)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(title);
    label->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    row->addWidget(label, 1);
    auto *closeButton = flatButton(QStringLiteral("x"), QStringLiteral("Fermer"), QStringLiteral("overlayClose"), true);
    connect(closeButton, &QPushButton::clicked, this, close);
    row->addWidget(closeButton);
    m_body->addLayout(row);
}

// Covers the parent, then sizes and positions the card. The overlay's geometry must be set first,
// since the lines below measure against its width and height.
void NotesOverlay::place()
{
    if (!parentWidget())
        return;
    setGeometry(parentWidget()->rect());
    // Wrapped labels may need more than the hint at the card's width.
    const int wanted = qMax(m_body->totalSizeHint().height(), m_body->totalHeightForWidth(m_card->width()));
    // Leaves 80 px of the overlay free, but never makes the card lower than 120 px. In an overlay
    // of 1000 by 700, a card 460 wide that wants 300 gets 300 and sits at x 270, y 133. If it
    // wants 900 it gets 620, and y is raised from 26 to the minimum of 40.
    const int h = qMin(wanted, height() - 80);
    m_card->setFixedHeight(qMax(120, h));
    m_card->move((width() - m_card->width()) / 2, qMax(40, (height() - m_card->height()) / 3));
}

// Serves three kinds of object: the parent, the card, and the notebook name fields on which
// buildSettingsWindow() installs this filter. The resize and layout events are only observed and
// still reach their target.
bool NotesOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == parentWidget() && event->type() == QEvent::Resize)
        || (watched == m_card && event->type() == QEvent::LayoutRequest))
        place();
    // The prefix is the only check before the cast, so an object watched by this filter may carry
    // such a name only if it is a QLineEdit. The event is consumed so that the field's own
    // double-click handling does not replace the selection of the full name.
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName().startsWith(QLatin1String("settingsName-"))) {
        auto *field = static_cast<QLineEdit *>(watched);
        field->setReadOnly(false);
        field->setFocus();
        field->selectAll();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && watched->objectName().startsWith(QLatin1String("settingsName-"))) {
        auto *field = static_cast<QLineEdit *>(watched);
        // Escape is taken only while a name is being edited; otherwise it goes on as usual. Making
        // the field read-only is what cancels the edit, because the editingFinished handler
        // ignores read-only fields when focus leaves later.
        if (!field->isReadOnly()) {
            field->setText(field->property("original").toString());
            field->setReadOnly(true);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void NotesOverlay::mousePressEvent(QMouseEvent *event)
{
    // Presses that the card's children leave unhandled also arrive here, so the position decides
    // whether the backdrop was hit. Both sides of the test are in overlay coordinates. The press
    // is not passed on to the page behind.
    if (!m_card->geometry().contains(event->position().toPoint()))
        Q_EMIT backdropClicked();
}

void NotesOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A translucent fill lets the page show through; the dark theme gets the denser one, 150
    // against 90 out of 255.
    p.fillRect(rect(), QColor(15, 23, 42, frame::theme::isDark() ? 150 : 90));
}

// Keyboard focus is meant to stay in the text field: the list refuses focus and the event filter
// turns the field's arrow and Enter keys into list actions. Typing only changes the query in the
// store; the results are filled by refresh().
SearchWindow::SearchWindow(frame::FrameContext &frame, NotesStore &store, QWidget *parent)
    : NotesOverlay(QStringLiteral("searchWindow"), 560, parent), m_frame(frame), m_store(store)
{
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("search"), 18, frame::theme::mutedText()));
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(notesText(frame, "searchPlaceholder"));
    m_field->setFrame(false);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { font-size: 16px; background: transparent; border: none; }"));
    // Takes up a query already in the store, before the signal below is connected.
    m_field->setText(store.state().searchQuery);
    m_field->installEventFilter(this);
    row->addWidget(icon);
    row->addWidget(m_field, 1);
    body()->addLayout(row);
    m_results = new QListWidget;
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_results->setFrameShape(QFrame::NoFrame);
    // Clicking a result therefore does not take the keyboard away from the field.
    m_results->setFocusPolicy(Qt::NoFocus);
    m_results->setMinimumHeight(300);
    setThemedSheet(m_results, [=] { return QStringLiteral("QListWidget::item { padding: 8px; border-radius: 8px; } QListWidget::item:selected { background: %1; color: %2; }")
                                 .arg(selectionFill().name(), frame::theme::text().name()); });
    body()->addWidget(m_results, 1);
    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("searchEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    setThemedSheet(m_empty, [=] { return QStringLiteral("color: %1; padding: 24px;").arg(frame::theme::mutedText().name()); });
    body()->addWidget(m_empty);
    m_footer = new QLabel;
    m_footer->setObjectName(QStringLiteral("searchFooter"));
    setThemedSheet(m_footer, [=] { return QStringLiteral("color: %1; font-size: 11px;").arg(frame::theme::mutedText().name()); });
    body()->addWidget(m_footer);
    // textEdited reports typing but not setText(), so refresh() can write the field without
    // sending the query back to the store.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) { m_store.setSearchQuery(text); });
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_results->row(item)); });
    connect(this, &NotesOverlay::backdropClicked, this, [this] { m_store.closeSearch(); });
}

// Rebuilds the list from the store's query and state. The earlier selection is not kept: the first
// hit becomes current again after each call.
void SearchWindow::refresh(const QDateTime &now)
{
    m_now = now;
    const NotesState &state = m_store.state();
    // Writing the same text again would move the cursor to the end while the user types in the
    // middle.
    if (m_field->text() != state.searchQuery)
        m_field->setText(state.searchQuery);
    m_results->clear();
    const bool blank = state.searchQuery.trimmed().isEmpty();
    // The pointers refer to notes in the state and are used only within this call; the list items
    // keep the id instead. The callback supplies the plain text of a note's content.
    const QList<const Note *> found = searchNotes(state, state.searchQuery, [this](const Note &n) { return m_store.plainTextOf(n); });
    for (const Note *note : found) {
        const Notebook *book = state.notebook(note->notebookId);
        const QString excerpt = m_store.plainTextOf(*note).left(90);
        // Two lines: the title, then age, notebook and excerpt joined by dots. A missing notebook
        // or an empty excerpt drops out together with its separator, so a note without either
        // shows just its age there.
        auto *item = new QListWidgetItem(
            (note->title.isEmpty() ? QStringLiteral("Sans titre") : note->title) + QStringLiteral("\n")
            + relativeAge(note->updatedAt, now, AgeStyle::Launcher) + (book ? QStringLiteral(" · ") + book->name : QString())
            + (excerpt.isEmpty() ? QString() : QStringLiteral(" · ") + excerpt));
        item->setData(Qt::UserRole, note->id);
        item->setIcon(frame::icons::icon(note->archived ? QStringLiteral("archive") : QStringLiteral("file-text"), frame::theme::mutedText()));
        m_results->addItem(item);
    }
    // Lets Enter open the first hit without pressing an arrow key first.
    if (!found.isEmpty())
        m_results->setCurrentRow(0);
    m_results->setVisible(!found.isEmpty());
    m_empty->setVisible(found.isEmpty());
    // Both messages stand in the same label: a query of spaces only counts as nothing typed, not
    // as a search without results.
    m_empty->setText(blank ? notesText(m_frame, "typeToSearch") : notesText(m_frame, "noResult"));
    m_footer->setText(notesText(m_frame, "searchFooter", {{QStringLiteral("n"), found.size()}}));
}

// Opens the note of a result row, whether clicked or confirmed with Enter. Row -1, which is
// current when the list is empty, yields no item and does nothing.
void SearchWindow::choose(int row)
{
    QListWidgetItem *item = m_results->item(row);
    if (!item)
        return;
    const QString id = item->data(Qt::UserRole).toString();
    // The list may be older than the state, so the id is looked up again; if the note has gone,
    // the window stays open.
    const Note *note = m_store.state().note(id);
    if (!note)
        return;
    // The note's own notebook is selected too, as a hit need not belong to the one currently open.
    m_store.selectNotebook(note->notebookId);
    m_store.selectNote(id);
    m_store.closeSearch();
}

// The arrow keys are consumed even at the first and last row, so they stop there without wrapping
// and never reach the field. Keys not handled here, Escape among them, go to the base class.
bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int row = m_results->currentRow();
        if (key == Qt::Key_Down) {
            if (row + 1 < m_results->count())
                m_results->setCurrentRow(row + 1);
            return true;
        }
        if (key == Qt::Key_Up) {
            if (row > 0)
                m_results->setCurrentRow(row - 1);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(row);
            return true;
        }
    }
    return NotesOverlay::eventFilter(watched, event);
}

namespace {

QLabel *sectionLabel(const QString &text)
{
    auto *label = new QLabel(text.toUpper());
    setThemedSheet(label, [=] { return QStringLiteral("color: %1; font-size: 11px; font-weight: 600; padding-top: 6px;").arg(frame::theme::mutedText().name()); });
    return label;
}

// Each entry carries the stored value as item data, and handlers read that rather than the label.
// A current value that is not in the list gives -1 from findData() and is shown as the first
// entry, without changing the store.
QComboBox *choice(const QString &name, const QList<QPair<QString, QVariant>> &items, const QVariant &current)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    for (const auto &[label, value] : items)
        box->addItem(label, value);
    box->setCurrentIndex(qMax(0, box->findData(current)));
    return box;
}

} // namespace

// The controls show the state as it was when the window was built; their handlers write each
// change straight to the store, so there is no save step. Signals are connected after the initial
// values are set, which keeps opening the window from writing anything.
QWidget *buildSettingsWindow(frame::FrameContext &frame, NotesStore &store, QWidget *parent)
{
    auto *window = new NotesOverlay(QStringLiteral("settingsWindow"), 460, parent);
    const NotesState &state = store.state();
    window->addTitle(notesText(frame, "settingsTitle"), [&store] { store.closeSettings(); });
    QObject::connect(window, &NotesOverlay::backdropClicked, window, [&store] { store.closeSettings(); });
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    window->body()->addWidget(sectionLabel(notesText(frame, "editorSection")));
    auto *font = choice(QStringLiteral("fontChoice"), {{QStringLiteral("Sans-sérif"), QStringLiteral("sans")}, {QStringLiteral("Sérif"), QStringLiteral("serif")},
                                                       {QStringLiteral("Monospace"), QStringLiteral("mono")}}, state.editorFont);
    auto *size = new QSlider(Qt::Horizontal);
    size->setObjectName(QStringLiteral("sizeSlider"));
    size->setRange(12, 22);
    size->setSingleStep(1);
    size->setValue(state.editorFontSize);
    auto *sizeLabel = new QLabel(QStringLiteral("%1 px").arg(state.editorFontSize));
    auto *spacing = choice(QStringLiteral("spacingChoice"), {{QStringLiteral("1.2"), 1.2}, {QStringLiteral("1.5"), 1.5}, {QStringLiteral("1.6"), 1.6},
                                                             {QStringLiteral("1.8"), 1.8}, {QStringLiteral("2"), 2.0}}, state.lineSpacing);
    grid->addWidget(new QLabel(notesText(frame, "font")), 0, 0);
    grid->addWidget(font, 0, 1, 1, 2);
    grid->addWidget(new QLabel(notesText(frame, "textSize")), 1, 0);
    grid->addWidget(size, 1, 1);
    grid->addWidget(sizeLabel, 1, 2);
    grid->addWidget(new QLabel(notesText(frame, "lineSpacing")), 2, 0);
    grid->addWidget(spacing, 2, 1, 1, 2);
    window->body()->addLayout(grid);
    window->body()->addWidget(sectionLabel(notesText(frame, "organisation")));
    auto *grid2 = new QGridLayout;
    auto *sort = choice(QStringLiteral("sortChoice"), {{notesText(frame, "sortUpdatedLong"), QStringLiteral("updatedAt")},
                                                       {notesText(frame, "sortCreatedLong"), QStringLiteral("createdAt")},
                                                       {notesText(frame, "sortTitle"), QStringLiteral("title")}}, state.sortOrder);
    QList<QPair<QString, QVariant>> books;
    for (const Notebook &book : state.notebooks)
        books.append({book.name, book.id});
    auto *defaultBook = choice(QStringLiteral("defaultNotebookChoice"), books, state.defaultNotebookId);
    grid2->addWidget(new QLabel(notesText(frame, "defaultSort")), 0, 0);
    grid2->addWidget(sort, 0, 1);
    grid2->addWidget(new QLabel(notesText(frame, "defaultNotebook")), 1, 0);
    grid2->addWidget(defaultBook, 1, 1);
    window->body()->addLayout(grid2);
    window->body()->addWidget(sectionLabel(notesText(frame, "notebooks")));
    for (const Notebook &book : state.notebooks) {
        auto *row = new QHBoxLayout;
        auto *dot = new QLabel;
        dot->setFixedSize(12, 12);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(book.color));
        auto *name = new QLineEdit(book.name);
        // NotesOverlay::eventFilter() recognises the field by this prefix and unlocks it on a
        // double click.
        name->setObjectName(QStringLiteral("settingsName-") + book.id);
        name->setReadOnly(true);
        // Escape puts this text back.
        name->setProperty("original", book.name);
        name->setFrame(false);
        name->setToolTip(notesText(frame, "doubleClickRename"));
        name->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
        name->installEventFilter(window);
        // Fires on Enter and again when focus leaves. Locking the field before the store is
        // updated makes the second signal return at once, so a rename is saved a single time.
        // Surrounding spaces are removed, and a name that is then empty is not saved.
        QObject::connect(name, &QLineEdit::editingFinished, window, [&store, name, id = book.id] {
            if (name->isReadOnly())
                return;
            name->setReadOnly(true);
            const QString text = name->text().trimmed();
            if (!text.isEmpty())
                store.updateNotebook(id, {{QStringLiteral("name"), text}});
        });
        row->addWidget(dot);
        row->addWidget(name, 1);
        for (const QString &colour : notebookColors()) {
            auto *swatch = new QPushButton;
            swatch->setFixedSize(14, 14);
            swatch->setCursor(Qt::PointingHandCursor);
            // The lambda copies the notebook, since the loop's reference into the state may not
            // last until the next restyle. The ring thus marks the colour the notebook had when
            // the window was built.
            setThemedSheet(swatch, [=] { return QStringLiteral("QPushButton { background: %1; border-radius: 7px; border: %2; }")
                                      .arg(colour, colour == book.color ? QStringLiteral("2px solid ") + frame::theme::text().name() : QStringLiteral("none")); });
            QObject::connect(swatch, &QPushButton::clicked, window, [&store, colour, id = book.id] {
                store.updateNotebook(id, {{QStringLiteral("color"), colour}});
            });
            row->addWidget(swatch);
        }
        // With a single notebook left there is no delete button, so this window cannot be used to
        // remove the last one.
        if (state.notebooks.size() > 1) {
            auto *remove = flatButton(QStringLiteral("trash-2"), notesText(frame, "delete"), QStringLiteral("deleteNotebook-") + book.id, true);
            // Deletion happens only in the callback handed to the dialog. Id and name are copied
            // because the click comes long after the loop has ended.
            QObject::connect(remove, &QPushButton::clicked, window, [&frame, &store, id = book.id, nameText = book.name] {
                frame.dialogs.confirm(notesText(frame, "confirmDeleteNotebook", {{QStringLiteral("name"), nameText}}), [&store, id] { store.deleteNotebook(id); });
            });
            row->addWidget(remove);
        }
        window->body()->addLayout(row);
    }
    auto *close = primaryButton(notesText(frame, "close"), QStringLiteral("closeSettingsButton"));
    window->body()->addWidget(close, 0, Qt::AlignRight);
    QObject::connect(close, &QPushButton::clicked, window, [&store] { store.closeSettings(); });
    // activated reports a choice by the user, not a change of index made in code; the other boxes
    // rely on the same.
    QObject::connect(font, &QComboBox::activated, window, [&store, font] { store.setEditorFont(font->currentData().toString()); });
    // Runs for each value passed while dragging, so label and store follow the slider live.
    QObject::connect(size, &QSlider::valueChanged, window, [&store, sizeLabel](int value) {
        sizeLabel->setText(QStringLiteral("%1 px").arg(value));
        store.setEditorFontSize(value);
    });
    QObject::connect(spacing, &QComboBox::activated, window, [&store, spacing] { store.setLineSpacing(spacing->currentData().toDouble()); });
    QObject::connect(sort, &QComboBox::activated, window, [&store, sort] { store.setSortOrder(sort->currentData().toString()); });
    QObject::connect(defaultBook, &QComboBox::activated, window, [&store, defaultBook] { store.setDefaultNotebook(defaultBook->currentData().toString()); });
    return window;
}

// The figures are computed once, here, and do not follow later changes to the notes. Colours still
// do follow the theme, because the sheets are registered as functions. Numbers and day names use
// the French locale whatever the system is set to.
QWidget *buildStatsWindow(frame::FrameContext &frame, NotesStore &store, const QDate &todayUtc, QWidget *parent)
{
    auto *window = new NotesOverlay(QStringLiteral("statsWindow"), 520, parent);
    window->addTitle(notesText(frame, "statistics"), [&store] { store.closeStats(); });
    QObject::connect(window, &NotesOverlay::backdropClicked, window, [&store] { store.closeStats(); });
    const NotesState &state = store.state();
    const NotesStats stats = computeStats(state, todayUtc, [&store](const Note &n) { return store.plainTextOf(n); });
    const QLocale french(QLocale::French);
    auto *cards = new QHBoxLayout;
    // The sheet function keeps the step pointer and reads it again on each restyle, so pass a
    // string literal, not a temporary buffer. The name doubles as the style selector, which keeps
    // the background off the labels inside.
    const auto card = [&](const QString &name, const QString &value, const QString &caption, const char *step) {
        auto *box = new QFrame;
        box->setObjectName(name);
        setThemedSheet(box, [=] { return QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }").arg(name, softFill().name()); });
        auto *layout = new QVBoxLayout(box);
        auto *big = new QLabel(value);
        big->setObjectName(QStringLiteral("value"));
        setThemedSheet(big, [=] { return QStringLiteral("font-size: 26px; font-weight: 700; color: %1;").arg(frame::theme::step(QLatin1String(step)).name()); });
        auto *small = new QLabel(caption);
        small->setObjectName(QStringLiteral("caption"));
        setThemedSheet(small, [=] { return QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()); });
        layout->addWidget(big);
        layout->addWidget(small);
        cards->addWidget(box);
    };
    card(QStringLiteral("activeCard"), QString::number(stats.active),
         notesText(frame, "activeNotes") + QStringLiteral("\n") + notesText(frame, "archivedCount", {{QStringLiteral("n"), stats.archived}}), "amber-500");
    card(QStringLiteral("wordsCard"), french.toString(stats.words),
         notesText(frame, "wordsWritten") + QStringLiteral("\n") + notesText(frame, "booksAndTags", {{QStringLiteral("n"), stats.notebooks}, {QStringLiteral("m"), stats.tags}}),
         "blue-500");
    window->body()->addLayout(cards);
    // Adds a titled bar chart, or nothing at all when there are no rows.
    const auto bars = [&](const QString &title, const QList<QPair<QString, int>> &rows) {
        if (rows.isEmpty())
            return;
        window->body()->addWidget(sectionLabel(title));
        // The first row sets the scale, so rows must come with the largest count first; a larger
        // one further down would exceed 240 px.
        const int largest = rows.first().second;
        for (const auto &[label, count] : rows) {
            auto *row = new QHBoxLayout;
            auto *name = new QLabel(label);
            name->setFixedWidth(130);
            auto *bar = new QFrame;
            bar->setFixedHeight(8);
            // Counts of 12, 5 and 0 give widths of 240, 100 and 4: the minimum keeps a tiny share
            // visible, and the inner qMax avoids dividing by zero.
            bar->setFixedWidth(qMax(4, 240 * count / qMax(1, largest)));
            setThemedSheet(bar, [=] { return QStringLiteral("background: %1; border-radius: 4px;").arg(frame::theme::step("amber-400").name()); });
            row->addWidget(name);
            row->addWidget(bar);
            row->addStretch();
            row->addWidget(new QLabel(QString::number(count)));
            window->body()->addLayout(row);
        }
    };
    QList<QPair<QString, int>> books;
    // An id without a notebook in the state still gets its row, under a generic name.
    for (const auto &[id, count] : stats.perNotebook)
        books.append({state.notebook(id) ? state.notebook(id)->name : QStringLiteral("Carnet"), count});
    bars(notesText(frame, "perNotebook"), books);
    QList<QPair<QString, int>> tags;
    for (const auto &[tag, count] : stats.topTags)
        tags.append({QLatin1Char('#') + tag, count});
    bars(notesText(frame, "topTags"), tags);
    window->body()->addWidget(sectionLabel(notesText(frame, "activity")));
    auto *days = new QHBoxLayout;
    // The days are drawn in the order given, not by count, so the peak has to be searched for.
    int largest = 0;
    for (const auto &day : stats.lastSevenDays)
        largest = qMax(largest, day.second);
    for (const auto &[date, count] : stats.lastSevenDays) {
        auto *column = new QVBoxLayout;
        auto *bar = new QFrame;
        bar->setObjectName(QStringLiteral("dayBar"));
        // With a peak of 20, a count of 20 gives 48 px, 5 gives 12, and 1 gives 2, raised to 4. A
        // day without notes gets 0, which becomes a transparent bar 1 px high, so its column keeps
        // its width and label.
        const int height = count == 0 ? 0 : qMax(4, count * 48 / qMax(1, largest));
        bar->setFixedSize(22, qMax(1, height));
        setThemedSheet(bar, [=] { return QStringLiteral("background: %1; border-radius: 4px;").arg(count ? frame::theme::step("amber-400").name() : QStringLiteral("transparent")); });
        auto *label = new QLabel(french.dayName(date.dayOfWeek(), QLocale::ShortFormat));
        setThemedSheet(label, [=] { return QStringLiteral("color: %1; font-size: 11px;").arg(frame::theme::mutedText().name()); });
        // Pushes the bar down, so that all columns share a base line above the day names.
        column->addStretch();
        column->addWidget(bar, 0, Qt::AlignHCenter);
        column->addWidget(label, 0, Qt::AlignHCenter);
        days->addLayout(column);
    }
    auto *dayBox = new QWidget;
    // A fixed height keeps the row the same however low the bars are, with room for the tallest at
    // 48 px and the label.
    dayBox->setFixedHeight(76);
    dayBox->setLayout(days);
    window->body()->addWidget(dayBox);
    auto *footer = new QLabel(notesText(frame, "statsFooter", {{QStringLiteral("n"), stats.active + stats.archived}, {QStringLiteral("words"), french.toString(stats.words)}}));
    footer->setObjectName(QStringLiteral("statsFooter"));
    setThemedSheet(footer, [=] { return QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()); });
    window->body()->addWidget(footer);
    return window;
}

// Only lists the shortcuts; none of them is handled here, so a change of key elsewhere has to be
// repeated in this table.
QWidget *buildShortcutsWindow(frame::FrameContext &frame, NotesStore &store, QWidget *parent)
{
    auto *window = new NotesOverlay(QStringLiteral("shortcutsWindow"), 440, parent);
    window->addTitle(notesText(frame, "shortcutsTitle"), [&store] { store.closeKeyboardShortcuts(); });
    QObject::connect(window, &NotesOverlay::backdropClicked, window, [&store] { store.closeKeyboardShortcuts(); });
    const QList<QPair<QString, QList<QPair<QString, QString>>>> groups = {
        {notesText(frame, "navigation"), {{QStringLiteral("↑ ↓"), notesText(frame, "prevNext")}, {QStringLiteral("Ctrl K"), notesText(frame, "globalSearch")},
                                   {QStringLiteral("Esc"), notesText(frame, "closeModal")}}},
        {notesText(frame, "notesSection"), {{QStringLiteral("Ctrl N"), notesText(frame, "newNote")}, {QStringLiteral("Suppr"), notesText(frame, "deleteActive")},
                                     {QStringLiteral("?"), notesText(frame, "showShortcuts")}}},
        {notesText(frame, "editorSection"), {{QStringLiteral("Ctrl B"), notesText(frame, "bold")}, {QStringLiteral("Ctrl I"), notesText(frame, "italic")},
                                      {QStringLiteral("Ctrl U"), notesText(frame, "underline")}, {QStringLiteral("Ctrl Z"), notesText(frame, "undo")},
                                      {QStringLiteral("Ctrl Y"), notesText(frame, "redo")}}},
    };
    for (const auto &[title, rows] : groups) {
        window->body()->addWidget(sectionLabel(title));
        for (const auto &[keys, label] : rows) {
            auto *row = new QHBoxLayout;
            // Drops a bracketed hint from the text, as the key has its own box: "Gras (Ctrl B)"
            // becomes "Gras". A text without " (" is kept whole.
            row->addWidget(new QLabel(label.section(QStringLiteral(" ("), 0, 0)), 1);
            auto *key = new QLabel(keys);
            setThemedSheet(key, [=] { return QStringLiteral("background: %1; border: 1px solid %2; border-radius: 5px; padding: 2px 7px; font-family: monospace;")
                                   .arg(softFill().name(), frame::theme::border().name()); });
            row->addWidget(key);
            window->body()->addLayout(row);
        }
    }
    return window;
}

} // namespace notes
