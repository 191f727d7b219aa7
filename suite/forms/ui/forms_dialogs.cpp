/*
 * Builds the form page's dialogs as overlays on the page and returns each one already shown. They
 * share one life cycle: overlay() raises a flag in the store, and the dismissed signal lowers it
 * and schedules the deletion, whether the overlay sends that signal itself or close() does.
 * Contents are laid out once from the store at opening time. Click handlers keep ids and look the
 * form up again when they need it. The share, version and export dialogs need the id of an
 * existing form, since they dereference the lookup without a test.
 */
#include "forms_dialogs.h"

#include "forms_ui_common.h"
#include "suite/forms/model/form_responses.h"
#include "suite/forms/model/form_structure.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace forms {

namespace {

// The flag name serves both as the overlay's object name and as the key of the store's dialog
// flag. The store is captured by reference and must outlive the overlay. Deletion goes through
// deleteLater() because dismissed is often emitted from a click handler of a button inside the
// overlay, which must not be destroyed while its own signal is still running.
frame::PageOverlay *overlay(QWidget *page, FormsStore &store, const QString &flag, int width, const QString &title)
{
    auto *o = new frame::PageOverlay(page, width, title);
    o->setObjectName(flag);
    store.setDialogOpen(flag, true);
    QObject::connect(o, &frame::PageOverlay::dismissed, o, [o, &store, flag] {
        store.setDialogOpen(flag, false);
        o->deleteLater();
    });
    o->show();
    return o;
}

// Sends the same signal as a dismissal from outside, so the flag and the deletion are handled in
// one place. The overlay stays valid until control returns to the event loop, so callers may
// finish their handler after this call.
void close(frame::PageOverlay *o) { Q_EMIT o->dismissed(); }

// The form must exist, as the pointer is used without a test. It serves only to set the first
// label and check state; the click handler captures the id instead.
QPushButton *publishToggle(FormsStore &store, const frame::Translator &tr, const QString &formId)
{
    const Form *form = store.form(formId);
    auto *toggle = new QPushButton(form->published ? text(tr, u"published") : text(tr, u"draft"));
    toggle->setObjectName(QStringLiteral("publishToggle"));
    toggle->setCheckable(true);
    toggle->setChecked(form->published);
    QObject::connect(toggle, &QPushButton::clicked, toggle, [&store, &tr, formId, toggle] {
        // The new value is the opposite of what the store holds, not the button's own check state.
        // If the form was published elsewhere in the meantime, the click still flips the real
        // state.
        const bool publish = !store.form(formId)->published;
        store.publishForm(formId, publish);
        toggle->setText(publish ? text(tr, u"published") : text(tr, u"draft"));
    });
    return toggle;
}

} // namespace

// Appends the token as it stands; whether the form is published plays no part here.
QString shareLink(const QString &token) { return QStringLiteral("nimbeo://app/f/") + token; }

frame::PageOverlay *openShareDialog(QWidget *page, FormsStore &store, const frame::Translator &tr, const QString &formId)
{
    frame::PageOverlay *o = overlay(page, store, QStringLiteral("showShare"), 520, text(tr, u"shareTitle"));
    // This reference is for building the contents only. The handlers below do not capture it,
    // because the store's list may change while the dialog is open.
    const Form &form = *store.form(formId);
    auto *status = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    auto *state = headingLabel(form.published ? text(tr, u"formPublished") : text(tr, u"draft"), 15);
    auto *detail = mutedLabel(form.published ? text(tr, u"reachableByLink") : text(tr, u"notPublic"));
    texts->addWidget(state);
    texts->addWidget(detail);
    status->addLayout(texts, 1);
    QPushButton *toggle = publishToggle(store, tr, formId);
    status->addWidget(toggle);
    o->body()->addLayout(status);
    o->body()->addWidget(headingLabel(text(tr, u"shareLink"), 13));
    auto *row = new QHBoxLayout;
    auto *link = new QLineEdit(shareLink(form.shareToken));
    link->setObjectName(QStringLiteral("shareLink"));
    link->setReadOnly(true);
    auto *copy = new QPushButton(frame::icons::icon(QStringLiteral("copy")), text(tr, u"copy"));
    copy->setObjectName(QStringLiteral("copyLink"));
    row->addWidget(link, 1);
    row->addWidget(copy);
    o->body()->addLayout(row);
    auto *hint = mutedLabel(text(tr, u"publishToShare"));
    // The hint is the reverse of the published state, and the toggle handler below keeps it so.
    hint->setVisible(!form.published);
    o->body()->addWidget(hint);
    QObject::connect(copy, &QPushButton::clicked, copy, [&tr, copy, link] {
        QGuiApplication::clipboard()->setText(link->text());
        copy->setText(text(tr, u"copied"));
        // The button is the timer's context object, so if the dialog is closed within the two
        // seconds the callback is dropped and does not touch a deleted button.
        QTimer::singleShot(2000, copy, [&tr, copy] { copy->setText(text(tr, u"copy")); });
    });
    // This is the second handler on the same clicked signal. Qt runs handlers in the order they
    // were connected, so the one in publishToggle() has already changed the store and the state
    // read here is the new one. Connecting this one first would show the old state after each
    // click.
    QObject::connect(toggle, &QPushButton::clicked, o, [&store, &tr, formId, state, detail, hint] {
        const bool published = store.form(formId)->published;
        state->setText(published ? text(tr, u"formPublished") : text(tr, u"draft"));
        detail->setText(published ? text(tr, u"reachableByLink") : text(tr, u"notPublic"));
        hint->setVisible(!published);
    });
    return o;
}

