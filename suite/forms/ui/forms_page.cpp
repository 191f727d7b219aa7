/*
 * Joins the header, the form list and a stack of views into a page for the one form named in the
 * route. Moving to another form is done by pushing a new route, not by changing m_formId, which is
 * settled in the constructor. Edits go to the store, and its changed signal brings the header up
 * to date through refreshHeader(). Dialogs pass through showDialog(), which keeps one open at a
 * time and lets the key handling know about it. Keys are caught by an event filter on the whole
 * application, so eventFilter() first sorts out what belongs to this page.
 */
#include "forms_page.h"

#include "field_properties.h"
#include "form_builder.h"
#include "form_filler.h"
#include "form_list_panel.h"
#include "forms_dialogs.h"
#include "forms_ui_common.h"
#include "responses_view.h"
#include "stats_view.h"
#include "suite/forms/model/form_responses.h"
#include "suite/forms/model/form_structure.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/frame/ui/widgets/typing_field.h"
#include "suite/common/table/table_writer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace forms {

namespace {

// The order is shared by position with the pages of m_views, the tab names and m_tabs. A view
// added or moved here must be added or moved in each of them, and the fixed indexes 2 (responses
// tab) and 4 (no form) have to be checked.
const QStringList kViews = {QStringLiteral("builder"), QStringLiteral("preview"), QStringLiteral("responses"), QStringLiteral("analytics")};

// The fixed square size gives the header's icon buttons one common shape.
QPushButton *headerButton(const QString &iconName, const QString &tip, const QString &objectName)
{
    QPushButton *b = iconButton(iconName, tip, objectName);
    b->setFixedSize(34, 34);
    return b;
}

} // namespace

