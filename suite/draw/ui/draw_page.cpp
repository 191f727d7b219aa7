/*
 * Shows one drawing for editing, with the drawings list, header, tools, canvas and side panel
 * arranged around a shared DrawStore. The widgets change the store, and its changed signal leads
 * back to refresh, which brings the page up to date; the page holds little state of its own. A
 * language or theme change replaces the whole body instead of updating it in place. Moving to
 * another drawing goes through the router, since the page keeps its drawing id after construction.
 * Shortcuts arrive through an event filter on the application, and PNG and PDF exports are written
 * on a worker thread.
 */
#include "draw_page.h"

#include "draw_canvas.h"
#include "draw_dialogs.h"
#include "draw_toolbar.h"
#include "draw_ui_common.h"
#include "drawing_export.h"
#include "drawings_sidebar.h"
#include "layers_panel.h"
#include "properties_panel.h"
#include "suite/draw/model/draw_documents.h"
#include "suite/draw/model/draw_store.h"
#include "suite/draw/model/element_geometry.h"
#include "suite/draw/model/svg_writer.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/frame/ui/widgets/typing_field.h"

#include <QApplication>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace draw {

namespace {

// The selectors match the object names given in buildHeader, so a renamed widget loses its style
// without any error. The colours are those of the theme at the time of the call; a rebuild fetches
// them again.
QString headerStyle()
{
    return QStringLiteral("#drawHeader { background: %1; border-bottom: 1px solid %2; }"
                          "#drawHeader QPushButton { border-radius: 8px; }"
                          "#drawHeader QPushButton:hover { background: %3; }"
                          "#drawTitle { border: 1px solid transparent; border-radius: 6px; padding: 4px 6px; font-size: 15px; font-weight: 700; background: transparent; }"
                          "#drawTitle:hover { border-color: %2; }"
                          "#drawTitle:focus { border-color: #f97316; background: %1; }")
        .arg(frame::theme::surface().name(), frame::theme::border().name(), frame::theme::isDark() ? QStringLiteral("#1e293b") : QStringLiteral("#f1f5f9"));
}

// When the platform reports no download folder, the bare file name is returned and the file dialog
// picks the folder.
QString defaultSavePath(const QString &name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return folder.isEmpty() ? name : folder + u'/' + name;
}

} // namespace

// The order matters: the drawing is settled first, then made active, then the widgets are built
// from the store, and only then do the signals that call refresh get connected.
DrawPage::DrawPage(frame::FrameContext &frame, DrawStore &store, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_drawingId(route.param(QStringLiteral("id"))),
      m_thumbnail(kThumbnailDelayMs, [this] { return storeThumbnail(); }, autosave::Autosave::kNoMaxWait)
{
    setObjectName(QStringLiteral("drawPage"));
    // Kept in a member so that another function can answer in place of the dialog. An empty result
    // means that the user cancelled.
    m_saveChooser = [](QWidget *parent, const QString &name, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, QString(), defaultSavePath(name), filter);
    };
    if (!m_store.drawing(m_drawingId)) {
        // An unknown drawing: the first one, or a new one, in place of this route.
        m_drawingId = m_store.state().drawings.isEmpty() ? m_store.createDrawing().id : m_store.state().drawings.first().id;
        // Changing the route may replace this page, which must not happen inside its constructor,
        // so it waits for the event loop. With this as context, the call is dropped if the page is
        // gone by then.
        QTimer::singleShot(0, this, [this] { m_frame.router.replace(QStringLiteral("/draw/") + m_drawingId); });
    }
    m_store.setActiveDrawingId(m_drawingId);
    // The address of the element data marks the state the thumbnail is taken to show. Recording it
    // now keeps the first refresh from scheduling a new picture of an unchanged drawing.
    m_thumbnailOf = m_store.activeContent().elements.constData();

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    build();
    connect(&m_store, &frame::PersistedStoreBase::changed, this, &DrawPage::refresh);
    connect(&m_frame.language, &frame::PersistedStoreBase::changed, this, &DrawPage::scheduleRebuild);
    connect(&m_frame.theme, &frame::PersistedStoreBase::changed, this, &DrawPage::scheduleRebuild);
    // Watching the whole application lets shortcuts work whichever child has the focus. The filter
    // therefore sees every widget's events and has to sort out its own in eventFilter.
    qApp->installEventFilter(this);
    refresh();
}

