/*
 * Builds the documents page and keeps it in step with one query. m_all holds the documents merged
 * from the library and the other sources; m_query holds the chosen kind, search text and sort.
 * Controls change m_query or the list's mode and then call refresh(), which filters m_all and
 * rewrites texts, counts, check marks and the visible stack page. reload() merges again first; it
 * runs at start, after a removal through a source, and when a library change cannot be applied to
 * m_all in place. Creating an item tries a matching document source before the library.
 */
#include "documents_page.h"

#include "document_kinds.h"
#include "document_list_view.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/gradient_badge.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace frame {

namespace {

const char *kChipStyle = "QPushButton { border-radius: 15px; padding: 5px 14px; }"
                         "QPushButton:checked { background: #2563eb; color: white; border-color: #2563eb; }";

} // namespace

// The widgets are created without a parent and get one when the layouts and the stack take them
// in. The chips, sort buttons and stack pages that refresh() writes to must exist before the
// reload() at the end.
DocumentsPage::DocumentsPage(FrameContext &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_newButton(new QPushButton), m_search(new QLineEdit), m_total(new QLabel),
      m_chips(new QWidget), m_results(new QLabel), m_listMode(new QToolButton), m_gridMode(new QToolButton),
      m_stack(new QStackedWidget), m_list(new DocumentListView(frame.tr)), m_emptyTitle(new QLabel), m_emptyText(new QLabel),
      m_emptyAction(new QPushButton)
{
    setObjectName(QStringLiteral("documentsPage"));
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header());

    auto *body = new QVBoxLayout;
    body->setContentsMargins(48, 22, 48, 20);
    body->setSpacing(12);
    m_search->setObjectName(QStringLiteral("documentSearch"));
    m_search->setPlaceholderText(text(u"search"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(icons::icon(QStringLiteral("search"), theme::mutedText()), QLineEdit::LeadingPosition);
    m_search->setMaximumWidth(520);
    // Runs for typed text and for the clear() of the empty state's button alike. The lambda's text
    // parameter hides the text() method here.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query.search = text;
        refresh();
    });
    m_total->setObjectName(QStringLiteral("documentTotal"));
    m_total->setProperty("role", "muted");
    body->addWidget(m_search);
    body->addWidget(m_total);
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 4, 0, 0);
    m_chips->layout()->setSpacing(8);
    body->addWidget(m_chips);
    body->addWidget(toolbar());

    m_list->setGrid(false);
    connect(m_list, &DocumentListView::openRequested, this, [this](const ListedDocument &item) { m_frame.router.push(item.route); });
    connect(m_list, &DocumentListView::deleteRequested, this, &DocumentsPage::confirmDelete);
    // The order fixes the page numbers refresh() switches between: 0 for the list, 1 for the empty
    // state.
    m_stack->addWidget(m_list);
    m_stack->addWidget(emptyState());
    body->addWidget(m_stack, 1);
    layout->addLayout(body, 1);

    addChips();
    // One record changed: follow it in the list instead of asking every store again.
    connect(&frame.library, &DocumentLibrary::documentsChanged, this, [this](const LibraryChange &change) {
        // False means the change could not be followed in m_all, and everything is merged afresh.
        if (documents::applyChange(m_all, m_frame.library, change))
            refresh();
        else
            reload();
    });
    reload();
}

