/*
 * Builds the page of one board around a shared store: the canvas, the bars floating over it, and
 * the header and panels at its sides. Edits go to the store, whose change signals lead back to
 * refreshHeader and the timed versions. Keys arrive through an event filter on the whole
 * application, which sorts them by focus and passes them to handleKey. Opening another board goes
 * through the router; m_id is settled in the constructor. When the board is not found, just a
 * message is built, so m_canvas and m_header must be tested wherever code can run in that state.
 */
#include "board_page.h"
#include "suite/frame/model/i18n/translations.h"

#include "board_chrome.h"
#include "board_dialogs.h"
#include "board_items.h"
#include "board_pictures.h"
#include "board_presentation.h"
#include "board_properties.h"
#include "board_sidebar.h"
#include "suite/board/model/board_file.h"
#include "suite/board/model/boards_store.h"
#include "suite/common/autosave/autosave_clock.h"
#include "suite/common/table/table_writer.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/frame/ui/widgets/typing_field.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace board {

using namespace Qt::Literals::StringLiterals;

namespace {

// Width kept free at the canvas's left edge when the whole board is fitted. showWholeBoard takes
// it off the area and adds it to the pan, so both uses must keep the same value.
constexpr double kToolBarRoom = 64;

// The button comes back without a parent; the layout it is added to hands it to the header widget,
// which then owns it.
QToolButton *headerButton(const QString &icon, const QString &tip, const QString &name)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(frame::icons::icon(icon, frame::theme::text()));
    b->setIconSize(QSize(18, 18));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFixedSize(34, 34);
    return b;
}

} // namespace

// The two wake-ups of the automatic versions, on the autosave clock so tests move time by hand.
class VersionTimers
{
public:
    // Both alarms end in the same ring. The quiet one stays unset until changed() is called, while
    // the tick is running from the start. The tick's callback captures this, so the object must
    // stay at one address; the page holds it by unique_ptr.
    VersionTimers(std::function<void()> ring)
        : quiet(autosave::AutosaveClock::current().makeAlarm(ring)), tick(autosave::AutosaveClock::current().makeAlarm([this, ring] {
              // The next tick is set before ringing, so the chain goes on whatever ring does,
              // including returning early because nothing changed.
              armTick();
              ring();
          }))
    {
        armTick();
    }
    // Alarms take an absolute clock time, not a delay. A change at 5000 ms sets the quiet alarm to
    // 5000 + kQuietVersionMs, and a later change sets it again from its own time.
    void changed() { quiet->setAt(autosave::AutosaveClock::current().nowMs() + BoardPage::kQuietVersionMs); }
    void armTick() { tick->setAt(autosave::AutosaveClock::current().nowMs() + BoardPage::kVersionTickMs); }

    std::unique_ptr<autosave::AutosaveClock::Alarm> quiet;
    std::unique_ptr<autosave::AutosaveClock::Alarm> tick;
};

// Returns a reference to one function object shared by all pages, so assigning to it replaces the
// file dialog everywhere. A replacement must return an empty path for a cancelled choice, which
// the exports take as the sign to stop quietly.
BoardPage::SaveChooser &BoardPage::saveChooser()
{
    static SaveChooser chooser = [](QWidget *parent, const QString &name, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, {}, name, filter);
    };
    return chooser;
}

// Works like saveChooser, with no proposed name. The callers test for an empty path before they
// open the file.
BoardPage::OpenChooser &BoardPage::openChooser()
{
    static OpenChooser chooser = [](QWidget *parent, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, {}, {}, filter);
    };
    return chooser;
}

QString BoardPage::tr(QStringView key) const { return m_frame.tr(u"board", key); }

