/*
 * Builds the command strip above the canvas: a row of tab buttons, a stack of pages under it and
 * one style sheet for both. The pages are built once, in tab order, so a single index names a tab
 * and its page. Clicks on element commands go to the deck editor and those on slide settings to
 * the slide commands, while image picking, zoom, panels and tools leave as signals. Content,
 * selection and slide changes come back through one refresh, which updates button states and
 * rebuilds the selection-dependent part of the first page when the selection or its ungroup state
 * changes.
 */
#include "deck_ribbon.h"

#include "suite/common/canvas/css_color.h"
#include "suite/common/document_theme.h"
#include "suite/deck/model/canvas_math.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/model/element_edits.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

namespace {

// Draws a 28 pixel tile split along its diagonal: the accent colour fills the whole tile, then the
// heading colour covers the upper left triangle. The rounded clip shapes both fills at once.
QIcon themeSwatch(const doctheme::DocumentTheme &t)
{
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(1, 1, 26, 26), 6, 6);
    p.setClipPath(clip);
    p.fillRect(QRectF(0, 0, 28, 28), canvaskit::cssColor(t.accent, QColor(0x4f46e5)));
    QPainterPath half;
    half.moveTo(0, 0);
    half.lineTo(28, 0);
    half.lineTo(0, 28);
    half.closeSubpath();
    p.fillPath(half, canvaskit::cssColor(t.h1, QColor(0x0f172a)));
    // The outline is centred on the clip's edge, so with clipping still on its outer half would be
    // cut away.
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 26, 26), 6, 6);
    return QIcon(pixmap);
}

} // namespace

