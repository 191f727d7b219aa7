/*
 * Lays out the column in which one note is edited and moves its text between the widgets and the
 * notes store. refresh() is the way in: it reads the selected id from the store, calls open() when
 * that differs from m_noteId, and brings buttons, style, info line and tags up to date. Edits run
 * the other way: treeChanged and textEdited lead to a pending flag and a restarted timer, whose
 * timeout calls writeBody() or writeTitle(). Both write to whatever m_noteId holds at that moment,
 * so flush() has to run before the id changes.
 */
#include "note_editor_panel.h"

#include "note_editor.h"
#include "notes_ui_common.h"
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/model/url_policy.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/notes/model/note_text.h"
#include "suite/notes/model/notes_store.h"

#include <QDateTimeEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace notes {
namespace {

using L = QLatin1String;

// The stored content in the editor's normal form, to tell a real change from a redraw.
QJsonObject normalised(const QJsonValue &content)
{
    // Stored content takes the same path as in reload() and is then turned back to JSON, so a
    // different spelling of the same document does not count as a change in writeBody(). Content
    // that cannot be read gives an empty object.
    const richtext::ReadResult read = richtext::documentFromStored(content);
    return read.node ? read.node->toJson() : QJsonObject();
}

} // namespace

// Both references are kept, so the frame and the store must outlive the panel; the destructor
// still writes to the store. The connections come last, once the title field and the editor exist.
NoteEditorPanel::NoteEditorPanel(frame::FrameContext &frame, NotesStore &store, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("noteEditorPanel"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // refresh() picks pages by number: index 0 is the hint shown without a note and index 1 the
    // editing page, so the two pages must be added in this order.
    m_stack = new QStackedWidget;
    outer->addWidget(m_stack);

    auto *empty = new QLabel(notesText(frame, "selectOrCreate"));
    empty->setObjectName(QStringLiteral("editorEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    setThemedSheet(empty, [=] { return QStringLiteral("color: %1; font-size: 15px;").arg(frame::theme::mutedText().name()); });
    m_stack->addWidget(empty);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(36, 18, 36, 0);
    column->setSpacing(6);
    column->addWidget(buildActions());
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("noteTitle"));
    m_title->setPlaceholderText(notesText(frame, "titlePlaceholder"));
    m_title->setFrame(false);
    setThemedSheet(m_title, [=] { return QStringLiteral("QLineEdit { font-size: 26px; font-weight: 700; background: transparent; border: none; padding: 0px; color: %1; }")
                               .arg(frame::theme::text().name()); });
    // Lets eventFilter() catch the Down key before the line edit handles it.
    m_title->installEventFilter(this);
    column->addWidget(m_title);
    m_info = new QLabel;
    m_info->setObjectName(QStringLiteral("noteInfo"));
    setThemedSheet(m_info, [=] { return QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()); });
    column->addWidget(m_info);
    m_tagRow = new QWidget;
    m_tagLayout = new QHBoxLayout(m_tagRow);
    m_tagLayout->setContentsMargins(0, 2, 0, 2);
    m_tagLayout->setSpacing(6);
    column->addWidget(m_tagRow);
    column->addWidget(buildToolbar());
    m_editor = new NoteEditor;
    m_editor->setTextSource([&frame](QStringView key) { return frame.tr(u"richtext", key); });
    m_editor->setObjectName(QStringLiteral("noteBody"));
    m_editor->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; }"));
    column->addWidget(m_editor, 1);
    m_stack->addWidget(page);

    // Calling start() on a running timer begins the wait again, so a write waits for a pause in
    // typing: body changes at 0, 300 and 900 ms lead to one write at 1700 ms.
    m_bodyTimer.setSingleShot(true);
    m_bodyTimer.setInterval(kBodyDelayMs);
    connect(&m_bodyTimer, &QTimer::timeout, this, &NoteEditorPanel::writeBody);
    m_titleTimer.setSingleShot(true);
    m_titleTimer.setInterval(kTitleDelayMs);
    connect(&m_titleTimer, &QTimer::timeout, this, &NoteEditorPanel::writeTitle);
    connect(m_editor, &richtext::RichTextEditor::treeChanged, this, &NoteEditorPanel::bodyChanged);
    connect(m_editor, &NoteEditor::imageRequested, this, &NoteEditorPanel::insertImageFromFile);
    // textEdited fires for the user's typing but not for setText(), so titles filled in by
    // reload(), refresh() or bodyChanged() neither count as the user's own nor get queued for
    // writing.
    connect(m_title, &QLineEdit::textEdited, this, [this] {
        if (m_titleRule)
            m_titleRule->userEdited();
        m_titlePending = true;
        m_titleTimer.start();
    });
    connect(m_title, &QLineEdit::returnPressed, m_editor, [this] { m_editor->setFocus(); });
}

