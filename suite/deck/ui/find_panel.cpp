/*
 * Builds the search side panel and keeps its match list, current match and status in step with the
 * deck. Edits to the query, the two option buttons and content changes while the panel is visible
 * all lead to research, which refills the matches and the list together. Moves go through goTo,
 * which shows the match's slide, and refreshStatus then updates the counter and buttons. List rows
 * and matches share the same index, so the two must be filled in the same order.
 */
#include "find_panel.h"
#include "side_panel.h"

#include "suite/deck/model/deck_editor.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

namespace {

// How long the message after a replacement stays up, in milliseconds.
constexpr int kNoticeMs = 3000;

// The button is created without a parent; the layout it is added to hands it to the panel, which
// then owns it.
QToolButton *toggle(const QString &text, const QString &tip, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(true);
    button->setFixedSize(30, 28);
    return button;
}

} // namespace

// Creates the widgets first, then connects them, and only then calls applyLook and refreshStatus,
// which need the widgets to exist.
FindPanel::FindPanel(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_editor(editor)
{
    // Hides QObject::tr inside the constructor, so these texts come from the frame's "deck"
    // translations.
    auto tr = [&frame](const char16_t *key) { return frame.tr(u"deck", QStringView(key)); };
    const SidePanelFrame parts = buildSidePanel(*this, frame, QStringLiteral("deckFindPanel"), QStringLiteral("deckFindClose"));
    QVBoxLayout *column = parts.column;
    parts.title->setText(tr(u"findTitle"));
    connect(parts.close, &QToolButton::clicked, this, &FindPanel::closeRequested);

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(4);
    m_query = new QLineEdit;
    m_query->setObjectName(QStringLiteral("deckFindQuery"));
    m_query->setPlaceholderText(tr(u"findPlaceholder"));
    m_query->setClearButtonEnabled(true);
    m_case = toggle(QStringLiteral("Aa"), tr(u"findMatchCase"), QStringLiteral("deckFindCase"));
    m_word = toggle(QStringLiteral("W"), tr(u"findWholeWord"), QStringLiteral("deckFindWord"));
    searchRow->addWidget(m_query, 1);
    searchRow->addWidget(m_case);
    searchRow->addWidget(m_word);
    column->addLayout(searchRow);

    auto *moveRow = new QHBoxLayout;
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("deckFindStatus"));
    m_previous = new QToolButton;
    m_previous->setObjectName(QStringLiteral("deckFindPrevious"));
    m_previous->setIcon(frame::icons::icon(QStringLiteral("chevron-up")));
    m_previous->setToolTip(tr(u"findPrevious"));
    m_next = new QToolButton;
    m_next->setObjectName(QStringLiteral("deckFindNext"));
    m_next->setIcon(frame::icons::icon(QStringLiteral("chevron-down")));
    m_next->setToolTip(tr(u"findNext"));
    moveRow->addWidget(m_status, 1);
    moveRow->addWidget(m_previous);
    moveRow->addWidget(m_next);
    column->addLayout(moveRow);

    m_replaceToggle = new QToolButton;
    m_replaceToggle->setObjectName(QStringLiteral("deckFindReplaceToggle"));
    m_replaceToggle->setText(tr(u"findReplace"));
    m_replaceToggle->setCheckable(true);
    m_replaceToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_replaceToggle->setIcon(frame::icons::icon(QStringLiteral("replace")));
    column->addWidget(m_replaceToggle, 0, Qt::AlignLeft);
    m_replaceRow = new QWidget;
    auto *replaceColumn = new QVBoxLayout(m_replaceRow);
    replaceColumn->setContentsMargins(0, 0, 0, 0);
    replaceColumn->setSpacing(6);
    m_replacement = new QLineEdit;
    m_replacement->setObjectName(QStringLiteral("deckFindReplacement"));
    m_replacement->setPlaceholderText(tr(u"findReplacePlaceholder"));
    m_replaceAll = new QPushButton(tr(u"findReplaceAll"));
    m_replaceAll->setObjectName(QStringLiteral("deckFindReplaceAll"));
    replaceColumn->addWidget(m_replacement);
    replaceColumn->addWidget(m_replaceAll);
    // Matches the unchecked toggle; from here on the toggled signal keeps the two in step.
    m_replaceRow->setVisible(false);
    column->addWidget(m_replaceRow);
    m_notice = new QLabel;
    m_notice->setObjectName(QStringLiteral("deckFindNotice"));
    m_notice->setStyleSheet(QStringLiteral("color: #10b981; font-weight: 600;"));
    m_notice->setVisible(false);
    column->addWidget(m_notice);

    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("deckFindList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setWordWrap(true);
    column->addWidget(m_list, 1);

    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);
    connect(m_query, &QLineEdit::textChanged, this, [this] { research(false); });
    connect(m_query, &QLineEdit::returnPressed, this, &FindPanel::next);
    connect(m_case, &QToolButton::toggled, this, [this] { research(false); });
    connect(m_word, &QToolButton::toggled, this, [this] { research(false); });
    connect(m_previous, &QToolButton::clicked, this, &FindPanel::previous);
    connect(m_next, &QToolButton::clicked, this, &FindPanel::next);
    connect(m_replaceToggle, &QToolButton::toggled, m_replaceRow, &QWidget::setVisible);
    connect(m_replaceAll, &QPushButton::clicked, this, &FindPanel::replaceAll);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { goTo(m_list->row(item)); });
    // A hidden panel does not search on each edit; activate searches again when the panel is
    // shown. Keeping the place means that typing on a slide does not move the user to another one.
    connect(&m_editor.session(), &DeckSession::contentChanged, this, [this] {
        if (isVisible())
            research(true);
    });
    applyLook();
    refreshStatus();
}

