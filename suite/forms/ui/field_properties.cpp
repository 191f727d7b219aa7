/*
 * Shows an editing panel for the field selected in the store and writes each edit back to it. A
 * change in the store leads to refresh, which hides the panel, leaves its widgets alone, or calls
 * rebuild when the signature of the field differs. The handlers pass a patch to edit or type,
 * which hand it to the store for the selected field. They address options, rows and conditions by
 * index; adding or removing one changes the signature, so the widgets are replaced with fresh
 * indexes. Many patches capture locals by reference, so the store must run them before the call
 * returns.
 */
#include "field_properties.h"

#include "forms_ui_common.h"
#include "suite/forms/model/field_types.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace forms {

namespace {

// The text is set before the caller connects. The callers listen to textEdited, which ignores text
// set by code, so showing a value does not write it back.
QLineEdit *lineEdit(const QString &text, const QString &placeholder, const QString &objectName)
{
    auto *e = new QLineEdit(text);
    e->setPlaceholderText(placeholder);
    e->setObjectName(objectName);
    return e;
}

QLabel *caption(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 12px;"));
    return l;
}

// A cleared box is stored as no value rather than as an empty text, so "not set" has a single
// form.
std::optional<QString> optionalText(const QString &t) { return t.isEmpty() ? std::nullopt : std::optional<QString>(t); }

// Pairs of shown name and stored accept value. "All files" must stay first: its empty value
// becomes no accept at all through optionalText, and index 0 is what the combo box falls back to.
QList<QPair<QString, QString>> fileKinds(const frame::Translator &tr)
{
    return {{text(tr, u"allFiles"), QString()},
            {text(tr, u"images"), QStringLiteral("image/*")},
            {QStringLiteral("PDF"), QStringLiteral("application/pdf")},
            {text(tr, u"documents"), QStringLiteral(".doc,.docx,.pdf,.txt")},
            {text(tr, u"spreadsheets"), QStringLiteral(".xls,.xlsx,.csv")}};
}

// Stored key first and shown name second, the reverse of fileKinds; the loops that fill the combo
// boxes unpack each in its own order. The keys are saved in conditions, so a renamed key would no
// longer match the saved ones.
QList<QPair<QString, QString>> operators(const frame::Translator &tr)
{
    return {{QStringLiteral("equals"), text(tr, u"opEquals")},         {QStringLiteral("not_equals"), text(tr, u"opNotEquals")},
            {QStringLiteral("contains"), text(tr, u"opContains")},     {QStringLiteral("not_contains"), text(tr, u"opNotContains")},
            {QStringLiteral("is_empty"), text(tr, u"opIsEmpty")},      {QStringLiteral("is_not_empty"), text(tr, u"opIsNotEmpty")}};
}

} // namespace

FieldProperties::FieldProperties(FormsStore &store, const frame::Translator &tr, QWidget *parent) : QFrame(parent), m_store(store), m_tr(tr)
{
    setObjectName(QStringLiteral("fieldProperties"));
    setFixedWidth(320);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    // The layout that rebuild empties and refills; the scroll area around it stays.
    m_body = new QVBoxLayout(inner);
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(8);
    scroll->setWidget(inner);
    layout->addWidget(scroll);
    // Edits made in this panel come back through here too, and the signature check in refresh
    // decides whether they need new widgets.
    connect(&store, &frame::PersistedStoreBase::changed, this, &FieldProperties::refresh);
    hide();
}

void FieldProperties::setFormId(const QString &formId)
{
    m_formId = formId;
    // A real signature contains at least its three counts, so an empty one matches no field and
    // forces a rebuild at the next refresh that finds one.
    m_signature.clear();
    refresh();
}

// For changes made in one step, such as ticks, picks, and added or removed entries, and for the
// numeric bounds. The selection is read at the time of the call, not when the widgets were built.
void FieldProperties::edit(const std::function<void(FormField &)> &patch)
{
    m_store.updateField(m_formId, m_store.state().selectedFieldId, patch);
}

// Has the same target as edit, but serves text typed key by key, so that the store is not written
// for every letter.
void FieldProperties::type(const std::function<void(FormField &)> &patch)
{
    m_store.typeIntoField(m_formId, m_store.state().selectedFieldId, patch);
}