BoardPage::BoardPage(frame::FrameContext &frame, BoardsStore &store, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_id(route.param(u"id"_s))
{
    setObjectName(u"boardPage"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (store.state().boards.isEmpty()) {
        // Nothing to show yet: a first board, and the address becomes its own.
        m_id = store.createBoard().id;
        // Queued, so the router is not called while this page is still being constructed. With the
        // page as context, the call is dropped if the page is destroyed first.
        QMetaObject::invokeMethod(this, [this] { m_frame.router.replace(u"/board/"_s + m_id); }, Qt::QueuedConnection);
    }
    if (!store.board(m_id)) {
        frame::setPageTitle(this, u"Board"_s);
        outer->addWidget(buildMissing(tr(u"notFound"), tr(u"openFirst"), [this] {
            if (!m_store.state().boards.isEmpty())
                openBoard(m_store.state().boards.first().id);
        }));
        // Leaves with no canvas, header or timers, and with no store signal connected or event
        // filter installed.
        return;
    }
    store.setActiveBoard(m_id);
    m_header = buildHeader();
    outer->addWidget(m_header);
    outer->addWidget(buildBody(), 1);
    // The store reports changes of every board, so other ids are skipped. The header follows each
    // change of this one, but the quiet alarm is set anew only when the signature differs from the
    // last one seen.
    connect(&store, &BoardsStore::boardChanged, this, [this](const QString &id) {
        if (id != m_id)
            return;
        refreshHeader();
        const QString now = signature();
        if (now != m_seenSignature) {
            m_seenSignature = now;
            m_versionTimers->changed();
        }
    });
    connect(&store, &frame::PersistedStoreBase::changed, this, &BoardPage::refreshHeader);
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, [this] { m_canvas->setDark(m_frame.theme.isDark()); });
    m_canvas->setDark(frame.theme.isDark());
    // Both marks start at the board as it was opened, so a tick on a board nobody has edited saves
    // no version.
    m_lastVersionSignature = m_seenSignature = signature();
    // Must exist before the first real change of this board, because the boardChanged handler
    // above uses it without a test.
    m_versionTimers = std::make_unique<VersionTimers>([this] { autoVersion(); });
    refreshHeader();
    // On the application rather than the canvas, so keys are caught whichever widget of the page
    // has the focus. The price is that eventFilter sees the events of every object and has to sort
    // them itself.
    qApp->installEventFilter(this);
    m_canvas->setFocus();
}

BoardPage::~BoardPage()
{
    // Taken off first, so events sent during the teardown below no longer enter the page's key
    // handling.
    qApp->removeEventFilter(this);
    // The text being typed is kept, while every part of the page is still there to hear of it.
    if (m_canvas)
        m_canvas->finishEditing();
    // After finishEditing, so that the last edit still reaches the handlers, and before the
    // members go: the child widgets are destroyed later, and a store signal then would find
    // m_versionTimers gone.
    m_store.disconnect(this);
}

// The stretches above and below keep the message and its button in the middle of the height. The
// caller supplies the action, which is dropped with the page since the page is the connection's
// context.
QWidget *BoardPage::buildMissing(const QString &message, const QString &action, const std::function<void()> &run)
{
    auto *box = new QWidget;
    box->setObjectName(u"boardMissing"_s);
    auto *layout = new QVBoxLayout(box);
    layout->addStretch();
    auto *label = new QLabel(message);
    label->setObjectName(u"boardMissingMessage"_s);
    label->setProperty("role", u"heading"_s);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    auto *button = new QPushButton(action);
    button->setObjectName(u"boardMissingAction"_s);
    button->setProperty("role", u"primary"_s);
    connect(button, &QPushButton::clicked, this, run);
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch();
    return box;
}

QWidget *BoardPage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(u"boardHeader"_s);
    header->setFixedHeight(52);
    header->setStyleSheet(u"QFrame#boardHeader { background: %1; border-bottom: 1px solid %2; }"_s.arg(frame::theme::surface().name(),
                                                                                                       frame::theme::border().name()));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(2);
    QToolButton *back = headerButton(u"arrow-left"_s, tr(u"back"), u"boardBack"_s);
    connect(back, &QToolButton::clicked, this, [this] { m_frame.router.push(u"/dashboard"_s); });
    row->addWidget(back);
    auto *logo = new QLabel;
    logo->setPixmap(frame::icons::pixmap(u"pen-tool"_s, 20, frame::theme::step(u"orange-500")));
    row->addWidget(logo);
    row->addSpacing(6);
    // The board is dereferenced without a test because the constructor builds the header only
    // after finding it.
    m_title = new QLineEdit(m_store.board(m_id)->title);
    m_title->setObjectName(u"boardTitle"_s);
    m_title->setPlaceholderText(tr(u"untitled"));
    m_title->setFixedWidth(260);
    m_title->setStyleSheet(u"QLineEdit { border: 1px solid transparent; font-size: 15px; font-weight: 600; background: transparent; }"
                           " QLineEdit:focus { border-color: %1; }"_s.arg(frame::theme::border().name()));
    // textEdited fires for the person's typing but not for setText, so refreshHeader can fill the
    // field without writing the title back to the store.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) { m_store.updateBoardTitle(m_id, text); });
    row->addWidget(m_title);
    row->addSpacing(8);
    m_undo = headerButton(u"undo-2"_s, tr(u"undo"), u"boardUndo"_s);
    m_redo = headerButton(u"redo-2"_s, tr(u"redo"), u"boardRedo"_s);
    connect(m_undo, &QToolButton::clicked, this, [this] { m_store.undo(m_id); });
    connect(m_redo, &QToolButton::clicked, this, [this] { m_store.redo(m_id); });
    row->addWidget(m_undo);
    row->addWidget(m_redo);
    row->addSpacing(8);
    QToolButton *zoomOut = headerButton(u"minus"_s, tr(u"zoomOut"), u"boardZoomOut"_s);
    connect(zoomOut, &QToolButton::clicked, this, [this] { zoomBy(-0.1); });
    row->addWidget(zoomOut);
    m_zoom = new QLabel(u"100 %"_s);
    m_zoom->setObjectName(u"boardZoomLabel"_s);
    m_zoom->setMinimumWidth(48);
    m_zoom->setAlignment(Qt::AlignCenter);
    row->addWidget(m_zoom);
    QToolButton *zoomIn = headerButton(u"plus"_s, tr(u"zoomIn"), u"boardZoomIn"_s);
    connect(zoomIn, &QToolButton::clicked, this, [this] { zoomBy(0.1); });
    row->addWidget(zoomIn);
    row->addStretch();
    m_savedAt = new QLabel;
    m_savedAt->setObjectName(u"boardSavedAt"_s);
    m_savedAt->setProperty("role", u"muted"_s);
    row->addWidget(m_savedAt);
    row->addSpacing(6);
    QToolButton *gallery = headerButton(u"layout-template"_s, tr(u"gallery"), u"boardGallery"_s);
    connect(gallery, &QToolButton::clicked, this, [this] {
        // The gallery also receives importJson, so a file import started there runs through this
        // page and its messages.
        showDialog(openTemplateGallery(this, m_store, m_id, [this](QStringView k) { return tr(k); }, [this] { importJson(); }));
    });
    row->addWidget(gallery);
    m_versions = headerButton(u"history"_s, tr(u"versions"), u"boardVersions"_s);
    m_versions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_versions->setFixedWidth(54);
    connect(m_versions, &QToolButton::clicked, this, [this] {
        showDialog(openVersionsDialog(this, m_store, m_id, [this](QStringView k) { return tr(k); }));
    });
    row->addWidget(m_versions);
    m_present = headerButton(u"play"_s, tr(u"present"), u"boardPresent"_s);
    connect(m_present, &QToolButton::clicked, this, &BoardPage::startPresentation);
    row->addWidget(m_present);
    QToolButton *import = headerButton(u"upload"_s, tr(u"import"), u"boardImport"_s);
    connect(import, &QToolButton::clicked, this, &BoardPage::importFile);
    row->addWidget(import);
    QToolButton *share = headerButton(u"share-2"_s, tr(u"share"), u"boardShare"_s);
    connect(share, &QToolButton::clicked, this, [this] {
        // The three actions are passed by position: PNG export, JSON export, JSON import. Swapping
        // them here would wire the dialog's buttons wrongly without a compile error, as they share
        // one signature.
        showDialog(openShareDialog(this, [this](QStringView k) { return tr(k); },
                                   {[this] { exportPng(); }, [this] { exportJson(); }, [this] { importJson(); }}));
    });
    row->addWidget(share);
    QToolButton *settings = headerButton(u"settings"_s, tr(u"settings"), u"boardSettings"_s);
    connect(settings, &QToolButton::clicked, this, [this] {
        showDialog(openSettingsDialog(this, m_store, m_id, [this](QStringView k) { return tr(k); }));
    });
    row->addWidget(settings);
    QToolButton *keys = headerButton(u"keyboard"_s, tr(u"shortcuts"), u"boardShortcuts"_s);
    connect(keys, &QToolButton::clicked, this, [this] { showDialog(openShortcutsDialog(this, [this](QStringView k) { return tr(k); })); });
    row->addWidget(keys);
    QToolButton *themeToggle = headerButton(m_frame.theme.isDark() ? u"sun"_s : u"moon"_s, tr(u"themeToggle"), u"boardTheme"_s);
    connect(themeToggle, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    row->addWidget(themeToggle);
    return header;
}

// Builds the sidebar, the canvas area and the properties panel from left to right. The canvas has
// to come before the tool bar and minimap, which take a reference to it.
QWidget *BoardPage::buildBody()
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto text = [this](QStringView k) { return tr(k); };
    m_sidebar = new BoardSidebar(m_store, text);
    m_sidebar->setStyleSheet(u"QFrame#boardSidebar { background: %1; border-right: 1px solid %2; }"_s.arg(frame::theme::surface().name(),
                                                                                                          frame::theme::border().name()));
    m_sidebar->setOpenBoard(m_id);
    if (const Board *b = m_store.board(m_id))
        m_sidebar->selectFolder(b->folderId);
    connect(m_sidebar, &BoardSidebar::openRequested, this, &BoardPage::openBoard);
    // The board is created in the store before the route changes, so the page opened for that
    // address finds it.
    connect(m_sidebar, &BoardSidebar::newBoardRequested, this, [this](const QString &folder) { openBoard(m_store.createBoard(folder).id); });
    connect(m_sidebar, &BoardSidebar::galleryRequested, this, [this] {
        showDialog(openTemplateGallery(this, m_store, m_id, [this](QStringView k) { return tr(k); }, [this] { importJson(); }));
    });
    connect(m_sidebar, &BoardSidebar::duplicateRequested, this, [this](const QString &id) { openBoard(m_store.duplicateBoard(id).id); });
    connect(m_sidebar, &BoardSidebar::deleteRequested, this, &BoardPage::deleteBoard);
    row->addWidget(m_sidebar);

    m_canvasArea = new QWidget;
    m_canvasArea->setObjectName(u"boardCanvasArea"_s);
    auto *stack = new QVBoxLayout(m_canvasArea);
    stack->setContentsMargins(0, 0, 0, 0);
    m_canvas = new BoardCanvas(m_store, m_id);
    stack->addWidget(m_canvas);
    // This bar, the minimap, the find bar and the presentation bar are children of the canvas area
    // but not in its layout. They float over the canvas, and placeFloating has to position them.
    m_toolBar = new BoardToolBar(*m_canvas, m_store, text, m_canvasArea);
    m_minimap = new BoardMinimap(*m_canvas, m_store, m_canvasArea);
    m_findBar = new BoardFindBar(m_store, m_id, text, m_canvasArea);
    // The match may have gone since the search, so both the board and the element are looked up
    // again before the view moves.
    connect(m_findBar, &BoardFindBar::matchShown, this, [this](const QString &id) {
        if (const Board *b = m_store.board(m_id))
            if (const BoardElement *e = b->element(id))
                m_canvas->frameBox(e->box(), workArea(), 120, 2);
    });
    connect(m_findBar, &BoardFindBar::closed, m_canvas, qOverload<>(&QWidget::setFocus));
    m_presentationBar = new PresentationBar(text, m_canvasArea);
    m_presentationBar->hide();
    connect(m_presentationBar, &PresentationBar::jumpRequested, this, &BoardPage::presentFrame);
    connect(m_presentationBar, &PresentationBar::exitRequested, this, &BoardPage::stopPresentation);
    row->addWidget(m_canvasArea, 1);

    m_properties = new BoardProperties(m_store, m_id, text);
    m_properties->setStyleSheet(u"QFrame#boardProperties { background: %1; border-left: 1px solid %2; }"_s.arg(frame::theme::surface().name(),
                                                                                                               frame::theme::border().name()));
    connect(m_properties, &BoardProperties::deleteRequested, this, &BoardPage::deleteSelection);
    row->addWidget(m_properties);

    connect(m_canvas, &canvaskit::PanZoomView::viewChanged, this, [this] {
        // Any view change counts as the person's unless showWholeBoard is making it, which
        // m_fitting tells. Once true it stays true, and later resizes no longer refit the board.
        m_viewTouched = m_viewTouched || !m_fitting;
        refreshHeader();
    });
    connect(m_canvas, &BoardCanvas::contextMenuRequested, this, &BoardPage::showContextMenu);
    connect(m_canvas, &BoardCanvas::imageRequested, this, [this](const QPointF &at) {
        const QString path = openChooser()(this, tr(u"imageFilter"));
        QFile file(path);
        // The empty path of a cancelled dialog is tested first, so opening is not tried for it.
        // Cancelled, unopenable and unreadable files all end here without a message.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return;
        if (const std::optional<QString> url = pictureDataUrl(file.readAll(), path))
            insertPicture(*url, QRectF(at, QSizeF(240, 160)));
    });
    return body;
}

void BoardPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before the body is built, or on the page without a board; placeFloating
    // returns early then.
    placeFloating();
}

// Sets every floating widget from the current size of the canvas area, so it can be called at any
// time and as often as needed. Each is raised because they are siblings of the canvas and would
// otherwise be covered by it.
void BoardPage::placeFloating()
{
    if (!m_canvasArea)
        return;
    const QRect area = m_canvasArea->rect();
    m_toolBar->adjustSize();
    // Centred in the height but not above 12. With an area 600 high and a bar of 400 the top is at
    // 100; with an area of 380 the half difference is -10, so 12 is used.
    m_toolBar->move(12, std::max(12, (area.height() - m_toolBar->height()) / 2));
    m_toolBar->raise();
    m_minimap->move(area.width() - m_minimap->width() - 14, area.height() - m_minimap->height() - 14);
    m_minimap->raise();
    m_findBar->adjustSize();
    m_findBar->move(area.width() - m_findBar->width() - 14, 12);
    m_findBar->raise();
    m_presentationBar->adjustSize();
    // At most 640 wide, and 20 clear on either side in a narrow area. An area of 1000 gives 640 at
    // x 180, an area of 500 gives 460 at x 20. The width must be fixed before the move, which
    // centres by it.
    m_presentationBar->setFixedWidth(std::min(640, area.width() - 40));
    m_presentationBar->move((area.width() - m_presentationBar->width()) / 2, area.height() - m_presentationBar->height() - 24);
    m_presentationBar->raise();
}

