/*
 * Turns the shared rich text editor into the note editor: it adds a slash menu, a small toolbar
 * over selected text, clickable task boxes and links, images embedded as data URLs, and the note's
 * own font, spacing and code background. Typing "/" stores its document position in m_slashStart;
 * each later change of the tree filters the menu by the text between that position and the caret,
 * and picking an entry removes that text before runCommand acts. Edits go through the base
 * editor's commands and steps. The body look is laid over the document afterwards, in a deferred
 * pass that document changes and palette changes both request.
 */
#include "note_editor.h"

#include "notes_ui_common.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/text_properties.h"

#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace notes {
namespace {

using richtext::BlockInfo;
using richtext::makeNode;
using richtext::makeText;

// Inclusive limit on the file's own bytes, checked before it is read. Base64 adds a third, so a
// file of exactly 10485760 bytes becomes 13981016 characters in the note.
constexpr qint64 kMaxImageBytes = 10 * 1024 * 1024;

// Row 0 becomes header cells and rows 1 and 2 plain cells, and each cell gets an empty paragraph
// as its content. The size is also promised in the menu's description of the table entry, so the
// two have to change together.
richtext::Node table3x3()
{
    QList<richtext::Node> rows;
    for (int r = 0; r < 3; ++r) {
        QList<richtext::Node> cells;
        for (int c = 0; c < 3; ++c)
            cells.append(makeNode(r == 0 ? QStringLiteral("tableHeader") : QStringLiteral("tableCell"), {},
                                  {makeNode(QStringLiteral("paragraph"))}));
        rows.append(makeNode(QStringLiteral("tableRow"), {}, cells));
    }
    return makeNode(QStringLiteral("table"), {}, rows);
}

} // namespace

NoteEditor::NoteEditor(QWidget *parent)
    : richtext::RichTextEditor(parent)
{
    setPlaceholderText(QStringLiteral("Commencez à écrire… ou tapez / pour les commandes"));
    setFrameShape(QFrame::NoFrame);
    // Every content change asks for a new look, because an edit or command can leave blocks with
    // another line height or code background.
    connect(document(), &QTextDocument::contentsChanged, this, &NoteEditor::scheduleBodyLook);

    // The viewport is the parent, so the coordinates cursorRect() gives can be passed to move()
    // unchanged. The bubble below is built the same way.
    m_slashFrame = new QFrame(viewport());
    m_slashFrame->setObjectName(QStringLiteral("slashMenu"));
    m_slashFrame->setFixedWidth(260);
    // Drawn over the text: it paints its own card, and titles stand out from descriptions.
    m_slashFrame->setAttribute(Qt::WA_StyledBackground, true);
    setThemedSheet(m_slashFrame, [] {
        return QStringLiteral("QFrame#slashMenu { background: %1; border: 1px solid %2; border-radius: 10px; }"
                              "QFrame#slashMenu QListWidget { background: transparent; outline: none; }"
                              "QFrame#slashMenu QListWidget::item { border-radius: 6px; }"
                              "QFrame#slashMenu QListWidget::item:selected { background: %3; }"
                              "QLabel#slashTitle { font-weight: 600; color: %4; }"
                              "QLabel#slashDescription { font-size: 12px; color: %5; }")
            .arg(frame::theme::surface().name(), frame::theme::border().name(), selectionFill().name(), frame::theme::text().name(),
                 frame::theme::mutedText().name());
    });
    auto *slashLayout = new QVBoxLayout(m_slashFrame);
    slashLayout->setContentsMargins(6, 6, 6, 6);
    m_slashList = new QListWidget;
    // The list must not take the keyboard focus: typing goes on in the editor, and keyPressEvent
    // moves the selection in the list.
    m_slashList->setFocusPolicy(Qt::NoFocus);
    m_slashList->setFrameShape(QFrame::NoFrame);
    slashLayout->addWidget(m_slashList);
    connect(m_slashList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { applySlash(m_slashList->row(item)); });
    m_slashFrame->hide();

    m_bubble = new QFrame(viewport());
    m_bubble->setObjectName(QStringLiteral("bubbleMenu"));
    auto *bubbleLayout = new QHBoxLayout(m_bubble);
    bubbleLayout->setContentsMargins(4, 4, 4, 4);
    bubbleLayout->setSpacing(2);
    // The mark name goes to toggleMark and into the button's object name. The tips hold accented
    // letters, which is why they are read as UTF-8 and not as Latin-1 like the other two.
    const struct
    {
        const char *mark;
        const char *icon;
        const char *tip;
    } marks[] = {{"bold", "bold", "Gras"}, {"italic", "italic", "Italique"}, {"underline", "underline", "Souligné"}};
    for (const auto &mark : marks) {
        auto *button = new QPushButton;
        setLineIcon(button, QString::fromLatin1(mark.icon));
        button->setObjectName(QStringLiteral("bubble-") + QLatin1String(mark.mark));
        button->setToolTip(QString::fromUtf8(mark.tip));
        // Without this a click would move the focus to the button and send the editor a
        // focusOutEvent in the middle of formatting.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(28, 28);
        // The lambda outlives the constructor while the marks array does not, so it captures its
        // own copy of the name.
        const QString type = QString::fromLatin1(mark.mark);
        connect(button, &QPushButton::clicked, this, [this, type] { commands().toggleMark(type); });
        bubbleLayout->addWidget(button);
    }
    m_bubble->hide();
    connect(this, &QTextEdit::selectionChanged, this, &NoteEditor::updateBubble);
    // Typing or deleting after the slash refilters the menu here; a negative m_slashStart means
    // that no slash is being followed.
    connect(this, &richtext::RichTextEditor::treeChanged, this, [this] {
        if (m_slashStart >= 0)
            updateSlashMenu();
    });
}