void FieldProperties::refresh()
{
    const Form *form = m_store.form(m_formId);
    // Null when the id names no form or the selection names no field in it; the panel then hides.
    const FormField *field = form ? form->field(m_store.state().selectedFieldId) : nullptr;
    setVisible(field != nullptr);
    if (!field)
        return;
    // Rebuilt when the shape of the panel changes, never while a text is typed.
    QString signature = field->id + field->type + QString::number(field->options.size()) + QString::number(field->matrixRows.size())
                      + QString::number(field->conditions.size()) + field->accept.value_or(QString());
    // Source and operator decide which value input a condition gets, so a change of either needs
    // new widgets. The value itself is left out: including it would destroy the line edit under
    // the cursor at each key.
    for (const FieldCondition &c : field->conditions)
        signature += c.fieldId + c.op;
    // A change outside the signature leaves the widgets as they are. A new control whose presence
    // depends on some other property needs that property added to the signature.
    if (signature == m_signature)
        return;
    m_signature = signature;
    rebuild();
}

// Call it from refresh, which has made sure that form and field exist; both are dereferenced here
// without a check.
void FieldProperties::rebuild()
{
    frame::clearLayout(m_body);
    // Both references point into the state of the store and serve this build alone. Handlers must
    // not keep them, and find the field again through edit or type.
    const Form &form = *m_store.form(m_formId);
    const FormField &field = *form.field(m_store.state().selectedFieldId);
    auto *top = new QHBoxLayout;
    top->addWidget(headingLabel(text(m_tr, u"properties"), 15));
    top->addStretch(1);
    auto *close = iconButton(QStringLiteral("x"), text(m_tr, u"close"), QStringLiteral("closeProperties"));
    // The panel closes by clearing the selection: refresh then finds no field and hides it.
    connect(close, &QPushButton::clicked, this, [this] { m_store.selectField(QString()); });
    top->addWidget(close);
    m_body->addLayout(top);
    // A section has just a title to edit, so it gets no tabs and the build ends here.
    if (field.isSection()) {
        m_body->addWidget(caption(text(m_tr, u"sectionTitle")));
        auto *title = lineEdit(field.label, QString(), QStringLiteral("propLabel"));
        connect(title, &QLineEdit::textEdited, this, [this](const QString &t) { type([&t](FormField &f) { f.label = t; }); });
        m_body->addWidget(title);
        m_body->addStretch(1);
        return;
    }
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("propertyTabs"));
    tabs->addTab(buildProperties(field), text(m_tr, u"properties"));
    tabs->addTab(buildConditions(field), field.conditions.isEmpty() ? text(m_tr, u"conditions")
                                                                   : text(m_tr, u"conditionsCount", {{QStringLiteral("n"), field.conditions.size()}}));
    m_body->addWidget(tabs, 1);
}