// Clearing the focus makes the title field emit editingFinished, and its handler writes to the
// store, so the store must outlive the page.
DrawPage::~DrawPage()
{
    qApp->removeEventFilter(this);
    // A field being edited stores what it holds now, while the page is still whole.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
}

QString DrawPage::t(QStringView key) const { return dt(m_frame.tr, key); }

// Runs at construction and again for each rebuild. It reassigns the widget members, so that
// refresh and the key handling reach the new widgets while the old ones wait for deletion.
void DrawPage::build()
{
    if (m_body) {
        // Hiding comes before the new widgets exist. If it takes the focus from a title being
        // edited, the handler still finds the old field in m_title and stores the right text.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget;
    layout()->addWidget(m_body);
    auto *row = new QHBoxLayout(m_body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new DrawingsSidebar(m_store, m_frame.tr);
    // A click on the drawing already open is ignored, so it adds no step to the history.
    connect(m_sidebar, &DrawingsSidebar::openRequested, this, [this](const QString &id) {
        if (id != m_drawingId)
            m_frame.router.push(QStringLiteral("/draw/") + id);
    });
    connect(m_sidebar, &DrawingsSidebar::newRequested, this, [this] { m_frame.router.push(QStringLiteral("/draw/") + m_store.createDrawing().id); });
    connect(m_sidebar, &DrawingsSidebar::deleteRequested, this, &DrawPage::deleteDrawing);
    row->addWidget(m_sidebar);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto *work = new QHBoxLayout;
    work->setSpacing(0);
    m_tools = new ToolStrip(m_store, m_frame.tr);
    work->addWidget(m_tools);
    auto *centre = new QVBoxLayout;
    centre->setSpacing(0);
    m_style = new StyleBar(m_store, m_frame.tr);
    centre->addWidget(m_style);
    // The canvas receives finished texts and no translator; a new language reaches it through the
    // rebuild.
    const DrawCanvas::Texts texts{t(u"emptyText"), t(u"dropImage"), t(u"imageFilter")};
    m_canvas = new DrawCanvas(m_store, texts);
    centre->addWidget(m_canvas, 1);
    work->addLayout(centre, 1);
    m_side = new QStackedWidget;
    m_side->setObjectName(QStringLiteral("drawSidePanel"));
    m_side->setFixedWidth(276);
    m_side->setStyleSheet(QStringLiteral("#drawSidePanel { background: %1; border-left: 1px solid %2; }").arg(frame::theme::surface().name(), frame::theme::border().name()));
    m_layers = new LayersPanel(m_store, m_frame);
    m_properties = new PropertiesPanel(m_store, m_frame.tr);
    connect(m_properties, &PropertiesPanel::deleteRequested, this, &DrawPage::deleteSelection);
    // Which of the two panels is on top is decided in refresh, from the selection.
    m_side->addWidget(m_layers);
    m_side->addWidget(m_properties);
    work->addWidget(m_side);
    column->addLayout(work, 1);
    row->addLayout(column, 1);
    // Starting on the canvas and not in the title field lets single-letter shortcuts work at once,
    // as eventFilter leaves keys alone while a text field has the focus.
    m_canvas->setFocus();
}

QWidget *DrawPage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("drawHeader"));
    header->setFixedHeight(52);
    header->setStyleSheet(headerStyle());
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(10, 6, 12, 6);
    h->setSpacing(4);
    auto *back = iconButton(QStringLiteral("arrow-left"), t(u"back"), QStringLiteral("drawBack"), 34);
    connect(back, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    h->addWidget(back);
    auto *logo = new QLabel;
    logo->setPixmap(frame::icons::pixmap(QStringLiteral("shapes"), 20, frame::theme::step("lime-500")));
    h->addWidget(logo);
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("drawTitle"));
    m_title->setMinimumWidth(180);
    m_title->setMaximumWidth(320);
    m_title->installEventFilter(this);
    // This fires on Return and again when the focus leaves, so the comparison with the stored
    // title avoids a second write. Spaces around the title are cut, " Plan " becoming "Plan", and
    // an empty one becomes the default title; the field is then set to what was stored.
    connect(m_title, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_title->text().trimmed();
        const Drawing *d = m_store.drawing(m_drawingId);
        const QString title = text.isEmpty() ? QStringLiteral("Sans titre") : text;
        if (d && d->title != title)
            m_store.updateDrawingTitle(m_drawingId, title);
        m_title->setText(title);
    });
    h->addWidget(m_title);
    h->addSpacing(8);
    m_undo = iconButton(QStringLiteral("undo-2"), t(u"undo"), QStringLiteral("drawUndo"), 34);
    connect(m_undo, &QPushButton::clicked, this, [this] { m_store.undo(); });
    m_redo = iconButton(QStringLiteral("redo-2"), t(u"redo"), QStringLiteral("drawRedo"), 34);
    connect(m_redo, &QPushButton::clicked, this, [this] { m_store.redo(); });
    h->addWidget(m_undo);
    h->addWidget(m_redo);
    h->addStretch(1);
    // The label stays empty here; refresh writes the percentage.
    m_zoom = new QPushButton;
    m_zoom->setObjectName(QStringLiteral("drawZoom"));
    m_zoom->setFlat(true);
    m_zoom->setMinimumWidth(64);
    m_zoom->setToolTip(t(u"resetZoom"));
    connect(m_zoom, &QPushButton::clicked, this, [this] { m_canvas->resetView(); });
    h->addWidget(m_zoom);
    auto *settings = iconButton(QStringLiteral("settings"), t(u"canvasSettings"), QStringLiteral("drawSettings"), 34);
    connect(settings, &QPushButton::clicked, this, [this] { openDialog(QStringLiteral("settings")); });
    auto *versions = iconButton(QStringLiteral("history"), t(u"versionHistory"), QStringLiteral("drawVersions"), 34);
    connect(versions, &QPushButton::clicked, this, [this] { openDialog(QStringLiteral("versions")); });
    auto *keys = iconButton(QStringLiteral("keyboard"), t(u"shortcutsTip"), QStringLiteral("drawShortcuts"), 34);
    connect(keys, &QPushButton::clicked, this, [this] { openDialog(QStringLiteral("shortcuts")); });
    for (QWidget *w : {static_cast<QWidget *>(settings), static_cast<QWidget *>(versions), static_cast<QWidget *>(keys)})
        h->addWidget(w);
    h->addSpacing(6);
    m_export = new QPushButton(frame::icons::icon(QStringLiteral("download"), Qt::white), t(u"export"));
    m_export->setObjectName(QStringLiteral("drawExport"));
    m_export->setProperty("role", "primary");
    auto *menu = new QMenu(m_export);
    menu->setObjectName(QStringLiteral("drawExportMenu"));
    // The lower-case name is what exportAs compares with and uses as the file ending; only the
    // menu text is in capitals.
    for (const QString &format : {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")}) {
        QAction *action = menu->addAction(t(u"exportAs") + format.toUpper());
        action->setObjectName(QStringLiteral("export_") + format);
        connect(action, &QAction::triggered, this, [this, format] { exportAs(format); });
    }
    m_export->setMenu(menu);
    h->addWidget(m_export);
    // The icon shows the theme a click leads to, a sun while dark. It is chosen once here, and the
    // rebuild that follows the switch chooses it again.
    auto *dark = iconButton(m_frame.theme.isDark() ? QStringLiteral("sun") : QStringLiteral("moon"), t(u"themeSwitch"), QStringLiteral("drawTheme"), 34);
    connect(dark, &QPushButton::clicked, this, [this] { m_frame.theme.toggle(); });
    h->addWidget(dark);
    return header;
}