// The new-item button gets no text here, because its label depends on the chosen kind and
// refresh() writes it.
QWidget *DocumentsPage::header()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("documentsHeader"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border on the bar itself; a bare rule would reach its child
    // widgets too. The colours are those of the theme at the time of this call.
    bar->setStyleSheet(QStringLiteral("#documentsHeader { background: %1; border-bottom: 1px solid %2; }")
                           .arg(theme::surface().name(), theme::border().name()));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 12, 28, 12);
    row->setSpacing(12);
    auto *back = new QToolButton;
    back->setObjectName(QStringLiteral("back"));
    back->setIcon(icons::icon(QStringLiteral("arrow-left")));
    back->setIconSize(QSize(20, 20));
    back->setToolTip(text(u"back"));
    connect(back, &QToolButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    row->addWidget(back);
    row->addWidget(new GradientBadge(QStringLiteral("layers"), QStringLiteral("blue-500"), QStringLiteral("violet-600"), 32));
    auto *title = new QLabel(text(u"title"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    row->addWidget(title);
    row->addStretch();
    m_newButton->setObjectName(QStringLiteral("newItem"));
    m_newButton->setProperty("role", "primary");
    m_newButton->setIcon(icons::icon(QStringLiteral("plus"), Qt::white));
    m_newButton->setCursor(Qt::PointingHandCursor);
    connect(m_newButton, &QPushButton::clicked, this, &DocumentsPage::createItem);
    row->addWidget(m_newButton);
    return bar;
}

// Clicking a checkable button flips its own mark before the handler runs. refresh() then sets the
// mark from the query or the list mode, so a click on the button already active leaves it checked.
QWidget *DocumentsPage::toolbar()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 6, 0, 0);
    m_results->setObjectName(QStringLiteral("resultLine"));
    m_results->setStyleSheet(QStringLiteral("font-weight: 600;"));
    row->addWidget(m_results);
    row->addStretch();
    // refresh() compares a button's position with int(m_query.sort), so this order has to follow
    // the numeric values of DocumentSort.
    const QList<QPair<DocumentSort, QString>> sorts = {{DocumentSort::Updated, text(u"sortUpdated")},
                                                       {DocumentSort::Created, text(u"sortCreated")},
                                                       {DocumentSort::Name, text(u"sortName")}};
    for (const auto &[key, label] : sorts) {
        auto *button = new QPushButton(label);
        button->setObjectName(QStringLiteral("sort-%1").arg(int(key)));
        button->setCheckable(true);
        button->setStyleSheet(QString::fromLatin1(kChipStyle));
        // key = key makes a copy of the structured binding, which a plain capture does not allow
        // before C++20.
        connect(button, &QPushButton::clicked, this, [this, key = key] {
            m_query.choose(key);
            refresh();
        });
        m_sortButtons << button;
        row->addWidget(button);
    }
    row->addSpacing(12);
    for (QToolButton *mode : {m_listMode, m_gridMode}) {
        const bool grid = mode == m_gridMode;
        mode->setObjectName(grid ? QStringLiteral("gridMode") : QStringLiteral("listMode"));
        mode->setCheckable(true);
        mode->setIcon(icons::icon(grid ? QStringLiteral("layout-grid") : QStringLiteral("list")));
        mode->setIconSize(QSize(18, 18));
        connect(mode, &QToolButton::clicked, this, [this, grid] {
            m_list->setGrid(grid);
            refresh();
        });
        row->addWidget(mode);
    }
    return bar;
}

QWidget *DocumentsPage::emptyState()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(icons::pixmap(QStringLiteral("folder-open"), 44, theme::mutedText()));
    icon->setAlignment(Qt::AlignCenter);
    m_emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    m_emptyTitle->setProperty("role", "heading");
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyText->setObjectName(QStringLiteral("emptyText"));
    m_emptyText->setProperty("role", "muted");
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyAction->setObjectName(QStringLiteral("emptyAction"));
    m_emptyAction->setProperty("role", "primary");
    connect(m_emptyAction, &QPushButton::clicked, this, [this] {
        // The same condition picks the button's text in refresh(), so the two must change
        // together. Clearing the field fires textChanged, which updates the query and refreshes
        // the page.
        if (m_query.search.isEmpty())
            createItem();
        else
            m_search->clear();
    });
    column->addWidget(icon);
    column->addWidget(m_emptyTitle);
    column->addWidget(m_emptyText);
    column->addWidget(m_emptyAction, 0, Qt::AlignCenter);
    column->addStretch();
    return box;
}

// Adds the chip for all kinds, then one for each entry of documents::kinds(). An empty kind stands
// for all, both in the chip and in m_query.kind.
void DocumentsPage::addChips()
{
    QLayout *chips = m_chips->layout();
    const auto addChip = [&](const QString &kind, const QString &label) {
        auto *chip = new QPushButton;
        chip->setObjectName(QStringLiteral("chip-%1").arg(kind.isEmpty() ? QStringLiteral("all") : kind));
        chip->setCheckable(true);
        chip->setStyleSheet(QString::fromLatin1(kChipStyle));
        connect(chip, &QPushButton::clicked, this, [this, kind] {
            m_query.kind = kind;
            refresh();
        });
        chips->addWidget(chip);
        // The bare label is kept apart from the button, since refresh() builds the button text
        // from it anew with the count behind it.
        m_chipButtons.append({kind, label, chip});
    };
    addChip(QString(), text(u"all"));
    for (const QString &kind : documents::kinds())
        addChip(kind, QString::fromUtf8(documentKinds::of(kind).label));
    // The cast holds because the constructor gives m_chips a QHBoxLayout; addStretch() is not part
    // of QLayout.
    static_cast<QHBoxLayout *>(chips)->addStretch();
}

void DocumentsPage::reload()
{
    m_all = documents::merged(m_frame.library, m_frame.documentSources);
    refresh();
}