frame::PageOverlay *openVersionsDialog(QWidget *page, FormsStore &store, const frame::Translator &tr, const QString &formId)
{
    frame::PageOverlay *o = overlay(page, store, QStringLiteral("showVersionHistory"), 520, text(tr, u"versionHistory"));
    const Form &form = *store.form(formId);
    // A form without versions gets an explanation instead of rows, and the overlay is returned
    // early.
    if (form.versions.isEmpty()) {
        o->body()->addWidget(headingLabel(text(tr, u"noVersions"), 15));
        o->body()->addWidget(mutedLabel(text(tr, u"publishForSnapshot")));
        return o;
    }
    const QList<FormResponse> &responses = store.state().responses;
    // The list is taken to start with the current version: index 0 gets the marker and no restore
    // button. With three versions, the rows for indexes 1 and 2 can be restored; with one version,
    // nothing can.
    for (int i = 0; i < form.versions.size(); ++i) {
        const FormVersion v = form.versions[i];
        auto *row = new QFrame;
        row->setProperty("role", "card");
        auto *l = new QHBoxLayout(row);
        auto *texts = new QVBoxLayout;
        // The label is rich text, so the title is escaped; a title such as "<b>" would otherwise
        // be read as markup. Passing both values in one arg() call also keeps a "%2" inside the
        // title from being replaced.
        texts->addWidget(new QLabel(QStringLiteral("<b>%1</b>%2").arg(v.title.toHtmlEscaped(), i == 0 ? QStringLiteral("  <span style='color:#16a34a'>%1</span>").arg(text(tr, u"current")) : QString())));
        // Goes through the responses of every form and compares just the version id, so the number
        // is right only if version ids are not shared between forms.
        const int submitted = int(std::count_if(responses.begin(), responses.end(), [&](const FormResponse &r) { return r.versionId == v.id; }));
        texts->addWidget(mutedLabel(QStringLiteral("%1 · %2 · %3").arg(submittedText(v.publishedAt), text(tr, u"fieldCount", {{QStringLiteral("n"), v.fieldCount}}),
                                                                   text(tr, u"responseCount", {{QStringLiteral("n"), submitted}}))));
        l->addLayout(texts, 1);
        if (i > 0) {
            // Restoring takes two clicks. The first swaps this button for confirm and cancel, and
            // cancel swaps them back; the store is not touched until confirm.
            auto *restore = new QPushButton(text(tr, u"restore"));
            restore->setObjectName(QStringLiteral("restoreVersion"));
            auto *confirm = new QPushButton(text(tr, u"confirm"));
            confirm->setObjectName(QStringLiteral("confirmRestore"));
            confirm->setProperty("role", "primary");
            auto *cancel = new QPushButton(text(tr, u"cancel"));
            // Both start hidden but are already in the row's layout, so the swap is a matter of
            // visibility alone.
            confirm->hide();
            cancel->hide();
            l->addWidget(restore);
            l->addWidget(confirm);
            l->addWidget(cancel);
            QObject::connect(restore, &QPushButton::clicked, o, [=] {
                restore->hide();
                confirm->show();
                cancel->show();
            });
            QObject::connect(cancel, &QPushButton::clicked, o, [=] {
                restore->show();
                confirm->hide();
                cancel->hide();
            });
            const QString versionId = v.id;
            // The rows are not rebuilt after a restore, so the dialog closes rather than go on
            // showing the list from before it.
            QObject::connect(confirm, &QPushButton::clicked, o, [o, &store, formId, versionId] {
                store.restoreVersion(formId, versionId);
                close(o);
            });
        }
        o->body()->addWidget(row);
    }
    return o;
}