// The list order is the order in the menu. Each id needs a matching branch in runCommand, since an
// id without one does nothing there.
const QList<SlashCommand> &NoteEditor::slashCommands()
{
    static const QList<SlashCommand> commands = {
        {QStringLiteral("h1"), QStringLiteral("Titre 1"), QStringLiteral("Grand titre")},
        {QStringLiteral("h2"), QStringLiteral("Titre 2"), QStringLiteral("Titre moyen")},
        {QStringLiteral("h3"), QStringLiteral("Titre 3"), QStringLiteral("Petit titre")},
        {QStringLiteral("bullet"), QStringLiteral("Liste à puces"), QStringLiteral("Liste non ordonnée")},
        {QStringLiteral("ordered"), QStringLiteral("Liste numérotée"), QStringLiteral("Liste ordonnée")},
        {QStringLiteral("task"), QStringLiteral("Liste de tâches"), QStringLiteral("Cases à cocher")},
        {QStringLiteral("quote"), QStringLiteral("Citation"), QStringLiteral("Bloc de citation")},
        {QStringLiteral("code"), QStringLiteral("Bloc de code"), QStringLiteral("Code avec coloration")},
        {QStringLiteral("rule"), QStringLiteral("Séparateur"), QStringLiteral("Ligne horizontale")},
        {QStringLiteral("image"), QStringLiteral("Image"), QStringLiteral("Insérer une image")},
        {QStringLiteral("table"), QStringLiteral("Tableau"), QStringLiteral("3×3 colonnes et lignes")},
    };
    return commands;
}

// Matches anywhere in the title or description, ignoring case. "ligne" finds the separator and the
// table, both through their descriptions; an empty query, as right after "/", keeps the whole
// list.
QList<SlashCommand> NoteEditor::filterCommands(const QString &query)
{
    QList<SlashCommand> shown;
    for (const SlashCommand &command : slashCommands())
        if (command.title.contains(query, Qt::CaseInsensitive) || command.description.contains(query, Qt::CaseInsensitive))
            shown.append(command);
    return shown;
}

// isHidden() tells whether the frame itself was hidden, so the answer does not depend on the
// editor's window being on screen.
bool NoteEditor::slashMenuOpen() const { return m_slashStart >= 0 && !m_slashFrame->isHidden(); }