// Several changes within one turn of the event loop lead to a single rebuild. The delay also
// matters because the signal can come from a click on the theme button, which belongs to the body
// about to be replaced.
void DrawPage::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work starts, so a change that arrives during the rebuild can schedule
        // another one.
        m_rebuildPending = false;
        // An open dialog keeps the texts and colours it was built with, so it is closed and not
        // carried over.
        if (m_dialog)
            Q_EMIT m_dialog->dismissed();
        build();
        refresh();
    });
}

// The single place where store changes reach the widgets. It can run often, so the costly part,
// the thumbnail, is only scheduled from here.
void DrawPage::refresh()
{
    // The list covers all drawings, so it is updated even when this page's own drawing is gone or
    // no longer active.
    m_sidebar->refresh();
    const Drawing *d = m_store.drawing(m_drawingId);
    // Zoom, selection and undo below are read from the store's current state. Once another drawing
    // is active they no longer describe this page, so the rest stays as it is.
    if (!d || m_store.state().activeDrawingId != m_drawingId)
        return;
    // A title being typed must not be overwritten by a store change that happens meanwhile.
    if (!m_title->hasFocus())
        m_title->setText(d->title);
    frame::setPageTitle(this, QStringLiteral("Draw"), d->title);
    m_undo->setEnabled(m_store.canUndo());
    m_redo->setEnabled(m_store.canRedo());
    // Rounded to whole percent: a zoom of 1.21, two steps up from 1, shows as 121 %.
    m_zoom->setText(QString::number(std::lround(m_store.state().zoom * 100)) + QStringLiteral(" %"));
    m_tools->refresh();
    m_style->refresh();
    const bool selection = !m_store.state().selectedIds.isEmpty();
    // Any selection brings up the properties, none the layers. Only the panel on show is
    // refreshed; the other catches up here when it is brought forward.
    m_side->setCurrentWidget(selection ? static_cast<QWidget *>(m_properties) : m_layers);
    if (selection)
        m_properties->refresh();
    else
        m_layers->refresh();
    // The list shares its data until it is changed, so a new address points to new contents. A
    // change that leaves the elements alone, such as one of zoom or selection, keeps the address
    // and schedules no thumbnail. The pointer is only compared, never read through.
    const void *elements = m_store.activeContent().elements.constData();
    if (elements != m_thumbnailOf) {
        m_thumbnailOf = elements;
        m_thumbnail.schedule();
    }
}