// The order of steps matters: the stack must exist before the build methods add pages to it, and
// the tabs, pages and undo buttons must exist before the first tab is chosen and refresh() reads
// them.
DeckRibbon::DeckRibbon(frame::FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_editor(editor), m_slides(slides)
{
    setObjectName(QStringLiteral("deckRibbon"));
    // A plain QWidget subclass does not paint a style sheet background by itself; without this
    // attribute the surface colour and bottom border from applyLook() would not show.
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(12, 4, 12, 0);
    tabRow->setSpacing(2);
    // These keys must stay in the order of the build calls below, because setCurrentTab() uses the
    // same index for the tab button and for its page.
    const char16_t *keys[] = {u"tabHome", u"tabInsert", u"tabDesign", u"tabTransition", u"tabView"};
    for (int i = 0; i < int(std::size(keys)); ++i) {
        auto *tab = new QToolButton;
        tab->setObjectName(QStringLiteral("deckRibbonTab%1").arg(i));
        tab->setProperty("ribbonTab", true);
        tab->setText(tr(keys[i]));
        tab->setCheckable(true);
        // A click on a tab leaves the keyboard focus where it was; the other ribbon buttons and
        // the combo boxes are set up the same way.
        tab->setFocusPolicy(Qt::NoFocus);
        connect(tab, &QToolButton::clicked, this, [this, i] { setCurrentTab(i); });
        m_tabs.append(tab);
        tabRow->addWidget(tab);
    }
    tabRow->addStretch();
    column->addLayout(tabRow);
    auto *rule = new QFrame;
    rule->setProperty("ribbonRule", true);
    rule->setFixedHeight(1);
    column->addWidget(rule);
    m_pages = new QStackedWidget;
    // One fixed height for all the pages, so switching tabs does not move what lies below the
    // ribbon.
    m_pages->setFixedHeight(74);
    buildHome();
    buildInsert();
    buildDesign();
    buildTransition();
    buildView();
    column->addWidget(m_pages);
    // The stack shows its first page by itself, but no tab button is checked until this call.
    setCurrentTab(0);
    applyLook();
    // All three signals lead to the same refresh(), because each can change what the buttons show:
    // an edit changes the undo state or slide size, a selection the available commands, and
    // another slide the marked transition.
    connect(&m_editor.session(), &DeckSession::contentChanged, this, &DeckRibbon::refresh);
    connect(&m_editor, &DeckEditor::selectionChanged, this, &DeckRibbon::refresh);
    connect(&m_editor, &DeckEditor::currentSlideChanged, this, &DeckRibbon::refresh);
    // The signals report later changes only, so the initial state is read here.
    refresh();
}

QString DeckRibbon::tr(const char16_t *key) const { return m_frame.tr(u"deck", QStringView(key)); }

// Sets the check mark of every tab rather than only the new one. The tabs are checkable and not
// exclusive, so a click on the current tab has just unchecked it and this loop checks it again.
// The index must be one of the tabs, 0 to 4.
void DeckRibbon::setCurrentTab(int index)
{
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setChecked(i == index);
}

int DeckRibbon::currentTab() const { return m_pages->currentIndex(); }

// The colours are read from the theme and written into the style sheet as fixed values, so a
// change between light and dark shows only after another call.
void DeckRibbon::applyLook()
{
    const bool dark = frame::theme::isDark();
    const QString surface = frame::theme::surface().name();
    const QString line = frame::theme::border().name();
    const QString hover = dark ? QStringLiteral("#1f2937") : QStringLiteral("#f1f5f9");
    const QString active = dark ? QStringLiteral("#3b2f63") : QStringLiteral("#ede9fe");
    const QString activeText = dark ? QStringLiteral("#c4b5fd") : QStringLiteral("#6d28d9");
    // One arg() call fills all five places, %1 surface, %2 border, %3 hover, %4 active background
    // and %5 active text, and a place may be used more than once. The rules with ribbonTab are
    // more specific than the general button rules, so a checked tab gets an underline where other
    // checked buttons get a tinted background. The bracketed names are dynamic properties set when
    // the widgets are made; renaming one there without changing it here drops its look.
    setStyleSheet(QStringLiteral("#deckRibbon { background: %1; border-bottom: 1px solid %2; }"
                                 "#deckRibbon QToolButton { border: none; border-radius: 6px; padding: 4px; min-height: 22px; }"
                                 "#deckRibbon QToolButton:hover { background: %3; }"
                                 "#deckRibbon QToolButton:checked { background: %4; color: %5; }"
                                 "#deckRibbon QToolButton[ribbonTab=\"true\"] { padding: 5px 12px; font-weight: 500; "
                                 "border-radius: 6px 6px 0 0; }"
                                 "#deckRibbon QToolButton[ribbonTab=\"true\"]:checked { background: transparent; color: %5; "
                                 "border-bottom: 2px solid %5; }"
                                 "#deckRibbon QFrame[ribbonSeparator=\"true\"] { color: %2; background: %2; margin: 6px 4px 4px 4px; }"
                                 "#deckRibbon QFrame[ribbonRule=\"true\"] { background: %2; }"
                                 "#deckRibbon QComboBox { padding: 2px 6px; border: 1px solid %2; border-radius: 6px; min-height: 22px; }")
                      .arg(surface, line, hover, active, activeText));
}

QHBoxLayout *DeckRibbon::page()
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(8, 4, 8, 2);
    row->setSpacing(0);
    // The stack takes ownership of the page, and the page's index is the number of pages added
    // before it. That is why the build methods must run in tab order.
    m_pages->addWidget(w);
    return row;
}

void DeckRibbon::addGroup(QHBoxLayout *row, const QString &caption, const QList<QWidget *> &widgets)
{
    // Whatever the row already holds counts here, a zero-width widget included; refreshHome()
    // relies on this to get a separator before its first group.
    if (row->count() > 0) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::VLine);
        line->setProperty("ribbonSeparator", true);
        line->setFixedWidth(1);
        row->addWidget(line);
    }
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(2);
    auto *items = new QHBoxLayout;
    items->setSpacing(2);
    for (QWidget *w : widgets)
        items->addWidget(w, 0, Qt::AlignVCenter);
    // Equal stretches above and below centre the widgets in the height left over the caption, so
    // small buttons and tall ones share a middle line while the captions stay at the bottom.
    column->addStretch();
    column->addLayout(items);
    column->addStretch();
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("role", "muted");
    label->setStyleSheet(QStringLiteral("font-size: 10px;"));
    column->addWidget(label);
    row->addWidget(box);
}

