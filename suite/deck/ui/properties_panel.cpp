/*
 * Shows the fields of the one selected element and writes each change back to the deck through the
 * editor. A change of selection, slide or content calls refresh, which rebuilds the body only when
 * the number of selected elements or the single element's id or type differs. Each build function
 * adds widgets together with a refresher, a closure that copies a value from the element into its
 * widget. In the other direction a widget's signal calls apply, which changes the element named by
 * m_id. Refreshers must not set off those signals, or showing an element would also edit it.
 */
#include "properties_panel.h"

#include "suite/common/canvas/css_color.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/element_edits.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

namespace {

// The whole string is what an element stores and what the font box compares, so an entry must
// match letter for letter to be found. The first entry is also the one shown for a font that is
// not listed.
const QStringList &fontChoices()
{
    static const QStringList fonts{QStringLiteral("Inter, system-ui, sans-serif"), QStringLiteral("Arial, Helvetica, sans-serif"),
                                   QStringLiteral("Georgia, serif"),              QStringLiteral("Roboto, sans-serif"),
                                   QStringLiteral("Montserrat, sans-serif"),      QStringLiteral("Courier New, monospace")};
    return fonts;
}

// A fully transparent colour, which also stands for an empty value in addColour, is drawn as a
// white box with a red stroke through it, so that it can be told from plain white.
QIcon swatch(const QColor &colour)
{
    QPixmap pixmap(28, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x94a3b8));
    if (colour.alpha() == 0) {
        p.setBrush(Qt::white);
        // The half pixel offset puts the 1 px border on pixel centres, so that 27 by 15 fills the
        // 28 by 16 pixmap without a blurred or cut edge.
        p.drawRoundedRect(QRectF(0.5, 0.5, 27, 15), 3, 3);
        p.setPen(QPen(QColor(0xef4444), 1.5));
        p.drawLine(QPointF(3, 13), QPointF(25, 3));
    } else {
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(0.5, 0.5, 27, 15), 3, 3);
    }
    return QIcon(pixmap);
}

} // namespace

