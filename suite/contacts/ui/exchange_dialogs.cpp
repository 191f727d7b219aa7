/*
 * Runs the dialogs that move contacts in and out of the store. For import, a chosen or dropped
 * path is read on a worker thread, and the result leads either to a preview or back to the chooser
 * with an error; entries from a file reach the store only when the preview's import button is
 * clicked. A second tab lists the addresses found in mail and imports them in one step. For
 * export, radio buttons pick a scope and a format, the matching contacts are worked out from the
 * current store state, and the encoded bytes are saved to the chosen path.
 */
#include "exchange_dialogs.h"

#include "contacts_ui_common.h"
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contact_files.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/contacts/model/vcard.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace contacts {

namespace {

// Allocates all rows up front, because callers fill cells by index with setItem and that needs the
// row to exist already. Editing and selection are off since the tables only display data: an edit
// made here would not reach the list that is imported.
QTableWidget *makeTable(const QStringList &headers, int rows)
{
    auto *t = new QTableWidget(rows, int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setMinimumHeight(200);
    return t;
}

// Empties a page so it can be filled again. The old layout has to go first, because Qt refuses to
// install a second layout on a widget that still has one. Only direct children are looked up, as
// deleting each of them takes its own descendants along. On a page that was never filled both
// steps do nothing.
void clearWidget(QWidget *w)
{
    delete w->layout();
    qDeleteAll(w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

} // namespace

// The pages must exist and sit in their stacks before showChooser and buildMail run, since both
// fill those widgets and showChooser also switches m_fileStack. The outer stack holds the file
// steps at index 0 and mail at index 1, and the tab handlers and dropEvent rely on those numbers.
// The stores and the text are kept as references, so they must outlive the dialog.
ImportDialog::ImportDialog(ContactsStore &store, const mail::MailStore &mail, const Text &text,
                           QWidget *parent)
    : ContactsDialog(QStringLiteral("importDialog"), text(u"importTitle"), parent), m_store(store),
      m_mailStore(mail), m_text(text)
{
    setMinimumWidth(560);
    // The dialog itself receives drops, so the drop zone, a plain button, needs no drop code of
    // its own.
    setAcceptDrops(true);
    auto *tabs = new QHBoxLayout;
    auto *fileTab = new QPushButton(text(u"tabFile"));
    fileTab->setObjectName(QStringLiteral("tabFile"));
    // The number on the tab is taken once, at construction, and is not refreshed afterwards.
    const int mailCount = int(mailAddresses(mail).size());
    auto *mailTab = new QPushButton(text(u"tabMail", {{QStringLiteral("n"), mailCount}}));
    mailTab->setObjectName(QStringLiteral("tabMail"));
    // Auto-exclusive buttons with the same parent behave like radio buttons: checking one unchecks
    // the other, and a click on the checked one leaves it checked.
    for (QPushButton *b : {fileTab, mailTab}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setProperty("role", "tab");
        tabs->addWidget(b);
    }
    fileTab->setChecked(true);
    tabs->addStretch();
    body()->addLayout(tabs);

    m_tabs = new QStackedWidget;
    m_fileStack = new QStackedWidget;
    m_chooser = new QWidget;
    m_preview = new QWidget;
    m_done = new QWidget;
    m_mail = new QWidget;
    m_fileStack->addWidget(m_chooser);
    m_fileStack->addWidget(m_preview);
    m_fileStack->addWidget(m_done);
    m_tabs->addWidget(m_fileStack);
    m_tabs->addWidget(m_mail);
    body()->addWidget(m_tabs, 1);
    connect(fileTab, &QPushButton::clicked, this, [this] { m_tabs->setCurrentIndex(0); });
    connect(mailTab, &QPushButton::clicked, this, &ImportDialog::showMailTab);
    showChooser();
    buildMail();
}

// Serves both as the click handler of the mail tab and as a direct call from outside. In the
// second case nothing has checked the button yet, so it is checked here; setChecked does not emit
// clicked, so this cannot call itself again.
void ImportDialog::showMailTab()
{
    if (auto *tab = findChild<QPushButton *>(QStringLiteral("tabMail")))
        tab->setChecked(true);
    m_tabs->setCurrentIndex(1);
}

// Rebuilds the first step of the file import from scratch and brings it to the front. It is used
// at start, when the user wants another file, and after a failed read, when the error text appears
// below the drop zone.
void ImportDialog::showChooser(const QString &error)
{
    clearWidget(m_chooser);
    auto *v = new QVBoxLayout(m_chooser);
    auto *zone = new QPushButton;
    zone->setObjectName(QStringLiteral("dropZone"));
    zone->setProperty("role", "dropZone");
    zone->setMinimumHeight(170);
    zone->setCursor(Qt::PointingHandCursor);
    auto *z = new QVBoxLayout(zone);
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("upload"), 32, frame::theme::accent()));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = label(m_text(u"dropHere"), "heading");
    title->setAlignment(Qt::AlignCenter);
    auto *kinds = label(m_text(u"dropKinds"), "muted");
    kinds->setAlignment(Qt::AlignCenter);
    // The labels lie on top of the button and would otherwise take the mouse events. Making them
    // transparent lets a click on the icon or the text reach the zone.
    for (QLabel *l : {icon, title, kinds}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        z->addWidget(l);
    }
    connect(zone, &QPushButton::clicked, this, [this] {
        const QString path = choosers().openFile(
            this, QStringLiteral("Contacts (*.vcf *.csv *.xlsx *.xls);;*"));
        // An empty path means nothing was chosen, so the page stays as it is.
        if (!path.isEmpty())
            loadFile(path);
    });
    v->addWidget(zone);
    m_error = label(error, "error");
    m_error->setObjectName(QStringLiteral("importError"));
    m_error->setWordWrap(true);
    // Without an error the label is hidden, so it takes up no room in the layout.
    m_error->setVisible(!error.isEmpty());
    v->addWidget(m_error);
    v->addStretch();
    m_fileStack->setCurrentWidget(m_chooser);
}

// Each call takes the next generation number, and its finished handler shows the result only if
// that number is still the latest. If file 1 is still being read when file 2 is dropped,
// m_readGeneration is 2 when read 1 ends, so 1 is discarded, whichever finishes first. The older
// read is not cancelled, just ignored. The watcher is a child of the dialog, so closing and
// destroying the dialog also drops the pending handler.
void ImportDialog::loadFile(const QString &path)
{
    const int generation = ++m_readGeneration;
    auto *watcher = new QFutureWatcher<contacts::FileEntries>(this);
    connect(watcher, &QFutureWatcher<contacts::FileEntries>::finished, this, [this, watcher, generation, path] {
        // Deletion is deferred because the watcher is the sender of this signal and its result is
        // still read below.
        watcher->deleteLater();
        if (generation == m_readGeneration)
            showRead(watcher->result(), path);
    });
    // The future is set after connecting, so a read that ends very quickly cannot finish before
    // the handler is in place.
    watcher->setFuture(QtConcurrent::run(contacts::readEntriesFile, path));
}

// Runs on the interface thread and turns the outcome of a read into a page. The entries, the
// dropped row count and the file name change together, and only on success; a failed read leaves
// the earlier values alone and returns to the chooser.
void ImportDialog::showRead(const contacts::FileEntries &read, const QString &path)
{
    switch (read.error) {
    case contacts::FileError::None:
        m_entries = read.entries;
        m_dropped = read.droppedRows;
        m_fileName = QFileInfo(path).fileName();
        showPreview();
        break;
    case contacts::FileError::Unsupported:
        showChooser(m_text(u"unsupported"));
        break;
    case contacts::FileError::TooLarge:
        showChooser(m_text(u"tooLarge"));
        break;
    case contacts::FileError::Unreadable:
        showChooser(m_text(u"readError"));
        break;
    }
    // Emitted for success and failure alike, after the page has been switched, so a listener
    // already sees the final state. A superseded read does not get here and emits nothing.
    emit fileRead();
}

// Builds the preview from m_entries, m_dropped and m_fileName, which showRead must have set
// beforehand. Nothing is written to the store until the import button is clicked.
void ImportDialog::showPreview()
{
    clearWidget(m_preview);
    auto *v = new QVBoxLayout(m_preview);
    // Adding a bool counts 1 for an entry whose email is more than blanks. With 120 entries of
    // which 110 have an email, the counts line gets ok 110 and ko 10, and the import button shows
    // 110.
    int withEmail = 0;
    for (const Contact &c : m_entries)
        withEmail += !c.email.trimmed().isEmpty();
    const int n = int(m_entries.size());
    auto *head = label(m_fileName + QStringLiteral(" — ") + m_text(u"entries", {{QStringLiteral("n"), n}}), "heading");
    head->setObjectName(QStringLiteral("previewHead"));
    v->addWidget(head);
    auto *counts = label(m_text(u"previewCounts", {{QStringLiteral("ok"), withEmail}, {QStringLiteral("ko"), n - withEmail}}),
                         "muted");
    counts->setObjectName(QStringLiteral("previewCounts"));
    v->addWidget(counts);
    if (m_dropped > 0) {
        auto *capped = label(m_text(u"rowsDropped", {{QStringLiteral("n"), m_dropped}}), "notice");
        capped->setObjectName(QStringLiteral("previewDropped"));
        capped->setWordWrap(true);
        v->addWidget(capped);
    }
    // At most 50 rows are built, to keep large files quick to show. For 120 entries the table has
    // 50 rows and the line below it mentions the other 70; the import itself still takes the full
    // list.
    const int shown = std::min(50, n);
    auto *t = makeTable({m_text(u"colName"), m_text(u"colEmail"), m_text(u"colPhone")}, shown);
    t->setObjectName(QStringLiteral("previewTable"));
    for (int r = 0; r < shown; ++r) {
        const Contact &c = m_entries.at(r);
        t->setItem(r, 0, new QTableWidgetItem(contacts::displayName(c)));
        auto *email = new QTableWidgetItem(c.email.isEmpty() ? m_text(u"missing") : c.email);
        if (c.email.isEmpty())
            email->setForeground(frame::theme::step(u"red-500"));
        t->setItem(r, 1, email);
        t->setItem(r, 2, new QTableWidgetItem(c.phone));
    }
    t->resizeColumnsToContents();
    v->addWidget(t, 1);
    if (n > 50)
        v->addWidget(label(m_text(u"andOthers", {{QStringLiteral("n"), n - 50}}), "muted"));
    auto *buttons = new QHBoxLayout;
    auto *change = new QPushButton(m_text(u"changeFile"));
    change->setObjectName(QStringLiteral("changeFile"));
    auto *go = new QPushButton(m_text(u"importN", {{QStringLiteral("n"), withEmail}}));
    go->setObjectName(QStringLiteral("importGo"));
    go->setProperty("role", "primary");
    // Importing is possible only if at least one entry has an email.
    go->setEnabled(withEmail > 0);
    buttons->addWidget(change);
    buttons->addStretch();
    buttons->addWidget(go);
    v->addLayout(buttons);
    // Going back does not clear m_entries; the next successful read replaces them.
    connect(change, &QPushButton::clicked, this, [this] { showChooser(); });
    // The whole list is handed over, entries without an email included, and the store reports how
    // many were created, updated or skipped. The dropped rows never became entries, so their
    // number is passed along separately.
    connect(go, &QPushButton::clicked, this, [this] {
        const ImportCounts counts = m_store.importContacts(m_entries);
        showDone(counts.created, counts.updated, counts.skipped, m_dropped);
    });
    m_fileStack->setCurrentWidget(m_preview);
}

// Last step of the file import. The summary has one line for each count above zero, so created 5,
// updated 0, skipped 2, dropped 0 gives two lines.
void ImportDialog::showDone(int created, int updated, int skipped, int dropped)
{
    clearWidget(m_done);
    auto *v = new QVBoxLayout(m_done);
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("circle-check"), 40, frame::theme::step(u"emerald-500")));
    icon->setAlignment(Qt::AlignCenter);
    v->addWidget(icon);
    auto *title = label(m_text(u"importDone"), "heading");
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    QStringList lines;
    if (created > 0)
        lines << m_text(u"createdCount", {{QStringLiteral("n"), created}});
    if (updated > 0)
        lines << m_text(u"updatedCount", {{QStringLiteral("n"), updated}});
    if (skipped > 0)
        lines << m_text(u"skippedCount", {{QStringLiteral("n"), skipped}});
    if (dropped > 0)
        lines << m_text(u"rowsDropped", {{QStringLiteral("n"), dropped}});
    auto *summary = label(lines.join(u'\n'), "muted");
    summary->setObjectName(QStringLiteral("importSummary"));
    summary->setAlignment(Qt::AlignCenter);
    v->addWidget(summary);
    auto *close = new QPushButton(m_text(u"close"));
    close->setObjectName(QStringLiteral("importClose"));
    close->setProperty("role", "primary");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(close, 0, Qt::AlignCenter);
    v->addStretch();
    m_fileStack->setCurrentWidget(m_done);
}