// Icon only unless a text is given, which then stands beside the icon. The tip doubles as the
// accessible name, since an icon alone gives a screen reader nothing to say. The name is the
// object name and may be empty.
QToolButton *DeckRibbon::button(const QString &icon, const QString &tip, const QString &name, const QString &text)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(frame::icons::icon(icon));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (!text.isEmpty()) {
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return b;
}

QToolButton *DeckRibbon::tall(const QString &icon, const QString &tip, const QString &name, const QString &text)
{
    QToolButton *b = button(icon, tip, name, text);
    b->setIconSize(QSize(20, 20));
    // Replaces the text-beside-icon style that button() has just set for a non-empty text, so it
    // has to come after that call.
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumWidth(54);
    return b;
}

// Takes a button that already has its tooltip, as it appends to that text, and returns the same
// button so that calls can be nested. A second call on one button would append the note twice.
QToolButton *DeckRibbon::soon(QToolButton *b)
{
    b->setEnabled(false);
    // A disabled button shows no tooltip by itself; the attribute keeps it visible.
    b->setAttribute(Qt::WA_AlwaysShowToolTips);
    b->setToolTip(b->toolTip() + QStringLiteral(" — ") + m_frame.tr(u"common", u"soon"));
    return b;
}

// Only the history group is permanent. The groups that depend on the selection go into
// m_homeDynamic, which refreshHome() can empty and refill without touching undo and redo; the
// stretch after it keeps everything to the left.
void DeckRibbon::buildHome()
{
    QHBoxLayout *row = page();
    m_undo = button(QStringLiteral("undo-2"), tr(u"undo"), QStringLiteral("deckUndo"));
    connect(m_undo, &QToolButton::clicked, this, [this] { m_editor.undo(); });
    m_redo = button(QStringLiteral("redo-2"), tr(u"redo"), QStringLiteral("deckRedo"));
    connect(m_redo, &QToolButton::clicked, this, [this] { m_editor.redo(); });
    addGroup(row, tr(u"historyGroup"), {m_undo, m_redo});
    m_homeDynamic = new QWidget;
    auto *dynamic = new QHBoxLayout(m_homeDynamic);
    dynamic->setContentsMargins(0, 0, 0, 0);
    dynamic->setSpacing(0);
    row->addWidget(m_homeDynamic);
    row->addStretch();
}

