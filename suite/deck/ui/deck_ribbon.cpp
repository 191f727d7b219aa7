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
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

namespace {

QIcon themeSwatch(const DocumentTheme &t)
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
    p.setClipping(false);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1, 1, 26, 26), 6, 6);
    return QIcon(pixmap);
}

} // namespace

DeckRibbon::DeckRibbon(FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_editor(editor), m_slides(slides)
{
    setObjectName(QStringLiteral("deckRibbon"));
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 2, 10, 6);
    column->setSpacing(2);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("deckRibbonTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    for (const char16_t *key : {u"tabHome", u"tabInsert", u"tabDesign", u"tabTransition", u"tabView"})
        m_tabs->addTab(tr(key));
    m_pages = new QStackedWidget;
    m_pages->setFixedHeight(58);
    buildHome();
    buildInsert();
    buildDesign();
    buildTransition();
    buildView();
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    column->addWidget(m_tabs);
    column->addWidget(m_pages);
    connect(&m_editor.session(), &DeckSession::contentChanged, this, &DeckRibbon::refresh);
    connect(&m_editor, &DeckEditor::selectionChanged, this, &DeckRibbon::refresh);
    connect(&m_editor, &DeckEditor::currentSlideChanged, this, &DeckRibbon::refresh);
    refresh();
}

QString DeckRibbon::tr(const char16_t *key) const { return m_frame.tr(u"deck", QStringView(key)); }

void DeckRibbon::setCurrentTab(int index) { m_tabs->setCurrentIndex(index); }

QWidget *DeckRibbon::page(QHBoxLayout **row)
{
    auto *w = new QWidget;
    *row = new QHBoxLayout(w);
    (*row)->setContentsMargins(0, 2, 0, 2);
    (*row)->setSpacing(2);
    m_pages->addWidget(w);
    return w;
}

QToolButton *DeckRibbon::button(const QString &icon, const QString &tip, const QString &name, const QString &text)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(icons::icon(icon));
    b->setIconSize(QSize(18, 18));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    if (!text.isEmpty()) {
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumWidth(58);
        QFont f = b->font();
        f.setPixelSize(11);
        b->setFont(f);
    }
    return b;
}

QToolButton *DeckRibbon::soon(const QString &icon, const QString &tip, const QString &text)
{
    QToolButton *b = button(icon, tip, {}, text);
    b->setEnabled(false);
    // A disabled button shows no tooltip by itself; the attribute keeps it visible.
    b->setAttribute(Qt::WA_AlwaysShowToolTips);
    b->setToolTip(tip + QStringLiteral(" — ") + m_frame.tr(u"common", u"soon"));
    return b;
}

QWidget *DeckRibbon::separator()
{
    auto *line = new QWidget;
    line->setFixedSize(1, 40);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(theme::border().name()));
    return line;
}

void DeckRibbon::buildHome()
{
    QHBoxLayout *row;
    page(&row);
    m_homeRow = row;
    m_undo = button(QStringLiteral("undo-2"), tr(u"undo"), QStringLiteral("deckUndo"));
    connect(m_undo, &QToolButton::clicked, this, [this] { m_editor.undo(); });
    m_redo = button(QStringLiteral("redo-2"), tr(u"redo"), QStringLiteral("deckRedo"));
    connect(m_redo, &QToolButton::clicked, this, [this] { m_editor.redo(); });
    row->addWidget(m_undo);
    row->addWidget(m_redo);
    row->addSpacing(6);
    row->addWidget(separator());
    row->addSpacing(6);
    m_homeDynamic = new QWidget;
    new QHBoxLayout(m_homeDynamic);
    m_homeDynamic->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_homeDynamic);
    row->addStretch();
}

