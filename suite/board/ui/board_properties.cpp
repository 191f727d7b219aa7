/*
 * Shows the controls for the selected elements or connector of one board and writes each edit
 * straight back to the store. Store signals lead to refresh, which compares a JSON snapshot of the
 * selection with the last one and calls build when they differ; build throws the old controls away
 * and makes new ones. Controls get their initial value before their signal is connected, so
 * building the panel writes nothing to the store. Their handlers outlive the build call, so they
 * hold ids and values by copy, not references to board data.
 */
#include "board_properties.h"

#include "suite/board/model/boards_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace board {

using namespace Qt::Literals::StringLiterals;

namespace {

// Offered in this order by each colour row. The row's width depends on the number of entries, so
// adding one means checking it against the panel's fixed width.
const QStringList kPalette{u"#1e293b"_s, u"#64748b"_s, u"#ef4444"_s, u"#f97316"_s, u"#eab308"_s, u"#22c55e"_s,
                           u"#3b82f6"_s, u"#8b5cf6"_s, u"#ec4899"_s, u"#ffffff"_s};

QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("role", u"muted"_s);
    label->setStyleSheet(u"font-size: 12px; padding-top: 6px;"_s);
    return label;
}

// setValue clamps to the range, so a stored value outside it is shown as the nearest limit while
// the element keeps its own until someone edits the box.
QSpinBox *spin(int low, int high, int value)
{
    auto *box = new QSpinBox;
    box->setRange(low, high);
    box->setValue(value);
    // Without this, typing 25 into a 0 to 50 box would report 2 first and store it; now the value
    // is reported on Return, on leaving the field or on a step.
    box->setKeyboardTracking(false);
    return box;
}

// The checked state is set here, before a caller connects to toggled, so the initial state is not
// taken for an edit.
QToolButton *toggle(const QString &text, bool on)
{
    auto *b = new QToolButton;
    b->setText(text);
    b->setCheckable(true);
    b->setChecked(on);
    b->setFixedSize(30, 28);
    return b;
}

} // namespace

// The store is held by reference and must outlive the panel. The board id stays the same for the
// panel's whole life.
BoardProperties::BoardProperties(BoardsStore &store, QString boardId, Text text, QWidget *parent)
    : QFrame(parent), m_store(store), m_boardId(std::move(boardId)), m_text(std::move(text))
{
    setObjectName(u"boardProperties"_s);
    // Less the 14 px margins on both sides this leaves 220 px for the controls, or fewer while the
    // vertical scroll bar shows. The horizontal bar is off, so anything wider is cut.
    setFixedWidth(248);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(14, 12, 14, 12);
    m_body->setSpacing(4);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    // A new selection refreshes even while a field has the focus, since that field belongs to what
    // was selected before.
    connect(&store, &BoardsStore::selectionChanged, this, &BoardProperties::refresh);
    // isAncestorOf returns false for a null focus widget, so the panel also refreshes when nothing
    // has the focus.
    connect(&store, &BoardsStore::boardChanged, this, [this](const QString &id) {
        // A field being typed in keeps its focus: it rebuilds once the person leaves it.
        if (id == m_boardId && !isAncestorOf(QApplication::focusWidget()))
            refresh();
    });
    refresh();
}

// Ids that match neither an element nor a connector add nothing to the snapshot. An empty
// snapshot, from a missing board or an empty selection, hides the panel.
void BoardProperties::refresh()
{
    const Board *b = m_store.board(m_boardId);
    QString shown;
    if (b)
        for (const QString &id : m_store.selection()) {
            if (const BoardElement *e = b->element(id))
                shown += QString::fromUtf8(QJsonDocument(e->toJson()).toJson(QJsonDocument::Compact));
            else if (const BoardConnector *c = b->connector(id))
                shown += QString::fromUtf8(QJsonDocument(c->toJson()).toJson(QJsonDocument::Compact));
        }
    setVisible(!shown.isEmpty());
    // Rebuilding replaces the widgets and loses focus and scroll state, so changes elsewhere on
    // the board, which leave this snapshot alone, stop here.
    if (shown == m_shown)
        return;
    // Stored before build runs, so a refresh that arrives meanwhile with the same selection
    // returns early.
    m_shown = shown;
    build();
}

