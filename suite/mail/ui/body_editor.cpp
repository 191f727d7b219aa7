#include "body_editor.h"

#include "body_html.h"
#include "suite/common/html/html_sanitizer.h"
#include "suite/frame/ui/shell/link_opener.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

const QStringList kFonts{"Arial", "Georgia", "Times New Roman", "Verdana", "Trebuchet MS", "Courier New"};
// The seven classic HTML font sizes in pixels, and the ones the tool bar offers.
constexpr int kHtmlSizes[] = {10, 13, 16, 18, 24, 32, 48};
const QList<QPair<QString, int>> kSizes{{"sizeSmall", 1}, {"sizeNormal", 3}, {"sizeLarge", 4},
                                        {"sizeLarger", 5}, {"sizeXLarge", 6}, {"sizeHuge", 7}};

} // namespace

BodyEditor::BodyEditor(const mailui::Text &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_edit = new QTextEdit;
    m_edit->setObjectName(QStringLiteral("composerBody"));
    m_edit->setPlaceholderText(m_text(u"bodyPlaceholder"));
    m_edit->setAcceptRichText(true);
    m_edit->installEventFilter(this);
    m_edit->document()->setDocumentMargin(8);
    column->addWidget(buildToolbar());
    column->addWidget(m_edit, 1);
    connect(m_edit, &QTextEdit::textChanged, this, &BodyEditor::changed);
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
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(1);
    auto combo = [&](const QString &name, const QString &tip, const QStringList &items) {
        auto *box = new QComboBox;
        box->setObjectName(name);
        box->setToolTip(tip);
        box->addItems(items);
        box->setStyleSheet(QStringLiteral("QComboBox { padding: 2px 18px 2px 6px; font-size: 12px; }"));
        row->addWidget(box);
        return box;
    };
    QComboBox *format = combo(QStringLiteral("formatBox"), m_text(u"format"),
                              {m_text(u"formatNormal"), m_text(u"heading1"), m_text(u"heading2"), m_text(u"heading3")});
    connect(format, &QComboBox::activated, this, [this](int index) { setBlockFormat(index); });
    QComboBox *font = combo(QStringLiteral("fontBox"), m_text(u"font"), kFonts);
    connect(font, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat f;
        f.setFontFamilies({kFonts.at(index)});
        mergeFormat(f);
    });
    QStringList sizeNames;
    for (const auto &[key, size] : kSizes)
        sizeNames.append(m_text(key));
    QComboBox *size = combo(QStringLiteral("sizeBox"), m_text(u"size"), sizeNames);
    size->setCurrentIndex(1);
    connect(size, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat f;
        f.setProperty(QTextFormat::FontPixelSize, kHtmlSizes[kSizes.at(index).second - 1]);
        mergeFormat(f);
    });
    for (QComboBox *box : {format, font, size}) {
        box->installEventFilter(this);
        box->setFocusPolicy(Qt::ClickFocus);
    }
    auto tool = [&](const QString &icon, QStringView key, const QString &name, std::function<void()> run) {
        QToolButton *button = mailui::iconButton(icon, m_text(key), name);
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
    tool(QStringLiteral("bold"), u"bold", QStringLiteral("boldButton"), [this] {
        QTextCharFormat f;
        f.setFontWeight(m_edit->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
        mergeFormat(f);
    });
    tool(QStringLiteral("italic"), u"italic", QStringLiteral("italicButton"), [this] {
        QTextCharFormat f;
        f.setFontItalic(!m_edit->fontItalic());
        mergeFormat(f);
    });
    tool(QStringLiteral("underline"), u"underline", QStringLiteral("underlineButton"), [this] {
        QTextCharFormat f;
        f.setFontUnderline(!m_edit->fontUnderline());
        mergeFormat(f);
    });
    tool(QStringLiteral("strikethrough"), u"strike", QStringLiteral("strikeButton"), [this] {
        QTextCharFormat f;
        f.setFontStrikeOut(!m_edit->currentCharFormat().fontStrikeOut());
        mergeFormat(f);
    });
    tool(QStringLiteral("eraser"), u"clearFormat", QStringLiteral("clearFormatButton"), [this] {
        QTextCursor cursor = m_edit->textCursor();
        cursor.setCharFormat(QTextCharFormat());
        m_edit->setCurrentCharFormat(QTextCharFormat());
    });
    tool(QStringLiteral("list"), u"bulletList", QStringLiteral("bulletButton"),
         [this] { m_edit->textCursor().createList(QTextListFormat::ListDisc); });
    tool(QStringLiteral("list-ordered"), u"numberedList", QStringLiteral("numberedButton"),
         [this] { m_edit->textCursor().createList(QTextListFormat::ListDecimal); });
    auto indent = [this](int step) {
        QTextCursor cursor = m_edit->textCursor();
        QTextBlockFormat f = cursor.blockFormat();
        f.setIndent(std::max(0, f.indent() + step));
        cursor.setBlockFormat(f);
    };
    tool(QStringLiteral("indent-increase"), u"indent", QStringLiteral("indentButton"), [indent] { indent(1); });
    tool(QStringLiteral("indent-decrease"), u"outdent", QStringLiteral("outdentButton"), [indent] { indent(-1); });
    const QList<std::tuple<QString, QString, QString, Qt::Alignment>> aligns{
        {"align-left", "alignLeft", "alignLeftButton", Qt::AlignLeft},
        {"align-center", "alignCenter", "alignCenterButton", Qt::AlignHCenter},
        {"align-right", "alignRight", "alignRightButton", Qt::AlignRight},
        {"align-justify", "justify", "justifyButton", Qt::AlignJustify}};
    for (const auto &[icon, key, name, alignment] : aligns)
        tool(icon, key, name, [this, alignment] { m_edit->setAlignment(alignment | Qt::AlignAbsolute); });
    tool(QStringLiteral("pilcrow-right"), u"ltr", QStringLiteral("ltrButton"), [this] { setDirection(Qt::LeftToRight); });
    tool(QStringLiteral("pilcrow-left"), u"rtl", QStringLiteral("rtlButton"), [this] { setDirection(Qt::RightToLeft); });
    tool(QStringLiteral("link"), u"insertLink", QStringLiteral("linkButton"), [this] { insertLink(); });
    tool(QStringLiteral("table"), u"insertTable", QStringLiteral("tableButton"), [this] { insertTable(); });
    QToolButton *emoji = mailui::iconButton(QStringLiteral("smile"), m_text(u"insertEmoji"), QStringLiteral("emojiButton"));
    emoji->setIconSize({16, 16});
    emoji->setFocusPolicy(Qt::NoFocus);
    connect(emoji, &QToolButton::clicked, this, [this, emoji] {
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
            connect(cell, &QToolButton::clicked, this, [this, menu, e = all.at(i)] {
                menu->close();
                restore();
                insertEmoji(e);
            });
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
    return QStringLiteral("😀 😂 😊 😍 🥰 😎 🤔 😅 😢 😡 👍 👎 👏 🙏 🤝 💪 ✌️ 👋 🤞 🫶 ❤️ 🔥 ⭐ ✅ ❌ ⚠️ 💡 📝 📅 🔗 🎉 🏆 💼 📧 📎 🌍 🇫🇷 🇪🇺 🚀 💰")
        .split(u' ');
}

bool BodyEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            m_edit->insertPlainText(QString(4, QChar(0x00A0)));
            return true;
        }
    }
    if (watched != m_edit && event->type() == QEvent::MouseButtonPress)
        remember(); // a selector is opening: keep the selection to apply its choice to
    if (watched == m_edit && event->type() == QEvent::FocusOut)
        remember();
    return QWidget::eventFilter(watched, event);
}

