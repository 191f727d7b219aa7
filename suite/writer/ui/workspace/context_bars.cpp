/*
 * Two tool strips that act on the rich text editor: one for editing tables, one for formatting
 * selected text. Their buttons are built from small tables of label and value, and a click goes
 * straight to the editor's commands. The table strip shows and hides itself by following the
 * cursor, while the formatting strip starts hidden and leaves showing and theming to its owner.
 * Labels are translated once, during construction, so new words need new strips.
 */
#include "context_bars.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/frame/ui/widgets/icons.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace writer {

using richtext::EditorCommands;
using richtext::RichTextEditor;
namespace {

// Without a tip the text doubles as one. Icon buttons pass an empty text and need a tip of their
// own, as nothing else names them.
QToolButton *flat(const QString &text, const QString &tip = {})
{
    auto *b = new QToolButton;
    b->setText(text);
    b->setToolTip(tip.isEmpty() ? text : tip);
    // Clicking must not take the focus from the editor, whose cursor and selection the command is
    // about to use.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

QIcon dot(const QString &colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 0, 40));
    p.setBrush(QColor::fromString(colour));
    // The 12-pixel circle leaves one pixel free on each side of the 14-pixel image, so the outline
    // and its smoothing are not cut off.
    p.drawEllipse(QRectF(1, 1, 12, 12));
    return QIcon(pixmap);
}

} // namespace

TableToolbar::TableToolbar(RichTextEditor *editor, QWidget *parent) : QFrame(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerTableToolbar"));
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 3, 16, 3);
    row->setSpacing(2);
    using E = EditorCommands::TableEdit;
    // Order here is the order of the buttons in the strip; each label is paired with the edit that
    // its click hands to editTable().
    const QList<std::pair<QString, E>> edits{
        {wt(u"rowAfter"), E::RowAfter},      {wt(u"rowBefore"), E::RowBefore},
        {wt(u"rowDelete"), E::DeleteRow},           {wt(u"columnAfter"), E::ColumnAfter},
        {wt(u"columnBefore"), E::ColumnBefore}, {wt(u"columnDelete"), E::DeleteColumn},
        {wt(u"mergeCells"), E::Merge},             {wt(u"splitCell"), E::Split},
        {wt(u"deleteTable"), E::DeleteTable}};
    for (const auto &[label, edit] : edits) {
        QToolButton *b = flat(label);
        // The value is copied to a plain variable because a lambda cannot capture a structured
        // binding before C++20. The loops below do the same.
        const E e = edit;
        connect(b, &QToolButton::clicked, this, [this, e] {
            m_editor->commands().editTable(e);
            // Called directly and not just through the cursor signal, so the strip is right after
            // an edit such as deleting the table, even if no cursor move is reported.
            follow();
        });
        row->addWidget(b);
    }
    row->addStretch();
    connect(editor, &QTextEdit::cursorPositionChanged, this, &TableToolbar::follow);
    hide();
}

// Runs on each cursor move: the strip appears when the cursor enters a table of an editable
// document and goes when it leaves.
void TableToolbar::follow() { setVisible(m_editor->commands().inTable() && !m_editor->isReadOnly()); }