QSizeF BoardPage::workArea() const
{
    // The window less the side bar and the properties panel (432) and the header (44).
    return QSizeF(std::max(200, window()->width() - 432), std::max(200, window()->height() - 44));
}

// A cheap fingerprint of the board's state, compared as text and not parsed. Three elements, one
// connector and an update mark of 70 give "3|1|70". It is empty when the board is gone, which
// autoVersion relies on.
QString BoardPage::signature() const
{
    const Board *b = m_store.board(m_id);
    return b ? u"%1|%2|%3"_s.arg(b->elements.size()).arg(b->connectors.size()).arg(b->updatedAt) : QString();
}

// Called by both alarms. Comparing with the signature of the last version means a ring without a
// new change saves nothing, whichever alarm it comes from.
void BoardPage::autoVersion()
{
    const QString now = signature();
    // The empty signature covers a board deleted while an alarm was still set; there is nothing
    // left to save then.
    if (now.isEmpty() || now == m_lastVersionSignature)
        return;
    m_lastVersionSignature = now;
    const QString time = clockTime(autosave::AutosaveClock::current().nowMs());
    // The translation is joined directly to the time, so any space between them has to be part of
    // the translated text.
    m_store.saveVersion(m_id, tr(u"autoSave") + time, true);
    m_savedAt->setText(tr(u"savedAt") + time);
}