// Runs while the child widgets still exist, as QObject deletes its children after this body, so
// title and text can still be read from them.
NoteEditorPanel::~NoteEditorPanel() { flush(); }

// Buttons whose look follows the note or the view are kept in members for refresh(); the bell,
// palette and ellipsis buttons also serve as anchors for their popup or menu. The save and tag
// buttons do not change, so they stay local.
QWidget *NoteEditorPanel::buildActions()
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addStretch();
    m_focusButton = flatButton(QStringLiteral("maximize"), notesText(m_frame, "focusOn"), QStringLiteral("focusButton"), true);
    auto *saveVersion = flatButton(QStringLiteral("save"), notesText(m_frame, "saveVersion"), QStringLiteral("saveVersionButton"), true);
    m_historyButton = flatButton(QStringLiteral("history"), notesText(m_frame, "versionHistory"), QStringLiteral("historyButton"), true);
    m_historyButton->setCheckable(true);
    m_reminderButton = flatButton(QStringLiteral("bell"), notesText(m_frame, "reminder"), QStringLiteral("reminderButton"), true);
    m_pinButton = flatButton(QStringLiteral("pin"), notesText(m_frame, "pin"), QStringLiteral("pinButton"), true);
    m_colourButton = flatButton(QStringLiteral("palette"), notesText(m_frame, "noteColour"), QStringLiteral("colourButton"), true);
    auto *tag = flatButton(QStringLiteral("tag"), notesText(m_frame, "addTag"), QStringLiteral("addTagButton"), true);
    m_moreButton = flatButton(QStringLiteral("ellipsis"), notesText(m_frame, "more"), QStringLiteral("noteMoreButton"), true);
    for (QPushButton *b : {m_focusButton, saveVersion, m_historyButton, m_reminderButton, m_pinButton, m_colourButton, tag, m_moreButton})
        layout->addWidget(b);
    connect(m_focusButton, &QPushButton::clicked, this, &NoteEditorPanel::focusToggled);
    // saveVersion() gets only the id and works from the store, so text typed within the timer
    // delay is written first or the version would miss it.
    connect(saveVersion, &QPushButton::clicked, this, [this] {
        flush();
        m_store.saveVersion(m_noteId);
        Q_EMIT versionSaved();
    });
    connect(m_historyButton, &QPushButton::clicked, this, &NoteEditorPanel::versionsToggled);
    connect(m_reminderButton, &QPushButton::clicked, this, &NoteEditorPanel::showReminderPopup);
    // The note is looked up at the click, so the toggle starts from the current pinned state and
    // does nothing if the note is gone.
    connect(m_pinButton, &QPushButton::clicked, this, [this] {
        if (const Note *note = m_store.state().note(m_noteId))
            m_store.updateNote(m_noteId, {{QStringLiteral("pinned"), !note->pinned}});
    });
    connect(m_colourButton, &QPushButton::clicked, this, &NoteEditorPanel::showColourMenu);
    connect(tag, &QPushButton::clicked, this, &NoteEditorPanel::openTagField);
    connect(m_moreButton, &QPushButton::clicked, this, &NoteEditorPanel::showMoreMenu);
    return bar;
}