// For headings the digit in the id is the level, so "h2" calls setHeading(2). The image entry
// inserts nothing itself: it emits imageRequested and leaves the choice of image to the receiver.
void NoteEditor::runCommand(const QString &id)
{
    richtext::EditorCommands &c = commands();
    if (id == QLatin1String("h1") || id == QLatin1String("h2") || id == QLatin1String("h3"))
        c.setHeading(id.at(1).digitValue());
    else if (id == QLatin1String("bullet"))
        c.toggleList(QStringLiteral("bulletList"));
    else if (id == QLatin1String("ordered"))
        c.toggleList(QStringLiteral("orderedList"));
    else if (id == QLatin1String("task"))
        c.toggleList(QStringLiteral("taskList"));
    else if (id == QLatin1String("quote"))
        c.toggleBlockquote();
    else if (id == QLatin1String("code"))
        c.toggleCodeBlock();
    else if (id == QLatin1String("rule"))
        c.insertBlockNode(makeNode(QStringLiteral("horizontalRule")));
    else if (id == QLatin1String("image"))
        Q_EMIT imageRequested();
    else if (id == QLatin1String("table"))
        c.insertContent({table3x3()});
}

// Checks that the followed slash still stands, then refills and places the menu. It runs after
// every tree change and arrow move, so it has to cope with a slash that was deleted, a caret that
// moved to another block and one that went back to or before the slash; all of these close the
// menu.
void NoteEditor::updateSlashMenu()
{
    const QTextCursor caret = textCursor();
    const QString text = caret.block().text();
    const int startInBlock = m_slashStart - caret.block().position();
    if (startInBlock < 0 || startInBlock >= text.size() || text.at(startInBlock) != QLatin1Char('/')
        || caret.position() <= m_slashStart) {
        closeSlashMenu();
        return;
    }
    // With the block at 30, the slash at 40 and the caret at 43 after "/ti", startInBlock is 10
    // and the query is the 2 characters from index 11, "ti".
    const QString query = text.mid(startInBlock + 1, caret.position() - m_slashStart - 1);
    const QList<SlashCommand> shown = filterCommands(query);
    // A space or a query without matches means ordinary text. Closing also forgets the slash, so
    // deleting back does not reopen the menu; that takes a newly typed "/".
    if (shown.isEmpty() || query.contains(QLatin1Char(' '))) {
        closeSlashMenu();
        return;
    }
    // Clearing deletes the old items, so an item pointer must not be kept across an update.
    m_slashList->clear();
    for (const SlashCommand &command : shown) {
        auto *item = new QListWidgetItem(command.title + QStringLiteral("\n") + command.description);
        item->setData(Qt::UserRole, command.id);
        item->setForeground(Qt::transparent); // the labels below show it
        item->setSizeHint(QSize(0, 44));
        m_slashList->addItem(item);
        auto *row = new QWidget;
        // Clicks pass through the row widget to the list, which otherwise would not report
        // itemClicked.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *lines = new QVBoxLayout(row);
        lines->setContentsMargins(10, 4, 10, 4);
        lines->setSpacing(0);
        auto *title = new QLabel(command.title);
        title->setObjectName(QStringLiteral("slashTitle"));
        auto *description = new QLabel(command.description);
        description->setObjectName(QStringLiteral("slashDescription"));
        lines->addWidget(title);
        lines->addWidget(description);
        m_slashList->setItemWidget(item, row);
    }
    // A current row is always set while the menu shows, so Enter has an entry to apply and the
    // arrow keys start from a valid index.
    m_slashList->setCurrentRow(0);
    // Three matches give 3 * 46 + 14 = 152 pixels; from seven on the height stays at 320 and the
    // list scrolls.
    m_slashFrame->setFixedHeight(qMin(320, int(shown.size()) * 46 + 14));
    QRect at = cursorRect(caret);
    QPoint topLeft(at.left(), at.bottom() + 6);
    // Flips the menu above the line when it would run past the bottom. With a caret from 480 to
    // 500, a viewport of 600 and a height of 152, the top would be 506 and the bottom 658, so it
    // moves to 480 - 152 - 6 = 322.
    if (topLeft.y() + m_slashFrame->height() > viewport()->height())
        topLeft.setY(qMax(0, at.top() - m_slashFrame->height() - 6));
    topLeft.setX(qMin(topLeft.x(), qMax(0, viewport()->width() - m_slashFrame->width())));
    m_slashFrame->move(topLeft);
    m_slashFrame->show();
    m_slashFrame->raise();
}

