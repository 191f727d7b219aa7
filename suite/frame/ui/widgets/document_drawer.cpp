/*
 * Lists the records of one type in a panel laid over a page, where they can be searched, opened,
 * created and deleted. Rows are built at the first open and kept; library changes update a visible
 * drawer at once, while a hidden one only notes them for the next open. m_order holds the rows
 * newest first and m_rowOf finds them by id, and both must change together with the layout.
 * Opening a record closes the drawer and pushes a route, and deleting takes two clicks on the same
 * row within three seconds.
 */
#include "document_drawer.h"

#include "suite/common/relative_time.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/gradient_badge.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace frame {

namespace {

// The strings are UTF-8 and hold accents, so they must be read with QString::fromUtf8, not as
// Latin-1.
struct DrawerTexts
{
    const char *heading;
    const char *newLabel;
};

DrawerTexts textsFor(const QString &type)
{
    if (type == QLatin1String("sheets"))
        return {"Feuilles de calcul", "Nouvelle feuille"};
    if (type == QLatin1String("deck"))
        return {"Présentations", "Nouvelle présentation"};
    // Any type other than sheets and deck gets the Writer texts.
    return {"Documents Writer", "Nouveau document"};
}

// Shared by open and eventFilter, which must give the panel the same width.
constexpr int kPanelWidth = 288;

// One style sheet for every row, set on the list: a sheet of its own per row would be
// parsed again for each of them.
QString rowsStyle(const QColor &accent)
{
    // The transparent left border on ordinary rows takes the same 3 pixels as the coloured one on
    // the current row, so their texts line up.
    return QStringLiteral("QPushButton[drawerRow=\"true\"] { text-align: left; border: none; border-radius: 8px;"
                          " background: transparent; border-left: 3px solid transparent; }"
                          "QPushButton[drawerRow=\"true\"][current=\"true\"] { background: rgba(59,130,246,0.12);"
                          " border-left: 3px solid %1; }"
                          "QPushButton[drawerRow=\"true\"]:hover { background: rgba(148,163,184,0.16); }"
                          "QLabel[drawerTitle=\"true\"] { font-weight: 600; background: transparent; }"
                          "QLabel[drawerAge=\"true\"] { font-size: 12px; background: transparent; }"
                          "QToolButton[armed=\"true\"] { background: #ef4444; border-radius: 6px; }")
        .arg(accent.name());
}

} // namespace

// One record in the drawer: its title, its age and its delete button.
class DrawerRow : public QPushButton
{
public:
    DrawerRow(const QString &id, bool current) : m_id(id), m_title(new QLabel), m_age(new QLabel), m_bin(new QToolButton)
    {
        setObjectName(QStringLiteral("drawerRow-%1").arg(id));
        setProperty("drawerRow", true);
        // Set once, before the row is first polished, so the style sheet sees it without a
        // repolish.
        setProperty("current", current);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(50);
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(10, 4, 4, 4);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        m_title->setProperty("drawerTitle", true);
        m_age->setProperty("role", "muted");
        m_age->setProperty("drawerAge", true);
        // Clicks on the two labels pass through to the row, so its whole surface except the delete
        // button opens the record.
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_age->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(m_title);
        texts->addWidget(m_age);
        line->addLayout(texts, 1);
        m_bin->setObjectName(QStringLiteral("drawerDelete"));
        line->addWidget(m_bin);
        // Gives the button its first icon and tooltip. The unset property already reads as false,
        // so no repolish follows.
        setArmed(false);
    }

    const QString &id() const { return m_id; }
    const QString &title() const { return m_titleText; }
    const QDateTime &updated() const { return m_updated; }
    QToolButton *bin() const { return m_bin; }

    void setDocument(const SuiteDocument &doc)
    {
        // The raw title is kept for the filter. An untitled record shows "Sans titre" but is not
        // found by searching for "sans".
        m_titleText = doc.title;
        m_updatedText = doc.updatedAt;
        // The parsed time orders the rows; the text form is kept because relativeAge takes it.
        m_updated = QDateTime::fromString(doc.updatedAt, Qt::ISODateWithMs);
        m_title->setText(doc.title.isEmpty() ? QStringLiteral("Sans titre") : doc.title);
    }
    // Separate from setDocument because the age moves on with the clock even when the record does
    // not change.
    void showAge(const QDateTime &now, const QString &lang)
    {
        const QString age = relativeAge(m_updatedText, now, AgeStyle::Drawer, lang);
        if (m_age->text() != age)
            m_age->setText(age);
    }
    void setArmed(bool armed)
    {
        m_bin->setIcon(icons::icon(QStringLiteral("trash-2"), armed ? Qt::white : theme::mutedText()));
        m_bin->setToolTip(armed ? QStringLiteral("Confirmer la suppression") : QStringLiteral("Supprimer"));
        // The icon and tooltip above are set in any case, since their first setting comes through
        // here too; only the costlier restyle is skipped.
        if (m_bin->property("armed").toBool() == armed)
            return;
        m_bin->setProperty("armed", armed);
        // A style sheet does not notice a changed property by itself; without this pair the red
        // background would neither appear nor go away.
        m_bin->style()->unpolish(m_bin);
        m_bin->style()->polish(m_bin);
    }

private:
    QString m_id;
    QString m_titleText;
    QString m_updatedText;
    QDateTime m_updated;
    QLabel *m_title;
    QLabel *m_age;
    QToolButton *m_bin;
};

