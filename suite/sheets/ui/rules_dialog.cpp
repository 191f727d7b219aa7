/*
 * Edits a private copy of the conditional rules, one card per rule, and leaves the caller's list
 * alone. Each card's fields write into m_rules at the index the card was built with, and rules()
 * returns the result for the caller to use after acceptance. Because the cards hold plain indexes,
 * adding or removing a rule goes through rebuild(), which makes all cards again. Typing or picking
 * a colour changes the rule in place and keeps the cards.
 */
#include "rules_dialog.h"

#include "color_field.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace sheets {
namespace {

// The first item is the id stored in the rule, the second the translation key of its label. The
// order here is the order in the combo box, and the first entry is what the box shows for an id it
// does not find.
const std::pair<const char *, const char16_t *> kTests[] = {
    {"gt", u"ruleGt"}, {"gte", u"ruleGte"}, {"lt", u"ruleLt"}, {"lte", u"ruleLte"},
    {"eq", u"ruleEq"}, {"between", u"ruleBetween"}, {"notEmpty", u"ruleNotEmpty"}, {"empty", u"ruleEmpty"},
};

QString numberText(const std::optional<double> &n)
{
    return n ? QString::number(*n, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) : QString();
}

std::optional<double> readNumber(QString text)
{
    text = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

} // namespace

// The rules are copied, so cancelling loses only the copy. The frame is kept by reference for
// translations and must outlive the dialog.
RulesDialog::RulesDialog(frame::FrameContext &frame, const QList<ConditionalRule> &rules, const CellRange &selection,
                         QWidget *parent)
    : QDialog(parent), m_frame(frame), m_rules(rules), m_selection(selection)
{
    setObjectName(QStringLiteral("sheetsRulesDialog"));
    setWindowTitle(tr(u"conditional"));
    setMinimumWidth(640);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr(u"conditional"));
    title->setProperty("role", "heading");
    auto *subtitle = new QLabel(tr(u"rulesRange") + QLatin1Char(' ') + rangeText(selection));
    subtitle->setProperty("role", "muted");
    layout->addWidget(title);
    layout->addWidget(subtitle);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(220);
    auto *body = new QWidget;
    m_list = new QVBoxLayout(body);
    m_list->setContentsMargins(0, 4, 0, 4);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    // The parameter named frame does not get in the way here: name lookup before "::" ignores
    // variables, so this is still the namespace.
    auto *add = new QPushButton(frame::icons::icon(QStringLiteral("plus")), tr(u"ruleAdd"));
    add->setObjectName(QStringLiteral("sheetsRuleAdd"));
    connect(add, &QPushButton::clicked, this, &RulesDialog::addRule);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(add, QDialogButtonBox::ActionRole);
    buttons->addButton(frame.tr(u"common", u"cancel"), QDialogButtonBox::RejectRole);
    QPushButton *apply = buttons->addButton(tr(u"apply"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("sheetsRulesApply"));
    apply->setProperty("role", "primary");
    apply->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Comes last because it fills m_list, which has to exist by then.
    rebuild();
}

// Hides QObject::tr() inside this class, so an unqualified tr() looks the key up among the
// "sheets" translations.
QString RulesDialog::tr(const char16_t *key) const { return m_frame.tr(u"sheets", QStringView(key)); }

void RulesDialog::addRule()
{
    m_rules.append(ConditionalRule::createDefault(m_selection));
    rebuild();
}

// Makes each card anew from m_rules so that the captured indexes match the list again. Field
// contents survive because they were already written to the rules.
void RulesDialog::rebuild()
{
    frame::clearLayout(m_list);
    if (m_rules.isEmpty()) {
        auto *empty = new QLabel(tr(u"rulesEmpty"));
        empty->setObjectName(QStringLiteral("sheetsRulesEmpty"));
        empty->setProperty("role", "muted");
        empty->setAlignment(Qt::AlignCenter);
        m_list->addWidget(empty);
    }
    for (int i = 0; i < m_rules.size(); ++i)
        m_list->addWidget(ruleRow(i));
    // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
    m_list->addStretch();
}

// Builds the card for m_rules[index]. The index is captured by value in the handlers, so the card
// is valid only until the list grows, shrinks or is reordered; rebuild() must follow such a
// change.
QWidget *RulesDialog::ruleRow(int index)
{
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("sheetsRule"));
    row->setProperty("role", "card");
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(10, 8, 10, 8);
    auto *top = new QHBoxLayout;
    auto *range = new QLabel(rangeText(m_rules[index].range));
    range->setProperty("role", "muted");
    range->setMinimumWidth(56);
    auto *test = new QComboBox;
    test->setObjectName(QStringLiteral("sheetsRuleTest"));
    for (const auto &[id, key] : kTests)
        test->addItem(tr(key), QString::fromLatin1(id));
    // findData() returns -1 for an unknown id, which becomes 0 so that the box is not left blank.
    test->setCurrentIndex(std::max(0, test->findData(m_rules[index].rule)));
    auto *value = new QLineEdit(numberText(m_rules[index].value));
    value->setObjectName(QStringLiteral("sheetsRuleValue"));
    value->setPlaceholderText(tr(u"ruleValue"));
    value->setFixedWidth(90);
    auto *andLabel = new QLabel(tr(u"ruleAnd"));
    auto *value2 = new QLineEdit(numberText(m_rules[index].value2));
    value2->setObjectName(QStringLiteral("sheetsRuleValue2"));
    value2->setPlaceholderText(tr(u"ruleValue2"));
    value2->setFixedWidth(90);
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("sheetsRuleDelete"));
    remove->setIcon(frame::icons::icon(QStringLiteral("trash-2")));
    remove->setAutoRaise(true);
    remove->setToolTip(tr(u"ruleDelete"));
    top->addWidget(range);
    top->addWidget(test, 1);
    top->addWidget(value);
    top->addWidget(andLabel);
    top->addWidget(value2);
    top->addWidget(remove);

    const RuleFormat &format = m_rules[index].format;
    auto *bottom = new QHBoxLayout;
    // A rule without a colour shows white here and black for the ink, but the rule itself stays
    // unset until a colour is picked. The preview keeps the difference, drawing an unset fill as
    // transparent.
    auto *fill = new ColorField(format.bgColor.isNull() ? QStringLiteral("#ffffff") : format.bgColor);
    fill->setObjectName(QStringLiteral("sheetsRuleFill"));
    auto *ink = new ColorField(format.color.isNull() ? QStringLiteral("#000000") : format.color);
    ink->setObjectName(QStringLiteral("sheetsRuleInk"));
    auto *bold = new QCheckBox(tr(u"ruleBold"));
    bold->setObjectName(QStringLiteral("sheetsRuleBold"));
    bold->setChecked(format.bold.value_or(false));
    auto *preview = new QLabel(tr(u"rulePreview"));
    preview->setObjectName(QStringLiteral("sheetsRulePreview"));
    preview->setAlignment(Qt::AlignCenter);
    preview->setFixedSize(96, 26);
    bottom->addWidget(new QLabel(tr(u"ruleFormat")));
    bottom->addWidget(new QLabel(tr(u"ruleFill")));
    bottom->addWidget(fill);
    bottom->addWidget(new QLabel(tr(u"ruleInk")));
    bottom->addWidget(ink);
    bottom->addWidget(bold);
    bottom->addStretch();
    bottom->addWidget(preview);
    // Adding the two lines to the card's layout gives their widgets the card as parent. This has
    // to come before refresh(), because setVisible(true) on a widget without a parent would open
    // it as a window of its own.
    column->addLayout(top);
    column->addLayout(bottom);

    // Every field writes straight into the edited list; "Appliquer" hands it over whole.
    auto refresh = [this, index, value, andLabel, value2, preview] {
        const ConditionalRule &r = m_rules[index];
        // Both fields show for "between", none for "notEmpty" and "empty", and only the first for
        // the other tests. Hiding a field does not clear its number: going from "between" to "gt"
        // and back brings the second bound back.
        const bool between = r.rule == QLatin1String("between");
        const bool valued = r.rule != QLatin1String("notEmpty") && r.rule != QLatin1String("empty");
        value->setVisible(valued);
        andLabel->setVisible(between);
        value2->setVisible(between);
        preview->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: %3; border-radius: 4px; }")
                                   .arg(r.format.bgColor.isNull() ? QStringLiteral("transparent") : r.format.bgColor,
                                        r.format.color.isNull() ? QStringLiteral("palette(text)") : r.format.color,
                                        r.format.bold.value_or(false) ? QStringLiteral("700") : QStringLiteral("400")));
    };
    // The handlers are connected after the fields were given their contents, so building a card
    // writes nothing back. A number with more than 15 digits, for instance, keeps its precision
    // until someone edits the field.
    connect(test, &QComboBox::currentIndexChanged, this, [this, index, test, refresh] {
        m_rules[index].rule = test->currentData().toString();
        refresh();
    });
    // Runs at each keystroke, so a half-typed "-" leaves the rule without a value until a digit
    // follows. No refresh is needed, as neither the preview nor the visible fields depend on the
    // numbers.
    connect(value, &QLineEdit::textChanged, this, [this, index](const QString &t) { m_rules[index].value = readNumber(t); });
    connect(value2, &QLineEdit::textChanged, this, [this, index](const QString &t) { m_rules[index].value2 = readNumber(t); });
    connect(fill, &ColorField::colorChanged, this, [this, index, refresh](const QString &hex) {
        m_rules[index].format.bgColor = hex;
        refresh();
    });
    connect(ink, &ColorField::colorChanged, this, [this, index, refresh](const QString &hex) {
        m_rules[index].format.color = hex;
        refresh();
    });
    connect(bold, &QCheckBox::toggled, this, [this, index, refresh](bool on) {
        // Once toggled, bold holds an explicit true or false; unticking does not return it to
        // unset.
        m_rules[index].format.bold = on;
        refresh();
    });
    connect(remove, &QToolButton::clicked, this, [this, index] {
        // Removing rule 1 of 0, 1, 2 moves rule 2 to index 1, while its card still holds 2. The
        // rebuild puts that right.
        m_rules.removeAt(index);
        rebuild();
    });
    // The first call sets the visible fields and the preview from the rule as it was loaded.
    refresh();
    return row;
}

} // namespace sheets