// Fills the mail tab once, from the constructor. The import button later replaces this content
// with a summary on the same page, so unlike the file import there is no stack of steps.
void ImportDialog::buildMail()
{
    clearWidget(m_mail);
    auto *v = new QVBoxLayout(m_mail);
    const QList<MailAddress> addresses = mailAddresses(m_mailStore);
    if (addresses.isEmpty()) {
        auto *none = label(m_text(u"mailNone"), "heading");
        none->setObjectName(QStringLiteral("mailNone"));
        none->setAlignment(Qt::AlignCenter);
        auto *hint = label(m_text(u"mailNoneHint"), "muted");
        hint->setAlignment(Qt::AlignCenter);
        v->addStretch();
        v->addWidget(none);
        v->addWidget(hint);
        v->addStretch();
        // With no addresses there is no table and no import button, just the message centred
        // between two stretches.
        return;
    }
    const int n = int(addresses.size());
    v->addWidget(label(m_text(u"mailCount", {{QStringLiteral("n"), n}}), "muted"));
    auto *t = makeTable({m_text(u"colName"), m_text(u"colEmail"), m_text(u"colEmails")}, n);
    for (int r = 0; r < n; ++r) {
        const MailAddress &a = addresses.at(r);
        t->setItem(r, 0, new QTableWidgetItem(a.name.isEmpty() ? QStringLiteral("—") : a.name));
        t->setItem(r, 1, new QTableWidgetItem(a.email));
        // A count of zero is shown as a dash, like a missing name.
        t->setItem(r, 2, new QTableWidgetItem(a.sentCount > 0 ? QString::number(a.sentCount) : QStringLiteral("—")));
    }
    t->resizeColumnsToContents();
    v->addWidget(t, 1);
    auto *go = new QPushButton(m_text(u"importN", {{QStringLiteral("n"), n}}));
    go->setObjectName(QStringLiteral("mailGo"));
    go->setProperty("role", "primary");
    v->addWidget(go, 0, Qt::AlignRight);
    // The list is captured by value, so what gets imported is exactly what the table showed, even
    // if the mail store has changed since.
    connect(go, &QPushButton::clicked, this, [this, addresses] {
        const int created = m_store.importFromMail(addresses);
        clearWidget(m_mail);
        auto *done = new QVBoxLayout(m_mail);
        done->addStretch();
        auto *title = label(m_text(u"syncDone"), "heading");
        title->setAlignment(Qt::AlignCenter);
        // Zero new contacts is a normal outcome, for instance when the same addresses were
        // imported before, so it gets its own message instead of a count of 0.
        auto *summary = label(created > 0 ? m_text(u"createdCount", {{QStringLiteral("n"), created}})
                                          : m_text(u"mailUpToDate"),
                              "muted");
        summary->setObjectName(QStringLiteral("mailSummary"));
        summary->setAlignment(Qt::AlignCenter);
        auto *close = new QPushButton(m_text(u"close"));
        close->setProperty("role", "primary");
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        done->addWidget(title);
        done->addWidget(summary);
        done->addWidget(close, 0, Qt::AlignCenter);
        done->addStretch();
    });
}