// Builds the fixed parts only and starts hidden; the rows wait for the first open. The drawer is a
// child of the page and covers it whole, with the panel at its left edge.
DocumentDrawer::DocumentDrawer(FrameContext &frame, const QString &type, const QString &currentId, QWidget *page)
    : QWidget(page), m_frame(frame), m_type(type), m_currentId(currentId), m_panel(new QWidget(this)),
      m_search(new QLineEdit), m_rows(new QVBoxLayout), m_empty(new QLabel), m_footer(new QLabel)
{
    setObjectName(QStringLiteral("documentDrawer"));
    hide();
    // The drawer is in no layout of the page, so it watches the page's resizes to keep covering
    // it.
    page->installEventFilter(this);
    m_disarm.setSingleShot(true);
    m_disarm.setInterval(3000);
    // Three seconds after the first click on a delete button the row falls back to normal, and the
    // next click only arms it again.
    connect(&m_disarm, &QTimer::timeout, this, [this] { setArmed({}); });

    const AppInfo *app = apps::find(type);
    const DrawerTexts texts = textsFor(type);
    m_panel->setObjectName(QStringLiteral("drawerPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector keeps this background and border off the panel's child
    // widgets.
    m_panel->setStyleSheet(QStringLiteral("#drawerPanel { background: %1; border-right: 1px solid %2; }")
                               .arg(theme::surface().name(), theme::border().name()));
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->addWidget(new GradientBadge(QLatin1String(app->icon), QLatin1String(app->gradientFrom), QLatin1String(app->gradientTo), 30));
    auto *heading = new QLabel(QString::fromUtf8(texts.heading));
    heading->setProperty("role", "heading");
    top->addWidget(heading, 1);
    auto *closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("drawerClose"));
    closeButton->setIcon(icons::icon(QStringLiteral("x")));
    closeButton->setToolTip(QStringLiteral("Fermer"));
    connect(closeButton, &QToolButton::clicked, this, &DocumentDrawer::close);
    top->addWidget(closeButton);
    layout->addLayout(top);

    m_search->setObjectName(QStringLiteral("drawerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Rechercher…"));
    m_search->setClearButtonEnabled(true);
    // textChanged also reports changes made by code, which is why open blocks signals while it
    // clears the field.
    connect(m_search, &QLineEdit::textChanged, this, &DocumentDrawer::applyFilter);
    layout->addWidget(m_search);
    auto *create = new QPushButton(icons::icon(QStringLiteral("plus"), Qt::white), QString::fromUtf8(texts.newLabel));
    create->setObjectName(QStringLiteral("drawerNew"));
    create->setProperty("role", "primary");
    connect(create, &QPushButton::clicked, this, [this] {
        const SuiteDocument doc = m_frame.library.createDoc(m_type);
        go(doc.id);
    });
    layout->addWidget(create);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    list->setStyleSheet(rowsStyle(theme::step(QLatin1String(app->gradientTo))));
    list->setLayout(m_rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    m_empty->setObjectName(QStringLiteral("drawerEmpty"));
    m_empty->setProperty("role", "muted");
    m_empty->setAlignment(Qt::AlignCenter);
    // The empty notice and the stretch stay behind the rows. Rows are inserted in front of them,
    // so a row's index in m_order is also its index in the layout.
    m_rows->addWidget(m_empty);
    m_rows->addStretch();
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    m_footer->setObjectName(QStringLiteral("drawerFooter"));
    m_footer->setProperty("role", "muted");
    layout->addWidget(m_footer);

    connect(&frame.library, &DocumentLibrary::documentsChanged, this, &DocumentDrawer::libraryChanged);
}

// Brings the rows up to date before showing them: the search is emptied, missed changes are
// applied, then ages and filter are computed over the final set of rows.
void DocumentDrawer::open()
{
    // Without the block, clearing would run applyFilter over rows that are not yet up to date.
    m_search->blockSignals(true);
    m_search->clear();
    m_search->blockSignals(false);
    setArmed({});
    // A reset makes the noted single changes pointless, since rebuildAll reads the whole library
    // anyway.
    if (!m_built || m_resetWhileHidden) {
        rebuildAll();
    } else {
        for (const QString &id : std::as_const(m_changedWhileHidden))
            refreshRow(id);
    }
    m_resetWhileHidden = false;
    m_changedWhileHidden.clear();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (DrawerRow *row : std::as_const(m_order))
        row->showAge(now, m_frame.language.lang());
    applyFilter();
    // Resizes are not followed while hidden, so the size is taken afresh at each opening.
    setGeometry(parentWidget()->rect());
    m_panel->setGeometry(0, 0, kPanelWidth, height());
    show();
    raise();
    // The search field is the timer's context, so nothing runs if the drawer is destroyed within
    // the 120 milliseconds.
    QTimer::singleShot(120, m_search, [this] { m_search->setFocus(); });
}

void DocumentDrawer::close() { hide(); }

void DocumentDrawer::libraryChanged(const LibraryChange &change)
{
    // Before the first open there are no rows to correct; that open will read the library as it is
    // then.
    if (!m_built || !change.concerns(m_type))
        return;
    if (!isVisible()) {
        // Nothing is drawn for a hidden drawer: the page's own saves cost it nothing.
        if (change.is(LibraryChange::Reset)) {
            m_resetWhileHidden = true;
        } else {
            // Applied in the order they came, so the last record changed ends on top.
            m_changedWhileHidden.removeOne(change.id);
            // Changes to a, b and a again leave the list as b, a, so each record is read just once
            // at the next open.
            m_changedWhileHidden.append(change.id);
        }
        return;
    }
    if (change.is(LibraryChange::Reset)) {
        rebuildAll();
    } else {
        refreshRow(change.id);
        // There is no row here if the record was deleted or is no longer of this type.
        if (DrawerRow *row = m_rowOf.value(change.id))
            row->showAge(QDateTime::currentDateTimeUtc(), m_frame.language.lang());
    }
    // A changed title may now match or miss the search, and the count in the footer may differ.
    applyFilter();
}

// Throws all rows away and makes new ones from the library, sorted once at the end instead of
// placed one by one.
void DocumentDrawer::rebuildAll()
{
    for (DrawerRow *row : std::as_const(m_order)) {
        m_rows->removeWidget(row);
        row->hide();
        row->deleteLater(); // the click that led here may come from one of them
    }
    m_order.clear();
    m_rowOf.clear();
    for (const SuiteDocument &doc : m_frame.library.docs()) {
        if (doc.type != m_type)
            continue;
        DrawerRow *row = makeRow(doc);
        m_order.append(row);
        m_rowOf.insert(doc.id, row);
    }
    // Newest change first; records changed at the same moment keep the library's order.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [](const DrawerRow *a, const DrawerRow *b) { return a->updated() > b->updated(); });
    // Inserting at 0, 1, 2 and so on pushes the empty notice and the stretch behind the last row.
    for (qsizetype i = 0; i < m_order.size(); ++i)
        m_rows->insertWidget(int(i), m_order[i]);
    m_built = true;
}

// Brings one row in line with the library: removes it if the record is gone or of another type,
// makes it if it is new, or updates and moves it.
void DocumentDrawer::refreshRow(const QString &id)
{
    const std::optional<SuiteDocument> doc = m_frame.library.getDoc(id);
    if (!doc || doc->type != m_type) {
        removeRow(id);
        return;
    }
    DrawerRow *row = m_rowOf.value(id);
    if (!row) {
        row = makeRow(*doc);
        m_rowOf.insert(id, row);
    } else {
        row->setDocument(*doc);
        // placeRow inserts the row again, so it must leave the list first or it would stand there
        // twice.
        m_order.removeOne(row);
    }
    placeRow(row);
}

// Puts a row that is not in m_order at its place by time, both in the list and in the layout.
void DocumentDrawer::placeRow(DrawerRow *row)
{
    // Before the first row changed less recently: an updated record rises to the top.
    qsizetype at = 0;
    // With rows changed at 12:00, 11:00 and 10:00, one changed at 11:00 goes to index 1, ahead of
    // its equal. The list must already be sorted, newest first.
    while (at < m_order.size() && m_order[at]->updated() > row->updated())
        ++at;
    m_order.insert(at, row);
    // Taken out before inserting, so that the index counts the other rows only, as it does in
    // m_order.
    m_rows->removeWidget(row);
    m_rows->insertWidget(int(at), row);
}

void DocumentDrawer::removeRow(const QString &id)
{
    // take also drops the id from the map, so later lookups do not find a row that is about to be
    // deleted; an unknown id gives null.
    DrawerRow *row = m_rowOf.take(id);
    if (!row)
        return;
    m_order.removeOne(row);
    m_rows->removeWidget(row);
    row->hide();
    row->deleteLater(); // the click that led here may come from its delete button
}

// Makes and connects a row but enters it nowhere: the caller adds it to m_rowOf, m_order and the
// layout. Its age is still empty.
DrawerRow *DocumentDrawer::makeRow(const SuiteDocument &doc)
{
    auto *row = new DrawerRow(doc.id, doc.id == m_currentId);
    row->setDocument(doc);
    // Copied for the two handlers, which outlive the document passed in.
    const QString id = doc.id;
    connect(row->bin(), &QToolButton::clicked, this, [this, id] {
        // The first click arms this row, disarming another if need be, and starts the three
        // seconds; a second click while it is armed deletes.
        if (m_armed != id) {
            setArmed(id);
            m_disarm.start();
            return;
        }
        remove(id);
    });
    connect(row, &QPushButton::clicked, this, [this, id] { go(id); });
    return row;
}

// Hides the rows whose title lacks the search text, ignoring case, and updates the notice and
// footer. Order and layout positions stay untouched, and an empty search matches every row.
void DocumentDrawer::applyFilter()
{
    const QString needle = m_search->text().toLower();
    qsizetype shown = 0;
    for (DrawerRow *row : std::as_const(m_order)) {
        const bool match = row->title().toLower().contains(needle);
        row->setVisible(match);
        // The bool adds 1 for a match and 0 otherwise.
        shown += match;
    }
    m_empty->setText(needle.isEmpty() ? QStringLiteral("Aucun document") : QStringLiteral("Aucun résultat"));
    m_empty->setVisible(shown == 0);
    // Only one takes the singular: "0 documents", "1 document", and with a search "3 documents ·
    // filtrés".
    QString footer = QStringLiteral("%1 %2").arg(shown).arg(shown != 1 ? QStringLiteral("documents") : QStringLiteral("document"));
    if (!needle.isEmpty())
        footer += shown != 1 ? QStringLiteral(" · filtrés") : QStringLiteral(" · filtré");
    m_footer->setText(footer);
}

// Keeps at most one row armed. The old row is looked up before m_armed is overwritten, and an id
// without a row is passed over, so an empty id just disarms.
void DocumentDrawer::setArmed(const QString &id)
{
    if (DrawerRow *was = m_rowOf.value(m_armed))
        was->setArmed(false);
    m_armed = id;
    if (DrawerRow *now = m_rowOf.value(m_armed))
        now->setArmed(true);
}

void DocumentDrawer::go(const QString &id)
{
    close();
    // For the type "sheets" and the id "42" the route is "/sheets/42".
    m_frame.router.push(QLatin1Char('/') + m_type + QLatin1Char('/') + id);
}

void DocumentDrawer::remove(const QString &id)
{
    // Disarmed while the row can still be found, and before the library reports the deletion.
    setArmed({});
    m_disarm.stop();
    m_frame.library.deleteDoc(id);
    // id refers into the handler of the clicked button. It is still valid here because removed
    // rows are deleted later, from the event loop.
    if (id != m_currentId)
        return;
    // The open record is gone: open the next one of the type, or a new one.
    for (const SuiteDocument &doc : m_frame.library.docs()) {
        // Takes the first match in the library's own order, which need not be the drawer's top
        // row.
        if (doc.type == m_type) {
            go(doc.id);
            return;
        }
    }
    go(m_frame.library.createDoc(m_type).id);
}

void DocumentDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A dark veil of about 35 percent (90 of 255) over the page; the panel is a child and paints
    // above it.
    painter.fillRect(rect(), QColor(15, 23, 42, 90));
}

void DocumentDrawer::mousePressEvent(QMouseEvent *event)
{
    // Presses that the panel's children leave unhandled arrive here too, so only those outside the
    // panel close the drawer. None goes on to the page beneath.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void DocumentDrawer::keyPressEvent(QKeyEvent *event)
{
    // Also reached from the search field, which passes Escape on to its parents.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool DocumentDrawer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        m_panel->setGeometry(0, 0, kPanelWidth, height());
    }
    // The event is only observed, not consumed, so the page still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace frame
