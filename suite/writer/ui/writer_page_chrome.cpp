// The Writer page's header bar, its "⋯" menu, the "/" command menu and the page keys.
#include "writer_page.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "layout/desk_view.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/document_drawer.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/save_indicator.h"
#include "files/export_dialog.h"
#include "files/import_dialog.h"
#include "print/pdf_export.h"
#include "references/footnote_list.h"
#include "aids/writing_aids.h"
#include "review/review_workspace.h"
#include "workspace/find_bar.h"
#include "workspace/link_dialog.h"
#include "workspace/slash_menu.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

namespace writer {

using richtext::BlockInfo;
using richtext::EditorCommands;
using richtext::makeNode;

// Builds the bar from left to right and keeps the widgets that other methods use later. The save
// indicator takes m_textWriter, and m_review and m_aids supply buttons of their own, so all three
// must exist before this is called.
QWidget *WriterPage::buildHeader()
{
    m_headerBar = new QWidget;
    m_headerBar->setObjectName(QStringLiteral("writerHeader"));
    m_headerBar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(m_headerBar);
    row->setContentsMargins(10, 6, 12, 6);
    row->setSpacing(4);
    const auto tool = [this](const QString &icon, const QString &title, const char *name = nullptr) {
        auto *b = new QToolButton;
        b->setProperty("iconName", icon);
        b->setIcon(frame::icons::icon(icon));
        b->setIconSize(QSize(18, 18));
        b->setToolTip(title);
        // Without a focus policy a click leaves the keyboard focus where it was, so the caret and
        // selection in the text survive the use of a button.
        b->setFocusPolicy(Qt::NoFocus);
        if (name)
            b->setObjectName(QLatin1String(name));
        return b;
    };
    // A disabled button emits no clicks, so these need no connection. The tooltip that tool() set
    // is replaced by the joined form from soonText.
    const auto soon = [&](const QString &icon, const QString &title) {
        QToolButton *b = tool(icon, title);
        b->setEnabled(false);
        b->setToolTip(soonText(title));
        return b;
    };
    auto *back = tool(QStringLiteral("arrow-left"), QStringLiteral("Nimbeo"), "writerBack");
    back->setText(QStringLiteral("Nimbeo"));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(back, &QToolButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    auto *drawer = tool(QStringLiteral("panel-left"), wt(u"myDocuments"), "writerDrawerButton");
    connect(drawer, &QToolButton::clicked, this, [this] {
        // The drawer is made on the first click and reused after that. The page is its parent and
        // frees it.
        if (!m_drawer)
            m_drawer = new frame::DocumentDrawer(m_frame, QStringLiteral("writer"), m_id, this);
        m_drawer->open();
    });
    auto *logo = new QLabel;
    logo->setPixmap(frame::icons::pixmap(QStringLiteral("file-text"), 22, frame::theme::step(u"blue-500")));
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("writerTitle"));
    m_title->setPlaceholderText(m_frame.tr(u"common", u"untitled"));
    m_title->setMinimumWidth(220);
    m_title->setMaximumWidth(420);
    m_title->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid transparent; background: transparent; font-size: 15px; "
                                          "font-weight: 600; padding: 4px 8px; border-radius: 6px; } QLineEdit:hover { border-color: %1; } "
                                          "QLineEdit:focus { border-color: %2; }")
                               .arg(frame::theme::border().name(), frame::theme::accent().name()));
    // textEdited reports only what the user types. A title put in with setText does not reach
    // titleEdited and so does not count as a change.
    connect(m_title, &QLineEdit::textEdited, this, &WriterPage::titleEdited);
    connect(m_title, &QLineEdit::returnPressed, this, [this] { m_editor->setFocus(); });
    auto *indicator = new frame::SaveIndicator(m_frame, *m_textWriter);
    indicator->setObjectName(QStringLiteral("writerSaveState"));
    indicator->setProperty("role", "muted");

    auto *find = tool(QStringLiteral("search"), wt(u"findShortcut"), "writerFindButton");
    connect(find, &QToolButton::clicked, this, [this] { m_find->open(false); });
    m_darkButton = tool(QStringLiteral("moon"), wt(u"darkMode"), "writerDarkButton");
    connect(m_darkButton, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    m_readButton = tool(QStringLiteral("book-open"), wt(u"readMode"), "writerReadButton");
    m_readButton->setCheckable(true);
    // The new mode comes from m_readMode, not from the check mark that the click has just flipped.
    // clicked, unlike toggled, is not emitted by setChecked, so bringing the mark in line with the
    // mode cannot start a second switch. The focus button works the same way.
    connect(m_readButton, &QToolButton::clicked, this, [this] { setReadMode(!m_readMode); });
    m_focusButton = tool(QStringLiteral("focus"), wt(u"focusMode"), "writerFocusButton");
    m_focusButton->setCheckable(true);
    connect(m_focusButton, &QToolButton::clicked, this, [this] { setFocusMode(!m_focusMode); });
    auto *more = tool(QStringLiteral("ellipsis"), wt(u"moreOptions"), "writerMoreButton");
    more->setPopupMode(QToolButton::InstantPopup);
    more->setMenu(buildMoreMenu(more));
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));

    row->addWidget(back);
    row->addWidget(drawer);
    row->addSpacing(4);
    row->addWidget(logo);
    // The title takes spare width first, up to its maximum of 420 pixels. The stretch behind the
    // save indicator takes the rest and pushes the buttons to the right edge.
    row->addWidget(m_title, 1);
    row->addWidget(indicator);
    row->addStretch();
    row->addWidget(find);
    for (QWidget *button : m_review->headerButtons())
        row->addWidget(button);
    for (QWidget *button : m_aids->headerButtons())
        row->addWidget(button);
    row->addWidget(soon(QStringLiteral("volume-2"), wt(u"readAloud")));
    row->addWidget(soon(QStringLiteral("mic"), wt(u"dictation")));
    row->addWidget(m_darkButton);
    row->addWidget(m_readButton);
    row->addWidget(m_focusButton);
    row->addWidget(soon(QStringLiteral("sparkles"), wt(u"aiAssistantMistral")));
    row->addWidget(more);
    return m_headerBar;
}