FormsPage::FormsPage(frame::FrameContext &frame, FormsStore &store, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_formId(route.param(QStringLiteral("id")))
{
    setObjectName(QStringLiteral("formsPage"));
    // An id the store does not know is turned into an empty one, so the rest of the page has a
    // single test for "no form". A known form is selected in the store only if it is not selected
    // already, which avoids a needless store change.
    if (!store.form(m_formId))
        m_formId.clear();
    else if (store.state().selectedFormId != m_formId)
        store.selectForm(m_formId);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The header has to be built before showView() and refreshHeader() run, since both use the
    // tabs and buttons it creates.
    outer->addWidget(buildHeader());
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_list = new FormListPanel(store, frame.tr);
    m_list->setCurrentForm(m_formId);
    body->addWidget(m_list);
    // Pages are added in the order of kViews, and the page for "no form" comes after them at index
    // 4.
    m_views = new QStackedWidget;
    m_builder = new FormBuilder(store, frame.tr);
    m_views->addWidget(m_builder);
    // An empty holder keeps index 1 of the stack in place while showView() replaces the filler
    // inside it.
    m_previewHost = new QWidget;
    auto *previewLayout = new QVBoxLayout(m_previewHost);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    m_views->addWidget(m_previewHost);
    m_responses = new ResponsesView(store, frame.tr, frame.dialogs);
    m_views->addWidget(m_responses);
    m_stats = new StatsView(store, frame.tr);
    m_views->addWidget(m_stats);
    m_views->addWidget(buildNoForm());
    body->addWidget(m_views, 1);
    outer->addLayout(body, 1);

    // Opening a form is a change of route, so the list needs no knowledge of the page's views.
    connect(m_list, &FormListPanel::openRequested, this, [this](const QString &id) { m_frame.router.push(QStringLiteral("/forms/") + id); });
    connect(m_list, &FormListPanel::newFormRequested, this, &FormsPage::newForm);
    connect(m_list, &FormListPanel::galleryRequested, this, [this] {
        showDialog(openTemplateGallery(this, m_store, m_frame.tr, m_frame.dialogs, [this](const QString &id) { m_frame.router.push(QStringLiteral("/forms/") + id); }));
    });
    connect(m_list, &FormListPanel::exportJsonRequested, this, &FormsPage::exportStructure);
    connect(m_list, &FormListPanel::deleteRequested, this, &FormsPage::deleteForm);
    connect(m_responses, &ResponsesView::exportRequested, this, &FormsPage::openExport);
    // Title, publish state, counts and the bell follow the store through this one connection, so
    // handlers that change the store need not update the header themselves.
    connect(&store, &frame::PersistedStoreBase::changed, this, &FormsPage::refreshHeader);

    if (m_formId.isEmpty()) {
        frame::setPageTitle(this, QStringLiteral("Forms"));
        m_views->setCurrentIndex(4);
    } else {
        // The three views get their form id before showView() makes one of them visible. The
        // preview is missing here because showView() builds it on demand.
        m_builder->setFormId(m_formId);
        m_responses->setFormId(m_formId);
        m_stats->setFormId(m_formId);
        // The view last used is taken from the store; a name that is not in kViews falls back to
        // the builder.
        const QString view = store.state().activeView;
        showView(kViews.contains(view) ? view : QStringLiteral("builder"));
    }
    refreshHeader();
    // Installed on the application so that shortcuts work whichever child widget has the focus.
    // The price is that events for other windows arrive too.
    qApp->installEventFilter(this);
}

// Taken out before the members are destroyed, so no key event can reach eventFilter() on a page
// that is half gone.
FormsPage::~FormsPage() { qApp->removeEventFilter(this); }

// Besides building the bar, this fills m_tabs, m_formCommands and m_wideOnly, which showView() and
// refreshHeader() rely on.
QWidget *FormsPage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("formsHeader"));
    header->setFixedHeight(56);
    header->setStyleSheet(QStringLiteral("#formsHeader { border-bottom: 1px solid %1; }").arg(frame::theme::border().name()));
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(4);
    auto *back = new QPushButton(frame::icons::icon(QStringLiteral("arrow-left")), QStringLiteral("Nimbeo"));
    back->setObjectName(QStringLiteral("backLink"));
    back->setFlat(true);
    back->setStyleSheet(QStringLiteral("font-weight: 700;"));
    connect(back, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    layout->addWidget(back);
    auto *appIcon = new QLabel;
    appIcon->setPixmap(frame::icons::pixmap(QStringLiteral("clipboard-list"), 22, frame::theme::step("fuchsia-500")));
    layout->addSpacing(6);
    layout->addWidget(appIcon);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("headerTitle"));
    m_title->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    m_title->setMaximumWidth(200);
    layout->addWidget(m_title);
    layout->addSpacing(12);

    auto *tabs = new QFrame;
    tabs->setObjectName(QStringLiteral("viewTabs"));
    tabs->setStyleSheet(QStringLiteral("#viewTabs { background: %1; border-radius: 10px; }"
                                       "#viewTabs QPushButton { border: none; background: transparent; padding: 6px 14px; border-radius: 8px; font-weight: 600; }"
                                       "#viewTabs QPushButton:checked { background: %2; color: %3; }")
                            .arg(frame::theme::isDark() ? QStringLiteral("#1e293b") : QStringLiteral("#f1f5f9"), frame::theme::surface().name(),
                                 frame::theme::step("fuchsia-600").name()));
    auto *tabLayout = new QHBoxLayout(tabs);
    tabLayout->setContentsMargins(3, 3, 3, 3);
    tabLayout->setSpacing(2);
    auto *group = new QButtonGroup(tabs);
    const QStringList names = {text(m_frame.tr, u"tabEditor"), text(m_frame.tr, u"tabPreview"), text(m_frame.tr, u"responses"), text(m_frame.tr, u"tabStats")};
    // names and kViews must have equal length, as both are read with the same index.
    for (int i = 0; i < names.size(); ++i) {
        auto *tab = new QPushButton(names[i]);
        tab->setObjectName(QStringLiteral("tab_") + kViews[i]);
        tab->setCheckable(true);
        group->addButton(tab);
        tabLayout->addWidget(tab);
        m_tabs.append(tab);
        const QString view = kViews[i];
        connect(tab, &QPushButton::clicked, this, [this, view] { showView(view); });
    }
    layout->addWidget(tabs);
    layout->addStretch(1);

    m_publish = new QPushButton;
    m_publish->setObjectName(QStringLiteral("publishToggle"));
    m_publish->setCheckable(true);
    // The value comes from the store and not from the button's check state. Label and colour are
    // left to refreshHeader(), which sets them when the store reports the change.
    connect(m_publish, &QPushButton::clicked, this, [this] {
        if (const Form *f = m_store.form(m_formId))
            m_store.publishForm(m_formId, !f->published);
    });
    auto *share = new QPushButton(frame::icons::icon(QStringLiteral("share-2")), text(m_frame.tr, u"share"));
    share->setObjectName(QStringLiteral("shareButton"));
    connect(share, &QPushButton::clicked, this, [this] { showDialog(openShareDialog(this, m_store, m_frame.tr, m_formId)); });
    auto *exportButton = headerButton(QStringLiteral("download"), text(m_frame.tr, u"exportResponsesTip"), QStringLiteral("exportButton"));
    connect(exportButton, &QPushButton::clicked, this, &FormsPage::openExport);
    m_versions = new QPushButton(frame::icons::icon(QStringLiteral("history")), QString());
    m_versions->setObjectName(QStringLiteral("versionsButton"));
    m_versions->setFlat(true);
    m_versions->setToolTip(text(m_frame.tr, u"versionHistory"));
    connect(m_versions, &QPushButton::clicked, this, [this] { showDialog(openVersionsDialog(this, m_store, m_frame.tr, m_formId)); });
    m_bell = new QPushButton(frame::icons::icon(QStringLiteral("bell")), QString());
    m_bell->setObjectName(QStringLiteral("bellButton"));
    m_bell->setFlat(true);
    m_bell->setToolTip(text(m_frame.tr, u"notifications"));
    connect(m_bell, &QPushButton::clicked, this, [this] { m_store.clearNotifications(); });
    // The icon shows where a click leads: a sun in the dark theme, a moon in the light one.
    m_themeButton = headerButton(frame::theme::isDark() ? QStringLiteral("sun") : QStringLiteral("moon"), text(m_frame.tr, u"lightDark"), QStringLiteral("themeButton"));
    connect(m_themeButton, &QPushButton::clicked, this, [this] { m_frame.theme.toggle(); });
    auto *settings = headerButton(QStringLiteral("settings"), text(m_frame.tr, u"settings"), QStringLiteral("settingsButton"));
    connect(settings, &QPushButton::clicked, this, [this] { showDialog(openSettingsDialog(this, m_store, m_frame.tr, m_formId)); });
    auto *keys = headerButton(QStringLiteral("keyboard"), text(m_frame.tr, u"shortcutsTip"), QStringLiteral("shortcutsButton"));
    connect(keys, &QPushButton::clicked, this, [this] { showDialog(openShortcutsDialog(this, m_store, m_frame.tr)); });
    for (QWidget *w : std::initializer_list<QWidget *>{m_publish, share, exportButton, m_versions, m_bell, m_themeButton, settings, keys})
        layout->addWidget(w);
    // These are hidden while there is no form. For share and versions that is more than looks:
    // their dialogs dereference the form, and the click handlers do not test for it.
    m_formCommands = {tabs, m_publish, share, exportButton, m_versions, settings};
    // These give way when the page is narrow. The tabs and the publish button are left out and
    // stay usable; share, export, versions and settings are in both lists, so they need a form and
    // enough width.
    m_wideOnly = {appIcon, share, exportButton, m_versions, m_bell, m_themeButton, settings, keys};
    return header;
}

