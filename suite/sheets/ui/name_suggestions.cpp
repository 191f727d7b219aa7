/*
 * Offers completions for the last name in a formula and sends back the whole text with that name
 * finished. update() stores the text with its matches and rebuilds the rows. A click, Tab or Enter
 * then goes through choose(), which indexes those stored matches by row, so list and matches must
 * stay in step. close() empties the matches and hides the widget.
 */
#include "name_suggestions.h"

#include "suite/frame/ui/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace sheets {

NameSuggestions::NameSuggestions(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sheetsNameSuggestions"));
    // Without this attribute a plain QWidget subclass does not paint the background and border of
    // its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#sheetsNameSuggestions { background: %1; border: 1px solid %2; border-radius: 6px; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_list = new QListWidget;
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kCloseDelayMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &NameSuggestions::close);
    hide();
}

void NameSuggestions::update(const QString &text, const NamedRanges &names, QWidget *anchor)
{
    // A delayed close still pending from closeSoon() would otherwise hide the list that is about
    // to be shown.
    m_closeTimer.stop();
    m_text = text;
    m_entries = nameSuggestions(text, names);
    if (m_entries.isEmpty() || !anchor) {
        close();
        return;
    }
    m_list->clear();
    for (const NameSuggestion &s : m_entries) {
        auto *item = new QListWidgetItem(m_list);
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 2, 8, 2);
        auto *name = new QLabel(s.name);
        name->setStyleSheet(QStringLiteral("font-family: monospace; font-size: 12px;"));
        auto *badge = new QLabel(s.isFunction ? QStringLiteral("fx") : QStringLiteral("plage"));
        badge->setStyleSheet(QStringLiteral("font-size: 10px; padding: 0 5px; border-radius: 4px; color: white; background: %1;")
                                 .arg(s.isFunction ? QStringLiteral("#1a73e8") : QStringLiteral("#10b981")));
        line->addWidget(name, 1);
        line->addWidget(badge);
        item->setSizeHint(QSize(0, 24));
        m_list->setItemWidget(item, row);
    }
    m_list->setCurrentRow(0);
    // mapTo() needs the parent to be an ancestor of anchor, as the list is placed in the parent's
    // coordinates.
    const QPoint at = anchor->mapTo(parentWidget(), QPoint(0, anchor->height() + 2));
    // The width follows the anchor between 240 and 320: an anchor of 500 gives 320, one of 100
    // gives 240. The 24 per entry must match the row size hint above, so three entries make 80.
    setGeometry(at.x(), at.y(), std::max(240, std::min(anchor->width(), 320)), int(m_entries.size()) * 24 + 8);
    show();
    raise();
}

int NameSuggestions::highlighted() const { return isVisible() ? m_list->currentRow() : -1; }

bool NameSuggestions::handleKey(int key)
{
    if (!isVisible())
        return false;
    switch (key) {
    case Qt::Key_Down:
        m_list->setCurrentRow(std::min(m_list->currentRow() + 1, m_list->count() - 1));
        return true;
    case Qt::Key_Up:
        m_list->setCurrentRow(std::max(m_list->currentRow() - 1, 0));
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(m_list->currentRow());
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

void NameSuggestions::close()
{
    m_closeTimer.stop();
    m_entries.clear();
    hide();
}

void NameSuggestions::choose(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    // Copied, because close() empties m_entries before the signal goes out.
    const NameSuggestion entry = m_entries.at(index);
    qsizetype start = m_text.size();
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; };
    // Walks back over the trailing name but stops at index 1, which keeps the leading character.
    // The next loop skips digits and dots that cannot begin a name: "=2ta" goes back to index 1,
    // then forward to 2, and keeps "=2" before the chosen name.
    while (start > 1 && isNameChar(m_text[start - 1]))
        --start;
    while (start < m_text.size() && !(m_text[start].isLetter() || m_text[start] == u'_'))
        ++start;
    const QString text = m_text.left(start) + entry.name + (entry.isFunction ? QStringLiteral("(") : QString());
    close();
    Q_EMIT chosen(text);
}

} // namespace sheets
