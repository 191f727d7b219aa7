/*
 * Shows one form's responses as a paged, searchable table, rebuilt from the store by refresh(). A
 * store change or a new form id refreshes a visible view at once; a hidden one is only marked
 * stale and catches up in its show event. Typing in the search and turning pages refresh directly.
 * Deleting and clearing only call the store, and the view relies on the store's changed signal to
 * redraw.
 */
#include "responses_view.h"

#include "forms_ui_common.h"
#include "suite/forms/model/form_responses.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/ui/shell/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace forms {

namespace {
constexpr int kPageSize = 20;
}

ResponsesView::ResponsesView(FormsStore &store, const frame::Translator &tr, frame::Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_store(store), m_tr(tr), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("responsesView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(12);

    m_empty = new QWidget;
    auto *emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch(1);
    auto *emptyTitle = headingLabel(text(m_tr, u"noResponses"), 18);
    emptyTitle->setAlignment(Qt::AlignCenter);
    auto *emptyText = mutedLabel(text(m_tr, u"responsesAppearHere"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyTitle);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(2);
    layout->addWidget(m_empty, 1);

    m_content = new QWidget;
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    auto *bar = new QHBoxLayout;
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("responseSearch"));
    m_search->setPlaceholderText(text(m_tr, u"searchResponses"));
    m_search->setClearButtonEnabled(true);
    m_search->setMaximumWidth(360);
    // textChanged also fires for text set from code, so setSearch() takes this same path. The page
    // goes back to the first because the old page number means nothing in a new set of matches.
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        m_page = 0;
        refresh();
    });
    m_count = mutedLabel(QString());
    m_count->setObjectName(QStringLiteral("responseCount"));
    auto *exportButton = new QPushButton(icon(QStringLiteral("download")), text(m_tr, u"export"));
    connect(exportButton, &QPushButton::clicked, this, &ResponsesView::exportRequested);
    m_clear = new QPushButton(icon(QStringLiteral("trash-2")), text(m_tr, u"clearAll"));
    m_clear->setObjectName(QStringLiteral("clearResponses"));
    m_confirm = new QWidget;
    auto *confirm = new QHBoxLayout(m_confirm);
    confirm->setContentsMargins(0, 0, 0, 0);
    confirm->addWidget(new QLabel(text(m_tr, u"clearAllQuestion")));
    auto *yes = new QPushButton(text(m_tr, u"confirm"));
    yes->setObjectName(QStringLiteral("confirmClear"));
    yes->setProperty("role", "danger");
    auto *no = new QPushButton(text(m_tr, u"cancel"));
    confirm->addWidget(yes);
    confirm->addWidget(no);
    // Hidden explicitly, so that showing the view does not bring the question up with its
    // siblings.
    m_confirm->hide();
    // Clearing takes two steps in place: the button gives way to a question with its own confirm
    // and cancel buttons, and just one of the two widgets is shown at a time.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        m_clear->hide();
        m_confirm->show();
    });
    connect(no, &QPushButton::clicked, this, [this] {
        m_confirm->hide();
        m_clear->show();
    });
    connect(yes, &QPushButton::clicked, this, [this] {
        m_confirm->hide();
        m_clear->show();
        m_store.clearResponses(m_formId);
    });
    bar->addWidget(m_search, 1);
    bar->addWidget(m_count);
    bar->addStretch(1);
    bar->addWidget(exportButton);
    bar->addWidget(m_clear);
    bar->addWidget(m_confirm);
    content->addLayout(bar);

    m_table = new QTableWidget;
    m_table->setObjectName(QStringLiteral("responsesTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    content->addWidget(m_table, 1);

    m_pager = new QWidget;
    auto *pager = new QHBoxLayout(m_pager);
    pager->setContentsMargins(0, 0, 0, 0);
    m_previous = iconButton(QStringLiteral("chevron-left"), text(m_tr, u"previousPage"), QStringLiteral("previousPage"));
    m_next = iconButton(QStringLiteral("chevron-right"), text(m_tr, u"nextPage"), QStringLiteral("nextPage"));
    m_pageLabel = new QLabel;
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    pager->addStretch(1);
    pager->addWidget(m_previous);
    pager->addWidget(m_pageLabel);
    pager->addWidget(m_next);
    pager->addStretch(1);
    connect(m_previous, &QPushButton::clicked, this, &ResponsesView::previousPage);
    connect(m_next, &QPushButton::clicked, this, &ResponsesView::nextPage);
    content->addWidget(m_pager);
    layout->addWidget(m_content, 1);

    // Rebuilding the table is put off while the view is hidden; the flag makes showEvent() do it
    // once, however many changes came in between.
    connect(&store, &frame::PersistedStoreBase::changed, this, [this] {
        m_stale = true;
        if (isVisible())
            refresh();
    });
}

void ResponsesView::setFormId(const QString &formId)
{
    m_formId = formId;
    m_page = 0;
    m_stale = true;
    if (isVisible())
        refresh();
}

// m_stale starts out true, so the first show fills the table even if the store has not changed
// since construction.
void ResponsesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        refresh();
}

// isHidden() tells whether the pager itself was hidden, whereas isVisible() would also be false
// whenever a parent is not on screen. A single page therefore gives an empty string.
QString ResponsesView::pageText() const { return m_pager->isHidden() ? QString() : m_pageLabel->text(); }