void DeckRibbon::refreshHome()
{
    const EditorAvailability a = m_editor.availability();
    m_undo->setEnabled(a.canUndo);
    m_redo->setEnabled(a.canRedo);
    const QStringList ids = m_editor.selection();
    const QString key = ids.join(QLatin1Char(',')) + QString::number(a.canUngroup);
    if (key == m_homeKey)
        return;
    m_homeKey = key;
    auto *row = static_cast<QHBoxLayout *>(m_homeDynamic->layout());
    clearLayout(row);
    auto label = [](const QString &text) {
        auto *l = new QLabel(text);
        l->setProperty("role", "muted");
        l->setStyleSheet(QStringLiteral("font-size: 11px;"));
        return l;
    };
    if (a.canAlign) {
        row->addWidget(label(tr(u"alignGroup")));
        const std::tuple<const char *, const char16_t *, elementops::Align> aligns[] = {
            {"align-start-vertical", u"alignLeft", elementops::Align::Left},
            {"align-center-vertical", u"alignCenter", elementops::Align::Center},
            {"align-end-vertical", u"alignRight", elementops::Align::Right},
            {"align-start-horizontal", u"alignTop", elementops::Align::Top},
            {"align-center-horizontal", u"alignMiddle", elementops::Align::Middle},
            {"align-end-horizontal", u"alignBottom", elementops::Align::Bottom}};
        for (const auto &[icon, tip, how] : aligns) {
            QToolButton *b = button(QString::fromLatin1(icon), tr(tip), QStringLiteral("deckAlign%1").arg(int(how)));
            connect(b, &QToolButton::clicked, this, [this, h = how] { m_editor.align(h); });
            row->addWidget(b);
        }
    }
    if (a.canDistribute) {
        row->addSpacing(6);
        row->addWidget(label(tr(u"distributeGroup")));
        QToolButton *h = button(QStringLiteral("align-horizontal-distribute-center"), tr(u"distributeH"), QStringLiteral("deckDistributeH"));
        connect(h, &QToolButton::clicked, this, [this] { m_editor.distribute(Qt::Horizontal); });
        QToolButton *v = button(QStringLiteral("align-vertical-distribute-center"), tr(u"distributeV"), QStringLiteral("deckDistributeV"));
        connect(v, &QToolButton::clicked, this, [this] { m_editor.distribute(Qt::Vertical); });
        row->addWidget(h);
        row->addWidget(v);
    }
    if (a.showGroupBlock) {
        row->addSpacing(6);
        row->addWidget(label(tr(u"groupGroup")));
        QToolButton *g = button(QStringLiteral("group"), tr(u"group"), QStringLiteral("deckGroup"));
        g->setEnabled(a.canGroup);
        connect(g, &QToolButton::clicked, this, [this] { m_editor.group(); });
        QToolButton *u = button(QStringLiteral("ungroup"), tr(u"ungroup"), QStringLiteral("deckUngroup"));
        u->setEnabled(a.canUngroup);
        connect(u, &QToolButton::clicked, this, [this] { m_editor.ungroup(); });
        row->addWidget(g);
        row->addWidget(u);
    }
    if (a.showTextStyle) {
        const SlideElement e = m_editor.selectedElements().first();
        const QString id = e.id;
        auto *font = new QComboBox;
        font->setObjectName(QStringLiteral("deckFontFamily"));
        const QStringList fonts{QStringLiteral("Inter, system-ui, sans-serif"), QStringLiteral("Arial, Helvetica, sans-serif"),
                                QStringLiteral("Georgia, serif"),              QStringLiteral("Roboto, sans-serif"),
                                QStringLiteral("Montserrat, sans-serif"),      QStringLiteral("Courier New, monospace")};
        for (const QString &f : fonts)
            font->addItem(f.section(QLatin1Char(','), 0, 0), f);
        font->setCurrentIndex(std::max(0, int(fonts.indexOf(e.fontFamily))));
        connect(font, &QComboBox::activated, this, [this, font, id](int i) {
            const QString f = font->itemData(i).toString();
            m_editor.changeElement(id, [&](SlideElement &el) { el.fontFamily = f; });
        });
        auto *size = new QDoubleSpinBox;
        size->setObjectName(QStringLiteral("deckFontSize"));
        size->setRange(8, 200);
        size->setDecimals(0);
        size->setKeyboardTracking(false);
        size->setValue(e.fontSize);
        connect(size, &QDoubleSpinBox::valueChanged, this, [this, id](double v) {
            m_editor.changeElement(id, [&](SlideElement &el) { elementedit::setFontSize(el, v); });
        });
        row->addWidget(font);
        row->addWidget(size);
        const std::tuple<const char *, const char16_t *, bool SlideElement::*> styles[] = {
            {"bold", u"bold", &SlideElement::bold}, {"italic", u"italic", &SlideElement::italic},
            {"underline", u"underline", &SlideElement::underline}};
        for (const auto &[icon, tip, member] : styles) {
            QToolButton *b = button(QString::fromLatin1(icon), tr(tip), QStringLiteral("deckStyle_") + QString::fromLatin1(icon));
            b->setCheckable(true);
            b->setChecked(e.*member);
            connect(b, &QToolButton::clicked, this,
                    [this, id, m = member] { m_editor.changeElement(id, [m](SlideElement &el) { el.*m = !(el.*m); }); });
            row->addWidget(b);
        }
        QToolButton *colour = button(QStringLiteral("palette"), tr(u"textColor"), QStringLiteral("deckTextColour"));
        connect(colour, &QToolButton::clicked, this, [this, id, current = e.color] {
            const QColor c = QColorDialog::getColor(canvaskit::cssColor(current, Qt::black), this);
            if (c.isValid())
                m_editor.changeElement(id, [&](SlideElement &el) { el.color = c.name(); });
        });
        row->addWidget(colour);
        const std::tuple<const char *, const char16_t *, const char *> aligns[] = {
            {"align-left", u"textLeft", "left"}, {"align-center", u"textCenter", "center"}, {"align-right", u"textRight", "right"}};
        for (const auto &[icon, tip, value] : aligns) {
            QToolButton *b = button(QString::fromLatin1(icon), tr(tip), {});
            b->setCheckable(true);
            b->setChecked(e.align == QLatin1String(value));
            connect(b, &QToolButton::clicked, this, [this, id, v = QString::fromLatin1(value)] {
                m_editor.changeElement(id, [&](SlideElement &el) { el.align = v; });
            });
            row->addWidget(b);
        }
    }
    if (ids.isEmpty())
        row->addWidget(label(tr(u"noStyleSelection")));
}