void BodyEditor::remember() { m_saved = m_edit->textCursor(); }

void BodyEditor::restore()
{
    if (!m_saved.isNull() && m_saved.document() == m_edit->document())
        m_edit->setTextCursor(m_saved);
}

void BodyEditor::mergeFormat(const QTextCharFormat &format)
{
    restore();
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    m_edit->mergeCurrentCharFormat(format);
    m_edit->setFocus();
}

void BodyEditor::setBlockFormat(int heading)
{
    restore();
    QTextCursor cursor = m_edit->textCursor();
    QTextBlockFormat block = cursor.blockFormat();
    block.setHeadingLevel(heading);
    cursor.setBlockFormat(block);
    QTextCharFormat chars;
    static constexpr int sizes[] = {14, 26, 21, 17};
    chars.setProperty(QTextFormat::FontPixelSize, sizes[std::clamp(heading, 0, 3)]);
    chars.setFontWeight(heading > 0 ? QFont::Bold : QFont::Normal);
    QTextCursor whole = cursor;
    whole.select(QTextCursor::BlockUnderCursor);
    whole.mergeCharFormat(chars);
    m_edit->mergeCurrentCharFormat(chars);
    m_edit->setFocus();
}

void BodyEditor::setDirection(Qt::LayoutDirection direction)
{
    QTextCursor cursor = m_edit->textCursor();
    QTextBlockFormat block = cursor.blockFormat();
    block.setLayoutDirection(direction);
    block.setAlignment((direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
    cursor.setBlockFormat(block);
}

void BodyEditor::insertLink()
{
    QTextCursor cursor = m_edit->textCursor();
    const QString url = askText ? askText(m_text(u"linkUrl"), QStringLiteral("https://")).trimmed() : QString();
    if (url.isEmpty() || url == QLatin1String("https://"))
        return;
    // Only addresses the reader would open: the web, mail and telephone.
    if (!LinkOpener::isExternal(QUrl(url))) {
        if (warn)
            warn(m_text(u"linkRefused"));
        return;
    }
    QString label = cursor.selectedText();
    if (label.isEmpty()) {
        label = askText ? askText(m_text(u"linkText"), url) : url;
        if (label.isEmpty())
            label = url;
    }
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(url);
    link.setForeground(QColor(0x25, 0x63, 0xeb));
    link.setFontUnderline(true);
    cursor.insertText(label, link);
    m_edit->setTextCursor(cursor);
    m_edit->setCurrentCharFormat(QTextCharFormat());
}

void BodyEditor::insertTable()
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.insertBlock();
    QTextTableFormat table;
    table.setBorderCollapse(true);
    table.setBorder(1);
    table.setBorderBrush(QColor(0xcb, 0xd5, 0xe1));
    table.setCellPadding(6);
    table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    table.setColumnWidthConstraints(QList<QTextLength>(3, QTextLength(QTextLength::PercentageLength, 33.3)));
    cursor.insertTable(3, 3, table);
    m_edit->setTextCursor(cursor);
}

void BodyEditor::insertEmoji(const QString &emoji) { m_edit->textCursor().insertText(emoji); }

QString BodyEditor::html() const { return isEmpty() ? QString() : mailui::documentHtml(*m_edit->document()); }

void BodyEditor::setHtml(const QString &html)
{
    // Bodies that come from other messages (forwarding) are made safe before editing.
    m_edit->setHtml(htmlsafe::sanitize(html));
}

bool BodyEditor::isEmpty() const
{
    const QTextDocument *doc = m_edit->document();
    return doc->isEmpty() || (doc->toPlainText().trimmed().isEmpty() && doc->toHtml().count(QLatin1String("<table")) == 0
                              && !doc->toHtml().contains(QLatin1String("<img")));
}