QWidget *FormsPage::buildNoForm()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("noForm"));
    auto *layout = new QVBoxLayout(page);
    // The stretches of 2 above and 3 below put the content a little over the middle: 500 spare
    // pixels are split into 200 and 300.
    layout->addStretch(2);
    auto *sign = new QLabel;
    sign->setPixmap(frame::icons::pixmap(QStringLiteral("clipboard-list"), 56, frame::theme::step("fuchsia-400")));
    sign->setAlignment(Qt::AlignCenter);
    layout->addWidget(sign);
    auto *heading = headingLabel(text(m_frame.tr, u"noFormSelected"), 18);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *create = filledButton(text(m_frame.tr, u"newForm"), frame::theme::step("fuchsia-500"), 10);
    create->setObjectName(QStringLiteral("emptyNewForm"));
    connect(create, &QPushButton::clicked, this, &FormsPage::newForm);
    auto *fromTemplate = new QPushButton(text(m_frame.tr, u"fromTemplate"));
    connect(fromTemplate, &QPushButton::clicked, this, [this] {
        showDialog(openTemplateGallery(this, m_store, m_frame.tr, m_frame.dialogs, [this](const QString &id) { m_frame.router.push(QStringLiteral("/forms/") + id); }));
    });
    row->addWidget(create);
    row->addWidget(fromTemplate);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(3);
    return page;
}