void DeckRibbon::buildInsert()
{
    QHBoxLayout *row;
    page(&row);
    QToolButton *text = button(QStringLiteral("type"), tr(u"textBox"), QStringLiteral("deckInsertText"), tr(u"textBox"));
    connect(text, &QToolButton::clicked, this, [this] { m_editor.insertTextBox(); });
    row->addWidget(text);
    row->addWidget(separator());
    const std::tuple<const char *, const char16_t *, const char *> shapes[] = {
        {"square", u"shapeRect", "rect"},       {"circle", u"shapeEllipse", "ellipse"}, {"triangle", u"shapeTriangle", "triangle"},
        {"move-right", u"shapeArrow", "arrow"}, {"star", u"shapeStar", "star"}};
    for (const auto &[icon, tip, kind] : shapes) {
        QToolButton *b = button(QString::fromLatin1(icon), tr(tip), QStringLiteral("deckInsertShape_") + QString::fromLatin1(kind), tr(tip));
        connect(b, &QToolButton::clicked, this, [this, k = QString::fromLatin1(kind)] { m_editor.insertShape(k); });
        row->addWidget(b);
    }
    row->addWidget(separator());
    QToolButton *image = button(QStringLiteral("image"), tr(u"insertImage"), QStringLiteral("deckInsertImage"), tr(u"imageSection"));
    connect(image, &QToolButton::clicked, this, &DeckRibbon::imageRequested);
    QToolButton *line = button(QStringLiteral("minus"), tr(u"line"), QStringLiteral("deckInsertLine"), tr(u"line"));
    connect(line, &QToolButton::clicked, this, [this] { m_editor.insertLine(false); });
    QToolButton *arrow = button(QStringLiteral("arrow-right"), tr(u"arrowLine"), QStringLiteral("deckInsertArrow"), tr(u"arrowLine"));
    connect(arrow, &QToolButton::clicked, this, [this] { m_editor.insertLine(true); });
    QToolButton *table = button(QStringLiteral("table"), tr(u"insertTable"), QStringLiteral("deckInsertTable"), tr(u"tableSection"));
    connect(table, &QToolButton::clicked, this, [this] { m_editor.insertTable(); });
    QToolButton *chart = button(QStringLiteral("chart-column"), tr(u"insertChart"), QStringLiteral("deckInsertChart"), tr(u"chartSection"));
    connect(chart, &QToolButton::clicked, this, [this] { m_editor.insertChart(); });
    for (QToolButton *b : {image, line, arrow, table, chart})
        row->addWidget(b);
    row->addWidget(separator());
    row->addWidget(soon(QStringLiteral("smile-plus"), tr(u"iconLibrary"), tr(u"iconLibrary").section(QLatin1Char(' '), 0, 0)));
    row->addWidget(soon(QStringLiteral("qr-code"), tr(u"qrCode"), QStringLiteral("QR Code")));
    row->addStretch();
}

