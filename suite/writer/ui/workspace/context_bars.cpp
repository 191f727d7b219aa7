#include "context_bars.h"

#include "suite/frame/ui/widgets/icons.h"
#include "suite/writer/ui/editor/editor_commands.h"
#include "suite/writer/ui/editor/writer_editor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace writer {
namespace {

QToolButton *flat(const QString &text, const QString &tip = {})
{
    auto *b = new QToolButton;
    b->setText(text);
    b->setToolTip(tip.isEmpty() ? text : tip);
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
    p.drawEllipse(QRectF(1, 1, 12, 12));
    return QIcon(pixmap);
}

} // namespace

TableToolbar::TableToolbar(WriterEditor *editor, QWidget *parent) : QFrame(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerTableToolbar"));
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 3, 16, 3);
    row->setSpacing(2);
    using E = EditorCommands::TableEdit;
    const QList<std::pair<QString, E>> edits{
        {QStringLiteral("+ Ligne après"), E::RowAfter},      {QStringLiteral("+ Ligne avant"), E::RowBefore},
        {QStringLiteral("− Ligne"), E::DeleteRow},           {QStringLiteral("+ Colonne après"), E::ColumnAfter},
        {QStringLiteral("+ Colonne avant"), E::ColumnBefore}, {QStringLiteral("− Colonne"), E::DeleteColumn},
        {QStringLiteral("Fusionner"), E::Merge},             {QStringLiteral("Diviser"), E::Split},
        {QStringLiteral("Supprimer le tableau"), E::DeleteTable}};
    for (const auto &[label, edit] : edits) {
        QToolButton *b = flat(label);
        const E e = edit;
        connect(b, &QToolButton::clicked, this, [this, e] {
            m_editor->commands().editTable(e);
            follow();
        });
        row->addWidget(b);
    }
    row->addStretch();
    connect(editor, &QTextEdit::cursorPositionChanged, this, &TableToolbar::follow);
    hide();
}

void TableToolbar::follow() { setVisible(m_editor->commands().inTable() && !m_editor->isReadOnly()); }

BubbleMenu::BubbleMenu(WriterEditor *editor, QWidget *parent) : QFrame(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerBubbleMenu"));
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(1);
    const QList<std::tuple<QString, QString, QString>> marks{
        {QStringLiteral("bold"), QStringLiteral("bold"), QStringLiteral("Gras")},
        {QStringLiteral("italic"), QStringLiteral("italic"), QStringLiteral("Italique")},
        {QStringLiteral("underline"), QStringLiteral("underline"), QStringLiteral("Souligné")},
        {QStringLiteral("strike"), QStringLiteral("strikethrough"), QStringLiteral("Barré")}};
    for (const auto &[type, icon, title] : marks) {
        QToolButton *b = flat({}, title);
        b->setIcon(icons::icon(icon));
        const QString t = type;
        connect(b, &QToolButton::clicked, this, [this, t] { m_editor->commands().toggleMark(t); });
        row->addWidget(b);
    }
    const QList<std::pair<QString, QString>> texts{{QStringLiteral("Noir"), QStringLiteral("#000000")},  {QStringLiteral("Rouge"), QStringLiteral("#DC2626")},
                                                   {QStringLiteral("Orange"), QStringLiteral("#EA580C")}, {QStringLiteral("Vert"), QStringLiteral("#16A34A")},
                                                   {QStringLiteral("Bleu"), QStringLiteral("#2563EB")},   {QStringLiteral("Violet"), QStringLiteral("#7C3AED")},
                                                   {QStringLiteral("Rose"), QStringLiteral("#DB2777")}};
    for (const auto &[name, colour] : texts) {
        QToolButton *b = flat({}, QStringLiteral("Texte ") + name);
        b->setIcon(dot(colour));
        const QString c = colour;
        connect(b, &QToolButton::clicked, this, [this, c] { m_editor->commands().setTextStyleAttr(QStringLiteral("color"), c); });
        row->addWidget(b);
    }
    const QList<std::pair<QString, QString>> highlights{{QStringLiteral("Jaune"), QStringLiteral("#FEF08A")}, {QStringLiteral("Vert"), QStringLiteral("#BBF7D0")},
                                                        {QStringLiteral("Bleu"), QStringLiteral("#BAE6FD")},  {QStringLiteral("Rose"), QStringLiteral("#FBCFE8")},
                                                        {QStringLiteral("Violet"), QStringLiteral("#E9D5FF")}, {QStringLiteral("Orange"), QStringLiteral("#FED7AA")}};
    for (const auto &[name, colour] : highlights) {
        QToolButton *b = flat({}, QStringLiteral("Surligner ") + name);
        b->setIcon(dot(colour));
        const QString c = colour;
        connect(b, &QToolButton::clicked, this, [this, c] {
            m_editor->commands().setMark(QStringLiteral("highlight"), {{QStringLiteral("color"), c}});
        });
        row->addWidget(b);
    }
    QToolButton *ai = flat({}, QStringLiteral("Assistant IA (Mistral) — Bientôt"));
    ai->setIcon(icons::icon(QStringLiteral("sparkles")));
    ai->setEnabled(false);
    QToolButton *comment = flat({}, QStringLiteral("Ajouter un commentaire — Bientôt"));
    comment->setIcon(icons::icon(QStringLiteral("message-square-plus")));
    comment->setEnabled(false);
    QToolButton *clear = flat({}, QStringLiteral("Effacer la mise en forme"));
    clear->setIcon(icons::icon(QStringLiteral("remove-formatting")));
    connect(clear, &QToolButton::clicked, this, [this] { m_editor->commands().clearFormatting(); });
    row->addWidget(ai);
    row->addWidget(comment);
    row->addWidget(clear);
    setDark(false);
    hide();
}

void BubbleMenu::setDark(bool dark)
{
    setStyleSheet(QStringLiteral("#writerBubbleMenu { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                 "QToolButton { border: none; border-radius: 6px; padding: 3px; } QToolButton:hover { background: %3; }")
                      .arg(dark ? QStringLiteral("#1e293b") : QStringLiteral("#ffffff"), dark ? QStringLiteral("#334155") : QStringLiteral("#e2e8f0"),
                           dark ? QStringLiteral("#334155") : QStringLiteral("#f1f5f9")));
}

} // namespace writer
