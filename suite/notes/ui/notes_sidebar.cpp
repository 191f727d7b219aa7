/*
 * Draws the notebooks, tags, upcoming reminders and trash of the store as a column of clickable
 * rows, most of which write the selection back to the store. Refresh builds a text key from what
 * the column shows, returns if it equals the last one, and otherwise throws all rows away and
 * creates new ones. Open sections, the new-notebook draft and the notebook being renamed therefore
 * live in members, which outlast the widgets. Handlers that change only those members call refresh
 * themselves with the last known time. The constructor connects nothing to the store, so a store
 * change shows at the next refresh call.
 */
#include "notes_sidebar.h"

#include "notes_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/notes/model/note_queries.h"
#include "suite/notes/model/notes_store.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace notes {

// Builds only the empty scrolling shell; the rows appear with the first refresh.
NotesSidebar::NotesSidebar(frame::FrameContext &frame, NotesStore &store, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("notesSidebar"));
    setFixedWidth(240);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("sidebarContent"));
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(10, 12, 10, 12);
    m_rows->setSpacing(2);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// Builds one clickable line from labels laid over a button that has no text of its own. A negative
// count leaves the number out, while 0 is shown as "0".
QWidget *NotesSidebar::row(const QString &icon, const QColor &iconColour, const QString &label, int count, bool active,
                           const QString &objectName, std::function<void()> onClick)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    // With no text on the button, this is the name a screen reader gets.
    button->setAccessibleName(label);
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(9);
    auto *iconLabel = new QLabel;
    iconLabel->setPixmap(frame::icons::pixmap(icon, 16, iconColour));
    // The labels cover the button, so they let mouse events through; otherwise they could get in
    // the way of its clicks and hover colour.
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *text = new QLabel(label);
    text->setObjectName(QStringLiteral("label"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    setThemedSheet(text, [=] { return QStringLiteral("color: %1; %2").arg(active ? frame::theme::text().name() : frame::theme::text().name(),
                                                            active ? QStringLiteral("font-weight: 600;") : QString()); });
    layout->addWidget(iconLabel);
    layout->addWidget(text, 1);
    if (count >= 0) {
        auto *number = new QLabel(QString::number(count));
        number->setObjectName(QStringLiteral("count"));
        number->setAttribute(Qt::WA_TransparentForMouseEvents);
        setThemedSheet(number, [=] { return QStringLiteral("color: %1; font-size: 11px;").arg(frame::theme::mutedText().name()); });
        layout->addWidget(number);
    }
    // The button's own size hint does not take the labels inside it into account, so the height is
    // fixed.
    button->setFixedHeight(32);
    setThemedSheet(button, [=] { return QStringLiteral("QPushButton { border: none; border-radius: 8px; text-align: left; background: %1; }"
                                         "QPushButton:hover { background: %2; }")
                              .arg(active ? selectionFill().name() : QStringLiteral("transparent"), active ? selectionFill().name() : softFill().name()); });
    connect(button, &QPushButton::clicked, this, std::move(onClick));
    return button;
}

// The arrow is drawn from the open flag once and does not turn by itself, so the toggle callback
// has to flip the flag and refresh. The extra widget, when given, becomes a child of the returned
// box.
QWidget *NotesSidebar::sectionHeader(const QString &label, bool open, const QString &objectName, std::function<void()> toggle,
                                     QWidget *extra)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 12, 0, 2);
    auto *button = new QPushButton(frame::icons::icon(open ? QStringLiteral("chevron-down") : QStringLiteral("chevron-right"), frame::theme::mutedText()),
                                   label.toUpper());
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(12, 12));
    setThemedSheet(button, [=] { return QStringLiteral("QPushButton { border: none; background: transparent; color: %1; font-size: 11px;"
                                         " font-weight: 600; text-align: left; padding: 2px 6px; letter-spacing: 0.5px; }")
                              .arg(frame::theme::mutedText().name()); });
    connect(button, &QPushButton::clicked, this, std::move(toggle));
    layout->addWidget(button, 1);
    if (extra)
        layout->addWidget(extra);
    return box;
}