void DeckRibbon::refreshHome()
{
    const EditorAvailability a = m_editor.availability();
    // Undo and redo are set ahead of the early return below, because an edit can change them while
    // the selection stays the same.
    m_undo->setEnabled(a.canUndo);
    m_redo->setEnabled(a.canRedo);
    const QStringList ids = m_editor.selection();
    // The key is the selected ids followed by the ungroup flag: elements a and b that can be
    // ungrouped give "a,b1". It ends in a digit even with nothing selected, so it differs from the
    // empty initial m_homeKey and the first call builds the row.
    const QString key = ids.join(QLatin1Char(',')) + QString::number(a.canUngroup);
    // With the same key the widgets stay as they are. An edit made from one of them therefore does
    // not replace that control while it is in use.
    if (key == m_homeKey)
        return;
    m_homeKey = key;
    auto *row = static_cast<QHBoxLayout *>(m_homeDynamic->layout());
    frame::clearLayout(row);
    // The history group stands before these: each group here starts with its separator.
    auto *lead = new QWidget;
    // Takes no room but makes the row's count 1, which is what addGroup() tests before it draws a
    // separator.
    lead->setFixedWidth(0);
    row->addWidget(lead);
    if (a.canAlign) {
        QList<QWidget *> buttons;
        const std::tuple<const char *, const char16_t *, elementops::Align> aligns[] = {
            {"align-start-vertical", u"alignLeft", elementops::Align::Left},
            {"align-center-vertical", u"alignCenter", elementops::Align::Center},
            {"align-end-vertical", u"alignRight", elementops::Align::Right},
            {"align-start-horizontal", u"alignTop", elementops::Align::Top},
            {"align-center-horizontal", u"alignMiddle", elementops::Align::Middle},
            {"align-end-horizontal", u"alignBottom", elementops::Align::Bottom}};
        // The handlers run long after this array is gone, so each copies its own value. The copy
        // is written as h = how because a structured binding cannot be captured by name before
        // C++20.
        for (const auto &[icon, tip, how] : aligns) {
            QToolButton *b = button(QString::fromLatin1(icon), tr(tip), QStringLiteral("deckAlign%1").arg(int(how)));
            connect(b, &QToolButton::clicked, this, [this, h = how] { m_editor.align(h); });
            buttons.append(b);
        }
        addGroup(row, tr(u"alignGroup"), buttons);
    }
    if (a.canDistribute) {
        QToolButton *h = button(QStringLiteral("align-horizontal-distribute-center"), tr(u"distributeH"), QStringLiteral("deckDistributeH"));
        connect(h, &QToolButton::clicked, this, [this] { m_editor.distribute(Qt::Horizontal); });
        QToolButton *v = button(QStringLiteral("align-vertical-distribute-center"), tr(u"distributeV"), QStringLiteral("deckDistributeV"));
        connect(v, &QToolButton::clicked, this, [this] { m_editor.distribute(Qt::Vertical); });
        addGroup(row, tr(u"distributeGroup"), {h, v});
    }
    // Whether the block appears and what is enabled in it are separate questions: it can be shown
    // with either button greyed out, so the row keeps its shape.
    if (a.showGroupBlock) {
        QToolButton *g = button(QStringLiteral("group"), tr(u"group"), QStringLiteral("deckGroup"));
        g->setEnabled(a.canGroup);
        connect(g, &QToolButton::clicked, this, [this] { m_editor.group(); });
        QToolButton *u = button(QStringLiteral("ungroup"), tr(u"ungroup"), QStringLiteral("deckUngroup"));
        u->setEnabled(a.canUngroup);
        connect(u, &QToolButton::clicked, this, [this] { m_editor.ungroup(); });
        addGroup(row, tr(u"groupGroup"), {g, u});
    }
    // The text controls work on one element, the first selected. Taking it needs a non-empty
    // selection, so showTextStyle must not be set without one.
    if (a.showTextStyle)
        addTextStyle(row, m_editor.selectedElements().first());
    // With nothing selected, a short hint takes the place of the style controls.
    if (ids.isEmpty()) {
        auto *hint = new QLabel(tr(u"noStyleSelection"));
        hint->setObjectName(QStringLiteral("deckNoStyleHint"));
        hint->setProperty("role", "muted");
        hint->setStyleSheet(QStringLiteral("font-size: 12px; padding-left: 12px;"));
        row->addWidget(hint, 0, Qt::AlignVCenter);
    }
}

