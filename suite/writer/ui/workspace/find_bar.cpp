#include "find_bar.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/frame/ui/widgets/icons.h"
#include "suite/common/richtext/editor/rich_text_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>

namespace writer {

using richtext::RichTextEditor;

FindBar::FindBar(RichTextEditor *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerFindBar"));
    setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(8);
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("search"), 16));
    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("writerFindField"));
    m_find->setPlaceholderText(wt(u"findPlaceholder"));
    m_find->setFixedWidth(220);
    auto *next = new QPushButton(wt(u"findNext"));
    m_replaceRow = new QWidget;
    auto *replaceRow = new QHBoxLayout(m_replaceRow);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    m_replace = new QLineEdit;
    m_replace->setObjectName(QStringLiteral("writerReplaceField"));
    m_replace->setPlaceholderText(wt(u"replacePlaceholder"));
    m_replace->setFixedWidth(200);
    auto *one = new QPushButton(wt(u"replace"));
    auto *all = new QPushButton(wt(u"replaceAll"));
    all->setObjectName(QStringLiteral("writerReplaceAll"));
    replaceRow->addWidget(m_replace);
    replaceRow->addWidget(one);
    replaceRow->addWidget(all);
    m_status = new QLabel;
    m_status->setProperty("role", "muted");
    auto *close = new QToolButton;
    close->setIcon(frame::icons::icon(QStringLiteral("x")));
    close->setAutoRaise(true);
    close->setToolTip(wt(u"close"));
    row->addWidget(icon);
    row->addWidget(m_find);
    row->addWidget(next);
    row->addWidget(m_replaceRow);
    row->addWidget(m_status);
    row->addStretch();
    row->addWidget(close);
    connect(m_find, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(one, &QPushButton::clicked, this, &FindBar::replaceCurrent);
    connect(all, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        m_editor->setFocus();
    });
    hide();
}

void FindBar::open(bool replace)
{
    m_replaceRow->setVisible(replace);
    m_status->clear();
    show();
    const QString selected = m_editor->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_find->setText(selected);
    m_find->setFocus();
    m_find->selectAll();
}

bool FindBar::findNext()
{
    const QString needle = m_find->text();
    if (needle.isEmpty())
        return false;
    QTextCursor found = m_editor->document()->find(needle, m_editor->textCursor());
    if (found.isNull())
        found = m_editor->document()->find(needle, 0);
    m_status->setText(found.isNull() ? wt(u"noMatch") : QString());
    if (found.isNull())
        return false;
    m_editor->setTextCursor(found);
    return true;
}

bool FindBar::replaceCurrent()
{
    if (m_editor->isReadOnly())
        return false;
    const QTextCursor current = m_editor->textCursor();
    if (current.selectedText().compare(m_find->text(), Qt::CaseInsensitive) != 0 || m_find->text().isEmpty())
        return findNext();
    QTextCursor step = m_editor->beginStep(false);
    step.insertText(m_replace->text());
    m_editor->endStep(step);
    findNext();
    return true;
}

int FindBar::replaceAll()
{
    const QString needle = m_find->text();
    if (needle.isEmpty() || m_editor->isReadOnly())
        return 0;
    int count = 0;
    QTextCursor step = m_editor->beginStep(false);
    QTextCursor found = m_editor->document()->find(needle, 0);
    while (!found.isNull()) {
        found.insertText(m_replace->text());
        ++count;
        found = m_editor->document()->find(needle, found);
    }
    m_editor->endStep(step);
    m_status->setText(wt(u"replacements", {{QStringLiteral("n"), count}}));
    return count;
}

} // namespace writer