// Brings the header in line with the store and the canvas. It runs on store changes and on every
// pan or zoom, so it should stay cheap and must not alter the board itself.
void BoardPage::refreshHeader()
{
    const Board *b = m_store.board(m_id);
    // The board can be deleted while its page is still open, and the store's signals still arrive
    // here until the router leaves the page.
    if (!b || !m_header)
        return;
    // A focused field is left alone, since setText would move the cursor while the person types.
    if (!m_title->hasFocus() && m_title->text() != b->title)
        m_title->setText(b->title);
    frame::setPageTitle(this, u"Board"_s, b->title);
    m_undo->setEnabled(m_store.canUndo(m_id));
    m_redo->setEnabled(m_store.canRedo(m_id));
    // The canvas holds a factor and the label shows it as a percentage: 1.25 becomes "125 %".
    m_zoom->setText(u"%1 %"_s.arg(qRound(m_canvas->zoom() * 100)));
    m_versions->setText(QString::number(b->versions.size()));
    bool frames = false;
    for (const BoardElement &e : b->elements)
        frames = frames || e.type == "frame"_L1;
    // The button shows only while the board has a frame. F5 does not look at this and can start a
    // presentation without one.
    m_present->setVisible(frames);
    placeFloating();
}

// Keeps one dialog at a time: the previous one is scheduled for deletion when a new one comes.
// m_dialog is also what eventFilter tests to leave the keys to an open dialog.
void BoardPage::showDialog(frame::PageOverlay *dialog)
{
    if (m_dialog)
        m_dialog->deleteLater();
    m_dialog = dialog;
    // Once it closes, the keys are the board's again.
    if (dialog && m_canvas)
        connect(dialog, &QObject::destroyed, m_canvas, [canvas = m_canvas] { canvas->setFocus(); });
}

void BoardPage::openBoard(const QString &id) { m_frame.router.push(u"/board/"_s + id); }

void BoardPage::deleteBoard(const QString &id)
{
    const Board *b = m_store.board(id);
    if (!b)
        return;
    // The question is answered after this method has returned, so the callback takes the id by
    // value and not the board pointer, which may no longer hold by then.
    m_frame.dialogs.confirm(u"Supprimer « "_s + b->title + u" » ?"_s, tr(u"delete"), tr(u"cancel"), [this, id] {
        const bool open = id == m_id;
        m_store.deleteBoard(id);
        if (!open)
            return;
        // The open board's page cannot stay on a deleted id. It moves to the first remaining
        // board, or to a fresh one when the last was deleted.
        if (m_store.state().boards.isEmpty())
            openBoard(m_store.createBoard().id);
        else
            openBoard(m_store.state().boards.first().id);
    });
}

void BoardPage::zoomBy(double step)
{
    const QPointF centre(m_canvas->viewport()->width() / 2.0, m_canvas->viewport()->height() / 2.0);
    // Rounds to whole tenths, so odd zooms left by the wheel or a fit come back to even steps.
    // From 1.27 a step of 0.1 gives 1.37, rounded to 1.4. The clamp comes last, so the limits hold
    // in any case.
    const double z = std::clamp(std::round((m_canvas->zoom() + step) * 10) / 10, kMinZoom, kMaxZoom);
    // zoomAbout takes a factor and not a target, hence the division: 1.27 to 1.4 is passed as
    // about 1.102. The centre of the viewport is the point zoomed about.
    m_canvas->zoomAbout(z / m_canvas->zoom(), centre);
}

void BoardPage::showWholeBoard()
{
    // A board opens on all of its content, never closer than 100 %.
    const Board *b = m_store.board(m_id);
    if (!b || b->elements.isEmpty())
        return;
    QStringList all;
    for (const BoardElement &e : b->elements)
        all.append(e.id);
    // Fitted beside the tool bar, which floats over the canvas's left edge.
    const QSizeF area = QSizeF(m_canvasArea->size()) - QSizeF(kToolBarRoom, 0);
    // Measured on the canvas area and not the viewport: the event filter calls this before the
    // area has handled its resize, when the viewport may still have its old size. An area 1064
    // wide is fitted as 1000.
    const Viewport v = fitBox(boundsOf(*b, all), area, 48, 1);
    // Marks the view change below as the page's own, so it does not set m_viewTouched. The old
    // value returns at the end of the scope, which must therefore enclose setView.
    const QScopedValueRollback fitting(m_fitting, true);
    // The fit was made for the narrowed area, starting at 0. Moving it right by the room taken off
    // puts the content beside the tool bar.
    m_canvas->setView(v.zoom, v.pan + QPointF(kToolBarRoom, 0));
}

void BoardPage::zoomToSelection()
{
    const Board *b = m_store.board(m_id);
    if (!b || m_store.selection().isEmpty())
        return;
    const QRectF box = boundsOf(*b, m_store.selection());
    // A selection that yields a box without width and height leaves the view where it is.
    if (!box.isNull())
        m_canvas->frameBox(box, workArea(), 80, kMaxZoom);
}

void BoardPage::deleteSelection()
{
    // A copy, because deleting can change the store's selection while the ids are still being
    // worked through.
    const QStringList chosen = m_store.selection();
    const Board *b = m_store.board(m_id);
    if (!b || chosen.isEmpty())
        return;
    QStringList elements, connectors;
    // The selection mixes both kinds in one list. An id that is not an element of this board is
    // taken to be a connector.
    for (const QString &id : chosen)
        (b->element(id) ? elements : connectors).append(id);
    m_store.batch(m_id, [&] {
        if (!elements.isEmpty())
            m_store.deleteElements(m_id, elements);
        for (const QString &id : connectors)
            m_store.deleteConnector(m_id, id);
    });
}