// The reference is only used while the controls are filled. The handlers keep a copy of the id and
// reach the element through changeElement(), so none of them holds on to an element that may since
// have been replaced.
void DeckRibbon::addTextStyle(QHBoxLayout *row, const SlideElement &e)
{
    const QString id = e.id;
    auto *font = new QComboBox;
    font->setObjectName(QStringLiteral("deckFontFamily"));
    font->setFocusPolicy(Qt::NoFocus);
    font->setMinimumWidth(120);
    // Each entry is the complete family list as stored in the element, and it is compared as a
    // whole. The box shows the part before the first comma, "Courier New" for "Courier New,
    // monospace", and keeps the full list as item data.
    const QStringList fonts{QStringLiteral("Inter, system-ui, sans-serif"), QStringLiteral("Arial, Helvetica, sans-serif"),
                            QStringLiteral("Georgia, serif"),              QStringLiteral("Roboto, sans-serif"),
                            QStringLiteral("Montserrat, sans-serif"),      QStringLiteral("Courier New, monospace")};
    for (const QString &f : fonts)
        font->addItem(f.section(QLatin1Char(','), 0, 0), f);
    // A family that is not in the list gives index -1, which becomes 0: the box then shows Inter,
    // but the element keeps its own font until the user picks one.
    font->setCurrentIndex(std::max(0, int(fonts.indexOf(e.fontFamily))));
    // activated comes only from a choice by the user, so setting the index in code never writes to
    // the element.
    connect(font, &QComboBox::activated, this, [this, font, id](int i) {
        const QString f = font->itemData(i).toString();
        m_editor.changeElement(id, [&](SlideElement &el) { el.fontFamily = f; });
    });
    // Keeps its normal focus policy, unlike the other controls here, because numbers are typed
    // into it.
    auto *size = new QDoubleSpinBox;
    size->setObjectName(QStringLiteral("deckFontSize"));
    size->setRange(8, 200);
    size->setDecimals(0);
    // The value is reported when typing is finished rather than after every digit; entering 120
    // does not first apply 12.
    size->setKeyboardTracking(false);
    // Set before the signal is connected, so filling the box does not edit the element. A stored
    // size of 6 is shown as 8, the lower limit, and is not written back.
    size->setValue(e.fontSize);
    connect(size, &QDoubleSpinBox::valueChanged, this, [this, id](double v) {
        m_editor.changeElement(id, [&](SlideElement &el) { elementedit::setFontSize(el, v); });
    });
    QList<QWidget *> widgets{font, size};
    // Pointers to members let one loop serve the three flags: the same pointer reads the flag for
    // the check mark and flips it in the click handler.
    const std::tuple<const char *, const char16_t *, bool SlideElement::*> styles[] = {
        {"bold", u"bold", &SlideElement::bold}, {"italic", u"italic", &SlideElement::italic},
        {"underline", u"underline", &SlideElement::underline}};
    for (const auto &[icon, tip, member] : styles) {
        QToolButton *b = button(QString::fromLatin1(icon), tr(tip), QStringLiteral("deckStyle_") + QString::fromLatin1(icon));
        b->setCheckable(true);
        b->setChecked(e.*member);
        // The flag stored in the element is inverted; the button's own checked state is not
        // consulted.
        connect(b, &QToolButton::clicked, this,
                [this, id, m = member] { m_editor.changeElement(id, [m](SlideElement &el) { el.*m = !(el.*m); }); });
        widgets.append(b);
    }
    QToolButton *colour = button(QStringLiteral("palette"), tr(u"textColor"), QStringLiteral("deckTextColour"));
    connect(colour, &QToolButton::clicked, this, [this, id, current = e.color] {
        // The dialog blocks until it is closed and returns an invalid colour on Cancel, which
        // leaves the element alone. The chosen colour is stored as #rrggbb text.
        const QColor c = QColorDialog::getColor(canvaskit::cssColor(current, Qt::black), this);
        if (c.isValid())
            m_editor.changeElement(id, [&](SlideElement &el) { el.color = c.name(); });
    });
    widgets.append(colour);
    addGroup(row, tr(u"fontGroup"), widgets);
    QList<QWidget *> alignButtons;
    const std::tuple<const char *, const char16_t *, const char *> aligns[] = {
        {"align-left", u"textLeft", "left"}, {"align-center", u"textCenter", "center"}, {"align-right", u"textRight", "right"}};
    for (const auto &[icon, tip, value] : aligns) {
        QToolButton *b = button(QString::fromLatin1(icon), tr(tip), {});
        b->setCheckable(true);
        // The comparison is with the exact stored word; an element whose align is none of the
        // three leaves all these buttons unchecked.
        b->setChecked(e.align == QLatin1String(value));
        connect(b, &QToolButton::clicked, this, [this, id, v = QString::fromLatin1(value)] {
            m_editor.changeElement(id, [&](SlideElement &el) { el.align = v; });
        });
        alignButtons.append(b);
    }
    addGroup(row, tr(u"paragraphGroup"), alignButtons);
}