// Accepting here is what makes Qt deliver the drop later. The test is broad on purpose of speed:
// whether the URL is a local file is checked in dropEvent.
void ImportDialog::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Only the first URL counts, and it must be a local file; anything else is ignored without a
// message. The file page is brought forward first, so the result is visible even if the mail tab
// was open.
void ImportDialog::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile()) {
        m_tabs->setCurrentIndex(0);
        loadFile(urls.first().toLocalFile());
    }
}

// Counts the contacts for the scope labels, then offers only the scopes that make sense for the
// current state. Selection appears if something is selected, and group or starred appears
// according to the active view. With 3 contacts selected, the selection scope starts checked and
// "all" does not.
ExportDialog::ExportDialog(ContactsStore &store, const Text &text, QWidget *parent)
    : ContactsDialog(QStringLiteral("exportDialog"), text(u"exportTitle"), parent), m_store(store), m_text(text)
{
    const ContactsState &s = store.state();
    int active = 0, inGroup = 0, starred = 0;
    for (const Contact &c : s.contacts) {
        // Archived contacts are left out of these counts, in line with scope(), which skips them
        // for every choice but the selection.
        if (c.archived)
            continue;
        ++active;
        // The empty check keeps the count at 0 when no group is selected.
        inGroup += !s.selectedGroupId.isEmpty() && c.groupIds.contains(s.selectedGroupId);
        starred += c.starred;
    }
    body()->addWidget(label(text(u"scope").toUpper(), "section"));
    // All radio buttons share one parent, so without separate button groups choosing a format
    // would uncheck the scope.
    m_scope = new QButtonGroup(this);
    auto addScope = [this](const QString &name, const QString &title, bool checked) {
        auto *radio = new QRadioButton(title);
        radio->setObjectName(QStringLiteral("scope-") + name);
        radio->setProperty("scope", name);
        radio->setChecked(checked);
        m_scope->addButton(radio);
        body()->addWidget(radio);
    };
    const int selected = int(s.selectedIds.size());
    addScope(QStringLiteral("all"), text(u"scopeAll", {{QStringLiteral("n"), active}}), selected == 0);
    if (selected > 0)
        addScope(QStringLiteral("selection"), text(u"scopeSelection", {{QStringLiteral("n"), selected}}), true);
    // A selected group takes precedence over the starred filter, so at most one of these two
    // scopes is offered.
    if (const ContactGroup *g = s.group(s.selectedGroupId))
        addScope(QStringLiteral("group"), g->name + QStringLiteral(" (%1)").arg(inGroup), false);
    else if (s.filterType == QLatin1String("starred"))
        addScope(QStringLiteral("starred"), text(u"filterStarred") + QStringLiteral(" (%1)").arg(starred), false);

    body()->addWidget(label(text(u"format").toUpper(), "section"));
    m_format = new QButtonGroup(this);
    auto addFormat = [this](const QString &name, const QString &title, const QString &hint, bool checked) {
        auto *radio = new QRadioButton(title + QStringLiteral("  —  ") + hint);
        radio->setObjectName(QStringLiteral("format-") + name);
        radio->setProperty("format", name);
        radio->setChecked(checked);
        m_format->addButton(radio);
        body()->addWidget(radio);
    };
    addFormat(QStringLiteral("vcf"), QStringLiteral("vCard"), text(u"vcardHint"), true);
    addFormat(QStringLiteral("csv"), QStringLiteral("CSV"), text(u"csvHint"), false);

    auto *error = label(text(u"writeError"), "error");
    error->setObjectName(QStringLiteral("exportError"));
    error->hide();
    body()->addWidget(error);
    m_export = new QPushButton;
    m_export->setObjectName(QStringLiteral("exportGo"));
    m_export->setProperty("role", "primary");
    body()->addWidget(m_export, 0, Qt::AlignRight);
    // Only the scope affects how many contacts are exported, so a change of format needs no
    // refresh of the button.
    connect(m_scope, &QButtonGroup::buttonClicked, this, &ExportDialog::updateButton);
    connect(m_export, &QPushButton::clicked, this, [this, error] {
        // The list is computed at the time of the click and not kept from the last label update,
        // so it reflects the store as it is now.
        const QList<Contact> list = scope();
        // checkedButton can be used without a null check: vCard starts checked, and an exclusive
        // group keeps one button checked from then on.
        const bool csv = m_format->checkedButton()->property("format").toString() == QLatin1String("csv");
        const QString name = csv ? QStringLiteral("vellum-contacts.csv") : QStringLiteral("vellum-contacts.vcf");
        const QString path = choosers().saveFile(this, name);
        if (path.isEmpty())
            return;
        const ContactsState &state = m_store.state();
        const QByteArray bytes = csv ? contacts::writeCsv(list, state.groups, state.customFieldDefs) : vcard::write(list, state.customFieldDefs);
        // After a failed write the dialog stays open with the error showing, so the user can try
        // another place.
        if (!saveBytes(path, bytes)) {
            error->show();
            return;
        }
        accept();
    });
    // Sets the first label and enabled state, which needs the scope buttons and m_export to exist.
    updateButton();
}