// The stack has one page more than kViews, so index 4 has no name and is reported as "none".
QString FormsPage::currentView() const
{
    const int i = m_views->currentIndex();
    return i < kViews.size() ? kViews[i] : QStringLiteral("none");
}

// Does nothing without a form, which leaves the "no form" page in front. Tabs, shortcuts and the
// constructor all switch views through here.
void FormsPage::showView(const QString &view)
{
    if (m_formId.isEmpty())
        return;
    // indexOf() gives -1 for an unknown name and max() turns that into 0, the builder.
    const int i = std::max(0, int(kViews.indexOf(view)));
    // The store is written only when the view really differs, so showing the current view again
    // causes no store change.
    if (m_store.state().activeView != kViews[i])
        m_store.setActiveView(kViews[i]);
    if (kViews[i] == QLatin1String("preview")) {
        // A fresh filler each time: the preview shows the form as it is now.
        delete m_preview;
        // The form may have gone from the store in the meantime; the filler is then created with
        // false for multiPage.
        const Form *f = m_store.form(m_formId);
        m_preview = new FormFiller(m_store, m_frame.tr, m_formId, f && f->multiPage);
        m_previewHost->layout()->addWidget(m_preview);
    }
    m_views->setCurrentIndex(i);
    // A switch by keyboard or from the constructor involves no click on the tab, so it is checked
    // here. The exclusive group unchecks the previous one.
    m_tabs[i]->setChecked(true);
}

void FormsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The test is strict: a page exactly kNarrowWidth wide still counts as wide.
    const bool narrow = width() < kNarrowWidth;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    // Reached only when the limit is crossed, not on each resize step. The list disappears, the
    // builder changes its layout, and refreshHeader() applies m_narrow to the buttons.
    m_list->setVisible(!narrow);
    m_builder->setNarrow(narrow);
    refreshHeader();
}

// Can be called at any time after the constructor has built the header, with or without a form. It
// reads the store and writes nothing back.
void FormsPage::refreshHeader()
{
    const Form *form = m_store.form(m_formId);
    // The order of the two loops matters, because some widgets are in both lists. On a wide page
    // without a form this loop shows the share button and the next one hides it again; swapped, it
    // would stay visible with no form to share.
    for (QWidget *w : m_wideOnly)
        w->setVisible(!m_narrow);
    for (QWidget *w : m_formCommands)
        w->setVisible(form != nullptr && !(m_narrow && m_wideOnly.contains(w)));
    if (!form) {
        m_title->clear();
    } else {
        // The 200 pixels match the label's maximum width, so a long title ends in an ellipsis
        // rather than being cut off.
        m_title->setText(m_title->fontMetrics().elidedText(form->title, Qt::ElideRight, 200));
        frame::setPageTitle(this, QStringLiteral("Forms"), form->title);
        const int responses = m_store.state().responseCount(m_formId);
        // Index 2 is the responses tab, as in kViews. With no responses it shows the plain name
        // instead of a zero.
        m_tabs[2]->setText(responses > 0 ? text(m_frame.tr, u"responsesCount", {{QStringLiteral("n"), responses}}) : text(m_frame.tr, u"responses"));
        m_publish->setChecked(form->published);
        m_publish->setText(form->published ? text(m_frame.tr, u"publishedToggle") : text(m_frame.tr, u"draftToggle"));
        m_publish->setStyleSheet(form->published ? QStringLiteral("QPushButton { background: #dcfce7; color: #15803d; border: none; border-radius: 14px; padding: 6px 14px; font-weight: 600; }")
                                                 : QStringLiteral("QPushButton { border-radius: 14px; padding: 6px 14px; font-weight: 600; }"));
        m_versions->setText(form->versions.isEmpty() ? QString() : QString::number(form->versions.size()));
    }
    const int unread = m_store.state().unreadNotifications;
    // No text at 0, the number itself from 1 to 99, and "99+" from 100 on, which keeps the button
    // small.
    m_bell->setText(unread == 0 ? QString() : unread > 99 ? QStringLiteral("99+") : QString::number(unread));
}

// The earlier dialog is closed through its own signal, so the clean-up set up with it runs.
// m_dialog is what Escape closes and what holds back the other shortcuts in eventFilter().
void FormsPage::showDialog(frame::PageOverlay *dialog)
{
    if (m_dialog)
        Q_EMIT m_dialog->dismissed();
    m_dialog = dialog;
}