// Run by m_thumbnail, which learns the outcome from the returned status. The storage exception is
// caught here so that it does not escape into the event loop; a drawing deleted in the meantime
// counts as missing, not as failed.
autosave::SaveStatus DrawPage::storeThumbnail()
{
    const Drawing *d = m_store.drawing(m_drawingId);
    if (!d)
        return autosave::SaveStatus::Missing;
    try {
        m_store.updateDrawingThumbnail(m_drawingId, drawingThumbnail(*d, m_store.content(m_drawingId)));
    } catch (const frame::StorageError &) {
        return autosave::SaveStatus::Failed;
    }
    return autosave::SaveStatus::Saved;
}

void DrawPage::deleteDrawing(const QString &id)
{
    const Drawing *d = m_store.drawing(id);
    if (!d)
        return;
    const QString question = dt(m_frame.tr, u"deleteDrawingQuestion", {{QStringLiteral("name"), d->title}});
    // The answer comes through a callback, so the id is captured by value; the reference passed in
    // may no longer be valid by then.
    m_frame.dialogs.confirm(question, t(u"delete"), t(u"cancel"), [this, id] {
        const bool open = id == m_drawingId;
        // The pending thumbnail is called off before the store drops the drawing, as it has
        // nothing left to belong to.
        if (open)
            m_thumbnail.markMissing();
        m_store.deleteDrawing(id);
        if (!open)
            return;
        // Asked for after the deletion, so the drawing just removed cannot be the answer. Deleting
        // a drawing other than the open one stops above and leaves the route alone.
        const QString next = latestDrawingOrNew(m_store);
        m_frame.router.push(QStringLiteral("/draw/") + next);
    });
}

void DrawPage::deleteSelection()
{
    // A copy, so the store may change its own selection while it works through these ids.
    const QStringList ids = m_store.state().selectedIds;
    if (!ids.isEmpty())
        m_store.deleteElements(ids);
}

