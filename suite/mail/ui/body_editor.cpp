/*
 * Builds the composer's rich text field with its tool bar and turns the content to and from HTML.
 * Tool bar choices become editor commands, and these must act on the text the user had selected
 * even when a selector or menu took the focus. For that, the event filter saves the cursor in
 * m_saved and restore puts it back once before a command runs. HTML coming in is sanitized before
 * it is parsed, and links are checked before they are inserted.
 */
#include "body_editor.h"

#include "body_html.h"
#include "suite/common/html/html_sanitizer.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/model/html_reader.h"
#include "suite/frame/ui/shell/link_opener.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace mail {

namespace {

const QStringList kFonts{"Arial", "Georgia", "Times New Roman", "Verdana", "Trebuchet MS", "Courier New"};
// The seven classic HTML font sizes in pixels, and the ones the tool bar offers.
constexpr const char *kHtmlSizes[] = {"10px", "13px", "16px", "18px", "24px", "32px", "48px"};
// Each entry pairs a text key with a size counted from 1, so the lookup subtracts one: sizeLarge
// is 4 and reads kHtmlSizes[3], "18px". The order is that of the size box's rows.
const QList<QPair<QString, int>> kSizes{{"sizeSmall", 1}, {"sizeNormal", 3}, {"sizeLarge", 4},
                                        {"sizeLarger", 5}, {"sizeXLarge", 6}, {"sizeHuge", 7}};

} // namespace

BodyEditor::BodyEditor(const Text &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_edit = new richtext::RichTextEditor;
    m_edit->setObjectName(QStringLiteral("composerBody"));
    // The translator is captured by reference, so it must live as long as the editor uses this
    // source.
    m_edit->setTextSource([&tr = text.translator()](QStringView key) { return tr(u"richtext", key); });
    m_edit->setPlaceholderText(m_text(u"bodyPlaceholder"));
    m_edit->installEventFilter(this);
    m_edit->document()->setDocumentMargin(8);
    column->addWidget(buildToolbar());
    column->addWidget(m_edit, 1);
    connect(m_edit, &QTextEdit::textChanged, this, &BodyEditor::changed);
    // Cancelling returns an empty text, the same as confirming an empty field, so callers need
    // only one test. It is a replaceable function, and insertLink copes with it being unset.
    askText = [this](const QString &label, const QString &preset) {
        bool ok = false;
        const QString value = QInputDialog::getText(this, m_text(u"insertLink"), label, QLineEdit::Normal, preset, &ok);
        return ok ? value : QString();
    };
}