PropertiesPanel::PropertiesPanel(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent)
    : QScrollArea(parent), m_frame(frame), m_editor(editor)
{
    setObjectName(QStringLiteral("deckProperties"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFixedWidth(268);
    // All three signals lead to the same refresh, which works out by itself whether a rebuild is
    // needed. The direct call below fills the panel before any signal has come.
    connect(&m_editor.session(), &DeckSession::contentChanged, this, &PropertiesPanel::refresh);
    connect(&m_editor, &DeckEditor::selectionChanged, this, &PropertiesPanel::refresh);
    connect(&m_editor, &DeckEditor::currentSlideChanged, this, &PropertiesPanel::refresh);
    refresh();
}

// Hides QObject::tr inside this class, so a plain tr(key) here looks the key up under "deck" in
// the frame's translations.
QString PropertiesPanel::tr(const char16_t *key) const { return m_frame.tr(u"deck", QStringView(key)); }

// The key is the count, followed by id and type for a single element: two elements give "2", a
// text element with id "a1" gives "1a1text". While it stays the same the widgets are kept, so an
// edit that comes back as contentChanged does not destroy the field being typed in.
void PropertiesPanel::refresh()
{
    const QList<SlideElement> selected = m_editor.selectedElements();
    QString key = QString::number(selected.size());
    if (selected.size() == 1)
        key += selected[0].id + selected[0].type;
    if (key != m_key || !m_body) {
        m_key = key;
        rebuild();
    }
    // This also gives the fields their first values after a rebuild, as the build functions leave
    // that to the refreshers.
    if (selected.size() == 1)
        for (const auto &refresher : m_refreshers)
            refresher(selected[0]);
}

// Many setters passed in here capture locals of the calling slot by reference, so they have to run
// before this returns and must not be stored for later.
void PropertiesPanel::apply(const Setter &setter) { m_editor.changeElement(m_id, setter); }

void PropertiesPanel::rebuild()
{
    // The refreshers hold bare pointers to widgets of the old body, so they have to go before
    // setWidget deletes it.
    m_refreshers.clear();
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("deckPropertiesBody"));
    // The build functions add to m_column, so it must exist before them, and the order of their
    // calls is the order on screen. The layout is also installed before setWidget, as QScrollArea
    // expects.
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(14, 14, 20, 14);
    m_column->setSpacing(10);
    setWidget(m_body); // deletes the previous body
    const QList<SlideElement> selected = m_editor.selectedElements();
    // With none or several selected there is only a hint and no refresher. m_id is emptied, so it
    // does not go on naming the element shown before.
    if (selected.size() != 1) {
        m_id.clear();
        auto *hint = new QLabel(selected.isEmpty() ? tr(u"nothingSelected")
                                                   : m_frame.tr(u"deck", u"manySelected", {{QStringLiteral("n"), int(selected.size())}}));
        hint->setObjectName(QStringLiteral("deckPropertiesHint"));
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignCenter);
        hint->setProperty("role", "muted");
        m_column->addSpacing(40);
        m_column->addWidget(hint);
        m_column->addStretch();
        return;
    }
    const SlideElement &e = selected[0];
    m_id = e.id;
    auto *top = new QHBoxLayout;
    auto *type = new QLabel(m_frame.tr.mapEntry(u"deck", u"elementTypes", e.type));
    type->setObjectName(QStringLiteral("deckPropertiesType"));
    type->setProperty("role", "heading");
    auto *lock = new QToolButton;
    lock->setObjectName(QStringLiteral("deckLock"));
    lock->setAutoRaise(true);
    lock->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Flips the value in the element rather than one remembered by the button, which is not
    // checkable. The label then follows through the refresher, and it names the action: a locked
    // element offers "unlock".
    connect(lock, &QToolButton::clicked, this, [this] { apply([](SlideElement &el) { el.locked = !el.locked; }); });
    m_refreshers.append([this, lock](const SlideElement &el) {
        lock->setText(tr(el.locked ? u"unlock" : u"lock"));
        lock->setIcon(frame::icons::icon(el.locked ? QStringLiteral("lock-open") : QStringLiteral("lock")));
    });
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deckDeleteElement"));
    remove->setIcon(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xef4444)));
    remove->setToolTip(tr(u"delete"));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this] { m_editor.deleteElements({m_id}); });
    top->addWidget(type, 1);
    top->addWidget(lock);
    top->addWidget(remove);
    m_column->addLayout(top);
    buildGeometry();
    if (e.is(elementtype::text))
        buildText();
    else if (e.is(elementtype::shape))
        buildShape();
    else if (e.is(elementtype::image))
        buildImage();
    else if (e.is(elementtype::table))
        buildTable();
    else if (e.is(elementtype::chart))
        buildChart();
    // A group matches none of the branches above either, so it gets the geometry fields alone. An
    // element of a type not listed there still gets geometry and shadow.
    if (!e.is(elementtype::group))
        buildShadow();
    m_column->addStretch();
}

// Adds a title and an empty form at the end of the column and returns the form for the caller to
// fill. The column owns both, so they go away with the body.
QFormLayout *PropertiesPanel::section(const char16_t *titleKey)
{
    auto *title = new QLabel(tr(titleKey).toUpper());
    title->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; letter-spacing: 0.5px; color: %1; padding-top: 6px;")
                             .arg(frame::theme::mutedText().name()));
    m_column->addWidget(title);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(6);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_column->addLayout(form);
    return form;
}

// get and set are copied into the closures, because these live on after this call, until the next
// rebuild. The value shown is a whole number, while the element may hold a fraction.
void PropertiesPanel::addNumber(QFormLayout *form, const QString &label, double min, double max,
                                std::function<double(const SlideElement &)> get, std::function<void(SlideElement &, double)> set,
                                const QString &name)
{
    auto *spin = new QDoubleSpinBox;
    spin->setObjectName(name);
    // Must come before the connection to valueChanged. A new spin box holds 0, and a range such as
    // 10 to 10000 for the width moves it to 10, which would otherwise be stored in the element.
    spin->setRange(min, max);
    spin->setDecimals(0);
    // Typing stores once, on Enter or leaving; the arrows store every step.
    spin->setKeyboardTracking(false);
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this, set](double v) { apply([&](SlideElement &e) { set(e, v); }); });
    m_refreshers.append([spin, get](const SlideElement &e) {
        // A field in use is left alone, so that a refresh from elsewhere does not overwrite half
        // typed digits. It catches up at the first refresh after it has lost the focus.
        if (spin->hasFocus())
            return;
        // Without the blocker, showing a value would store it rounded or cut to the range: an x of
        // 12.4 appears as 12 and an x of 15000 as 10000, and both stay as they are in the element.
        const QSignalBlocker block(spin);
        spin->setValue(std::round(get(e)));
    });
    form->addRow(label, spin);
}