// Fills the first tab: the texts and the required tick, then the lists of options or of columns
// and rows, then the settings of the one type at hand.
QWidget *FieldProperties::buildProperties(const FormField &field)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 12, 4, 4);
    layout->setSpacing(8);
    layout->addWidget(caption(text(m_tr, u"label")));
    auto *label = lineEdit(field.label, QString(), QStringLiteral("propLabel"));
    connect(label, &QLineEdit::textEdited, this, [this](const QString &t) { type([&t](FormField &f) { f.label = t; }); });
    layout->addWidget(label);
    layout->addWidget(caption(text(m_tr, u"descriptionOptional")));
    auto *description = lineEdit(field.description.value_or(QString()), text(m_tr, u"descriptionPlaceholder"), QStringLiteral("propDescription"));
    connect(description, &QLineEdit::textEdited, this, [this](const QString &t) { type([&t](FormField &f) { f.description = optionalText(t); }); });
    layout->addWidget(description);
    // Types that have no use for a placeholder do not get the box.
    if (takesPlaceholder(field.type)) {
        layout->addWidget(caption(text(m_tr, u"placeholderOptional")));
        auto *placeholder = lineEdit(field.placeholder.value_or(QString()), text(m_tr, u"placeholderPlaceholder"), QStringLiteral("propPlaceholder"));
        connect(placeholder, &QLineEdit::textEdited, this, [this](const QString &t) { type([&t](FormField &f) { f.placeholder = optionalText(t); }); });
        layout->addWidget(placeholder);
    }
    auto *required = new QCheckBox(text(m_tr, u"required"));
    required->setObjectName(QStringLiteral("propRequired"));
    required->setChecked(field.required);
    connect(required, &QCheckBox::toggled, this, [this](bool on) { edit([on](FormField &f) { f.required = on; }); });
    layout->addWidget(required);

    // Ranking has options to edit like the choice types, but no scores, which depend on isChoice
    // alone further down.
    const bool choice = field.isChoice() || field.type == QLatin1String("ranking");
    if (choice || field.type == QLatin1String("matrix")) {
        // Matrix columns are stored in options as well, so the same loop edits them and just the
        // captions differ.
        const bool matrix = field.type == QLatin1String("matrix");
        layout->addWidget(caption(matrix ? text(m_tr, u"columns") : text(m_tr, u"options")));
        for (int i = 0; i < field.options.size(); ++i) {
            auto *row = new QHBoxLayout;
            auto *entry = lineEdit(field.options[i].label, QString(), QStringLiteral("option%1").arg(i));
            connect(entry, &QLineEdit::textEdited, this, [this, i](const QString &t) { type([&](FormField &f) { f.options[i].label = t; }); });
            row->addWidget(entry, 1);
            if (field.isChoice()) {
                row->addWidget(mutedLabel(text(m_tr, u"scoreLabel")));
                auto *score = new QDoubleSpinBox;
                // Scores are whole numbers from 0 to 1000. A missing score shows as 0, and since
                // the value is set before connecting, it stays missing until the user changes it.
                score->setRange(0, 1000);
                score->setDecimals(0);
                score->setFixedWidth(64);
                score->setValue(field.options[i].score.value_or(0));
                connect(score, &QDoubleSpinBox::valueChanged, this, [this, i](double v) { edit([&](FormField &f) { f.options[i].score = v; }); });
                row->addWidget(score);
            }
            auto *remove = iconButton(QStringLiteral("x"), text(m_tr, u"deleteOption"), QStringLiteral("removeOption%1").arg(i));
            // One option has to remain. The button shows this rule, and the patch tests it again
            // on the field as it is when the click is handled.
            remove->setEnabled(field.options.size() > 1);
            connect(remove, &QPushButton::clicked, this, [this, i] { edit([i](FormField &f) { if (f.options.size() > 1) f.options.removeAt(i); }); });
            row->addWidget(remove);
            layout->addLayout(row);
        }
        auto *add = new QPushButton(matrix ? text(m_tr, u"addColumn") : text(m_tr, u"addOption"));
        add->setObjectName(QStringLiteral("addOption"));
        connect(add, &QPushButton::clicked, this, [this] {
            // The number in the label comes from the field being patched: with three options the
            // new one is number 4. It starts with a fresh id and no score.
            edit([this](FormField &f) { f.options.append({newId(), text(m_tr, u"newOption", {{QStringLiteral("n"), f.options.size() + 1}}), std::nullopt}); });
        });
        layout->addWidget(add);
        // Rows have their own list beside the columns, with the same minimum of one.
        if (matrix) {
            layout->addWidget(caption(text(m_tr, u"rows")));
            for (int i = 0; i < field.matrixRows.size(); ++i) {
                auto *row = new QHBoxLayout;
                auto *entry = lineEdit(field.matrixRows[i].label, QString(), QStringLiteral("row%1").arg(i));
                connect(entry, &QLineEdit::textEdited, this, [this, i](const QString &t) { type([&](FormField &f) { f.matrixRows[i].label = t; }); });
                row->addWidget(entry, 1);
                auto *remove = iconButton(QStringLiteral("x"), text(m_tr, u"deleteRow"), QStringLiteral("removeRow%1").arg(i));
                remove->setEnabled(field.matrixRows.size() > 1);
                connect(remove, &QPushButton::clicked, this, [this, i] { edit([i](FormField &f) { if (f.matrixRows.size() > 1) f.matrixRows.removeAt(i); }); });
                row->addWidget(remove);
                layout->addLayout(row);
            }
            auto *addRow = new QPushButton(text(m_tr, u"addRow"));
            connect(addRow, &QPushButton::clicked, this, [this] {
                // With two rows present, the new one is labelled number 3.
                edit([this](FormField &f) { f.matrixRows.append({newId(), text(m_tr, u"newRow", {{QStringLiteral("n"), f.matrixRows.size() + 1}})}); });
            });
            layout->addWidget(addRow);
        }
    }
    auto *bounds = new QFormLayout;
    // Makes a box for an optional number; apply says where the value goes. Text that does not
    // parse, such as an empty box or a lone minus sign, passes nullopt, and each caller decides
    // what that means.
    const auto boundBox = [this](std::optional<double> value, auto apply) {
        auto *e = new QLineEdit(value ? QString::number(*value) : QString());
        e->setValidator(new QDoubleValidator(e));
        connect(e, &QLineEdit::textEdited, this, [this, apply](const QString &t) {
            bool ok = false;
            const double v = t.toDouble(&ok);
            edit([&](FormField &f) { apply(f, ok ? std::optional<double>(v) : std::nullopt); });
        });
        return e;
    };
    if (field.type == QLatin1String("scale")) {
        // A scale cannot do without its ends, so an emptied box falls back to 1 here and to 5 for
        // the maximum. Typing -5 therefore stores 1 after the minus sign and -5 after the digit.
        bounds->addRow(text(m_tr, u"min"), boundBox(field.scaleMin, [](FormField &f, std::optional<double> v) { f.scaleMin = v.value_or(1); }));
        // For a scale, max is kept equal to scaleMax, so both have to be written together.
        bounds->addRow(text(m_tr, u"max"), boundBox(field.scaleMax, [](FormField &f, std::optional<double> v) { f.scaleMax = v.value_or(5); f.max = f.scaleMax; }));
        auto *left = lineEdit(field.scaleMinLabel.value_or(QString()), text(m_tr, u"scaleMinPlaceholder"), QStringLiteral("scaleLeft"));
        auto *right = lineEdit(field.scaleMaxLabel.value_or(QString()), text(m_tr, u"scaleMaxPlaceholder"), QStringLiteral("scaleRight"));
        connect(left, &QLineEdit::textEdited, this, [this](const QString &t) { type([&t](FormField &f) { f.scaleMinLabel = optionalText(t); }); });
        connect(right, &QLineEdit::textEdited, this, [this](const QString &t) { type([&t](FormField &f) { f.scaleMaxLabel = optionalText(t); }); });
        bounds->addRow(text(m_tr, u"scaleMinLabel"), left);
        bounds->addRow(text(m_tr, u"scaleMaxLabel"), right);
    } else if (field.type == QLatin1String("number")) {
        // No value means no bound; makeFieldInput then puts its own wide limit in place.
        bounds->addRow(text(m_tr, u"min"), boundBox(field.min, [](FormField &f, std::optional<double> v) { f.min = v; }));
        bounds->addRow(text(m_tr, u"max"), boundBox(field.max, [](FormField &f, std::optional<double> v) { f.max = v; }));
    } else if (field.type == QLatin1String("rating")) {
        auto *stars = new QComboBox;
        stars->setObjectName(QStringLiteral("starCount"));
        for (int n : {3, 5, 10})
            stars->addItem(text(m_tr, u"starCountOption", {{QStringLiteral("n"), n}}), n);
        // findData gives -1 for a count that is not offered, and the max turns this into the first
        // entry. Showing it stores nothing, because activated answers to the user's picks and not
        // to setCurrentIndex.
        stars->setCurrentIndex(std::max(0, stars->findData(field.stars())));
        // The number of stars is stored in max; the property has no member of its own here.
        connect(stars, &QComboBox::activated, this, [this, stars](int i) { edit([&](FormField &f) { f.max = stars->itemData(i).toInt(); }); });
        bounds->addRow(text(m_tr, u"starCount"), stars);
    } else if (field.type == QLatin1String("file")) {
        auto *kinds = new QComboBox;
        for (const auto &[name, accept] : fileKinds(m_tr))
            kinds->addItem(name, accept);
        // A field without accept shows as "All files", the entry at index 0.
        kinds->setCurrentIndex(std::max(0, kinds->findData(field.accept.value_or(QString()))));
        connect(kinds, &QComboBox::activated, this, [this, kinds](int i) {
            // Picking "All files" gives an empty text, which optionalText stores as no accept, and
            // the file picker then sets no filter.
            edit([&](FormField &f) { f.accept = optionalText(kinds->itemData(i).toString()); });
        });
        bounds->addRow(text(m_tr, u"fileTypes"), kinds);
        auto *multiple = new QCheckBox(text(m_tr, u"multipleFiles"));
        multiple->setChecked(field.multiple.value_or(false));
        connect(multiple, &QCheckBox::toggled, this, [this](bool on) { edit([on](FormField &f) { f.multiple = on; }); });
        bounds->addRow(multiple);
    }
    // Stays empty for types that have no settings of this kind.
    layout->addLayout(bounds);
    layout->addStretch(1);
    return page;
}