void NotesSidebar::refresh(const QDateTime &now)
{
    // Stored before the early return, so refreshes started by the sidebar's own handlers use the
    // latest time even when nothing was redrawn.
    m_now = now;
    // Rebuilt only when something it shows changed (a typed title changes nothing here).
    const NotesState &shown = m_store.state();
    // Anything a row shows has to be part of this key, or a change to it stays invisible until
    // something else changes. Counts go in next to names: moving a note from one notebook to
    // another alters two numbers and so triggers a rebuild.
    QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                      .arg(shown.selectedNotebookId, shown.selectedTag, m_renaming, m_formName, m_formColor, m_formIcon)
                      .arg(m_notebooksOpen)
                      .arg(m_tagsOpen)
                      .arg(m_formOpen);
    for (const Notebook &book : shown.notebooks)
        key += book.id + book.name + book.color + book.icon + QString::number(notebookCount(shown, book.id));
    for (const QString &tag : m_store.getAllTags())
        key += QLatin1Char('#') + tag + QString::number(tagCount(shown, tag));
    // The reminders are picked with the current time, so the key can change through time passing
    // alone.
    for (const Note *note : upcomingReminders(shown, now))
        key += note->id + note->title + note->reminder;
    // The theme belongs in the key because the icons are painted in its colours when a row is
    // built.
    key += QStringLiteral("|%1|%2|%3").arg(activeCount(shown)).arg(archivedCount(shown)).arg(frame::theme::isDark());
    if (key == m_key)
        return;
    m_key = key;
    // Section headers call refresh from their own click, so the widgets are removed later rather
    // than deleted during their own signal. Hiding a focused rename box makes it lose focus, which
    // can run its editingFinished handler from inside this loop.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const NotesState &state = m_store.state();
    // The trash is selected as a notebook id, so "all notes" is not highlighted while it is open.
    const bool all = state.selectedNotebookId.isEmpty() && state.selectedTag.isEmpty();
    m_rows->addWidget(row(QStringLiteral("notebook-pen"), frame::theme::step("amber-500"), notesText(m_frame, "allNotes"), activeCount(state), all,
                          QStringLiteral("allNotesRow"), [this] { m_store.selectNotebook({}); }));

    auto *add = flatButton(QStringLiteral("plus"), notesText(m_frame, "newNotebook"), QStringLiteral("newNotebookButton"), true);
    connect(add, &QPushButton::clicked, this, &NotesSidebar::openNotebookForm);
    m_rows->addWidget(sectionHeader(notesText(m_frame, "notebooks"), m_notebooksOpen, QStringLiteral("notebooksHeader"), [this] {
        m_notebooksOpen = !m_notebooksOpen;
        refresh(m_now);
    }, add));
    // Stands outside the check for the open section, so the form also shows while the notebook
    // list is folded.
    if (m_formOpen)
        m_rows->addWidget(notebookForm());
    if (m_notebooksOpen) {
        for (const Notebook &book : state.notebooks) {
            if (book.id == m_renaming) {
                auto *edit = new QLineEdit(book.name);
                edit->setObjectName(QStringLiteral("renameNotebook"));
                edit->installEventFilter(this);
                // The signal comes on Enter and again when the box loses focus. The first call
                // clears the rename id, so the second stops at the check; Escape clears it too,
                // which keeps a cancelled name from being saved. The text is trimmed, so " Work "
                // is stored as "Work" and a blank entry keeps the old name.
                connect(edit, &QLineEdit::editingFinished, this, [this, edit, id = book.id] {
                    if (m_renaming != id)
                        return;
                    m_renaming.clear();
                    const QString name = edit->text().trimmed();
                    if (!name.isEmpty())
                        m_store.updateNotebook(id, {{QStringLiteral("name"), name}});
                    // Deferred, because a refresh removes the very box that is still sending this
                    // signal.
                    QTimer::singleShot(0, this, [this] { refresh(m_now); });
                });
                m_rows->addWidget(edit);
                // Focus is set once the box has its place in the layout. The timer is tied to the
                // box and lapses if that is destroyed first.
                QTimer::singleShot(0, edit, [edit] {
                    edit->setFocus();
                    edit->selectAll();
                });
                continue;
            }
            // The click handler copies the id, since the notebook reference points into store data
            // that may have changed by then.
            QWidget *bookRow = row(notebookIconName(book.icon), QColor::fromString(book.color), book.name, notebookCount(state, book.id),
                                   state.selectedNotebookId == book.id, QStringLiteral("notebook-") + book.id,
                                   [this, id = book.id] { m_store.selectNotebook(id); });
            bookRow->setContextMenuPolicy(Qt::CustomContextMenu);
            // popup returns at once, so the menu lives on the heap and deletes itself on closing.
            // The actions carry copies of the id and name, which still hold if the list is rebuilt
            // while the menu is open.
            connect(bookRow, &QWidget::customContextMenuRequested, this, [this, bookRow, id = book.id, name = book.name](const QPoint &at) {
                auto *menu = new QMenu(this);
                menu->setObjectName(QStringLiteral("notebookMenu"));
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->addAction(frame::icons::icon(QStringLiteral("pen")), notesText(m_frame, "rename"), this, [this, id] { startRename(id); });
                menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), frame::theme::step("red-500")), notesText(m_frame, "delete"), this, [this, id, name] {
                    m_frame.dialogs.confirm(notesText(m_frame, "confirmDeleteNotebook", {{QStringLiteral("name"), name}}),
                                            [this, id] { m_store.deleteNotebook(id); });
                });
                menu->popup(bookRow->mapToGlobal(at));
            });
            m_rows->addWidget(bookRow);
        }
    }

    const QStringList tags = m_store.getAllTags();
    // Without tags the whole section is left out, header included.
    if (!tags.isEmpty()) {
        m_rows->addWidget(sectionHeader(notesText(m_frame, "tags"), m_tagsOpen, QStringLiteral("tagsHeader"), [this] {
            m_tagsOpen = !m_tagsOpen;
            refresh(m_now);
        }));
        if (m_tagsOpen)
            for (const QString &tag : tags)
                m_rows->addWidget(row(QStringLiteral("hash"), frame::theme::mutedText(), tag, tagCount(state, tag), state.selectedTag == tag,
                                      QStringLiteral("tag-") + tag, [this, tag] {
                                          // The selection is read at the click, which makes the
                                          // row a switch: with "work" selected, "work" clears the
                                          // filter and "home" moves it to "home".
                                          m_store.selectTag(m_store.state().selectedTag == tag ? QString() : tag);
                                      }));
    }

    // These pointers lead into the store's notes and serve only during this build; the click
    // handlers keep the note's id instead.
    const QList<const Note *> reminders = upcomingReminders(state, now);
    if (!reminders.isEmpty()) {
        auto *label = new QLabel(notesText(m_frame, "reminders").toUpper());
        setThemedSheet(label, [=] { return QStringLiteral("color: %1; font-size: 11px; font-weight: 600; padding: 12px 6px 2px 6px;").arg(frame::theme::mutedText().name()); });
        m_rows->addWidget(label);
        for (const Note *note : reminders) {
            // The stored ISO text is turned into local time for display: 07:30 UTC reads 09:30 in
            // a zone two hours ahead.
            const QDateTime when = QDateTime::fromString(note->reminder, Qt::ISODateWithMs).toLocalTime();
            const QString text = (note->title.isEmpty() ? QStringLiteral("Sans titre") : note->title) + QStringLiteral("  ·  ")
                               + QLocale(QLocale::French).toString(when, QStringLiteral("d MMM HH:mm"));
            m_rows->addWidget(row(QStringLiteral("bell"), frame::theme::step("amber-500"), text, -1, false, QStringLiteral("reminder-") + note->id,
                                  [this, id = note->id] {
                                      // Switches to all notes first, so an open notebook or the
                                      // trash does not keep the note out of view, and selects the
                                      // note last.
                                      m_store.selectNotebook({});
                                      m_store.selectNote(id);
                                  }));
        }
    }

    m_rows->addSpacing(12);
    m_rows->addWidget(row(QStringLiteral("trash-2"), frame::theme::mutedText(), notesText(m_frame, "trash"), archivedCount(state), state.inTrash(),
                          QStringLiteral("trashRow"), [this] { m_store.selectNotebook(trashId()); }));
    // Offered only inside the trash and only when it holds something.
    if (state.inTrash() && archivedCount(state) > 0) {
        auto *empty = flatButton(QStringLiteral("trash"), notesText(m_frame, "emptyTrash"), QStringLiteral("emptyTrashButton"));
        addThemedSheet(empty, [=] { return QStringLiteral("QPushButton { color: %1; }").arg(frame::theme::step("red-500").name()); });
        connect(empty, &QPushButton::clicked, this, &NotesSidebar::confirmEmptyTrash);
        m_rows->addWidget(empty);
    }
    m_rows->addWidget(row(QStringLiteral("settings"), frame::theme::mutedText(), notesText(m_frame, "settings"), -1, false,
                          QStringLiteral("settingsRow"), [this] { Q_EMIT settingsRequested(); }));
    m_rows->addStretch();
}