// Builds the formatting buttons through a local helper that takes an icon, a text key and an
// action. The key also names the button: "bold" gives "tool-bold".
QWidget *NoteEditorPanel::buildToolbar()
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("noteToolbar"));
    setThemedSheet(bar, [=] { return QStringLiteral("QFrame#noteToolbar { background: %1; border-radius: 10px; }").arg(softFill().name()); });
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(0);
    const auto add = [&](const char *icon, const char *key, std::function<void()> action) {
        auto *button = flatButton(QString::fromLatin1(icon), notesText(m_frame, key), QStringLiteral("tool-") + QLatin1String(key), true);
        // A button that took the focus on a click would pull it from the body. The setFocus()
        // after the action covers clicks made while another field, such as the title, had the
        // focus, and actions that open a dialog.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(15, 15));
        // The action is copied into the handler because the parameter is gone by the time of the
        // first click.
        connect(button, &QPushButton::clicked, this, [this, action] {
            action();
            m_editor->setFocus();
        });
        layout->addWidget(button);
    };
    const auto separator = [&] {
        auto *line = new QFrame;
        line->setFixedSize(1, 18);
        setThemedSheet(line, [=] { return QStringLiteral("background: %1;").arg(frame::theme::border().name()); });
        layout->addSpacing(4);
        layout->addWidget(line);
        layout->addSpacing(4);
    };
    // Fetches the commands at the click. The constructor builds the toolbar before it creates
    // m_editor, which is still null here, so the editor must not be touched until a button is
    // pressed.
    const auto cmd = [this] () -> richtext::EditorCommands & { return m_editor->commands(); };
    add("bold", "bold", [cmd] { cmd().toggleMark(QStringLiteral("bold")); });
    add("italic", "italic", [cmd] { cmd().toggleMark(QStringLiteral("italic")); });
    add("underline", "underline", [cmd] { cmd().toggleMark(QStringLiteral("underline")); });
    add("strikethrough", "strike", [cmd] { cmd().toggleMark(QStringLiteral("strike")); });
    add("code", "inlineCode", [cmd] { cmd().toggleMark(QStringLiteral("code")); });
    add("highlighter", "highlight", [cmd] { cmd().toggleMark(QStringLiteral("highlight"), {{QStringLiteral("color"), QStringLiteral("#fef08a")}}); });
    add("subscript", "subscript", [cmd] { cmd().toggleMark(QStringLiteral("subscript")); });
    add("superscript", "superscript", [cmd] { cmd().toggleMark(QStringLiteral("superscript")); });
    separator();
    add("heading-1", "heading1", [cmd] { cmd().setHeading(1); });
    add("heading-2", "heading2", [cmd] { cmd().setHeading(2); });
    add("heading-3", "heading3", [cmd] { cmd().setHeading(3); });
    separator();
    add("align-left", "alignLeft", [cmd] { cmd().setTextAlign(QStringLiteral("left")); });
    add("align-center", "alignCenter", [cmd] { cmd().setTextAlign(QStringLiteral("center")); });
    add("align-right", "alignRight", [cmd] { cmd().setTextAlign(QStringLiteral("right")); });
    separator();
    add("list", "bulletList", [cmd] { cmd().toggleList(QStringLiteral("bulletList")); });
    add("list-ordered", "orderedList", [cmd] { cmd().toggleList(QStringLiteral("orderedList")); });
    add("list-checks", "taskList", [cmd] { cmd().toggleList(QStringLiteral("taskList")); });
    separator();
    add("quote", "quote", [cmd] { cmd().toggleBlockquote(); });
    add("square-code", "codeBlock", [cmd] { cmd().toggleCodeBlock(); });
    add("link", "link", [this] { askLink(); });
    add("minus", "rule", [cmd] { cmd().insertBlockNode(richtext::makeNode(QStringLiteral("horizontalRule"))); });
    add("image", "image", [this] { insertImageFromFile(); });
    layout->addStretch();
    return bar;
}