void DeckRibbon::buildDesign()
{
    QHBoxLayout *row;
    page(&row);
    auto caption = [](const QString &text) {
        auto *l = new QLabel(text);
        l->setProperty("role", "muted");
        l->setStyleSheet(QStringLiteral("font-size: 11px;"));
        return l;
    };
    row->addWidget(caption(tr(u"theme")));
    for (const DocumentTheme &t : documentThemes()) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("deckTheme_") + t.id);
        b->setIcon(themeSwatch(t));
        b->setIconSize(QSize(26, 26));
        b->setAutoRaise(true);
        b->setToolTip(t.label);
        connect(b, &QToolButton::clicked, this, [this, id = t.id] { m_slides.applyTheme(id); });
        row->addWidget(b);
    }
    row->addSpacing(6);
    row->addWidget(separator());
    row->addWidget(caption(tr(u"format")));
    for (const SlideSizePreset &preset : slideSizePresets()) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("deckFormat_") + preset.id);
        b->setText(preset.id);
        b->setCheckable(true);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, id = preset.id] { m_slides.setFormat(id); });
        m_formatButtons.append(b);
        row->addWidget(b);
    }
    row->addWidget(separator());
    row->addWidget(caption(tr(u"background")));
    QToolButton *fill = button(QStringLiteral("paint-bucket"), tr(u"backgroundColor"), QStringLiteral("deckBackgroundColour"));
    connect(fill, &QToolButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(canvaskit::cssColor(m_editor.currentSlide().background, Qt::white), this);
        if (c.isValid())
            m_slides.setBackground(c.name());
    });
    QToolButton *image = button(QStringLiteral("image"), tr(u"backgroundImage"), QStringLiteral("deckBackgroundImage"));
    connect(image, &QToolButton::clicked, this, &DeckRibbon::backgroundImageRequested);
    row->addWidget(fill);
    row->addWidget(image);
    row->addWidget(separator());
    row->addWidget(caption(tr(u"layout")));
    const QStringList glyphs{QStringLiteral("□"), QStringLiteral("T"), QStringLiteral("≡"), QStringLiteral("⫿"),
                             QStringLiteral("T̲"), QStringLiteral("▧")};
    const QStringList order{QStringLiteral("blank"), QStringLiteral("title"), QStringLiteral("title-content"),
                            QStringLiteral("two-columns"), QStringLiteral("title-only"), QStringLiteral("image-left")};
    for (int i = 0; i < order.size(); ++i) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("deckLayout_") + order[i]);
        b->setText(glyphs[i]);
        b->setFixedSize(30, 30);
        b->setAutoRaise(true);
        b->setToolTip(m_frame.tr.mapEntry(u"deck", u"layouts", order[i]));
        connect(b, &QToolButton::clicked, this, [this, id = order[i]] { m_slides.setLayout(id); });
        row->addWidget(b);
    }
    row->addStretch();
}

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
    QHBoxLayout *row;
    page(&row);
    for (const QString &t : deckTransitions()) {
        auto *b = new QToolButton;
        b->setObjectName(QStringLiteral("deckTransition_") + t);
        b->setText(m_frame.tr.mapEntry(u"deck", u"transitions", t));
        b->setProperty("transition", t);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setMinimumWidth(64);
        connect(b, &QToolButton::clicked, this, [this, t] { m_slides.setTransition(t); });
        m_transitionButtons.append(b);
        row->addWidget(b);
    }
    row->addWidget(separator());
    QToolButton *all = button(QStringLiteral("copy-check"), tr(u"applyToAll"), QStringLiteral("deckTransitionAll"), tr(u"applyToAll"));
    connect(all, &QToolButton::clicked, this, [this] { m_slides.applyTransitionToAll(); });
    row->addWidget(all);
    row->addStretch();
}

void DeckRibbon::buildView()
{
    QHBoxLayout *row;
    page(&row);
    auto *zoom = new QComboBox;
    zoom->setObjectName(QStringLiteral("deckZoom"));
    for (int z : canvas::zoomChoices())
        zoom->addItem(QStringLiteral("%1 %").arg(z), z);
    zoom->setCurrentIndex(canvas::zoomChoices().indexOf(100));
    connect(zoom, &QComboBox::activated, this, [this, zoom](int i) { Q_EMIT zoomChosen(zoom->itemData(i).toInt()); });
    auto *zoomLabel = new QLabel;
    zoomLabel->setPixmap(icons::pixmap(QStringLiteral("zoom-in"), 18));
    row->addWidget(zoomLabel);
    row->addWidget(zoom);
    row->addWidget(separator());
    QToolButton *grid = button(QStringLiteral("grid-3x3"), tr(u"grid"), QStringLiteral("deckGridToggle"), tr(u"grid"));
    grid->setCheckable(true);
    connect(grid, &QToolButton::toggled, this, &DeckRibbon::gridToggled);
    QToolButton *notes = button(QStringLiteral("sticky-note"), tr(u"notes"), QStringLiteral("deckNotesToggle"), tr(u"notes"));
    notes->setCheckable(true);
    connect(notes, &QToolButton::toggled, this, &DeckRibbon::notesToggled);
    row->addWidget(grid);
    row->addWidget(notes);
    row->addWidget(soon(QStringLiteral("layout-grid"), tr(u"sorter"), tr(u"sorter")));
    row->addWidget(soon(QStringLiteral("search"), tr(u"search"), tr(u"search")));
    QToolButton *keys = button(QStringLiteral("keyboard"), tr(u"shortcuts"), QStringLiteral("deckShortcutsButton"), tr(u"shortcutsShort"));
    connect(keys, &QToolButton::clicked, this, &DeckRibbon::shortcutsRequested);
    row->addWidget(keys);
    row->addWidget(soon(QStringLiteral("play"), tr(u"present"), tr(u"presentShort")));
    row->addStretch();
}

void DeckRibbon::refresh()
{
    refreshHome();
    refreshDesign();
}

} // namespace deck