// Settles the targets first, then builds the menu. Duplicate, paste style and lock act on all
// targets; editing, copy style and the stacking order act on the first one alone; delete works on
// the store's selection. A non-empty elementId must name an element of this board.
void BoardPage::showContextMenu(const QPoint &globalPos, const QString &elementId)
{
    const Board *b = m_store.board(m_id);
    if (!b)
        return;
    // The clicked element's whole selection when it is selected, the element alone
    // otherwise, or the selection when the background was clicked.
    QStringList targets;
    // With A, B and a connector selected, a click on A or on the background targets A and B, since
    // connectors are filtered out. A click on an unselected C targets C alone.
    if (elementId.isEmpty() || m_store.selection().contains(elementId))
        for (const QString &id : m_store.selection()) {
            if (b->element(id))
                targets.append(id);
        }
    else
        targets = {elementId};
    if (targets.isEmpty())
        return;
    // The clicked element becomes the selection, because the delete entry runs deleteSelection and
    // would otherwise remove what was selected before.
    if (!elementId.isEmpty() && !m_store.selection().contains(elementId))
        m_store.select(targets);
    // A copy taken now. The menu stays open after this method returns, so the entries capture ids
    // and values rather than pointers into the store.
    const BoardElement first = *b->element(targets.first());
    auto *menu = new QMenu(this);
    menu->setObjectName(u"boardContextMenu"_s);
    // popup returns at once and nothing else holds the menu, so it has to delete itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFixedWidth(192);
    menu->addAction(frame::icons::icon(u"copy"_s), tr(u"duplicate") + u"\tCtrl+D"_s, this, [this, targets] { m_store.duplicateElements(m_id, targets); });
    if (first.type == "sticky"_L1 || first.type == "text"_L1 || first.type == "shape"_L1)
        menu->addAction(frame::icons::icon(u"pencil"_s), tr(u"editText"), this, [this, id = first.id] { m_canvas->editText(id); });
    menu->addAction(tr(u"copyStyle"), this, [this, id = first.id] { m_properties->copyStyle(id); });
    QAction *paste = menu->addAction(tr(u"pasteStyle"), this, [this, targets] { m_properties->pasteStyle(targets); });
    paste->setEnabled(m_properties->hasCopiedStyle());
    menu->addSeparator();
    menu->addAction(frame::icons::icon(first.locked ? u"lock-open"_s : u"lock"_s), tr(first.locked ? u"unlock" : u"lock"), this,
                    [this, targets, locked = !first.locked] {
                        m_store.batch(m_id, [&] {
                            for (const QString &id : targets)
                                m_store.updateElement(m_id, id, [locked](BoardElement &e) { e.locked = locked; });
                        });
                    });
    const std::pair<const char16_t *, Stacking> stacking[] = {
        {u"toFront", Stacking::Front}, {u"forward", Stacking::Forward}, {u"backward", Stacking::Backward}, {u"toBack", Stacking::Back}};
    // The key and order come from a local array that is gone when an entry is chosen, so the order
    // is copied into the callback.
    for (const auto &[key, how] : stacking)
        menu->addAction(tr(key), this, [this, id = first.id, how = how] { m_store.reorderElement(m_id, id, how); });
    menu->addSeparator();
    menu->addAction(frame::icons::icon(u"trash-2"_s, QColor(0xef, 0x44, 0x44)), tr(u"delete") + u"\t"_s + tr(u"keyDeleteCap"), this,
                    &BoardPage::deleteSelection);
    // Kept inside the window.
    QPoint at = globalPos;
    const QRect inside = window()->geometry();
    const QSize size = menu->sizeHint();
    // Moves the menu left just far enough. With the window's right edge at 1000 and a menu 192
    // wide, x is at most 808.
    at.setX(std::min(at.x(), inside.right() - size.width()));
    at.setY(std::min(at.y(), inside.bottom() - size.height()));
    menu->popup(at);
}

// Read afresh at each step of a presentation, so frames added or removed in the meantime are taken
// into account.
QStringList BoardPage::presentationFrameIds() const
{
    QStringList ids;
    if (const Board *b = m_store.board(m_id))
        for (const BoardElement &f : presentationFrames(*b))
            ids.append(f.id);
    return ids;
}

void BoardPage::startPresentation()
{
    if (!m_canvas)
        return;
    m_presenting = true;
    m_header->hide();
    m_sidebar->hide();
    // Squeezed to nothing rather than hidden, which leaves the panel's own visible state
    // untouched. stopPresentation lifts the limit again.
    m_properties->setMaximumWidth(0);
    m_toolBar->hide();
    m_minimap->hide();
    m_findBar->hide();
    m_presentationBar->show();
    m_store.select({});
    // Hiding widgets only marks the layout for a later pass. Running it now lets presentFrame
    // measure a viewport that already has the freed room.
    layout()->activate();
    presentFrame(0);
}