// Redraws around the text being typed: the body is loaded only when the selected id differs, so
// content changed elsewhere in the open note shows only after reload().
void NoteEditorPanel::refresh()
{
    const NotesState &state = m_store.state();
    const Note *note = state.note(state.selectedNoteId);
    if (!note) {
        // Pending text of the note that was open goes to the store first; once m_noteId is empty,
        // writeBody() and writeTitle() return without writing.
        if (!m_noteId.isEmpty()) {
            flush();
            m_noteId.clear();
        }
        m_stack->setCurrentIndex(0);
        return;
    }
    if (note->id != m_noteId)
        open(note->id);
    m_stack->setCurrentIndex(1);
    // The stored title can lag behind the field while a write is pending. Leaving a pending or
    // focused field alone keeps a redraw from replacing typed letters or moving the caret.
    if (!m_titlePending && !m_title->hasFocus() && m_title->text() != note->title)
        m_title->setText(note->title);
    m_pinButton->setToolTip(note->pinned ? notesText(m_frame, "unpin") : notesText(m_frame, "pin"));
    m_pinButton->setIcon(frame::icons::icon(note->pinned ? QStringLiteral("pin-off") : QStringLiteral("pin"),
                                     note->pinned ? frame::theme::step("amber-500") : QColor()));
    m_reminderButton->setIcon(frame::icons::icon(QStringLiteral("bell"), note->reminder.isEmpty() ? QColor() : frame::theme::step("amber-500")));
    m_colourButton->setIcon(frame::icons::icon(QStringLiteral("palette"), note->color == L("default") ? QColor() : noteAccent(note->color)));
    m_focusButton->setToolTip(state.focusMode ? notesText(m_frame, "focusOff") : notesText(m_frame, "focusOn"));
    m_focusButton->setIcon(frame::icons::icon(state.focusMode ? QStringLiteral("minimize") : QStringLiteral("maximize")));
    // A click flips the checkable button by itself; setting it from the store puts it back in
    // step, also when the history was opened or closed elsewhere.
    m_historyButton->setChecked(state.showVersionHistory);
    // applyStyle() and refreshTags() compare a key and return early when it is unchanged, which
    // keeps frequent refreshes cheap; refreshInfo() recounts on each call.
    applyStyle();
    refreshInfo();
    refreshTags();
}

void NoteEditorPanel::open(const QString &noteId)
{
    // Writes to the previous note, as m_noteId still holds its id. After the assignment below, the
    // pending text would land in the new note.
    flush();
    m_noteId = noteId;
    // A tag being typed belongs to the note just left, so it is dropped. With the pointer null, a
    // late editingFinished does nothing.
    if (m_tagField) {
        m_tagField->deleteLater();
        m_tagField = nullptr;
    }
    // The popup's buttons act on m_noteId at the click; left open, it would show the old note's
    // time and change the new note's reminder.
    if (m_reminderPopup)
        m_reminderPopup->hide();
    reload();
}

// Throws away pending edits, so a caller that wants them kept flushes first, as open() does. After
// a version restore the discard is needed: otherwise the timers would write the replaced text back
// over the restored one.
void NoteEditorPanel::reload()
{
    const Note *note = m_store.state().note(m_noteId);
    if (!note)
        return;
    m_bodyTimer.stop();
    m_titleTimer.stop();
    m_bodyPending = m_titlePending = false;
    // A fresh rule, started from the stored title, so that typing in the previous note's title
    // field has no say over this note.
    m_titleRule.emplace(note->title);
    m_title->setText(note->title);
    const richtext::ReadResult read = richtext::documentFromStored(note->content);
    // Content that cannot be read opens as an empty, read-only document. Read-only is set before
    // setTree() so that bodyChanged() ignores the swap; otherwise the empty document could be
    // written over the stored content.
    m_editor->setReadOnly(!read.node);
    m_editor->setTree(read.node ? *read.node : richtext::emptyDocument());
    // The new tree needs the body style again even when the settings are the same, so the key is
    // cleared to get past the early return in applyStyle().
    m_styleKey.clear();
    applyStyle();
    refreshInfo();
}

void NoteEditorPanel::applyStyle()
{
    const NotesState &state = m_store.state();
    // The three settings joined, for example "sans/16/1.6"; an unchanged key means the editor
    // already has this style.
    const QString key = QStringLiteral("%1/%2/%3").arg(state.editorFont).arg(state.editorFontSize).arg(state.lineSpacing);
    if (key == m_styleKey)
        return;
    m_styleKey = key;
    m_editor->setBodyStyle(state.editorFont, state.editorFontSize, state.lineSpacing);
}

void NoteEditorPanel::bodyChanged()
{
    // A tree change with no note open, or in a read-only document, is not an edit to store and
    // must not be queued.
    if (m_noteId.isEmpty() || m_editor->isReadOnly())
        return;
    if (m_titleRule) {
        // The rule returns no value when the title is to stay as it is. An automatic title goes to
        // the store at once, without the title timer. An empty result clears the field but leaves
        // the stored title alone.
        const QString first = richtext::firstBlockText(m_editor->document());
        if (const std::optional<QString> title = m_titleRule->titleAfterChange(m_title->text(), first)) {
            m_title->setText(*title);
            if (!title->isEmpty())
                m_store.updateNote(m_noteId, {{QStringLiteral("title"), *title}});
        }
    }
    m_bodyPending = true;
    m_bodyTimer.start();
    refreshInfo();
}