// Builds the form from the draft members. Each rebuild replaces these widgets, so whatever must
// survive one has to be in the members beforehand.
QWidget *NotesSidebar::notebookForm()
{
    auto *form = new QFrame;
    form->setObjectName(QStringLiteral("notebookForm"));
    setThemedSheet(form, [=] { return QStringLiteral("QFrame#notebookForm { background: %1; border-radius: 10px; }").arg(softFill().name()); });
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *name = new QLineEdit(m_formName);
    name->setObjectName(QStringLiteral("notebookName"));
    name->setPlaceholderText(notesText(m_frame, "notebookNamePlaceholder"));
    name->installEventFilter(this);
    layout->addWidget(name);
    auto *colours = new QGridLayout;
    colours->setSpacing(4);
    int i = 0;
    for (const QString &colour : notebookColors()) {
        auto *swatch = new QPushButton;
        swatch->setObjectName(QStringLiteral("colour-") + colour);
        swatch->setFixedSize(20, 20);
        swatch->setCursor(Qt::PointingHandCursor);
        setThemedSheet(swatch, [=, this] { return QStringLiteral("QPushButton { background: %1; border-radius: 10px; border: 2px solid %2; }")
                                  .arg(colour, colour == m_formColor ? frame::theme::text().name() : QStringLiteral("transparent")); });
        // The choice changes the key, so the refresh creates the form again with the ring around
        // the new colour. The typed name is stored first, as the new field starts from it.
        connect(swatch, &QPushButton::clicked, this, [this, colour, name] {
            m_formColor = colour;
            m_formName = name->text();
            refresh(m_now);
        });
        colours->addWidget(swatch, 0, i++);
    }
    layout->addLayout(colours);
    auto *iconGrid = new QGridLayout;
    iconGrid->setSpacing(2);
    i = 0;
    for (const QString &icon : notebookIcons()) {
        // Icons are painted in the draft's colour, which is why picking a colour needs a rebuild
        // and not just a new style.
        auto *button = new QPushButton(frame::icons::icon(notebookIconName(icon), QColor::fromString(m_formColor)), QString());
        button->setObjectName(QStringLiteral("icon-") + icon);
        button->setFixedSize(28, 28);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(icon);
        setThemedSheet(button, [=, this] { return QStringLiteral("QPushButton { border: none; border-radius: 6px; background: %1; }")
                                  .arg(icon == m_formIcon ? selectionFill().name() : QStringLiteral("transparent")); });
        connect(button, &QPushButton::clicked, this, [this, icon, name] {
            m_formIcon = icon;
            m_formName = name->text();
            refresh(m_now);
        });
        // Six icons to a row: index 7 lands in row 1, column 1.
        iconGrid->addWidget(button, i / 6, i % 6);
        ++i;
    }
    layout->addLayout(iconGrid);
    auto *buttons = new QHBoxLayout;
    auto *create = primaryButton(notesText(m_frame, "create"), QStringLiteral("createNotebookButton"));
    create->setEnabled(!m_formName.trimmed().isEmpty());
    auto *cancel = flatButton(QString(), notesText(m_frame, "cancel"), QStringLiteral("cancelNotebookButton"));
    // Typing updates the draft and the button but does not refresh, since that would replace the
    // field under the cursor.
    connect(name, &QLineEdit::textChanged, create, [this, create](const QString &text) {
        m_formName = text;
        create->setEnabled(!text.trimmed().isEmpty());
    });
    // click does nothing on a disabled button, so Enter with a blank name creates no notebook.
    connect(name, &QLineEdit::returnPressed, create, &QPushButton::click);
    connect(create, &QPushButton::clicked, this, [this] {
        if (m_formName.trimmed().isEmpty())
            return;
        // The form is marked closed before the store is called, so a refresh set off by the new
        // notebook no longer draws it. Unlike cancel, this path does not refresh by itself.
        m_formOpen = false;
        m_store.createNotebook(m_formName.trimmed(), m_formColor, m_formIcon);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_formOpen = false;
        refresh(m_now);
    });
    buttons->addWidget(create);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // After a colour or icon is picked, the new field takes the focus with the cursor at the end
    // and nothing selected, so typing carries on where it stopped.
    QTimer::singleShot(0, name, [name] {
        name->setFocus();
        name->end(false);
    });
    return form;
}