frame::PageOverlay *openExportDialog(QWidget *page, FormsStore &store, const frame::Translator &tr, const QString &formId, frame::Dialogs &dialogs)
{
    frame::PageOverlay *o = overlay(page, store, QStringLiteral("showExport"), 480, text(tr, u"exportResponses"));
    const Form &form = *store.form(formId);
    const int count = store.state().responseCount(formId);
    // An empty response list is passed because just the first row, the column names, is wanted.
    // first() requires that exportTable() returns at least that row.
    const QStringList header = exportTable(form, {}, false).first();
    // The column count is one less than the header row: six names give "5", while the list of
    // included columns further down still shows all six.
    o->body()->addWidget(mutedLabel(QStringLiteral("%1 · %2").arg(text(tr, u"responseCount", {{QStringLiteral("n"), count}}),
                                                                  text(tr, u"columnCount", {{QStringLiteral("n"), int(header.size()) - 1}}))));
    auto *xlsx = new QRadioButton(text(tr, u"excelFormat"));
    xlsx->setObjectName(QStringLiteral("formatXlsx"));
    auto *csv = new QRadioButton(QStringLiteral("CSV"));
    csv->setObjectName(QStringLiteral("formatCsv"));
    xlsx->setChecked(true);
    auto *formats = new QHBoxLayout;
    formats->addWidget(xlsx);
    formats->addWidget(csv);
    formats->addStretch(1);
    o->body()->addLayout(formats);
    o->body()->addWidget(headingLabel(text(tr, u"includedColumns"), 13));
    auto *columns = mutedLabel(header.join(QStringLiteral(" · ")));
    o->body()->addWidget(columns);
    auto *go = new QPushButton(text(tr, u"exportCount", {{QStringLiteral("n"), count}}));
    go->setObjectName(QStringLiteral("exportResponses"));
    go->setProperty("role", "primary");
    // With no responses there is nothing to write, so the button stays disabled.
    go->setEnabled(count > 0);
    o->body()->addWidget(go, 0, Qt::AlignRight);
    // Form and responses are fetched at click time, so answers that arrived while the dialog was
    // open are written too, although the count on the button is the one from opening.
    QObject::connect(go, &QPushButton::clicked, o, [o, page, &store, &tr, &dialogs, formId, csv] {
        const Form &f = *store.form(formId);
        // The format choice goes into the suggested file name and nowhere else. writeResponses()
        // is given the path but no format.
        const QString name = responsesFileName(f.title, csv->isChecked() ? QStringLiteral("csv") : QStringLiteral("xlsx"));
        // An empty path means that no file was chosen; the handler then returns and the dialog
        // stays open.
        const QString path = saveChooser()(page, name);
        if (path.isEmpty())
            return;
        QString error;
        if (!writeResponses(path, f, store.state().responsesOf(formId), &error))
            dialogs.message(text(tr, u"exportFailed", {{QStringLiteral("error"), error}}));
        close(o);
    });
    return o;
}

frame::PageOverlay *openShortcutsDialog(QWidget *page, FormsStore &store, const frame::Translator &tr)
{
    frame::PageOverlay *o = overlay(page, store, QStringLiteral("showKeyboardShortcuts"), 420, text(tr, u"shortcuts"));
    auto *grid = new QGridLayout;
    // This table is text for display. The keys are acted on in FormsPage::eventFilter(), so a
    // shortcut changed there has to be changed here as well.
    const QList<QPair<QString, QString>> keys = {{QStringLiteral("Ctrl+N"), text(tr, u"newForm")},
                                                 {QStringLiteral("Ctrl+P"), text(tr, u"togglePreview")},
                                                 {QStringLiteral("Ctrl+E"), text(tr, u"exportResponses")},
                                                 {text(tr, u"deleteKey"), text(tr, u"deleteSelectedField")},
                                                 {text(tr, u"escapeKey"), text(tr, u"closeDeselect")},
                                                 {QStringLiteral("?"), text(tr, u"showShortcuts")}};
    for (int i = 0; i < keys.size(); ++i) {
        grid->addWidget(new QLabel(keys[i].second), i, 0);
        auto *key = new QLabel(keys[i].first);
        key->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 6px; padding: 2px 8px; font-family: monospace;").arg(frame::theme::border().name()));
        grid->addWidget(key, i, 1, Qt::AlignRight);
    }
    o->body()->addLayout(grid);
    return o;
}