// Returns copies of the contacts in the chosen scope, in store order. A selection is taken
// literally, archived contacts included, while the other scopes skip archived ones. If A is
// archived and selected, B is selected and C is neither, "selection" gives A and B, and "all"
// gives B and C.
QList<Contact> ExportDialog::scope() const
{
    const ContactsState &s = m_store.state();
    // Without a checked button the name is empty, matches none of the special cases below and so
    // acts like "all".
    const QString which = m_scope->checkedButton() ? m_scope->checkedButton()->property("scope").toString() : QString();
    QList<Contact> out;
    for (const Contact &c : s.contacts) {
        if (which == QLatin1String("selection")) {
            if (s.selectedIds.contains(c.id))
                out.append(c);
            continue;
        }
        if (c.archived)
            continue;
        if ((which == QLatin1String("group") && !c.groupIds.contains(s.selectedGroupId))
            || (which == QLatin1String("starred") && !c.starred))
            continue;
        out.append(c);
    }
    return out;
}

// Runs the same scope() that the export uses, so the number on the button agrees with what would
// be written. An empty scope disables the button, which prevents exporting an empty file.
void ExportDialog::updateButton()
{
    const int n = int(scope().size());
    m_export->setText(n > 0 ? m_text(u"exportN", {{QStringLiteral("n"), n}}) : m_text(u"export"));
    m_export->setEnabled(n > 0);
}

} // namespace contacts