// Fills the second tab with one card per condition: a source field, an operator and, where the
// operator needs one, a value.
QWidget *FieldProperties::buildConditions(const FormField &field)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 12, 4, 4);
    layout->setSpacing(8);
    const Form &form = *m_store.form(m_formId);
    QList<const FormField *> eligible;
    // A condition can look back only: a field with order 3 may depend on those with orders 0 to 2.
    // This keeps a field from being offered itself, or one that comes after it, as a source.
    // Sections are left out because they take no answer.
    for (const FormField &f : form.fields)
        if (f.order < field.order && !f.isSection())
            eligible.append(&f);
    // From two conditions on, the caption says that all of them must hold.
    layout->addWidget(caption(field.conditions.size() >= 2 ? text(m_tr, u"showIfAll")
                                                           : text(m_tr, u"showIf")));
    // Returning here also guarantees that eligible.first(), used for the add button, has an
    // element.
    if (eligible.isEmpty()) {
        layout->addWidget(mutedLabel(text(m_tr, u"noEligibleFields")));
        layout->addStretch(1);
        return page;
    }
    if (field.conditions.isEmpty())
        layout->addWidget(mutedLabel(text(m_tr, u"alwaysVisible")));
    for (int i = 0; i < field.conditions.size(); ++i) {
        // A copy is enough for filling the widgets; the handlers change the stored condition
        // through its index.
        const FieldCondition c = field.conditions[i];
        auto *box = new QFrame;
        box->setProperty("role", "card");
        auto *rows = new QVBoxLayout(box);
        auto *source = new QComboBox;
        source->setObjectName(QStringLiteral("conditionField%1").arg(i));
        // The label is shown and the id stored, so renaming the source does not break the
        // condition.
        for (const FormField *f : eligible)
            source->addItem(f->label, f->id);
        source->setCurrentIndex(std::max(0, source->findData(c.fieldId)));
        connect(source, &QComboBox::activated, this, [this, source, i](int n) {
            edit([&](FormField &f) {
                // The old value belonged to the old source, where it may have been one of the
                // options, so it is cleared together with the change.
                f.conditions[i].fieldId = source->itemData(n).toString();
                f.conditions[i].value.clear();
            });
        });
        rows->addWidget(source);
        auto *op = new QComboBox;
        for (const auto &[key, name] : operators(m_tr))
            op->addItem(name, key);
        op->setCurrentIndex(std::max(0, op->findData(c.op)));
        // Changes the operator alone. Going from equals to is_empty and back keeps the value,
        // although its input is gone in between.
        connect(op, &QComboBox::activated, this, [this, op, i](int n) { edit([&](FormField &f) { f.conditions[i].op = op->itemData(n).toString(); }); });
        rows->addWidget(op);
        // The two emptiness tests compare with nothing, so their cards get no value input. The
        // operator is part of the signature, so switching it brings the input back or removes it.
        if (c.op != QLatin1String("is_empty") && c.op != QLatin1String("is_not_empty")) {
            const FormField *target = form.field(c.fieldId);
            // A choice field offers its options, so the value matches one of its labels exactly.
            // Other types get free text, and so does a source id that names no field of the form.
            if (target && target->isChoice()) {
                auto *value = new QComboBox;
                value->addItem(text(m_tr, u"chooseValue"), QString());
                // The label serves as the stored value too, because choice inputs report labels
                // and not option ids.
                for (const FieldOption &o : target->options)
                    value->addItem(o.label, o.label);
                // A value that matches no option falls back to entry 0, the prompt, which carries
                // an empty value.
                value->setCurrentIndex(std::max(0, value->findData(c.value)));
                connect(value, &QComboBox::activated, this, [this, value, i](int n) {
                    edit([&](FormField &f) { f.conditions[i].value = value->itemData(n).toString(); });
                });
                rows->addWidget(value);
            } else {
                auto *value = lineEdit(c.value, text(m_tr, u"valuePlaceholder"), QStringLiteral("conditionValue%1").arg(i));
                // Typed text goes through type, and as the value is not in the signature, the box
                // survives each key.
                connect(value, &QLineEdit::textEdited, this, [this, i](const QString &t) { type([&](FormField &f) { f.conditions[i].value = t; }); });
                rows->addWidget(value);
            }
        }
        auto *remove = new QPushButton(text(m_tr, u"delete"));
        remove->setProperty("role", "link");
        // Unlike options and rows, conditions have no minimum; without any, the tab says that the
        // field is always visible.
        connect(remove, &QPushButton::clicked, this, [this, i] { edit([i](FormField &f) { f.conditions.removeAt(i); }); });
        rows->addWidget(remove, 0, Qt::AlignRight);
        layout->addWidget(box);
    }
    auto *add = new QPushButton(text(m_tr, u"addCondition"));
    add->setObjectName(QStringLiteral("addCondition"));
    // Copied out because the pointers in eligible serve this build only, while the click comes
    // later.
    const QString first = eligible.first()->id;
    // A new condition starts as "first eligible field equals nothing yet", and the larger count
    // makes refresh build a card for it.
    connect(add, &QPushButton::clicked, this, [this, first] { edit([&](FormField &f) { f.conditions.append({first, QStringLiteral("equals"), QString()}); }); });
    layout->addWidget(add);
    layout->addStretch(1);
    return page;
}

} // namespace forms