// Starts from a fresh draft, so pressing the plus button while the form is open discards what was
// entered. The colour list must not be empty, as its first entry is the default.
void NotesSidebar::openNotebookForm()
{
    m_formOpen = true;
    m_formName.clear();
    m_formColor = notebookColors().first();
    m_formIcon = QStringLiteral("BookOpen");
    refresh(m_now);
}

// There is one rename id, so starting on another notebook moves the edit box there.
void NotesSidebar::startRename(const QString &notebookId)
{
    m_renaming = notebookId;
    refresh(m_now);
}

// Handles Escape in the two text fields. They are recreated by each rebuild, so they are
// recognised by object name rather than by a kept pointer.
bool NotesSidebar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (watched->objectName() == QLatin1String("renameNotebook")) {
            // Cleared before the refresh hides the box, so the editingFinished that follows finds
            // no matching id and saves nothing. The refresh waits because the box is still
            // handling this key.
            m_renaming.clear();
            QTimer::singleShot(0, this, [this] { refresh(m_now); });
            return true;
        }
        if (watched->objectName() == QLatin1String("notebookName")) {
            // The draft stays in its members, but the next opening resets it. Returning true keeps
            // Escape from travelling on to the parent widgets.
            m_formOpen = false;
            QTimer::singleShot(0, this, [this] { refresh(m_now); });
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// The store is emptied only from the confirm callback, so declining leaves the trash as it is.
void NotesSidebar::confirmEmptyTrash()
{
    m_frame.dialogs.confirm(notesText(m_frame, "confirmEmptyTrash"), [this] { m_store.emptyTrash(); });
}

} // namespace notes