QWidget *BodyEditor::buildToolbar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("composerToolbar"));
    // Two rows: the text's look, then the paragraph's and the insertions.
    auto *rows = new QVBoxLayout(bar);
    rows->setContentsMargins(6, 3, 6, 3);
    rows->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    rows->addLayout(row);
    // Both this helper and the tool helper below hold the variable row by reference. Pointing row
    // at a new layout further down is what sends the later buttons to the second line.
    auto combo = [&](const QString &name, const QString &tip, const QStringList &items) {
        auto *box = new QComboBox;
        box->setObjectName(name);
        box->setToolTip(tip);
        box->addItems(items);
        box->setStyleSheet(QStringLiteral("QComboBox { padding: 2px 18px 2px 6px; font-size: 12px; }"));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box->setMinimumWidth(72);
        row->addWidget(box);
        return box;
    };
    QComboBox *format = combo(QStringLiteral("formatBox"), m_text(u"format"),
                              {m_text(u"formatNormal"), m_text(u"heading1"), m_text(u"heading2"), m_text(u"heading3")});
    // The row number is the heading level: 0 is normal text and 1 to 3 are the headings, so the
    // items above must stay in this order. The activated signal comes only from the user's choice,
    // also when the same row is picked again.
    connect(format, &QComboBox::activated, this, [this](int index) { setBlockFormat(index); });
    QComboBox *font = combo(QStringLiteral("fontBox"), m_text(u"font"), kFonts);
    connect(font, &QComboBox::activated, this, [this](int index) {
        commands().setTextStyleAttr(QStringLiteral("fontFamily"), kFonts.at(index));
        m_edit->setFocus();
    });
    QStringList sizeNames;
    for (const auto &[key, size] : kSizes)
        sizeNames.append(m_text(key));
    QComboBox *size = combo(QStringLiteral("sizeBox"), m_text(u"size"), sizeNames);
    // Row 1 is sizeNormal, 16px. Setting it from code does not emit activated, so no size is
    // applied to the text.
    size->setCurrentIndex(1);
    connect(size, &QComboBox::activated, this, [this](int index) {
        commands().setFontSize(QLatin1String(kHtmlSizes[kSizes.at(index).second - 1]));
        m_edit->setFocus();
    });
    for (QComboBox *box : {format, font, size}) {
        // The filter sees the mouse press that opens the list, while the editor's selection can
        // still be saved. Click focus keeps the boxes out of the Tab order.
        box->installEventFilter(this);
        box->setFocusPolicy(Qt::ClickFocus);
    }
    // These buttons never take the focus, so a click normally leaves the selection alone. The
    // restore before the action covers the case where a selector had the focus, and matters for
    // actions such as insertLink that read the editor's cursor directly.
    auto tool = [&](const QString &icon, QStringView key, const QString &name, std::function<void()> run) {
        QToolButton *button = iconButton(icon, m_text(key), name);
        button->setIconSize({16, 16});
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, run] {
            restore();
            run();
            m_edit->setFocus();
        });
        row->addWidget(button);
        return button;
    };
    // The second text serves twice: as the translation key of the tip and as the name of the mark
    // to toggle. Renaming one therefore changes the other.
    const QList<std::tuple<QString, QString, QString>> marks{{"bold", "bold", "boldButton"},
                                                             {"italic", "italic", "italicButton"},
                                                             {"underline", "underline", "underlineButton"},
                                                             {"strikethrough", "strike", "strikeButton"}};
    for (const auto &[icon, key, name] : marks)
        tool(icon, key, name, [this, mark = key] { commands().toggleMark(mark); });
    tool(QStringLiteral("eraser"), u"clearFormat", QStringLiteral("clearFormatButton"), [this] { commands().clearFormatting(); });
    row->addStretch();
    row = new QHBoxLayout;
    row->setSpacing(1);
    rows->addLayout(row);
    tool(QStringLiteral("list"), u"bulletList", QStringLiteral("bulletButton"),
         [this] { commands().toggleList(QStringLiteral("bulletList")); });
    tool(QStringLiteral("list-ordered"), u"numberedList", QStringLiteral("numberedButton"),
         [this] { commands().toggleList(QStringLiteral("orderedList")); });
    tool(QStringLiteral("indent-increase"), u"indent", QStringLiteral("indentButton"), [this] { commands().indent(); });
    tool(QStringLiteral("indent-decrease"), u"outdent", QStringLiteral("outdentButton"), [this] { commands().outdent(); });
    const QList<std::tuple<QString, QString, QString, QString>> aligns{
        {"align-left", "alignLeft", "alignLeftButton", "left"},
        {"align-center", "alignCenter", "alignCenterButton", "center"},
        {"align-right", "alignRight", "alignRightButton", "right"},
        {"align-justify", "justify", "justifyButton", "justify"}};
    for (const auto &[icon, key, name, align] : aligns)
        tool(icon, key, name, [this, align] { commands().setTextAlign(align); });
    tool(QStringLiteral("pilcrow-right"), u"ltr", QStringLiteral("ltrButton"), [this] { setDirection(Qt::LeftToRight); });
    tool(QStringLiteral("pilcrow-left"), u"rtl", QStringLiteral("rtlButton"), [this] { setDirection(Qt::RightToLeft); });
    tool(QStringLiteral("link"), u"insertLink", QStringLiteral("linkButton"), [this] { insertLink(); });
    tool(QStringLiteral("table"), u"insertTable", QStringLiteral("tableButton"), [this] { insertTable(); });
    QToolButton *emoji = iconButton(QStringLiteral("smile"), m_text(u"insertEmoji"), QStringLiteral("emojiButton"));
    emoji->setIconSize({16, 16});
    emoji->setFocusPolicy(Qt::NoFocus);
    connect(emoji, &QToolButton::clicked, this, [this, emoji] {
        // The popup takes the focus from the editor, so the cursor is saved before it opens. The
        // menu is built anew on each click and deletes itself when closed.
        remember();
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("emojiGrid"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        auto *grid = new QWidget;
        auto *layout = new QGridLayout(grid);
        layout->setSpacing(2);
        const QStringList all = emojis();
        for (int i = 0; i < all.size(); ++i) {
            auto *cell = new QToolButton;
            cell->setText(all.at(i));
            cell->setObjectName(QStringLiteral("emoji-%1").arg(i));
            cell->setFixedSize(32, 32);
            cell->setStyleSheet(QStringLiteral("font-size: 18px;"));
            // The emoji is captured by value because the list is local to the outer handler. The
            // menu closes first, then the cursor goes back, so the emoji lands where the user was
            // writing.
            connect(cell, &QToolButton::clicked, this, [this, menu, e = all.at(i)] {
                menu->close();
                restore();
                insertEmoji(e);
            });
            // Ten cells to a line: number 23 goes to row 2, column 3.
            layout->addWidget(cell, i / 10, i % 10);
        }
        auto *action = new QWidgetAction(menu);
        action->setDefaultWidget(grid);
        menu->addAction(action);
        menu->popup(emoji->mapToGlobal(QPoint(0, emoji->height())));
    });
    row->addWidget(emoji);
    row->addStretch();
    return bar;
}

QStringList BodyEditor::emojis()
{
    // Single spaces separate the entries; a double one would produce an empty cell. The position
    // in the list also ends up in the cell's object name.
    return QStringLiteral("😀 😂 😊 😍 🥰 😎 🤔 😅 😢 😡 👍 👎 👏 🙏 🤝 💪 ✌️ 👋 🤞 🫶 ❤️ 🔥 ⭐ ✅ ❌ ⚠️ 💡 📝 📅 🔗 🎉 🏆 💼 📧 📎 🌍 🇫🇷 🇪🇺 🚀 💰")
        .split(u' ');
}