// Accepts any index and limits it to the existing frames, so the arrow keys can pass one more or
// one less without checking. With five frames, 5 shows the last and -1 the first.
void BoardPage::presentFrame(int index)
{
    const QStringList frames = presentationFrameIds();
    const Board *b = m_store.board(m_id);
    // Without frames the presentation still runs, showing step 0 of 0, and can be left as usual.
    if (frames.isEmpty() || !b) {
        m_slide = 0;
        m_presentationBar->showStep(0, 0, {});
        placeFloating();
        return;
    }
    m_slide = std::clamp(index, 0, int(frames.size()) - 1);
    // Not null here: the ids were just collected from this same board.
    const BoardElement *frame = b->element(frames[m_slide]);
    // The window, with a margin of 80 on every side.
    m_canvas->frameBox(frame->box(), QSizeF(m_canvas->viewport()->size()), 80, kMaxZoom);
    m_presentationBar->showStep(m_slide, int(frames.size()), frame->label);
    // The frame's label can change the height the bar needs, so it is placed again after each
    // step.
    placeFloating();
}

// Undoes what startPresentation hid, except the find bar, which stays closed until it is asked
// for. The view remains on the last frame shown.
void BoardPage::stopPresentation()
{
    m_presenting = false;
    m_slide = 0;
    m_presentationBar->hide();
    m_header->show();
    m_sidebar->show();
    m_properties->setMaximumWidth(QWIDGETSIZE_MAX);
    m_toolBar->show();
    // An empty board gets no minimap back.
    m_minimap->setVisible(m_store.board(m_id) && !m_store.board(m_id)->elements.isEmpty());
    placeFloating();
}

// Sorts the events of the whole application: first the canvas area's size, then the first touch of
// the view, then the keys. True swallows an event; false lets it go on to its receiver.
bool BoardPage::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_canvas)
        return false;
    // Handled before the visibility test, so the board is already fitted when the page takes its
    // size before being shown. The event is passed on because the area still has to lay out the
    // canvas.
    if (watched == m_canvasArea && event->type() == QEvent::Resize) {
        placeFloating();
        // Until the person moves the view, it keeps showing the whole board as the page takes its size.
        if (!m_viewTouched)
            showWholeBoard();
        return false;
    }
    if (watched == m_canvas->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel))
        m_viewTouched = true; // from the first touch on, the view is the person's
    if (!isVisible())
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focus = QApplication::focusWidget();
        // Keys belong to this page only when its window has them and no dialog or menu is on top.
        if (!focus || focus->window() != window() || m_dialog || QApplication::activePopupWidget())
            return false;
        // Letters, Backspace and Ctrl+Z belong to the text while someone is typing, including in
        // the board's title field.
        if (frame::isTypingField(focus))
            return false;
        // Hand mode lasts as long as Space is down, so press and release both come through here.
        // Repeats of a held key are left out, as they would only set the same state again.
        if (key->key() == Qt::Key_Space && !key->isAutoRepeat() && event->type() != QEvent::ShortcutOverride) {
            m_spaceHeld = event->type() == QEvent::KeyPress;
            m_canvas->setHandMode(m_spaceHeld);
            return true;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // The page's keys win over menu shortcuts of the window.
            event->accept();
            return false;
        }
        // One press can pass the filter several times, for the window, the focused widget and its
        // parents. Acting only at the focused widget runs each shortcut once.
        if (event->type() == QEvent::KeyPress && watched == focus)
            return handleKey(key);
    }
    return false;
}

