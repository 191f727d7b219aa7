/*
 * Builds the floating find and replace card and runs its searches against the editor's document. A
 * change to the search text or the case button goes through restart(), which selects the first
 * match; the arrows and Return go through step(), which moves on and wraps round. Both lean on
 * recompute(), since matches are plain document positions that an edit makes stale. m_matches and
 * m_current are the shared state, with -1 as the index when nothing matches, and updateControls()
 * shows them. floatOver() has to be called before the card can be placed.
 */
#include "find_bar.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/frame/ui/widgets/icons.h"
#include "suite/common/richtext/editor/rich_text_editor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {

using richtext::RichTextEditor;

namespace {

// No parent is given here: the layout the button joins hands it to the bar.
QToolButton *iconButton(const QString &icon, const char *name)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setIcon(frame::icons::icon(icon));
    b->setAutoRaise(true);
    return b;
}

} // namespace

FindBar::FindBar(RichTextEditor *editor, QWidget *parent) : QFrame(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerFindBar"));
    setProperty("role", "card");
    setFixedWidth(400);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 8, 10);
    column->setSpacing(6);

    auto *head = new QHBoxLayout;
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("writerFindTitle"));
    m_title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_toggle = iconButton(QStringLiteral("chevron-down"), "writerFindToggle");
    m_close = iconButton(QStringLiteral("x"), "writerFindClose");
    head->addWidget(m_title);
    head->addStretch();
    head->addWidget(m_toggle);
    head->addWidget(m_close);
    column->addLayout(head);

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(4);
    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("writerFindField"));
    m_find->setClearButtonEnabled(true);
    m_counter = new QLabel;
    m_counter->setObjectName(QStringLiteral("writerFindCounter"));
    m_counter->setProperty("role", "muted");
    m_matchCase = new QToolButton;
    m_matchCase->setObjectName(QStringLiteral("writerFindCase"));
    m_matchCase->setText(QStringLiteral("Aa"));
    m_matchCase->setCheckable(true);
    m_matchCase->setAutoRaise(true);
    m_previous = iconButton(QStringLiteral("chevron-up"), "writerFindPrevious");
    m_next = iconButton(QStringLiteral("chevron-down"), "writerFindNext");
    searchRow->addWidget(m_find, 1);
    searchRow->addWidget(m_counter);
    searchRow->addWidget(m_matchCase);
    searchRow->addWidget(m_previous);
    searchRow->addWidget(m_next);
    column->addLayout(searchRow);

    m_replaceRow = new QWidget;
    auto *replaceRow = new QHBoxLayout(m_replaceRow);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    replaceRow->setSpacing(4);
    m_replace = new QLineEdit;
    m_replace->setObjectName(QStringLiteral("writerReplaceField"));
    m_replaceOne = new QPushButton;
    m_replaceOne->setObjectName(QStringLiteral("writerReplaceOne"));
    m_replaceAll = new QPushButton;
    m_replaceAll->setObjectName(QStringLiteral("writerReplaceAll"));
    replaceRow->addWidget(m_replace, 1);
    replaceRow->addWidget(m_replaceOne);
    replaceRow->addWidget(m_replaceAll);
    column->addWidget(m_replaceRow);

    // The filter sees Escape and Return before the line edits do, so the fields need no subclass
    // of their own.
    m_find->installEventFilter(this);
    m_replace->installEventFilter(this);
    connect(m_find, &QLineEdit::textChanged, this, &FindBar::restart);
    connect(m_matchCase, &QToolButton::toggled, this, &FindBar::restart);
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_replaceOne, &QPushButton::clicked, this, &FindBar::replaceCurrent);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindBar::replaceAll);
    // isHidden() reads the row's own flag; isVisible() would also be false whenever the bar itself
    // is hidden.
    connect(m_toggle, &QToolButton::clicked, this, [this] { setReplaceShown(m_replaceRow->isHidden()); });
    connect(m_close, &QToolButton::clicked, this, &FindBar::close);
    refreshTexts();
    setReplaceShown(false);
    hide();
}

// Can be called again to reload the texts. The row's present state is passed back to
// setReplaceShown() because the title and the toggle's tooltip depend on it, and updateControls()
// rewrites the no-match text.
void FindBar::refreshTexts()
{
    m_find->setPlaceholderText(wt(u"findPlaceholder"));
    m_replace->setPlaceholderText(wt(u"replacePlaceholder"));
    m_matchCase->setToolTip(wt(u"matchCase"));
    m_previous->setToolTip(wt(u"findPreviousTitle"));
    m_next->setToolTip(wt(u"findNextTitle"));
    m_replaceOne->setText(wt(u"replace"));
    m_replaceAll->setText(wt(u"replaceAll"));
    m_close->setToolTip(wt(u"close"));
    setReplaceShown(!m_replaceRow->isHidden());
    updateControls();
}

