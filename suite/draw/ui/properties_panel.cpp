/*
 * Builds the controls for the selected elements and keeps their values in step with the store. A
 * refresh compares a signature of the selection with the last one: a difference rebuilds the whole
 * body, otherwise the registered updaters copy the first element's values into the existing
 * widgets. User input goes the other way, through edit(), which hands the store one change for all
 * selected ids. The add functions append to the layout that rebuild() has just made, so they
 * depend on being called from there. Slider updates block signals, or showing a value would count
 * as an edit.
 */
#include "properties_panel.h"

#include "draw_ui_common.h"
#include "suite/draw/model/draw_store.h"
#include "suite/draw/model/element_geometry.h"
#include "suite/frame/ui/theme/theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace draw {

namespace {

// One heading of the font list with its families. The generic family is joined to each name to
// form the stored value, as in "Georgia, serif".
struct FontGroup
{
    const char *groupKey;
    const char *generic;
    QStringList names;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QList<FontGroup> &fontGroups()
{
    static const QList<FontGroup> groups{
        {"fontsSans", "sans-serif", {"Inter", "Roboto", "Poppins", "Montserrat", "Nunito", "Raleway", "Oswald", "Arial"}},
        {"fontsSerif", "serif", {"Georgia", "Playfair Display", "Merriweather", "Lora"}},
        {"fontsMono", "monospace", {"Courier New", "Source Code Pro", "JetBrains Mono"}},
        {"fontsHand", "cursive", {"Caveat", "Dancing Script", "Pacifico", "Permanent Marker"}},
        {"fontsDeco", "cursive", {"Lobster"}},
    };
    return groups;
}

// These untranslated names are the item data of the blend list. "normal" comes first because an
// unknown mode falls back to row 0, and it is stored in an element as an empty string.
const QStringList kBlendModes = {QStringLiteral("normal"), QStringLiteral("multiply"), QStringLiteral("screen"),
                                 QStringLiteral("overlay"), QStringLiteral("darken"), QStringLiteral("lighten")};

// The label has no parent yet; it gets one through the layout it is added to.
QLabel *fieldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 12px;"));
    return label;
}

QPushButton *panelButton(const QString &text, const QString &objectName)
{
    auto *b = new QPushButton(text);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Sets up only the scroll frame; the body comes from rebuild(). An empty selection gives an empty
// signature, equal to the initial one, so nothing is built until something is selected.
PropertiesPanel::PropertiesPanel(DrawStore &store, const frame::Translator &tr, QWidget *parent) : QFrame(parent), m_store(store), m_tr(tr)
{
    setObjectName(QStringLiteral("drawProperties"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);
}

QString PropertiesPanel::t(QStringView key) const { return dt(m_tr, key); }

// The element whose values the controls show, or null when nothing is selected or the id isn't in
// the active content. Callers fetch it afresh each time instead of keeping the pointer across
// store changes.
const DrawingElement *PropertiesPanel::first() const
{
    const QStringList &ids = m_store.state().selectedIds;
    return ids.isEmpty() ? nullptr : m_store.activeContent().element(ids.first());
}

// Texts are read only while controls are being built, so the signature is cleared to make
// refresh() see a change and rebuild the body for the current selection.
void PropertiesPanel::retranslate()
{
    m_signature.clear();
    refresh();
}

// The signature holds what decides which controls exist, not their values. Two elements a and b,
// an unlocked rect with a shadow and an unlocked text without one, give "a,b|rect-S|text--".
void PropertiesPanel::refresh()
{
    QString signature = m_store.state().selectedIds.join(u',');
    for (const QString &id : m_store.state().selectedIds)
        if (const DrawingElement *e = m_store.activeContent().element(id)) {
            // The lock counts because a fully locked selection swaps the controls for a notice,
            // and the shadow because its colour and sliders exist only while the first element has
            // one.
            const DrawingLayer *layer = m_store.activeContent().layer(e->layerId);
            signature += u'|' + e->type + (layer && layer->locked ? u'L' : u'-') + (e->shadow ? u'S' : u'-');
        }
    if (signature != m_signature) {
        m_signature = signature;
        rebuild();
        return;
    }
    // The same controls still fit, so only their values are renewed. This also keeps a slider
    // alive while it is being dragged, since each step changes a value but not the signature.
    for (const auto &update : std::as_const(m_updaters))
        update();
}

// The key names both the control and the selection, as in "bold:a,b", so edits from another
// control or on another selection carry a different key and don't merge into the same undo step.
void PropertiesPanel::edit(const QString &key, const std::function<void(DrawingElement &)> &change)
{
    m_store.updateElements(m_store.state().selectedIds, change, key + u':' + m_store.state().selectedIds.join(u','));
}

void PropertiesPanel::addSection(const QString &title)
{
    m_layout->addSpacing(8);
    m_layout->addWidget(sectionTitle(title.toUpper()));
}

// The label does three jobs: visible text, object name and edit key. Two controls with the same
// label in one body would therefore share an undo key. The getter reads the first element, while
// the setter runs on the selected ones and must itself skip those the value doesn't apply to.
void PropertiesPanel::addSlider(const QString &label, int min, int max, const QString &suffix, std::function<int(const DrawingElement &)> get,
                                std::function<void(DrawingElement &, int)> set)
{
    auto *row = new QHBoxLayout;
    auto *name = fieldLabel(label);
    auto *value = fieldLabel(QString());
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(name);
    row->addStretch(1);
    row->addWidget(value);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("prop_") + label);
    slider->setRange(min, max);
    m_layout->addLayout(row);
    m_layout->addWidget(slider);
    const QString key = label;
    // The getter, setter and texts are captured by value because the connection outlives this
    // call.
    connect(slider, &QSlider::valueChanged, this, [this, set, key, value, suffix](int v) {
        value->setText(QString::number(v) + suffix);
        edit(key, [&](DrawingElement &e) { set(e, v); });
    });
    const auto update = [this, slider, get, value, suffix] {
        if (const DrawingElement *e = first()) {
            // Without the blocker, setValue() would emit valueChanged and write the first
            // element's value to the whole selection.
            const QSignalBlocker block(slider);
            slider->setValue(get(*e));
            // Reads the value back from the slider, which clamps it to its range: a font size of
            // 150 on the 8 to 120 slider shows "120 px". The element keeps its 150 until the
            // slider is moved.
            value->setText(QString::number(slider->value()) + suffix);
        }
    };
    // Fills in the values now; the registered copy does the same at each refresh that doesn't
    // rebuild.
    update();
    m_updaters.append(update);
}

// Works like addSlider(), with the label again as object name and edit key. The field gets its
// first colour in the constructor, so the updater needn't run at once.
void PropertiesPanel::addColour(const QString &label, bool allowTransparent, std::function<QString(const DrawingElement &)> get,
                                std::function<void(DrawingElement &, const QString &)> set)
{
    auto *row = new QHBoxLayout;
    QLabel *name = fieldLabel(label);
    name->setFixedWidth(64);
    row->addWidget(name);
    auto *field = new ColourField(first() ? get(*first()) : QString(), allowTransparent);
    field->setObjectName(QStringLiteral("prop_") + label);
    row->addWidget(field, 1);
    m_layout->addLayout(row);
    connect(field, &ColourField::colourChosen, this, [this, set, label](const QString &colour) {
        edit(label, [&](DrawingElement &e) { set(e, colour); });
    });
    m_updaters.append([this, field, get] {
        if (const DrawingElement *e = first())
            field->setColour(get(*e));
    });
}

// Items are added in the order of dashPresets(), so a row number in the list is also the preset's
// index.
void PropertiesPanel::addDash()
{
    auto *row = new QHBoxLayout;
    row->addWidget(fieldLabel(t(u"dash")));
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("prop_dash"));
    for (const DashPreset &preset : dashPresets())
        combo->addItem(m_tr.mapEntry(u"draw", u"dashes", QString::fromLatin1(preset.key)));
    row->addWidget(combo, 1);
    m_layout->addLayout(row);
    // activated comes only from the user's choice, so setting the index in the updater below
    // causes no edit.
    connect(combo, &QComboBox::activated, this, [this](int i) {
        const QList<double> dash = dashPresets().value(i).dash;
        edit(QStringLiteral("dash"), [&dash](DrawingElement &e) {
            // In a mixed selection this leaves elements without a dash field as they are.
            if (e.has(FieldDash))
                e.dash = dash;
        });
    });
    const auto update = [this, combo] {
        if (const DrawingElement *e = first()) {
            // Row 0 is shown when the element's dash equals none of the presets.
            int at = 0;
            for (qsizetype i = 0; i < dashPresets().size(); ++i)
                if (dashPresets()[i].dash == e->dash)
                    at = int(i);
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(at);
        }
    };
    update();
    m_updaters.append(update);
}

// Builds colour, font, size, style and alignment for a first element of type text. The rest of the
// selection may be of other types, which is why several setters test the element before writing.
void PropertiesPanel::addTextControls()
{
    addColour(t(u"colour"), false, [](const DrawingElement &e) { return e.color; }, [](DrawingElement &e, const QString &c) {
        // Strokes keep their colour in the same member, so the type is tested to leave them alone
        // in a mixed selection.
        if (e.type == QLatin1String("text"))
            e.color = c;
    });
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(fieldLabel(t(u"font")));
    auto *fonts = new QComboBox;
    fonts->setObjectName(QStringLiteral("prop_font"));
    // A combo box uses a standard item model by default; the cast is needed to reach single items
    // and disable the headings.
    auto *model = qobject_cast<QStandardItemModel *>(fonts->model());
    for (const FontGroup &group : fontGroups()) {
        fonts->addItem(t(QString::fromLatin1(group.groupKey)));
        // The heading was just added, so it is the last row. Disabled, it can't be picked, and it
        // carries no item data.
        if (QStandardItem *header = model->item(model->rowCount() - 1)) {
            header->setEnabled(false);
            QFont bold = header->font();
            bold.setBold(true);
            header->setFont(bold);
        }
        // The indented name is for show; the item data holds the full family value, such as
        // "Inter, sans-serif", which is what gets stored.
        for (const QString &name : group.names)
            fonts->addItem(QStringLiteral("   ") + name, name + QStringLiteral(", ") + QString::fromLatin1(group.generic));
    }
    fontRow->addWidget(fonts, 1);
    m_layout->addLayout(fontRow);
    connect(fonts, &QComboBox::activated, this, [this, fonts](int i) {
        const QString family = fonts->itemData(i).toString();
        // A heading has no data and yields an empty string, which must not overwrite the font.
        if (!family.isEmpty())
            edit(QStringLiteral("font"), [&family](DrawingElement &e) {
                if (e.has(FieldText))
                    e.fontFamily = family;
            });
    });
    const auto updateFont = [this, fonts] {
        if (const DrawingElement *e = first()) {
            const QSignalBlocker block(fonts);
            // findData() needs the exact stored string. For a family not listed it returns -1,
            // which becomes row 0, the first heading.
            fonts->setCurrentIndex(std::max(0, fonts->findData(e->fontFamily)));
        }
    };
    updateFont();
    m_updaters.append(updateFont);
    addSlider(t(u"size"), 8, 120, QStringLiteral(" px"), [](const DrawingElement &e) { return int(e.fontSize); },
              [](DrawingElement &e, int v) {
                  if (e.has(FieldText))
                      e.fontSize = v;
              });
    auto *styles = new QHBoxLayout;
    auto *bold = panelButton(QStringLiteral("B"), QStringLiteral("prop_bold"));
    bold->setStyleSheet(QStringLiteral("font-weight: 800;"));
    auto *italic = panelButton(QStringLiteral("I"), QStringLiteral("prop_italic"));
    italic->setStyleSheet(QStringLiteral("font-style: italic;"));
    for (QPushButton *b : {bold, italic}) {
        b->setCheckable(true);
        b->setFixedSize(36, 30);
        styles->addWidget(b);
    }
    // clicked is emitted for user clicks but not by setChecked(), so the updater below can set the
    // buttons without causing an edit.
    connect(bold, &QPushButton::clicked, this, [this](bool on) { edit(QStringLiteral("bold"), [on](DrawingElement &e) { e.bold = on; }); });
    connect(italic, &QPushButton::clicked, this, [this](bool on) { edit(QStringLiteral("italic"), [on](DrawingElement &e) { e.italic = on; }); });
    styles->addSpacing(8);
    QList<QPushButton *> aligns;
    for (const auto &[align, icon] : {std::pair{"left", "align-left"}, std::pair{"center", "align-center"}, std::pair{"right", "align-right"}}) {
        // This value is stored in the element and also completes the text key and the object name,
        // as in "align_left" and "prop_align_left".
        const QString value = QString::fromLatin1(align);
        auto *b = iconButton(QString::fromLatin1(icon), t(QStringLiteral("align_") + value), QStringLiteral("prop_align_") + value, 30);
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, [this, value] { edit(QStringLiteral("align"), [&value](DrawingElement &e) { e.align = value; }); });
        styles->addWidget(b);
        aligns.append(b);
    }
    styles->addStretch(1);
    m_layout->addLayout(styles);
    const auto update = [this, bold, italic, aligns] {
        if (const DrawingElement *e = first()) {
            bold->setChecked(e->bold);
            italic->setChecked(e->italic);
            // The order must match that in which the buttons were appended, since both lists are
            // read with the same index. A value outside these three leaves all the buttons
            // unchecked.
            const QStringList values = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
            for (qsizetype i = 0; i < aligns.size(); ++i)
                aligns[i]->setChecked(values[i] == e->align);
        }
    };
    update();
    m_updaters.append(update);
}