// Text, shapes, lines, tables and charts are inserted by the editor as soon as they are clicked.
void DeckRibbon::buildInsert()
{
    QHBoxLayout *row = page();
    QToolButton *text = tall(QStringLiteral("type"), tr(u"textBox"), QStringLiteral("deckInsertText"), tr(u"textBox"));
    connect(text, &QToolButton::clicked, this, [this] { m_editor.insertTextBox(); });
    addGroup(row, tr(u"textGroup"), {text});
    QList<QWidget *> shapeButtons;
    const std::tuple<const char *, const char16_t *, const char *> shapes[] = {
        {"square", u"shapeRect", "rect"},       {"circle", u"shapeEllipse", "ellipse"}, {"triangle", u"shapeTriangle", "triangle"},
        {"move-right", u"shapeArrow", "arrow"}, {"star", u"shapeStar", "star"}};
    // The kind word serves twice: as the ending of the object name, such as deckInsertShape_star,
    // and as the shape kind handed to insertShape(). It is not the icon name, which for "arrow" is
    // "move-right".
    for (const auto &[icon, tip, kind] : shapes) {
        QToolButton *b = tall(QString::fromLatin1(icon), tr(tip), QStringLiteral("deckInsertShape_") + QString::fromLatin1(kind), tr(tip));
        connect(b, &QToolButton::clicked, this, [this, k = QString::fromLatin1(kind)] { m_editor.insertShape(k); });
        shapeButtons.append(b);
    }
    addGroup(row, tr(u"shapesGroup"), shapeButtons);
    QToolButton *line = tall(QStringLiteral("minus"), tr(u"line"), QStringLiteral("deckInsertLine"), tr(u"line"));
    // The same editor call makes both kinds; the flag is false for the plain line and true for the
    // arrow.
    connect(line, &QToolButton::clicked, this, [this] { m_editor.insertLine(false); });
    QToolButton *arrow = tall(QStringLiteral("arrow-right"), tr(u"arrowLine"), QStringLiteral("deckInsertArrow"), tr(u"arrowLine"));
    connect(arrow, &QToolButton::clicked, this, [this] { m_editor.insertLine(true); });
    addGroup(row, tr(u"linesGroup"), {line, arrow});
    QToolButton *image = tall(QStringLiteral("image"), tr(u"insertImage"), QStringLiteral("deckInsertImage"), tr(u"imageSection"));
    // Only announces the wish for an image; whoever listens to the signal has to supply the
    // picture and insert it.
    connect(image, &QToolButton::clicked, this, &DeckRibbon::imageRequested);
    QToolButton *table = tall(QStringLiteral("table"), tr(u"insertTable"), QStringLiteral("deckInsertTable"), tr(u"tableSection"));
    connect(table, &QToolButton::clicked, this, [this] { m_editor.insertTable(); });
    QToolButton *chart = tall(QStringLiteral("chart-column"), tr(u"insertChart"), QStringLiteral("deckInsertChart"), tr(u"chartSection"));
    connect(chart, &QToolButton::clicked, this, [this] { m_editor.insertChart(); });
    // The label is cut at the first space to fit under the icon, so "Icon library" would read
    // "Icon", while the tooltip has the full phrase. Neither this button nor the next has a
    // handler, as soon() disables them.
    QToolButton *icon = soon(tall(QStringLiteral("smile-plus"), tr(u"iconLibrary"), {}, tr(u"iconLibrary").section(QLatin1Char(' '), 0, 0)));
    QToolButton *qr = soon(tall(QStringLiteral("qr-code"), tr(u"qrCode"), {}, QStringLiteral("QR Code")));
    addGroup(row, tr(u"objectsGroup"), {image, table, chart, icon, qr});
    row->addStretch();
}