SearchOptions FindPanel::options() const { return {m_case->isChecked(), m_word->isChecked()}; }

// The search runs even if the query is unchanged, since the deck may have changed while the panel
// was hidden. Selecting the old query lets the next key typed replace it.
void FindPanel::activate()
{
    show();
    research(true);
    m_query->setFocus();
    m_query->selectAll();
}

// Leaves m_current at -1 exactly when there are no matches, and otherwise at a valid index; next,
// previous and refreshStatus rely on this. A new search also goes to its first match, while
// keepPlace leaves the displayed slide alone.
void FindPanel::research(bool keepPlace)
{
    m_matches = findMatches(m_editor.content(), m_query->text(), options());
    m_list->clear();
    for (const SearchMatch &m : m_matches) {
        // Each row has two lines, the slide number counted from 1 and the excerpt, whose own line
        // breaks become spaces.
        auto *item = new QListWidgetItem(m_frame.tr(u"deck", u"findListSlide", {{QStringLiteral("n"), m.slide + 1}}) + QStringLiteral("\n")
                                         + QString(m.excerpt).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        m_list->addItem(item);
    }
    // With the fifth match current (index 4) and three left, the place becomes 2, the last one.
    // The max below turns a former -1 into 0 when matches appear.
    const int place = keepPlace ? std::min(m_current, int(m_matches.size()) - 1) : 0;
    m_current = m_matches.isEmpty() ? -1 : std::max(0, place);
    if (m_current >= 0 && !keepPlace)
        goTo(m_current);
    refreshStatus();
}

// An index outside the matches is ignored. Selecting the row from here does not call goTo again,
// because itemClicked comes only from the mouse.
void FindPanel::goTo(int match)
{
    if (match < 0 || match >= m_matches.size())
        return;
    m_current = match;
    m_editor.setCurrentSlide(m_matches[match].slide);
    m_list->setCurrentRow(match);
    refreshStatus();
}

void FindPanel::next()
{
    // Wraps from the last match to the first: with three matches, index 2 gives 3 % 3 = 0.
    if (!m_matches.isEmpty())
        goTo((m_current + 1) % int(m_matches.size()));
}

void FindPanel::previous()
{
    // The count is added before the remainder because % keeps a negative sign in C++: with three
    // matches, index 0 gives (0 - 1 + 3) % 3 = 2.
    if (!m_matches.isEmpty())
        goTo((m_current - 1 + int(m_matches.size())) % int(m_matches.size()));
}

// Replaces through one changeContent call, then searches afresh. If the new text still contains
// the query, matches remain and the panel goes to the first of them.
int FindPanel::replaceAll()
{
    if (m_matches.isEmpty())
        return 0;
    const QString text = m_query->text(), replacement = m_replacement->text();
    const SearchOptions how = options();
    int count = 0;
    // The deck:: prefix is needed, as the member of the same name hides the free function. The
    // lambda writes count by reference, and count is read right after the call.
    m_editor.session().changeContent([&](DeckContent &c) { count = deck::replaceAll(c, text, replacement, how); });
    m_notice->setText(m_frame.tr(u"deck", u"findReplaced", {{QStringLiteral("n"), count}}));
    m_notice->show();
    // Starting a running timer restarts it, so a second replacement gets its full three seconds.
    m_noticeTimer->start(kNoticeMs);
    research(false);
    return count;
}

// Tells three cases apart: a blank query shows no text, a query without matches says so, and
// otherwise the counter shows the position from 1, so index 0 of 5 reads as 1 and 5. Spaces alone
// count as blank and also disable replacing.
void FindPanel::refreshStatus()
{
    const bool blank = m_query->text().trimmed().isEmpty();
    if (blank)
        m_status->clear();
    else if (m_matches.isEmpty())
        m_status->setText(m_frame.tr(u"deck", u"findNone"));
    else
        m_status->setText(m_frame.tr(u"deck", u"findCount", {{QStringLiteral("i"), m_current + 1}, {QStringLiteral("n"), int(m_matches.size())}}));
    m_previous->setEnabled(!m_matches.isEmpty());
    m_next->setEnabled(!m_matches.isEmpty());
    m_replaceAll->setEnabled(!blank && !m_matches.isEmpty());
}

// Sets the whole style sheet anew from the current theme colours, so it can be called again after
// a theme change. The rules and the close icon are found by object name; renaming a widget in the
// constructor means changing it here too.
void FindPanel::applyLook()
{
    redrawCloseIcon(*this, QStringLiteral("deckFindClose"));
    setStyleSheet(QStringLiteral("#deckFindPanel { background: %1; border-left: 1px solid %2; } #deckFindStatus { color: %3; } "
                                 "#deckFindList { background: transparent; } #deckFindList::item { padding: 6px 4px; border-bottom: 1px solid %2; } "
                                 "#deckFindList::item:selected { background: %4; color: %5; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name(), frame::theme::mutedText().name(),
                           frame::theme::step(u"violet-500").name(), QStringLiteral("#ffffff")));
}

// Receives the keys that the focused child does not use itself. Escape only emits closeRequested
// and goes no further; hiding the panel is left to whoever listens.
void FindPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace deck