bool BodyEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A plain Tab types four no-break spaces, which HTML does not collapse as it does ordinary
        // ones. Returning true stops the editor from handling the key too; Tab with a modifier
        // passes through.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            m_edit->typeText(QString(4, QChar(0x00A0)));
            return true;
        }
    }
    if (watched != m_edit && event->type() == QEvent::MouseButtonPress)
        remember(); // a selector is opening: keep the selection to apply its choice to
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        remember();
    return QWidget::eventFilter(watched, event);
}

// The copy stays attached to the document, and Qt moves it along when text before it changes.
void BodyEditor::remember() { m_saved = m_edit->textCursor(); }

// Tool bar actions should reach the editor's commands through here, so that they apply to the
// remembered selection rather than to wherever the cursor is now.
richtext::EditorCommands &BodyEditor::commands()
{
    restore();
    return m_edit->commands();
}

void BodyEditor::restore()
{
    // Only a selector that took the focus needs the selection back.
    if (m_edit->hasFocus() || m_saved.isNull() || m_saved.document() != m_edit->document())
        return;
    // Taking the cursor out of m_saved makes it good for one use, so an old selection cannot
    // return later.
    m_edit->setTextCursor(std::exchange(m_saved, QTextCursor()));
}

void BodyEditor::setBlockFormat(int heading)
{
    heading > 0 ? commands().setHeading(heading) : commands().setParagraph();
    m_edit->setFocus();
}

void BodyEditor::setDirection(Qt::LayoutDirection direction)
{
    // The tree has no direction of its own: a right-to-left paragraph is one aligned right,
    // and its letters order themselves as they are typed.
    commands().setTextAlign(direction == Qt::RightToLeft ? QStringLiteral("right") : QStringLiteral("left"));
    // The cursor is read after the alignment command, which has already put the selection back, so
    // both changes meet the same paragraphs. Merging sets the direction alone and keeps the rest
    // of each paragraph's format.
    QTextCursor cursor = m_edit->textCursor();
    QTextBlockFormat block;
    block.setLayoutDirection(direction);
    cursor.mergeBlockFormat(block);
}

void BodyEditor::insertLink()
{
    // Copied before the dialogs open, because they take the focus and the label must still go to
    // this place.
    QTextCursor cursor = m_edit->textCursor();
    const QString url = askText ? askText(m_text(u"linkUrl"), QStringLiteral("https://")).trimmed() : QString();
    // Covers a cancelled dialog, a blank entry and the preset left as it was.
    if (url.isEmpty() || url == QLatin1String("https://"))
        return;
    // Only addresses the reader would open: the web, mail and telephone.
    if (!frame::LinkOpener::isExternal(QUrl(url))) {
        if (warn)
            warn(m_text(u"linkRefused"));
        return;
    }
    QString label = cursor.selectedText();
    // With nothing selected the link needs text of its own. The address is offered as the label
    // and is also used when the answer is empty or cancelled.
    if (label.isEmpty()) {
        label = askText ? askText(m_text(u"linkText"), url) : url;
        if (label.isEmpty())
            label = url;
        m_edit->setTextCursor(cursor);
        m_edit->typeText(label);
        QTextCursor typed = m_edit->textCursor();
        // Selects the label just typed so that the link mark has text to cover: for "Docs" the
        // cursor goes four places left with its anchor kept at the end.
        typed.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(label.size()));
        m_edit->setTextCursor(typed);
    }
    // Uses the editor's commands directly. The commands() of this class might restore the
    // selection saved when the dialog opened and replace the one made above.
    m_edit->commands().setMark(QStringLiteral("link"), {{QStringLiteral("href"), url}});
    QTextCursor after = m_edit->textCursor();
    // If the link stayed selected, the next key typed would replace it.
    after.clearSelection();
    m_edit->setTextCursor(after);
}

void BodyEditor::insertTable() { commands().insertTable(3, 3, false); }

void BodyEditor::insertEmoji(const QString &emoji) { m_edit->typeText(emoji); }

// An empty body gives an empty string instead of the markup of a blank document, so callers can
// test the text itself.
QString BodyEditor::html() const { return isEmpty() ? QString() : documentHtml(*m_edit->document()); }

void BodyEditor::setHtml(const QString &html)
{
    // Bodies that come from other messages (forwarding) are made safe before editing.
    m_edit->setTree(richtext::parseHtml(htmlsafe::sanitize(html)));
}

bool BodyEditor::isEmpty() const
{
    const QTextDocument *doc = m_edit->document();
    // White space alone counts as empty, including the no-break spaces a Tab types. A table or an
    // image counts as content even without text, otherwise html() would drop a table whose cells
    // are still blank. The HTML is generated only when the cheaper text test finds nothing.
    return doc->isEmpty() || (doc->toPlainText().trimmed().isEmpty() && doc->toHtml().count(QLatin1String("<table")) == 0
                              && !doc->toHtml().contains(QLatin1String("<img")));
}

} // namespace mail