// The switch is there for any type, the colour and sliders only while the first element has a
// shadow. Toggling it changes the signature, so the next refresh rebuilds the body and adds or
// drops them.
void PropertiesPanel::addShadow()
{
    addSection(t(u"shadow"));
    auto *on = new QCheckBox(t(u"shadowOn"));
    on->setObjectName(QStringLiteral("prop_shadow"));
    // Set before the connection is made, so showing the present state doesn't count as an edit.
    on->setChecked(first() && first()->shadow);
    connect(on, &QCheckBox::toggled, this, [this](bool checked) {
        edit(QStringLiteral("shadowSwitch"), [checked](DrawingElement &e) {
            // Elements that already have a shadow keep their settings; only those without one get
            // the defaults. Switching off discards the settings, so switching on again starts from
            // the defaults.
            if (checked)
                e.shadow = e.shadow.value_or(draw::Shadow{});
            else
                e.shadow.reset();
        });
    });
    m_layout->addWidget(on);
    if (!first() || !first()->shadow)
        return;
    // Falls back to a default shadow, so the getters below never dereference an empty optional.
    const auto shadowOf = [](const DrawingElement &e) { return e.shadow.value_or(draw::Shadow{}); };
    // The added space gives this field its own object name and edit key, because a stroke or text
    // element already has a colour field with the plain label.
    addColour(t(u"colour") + QStringLiteral(" "), false, [shadowOf](const DrawingElement &e) { return shadowOf(e).color; },
              [](DrawingElement &e, const QString &c) {
                  // Changing the colour must not give a shadow to selected elements that have
                  // none; the sliders below test for the same reason.
                  if (e.shadow)
                      e.shadow->color = c;
              });
    addSlider(t(u"blur"), 0, 30, QString(), [shadowOf](const DrawingElement &e) { return int(shadowOf(e).blur); }, [](DrawingElement &e, int v) {
        if (e.shadow)
            e.shadow->blur = v;
    });
    addSlider(t(u"offsetX"), -20, 20, QString(), [shadowOf](const DrawingElement &e) { return int(shadowOf(e).offsetX); }, [](DrawingElement &e, int v) {
        if (e.shadow)
            e.shadow->offsetX = v;
    });
    addSlider(t(u"offsetY"), -20, 20, QString(), [shadowOf](const DrawingElement &e) { return int(shadowOf(e).offsetY); }, [](DrawingElement &e, int v) {
        if (e.shadow)
            e.shadow->offsetY = v;
    });
    // Opacity is stored from 0 to 1 and shown in percent. Rounding matters: 0.29 * 100 comes out
    // just under 29 and would be cut to 28.
    addSlider(t(u"shadowOpacity"), 0, 100, QStringLiteral("%"), [shadowOf](const DrawingElement &e) { return int(std::lround(shadowOf(e).opacity * 100)); },
              [](DrawingElement &e, int v) {
                  if (e.shadow)
                      e.shadow->opacity = v / 100.0;
              });
}