void DeckRibbon::buildDesign()
{
    QHBoxLayout *row = page();
    QList<QWidget *> swatches;
    // The handler copies the theme's id and not the theme, so it does not depend on how long the
    // list lives.
    for (const doctheme::DocumentTheme &t : doctheme::documentThemes()) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("deckTheme_") + t.id);
        b->setIcon(themeSwatch(t));
        b->setIconSize(QSize(26, 26));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(t.label);
        connect(b, &QToolButton::clicked, this, [this, id = t.id] { m_slides.applyTheme(id); });
        swatches.append(b);
    }
    addGroup(row, tr(u"theme"), swatches);
    QList<QWidget *> formats;
    for (const SlideSizePreset &preset : slideSizePresets()) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("deckFormat_") + preset.id);
        // The id is also the visible text. refreshDesign() finds the active format by comparing
        // this text with the preset id, so translating or decorating it would break the check
        // mark.
        b->setText(preset.id);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(40);
        connect(b, &QToolButton::clicked, this, [this, id = preset.id] { m_slides.setFormat(id); });
        m_formatButtons.append(b);
        formats.append(b);
    }
    addGroup(row, tr(u"format"), formats);
    QToolButton *fill = button(QStringLiteral("paint-bucket"), tr(u"backgroundColor"), QStringLiteral("deckBackgroundColour"));
    connect(fill, &QToolButton::clicked, this, [this] {
        // The background is read at the time of the click, so the dialog opens on the colour of
        // whichever slide is current then.
        const QColor c = QColorDialog::getColor(canvaskit::cssColor(m_editor.currentSlide().background, Qt::white), this);
        if (c.isValid())
            m_slides.setBackground(c.name());
    });
    QToolButton *image = button(QStringLiteral("image"), tr(u"backgroundImage"), QStringLiteral("deckBackgroundImage"));
    connect(image, &QToolButton::clicked, this, &DeckRibbon::backgroundImageRequested);
    addGroup(row, tr(u"background"), {fill, image});
    // The glyphs and the layout ids below are paired by position, six of each: the underlined T at
    // index 4 belongs to "title-only". An id added without a glyph at the same place would make
    // glyphs[i] read past the end.
    const QStringList glyphs{QStringLiteral("□"), QStringLiteral("T"), QStringLiteral("≡"), QStringLiteral("⫿"),
                             QStringLiteral("T̲"), QStringLiteral("▧")};
    const QStringList order{QStringLiteral("blank"), QStringLiteral("title"), QStringLiteral("title-content"),
                            QStringLiteral("two-columns"), QStringLiteral("title-only"), QStringLiteral("image-left")};
    QList<QWidget *> layouts;
    for (int i = 0; i < order.size(); ++i) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("deckLayout_") + order[i]);
        b->setText(glyphs[i]);
        b->setFixedSize(30, 30);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(m_frame.tr.mapEntry(u"deck", u"layouts", order[i]));
        connect(b, &QToolButton::clicked, this, [this, id = order[i]] { m_slides.setLayout(id); });
        layouts.append(b);
    }
    addGroup(row, tr(u"layout"), layouts);
    row->addStretch();
}

// Marks the format of the whole deck and the transition of the current slide, although their
// buttons sit on different pages. The handlers listen to clicked, which setChecked() does not
// emit, so marking a button here does not run its command. A value that matches no button leaves
// them all unchecked.
void DeckRibbon::refreshDesign()
{
    const QString current = slideSizePresetId(m_editor.content().slideSize);
    for (QToolButton *b : m_formatButtons)
        b->setChecked(b->text() == current);
    const QString transition = m_editor.currentSlide().transition;
    for (QToolButton *b : m_transitionButtons)
        b->setChecked(b->property("transition").toString() == transition);
}