// Reads m_all, m_query and the list mode and changes none of them, so a repeated call gives the
// same page.
void DocumentsPage::refresh()
{
    const QList<ListedDocument> shown = documents::filtered(m_all, m_query);
    m_total->setText(text(u"total", {{QStringLiteral("n"), m_all.size()}}));

    for (const Chip &chip : std::as_const(m_chipButtons)) {
        // Counted over m_all, not over the filtered list: with 12 documents of which 4 are of kind
        // board, that chip keeps showing 4 while a search narrows the list to 1. A kind with none
        // shows its label alone, but the chip for all shows 0.
        const qsizetype count = chip.kind.isEmpty()
            ? m_all.size()
            : std::count_if(m_all.cbegin(), m_all.cend(), [&](const ListedDocument &d) { return d.kind == chip.kind; });
        chip.button->setText(count > 0 || chip.kind.isEmpty() ? QStringLiteral("%1  %2").arg(chip.label).arg(count) : chip.label);
        chip.button->setChecked(m_query.kind == chip.kind);
    }

    QString results = text(u"results", {{QStringLiteral("n"), shown.size()}});
    if (!m_query.search.isEmpty())
        results += text(u"resultsFor", {{QStringLiteral("search"), m_query.search}});
    m_results->setText(results);
    for (int i = 0; i < m_sortButtons.size(); ++i) {
        const bool active = int(m_query.sort) == i;
        m_sortButtons[i]->setChecked(active);
        m_sortButtons[i]->setIcon(active ? icons::icon(m_query.descending ? QStringLiteral("arrow-down") : QStringLiteral("arrow-up"), Qt::white)
                                         : QIcon());
    }
    m_listMode->setChecked(!m_list->isGrid());
    m_gridMode->setChecked(m_list->isGrid());
    m_newButton->setText(m_query.kind.isEmpty() ? text(u"new") : documentKinds::newLabel(m_frame.tr, m_query.kind));

    m_list->setItems(shown);
    if (!shown.isEmpty()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    m_stack->setCurrentIndex(1);
    // A search decides the wording even when a kind is chosen too, as clearing the search is then
    // the action offered.
    if (!m_query.search.isEmpty()) {
        m_emptyTitle->setText(text(u"notFound"));
        m_emptyText->setText(text(u"noResultFor", {{QStringLiteral("search"), m_query.search}}));
        m_emptyAction->setText(text(u"clearSearch"));
    } else {
        m_emptyTitle->setText(text(u"empty"));
        m_emptyText->setText(m_query.kind.isEmpty()
                                 ? text(u"createFirst")
                                 : text(u"createFirstKind", {{QStringLiteral("kind"), QString::fromUtf8(documentKinds::of(m_query.kind).label)}}));
        m_emptyAction->setText(m_query.kind.isEmpty() ? text(u"newDocument") : documentKinds::newLabel(m_frame.tr, m_query.kind));
    }
}

QString DocumentsPage::text(QStringView key, const TemplateArgs &args) const { return m_frame.tr(u"documents", key, args); }

// Three ways to a new item, tried in order: a source of this kind with a create function, whose
// result is the route to open; the fixed /new route for board, draw and forms; and last a record
// created in the library. With no kind chosen the kind is writer, so without a writer source that
// can create, the route is /writer/ plus the new id.
void DocumentsPage::createItem()
{
    const QString kind = m_query.kind.isEmpty() ? QStringLiteral("writer") : m_query.kind;
    for (const DocumentSource &source : m_frame.documentSources) {
        if (source.kind == kind && source.create) {
            m_frame.router.push(source.create());
            return;
        }
    }
    if (kind == QLatin1String("board") || kind == QLatin1String("draw") || kind == QLatin1String("forms")) {
        m_frame.router.push(QLatin1Char('/') + kind + QStringLiteral("/new"));
        return;
    }
    const SuiteDocument doc = m_frame.library.createDoc(kind);
    m_frame.router.push(QLatin1Char('/') + kind + QLatin1Char('/') + doc.id);
}

// Nothing is deleted until the dialog runs the callback. The question uses the title as the list
// shows it, so an untitled document is named by the words for its kind.
void DocumentsPage::confirmDelete(const ListedDocument &item)
{
    const QString title = documentKinds::untitledTitle(m_frame.tr, item.kind, item.title);
    const QString question = text(u"deleteQuestion", {{QStringLiteral("title"), title}});
    // item is captured by value, because the reference from the signal need not outlive this call.
    m_frame.dialogs.confirm(question, m_frame.tr(u"common", u"delete"), m_frame.tr(u"common", u"cancel"), [this, item] {
        if (!item.fromLibrary) {
            for (const DocumentSource &source : m_frame.documentSources) {
                if (source.kind == item.kind && source.remove) {
                    source.remove(item.id);
                    // The documentsChanged connection listens to the library alone, so a removal
                    // through a source merges the list again here.
                    reload();
                    return;
                }
            }
        }
        m_frame.library.deleteDoc(item.id);
    });
}

} // namespace frame