// Leaves the typed text alone and does no harm when the menu is already closed.
void NoteEditor::closeSlashMenu()
{
    m_slashStart = -1;
    m_slashFrame->hide();
}

// Reached from a click or from Enter. Nothing happens when the row has no item or no slash is
// being followed.
void NoteEditor::applySlash(int row)
{
    QListWidgetItem *item = m_slashList->item(row);
    if (!item || m_slashStart < 0)
        return;
    // The id is copied out first, because an update of the menu during the edit below would delete
    // the item.
    const QString id = item->data(Qt::UserRole).toString();
    // The "/" and the filter typed after it go before the command runs.
    QTextCursor cursor = beginStep(false);
    // Selects from the slash to the caret, so with "/tab" starting at 40 and the caret at 44 the
    // four characters go and the block's other text stays.
    cursor.setPosition(m_slashStart);
    cursor.setPosition(textCursor().position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    endStep(cursor);
    closeSlashMenu();
    runCommand(id);
}

// While the menu is open, the arrows, Enter and Escape belong to it and never reach the text.
// Other keys are typed as usual, and the resulting tree change refilters the list.
void NoteEditor::keyPressEvent(QKeyEvent *event)
{
    if (slashMenuOpen()) {
        const int count = m_slashList->count();
        switch (event->key()) {
        case Qt::Key_Down:
            // The modulo wraps at both ends, and count is added for Up so that the result is not
            // negative: row 0 of 3 goes to (0 - 1 + 3) % 3 = 2. An open menu has at least one row,
            // so count is not zero.
            m_slashList->setCurrentRow((m_slashList->currentRow() + 1) % count);
            return;
        case Qt::Key_Up:
            m_slashList->setCurrentRow((m_slashList->currentRow() - 1 + count) % count);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            applySlash(m_slashList->currentRow());
            return;
        case Qt::Key_Escape:
            closeSlashMenu();
            return;
        default:
            break;
        }
    }
    const bool opensMenu = event->text() == QLatin1String("/") && !isReadOnly()
                           && BlockInfo::of(textCursor().block()).type != QLatin1String("codeBlock");
    // Read before the base class handles the key: the typed "/" replaces any selection and so
    // lands at its start. updateSlashMenu then checks that the character really is there.
    const int position = textCursor().selectionStart();
    richtext::RichTextEditor::keyPressEvent(event);
    if (opensMenu) {
        m_slashStart = position;
        updateSlashMenu();
    } else if (m_slashStart >= 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        // Moving the caret changes no text, so the menu is checked here; stepping back onto the
        // slash closes it.
        updateSlashMenu();
    }
}

// A press closes the menu, then a task box or a link gets its chance before the base class places
// the caret. Links open on Ctrl with the left button; a plain click on one edits as usual.
void NoteEditor::mousePressEvent(QMouseEvent *event)
{
    closeSlashMenu();
    if (event->button() == Qt::LeftButton) {
        const QTextCursor at = cursorForPosition(event->position().toPoint());
        const QTextBlock block = at.block();
        const BlockInfo info = BlockInfo::of(block);
        const int item = info.itemIndex();
        if (item >= 1 && info.containers.at(item)[QLatin1String("t")].toString() == QLatin1String("taskItem")) {
            QTextCursor start(block);
            // A click left of the text lands on the box.
            if (event->position().x() < cursorRect(start).left() - 2 && toggleTaskAt(block.position()))
                return;
        }
        const QString href = anchorAt(event->position().toPoint());
        if (!href.isEmpty() && (event->modifiers() & Qt::ControlModifier)) {
            Q_EMIT linkClicked(href);
            return;
        }
    }
    richtext::RichTextEditor::mousePressEvent(event);
}

// Flips the checked state of the task item around the position. Returns false and changes nothing
// when the block is not in a task item or the editor is read-only, and the caller then treats the
// click as an ordinary one.
bool NoteEditor::toggleTaskAt(int position)
{
    const QTextBlock block = document()->findBlock(position);
    const BlockInfo info = BlockInfo::of(block);
    const int item = info.itemIndex();
    if (item < 1 || info.containers.at(item)[QLatin1String("t")].toString() != QLatin1String("taskItem") || isReadOnly())
        return false;
    const QString key = info.itemKey();
    QJsonObject entry = info.containers.at(item).toObject();
    QJsonObject attrs = entry.value(QLatin1String("a")).toObject();
    // A missing "checked" reads as false, so the first toggle of such an item ticks it.
    attrs.insert(QStringLiteral("checked"), !attrs.value(QLatin1String("checked")).toBool());
    entry.insert(QStringLiteral("a"), attrs);
    const int caret = textCursor().position();
    QTextCursor cursor = beginStep(false);
    // Every block of the item carries the item's entry.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const BlockInfo other = BlockInfo::of(b);
        QJsonArray path = other.containers;
        bool changed = false;
        // The item's key is looked for at every depth, because blocks nested deeper inside the
        // item hold its entry further up their path. The other entries, the type and the
        // attributes are kept.
        for (qsizetype i = 0; i < path.size(); ++i)
            if (path.at(i)[QLatin1String("k")].toString() == key) {
                path.replace(i, entry);
                changed = true;
            }
        if (changed)
            commands().setBlock(cursor, b, other.type, other.attrs, path);
    }
    richtext::BlockStyler(document()).restyleAll();
    // Puts the cursor back where the caret was. characterCount() includes the final block
    // separator, so the last valid position is one less.
    cursor.setPosition(qMin(caret, document()->characterCount() - 1));
    endStep(cursor);
    return true;
}