// Aligning needs at least two elements and distributing at least three, so the section is left out
// or shortened by the size of the selection.
void PropertiesPanel::addAlignment()
{
    const int count = int(m_store.state().selectedIds.size());
    if (count < 2)
        return;
    addSection(t(u"alignment"));
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    struct AlignButton
    {
        canvaskit::Align how;
        const char *icon, *key;
    };
    const QList<AlignButton> buttons{{canvaskit::Align::Left, "align-start-vertical", "alignLeft"},
                                     {canvaskit::Align::Center, "align-center-vertical", "alignCenter"},
                                     {canvaskit::Align::Right, "align-end-vertical", "alignRight"},
                                     {canvaskit::Align::Top, "align-start-horizontal", "alignTop"},
                                     {canvaskit::Align::Middle, "align-center-horizontal", "alignMiddle"},
                                     {canvaskit::Align::Bottom, "align-end-horizontal", "alignBottom"}};
    // Copies the elements at the time of the click, so the buttons work on current positions and
    // not on those from when the panel was built. Ids not found are skipped.
    const auto selected = [this] {
        QList<DrawingElement> list;
        for (const QString &id : m_store.state().selectedIds)
            if (const DrawingElement *e = m_store.activeContent().element(id))
                list.append(*e);
        return list;
    };
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const AlignButton b = buttons[i];
        auto *button = iconButton(QString::fromLatin1(b.icon), t(QString::fromLatin1(b.key)), QStringLiteral("prop_") + QString::fromLatin1(b.key), 34);
        // The whole result goes to the store in a single call, not as one edit per element.
        connect(button, &QPushButton::clicked, this, [this, selected, b] { m_store.replaceElements(aligned(selected(), b.how)); });
        // Six columns put the six buttons in row 0. Row 1 is used by the distribute buttons, so a
        // seventh entry would land on the first of them.
        grid->addWidget(button, int(i / 6), int(i % 6));
    }
    // With only two elements there is none between the outer ones to space out.
    if (count >= 3) {
        int column = 0;
        for (const auto &[orientation, icon, key] : {std::tuple{Qt::Horizontal, "align-horizontal-distribute-center", "distributeH"},
                                                     std::tuple{Qt::Vertical, "align-vertical-distribute-center", "distributeV"}}) {
            auto *button = iconButton(QString::fromLatin1(icon), t(QString::fromLatin1(key)), QStringLiteral("prop_") + QString::fromLatin1(key), 34);
            // Before C++20 a lambda can't capture a structured binding, hence the named copy.
            const Qt::Orientation o = orientation;
            connect(button, &QPushButton::clicked, this, [this, selected, o] { m_store.replaceElements(distributed(selected(), o)); });
            grid->addWidget(button, 1, column++);
        }
    }
    m_layout->addLayout(grid);
}