// The menu is a child of its button and goes with it. The entries act on the page, and saving a
// version goes straight to m_review, which must therefore exist by now.
QMenu *WriterPage::buildMoreMenu(QToolButton *button)
{
    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("writerMoreMenu"));
    connect(menu->addAction(frame::icons::icon(QStringLiteral("file-plus")), wt(u"newDocument")), &QAction::triggered, this, [this] {
        // The record is created before the route changes, because the new page is addressed by its
        // id: an id of "a1" leads to "/writer/a1".
        const frame::SuiteDocument doc = m_frame.library.createDoc(QStringLiteral("writer"));
        m_frame.router.push(QStringLiteral("/writer/") + doc.id);
    });
    const auto soon = [menu](const QString &icon, const QString &label) {
        QAction *action = menu->addAction(frame::icons::icon(icon), wt(u"soonMenuEntry", {{QStringLiteral("label"), label}}));
        action->setEnabled(false);
        action->setToolTip(wt(u"soon"));
    };
    soon(QStringLiteral("layout-template"), wt(u"templates"));
    menu->addSeparator();
    QAction *importAction = menu->addAction(frame::icons::icon(QStringLiteral("upload")), wt(u"import"));
    importAction->setObjectName(QStringLiteral("writerImportAction"));
    // An import could overwrite stored content that could not be read. The flag is read as the
    // menu is built, so it must be settled before buildHeader runs.
    importAction->setEnabled(!m_contentLocked);
    connect(importAction, &QAction::triggered, this, &WriterPage::openImportDialog);
    QAction *exportAction = menu->addAction(frame::icons::icon(QStringLiteral("download")), wt(u"export"));
    exportAction->setObjectName(QStringLiteral("writerExportAction"));
    connect(exportAction, &QAction::triggered, this, &WriterPage::openExportDialog);
    menu->addSeparator();
    QAction *saveVersion = menu->addAction(frame::icons::icon(QStringLiteral("save")), wt(u"saveVersion"));
    saveVersion->setObjectName(QStringLiteral("writerSaveVersionAction"));
    connect(saveVersion, &QAction::triggered, m_review, &ReviewWorkspace::saveManualVersion);
    QAction *pdf = menu->addAction(frame::icons::icon(QStringLiteral("printer")), wt(u"exportPdf"));
    pdf->setObjectName(QStringLiteral("writerPrintAction"));
    connect(pdf, &QAction::triggered, this, [this, menu] {
        menu->close();
        // The print dialog is modal and blocks inside print(), so the menu gets 100 ms to
        // disappear first. The timer is bound to the page and does not fire once the page is gone.
        QTimer::singleShot(100, this, &WriterPage::print);
    });
    menu->addSeparator();
    QAction *remove = menu->addAction(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xdc2626)), wt(u"deleteDocument"));
    connect(remove, &QAction::triggered, this, &WriterPage::deleteDocument);
    return menu;
}