frame::PageOverlay *openTemplateGallery(QWidget *page, FormsStore &store, const frame::Translator &tr, frame::Dialogs &dialogs, const std::function<void(const QString &)> &created)
{
    frame::PageOverlay *o = overlay(page, store, QStringLiteral("showTemplateGallery"), 820, text(tr, u"templateGallery"));
    auto *top = new QHBoxLayout;
    auto *search = new QLineEdit;
    search->setObjectName(QStringLiteral("templateSearch"));
    search->setPlaceholderText(text(tr, u"searchTemplates"));
    auto *import = new QPushButton(frame::icons::icon(QStringLiteral("upload")), text(tr, u"importJson"));
    import->setObjectName(QStringLiteral("importJson"));
    top->addWidget(search, 1);
    top->addWidget(import);
    o->body()->addLayout(top);
    auto *chips = new QHBoxLayout;
    QStringList categories{QString()}; // empty: every category
    // Categories appear in the order in which the templates first mention them: templates in A, B,
    // A give the chips "all", A, B.
    for (const FormTemplate &t : formTemplates())
        if (!categories.contains(t.category))
            categories.append(t.category);
    // Shared ownership, because the chosen category has to outlive this function and be the same
    // object for the chip handler that writes it and for the copies of fill that read it.
    auto category = std::make_shared<QString>();
    auto *chipGroup = new QButtonGroup(o);
    for (const QString &c : categories) {
        auto *chip = new QPushButton(c.isEmpty() ? text(tr, u"all") : c);
        // The raw category is stored on the button because the label of the first chip is a
        // translated word, not a category.
        chip->setProperty("category", c);
        chip->setCheckable(true);
        chip->setChecked(c == *category);
        chip->setProperty("role", "chip");
        chipGroup->addButton(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    o->body()->addLayout(chips);
    auto *grid = new QGridLayout;
    grid->setSpacing(12);
    o->body()->addLayout(grid);
    // Rebuilds the cards from scratch for the current category and search text. It is copied into
    // two connections, so it captures the widgets as pointers and the shared category by value;
    // store and translator are references and must outlive the dialog.
    const auto fill = [=, &store, &tr] {
        frame::clearLayout(grid);
        int n = 0;
        const QString query = search->text().trimmed();
        for (const FormTemplate &t : formTemplates()) {
            if (!category->isEmpty() && t.category != *category)
                continue;
            // A match in either the name or the description is enough. An empty search text is
            // contained in any string, so it lets each template through.
            if (!t.name.contains(query, Qt::CaseInsensitive) && !t.description.contains(query, Qt::CaseInsensitive))
                continue;
            auto *card = new QPushButton;
            card->setObjectName(QStringLiteral("template_") + t.id);
            card->setMinimumHeight(120);
            card->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: 1px solid %1; border-radius: 14px; padding: 14px; background: %2; }"
                                               "QPushButton:hover { border-color: %3; }")
                                    .arg(frame::theme::border().name(), frame::theme::surface().name(), frame::theme::step("fuchsia-500").name()));
            auto *l = new QVBoxLayout(card);
            auto *cat = new QLabel(t.category.toUpper());
            cat->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 700;").arg(frame::theme::step("fuchsia-500").name()));
            l->addWidget(cat);
            l->addWidget(headingLabel(t.name, 14));
            l->addWidget(mutedLabel(t.description));
            l->addWidget(mutedLabel(text(tr, u"fieldCount", {{QStringLiteral("n"), t.questionCount()}})));
            // The handler gets its own copy of the template and so does not depend on the loop's
            // reference.
            const FormTemplate chosen = t;
            // The form is made first, then the dialog closes, and created runs last, so the caller
            // can leave the page with the dialog already dismissed.
            QObject::connect(card, &QPushButton::clicked, o, [o, &store, chosen, created] {
                const QString id = store.importFormFromTemplate(chosen).id;
                close(o);
                created(id);
            });
            // Fills rows of three: the fifth match has n = 4 and lands in row 1, column 1,
            // counting from zero.
            grid->addWidget(card, n / 3, n % 3);
            ++n;
        }
        if (n == 0)
            grid->addWidget(mutedLabel(text(tr, u"noTemplateFound")), 0, 0);
    };
    fill();
    QObject::connect(search, &QLineEdit::textChanged, o, fill);
    // The group reports a click on any chip, so one handler serves them all. The category must be
    // stored before fill() runs, since fill() reads it.
    QObject::connect(chipGroup, &QButtonGroup::buttonClicked, o, [category, fill](QAbstractButton *b) {
        *category = b->property("category").toString();
        fill();
    });
    QObject::connect(import, &QPushButton::clicked, o, [o, page, &store, &tr, &dialogs, created] {
        const QString path = openChooser()(page, QStringLiteral("JSON (*.json)"));
        if (path.isEmpty())
            return;
        QFile file(path);
        // A structure file is small; anything past a few megabytes is not one.
        const std::optional<Form> parsed = file.open(QIODevice::ReadOnly) && file.size() < 8 * 1024 * 1024
                                             ? formFromStructure(file.readAll())
                                             : std::nullopt;
        // A file that cannot be opened, one of 8,388,608 bytes or more, and one that does not
        // parse end up here alike with the same message. The gallery stays open so that another
        // file can be picked.
        if (!parsed) {
            dialogs.message(text(tr, u"invalidJson"));
            return;
        }
        // Same order as for a template: store first, then close, then hand over the new id.
        const QString id = store.importFormFromJSON(*parsed).id;
        close(o);
        created(id);
    });
    return o;
}

} // namespace forms