// Elements take precedence: with two elements and a connector selected, the controls cover the two
// elements. Without elements, the first connector found is shown and further ones are left out.
void BoardProperties::build()
{
    frame::clearLayout(m_body);
    const Board *b = m_store.board(m_boardId);
    if (!b)
        return;
    auto *title = new QLabel(m_text(u"properties"));
    title->setProperty("role", u"heading"_s);
    m_body->addWidget(title);
    QStringList elements;
    for (const QString &id : m_store.selection())
        if (b->element(id))
            elements.append(id);
    if (elements.isEmpty()) {
        for (const QString &id : m_store.selection())
            if (const BoardConnector *c = b->connector(id)) {
                addConnectorControls(*c);
                break;
            }
    } else {
        // A copy, so the builders read a stable element rather than a pointer into the store. The
        // first selected element supplies the values shown and decides which controls appear.
        const BoardElement first = *b->element(elements.first());
        addElementControls(first, elements);
        addCommonControls(first, elements);
    }
    m_body->addStretch();
    // Buttons share the panel's width rather than widen it past its edge.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// Runs patch once per id inside a single store batch, so an edit of several elements is handed
// over as one unit. The lambda refers to ids and patch by reference, so it must run before this
// method returns.
void BoardProperties::editAll(const QStringList &ids, const std::function<void(BoardElement &)> &patch)
{
    m_store.batch(m_boardId, [&] {
        for (const QString &id : ids)
            m_store.updateElement(m_boardId, id, patch);
    });
}

// One row of swatches with a text field below. pick receives either a palette entry or the trimmed
// text as typed; the caller decides which property it sets. name becomes the row's object name,
// which tells apart the two rows a shape or a frame has.
QWidget *BoardProperties::colourRow(const QString &current, const std::function<void(const QString &)> &pick, const QString &name)
{
    auto *row = new QWidget;
    row->setObjectName(name);
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    for (qsizetype i = 0; i < kPalette.size(); ++i) {
        auto *swatch = new QToolButton;
        // Ten swatches of 18 px and nine gaps of 4 px make 216 px, just inside the 220 px the
        // panel offers.
        swatch->setFixedSize(18, 18);
        swatch->setToolTip(kPalette[i]);
        // The comparison ignores case, so a stored #EF4444 still marks the #ef4444 swatch. A
        // colour outside the palette marks none and appears in the text field alone.
        swatch->setStyleSheet(u"QToolButton { background: %1; border-radius: 9px; border: %2; }"_s.arg(
            kPalette[i], kPalette[i].compare(current, Qt::CaseInsensitive) == 0 ? u"2px solid #f97316"_s : u"1px solid #cbd5e1"_s));
        connect(swatch, &QToolButton::clicked, this, [pick, c = kPalette[i]] { pick(c); });
        grid->addWidget(swatch, 0, int(i));
    }
    auto *typed = new QLineEdit(current);
    typed->setPlaceholderText(u"#rrggbb"_s);
    // editingFinished comes on Return and on losing the focus. A blank field is skipped, so
    // emptying it leaves the colour as it was.
    connect(typed, &QLineEdit::editingFinished, this, [typed, pick] {
        if (!typed->text().trimmed().isEmpty())
            pick(typed->text().trimmed());
    });
    grid->addWidget(typed, 1, 0, 1, int(kPalette.size()));
    return row;
}

void BoardProperties::addConnectorControls(const BoardConnector &c)
{
    const QString id = c.id;
    // Each handler below copies this lambda, and with it the id, because c is not theirs to keep
    // once the method returns.
    auto edit = [this, id](const std::function<void(BoardConnector &)> &patch) { m_store.updateConnector(m_boardId, id, patch); };
    m_body->addWidget(caption(m_text(u"style")));
    auto *style = new QComboBox;
    style->setObjectName(u"connectorStyle"_s);
    // Stored values; the translated texts in the next line must keep the same order, because the
    // chosen index is looked up here.
    const QStringList styles{u"straight"_s, u"curved"_s, u"elbow"_s};
    style->addItems({m_text(u"styleStraight"), m_text(u"styleCurved"), m_text(u"styleElbow")});
    // An unknown style gives indexOf -1, which is raised to 0 and shown as straight; the connector
    // itself is changed once a person picks an entry.
    style->setCurrentIndex(int(std::max<qsizetype>(0, styles.indexOf(c.style))));
    // activated is emitted for a person's choice and not for setCurrentIndex.
    connect(style, &QComboBox::activated, this, [edit, styles](int i) { edit([&](BoardConnector &k) { k.style = styles[i]; }); });
    m_body->addWidget(style);
    m_body->addWidget(caption(m_text(u"label")));
    auto *label = new QLineEdit(c.label);
    label->setObjectName(u"connectorLabel"_s);
    label->setPlaceholderText(m_text(u"labelPlaceholder"));
    // Unlike a colour, an empty text is written too: that is how a label is removed.
    connect(label, &QLineEdit::editingFinished, this, [edit, label] { edit([&](BoardConnector &k) { k.label = label->text(); }); });
    m_body->addWidget(label);
    m_body->addWidget(caption(m_text(u"colour")));
    m_body->addWidget(colourRow(c.color, [edit](const QString &v) { edit([&](BoardConnector &k) { k.color = v; }); }, u"connectorColour"_s));
    auto *dash = new QCheckBox(m_text(u"dashed"));
    dash->setChecked(c.strokeDash);
    connect(dash, &QCheckBox::toggled, this, [edit](bool on) { edit([&](BoardConnector &k) { k.strokeDash = on; }); });
    m_body->addWidget(dash);
    // The same pairing by index as for the styles: heads holds what is stored, headNames what is
    // shown.
    const QStringList heads{u"none"_s, u"open"_s, u"filled"_s, u"diamond"_s};
    const QStringList headNames{m_text(u"arrowNone"), m_text(u"arrowOpen"), m_text(u"arrowFilled"), m_text(u"arrowDiamond")};
    // The first pass builds the box for the start of the line, the second the one for its end.
    // start is copied into the handler, where it selects the field to write.
    for (const bool start : {true, false}) {
        m_body->addWidget(caption(m_text(start ? u"arrowStart" : u"arrowEnd")));
        auto *head = new QComboBox;
        head->setObjectName(start ? u"connectorStart"_s : u"connectorEnd"_s);
        head->addItems(headNames);
        // Reads through startHead() and endHead() while the handler writes startArrow and
        // endArrow. A value missing from heads gives -1, which leaves the box without a current
        // entry.
        head->setCurrentIndex(int(heads.indexOf(start ? c.startHead() : c.endHead())));
        connect(head, &QComboBox::activated, this, [edit, heads, start](int i) {
            edit([&](BoardConnector &k) { (start ? k.startArrow : k.endArrow) = heads[i]; });
        });
        m_body->addWidget(head);
    }
    auto *remove = new QPushButton(frame::icons::icon(u"trash-2"_s, QColor(0xef, 0x44, 0x44)), m_text(u"delete"));
    remove->setProperty("role", u"danger"_s);
    // The panel removes nothing itself; it passes the wish on as a signal.
    connect(remove, &QPushButton::clicked, this, &BoardProperties::deleteRequested);
    m_body->addSpacing(8);
    m_body->addWidget(remove);
}

// Builds the controls that depend on the type of e, preceded by alignment when several elements
// are selected. ids may hold other types as well: alignment moves them all, while the type's own
// controls go through sameType.
void BoardProperties::addElementControls(const BoardElement &e, const QStringList &ids)
{
    if (ids.size() > 1) {
        m_body->addWidget(caption(m_text(u"align")));
        auto *aligns = new QGridLayout;
        const std::tuple<const char16_t *, const char *, canvaskit::Align> buttons[] = {
            {u"alignLeft", "align-start-vertical", canvaskit::Align::Left},
            {u"alignCenterH", "align-center-vertical", canvaskit::Align::Center},
            {u"alignRight", "align-end-vertical", canvaskit::Align::Right},
            {u"alignTop", "align-start-horizontal", canvaskit::Align::Top},
            {u"alignCenterV", "align-center-horizontal", canvaskit::Align::Middle},
            {u"alignBottom", "align-end-horizontal", canvaskit::Align::Bottom}};
        int n = 0;
        for (const auto &[key, icon, how] : buttons) {
            auto *b = new QToolButton;
            b->setObjectName(u"align_"_s + QString::fromUtf16(key));
            b->setIcon(frame::icons::icon(QString::fromLatin1(icon), frame::theme::text()));
            b->setToolTip(m_text(key));
            b->setFixedSize(32, 28);
            // how = how copies the loop's binding into the handler, which runs long after the loop
            // is over.
            connect(b, &QToolButton::clicked, this, [this, ids, how = how] { m_store.alignElements(m_boardId, ids, how); });
            // Six buttons to a row: n = 5 lands in row 0, column 5, and a seventh entry would
            // start row 1.
            aligns->addWidget(b, n / 6, n % 6);
            ++n;
        }
        m_body->addLayout(aligns);
        // Two elements have a single gap between them, so there is nothing to even out below
        // three.
        if (ids.size() > 2) {
            m_body->addWidget(caption(m_text(u"distribute")));
            auto *row = new QHBoxLayout;
            for (const auto orientation : {Qt::Horizontal, Qt::Vertical}) {
                auto *b = new QPushButton(m_text(orientation == Qt::Horizontal ? u"distributeH" : u"distributeV"));
                b->setObjectName(orientation == Qt::Horizontal ? u"distributeH"_s : u"distributeV"_s);
                connect(b, &QPushButton::clicked, this, [this, ids, orientation] { m_store.distributeElements(m_boardId, ids, orientation); });
                row->addWidget(b);
            }
            m_body->addLayout(row);
        }
    }
    // Limits a patch to elements of the first one's type. With a sticky, a text and another sticky
    // selected, a new sticky colour reaches the two stickies and leaves the text's own colour
    // alone.
    auto sameType = [this, ids, type = e.type](const std::function<void(BoardElement &)> &patch) {
        editAll(ids, [&](BoardElement &el) {
            if (el.type == type)
                patch(el);
        });
    };
    if (e.type == "sticky"_L1) {
        m_body->addWidget(caption(m_text(u"colour")));
        auto *row = new QHBoxLayout;
        // A sticky stores the name of its colour, not a hex value, so the swatch is matched and
        // written by c.name; fill and outline just paint the swatch.
        for (const StickyColor &c : stickyColors()) {
            auto *swatch = new QToolButton;
            swatch->setObjectName(u"stickyColour_"_s + c.name);
            swatch->setFixedSize(24, 24);
            swatch->setStyleSheet(u"QToolButton { background: %1; border-radius: 6px; border: 2px solid %2; }"_s.arg(
                c.fill, c.name == e.color ? u"#f97316"_s : c.outline));
            connect(swatch, &QToolButton::clicked, this, [sameType, name = c.name] { sameType([&](BoardElement &el) { el.color = name; }); });
            row->addWidget(swatch);
        }
        row->addStretch();
        m_body->addLayout(row);
        m_body->addWidget(caption(m_text(u"textSize")));
        QSpinBox *size = spin(10, 36, int(e.fontSize));
        connect(size, &QSpinBox::valueChanged, this, [sameType](int v) { sameType([&](BoardElement &el) { el.fontSize = v; }); });
        m_body->addWidget(size);
    } else if (e.type == "text"_L1) {
        auto *row = new QHBoxLayout;
        QToolButton *bold = toggle(u"B"_s, e.bold);
        QToolButton *italic = toggle(u"I"_s, e.italic);
        connect(bold, &QToolButton::toggled, this, [sameType](bool on) { sameType([&](BoardElement &el) { el.bold = on; }); });
        connect(italic, &QToolButton::toggled, this, [sameType](bool on) { sameType([&](BoardElement &el) { el.italic = on; }); });
        row->addWidget(bold);
        row->addWidget(italic);
        for (const auto &[align, icon] : {std::pair{u"left"_s, u"align-left"_s}, std::pair{u"center"_s, u"align-center"_s},
                                          std::pair{u"right"_s, u"align-right"_s}}) {
            // The three buttons are not grouped: which one is checked comes from e.align each time
            // the panel is built.
            QToolButton *b = toggle({}, e.align == align);
            b->setIcon(frame::icons::icon(icon, frame::theme::text()));
            connect(b, &QToolButton::clicked, this, [sameType, align] { sameType([&](BoardElement &el) { el.align = align; }); });
            row->addWidget(b);
        }
        row->addStretch();
        m_body->addLayout(row);
        m_body->addWidget(caption(m_text(u"size")));
        QSpinBox *size = spin(8, 96, int(e.fontSize));
        connect(size, &QSpinBox::valueChanged, this, [sameType](int v) { sameType([&](BoardElement &el) { el.fontSize = v; }); });
        m_body->addWidget(size);
        m_body->addWidget(caption(m_text(u"colour")));
        m_body->addWidget(colourRow(e.color, [sameType](const QString &v) { sameType([&](BoardElement &el) { el.color = v; }); }, u"textColour"_s));
        m_body->addWidget(caption(m_text(u"font")));
        auto *font = new QComboBox;
        // The stored family is lower-case monospace while the list shows Monospace, so the value
        // is taken from families by index and not from the box's text.
        const QStringList families{u"Inter"_s, u"Georgia"_s, u"monospace"_s};
        font->addItems({u"Inter"_s, u"Georgia"_s, u"Monospace"_s});
        font->setCurrentIndex(int(std::max<qsizetype>(0, families.indexOf(e.fontFamily))));
        connect(font, &QComboBox::activated, this, [sameType, families](int i) { sameType([&](BoardElement &el) { el.fontFamily = families[i]; }); });
        m_body->addWidget(font);
    } else if (e.type == "shape"_L1) {
        m_body->addWidget(caption(m_text(u"shapeLabel")));
        auto *label = new QLineEdit(e.label);
        label->setObjectName(u"shapeLabel"_s);
        label->setPlaceholderText(m_text(u"shapeLabelPlaceholder"));
        connect(label, &QLineEdit::editingFinished, this, [sameType, label] { sameType([&](BoardElement &el) { el.label = label->text(); }); });
        m_body->addWidget(label);
        m_body->addWidget(caption(m_text(u"fill")));
        m_body->addWidget(colourRow(e.fill, [sameType](const QString &v) { sameType([&](BoardElement &el) { el.fill = v; }); }, u"shapeFill"_s));
        m_body->addWidget(caption(m_text(u"stroke")));
        m_body->addWidget(colourRow(e.stroke, [sameType](const QString &v) { sameType([&](BoardElement &el) { el.stroke = v; }); }, u"shapeStroke"_s));
        // 0 is allowed for a shape's stroke, whereas a drawn line further down starts at 1.
        QSpinBox *width = spin(0, 10, int(e.strokeWidth));
        connect(width, &QSpinBox::valueChanged, this, [sameType](int v) { sameType([&](BoardElement &el) { el.strokeWidth = v; }); });
        m_body->addWidget(width);
        auto *dash = new QCheckBox(m_text(u"strokeDash"));
        dash->setChecked(e.strokeDash);
        connect(dash, &QCheckBox::toggled, this, [sameType](bool on) { sameType([&](BoardElement &el) { el.strokeDash = on; }); });
        m_body->addWidget(dash);
        if (e.kind == "rect"_L1) {
            m_body->addWidget(caption(m_text(u"corner")));
            // cornerRadius is optional; while it is unset the box shows 4, and the element gets a
            // radius of its own at the first change. Other kinds of shape get no such box.
            QSpinBox *corner = spin(0, 50, int(e.cornerRadius.value_or(4)));
            connect(corner, &QSpinBox::valueChanged, this, [sameType](int v) { sameType([&](BoardElement &el) { el.cornerRadius = v; }); });
            m_body->addWidget(corner);
        }
    } else if (e.type == "image"_L1) {
        m_body->addWidget(caption(m_text(u"fit")));
        auto *fit = new QComboBox;
        const QStringList fits{u"contain"_s, u"cover"_s, u"fill"_s};
        // The stored values double as the visible texts here, so renaming an entry would change
        // what is saved.
        fit->addItems(fits);
        fit->setCurrentIndex(int(std::max<qsizetype>(0, fits.indexOf(e.fit))));
        connect(fit, &QComboBox::activated, this, [sameType, fits](int i) { sameType([&](BoardElement &el) { el.fit = fits[i]; }); });
        m_body->addWidget(fit);
    } else if (e.type == "frame"_L1) {
        m_body->addWidget(caption(m_text(u"label")));
        auto *label = new QLineEdit(e.label);
        label->setObjectName(u"frameLabel"_s);
        connect(label, &QLineEdit::editingFinished, this, [sameType, label] { sameType([&](BoardElement &el) { el.label = label->text(); }); });
        m_body->addWidget(label);
        m_body->addWidget(caption(m_text(u"fill")));
        m_body->addWidget(colourRow(e.fill, [sameType](const QString &v) { sameType([&](BoardElement &el) { el.fill = v; }); }, u"frameFill"_s));
        m_body->addWidget(caption(m_text(u"border")));
        m_body->addWidget(colourRow(e.stroke, [sameType](const QString &v) { sameType([&](BoardElement &el) { el.stroke = v; }); }, u"frameStroke"_s));
        // Shown for information; the number is read when the panel is built and has no control to
        // change it.
        auto *children = new QLabel(QString::number(e.childIds.size()) + m_text(u"childCount"));
        children->setObjectName(u"frameChildren"_s);
        children->setProperty("role", u"muted"_s);
        m_body->addWidget(children);
    } else if (e.type == "draw"_L1) {
        m_body->addWidget(caption(m_text(u"colour")));
        m_body->addWidget(colourRow(e.stroke, [sameType](const QString &v) { sameType([&](BoardElement &el) { el.stroke = v; }); }, u"strokeColour"_s));
        m_body->addWidget(caption(m_text(u"thickness")));
        QSpinBox *width = spin(1, 20, int(e.strokeWidth));
        connect(width, &QSpinBox::valueChanged, this, [sameType](int v) { sameType([&](BoardElement &el) { el.strokeWidth = v; }); });
        m_body->addWidget(width);
    }
}

// Controls that suit any type, so they use editAll with all ids instead of sameType. Order,
// ungroup and copy style act on e alone.
void BoardProperties::addCommonControls(const BoardElement &e, const QStringList &ids)
{
    // The caption starts from the exact value and the slider from the nearest step: an opacity of
    // 0.33 reads 33 % while the slider stands at 7, which is 35 %.
    auto *opacityLabel = caption(m_text(u"opacity") + u" — %1 %"_s.arg(qRound(e.opacity * 100)));
    m_body->addWidget(opacityLabel);
    auto *opacity = new QSlider(Qt::Horizontal);
    opacity->setObjectName(u"elementOpacity"_s);
    opacity->setRange(2, 20); // steps of 0.05 from 0.1
    opacity->setValue(qRound(e.opacity * 20));
    // Dragging changes just the caption, at 5 % a step: 15 reads 75 %.
    connect(opacity, &QSlider::valueChanged, this, [opacityLabel, this](int v) {
        opacityLabel->setText(m_text(u"opacity") + u" — %1 %"_s.arg(v * 5));
    });
    // The store is written once, when the handle is let go; writing at each step would turn one
    // drag into a series of edits. A slider value of 15 is stored as 0.75.
    connect(opacity, &QSlider::sliderReleased, this, [this, ids, opacity] {
        editAll(ids, [v = opacity->value()](BoardElement &el) { el.opacity = v / 20.0; });
    });
    m_body->addWidget(opacity);
    // Forward and backward move one element by its id, so the buttons are left out for a larger
    // selection.
    if (ids.size() == 1) {
        m_body->addWidget(caption(m_text(u"order")));
        auto *row = new QHBoxLayout;
        auto *forward = new QPushButton(m_text(u"forward"));
        auto *backward = new QPushButton(m_text(u"backward"));
        connect(forward, &QPushButton::clicked, this, [this, id = e.id] { m_store.reorderElement(m_boardId, id, Stacking::Forward); });
        connect(backward, &QPushButton::clicked, this, [this, id = e.id] { m_store.reorderElement(m_boardId, id, Stacking::Backward); });
        row->addWidget(forward);
        row->addWidget(backward);
        m_body->addLayout(row);
    }
    auto *lock = new QPushButton(frame::icons::icon(e.locked ? u"lock-open"_s : u"lock"_s, frame::theme::text()), m_text(e.locked ? u"unlock" : u"lock"));
    lock->setObjectName(u"elementLock"_s);
    // The first element decides for all: if it is unlocked and another is locked, the button says
    // lock and both end up locked. The target state is fixed here, so the elements are not flipped
    // one by one.
    connect(lock, &QPushButton::clicked, this, [this, ids, locked = !e.locked] { editAll(ids, [locked](BoardElement &el) { el.locked = locked; }); });
    m_body->addSpacing(6);
    m_body->addWidget(lock);
    if (e.type == "group"_L1) {
        auto *ungroup = new QPushButton(m_text(u"ungroup"));
        connect(ungroup, &QPushButton::clicked, this, [this, id = e.id] { m_store.ungroupElements(m_boardId, id); });
        m_body->addWidget(ungroup);
    }
    auto *styles = new QVBoxLayout;
    styles->setSpacing(4);
    auto *copy = new QPushButton(m_text(u"copyStyle"));
    auto *paste = new QPushButton(m_text(u"pasteStyle"));
    // Read when the panel is built, so a style copied later needs a rebuild before this button
    // wakes up; copyStyle forces one.
    paste->setEnabled(m_style.has_value());
    connect(copy, &QPushButton::clicked, this, [this, id = e.id] { copyStyle(id); });
    connect(paste, &QPushButton::clicked, this, [this, ids] { pasteStyle(ids); });
    styles->addWidget(copy);
    styles->addWidget(paste);
    m_body->addLayout(styles);
    auto *remove = new QPushButton(frame::icons::icon(u"trash-2"_s, QColor(0xef, 0x44, 0x44)), m_text(u"delete"));
    remove->setObjectName(u"elementDelete"_s);
    remove->setProperty("role", u"danger"_s);
    connect(remove, &QPushButton::clicked, this, &BoardProperties::deleteRequested);
    m_body->addSpacing(8);
    m_body->addWidget(remove);
}

void BoardProperties::copyStyle(const QString &elementId)
{
    const Board *b = m_store.board(m_boardId);
    // An element deleted in the meantime gives null and leaves the style copied earlier in place.
    if (const BoardElement *e = b ? b->element(elementId) : nullptr)
        m_style = styleOf(*e);
    // Copying changes no element, so the snapshot would be equal and refresh would stop early.
    // Clearing it forces the rebuild that enables the paste button.
    m_shown.clear();
    refresh();
}

// Hands each target to applyStyle whatever its type, so the source and the targets may differ in
// type. Without a copied style it does nothing.
void BoardProperties::pasteStyle(const QStringList &targets)
{
    if (!m_style)
        return;
    // A local copy keeps the same style for all targets, even if m_style were replaced while the
    // store reports the changes.
    const ElementStyle style = *m_style;
    editAll(targets, [&style](BoardElement &el) { applyStyle(el, style); });
}

} // namespace board