// Blocks until the dialog is closed. Cancelling ends it silently; only a failed printTo brings up
// a message.
void WriterPage::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(wt(u"exportPdf"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printTo(printer))
        m_frame.dialogs.message(wt(u"printFailed"));
}

void WriterPage::openExportDialog()
{
    // The dialog gets two functions instead of finished data, so each export reads the page as it
    // is at that moment. The first collects the tree, title, settings and side texts for a file,
    // the second paginates the live document into PDF bytes. Both use the page, which must outlive
    // them.
    auto *dialog = new ExportDialog(this, {[this] {
                                               return FileDocument{m_editor->tree(), m_title->text(), m_settings,
                                                                   {m_header->text(), m_footer->text(), m_footnotes->entries()}};
                                           },
                                           [this] { return pdfBytes(*m_editor->document(), printSetup()); }});
    dialog->setFocus();
}

void WriterPage::openImportDialog()
{
    auto *dialog = new ImportDialog(this);
    connect(dialog, &ImportDialog::imported, this, [this](const richtext::Node &tree, const SideTexts &side, bool replace) {
        // Tested when the result arrives, not when the dialog opens, because the editor may have
        // become read-only in between. The import is then dropped and nothing changes.
        if (m_editor->isReadOnly())
            return;
        if (replace) {
            m_editor->commands().replaceContent(tree);
            // What the file carries beside its text comes with it; what it lacks stays.
            if (!side.header.isEmpty())
                setHeaderText(side.header);
            // For example, a file with the footer "B" and no header, imported over a page with the
            // header "A", gives a page with header "A" and footer "B".
            if (!side.footer.isEmpty())
                setFooterText(side.footer);
            if (!side.footnotes.isEmpty())
                m_footnotes->setStored(footnotesToJson(side.footnotes));
        } else {
            // Inserting takes only the blocks. The file's header, footer and footnotes are
            // ignored, so those of the open document stay.
            m_editor->commands().insertBlocksAtCaret(tree.content);
        }
        m_editor->setFocus();
    });
}

// Nothing happens until the user confirms. The order then matters: the lock comes before the
// deletion and the change of route, since leaving the page is what writes pending edits.
void WriterPage::deleteDocument()
{
    const QString title = m_title->text().isEmpty() ? wt(u"untitled") : m_title->text();
    m_frame.dialogs.confirm(wt(u"deleteConfirm", {{QStringLiteral("title"), title}}), [this] {
        m_contentLocked = true; // nothing more is written for a deleted record
        const QString id = m_id;
        m_frame.library.deleteDoc(id);
        m_frame.router.push(QStringLiteral("/dashboard"));
    });
}