// Returns false when there is no drawing or the chooser was cancelled, and exportFinished is not
// emitted then. For SVG the result tells whether the file was written. For PNG and PDF true only
// means that the work has begun; the outcome follows with exportFinished.
bool DrawPage::exportAs(const QString &format)
{
    const Drawing *d = m_store.drawing(m_drawingId);
    if (!d)
        return false;
    // The default title counts as no title, so exportFileName receives an empty string and picks
    // the name itself.
    const QString name = exportFileName(d->title == QLatin1String("Sans titre") ? QString() : d->title, format);
    const QString filter = format.toUpper() + QStringLiteral(" (*.") + format + u')';
    const QString path = m_saveChooser(this, name, filter);
    if (path.isEmpty())
        return false;
    const DrawingContent &content = m_store.content(m_drawingId);
    // Both ways out end here: a failure is shown first, then the signal goes out. Handing the flag
    // back lets the SVG branch return it directly.
    const auto finished = [this, path](bool written) {
        if (!written)
            m_frame.dialogs.message(dt(m_frame.tr, u"exportFailed", {{QStringLiteral("name"), path}}));
        Q_EMIT exportFinished(written);
        return written;
    };
    if (format == QLatin1String("svg")) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // export leaves an existing file as it was. The chain stops at the first failure and then
        // never commits.
        QSaveFile file(path);
        return finished(file.open(QIODevice::WriteOnly) && file.write(drawingSvg(*d, content)) >= 0 && file.commit());
    }
    // The picture comes from the scene here; encoding and writing it go to a worker.
    const QImage picture = drawingImage(*d, content, 2);
    // The worker is given copies of the title, path and picture and touches neither the store nor
    // the page, so editing can go on while it writes.
    const QString title = d->title;
    const bool pdf = format == QLatin1String("pdf");
    m_export->setText(t(u"generating"));
    m_export->setEnabled(false);
    // The watcher belongs to the page. If the page closes first, the watcher goes with it and no
    // result is reported, while the worker finishes with its own copies.
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, finished] {
        // The member is read when the work ends, so after a rebuild in between this reaches the
        // new button and not the deleted one.
        m_export->setText(t(u"export"));
        m_export->setEnabled(true);
        finished(watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([path, picture, title, pdf] { return pdf ? writePdf(path, picture, title) : writePng(path, picture); }));
    return true;
}

// At most one dialog is open at a time. A name other than "settings" or "versions" opens the
// shortcuts.
frame::PageOverlay *DrawPage::openDialog(const QString &which)
{
    // The emit runs the old dialog's handler at once, which sets m_dialog to null before the new
    // dialog is stored below.
    if (m_dialog)
        Q_EMIT m_dialog->dismissed();
    if (which == QLatin1String("settings"))
        m_dialog = openCanvasSettings(this, m_store, m_frame.tr);
    else if (which == QLatin1String("versions"))
        m_dialog = openVersions(this, m_store, m_frame.tr);
    else
        m_dialog = openShortcuts(this, m_frame.tr);
    connect(m_dialog, &frame::PageOverlay::dismissed, this, [this] { m_dialog = nullptr; });
    return m_dialog;
}

void DrawPage::duplicateSelection()
{
    if (!m_store.state().selectedIds.isEmpty())
        m_store.duplicateElements(m_store.state().selectedIds);
}