// Qt asks this for drags and for whether pasting is possible, so images and URLs must be accepted
// here for insertFromMimeData to receive them when dropped.
bool NoteEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasImage() || source->hasUrls() || richtext::RichTextEditor::canInsertFromMimeData(source);
}

// Image data wins over URLs and text offered along with it. Local files are tried as images next;
// if none goes in, the base class inserts the data in its own way.
void NoteEditor::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    if (source->hasImage()) {
        insertImage(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    if (source->hasUrls()) {
        bool any = false;
        for (const QUrl &url : source->urls())
            if (url.isLocalFile())
                any = insertImageFile(url.toLocalFile()) || any;
        if (any)
            return;
    }
    richtext::RichTextEditor::insertFromMimeData(source);
}

// Embeds the file's bytes as they are, so compression and animation survive. The format comes from
// the content, not from the file name, and a file without a recognised format or a readable size
// is refused.
bool NoteEditor::insertImageFile(const QString &path)
{
    QFile file(path);
    if (file.size() > kMaxImageBytes || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty() || reader.size().isEmpty())
        return false;
    // Maps the reader's format names to MIME subtypes where they differ: "jpg" becomes image/jpeg
    // and "svg" image/svg+xml, while names such as "png" already fit.
    const QByteArray mime = format == "jpg" ? QByteArray("jpeg") : format == "svg" ? QByteArray("svg+xml") : format;
    const QString src = QStringLiteral("data:image/") + QString::fromLatin1(mime) + QStringLiteral(";base64,") + QString::fromLatin1(data.toBase64());
    return commands().insertBlockNode(makeNode(QStringLiteral("image"), {{QStringLiteral("src"), src}}));
}

// For images that arrive as pixels, without an encoded file behind them; PNG stores them without
// loss.
bool NoteEditor::insertImage(const QImage &image)
{
    if (image.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString src = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    return commands().insertBlockNode(makeNode(QStringLiteral("image"), {{QStringLiteral("src"), src}}));
}

void NoteEditor::focusOutEvent(QFocusEvent *event)
{
    richtext::RichTextEditor::focusOutEvent(event);
    // The bubble stays while the pointer is on it, so that it does not vanish under a click on one
    // of its buttons.
    if (!m_bubble->underMouse())
        m_bubble->hide();
}

void NoteEditor::updateBubble()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || isReadOnly()) {
        m_bubble->hide();
        return;
    }
    QTextCursor start = cursor;
    start.setPosition(cursor.selectionStart());
    const QRect at = cursorRect(start);
    // The size is settled first, since both coordinates below are worked out from it.
    m_bubble->adjustSize();
    QPoint topLeft(at.left(), at.top() - m_bubble->height() - 6);
    // With no room above, the bubble goes below the caret's end of the selection: a start at 20
    // and a height of 36 would give 20 - 36 - 6 = -22.
    if (topLeft.y() < 0)
        topLeft.setY(cursorRect(cursor).bottom() + 6);
    // The inner qMax keeps the upper bound from dropping below 0 when the viewport is narrower
    // than the bubble.
    topLeft.setX(qBound(0, topLeft.x(), qMax(0, viewport()->width() - m_bubble->width())));
    m_bubble->move(topLeft);
    m_bubble->show();
    m_bubble->raise();
}