void FindBar::setReplaceShown(bool shown)
{
    m_replaceRow->setVisible(shown);
    m_title->setText(wt(shown ? u"findReplaceTitle" : u"findTitle"));
    m_toggle->setToolTip(wt(shown ? u"hideReplace" : u"showReplace"));
    m_toggle->setIcon(frame::icons::icon(shown ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down")));
    // The row changes the card's height, so a visible card is sized and placed again; open()
    // places a hidden one after showing it.
    if (isVisible())
        place();
}

void FindBar::floatOver(QWidget *area)
{
    m_area = area;
    area->installEventFilter(this);
}

// Puts the card 24 px in from the area's right edge and 12 px below its top. An area 900 px wide
// at x 200 has its corner at 1100, so the 400 px card lands at x 676. mapTo() needs the bar's
// parent to be an ancestor of the area.
void FindBar::place()
{
    if (!m_area || !parentWidget())
        return;
    adjustSize();
    const QPoint corner = m_area->mapTo(parentWidget(), QPoint(m_area->width(), 0));
    move(corner.x() - width() - 24, corner.y() + 12);
}

void FindBar::open(bool replace)
{
    setReplaceShown(replace);
    show();
    place();
    raise();
    const QString selected = m_editor->textCursor().selectedText();
    // A selection across paragraphs is left out, as a match stays inside one run of text. Setting
    // a different text fires textChanged and so restart(); the same text fires nothing, which is
    // why updateControls() is also called below.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_find->setText(selected);
    m_find->setFocus();
    m_find->selectAll();
    updateControls();
}

// Hides QWidget::close(), which isn't virtual: a call through a QWidget pointer would skip handing
// the focus back to the editor.
void FindBar::close()
{
    hide();
    m_editor->setFocus();
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the area handle its own resize or move as well.
    if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QFrame::eventFilter(watched, event);
    if (watched == m_replace)
        replaceCurrent();
    else
        step(key->modifiers() & Qt::ShiftModifier ? -1 : +1);
    return true;
}

void FindBar::recompute()
{
    m_matches = richtext::findInTextRuns(*m_editor->document(), m_find->text(),
                                         m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // When 5 matches shrink to 3, index 4 becomes 2; with none left it becomes -1, which the range
    // checks in the other methods turn away.
    if (m_current >= m_matches.size())
        m_current = int(m_matches.size()) - 1;
}

void FindBar::restart()
{
    m_current = 0;
    recompute();
    selectCurrent();
    updateControls();
}

bool FindBar::step(int delta)
{
    recompute();
    if (m_matches.isEmpty()) {
        updateControls();
        return false;
    }
    const int count = int(m_matches.size());
    // Adding count keeps the sum from going negative, as % keeps the sign: with 5 matches,
    // stepping back from 0 gives (0 - 1 + 5) % 5 = 4, and forward from 4 gives 10 % 5 = 0.
    m_current = ((m_current < 0 ? 0 : m_current) + delta + count) % count;
    selectCurrent();
    updateControls();
    return true;
}

// Moves the editor's selection but not the focus, so typing goes on in the search field.
void FindBar::selectCurrent()
{
    if (m_current < 0 || m_current >= m_matches.size())
        return;
    QTextCursor at(m_editor->document());
    at.setPosition(m_matches[m_current].start);
    at.setPosition(m_matches[m_current].end, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(at);
}

bool FindBar::replaceCurrent()
{
    recompute();
    if (m_editor->isReadOnly() || m_current < 0 || m_current >= m_matches.size())
        return false;
    const richtext::TextRange match = m_matches[m_current];
    QTextCursor look(m_editor->document());
    // charFormat() describes the character before the cursor, so for a match at 10 to 14 position
    // 11 reads its first character. It is read before the insertion removes that text.
    look.setPosition(match.start + 1);
    const QTextCharFormat format = look.charFormat();
    QTextCursor step = m_editor->beginStep(false);
    step.setPosition(match.start);
    step.setPosition(match.end, QTextCursor::KeepAnchor);
    step.insertText(m_replace->text(), format);
    m_editor->endStep(step);
    // Once the replaced text no longer matches, the same index points at the match after it.
    // Replacing the last of 3 leaves 2, and the index falls back from 2 to 1.
    recompute();
    m_current = std::min(m_current, int(m_matches.size()) - 1);
    selectCurrent();
    updateControls();
    return true;
}

int FindBar::replaceAll()
{
    recompute();
    if (m_editor->isReadOnly() || m_matches.isEmpty())
        return 0;
    const int count = int(m_matches.size());
    QTextCursor step = m_editor->beginStep(false);
    // Going backwards, a replacement of another length shifts only text already dealt with:
    // changing 20 to 23 leaves a match at 5 to 8 where it was. This counts on matches being listed
    // in document order.
    for (auto it = m_matches.crbegin(); it != m_matches.crend(); ++it) {
        step.setPosition(it->start);
        step.setPosition(it->end, QTextCursor::KeepAnchor);
        step.insertText(m_replace->text(), QTextCharFormat());
    }
    m_editor->endStep(step);
    // The old positions no longer fit the text. The list is emptied, not searched again, so text
    // just written isn't counted even when it contains the searched words.
    m_matches.clear();
    m_current = -1;
    updateControls();
    return count;
}

void FindBar::updateControls()
{
    const bool any = !m_matches.isEmpty();
    m_counter->setVisible(!m_find->text().isEmpty());
    // The index counts from 0 and the display from 1, so index 0 of 4 reads "1 / 4".
    m_counter->setText(any ? QStringLiteral("%1 / %2").arg(m_current + 1).arg(m_matches.size()) : wt(u"noMatch"));
    for (QWidget *control : {static_cast<QWidget *>(m_previous), static_cast<QWidget *>(m_next),
                             static_cast<QWidget *>(m_replaceOne), static_cast<QWidget *>(m_replaceAll)})
        control->setEnabled(any);
}

} // namespace writer