// Replaces the whole body. The new layout must be in place before any add function runs, and the
// updaters go first because they hold pointers to the old widgets.
void PropertiesPanel::rebuild()
{
    m_updaters.clear();
    // The old controls go later: the edit being handled may come from one of them.
    if (QWidget *old = m_scroll->takeWidget()) {
        // takeWidget() hands over ownership, so the old body has to be deleted here. It stays
        // hidden until the event loop gets to that.
        old->hide();
        old->deleteLater();
    }
    m_body = new QWidget;
    m_layout = new QVBoxLayout(m_body);
    m_layout->setContentsMargins(14, 14, 14, 14);
    m_layout->setSpacing(6);
    const QStringList ids = m_store.state().selectedIds;
    const DrawingContent &content = m_store.activeContent();
    const DrawingElement *e = first();

    auto *head = new QHBoxLayout;
    auto *title = new QLabel(ids.size() > 1 ? dt(m_tr, u"propertiesCount", {{QStringLiteral("n"), ids.size()}}) : t(u"properties"));
    title->setObjectName(QStringLiteral("propertiesTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 700;"));
    auto *clear = panelButton(t(u"deselect"), QStringLiteral("deselect"));
    clear->setFlat(true);
    clear->setStyleSheet(QStringLiteral("font-size: 12px; padding: 2px 6px;"));
    connect(clear, &QPushButton::clicked, this, [this] { m_store.setSelection({}); });
    head->addWidget(title);
    head->addStretch(1);
    head->addWidget(clear);
    m_layout->addLayout(head);

    // all_of is true for an empty list, hence the separate test. A missing element or layer counts
    // as unlocked, so a single such id is enough to show the controls.
    const bool allLocked = !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&content](const QString &id) {
        const DrawingElement *el = content.element(id);
        const DrawingLayer *layer = el ? content.layer(el->layerId) : nullptr;
        return layer && layer->locked;
    });
    if (allLocked) {
        auto *notice = new QLabel(t(u"lockedLayerNotice"));
        notice->setObjectName(QStringLiteral("lockedNotice"));
        notice->setWordWrap(true);
        notice->setStyleSheet(QStringLiteral("color: #b45309; background: rgba(245,158,11,0.12); border-radius: 8px; padding: 8px;"));
        m_layout->addWidget(notice);
    } else if (e) {
        addSection(t(u"order"));
        auto *order = new QHBoxLayout;
        order->setSpacing(4);
        // The id is copied because the buttons are clicked later, when the element pointer may no
        // longer hold. Reordering and copying a style act on this first element only.
        const QString firstId = e->id;
        for (const auto &[o, key, icon] : {std::tuple{Order::Back, "toBack", "send-to-back"}, std::tuple{Order::Backward, "backward", "arrow-down"},
                                           std::tuple{Order::Forward, "forward", "arrow-up"}, std::tuple{Order::Front, "toFront", "bring-to-front"}}) {
            auto *b = iconButton(QString::fromLatin1(icon), t(QString::fromLatin1(key)), QStringLiteral("prop_") + QString::fromLatin1(key), 36);
            b->setFlat(false);
            const Order which = o;
            connect(b, &QPushButton::clicked, this, [this, firstId, which] { m_store.reorderElement(firstId, which); });
            order->addWidget(b);
        }
        order->addStretch(1);
        m_layout->addLayout(order);
        addSection(t(u"style"));
        auto *copy = panelButton(t(u"copyStyle"), QStringLiteral("prop_copyStyle"));
        auto *paste = panelButton(t(u"pasteStyle"), QStringLiteral("prop_pasteStyle"));
        // No updater covers this button, so its state is read here and the copy button enables it
        // directly.
        paste->setEnabled(m_store.hasCopiedStyle());
        connect(copy, &QPushButton::clicked, this, [this, firstId, paste] {
            m_store.copyStyle(firstId);
            paste->setEnabled(true);
        });
        connect(paste, &QPushButton::clicked, this, [this] { m_store.pasteStyle(m_store.state().selectedIds); });
        m_layout->addWidget(copy);
        m_layout->addWidget(paste);
        addAlignment();

        const QString &type = e->type;
        // These getters and setters are shared by the branches below. The setters test for the
        // field, so with a rect and a text selected, a new fill changes only elements that have
        // one.
        const auto fill = [](const DrawingElement &el) { return el.fill; };
        const auto setFill = [](DrawingElement &el, const QString &c) {
            if (el.has(FieldFill))
                el.fill = c;
        };
        const auto stroke = [](const DrawingElement &el) { return el.stroke; };
        const auto setStroke = [](DrawingElement &el, const QString &c) {
            if (el.has(FieldStroke))
                el.stroke = c;
        };
        const auto strokeWidth = [](const DrawingElement &el) { return int(el.strokeWidth); };
        const auto setStrokeWidth = [](DrawingElement &el, int v) {
            if (el.has(FieldStrokeWidth))
                el.strokeWidth = v;
        };
        // The first element's type picks the section. A type not named in this chain gets none of
        // its own, just the common controls before and after.
        if (type == QLatin1String("stroke")) {
            addSection(t(u"sectionStroke"));
            addColour(t(u"colour"), false, [](const DrawingElement &el) { return el.color; }, [](DrawingElement &el, const QString &c) {
                if (el.type == QLatin1String("stroke"))
                    el.color = c;
            });
            addSlider(t(u"thickness"), 1, 40, QStringLiteral(" px"), [](const DrawingElement &el) { return int(el.width); }, [](DrawingElement &el, int v) {
                if (el.type == QLatin1String("stroke"))
                    el.width = v;
            });
            // Tension is shown in tenths: 0.5 puts the slider at 5, and moving it to 7 stores 0.7.
            addSlider(t(u"smoothing"), 0, 10, QString(), [](const DrawingElement &el) { return int(std::lround(el.tension * 10)); },
                      [](DrawingElement &el, int v) {
                          if (el.type == QLatin1String("stroke"))
                              el.tension = v / 10.0;
                      });
        } else if (type == QLatin1String("rect") || type == QLatin1String("ellipse") || type == QLatin1String("polygon")) {
            addSection(t(type == QLatin1String("rect") ? u"sectionRect" : type == QLatin1String("ellipse") ? u"sectionEllipse" : u"sectionPolygon"));
            addColour(t(u"fill"), true, fill, setFill);
            addColour(t(u"outline"), true, stroke, setStroke);
            addSlider(t(u"thickness"), 0, 20, QStringLiteral(" px"), strokeWidth, setStrokeWidth);
            if (type == QLatin1String("rect"))
                addSlider(t(u"cornerRadius"), 0, 100, QString(), [](const DrawingElement &el) { return int(el.cornerRadius); },
                          [](DrawingElement &el, int v) {
                              if (el.has(FieldCornerRadius))
                                  el.cornerRadius = v;
                          });
            if (type != QLatin1String("ellipse"))
                addDash();
        } else if (type == QLatin1String("line") || type == QLatin1String("arrow")) {
            addSection(t(type == QLatin1String("line") ? u"sectionLine" : u"sectionArrow"));
            // Unlike the shapes above, a line or arrow can't be given a transparent colour here,
            // and its thickness starts at 1 instead of 0.
            addColour(t(u"colour"), false, stroke, setStroke);
            addSlider(t(u"thickness"), 1, 20, QStringLiteral(" px"), strokeWidth, setStrokeWidth);
            addDash();
        } else if (type == QLatin1String("text")) {
            addSection(t(u"sectionText"));
            addTextControls();
        }
        addSection(t(u"blend"));
        auto *blend = new QComboBox;
        blend->setObjectName(QStringLiteral("prop_blend"));
        for (const QString &mode : kBlendModes)
            blend->addItem(m_tr.mapEntry(u"draw", u"blendModes", mode), mode);
        connect(blend, &QComboBox::activated, this, [this, blend](int i) {
            const QString mode = blend->itemData(i).toString();
            // The normal mode is stored as an empty string; the updater below turns it back into
            // "normal" to find its row.
            edit(QStringLiteral("blend"), [&mode](DrawingElement &el) { el.blendMode = mode == QLatin1String("normal") ? QString() : mode; });
        });
        const auto updateBlend = [this, blend] {
            if (const DrawingElement *el = first()) {
                const QSignalBlocker block(blend);
                blend->setCurrentIndex(std::max(0, blend->findData(el->blendMode.isEmpty() ? QStringLiteral("normal") : el->blendMode)));
            }
        };
        updateBlend();
        m_updaters.append(updateBlend);
        m_layout->addWidget(blend);
        addShadow();
        addSection(t(u"general"));
        addSlider(t(u"opacity"), 0, 100, QStringLiteral("%"), [](const DrawingElement &el) { return int(std::lround(el.opacity * 100)); },
                  [](DrawingElement &el, int v) { el.opacity = v / 100.0; });
    }
    m_layout->addSpacing(12);
    // Stands outside the branches above, so it is also built for a locked selection.
    auto *remove = panelButton(ids.size() > 1 ? dt(m_tr, u"deleteCount", {{QStringLiteral("n"), ids.size()}}) : t(u"delete"), QStringLiteral("prop_delete"));
    remove->setProperty("role", "danger");
    // The panel deletes nothing itself; it only passes the request on to whoever is connected.
    connect(remove, &QPushButton::clicked, this, &PropertiesPanel::deleteRequested);
    m_layout->addWidget(remove);
    m_layout->addStretch(1);
    // Comes last because the scroll area needs the body to have its layout already. It also takes
    // ownership of the body.
    m_scroll->setWidget(m_body);
}

} // namespace draw