// Any font name other than "serif" and "mono" gives the sans-serif face, and the style hint guides
// the substitute when a family is not installed. The font is kept in m_bodyFont so that
// changeEvent can put it back; lineSpacing is a factor, 1.5 meaning 150 percent.
void NoteEditor::setBodyStyle(const QString &font, int pixels, double lineSpacing)
{
    QFont base(font == QLatin1String("serif") ? QStringLiteral("DejaVu Serif")
               : font == QLatin1String("mono") ? QStringLiteral("DejaVu Sans Mono")
                                               : QStringLiteral("Inter"));
    base.setStyleHint(font == QLatin1String("serif") ? QFont::Serif : font == QLatin1String("mono") ? QFont::Monospace : QFont::SansSerif);
    base.setPixelSize(pixels);
    m_bodyFont = base;
    document()->setDefaultFont(base);
    m_lineSpacing = lineSpacing;
    applyBodyLook();
}

void NoteEditor::changeEvent(QEvent *event)
{
    richtext::RichTextEditor::changeEvent(event);
    // The text edit hands its widget font to the document whenever style sheets polish
    // it (on show, on a theme switch); the body keeps the font chosen in the settings.
    if (event->type() == QEvent::FontChange && m_bodyFont && document()->defaultFont() != *m_bodyFont)
        document()->setDefaultFont(*m_bodyFont);
    // The code background depends on the theme, so a new palette calls for another pass.
    if (event->type() == QEvent::PaletteChange)
        scheduleBodyLook();
}

// Gathers many changes into one pass, run once control is back in the event loop, so formats are
// not altered from inside the document's own change signal. The flag is cleared before the pass;
// changes made by the pass may schedule one more, which finds nothing left to change and ends the
// chain.
void NoteEditor::scheduleBodyLook()
{
    if (m_lookPending)
        return;
    m_lookPending = true;
    QTimer::singleShot(0, this, [this] {
        m_lookPending = false;
        applyBodyLook();
    });
}

void NoteEditor::applyBodyLook()
{
    // The Writer's styling sets block formats afresh after some commands and draws code
    // on light paper; the note's spacing and a code background that suits the theme are
    // laid over it here. Only blocks that differ are touched, joined to the last edit so
    // that the undo history stays as it was.
    const QColor code = frame::theme::isDark() ? frame::theme::step("slate-900") : QColor(0xf1f5f9);
    // Changes are collected before any edit block is opened, so a document that already looks
    // right is not touched. The stored positions stay valid because setting formats does not move
    // text.
    QList<QPair<int, QTextBlockFormat>> changes;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        bool differs = false;
        if (format.lineHeight() != m_lineSpacing * 100 || format.lineHeightType() != QTextBlockFormat::ProportionalHeight) {
            format.setLineHeight(m_lineSpacing * 100, QTextBlockFormat::ProportionalHeight);
            differs = true;
        }
        if (format.stringProperty(richtext::props::BlockType) == QLatin1String("codeBlock") && format.background().color() != code) {
            format.setBackground(code);
            differs = true;
        }
        if (differs)
            changes.append({block.position(), format});
    }
    // Right after an undo the look waits for the next edit, so that redo stays possible.
    if (changes.isEmpty() || document()->isRedoAvailable())
        return;
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    for (const auto &[position, format] : std::as_const(changes)) {
        cursor.setPosition(position);
        // This replaces the block's whole format, which is why each entry starts as a copy of the
        // current one; list, heading and other properties would be lost otherwise.
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace notes