// Works out afresh from the caret whether the menu shows, with which entries and where, so it can
// run after any change of text or caret. It keeps no query for runSlashCommand, which derives its
// own.
void WriterPage::updateSlashMenu()
{
    if (!m_slash)
        return;
    const QTextCursor caret = m_editor->textCursor();
    std::optional<SlashQuery> query;
    // Only a plain caret in editable text counts, and not in a code block, where a slash is
    // ordinary content. slashQuery sees just the text left of the caret: with the caret behind
    // "ta" in "/table" it gets "/ta".
    if (!m_editor->isReadOnly() && !caret.hasSelection() && BlockInfo::of(caret.block()).isTextblock()
        && BlockInfo::of(caret.block()).type != QLatin1String("codeBlock"))
        query = slashQuery(caret.block().text().left(caret.positionInBlock()));
    // The anchor is the slash's position in the document: index 4 in a block that starts at 120
    // gives 124. Without a query it is -1.
    const int anchor = query ? caret.block().position() + query->slashIndex : -1;
    // A dismissal holds for one slash. Typing on behind it keeps the anchor and the menu stays
    // closed; moving to another slash or deleting this one changes the anchor, and the dismissal
    // is forgotten.
    if (anchor != m_slashDismissed)
        m_slashDismissed = -1;
    const QList<SlashCommand> entries = query && anchor != m_slashDismissed ? filterSlashCommands(shownSlashCommands(), query->filter) : QList<SlashCommand>();
    if (entries.isEmpty()) {
        m_slash->hide();
        return;
    }
    // A visible menu with the same ids in the same order is only moved, not filled again. The
    // sizes are compared first because std::equal reads as many elements from the second list as
    // the first one has.
    const bool same = m_slash->isVisible() && entries.size() == m_slash->entries().size()
                      && std::equal(entries.begin(), entries.end(), m_slash->entries().begin(),
                                    [](const SlashCommand &a, const SlashCommand &b) { return a.id == b.id; });
    if (!same)
        m_slash->setEntries(entries);
    // The caret rectangle is in the editor's viewport. It is taken to the desk's viewport first
    // and from there to the page, whose coordinates the limits below use. The menu starts 6 pixels
    // under the caret.
    const QPoint atCaret = m_desk->toView(m_editor->viewport(), m_editor->caretRect().bottomLeft() + QPoint(0, 6));
    QPoint at = m_desk->viewport()->mapTo(this, atCaret);
    at.setX(qMin(at.x(), width() - m_slash->width() - 8));
    // A menu that would cross the lower edge goes above the caret. With a page height of 900, y
    // 700, a menu of 300 and a caret of 20, 1000 exceeds 900 and y becomes 700 - 300 - 20 - 12 =
    // 368. The 12 undoes the gap of 6 below and leaves about 6 above. The result never goes below
    // 0.
    if (at.y() + m_slash->height() > height())
        at.setY(qMax(0, at.y() - m_slash->height() - m_editor->caretRect().height() - 12));
    m_slash->move(at);
    m_slash->show();
    m_slash->raise();
}

// The query is read again from the caret, so the range to delete fits the text as it is now. If
// there is none any more, the menu just closes and the text stays untouched.
void WriterPage::runSlashCommand(const QString &id)
{
    const QTextCursor caret = m_editor->textCursor();
    const std::optional<SlashQuery> query = slashQuery(caret.block().text().left(caret.positionInBlock()));
    m_slash->hide();
    if (!query)
        return;
    // The slash and its filter go first, as a step of their own.
    QTextCursor step = m_editor->beginStep(false);
    // Selects from the slash up to the caret: with the block at 120, "/tab" at its start and the
    // caret at 124, the characters 120 to 124 go. What follows the caret is kept.
    step.setPosition(caret.block().position() + query->slashIndex);
    step.setPosition(caret.position(), QTextCursor::KeepAnchor);
    step.removeSelectedText();
    m_editor->endStep(step);
    EditorCommands &c = m_editor->commands();
    // Heading ids carry their level as the last character, so "heading2" calls setHeading(2). Only
    // one digit is read.
    if (id == QLatin1String("paragraph"))
        c.setParagraph();
    else if (id.startsWith(QLatin1String("heading")))
        c.setHeading(id.right(1).toInt());
    else if (id == QLatin1String("bulletList") || id == QLatin1String("orderedList") || id == QLatin1String("taskList"))
        c.toggleList(id);
    else if (id == QLatin1String("blockquote"))
        c.toggleBlockquote();
    else if (id == QLatin1String("codeBlock"))
        c.toggleCodeBlock();
    else if (id == QLatin1String("horizontalRule"))
        c.insertBlockNode(makeNode(QStringLiteral("horizontalRule")));
    else if (id == QLatin1String("table"))
        c.insertTable();
    else if (id == QLatin1String("pageBreak"))
        c.setPageBreak();
    else if (id == QLatin1String("drawing"))
        c.insertBlockNode(makeNode(QStringLiteral("drawingCanvas")));
    // Cover pages come with the templates.
    m_editor->setFocus();
}