bool DrawPage::eventFilter(QObject *watched, QEvent *event)
{
    // Escape drops the edit. The stored title has to be back in the field before the focus moves,
    // because losing the focus emits editingFinished; the handler then finds no difference and
    // writes nothing.
    if (watched == m_title && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (const Drawing *d = m_store.drawing(m_drawingId))
            m_title->setText(d->title);
        m_canvas->setFocus();
        return true;
    }
    // The native window object receives a key before the widget does and passes this filter too;
    // the widget test skips it, so the key is not acted on too early.
    if (event->type() == QEvent::KeyPress && isVisible() && watched->isWidgetType()) {
        // Keys for other windows are left alone, and so is everything typed while a text field has
        // the focus, so that Delete or Ctrl+Z edits the text and not the drawing.
        auto *w = static_cast<QWidget *>(watched);
        // Keys reach the page from its own widgets, or from the window while nothing has the focus.
        if (w->window() == window() && (w == this || isAncestorOf(w) || w == window()) && !frame::isTypingField(QApplication::focusWidget()))
            return handleKey(static_cast<QKeyEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key was used, which stops it there; false lets it travel on. The order of
// the tests counts: Ctrl combinations first, then the keys that work on an open dialog, then the
// plain keys, which a dialog blocks.
bool DrawPage::handleKey(QKeyEvent *event)
{
    // The mask removes the keypad flag, so the test for no modifier further down also holds for
    // keys on the keypad.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool ctrl = mods & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    const int key = event->key();
    // Copied, because several of the calls below change the selection.
    const QStringList selected = m_store.state().selectedIds;
    if (ctrl) {
        // The tests with Alt stand before the plain C and V, which do not look at Alt and would
        // otherwise take these combinations.
        if (alt && key == Qt::Key_C && !selected.isEmpty())
            m_store.copyStyle(selected.first());
        else if (alt && key == Qt::Key_V)
            m_store.pasteStyle(selected);
        else if (key == Qt::Key_Z && !shift)
            m_store.undo();
        else if (key == Qt::Key_Y || (key == Qt::Key_Z && shift))
            m_store.redo();
        else if (key == Qt::Key_A) {
            // Members of a group are skipped, as are elements whose layer is hidden or cannot be
            // found. With a group of two and one loose element, the loose one is picked and the
            // two members are not.
            QStringList all;
            const DrawingContent &c = m_store.activeContent();
            for (const DrawingElement &e : c.elements)
                if (m_store.groupOf(e.id).isEmpty() && c.layer(e.layerId) && c.layer(e.layerId)->visible)
                    all.append(e.id);
            m_store.setSelection(all);
        } else if (key == Qt::Key_C)
            m_store.copyElements(selected);
        else if (key == Qt::Key_V)
            m_store.pasteElements();
        else if (key == Qt::Key_D)
            duplicateSelection();
        else if (key == Qt::Key_G && shift) {
            // Ungrouping needs exactly one selected element and grouping at least two. With
            // another number nothing happens, but the key still counts as used.
            if (selected.size() == 1)
                m_store.ungroupElements(selected.first());
        } else if (key == Qt::Key_G) {
            if (selected.size() >= 2)
                m_store.groupElements(selected);
        } else if (key == Qt::Key_F && shift)
            m_canvas->zoomToSelection();
        else
            return false;
        return true;
    }
    // Signs are compared by the text they produce and not by key code, since their place differs
    // between keyboard layouts.
    const QString text = event->text();
    if (text == QLatin1String("?")) {
        // The key works as a switch. The object name is the one set in openShortcuts and must
        // match it; if another dialog is open, openDialog replaces it.
        if (m_dialog && m_dialog->objectName() == QLatin1String("shortcutsDialog"))
            Q_EMIT m_dialog->dismissed();
        else
            openDialog(QStringLiteral("shortcuts"));
        return true;
    }
    // The first press closes an open dialog and leaves the tool as it is; only a press without a
    // dialog goes back to selecting.
    if (key == Qt::Key_Escape) {
        if (m_dialog) {
            Q_EMIT m_dialog->dismissed();
            return true;
        }
        m_store.setActiveTool(QStringLiteral("select"));
        return true;
    }
    // With a dialog open, the keys below would change the drawing behind it, so they are passed on
    // unused.
    if (m_dialog)
        return false;
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        deleteSelection();
        return true;
    }
    // The equals sign is accepted as well, because on many layouts it is the plus key without
    // Shift.
    if (text == QLatin1String("+") || text == QLatin1String("=")) {
        m_canvas->zoomBy(1.1);
        return true;
    }
    if (text == QLatin1String("-")) {
        // The exact inverse of the step up, so one plus and one minus lead from 1 to 1.1 and back
        // to 1.
        m_canvas->zoomBy(1 / 1.1);
        return true;
    }
    if (text == QLatin1String("0")) {
        m_canvas->resetView();
        return true;
    }
    if (text == QLatin1String("[") || text == QLatin1String("]")) {
        m_store.moveLayer(m_drawingId, m_store.state().activeLayerId, text == QLatin1String("]") ? 1 : -1);
        return true;
    }
    // Tool letters come last, so a fixed key above wins over a tool with the same character. Shift
    // is allowed and case ignored, which makes them work under Caps Lock too; with Alt they do
    // nothing. Keys without text, such as the arrows, match no tool.
    if (mods == Qt::NoModifier || mods == Qt::ShiftModifier)
        for (const ToolInfo &info : drawTools())
            if (text.compare(QString(QLatin1Char(info.key)), Qt::CaseInsensitive) == 0) {
                m_store.setActiveTool(QString::fromLatin1(info.tool));
                return true;
            }
    return false;
}

} // namespace draw