// Returns true for a key it has used, even if there was nothing to do, such as a paste with
// nothing copied. The groups are tried in order: presentation, then Ctrl, then single keys.
bool BoardPage::handleKey(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    // While presenting, only the arrows and Escape do anything here. The rest return false before
    // the editing keys below, so Delete or Ctrl+Z does not change a board being shown.
    if (m_presenting) {
        switch (key) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            presentFrame(m_slide + 1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
            presentFrame(m_slide - 1);
            return true;
        case Qt::Key_Escape:
            stopPresentation();
            return true;
        default:
            return false;
        }
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_Z:
            shift ? m_store.redo(m_id) : m_store.undo(m_id);
            return true;
        case Qt::Key_Y:
            m_store.redo(m_id);
            return true;
        case Qt::Key_A: {
            QStringList all;
            for (const BoardElement &e : m_store.board(m_id)->elements)
                all.append(e.id);
            m_store.select(all);
            return true;
        }
        case Qt::Key_D:
            m_store.duplicateElements(m_id, m_store.selection());
            return true;
        case Qt::Key_C:
            // Remembers ids and not contents, so a paste duplicates the elements as they are at
            // that moment.
            m_copied = m_store.selection();
            return true;
        case Qt::Key_V:
            // Paste copies the selection as long as it is still the one copied.
            if (!m_copied.isEmpty() && m_copied == m_store.selection()) {
                // The new ids replace the copied ones. After a is pasted as a2, another paste
                // duplicates a2, provided a2 is then exactly the selection.
                m_copied = m_store.duplicateElements(m_id, m_copied);
            }
            return true;
        case Qt::Key_F:
            shift ? zoomToSelection() : m_findBar->open();
            // The find bar may just have appeared, so it needs its place in the corner.
            placeFloating();
            return true;
        case Qt::Key_G:
            if (shift) {
                // Only the first group found in the selection is taken apart; the loop ends there
                // instead of walking a selection that may have changed.
                for (const QString &id : m_store.selection())
                    if (const BoardElement *e = m_store.board(m_id)->element(id); e && e->type == "group"_L1) {
                        m_store.ungroupElements(m_id, id);
                        break;
                    }
            } else if (m_store.selection().size() >= 2) {
                m_store.groupElements(m_id, m_store.selection());
            }
            return true;
        default:
            return false;
        }
    }
    switch (key) {
    case Qt::Key_V: m_canvas->setTool(Tool::Select); return true;
    case Qt::Key_S: m_canvas->setTool(Tool::Sticky); return true;
    case Qt::Key_T: m_canvas->setTool(Tool::Text); return true;
    case Qt::Key_F: m_canvas->setTool(Tool::Frame); return true;
    case Qt::Key_P: m_canvas->setTool(Tool::Draw); return true;
    case Qt::Key_C: m_canvas->setTool(Tool::Connector); return true;
    case Qt::Key_R:
        // The shape tool draws the kind last set, so the key sets the rectangle along with the
        // tool.
        m_canvas->setShapeKind(u"rect"_s);
        m_canvas->setTool(Tool::Shape);
        return true;
    case Qt::Key_Question:
        showDialog(openShortcutsDialog(this, [this](QStringView k) { return tr(k); }));
        return true;
    case Qt::Key_F5:
        startPresentation();
        return true;
    case Qt::Key_Plus:
    // On many keyboards plus is Shift with the equals key, so both count and Shift is not needed.
    case Qt::Key_Equal:
        zoomBy(0.1);
        return true;
    case Qt::Key_Minus:
        zoomBy(-0.1);
        return true;
    case Qt::Key_0:
        m_canvas->setView(1, QPointF(0, 0));
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        deleteSelection();
        return true;
    case Qt::Key_Escape:
        m_store.select({});
        m_canvas->setTool(Tool::Select);
        return true;
    default:
        return false;
    }
}

// Shared by the image tool and the file import. The picture lives in the element as a data URL, so
// the board does not depend on the file it came from. The new element becomes the selection, under
// the id the store returned.
void BoardPage::insertPicture(const QString &dataUrl, const QRectF &box)
{
    BoardElement e;
    e.type = u"image"_s;
    e.x = box.x();
    e.y = box.y();
    e.width = box.width();
    e.height = box.height();
    e.src = dataUrl;
    e.fit = u"contain"_s;
    m_store.select({m_store.addElement(m_id, e).id});
}

void BoardPage::exportPng()
{
    const Board *b = m_store.board(m_id);
    const QString path = saveChooser()(this, b->title + u".png"_s, u"PNG (*.png)"_s);
    if (path.isEmpty())
        return;
    // Encoded in memory first, so the file is written in one go from finished bytes. QBuffer fills
    // this array directly, and it is complete once save returns.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    m_canvas->contentPicture(m_store.selection(), 2).save(&buffer, "PNG");
    if (!table::writeFileAtomically(path, bytes))
        m_frame.dialogs.message(tr(u"exportFailed"));
}

void BoardPage::exportJson()
{
    const Board *b = m_store.board(m_id);
    const QString path = saveChooser()(this, b->title + u".json"_s, u"JSON (*.json)"_s);
    if (path.isEmpty())
        return;
    // The text is made only after a path was chosen. A false result from the write is shown as a
    // message, while a cancelled choice stays silent.
    if (!table::writeFileAtomically(path, boardFileText(b->content())))
        m_frame.dialogs.message(tr(u"exportFailed"));
}

void BoardPage::importJson()
{
    const QString path = openChooser()(this, u"JSON (*.json)"_s);
    QFile file(path);
    if (path.isEmpty())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_frame.dialogs.message(tr(u"invalidJson"));
        return;
    }
    // The last argument forces JSON whatever the file is called, so a picture chosen here is
    // refused rather than inserted.
    importData(file.readAll(), path, true);
}

void BoardPage::importFile()
{
    const QString path = openChooser()(this, tr(u"importFilter"));
    QFile file(path);
    if (path.isEmpty())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_frame.dialogs.message(tr(u"invalidJson"));
        return;
    }
    // Here the name decides: files ending in .json are read as a board, all others as a picture.
    importData(file.readAll(), path, false);
}

void BoardPage::importData(const QByteArray &bytes, const QString &fileName, bool jsonOnly)
{
    // The case of the ending does not matter, so PLAN.JSON is read as a board too.
    if (jsonOnly || fileName.endsWith(u".json"_s, Qt::CaseInsensitive)) {
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        // Text that does not parse gives an empty document, which is no object, and neither is a
        // list at the top level. Both stop before the store is asked, and a refusal by the store
        // ends in the same message.
        if (!document.isObject() || !m_store.importBoardFromJSON(m_id, document.object()))
            m_frame.dialogs.message(tr(u"invalidJson"));
        return;
    }
    if (const std::optional<QString> url = pictureDataUrl(bytes, fileName))
        insertPicture(*url, QRectF(100, 100, 400, 300));
    else
        m_frame.dialogs.message(tr(u"unreadablePicture"));
}

} // namespace board