void NoteEditorPanel::writeBody()
{
    // flush() calls this as well as the timer, so the timer is stopped to spare a second run. The
    // flag decides whether there is work, so repeated flushes write nothing more.
    m_bodyTimer.stop();
    if (!m_bodyPending || m_noteId.isEmpty())
        return;
    m_bodyPending = false;
    // If the note has been removed in the meantime, the pending text is dropped.
    const Note *note = m_store.state().note(m_noteId);
    if (!note)
        return;
    const QJsonObject tree = m_editor->tree().toJson();
    // A redraw that changed nothing must not move the note up the list.
    if (tree == normalised(note->content))
        return;
    m_store.updateNote(m_noteId, {{QStringLiteral("content"), tree}});
}

void NoteEditorPanel::writeTitle()
{
    m_titleTimer.stop();
    if (!m_titlePending || m_noteId.isEmpty())
        return;
    // Lowered before the store call, so that a refresh() caused by the update would not find the
    // title still pending.
    m_titlePending = false;
    // The field is written as it stands, even when empty, unlike the automatic title in
    // bodyChanged().
    m_store.updateNote(m_noteId, {{QStringLiteral("title"), m_title->text()}});
}

void NoteEditorPanel::flush()
{
    writeTitle();
    writeBody();
}

// Words, characters and tasks are counted in the editor, not in the stored note, so the line
// follows the typing ahead of the delayed write. The notebook name is left out when the id matches
// none and the task part when there are no tasks, so the line has one to three parts.
void NoteEditorPanel::refreshInfo()
{
    const NotesState &state = m_store.state();
    const Note *note = state.note(m_noteId);
    if (!note)
        return;
    const Notebook *book = state.notebook(note->notebookId);
    const richtext::Counts counts = m_editor->counts();
    QStringList parts;
    if (book)
        parts << book->name;
    parts << notesText(m_frame, "counts", {{QStringLiteral("words"), counts.words}, {QStringLiteral("chars"), counts.characters}});
    const TaskProgress progress = taskProgress(m_editor->tree().toJson());
    if (progress.total > 0)
        parts << notesText(m_frame, "taskCount", {{QStringLiteral("done"), progress.done}, {QStringLiteral("total"), progress.total}});
    m_info->setText(parts.join(QStringLiteral("  ·  ")));
}