// Returns true for the keys the open menu takes for itself. Others go on to the editor, so typing
// continues to narrow the list.
bool WriterPage::handleSlashKey(QKeyEvent *event)
{
    if (!m_slash || !m_slash->isVisible())
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        m_slash->moveHighlight(-1);
        return true;
    case Qt::Key_Down:
        m_slash->moveHighlight(1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is swallowed even when there is nothing to run, so it cannot split the paragraph
        // while the menu is open.
        if (!m_slash->entries().isEmpty())
            runSlashCommand(m_slash->entries().at(m_slash->highlighted()).id);
        return true;
    case Qt::Key_Escape: {
        const QTextCursor caret = m_editor->textCursor();
        // This must be the same sum that updateSlashMenu uses for its anchor, or the menu would
        // open again at the next update.
        if (const std::optional<SlashQuery> query = slashQuery(caret.block().text().left(caret.positionInBlock())))
            m_slashDismissed = caret.block().position() + query->slashIndex;
        m_slash->hide();
        return true;
    }
    default:
        return false;
    }
}

// Reached by two ways: from eventFilter for keys pressed in the editor, and from keyPressEvent for
// keys that other widgets pass up. True means the key is used up.
bool WriterPage::handlePageKey(QKeyEvent *event)
{
    const bool mod = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->key() == Qt::Key_Escape && m_focusMode) {
        setFocusMode(false);
        return true;
    }
    // Combinations with Shift are left to others, so Ctrl+Shift+F does not open the find bar.
    if (!mod || shift)
        return false;
    if (event->key() == Qt::Key_F) {
        m_find->open(false);
        return true;
    }
    if (event->key() == Qt::Key_H) {
        m_find->open(true);
        return true;
    }
    if (event->key() == Qt::Key_K) {
        // A link changes the text, so a read-only editor gets no dialog. The key still counts as
        // handled.
        if (!m_editor->isReadOnly())
            new LinkDialog(this, m_editor);
        return true;
    }
    return false;
}

bool WriterPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Qt asks with ShortcutOverride before it triggers a shortcut. Accepting makes the key
            // arrive as an ordinary KeyPress, which the menu and focus mode need for the arrows,
            // Enter and Escape.
            if (m_slash->isVisible() || (key->key() == Qt::Key_Escape && m_focusMode))
                event->accept();
            return false;
        }
        // The menu comes first: with both the menu and focus mode on, one Escape closes the menu
        // and the next one leaves focus mode.
        if (handleSlashKey(key) || handlePageKey(key))
            return true;
    }
    if (watched == m_editor && event->type() == QEvent::FocusOut)
        QTimer::singleShot(150, this, [this] {
            if (m_editor && !m_editor->hasFocus() && m_slash && !m_slash->underMouse())
                m_slash->hide();
        });
    return QWidget::eventFilter(watched, event);
}

void WriterPage::keyPressEvent(QKeyEvent *event)
{
    // Without an editor the page keys have nothing to act on, and the event goes to QWidget.
    if (m_editor && handlePageKey(event))
        return;
    QWidget::keyPressEvent(event);
}

} // namespace writer