void PropertiesPanel::addColour(QFormLayout *form, const QString &label, std::function<QString(const SlideElement &)> get,
                                std::function<void(SlideElement &, const QString &)> set)
{
    auto *button = new QToolButton;
    button->setIconSize(QSize(28, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QToolButton::clicked, this, [this, button, set] {
        // The button's text doubles as the current value, so the dialog opens on the colour shown.
        // The dash for an empty value is no colour, which is where the white comes in.
        const QColor chosen = QColorDialog::getColor(canvaskit::cssColor(button->text(), Qt::white), this);
        // A cancelled dialog returns an invalid colour, and nothing is stored. name() gives the
        // form "#rrggbb", so a picked colour is stored without alpha.
        if (chosen.isValid())
            apply([&](SlideElement &e) { set(e, chosen.name()); });
    });
    // No signal blocker is needed here: setting the text and the icon does not emit clicked.
    m_refreshers.append([button, get](const SlideElement &e) {
        const QString value = get(e);
        button->setText(value.isEmpty() ? QStringLiteral("—") : value);
        button->setIcon(swatch(canvaskit::cssColor(value, Qt::transparent)));
    });
    form->addRow(label, button);
}

void PropertiesPanel::addCheck(QFormLayout *form, const QString &label, std::function<bool(const SlideElement &)> get,
                               std::function<void(SlideElement &, bool)> set, const QString &name)
{
    auto *box = new QCheckBox(label);
    box->setObjectName(name);
    connect(box, &QCheckBox::toggled, this, [this, set](bool on) { apply([&](SlideElement &e) { set(e, on); }); });
    m_refreshers.append([box, get](const SlideElement &e) {
        // toggled is also emitted when code changes the box. Without the blocker, selecting an
        // element whose value is true would tick the new, empty box and send an edit straight back
        // from the refresh.
        const QSignalBlocker block(box);
        box->setChecked(get(e));
    });
    form->addRow(box);
}

void PropertiesPanel::buildGeometry()
{
    QFormLayout *form = section(u"positionSize");
    addNumber(form, QStringLiteral("X"), -10000, 10000, [](const SlideElement &e) { return e.x; },
              [](SlideElement &e, double v) { e.x = v; }, QStringLiteral("deckPropX"));
    addNumber(form, QStringLiteral("Y"), -10000, 10000, [](const SlideElement &e) { return e.y; },
              [](SlideElement &e, double v) { e.y = v; }, QStringLiteral("deckPropY"));
    // X and Y are written directly, but size and rotation go through elementedit, so a rule about
    // them belongs there and not in this panel.
    addNumber(form, tr(u"width"), 10, 10000, [](const SlideElement &e) { return e.width; },
              [](SlideElement &e, double v) { elementedit::setWidth(e, v); }, QStringLiteral("deckPropWidth"));
    addNumber(form, tr(u"height"), 10, 10000, [](const SlideElement &e) { return e.height; },
              [](SlideElement &e, double v) { elementedit::setHeight(e, v); }, QStringLiteral("deckPropHeight"));
    addNumber(form, tr(u"rotation"), -180, 180, [](const SlideElement &e) { return e.rotation; },
              [](SlideElement &e, double v) { elementedit::setRotation(e, v); }, QStringLiteral("deckPropRotation"));
    auto *z = new QHBoxLayout;
    auto *zValue = new QLabel;
    auto *up = new QToolButton;
    up->setIcon(frame::icons::icon(QStringLiteral("bring-to-front")));
    up->setToolTip(tr(u"raise"));
    // raise and lower already take just the element, so they are passed as the setter without a
    // closure around them.
    connect(up, &QToolButton::clicked, this, [this] { apply(elementedit::raise); });
    auto *down = new QToolButton;
    down->setIcon(frame::icons::icon(QStringLiteral("send-to-back")));
    down->setToolTip(tr(u"lower"));
    connect(down, &QToolButton::clicked, this, [this] { apply(elementedit::lower); });
    m_refreshers.append([zValue](const SlideElement &e) { zValue->setText(QString::number(e.zIndex)); });
    z->addWidget(zValue, 1);
    z->addWidget(up);
    z->addWidget(down);
    form->addRow(tr(u"zIndex"), z);
}

void PropertiesPanel::buildText()
{
    QFormLayout *form = section(u"textSection");
    auto *content = new QPlainTextEdit;
    content->setObjectName(QStringLiteral("deckPropContent"));
    content->setFixedHeight(content->fontMetrics().lineSpacing() * 3 + 14);
    // Unlike the number fields, this one stores at each change of the text, so the slide follows
    // while the user types.
    connect(content, &QPlainTextEdit::textChanged, this, [this, content] {
        const QString text = content->toPlainText();
        apply([&](SlideElement &e) { e.content = text; });
    });
    m_refreshers.append([content](const SlideElement &e) {
        // setPlainText would put the cursor back at the start and clear the undo history, so it is
        // skipped while the user is in the field and when the text is already the same.
        if (content->hasFocus() || content->toPlainText() == e.content)
            return;
        const QSignalBlocker block(content);
        content->setPlainText(e.content);
    });
    form->addRow(tr(u"contentField"), content);
    auto *font = new QComboBox;
    for (const QString &f : fontChoices())
        font->addItem(f.section(QLatin1Char(','), 0, 0), f);
    // activated comes only from a choice by the user, not from setCurrentIndex, so showing a font
    // does not store one.
    connect(font, &QComboBox::activated, this, [this, font](int i) {
        const QString f = font->itemData(i).toString();
        apply([&](SlideElement &e) { e.fontFamily = f; });
    });
    m_refreshers.append([font](const SlideElement &e) {
        const QSignalBlocker block(font);
        // indexOf gives -1 for a font outside the list, which is raised to 0. The first entry is
        // then shown, while the element keeps its own font until the user picks one.
        font->setCurrentIndex(std::max(0, int(fontChoices().indexOf(e.fontFamily))));
    });
    form->addRow(tr(u"font"), font);
    addNumber(form, tr(u"size"), 8, 200, [](const SlideElement &e) { return e.fontSize; },
              [](SlideElement &e, double v) { elementedit::setFontSize(e, v); });
    auto *styles = new QHBoxLayout;
    // Each pair joins a label to a pointer to a bool member, so one loop body serves all three
    // styles. The closures copy that pointer as m, since the loop variable is gone by the time
    // they run.
    for (const auto &[glyph, member] : {std::pair{"G", &SlideElement::bold}, std::pair{"I", &SlideElement::italic},
                                         std::pair{"S", &SlideElement::underline}}) {
        auto *b = new QToolButton;
        b->setText(QString::fromLatin1(glyph));
        b->setCheckable(true);
        b->setFixedSize(30, 26);
        QFont f = b->font();
        f.setBold(member == &SlideElement::bold);
        f.setItalic(member == &SlideElement::italic);
        f.setUnderline(member == &SlideElement::underline);
        b->setFont(f);
        connect(b, &QToolButton::clicked, this, [this, m = member] { apply([m](SlideElement &e) { e.*m = !(e.*m); }); });
        m_refreshers.append([b, m = member](const SlideElement &e) { b->setChecked(e.*m); });
        styles->addWidget(b);
    }
    styles->addStretch();
    form->addRow(styles);

    QFormLayout *colours = section(u"colorsAlign");
    addColour(colours, tr(u"color"), [](const SlideElement &e) { return e.color; },
              [](SlideElement &e, const QString &c) { e.color = c; });
    // The background goes through elementedit, while the text colour above is a plain assignment.
    addColour(colours, tr(u"background"), [](const SlideElement &e) { return e.bgColor; },
              [](SlideElement &e, const QString &c) { elementedit::setTextBackground(e, c); });
    auto *align = new QHBoxLayout;
    for (const auto &[icon, value] : {std::pair{"align-left", "left"}, std::pair{"align-center", "center"},
                                      std::pair{"align-right", "right"}}) {
        auto *b = new QToolButton;
        b->setIcon(frame::icons::icon(QString::fromLatin1(icon)));
        b->setCheckable(true);
        const QString v = QString::fromLatin1(value);
        connect(b, &QToolButton::clicked, this, [this, v] { apply([v](SlideElement &e) { e.align = v; }); });
        // Exactly the button whose value equals the stored one is checked. setChecked does not
        // emit clicked, so this needs no blocker.
        m_refreshers.append([b, v](const SlideElement &e) { b->setChecked(e.align == v); });
        align->addWidget(b);
    }
    align->addStretch();
    colours->addRow(align);
}

void PropertiesPanel::buildShape()
{
    QFormLayout *form = section(u"shapeSection");
    addColour(form, tr(u"fill"), [](const SlideElement &e) { return e.fill; }, [](SlideElement &e, const QString &c) { e.fill = c; });
    addColour(form, tr(u"stroke"), [](const SlideElement &e) { return e.stroke; },
              [](SlideElement &e, const QString &c) { e.stroke = c; });
    addNumber(form, tr(u"strokeWidth"), 0, 20, [](const SlideElement &e) { return e.strokeWidth; },
              [](SlideElement &e, double v) { elementedit::setStrokeWidth(e, v); });
    // Opacity is stored as a fraction and shown as a percentage. The rounding in addNumber matters
    // here: 0.29 * 100 comes out just below 29 in floating point and still shows as 29.
    addNumber(form, tr(u"opacity"), 0, 100, [](const SlideElement &e) { return e.opacity * 100; },
              [](SlideElement &e, double v) { elementedit::setOpacityPercent(e, v); });

    QFormLayout *gradient = section(u"gradient");
    addCheck(gradient, tr(u"enable"), [](const SlideElement &e) { return e.gradient.has_value(); },
             [](SlideElement &e, bool on) { elementedit::setGradientEnabled(e, on); }, QStringLiteral("deckGradient"));
    auto *type = new QComboBox;
    type->addItem(tr(u"linear"), QStringLiteral("linear"));
    type->addItem(tr(u"radial"), QStringLiteral("radial"));
    connect(type, &QComboBox::activated, this, [this, type](int i) {
        const QString t = type->itemData(i).toString();
        apply([&](SlideElement &e) {
            // The gradient is optional, and only the check box above turns it on or off. This
            // setter and the three below test for it, so they change nothing on a shape without
            // one.
            if (e.gradient)
                e.gradient->type = t;
        });
    });
    m_refreshers.append([type](const SlideElement &e) {
        const QSignalBlocker block(type);
        type->setEnabled(e.gradient.has_value());
        // The indexes follow the order of the two addItem calls. A type other than "radial", or no
        // gradient at all, shows as linear.
        type->setCurrentIndex(e.gradient && e.gradient->type == QLatin1String("radial") ? 1 : 0);
    });
    gradient->addRow(tr(u"type"), type);
    // 90 is only what the field shows without a gradient; it is not stored. The two colours return
    // an empty string in that case, which addColour shows as a dash.
    addNumber(gradient, tr(u"angle"), 0, 360, [](const SlideElement &e) { return e.gradient ? e.gradient->angle : 90; },
              [](SlideElement &e, double v) {
                  if (e.gradient)
                      e.gradient->angle = v;
              });
    addColour(gradient, tr(u"start"), [](const SlideElement &e) { return e.gradient ? e.gradient->startColor : QString(); },
              [](SlideElement &e, const QString &c) {
                  if (e.gradient)
                      e.gradient->startColor = c;
              });
    addColour(gradient, tr(u"end"), [](const SlideElement &e) { return e.gradient ? e.gradient->endColor : QString(); },
              [](SlideElement &e, const QString &c) {
                  if (e.gradient)
                      e.gradient->endColor = c;
              });
}

void PropertiesPanel::buildImage()
{
    QFormLayout *form = section(u"imageSection");
    auto *replace = new QPushButton(frame::icons::icon(QStringLiteral("image-up")), tr(u"replaceImage"));
    // The panel does not load a picture itself. It passes on the element's id, and whoever is
    // connected to the signal supplies the image.
    connect(replace, &QPushButton::clicked, this, [this] { Q_EMIT imageRequested(m_id); });
    form->addRow(replace);
    addNumber(form, tr(u"opacity"), 0, 100, [](const SlideElement &e) { return e.opacity * 100; },
              [](SlideElement &e, double v) { elementedit::setOpacityPercent(e, v); });
    addNumber(form, tr(u"radius"), 0, 100, [](const SlideElement &e) { return e.borderRadius; },
              [](SlideElement &e, double v) { elementedit::setBorderRadius(e, v); });
}

void PropertiesPanel::buildTable()
{
    QFormLayout *form = section(u"tableSection");
    // The cast to int loses nothing, as the spin box has no decimals. The lower limit of 1 keeps
    // the user from asking for a table without rows or columns.
    addNumber(form, tr(u"rows"), 1, 20, [](const SlideElement &e) { return e.rows; },
              [](SlideElement &e, double v) { elementedit::setTableRows(e, int(v)); }, QStringLiteral("deckPropRows"));
    addNumber(form, tr(u"cols"), 1, 20, [](const SlideElement &e) { return e.cols; },
              [](SlideElement &e, double v) { elementedit::setTableCols(e, int(v)); }, QStringLiteral("deckPropCols"));
    addCheck(form, tr(u"headerRow"), [](const SlideElement &e) { return e.headerRow; },
             [](SlideElement &e, bool on) { e.headerRow = on; });
    addColour(form, tr(u"headerColor"), [](const SlideElement &e) { return e.headerBgColor; },
              [](SlideElement &e, const QString &c) { e.headerBgColor = c; });
    addColour(form, tr(u"headerText"), [](const SlideElement &e) { return e.headerTextColor; },
              [](SlideElement &e, const QString &c) { e.headerTextColor = c; });
    addColour(form, tr(u"stroke"), [](const SlideElement &e) { return e.borderColor; },
              [](SlideElement &e, const QString &c) { e.borderColor = c; });
}

void PropertiesPanel::buildChart()
{
    QFormLayout *form = section(u"chartSection");
    auto *data = new QPushButton(frame::icons::icon(QStringLiteral("table")), tr(u"editData"));
    data->setEnabled(false);
    data->setAttribute(Qt::WA_AlwaysShowToolTips);
    data->setToolTip(tr(u"editData") + QStringLiteral(" — ") + m_frame.tr(u"common", u"soon"));
    form->addRow(data);
    auto *type = new QComboBox;
    // The box shows the translated name and keeps the key itself as data, so what is stored in
    // chartType does not depend on the language.
    for (const char16_t *t : {u"bar", u"line", u"pie", u"doughnut"})
        type->addItem(m_frame.tr.mapEntry(u"deck", u"chartTypes", QStringView(t)), QString::fromUtf16(t));
    connect(type, &QComboBox::activated, this, [this, type](int i) {
        const QString t = type->itemData(i).toString();
        apply([&](SlideElement &e) { e.chartType = t; });
    });
    m_refreshers.append([type](const SlideElement &e) {
        const QSignalBlocker block(type);
        // findData gives -1 for a type that is not listed; it is raised to 0, so the box shows the
        // bar entry and the element is left unchanged.
        type->setCurrentIndex(std::max(0, type->findData(e.chartType)));
    });
    form->addRow(tr(u"type"), type);
    addCheck(form, tr(u"legend"), [](const SlideElement &e) { return e.showLegend; },
             [](SlideElement &e, bool on) { e.showLegend = on; });
    // Assigned directly, whereas the background of a text element goes through
    // elementedit::setTextBackground.
    addColour(form, tr(u"background"), [](const SlideElement &e) { return e.bgColor; },
              [](SlideElement &e, const QString &c) { e.bgColor = c; });
}

void PropertiesPanel::buildShadow()
{
    QFormLayout *form = section(u"shadow");
    // The shadow is optional, so one that is missing and one that is switched off both show an
    // empty box. The setters write through the reference from touchShadow and need no test of
    // their own.
    addCheck(form, tr(u"shadowEnable"), [](const SlideElement &e) { return e.shadow && e.shadow->enabled; },
             [](SlideElement &e, bool on) { elementedit::touchShadow(e).enabled = on; }, QStringLiteral("deckShadow"));
    addColour(form, tr(u"color"), [](const SlideElement &e) { return e.shadow ? e.shadow->color : QStringLiteral("#000000"); },
              [](SlideElement &e, const QString &c) { elementedit::touchShadow(e).color = c; });
    // Serves the four numeric members through a member pointer. It captures by reference because
    // it is used only inside this function, but the closures it hands to addNumber outlive the
    // call and therefore copy member and factor.
    auto shadowNumber = [&](const char16_t *label, double min, double max, double ElementShadow::*member, double factor) {
        addNumber(form, tr(label), min, max,
                  [member, factor](const SlideElement &e) { return (e.shadow ? (*e.shadow).*member : ElementShadow().*member) * factor; },
                  [member, factor](SlideElement &e, double v) {
                      ElementShadow &s = elementedit::touchShadow(e);
                      // The getter multiplies by the factor and the setter divides by it: an
                      // opacity of 0.25 shows as 25, and typing 40 stores 0.4. Without a shadow
                      // the field shows the default of a fresh ElementShadow.
                      s.*member = v / factor;
                      // Runs after each store, so the limits in elementedit hold for the whole
                      // shadow and not just for the range of this one field.
                      elementedit::clampShadow(s);
                  });
    };
    shadowNumber(u"blur", 0, 50, &ElementShadow::blur, 1);
    shadowNumber(u"offsetX", -50, 50, &ElementShadow::offsetX, 1);
    shadowNumber(u"offsetY", -50, 50, &ElementShadow::offsetY, 1);
    shadowNumber(u"opacity", 0, 100, &ElementShadow::opacity, 100);
}

} // namespace deck