void NoteEditorPanel::refreshTags()
{
    const Note *shown = m_store.state().note(m_noteId);
    // Covers note, tags, open field and theme. Note "n1" with tags a and b gives "n1a|b0" in the
    // light theme and "n1a|b+0" with the field open.
    const QString key = m_noteId + (shown ? shown->tags.join(QLatin1Char('|')) : QString()) + (m_tagField ? QStringLiteral("+") : QString())
                      + QString::number(frame::theme::isDark());
    if (key == m_tagsKey)
        return;
    m_tagsKey = key;
    // takeAt() hands over the layout item but does not delete its widget, so both need disposing
    // of. Chips are hidden at once and deleted later, which keeps a chip alive if its own click
    // led here. The tag field is spared so that half-typed text survives a rebuild.
    while (QLayoutItem *item = m_tagLayout->takeAt(0)) {
        if (QWidget *w = item->widget(); w && w != m_tagField) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const Note *note = m_store.state().note(m_noteId);
    if (!note)
        return;
    for (const QString &tag : note->tags) {
        auto *chip = new QPushButton(QLatin1Char('#') + tag);
        chip->setObjectName(QStringLiteral("chip-") + tag);
        chip->setToolTip(notesText(m_frame, "clickToRemove"));
        chip->setCursor(Qt::PointingHandCursor);
        setThemedSheet(chip, [=] { return QStringLiteral("QPushButton { border: none; border-radius: 10px; padding: 3px 10px; font-size: 12px;"
                                           " background: %1; color: %2; } QPushButton:hover { background: %3; color: %4; }")
                                .arg(selectionFill().name(), frame::theme::isDark() ? frame::theme::step("amber-300").name() : frame::theme::step("amber-700").name(),
                                     frame::theme::isDark() ? frame::theme::step("red-950").name() : frame::theme::step("red-50").name(), frame::theme::step("red-500").name()); });
        connect(chip, &QPushButton::clicked, this, [this, tag] { m_store.removeTag(m_noteId, tag); });
        m_tagLayout->addWidget(chip);
    }
    // The loop above took the field out of the layout, so it goes back in after the chips.
    if (m_tagField)
        m_tagLayout->addWidget(m_tagField);
    m_tagLayout->addStretch();
    m_tagRow->setVisible(!note->tags.isEmpty() || m_tagField);
}

void NoteEditorPanel::openTagField()
{
    if (m_noteId.isEmpty())
        return;
    // Asking again while the field is open keeps it and its text and only returns the focus to it.
    if (!m_tagField) {
        m_tagField = new QLineEdit;
        m_tagField->setObjectName(QStringLiteral("tagField"));
        m_tagField->setPlaceholderText(notesText(m_frame, "tagPlaceholder"));
        m_tagField->setFixedWidth(140);
        m_tagField->installEventFilter(this);
        // editingFinished comes on Return and on loss of focus, so clicking elsewhere also adds
        // the tag.
        connect(m_tagField, &QLineEdit::editingFinished, this, [this] {
            if (!m_tagField)
                return;
            const QString text = m_tagField->text();
            QLineEdit *field = m_tagField;
            // Cleared before hide(), because hiding a focused field takes its focus away and can
            // emit editingFinished again; that call then stops at the check above and the tag is
            // added once. It also changes the tag key, so refreshTags() rebuilds the row.
            m_tagField = nullptr;
            field->hide();
            field->deleteLater();
            m_store.addTag(m_noteId, text);
            refreshTags();
        });
    }
    // Puts a new field into the row; until then it has no parent and could not take the focus
    // inside this window.
    refreshTags();
    m_tagField->setFocus();
}

bool NoteEditorPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_tagField && key == Qt::Key_Escape) {
            QLineEdit *field = m_tagField;
            // With the pointer cleared first, the loss of focus caused by hide() adds no tag,
            // which is what sets Escape apart from clicking away.
            m_tagField = nullptr;
            field->hide();
            field->deleteLater();
            refreshTags();
            return true;
        }
        if (watched == m_title && (key == Qt::Key_Down)) {
            m_editor->setFocus();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// The bell button toggles the popup, which is built at the first use and then reused. Its handlers
// read m_noteId at the click instead of holding a note, so one popup serves whichever note is
// open.
void NoteEditorPanel::showReminderPopup()
{
    const Note *note = m_store.state().note(m_noteId);
    if (!note)
        return;
    if (!m_reminderPopup) {
        m_reminderPopup = new QFrame(this);
        m_reminderPopup->setObjectName(QStringLiteral("reminderPopup"));
        setThemedSheet(m_reminderPopup, [=] { return QStringLiteral("QFrame#reminderPopup { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                           .arg(frame::theme::surface().name(), frame::theme::border().name()); });
        auto *layout = new QVBoxLayout(m_reminderPopup);
        auto *label = new QLabel(notesText(m_frame, "reminder"));
        label->setStyleSheet(QStringLiteral("font-weight: 600;"));
        m_reminderEdit = new QDateTimeEdit;
        m_reminderEdit->setObjectName(QStringLiteral("reminderEdit"));
        m_reminderEdit->setCalendarPopup(true);
        m_reminderEdit->setTimeSpec(Qt::LocalTime);
        m_reminderEdit->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        auto *buttons = new QHBoxLayout;
        auto *set = primaryButton(notesText(m_frame, "setReminder"), QStringLiteral("setReminderButton"));
        auto *clear = flatButton(QStringLiteral("bell-off"), notesText(m_frame, "clearReminder"), QStringLiteral("clearReminderButton"));
        buttons->addWidget(set);
        buttons->addWidget(clear);
        layout->addWidget(label);
        layout->addWidget(m_reminderEdit);
        layout->addLayout(buttons);
        connect(set, &QPushButton::clicked, this, [this] {
            // Shown and typed in local time, stored in UTC.
            const QString iso = m_reminderEdit->dateTime().toUTC().toString(Qt::ISODateWithMs);
            m_store.updateNote(m_noteId, {{QStringLiteral("reminder"), iso}});
            m_reminderPopup->hide();
        });
        connect(clear, &QPushButton::clicked, this, [this] {
            m_store.updateNote(m_noteId, {{QStringLiteral("reminder"), QJsonValue::Null}});
            m_reminderPopup->hide();
        });
    }
    if (m_reminderPopup->isVisible()) {
        m_reminderPopup->hide();
        return;
    }
    // An empty or unreadable reminder gives an invalid date, and the field then offers one hour
    // from now. A stored 12:30 UTC shows as 14:30 at UTC+2 and goes back as 12:30.
    const QDateTime stored = QDateTime::fromString(note->reminder, Qt::ISODateWithMs);
    m_reminderEdit->setDateTime(stored.isValid() ? stored.toLocalTime() : QDateTime::currentDateTime().addSecs(3600));
    // The size is settled first because the position uses the width. Right edges are lined up: a
    // 30 px button at x = 600 and a 220 px popup give x = 410, and qMax() keeps a wide popup from
    // starting left of the panel.
    m_reminderPopup->adjustSize();
    const QPoint at = m_reminderButton->mapTo(this, QPoint(m_reminderButton->width() - m_reminderPopup->width(), m_reminderButton->height() + 4));
    m_reminderPopup->move(qMax(0, at.x()), at.y());
    m_reminderPopup->show();
    m_reminderPopup->raise();
}

void NoteEditorPanel::showColourMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("colourMenu"));
    // popup() returns at once, so the menu has to outlive this function; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const NoteColor &colour : noteColors()) {
        QPixmap dot(14, 14);
        dot.fill(noteAccent(QString::fromLatin1(colour.key)));
        // The key is copied as a QString for the handler, which runs after the loop is over.
        menu->addAction(QIcon(dot), QString::fromUtf8(colour.label), this, [this, key = QString::fromLatin1(colour.key)] {
            m_store.updateNote(m_noteId, {{QStringLiteral("color"), key}});
        });
    }
    menu->popup(m_colourButton->mapToGlobal(QPoint(0, m_colourButton->height())));
}

void NoteEditorPanel::showMoreMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("noteMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(frame::icons::icon(QStringLiteral("copy")), notesText(m_frame, "duplicate"), this, [this] {
        // Only the id is passed on, so pending text is written first or the duplicate would lack
        // it.
        flush();
        m_store.duplicateNote(m_noteId);
    });
    menu->addAction(frame::icons::icon(QStringLiteral("archive")), notesText(m_frame, "archive"), this, [this] {
        flush();
        m_store.archiveNote(m_noteId);
    });
    menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), frame::theme::step("red-500")), notesText(m_frame, "delete"), this, [this] {
        // The id is fixed when the question is asked, so a switch to another note before the
        // answer does not change which note is deleted.
        const QString id = m_noteId;
        m_frame.dialogs.confirm(notesText(m_frame, "confirmDeleteForever"), [this, id] { m_store.deleteNote(id); });
    });
    // Starts 200 px left of the button's right edge, so a menu about that wide ends beneath the
    // button.
    menu->popup(m_moreButton->mapToGlobal(QPoint(m_moreButton->width() - 200, m_moreButton->height())));
}