BubbleMenu::BubbleMenu(RichTextEditor *editor, QWidget *parent) : QFrame(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerBubbleMenu"));
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(1);
    // Each entry is mark type, icon name and tooltip. The first two are separate because they can
    // differ: the mark "strike" uses the icon "strikethrough".
    const QList<std::tuple<QString, QString, QString>> marks{
        {QStringLiteral("bold"), QStringLiteral("bold"), wt(u"bold")},
        {QStringLiteral("italic"), QStringLiteral("italic"), wt(u"italic")},
        {QStringLiteral("underline"), QStringLiteral("underline"), wt(u"underline")},
        {QStringLiteral("strike"), QStringLiteral("strikethrough"), wt(u"strike")}};
    for (const auto &[type, icon, title] : marks) {
        QToolButton *b = flat({}, title);
        b->setIcon(frame::icons::icon(icon));
        const QString t = type;
        connect(b, &QToolButton::clicked, this, [this, t] { m_editor->commands().toggleMark(t); });
        row->addWidget(b);
    }
    const QList<std::pair<QString, QString>> texts{{wt(u"colourBlack"), QStringLiteral("#000000")},  {wt(u"colourRed"), QStringLiteral("#DC2626")},
                                                   {wt(u"colourOrange"), QStringLiteral("#EA580C")}, {wt(u"colourGreen"), QStringLiteral("#16A34A")},
                                                   {wt(u"colourBlue"), QStringLiteral("#2563EB")},   {wt(u"colourPurple"), QStringLiteral("#7C3AED")},
                                                   {wt(u"colourPink"), QStringLiteral("#DB2777")}};
    // The tooltip is a translated template with the colour's name filled in, so word order can
    // vary between languages.
    for (const auto &[name, colour] : texts) {
        QToolButton *b = flat({}, wt(u"textColourNamed", {{QStringLiteral("name"), name}}));
        b->setIcon(dot(colour));
        const QString c = colour;
        // Text colour is an attribute of the text style, whereas a highlight, further down, is a
        // mark of its own with the colour as its attribute. Hence the two different commands.
        connect(b, &QToolButton::clicked, this, [this, c] { m_editor->commands().setTextStyleAttr(QStringLiteral("color"), c); });
        row->addWidget(b);
    }
    // These are pale tints, unlike the strong text colours above, although several share the same
    // translated names.
    const QList<std::pair<QString, QString>> highlights{{wt(u"colourYellow"), QStringLiteral("#FEF08A")}, {wt(u"colourGreen"), QStringLiteral("#BBF7D0")},
                                                        {wt(u"colourBlue"), QStringLiteral("#BAE6FD")},  {wt(u"colourPink"), QStringLiteral("#FBCFE8")},
                                                        {wt(u"colourPurple"), QStringLiteral("#E9D5FF")}, {wt(u"colourOrange"), QStringLiteral("#FED7AA")}};
    for (const auto &[name, colour] : highlights) {
        QToolButton *b = flat({}, wt(u"highlightNamed", {{QStringLiteral("name"), name}}));
        b->setIcon(dot(colour));
        const QString c = colour;
        connect(b, &QToolButton::clicked, this, [this, c] {
            m_editor->commands().setMark(QStringLiteral("highlight"), {{QStringLiteral("color"), c}});
        });
        row->addWidget(b);
    }
    QToolButton *ai = flat({}, soonText(wt(u"aiAssistant")));
    ai->setIcon(frame::icons::icon(QStringLiteral("sparkles")));
    ai->setEnabled(false);
    QToolButton *comment = flat({}, wt(u"addComment"));
    comment->setObjectName(QStringLiteral("writerBubbleComment"));
    comment->setIcon(frame::icons::icon(QStringLiteral("message-square-plus")));
    // The strip knows nothing of comments; it passes the click on as a signal for its owner to
    // handle.
    connect(comment, &QToolButton::clicked, this, &BubbleMenu::commentRequested);
    QToolButton *clear = flat({}, wt(u"clearFormatting"));
    clear->setIcon(frame::icons::icon(QStringLiteral("remove-formatting")));
    connect(clear, &QToolButton::clicked, this, [this] { m_editor->commands().clearFormatting(); });
    row->addWidget(ai);
    row->addWidget(comment);
    row->addWidget(clear);
    // Gives the strip its light look from the start; the owner calls setDark() again when the
    // theme differs.
    setDark(false);
    hide();
}

void BubbleMenu::setDark(bool dark)
{
    // The first rule matches the object name set in the constructor, so both must change together.
    // The button rules reach the child buttons because a style sheet also applies to a widget's
    // children.
    setStyleSheet(QStringLiteral("#writerBubbleMenu { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                 "QToolButton { border: none; border-radius: 6px; padding: 3px; } QToolButton:hover { background: %3; }")
                      .arg(dark ? QStringLiteral("#1e293b") : QStringLiteral("#ffffff"), dark ? QStringLiteral("#334155") : QStringLiteral("#e2e8f0"),
                           dark ? QStringLiteral("#334155") : QStringLiteral("#f1f5f9")));
}

} // namespace writer