// The header button, the responses view and Ctrl+E all come here. The test is needed because
// openExportDialog() dereferences the form.
void FormsPage::openExport()
{
    if (m_store.form(m_formId))
        showDialog(openExportDialog(this, m_store, m_frame.tr, m_formId, m_frame.dialogs));
}

// The id is copied out of the store's result before the route changes.
void FormsPage::newForm()
{
    const QString id = m_store.createForm().id;
    m_frame.router.push(QStringLiteral("/forms/") + id);
}

void FormsPage::deleteForm(const QString &formId)
{
    const Form *form = m_store.form(formId);
    if (!form)
        return;
    const QString title = form->title.isEmpty() ? text(m_frame.tr, u"untitled") : form->title;
    // The answer comes later, so the callback keeps a copy of the id rather than the form pointer,
    // which a store change could leave dangling.
    m_frame.dialogs.confirm(text(m_frame.tr, u"deleteQuestion", {{QStringLiteral("name"), title}}), text(m_frame.tr, u"delete"), text(m_frame.tr, u"cancel"), [this, formId] {
        const bool open = formId == m_formId;
        m_store.deleteForm(formId);
        if (!open)
            return;
        // Read after the deletion, so first() is a form that still exists. If the open form was
        // the last one, the page goes to the dashboard; deleting a form that is not open leaves
        // the page where it is.
        const QList<Form> &left = m_store.state().forms;
        m_frame.router.push(left.isEmpty() ? QStringLiteral("/dashboard") : QStringLiteral("/forms/") + left.first().id);
    });
}

// Writes the form's structure, not its responses. Success is silent; an empty path ends the action
// without a message, and a failed write is reported with its error text.
void FormsPage::exportStructure()
{
    const Form *form = m_store.form(m_formId);
    if (!form)
        return;
    const QString path = saveChooser()(this, structureFileName(form->title));
    if (path.isEmpty())
        return;
    QString error;
    if (!table::writeFileAtomically(path, formStructure(*form), &error))
        m_frame.dialogs.message(text(m_frame.tr, u"exportFailed", {{QStringLiteral("error"), error}}));
}

bool FormsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Lets through whatever is not a key press aimed at a widget inside this visible page.
    // Receivers that are not widgets, such as the native window object that sees the key first,
    // fail the cast and are passed on, so they do not trigger a shortcut as well.
    if (event->type() != QEvent::KeyPress || !isVisible() || !isAncestorOf(qobject_cast<QWidget *>(watched)))
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Escape undoes one layer per press: with a dialog open and a field selected, the first press
    // closes the dialog and the second clears the selection. It is handled before the typing test
    // so that it also works from a text field.
    if (key->key() == Qt::Key_Escape) {
        if (m_dialog) {
            Q_EMIT m_dialog->dismissed();
            return true;
        }
        if (!m_store.state().selectedFieldId.isEmpty()) {
            m_store.selectField(QString());
            return true;
        }
        return false;
    }
    // While a dialog is open or text is being typed, keys belong to the focused widget; otherwise
    // Delete would remove the selected field instead of a character.
    if (m_dialog || frame::isTypingField(QApplication::focusWidget()))
        return QWidget::eventFilter(watched, event);
    const bool mod = key->modifiers() & Qt::ControlModifier;
    // Comes before the test for a form, because creating one must also work on the "no form" page.
    if (mod && key->key() == Qt::Key_N) {
        newForm();
        return true;
    }
    if (m_formId.isEmpty())
        return QWidget::eventFilter(watched, event);
    if (mod && key->key() == Qt::Key_P) {
        // From any view but the preview this goes to the preview; from the preview it goes to the
        // builder, not back to the view before. Starting in responses, two presses end in the
        // builder.
        showView(currentView() == QLatin1String("preview") ? QStringLiteral("builder") : QStringLiteral("preview"));
        return true;
    }
    if (mod && key->key() == Qt::Key_E) {
        openExport();
        return true;
    }
    // Compares the typed text and not a key code, because the key that produces a question mark
    // depends on the keyboard layout.
    if (key->text() == QLatin1String("?")) {
        showDialog(openShortcutsDialog(this, m_store, m_frame.tr));
        return true;
    }
    // Without a selected field the key is not consumed and goes on to the focused widget.
    if (key->key() == Qt::Key_Delete && !m_store.state().selectedFieldId.isEmpty()) {
        m_store.deleteField(m_formId, m_store.state().selectedFieldId);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace forms