void NoteEditorPanel::askLink()
{
    bool ok = false;
    // Cancel changes nothing, while OK with a blank answer removes the link; ok tells them apart,
    // as the text is empty in both cases. Trimming lets an answer of spaces count as blank.
    const QString href = QInputDialog::getText(this, notesText(m_frame, "link"), notesText(m_frame, "linkPrompt"), QLineEdit::Normal, QString(), &ok).trimmed();
    if (!ok)
        return;
    if (href.isEmpty()) {
        m_editor->commands().unsetMark(QStringLiteral("link"));
        return;
    }
    // Only addresses that open in a browser, a mail or a phone program become links.
    if (!richtext::isAllowedLink(href)) {
        m_frame.dialogs.message(notesText(m_frame, "linkRefused"));
        return;
    }
    m_editor->commands().setMark(QStringLiteral("link"), {{QStringLiteral("href"), href}});
}

void NoteEditorPanel::insertImageFromFile()
{
    // Cancelling gives an empty path and is no error; the message appears only when the editor
    // turns the chosen file down.
    const QString path = QFileDialog::getOpenFileName(this, notesText(m_frame, "image"), QString(), notesText(m_frame, "imageFilter"));
    if (path.isEmpty())
        return;
    if (!m_editor->insertImageFile(path))
        m_frame.dialogs.message(notesText(m_frame, "imageRefused"));
}

} // namespace notes