void DeckRibbon::buildTransition()
{
    QHBoxLayout *row = page();
    QList<QWidget *> transitions;
    for (const QString &t : deckTransitions()) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("deckTransition_") + t);
        b->setText(m_frame.tr.mapEntry(u"deck", u"transitions", t));
        // The visible text is translated, so the plain id is kept as a property for
        // refreshDesign() to compare with the slide's transition.
        b->setProperty("transition", t);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(64);
        connect(b, &QToolButton::clicked, this, [this, t] { m_slides.setTransition(t); });
        m_transitionButtons.append(b);
        transitions.append(b);
    }
    addGroup(row, tr(u"transitionsGroup"), transitions);
    QToolButton *all = tall(QStringLiteral("copy-check"), tr(u"applyToAll"), QStringLiteral("deckTransitionAll"), tr(u"applyToAll"));
    connect(all, &QToolButton::clicked, this, [this] { m_slides.applyTransitionToAll(); });
    addGroup(row, tr(u"allSlidesGroup"), {all});
    row->addStretch();
}

void DeckRibbon::buildView()
{
    QHBoxLayout *row = page();
    auto *zoom = new QComboBox;
    zoom->setObjectName(QStringLiteral("deckZoom"));
    zoom->setFocusPolicy(Qt::NoFocus);
    zoom->setFixedWidth(84);
    // The label is for reading, "100 %", and the item data carries the bare number that zoomChosen
    // sends.
    for (int z : canvas::zoomChoices())
        zoom->addItem(QStringLiteral("%1 %").arg(z), z);
    // Starts at 100 percent, and refresh() does not touch it afterwards. As the handler listens to
    // activated, this line sends no signal.
    zoom->setCurrentIndex(canvas::zoomChoices().indexOf(100));
    connect(zoom, &QComboBox::activated, this, [this, zoom](int i) { Q_EMIT zoomChosen(zoom->itemData(i).toInt()); });
    auto *zoomIcon = new QLabel;
    zoomIcon->setPixmap(frame::icons::pixmap(QStringLiteral("zoom-in"), 16));
    addGroup(row, tr(u"zoom"), {zoomIcon, zoom});
    QToolButton *grid = tall(QStringLiteral("grid-3x3"), tr(u"grid"), QStringLiteral("deckGridToggle"), tr(u"grid"));
    grid->setCheckable(true);
    // toggled also fires when the state is set from code, so listeners hear of a change whether it
    // came from a click or from setChecked(); the notes button works alike.
    connect(grid, &QToolButton::toggled, this, &DeckRibbon::gridToggled);
    QToolButton *notes = tall(QStringLiteral("sticky-note"), tr(u"notes"), QStringLiteral("deckNotesToggle"), tr(u"notes"));
    notes->setCheckable(true);
    connect(notes, &QToolButton::toggled, this, &DeckRibbon::notesToggled);
    addGroup(row, tr(u"showGroup"), {grid, notes});
    QToolButton *sorter = tall(QStringLiteral("layout-grid"), tr(u"sorter"), QStringLiteral("deckRibbonSorter"), tr(u"sorter"));
    connect(sorter, &QToolButton::clicked, this, &DeckRibbon::sorterRequested);
    QToolButton *search = tall(QStringLiteral("search"), tr(u"search"), QStringLiteral("deckRibbonSearch"), tr(u"search"));
    connect(search, &QToolButton::clicked, this, &DeckRibbon::findRequested);
    QToolButton *keys = tall(QStringLiteral("keyboard"), tr(u"shortcuts"), QStringLiteral("deckShortcutsButton"), tr(u"shortcutsShort"));
    connect(keys, &QToolButton::clicked, this, &DeckRibbon::shortcutsRequested);
    QToolButton *present = tall(QStringLiteral("play"), tr(u"present"), QStringLiteral("deckRibbonPresent"), tr(u"presentShort"));
    connect(present, &QToolButton::clicked, this, &DeckRibbon::presentRequested);
    addGroup(row, tr(u"toolsGroup"), {sorter, search, keys, present});
    row->addStretch();
}

// Brings every page up to date, visible or not, which is why setCurrentTab() can switch pages
// without refreshing.
void DeckRibbon::refresh()
{
    refreshHome();
    refreshDesign();
}

} // namespace deck