// There is no upper check here because refresh() clamps the page: on the last of three pages
// m_page goes from 2 to 3 and comes back as 2.
void ResponsesView::nextPage()
{
    ++m_page;
    refresh();
}

void ResponsesView::previousPage()
{
    m_page = std::max(0, m_page - 1);
    refresh();
}

void ResponsesView::setSearch(const QString &text) { m_search->setText(text); }

// Filters the responses, settles the page number, then rebuilds the columns and the rows of that
// page. The order matters: the page can only be clamped once the matches are counted, and the rows
// depend on the clamped page.
void ResponsesView::refresh()
{
    m_stale = false;
    const Form *form = m_store.form(m_formId);
    if (!form)
        return;
    QList<FormResponse> kept;
    const QString search = m_search->text().trimmed();
    const QList<FormResponse> &all = m_store.state().responses;
    // Set before the search is applied, so it tells a form without responses from a search without
    // matches. In the second case the content stays visible and the user can still change the
    // search.
    bool any = false;
    // Walks the stored list backwards, so the response stored last comes first.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->formId == m_formId) {
            any = true;
            if (responseMatches(*it, search))
                kept.append(*it);
        }
    m_empty->setVisible(!any);
    m_content->setVisible(any);
    if (!any)
        return;
    m_count->setText(text(m_tr, u"responseCount", {{QStringLiteral("n"), int(kept.size())}}));
    // Rounds up: 41 matches give (41 + 19) / 20 = 3 pages. No match gives 0, raised to 1 so that
    // the clamp below has a valid range.
    const int pages = std::max(1, int((kept.size() + kPageSize - 1) / kPageSize));
    // Needed after a deletion as well: when 21 matches become 20, page index 1 no longer exists
    // and becomes 0.
    m_page = std::clamp(m_page, 0, pages - 1);
    m_pager->setVisible(pages > 1);
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(m_page + 1).arg(pages));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < pages - 1);

    // The pointers lead into form->fields and are used only within this call; the delete handlers
    // below capture copies instead.
    QList<const FormField *> questions;
    // The headers must be added in the same order, and under the same conditions, as the cells are
    // filled in below. Sections hold no answer and get no column.
    QStringList headers{QStringLiteral("#"), text(m_tr, u"submittedAt")};
    if (form->quizMode)
        headers.append(text(m_tr, u"score"));
    if (form->settings.collectEmail)
        headers.append(text(m_tr, u"email"));
    for (const FormField &f : form->fields)
        if (!f.isSection()) {
            questions.append(&f);
            headers.append(f.label);
        }
    // The column of delete buttons has no title.
    headers.append(QString());
    // clear() drops items and headers but keeps the table's dimensions, so both counts are set
    // again.
    m_table->clear();
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    const int first = m_page * kPageSize;
    // The last page may be short: with 41 matches, page index 2 starts at 40 and has min(20, 1) =
    // 1 row. Without matches this is 0.
    const int rows = std::min(kPageSize, int(kept.size()) - first);
    m_table->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const FormResponse &response = kept[first + r];
        int c = 0;
        // The number is the position among the current matches, not a lasting id: 1 is the first
        // match, and a search or a deletion renumbers the rows.
        m_table->setItem(r, c++, new QTableWidgetItem(QString::number(first + r + 1)));
        m_table->setItem(r, c++, new QTableWidgetItem(submittedText(response.submittedAt)));
        if (form->quizMode)
            m_table->setItem(r, c++, new QTableWidgetItem(response.score ? QStringLiteral("%1/%2").arg(*response.score).arg(response.maxScore.value_or(0))
                                                                         : QStringLiteral("—")));
        if (form->settings.collectEmail)
            m_table->setItem(r, c++, new QTableWidgetItem(response.respondentEmail.value_or(QStringLiteral("—"))));
        for (const FormField *q : questions) {
            const Answer a = response.data.value(q->id);
            // A signature is shown as a fixed label in place of its stored value, and a missing
            // answer as a dash.
            const QString shown = a.given() ? (q->type == QLatin1String("signature") ? text(m_tr, u"signatureCell") : a.joined()) : QStringLiteral("—");
            m_table->setItem(r, c++, new QTableWidgetItem(shown));
        }
        auto *remove = iconButton(QStringLiteral("trash-2"), text(m_tr, u"deleteResponse"), QStringLiteral("deleteResponse"));
        // Id and name are copied into the handler because response refers to kept, which is gone
        // once refresh() returns. The id, not the row, decides what is deleted.
        const QString id = response.id;
        const QString name = text(m_tr, u"responseNumber", {{QStringLiteral("n"), first + r + 1}});
        connect(remove, &QPushButton::clicked, this, [this, id, name] {
            m_dialogs.confirm(text(m_tr, u"deleteQuestion", {{QStringLiteral("name"), name}}), text(m_tr, u"delete"), text(m_tr, u"cancel"),
                              [this, id] { m_store.deleteResponse(id); });
        });
        // After the cells above, c has reached the last column, the one with the empty header.
        m_table->setCellWidget(r, c, remove);
    }
    m_table->resizeColumnsToContents();
    // Adds 16 pixels of room and stops at 280, so a long answer cannot push the other columns
    // away: 100 becomes 116, 300 becomes 280.
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c) + 16, 280));
}

} // namespace forms
