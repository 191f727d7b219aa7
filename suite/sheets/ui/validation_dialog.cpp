/*
 * Edits one validation rule as a form: a type chosen by button, with the fields that belong to
 * that type shown below it. Every change of type or of the list text goes through refresh(), which
 * shows or hides the parts and redraws the value chips. rule() builds the result from the widgets
 * when the caller asks, and uses m_current only to carry over the extra data of the rule being
 * edited. The index into kTypes doubles as the button id, which ties the constructor,
 * chooseType(), refresh() and rule() together.
 */
#include "validation_dialog.h"

#include "dialog_parts.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace sheets {
namespace {

// The position is the button id, and the numbers 1 and 2 are tested directly in refresh() and
// rule(). Reordering this table means changing those tests and typeKeys as well.
const char *const kTypes[] = {"", "list", "number", "text"};

// Splits on commas and drops blank parts: "a, ,b," gives "a" and "b". Duplicates and order are
// kept. A value cannot itself contain a comma, since there is no quoting.
QStringList listValues(const QString &text)
{
    QStringList values;
    for (const QString &part : text.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty())
            values.append(part.trimmed());
    return values;
}

std::optional<double> limit(const QLineEdit *field)
{
    QString text = field->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

// The inverse of limit(): 1.5 becomes "1,5" and no limit becomes an empty field. Fifteen
// significant digits hide binary rounding noise, so 0.1 + 0.2 shows as "0,3".
QString limitText(const std::optional<double> &n)
{
    return n ? QString::number(*n, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) : QString();
}

} // namespace

ValidationDialog::ValidationDialog(frame::FrameContext &frame, const QString &address,
                                   const std::optional<CellValidation> &current, QWidget *parent)
    : QDialog(parent), m_current(current)
{
    auto tr = [&frame](const char16_t *key) { return frame.tr(u"sheets", QStringView(key)); };
    setObjectName(QStringLiteral("sheetsValidationDialog"));
    setWindowTitle(tr(u"validation"));
    setMinimumWidth(440);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr(u"validation"));
    title->setProperty("role", "heading");
    auto *subtitle = new QLabel(tr(u"validationCell") + QLatin1Char(' ') + address);
    subtitle->setProperty("role", "muted");
    layout->addWidget(title);
    layout->addWidget(subtitle);

    auto *typeRow = new QHBoxLayout;
    m_types = new QButtonGroup(this);
    // Same order as kTypes, because both are indexed by i in the loop.
    const char16_t *typeKeys[] = {u"validationNone", u"validationList", u"validationNumber", u"validationText"};
    for (int i = 0; i < 4; ++i)
        choiceButton(tr(typeKeys[i]), QStringLiteral("sheetsValidationType_") + QString::fromLatin1(*kTypes[i] ? kTypes[i] : "none"),
                     m_types, i, typeRow);
    layout->addLayout(typeRow);
    // idClicked fires for clicks only, not for setChecked(), which is why chooseType() calls
    // refresh() itself.
    connect(m_types, &QButtonGroup::idClicked, this, &ValidationDialog::refresh);

    m_listPart = new QWidget;
    auto *listLayout = new QVBoxLayout(m_listPart);
    listLayout->setContentsMargins(0, 6, 0, 0);
    listLayout->addWidget(fieldTitle(tr(u"validationValues"), tr(u"validationValuesHint")));
    // The stored list is joined with ", " and listValues() trims the parts, so an untouched field
    // gives back the same values.
    m_values = new QLineEdit(current && current->isList() ? current->list.join(QStringLiteral(", ")) : QString());
    m_values->setObjectName(QStringLiteral("sheetsValidationValues"));
    m_values->setPlaceholderText(tr(u"validationValuesPlaceholder"));
    listLayout->addWidget(m_values);
    m_chips = new QHBoxLayout;
    m_chips->setSpacing(4);
    listLayout->addLayout(m_chips);
    connect(m_values, &QLineEdit::textChanged, this, &ValidationDialog::refresh);
    layout->addWidget(m_listPart);

    m_numberPart = new QWidget;
    auto *numbers = new QGridLayout(m_numberPart);
    numbers->setContentsMargins(0, 6, 0, 0);
    m_min = new QLineEdit(current && current->isNumber() ? limitText(current->min) : QString());
    m_min->setObjectName(QStringLiteral("sheetsValidationMin"));
    m_max = new QLineEdit(current && current->isNumber() ? limitText(current->max) : QString());
    m_max->setObjectName(QStringLiteral("sheetsValidationMax"));
    for (QLineEdit *field : {m_min, m_max})
        field->setPlaceholderText(tr(u"validationUnlimited"));
    numbers->addWidget(fieldTitle(tr(u"validationMin")), 0, 0);
    numbers->addWidget(fieldTitle(tr(u"validationMax")), 0, 1);
    numbers->addWidget(m_min, 1, 0);
    numbers->addWidget(m_max, 1, 1);
    layout->addWidget(m_numberPart);

    m_messagePart = new QWidget;
    auto *messageLayout = new QVBoxLayout(m_messagePart);
    messageLayout->setContentsMargins(0, 6, 0, 0);
    messageLayout->addWidget(fieldTitle(tr(u"validationMessage"), tr(u"validationOptional")));
    m_message = new QLineEdit(current ? current->message : QString());
    m_message->setObjectName(QStringLiteral("sheetsValidationMessage"));
    m_message->setPlaceholderText(tr(u"validationMessagePlaceholder"));
    messageLayout->addWidget(m_message);
    layout->addWidget(m_messagePart);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox;
    // Removal is offered only when the cell already has a rule.
    if (current) {
        QPushButton *remove = buttons->addButton(tr(u"validationRemove"), QDialogButtonBox::DestructiveRole);
        remove->setObjectName(QStringLiteral("sheetsValidationRemove"));
        remove->setProperty("role", "danger");
        // A button with DestructiveRole triggers neither accepted nor rejected on the box, so it
        // needs its own connection. Clearing the type before accept() lets the caller handle
        // removal like any other result, through rule().
        connect(remove, &QPushButton::clicked, this, [this] {
            chooseType(QString());
            accept();
        });
    }
    buttons->addButton(frame.tr(u"common", u"cancel"), QDialogButtonBox::RejectRole);
    QPushButton *apply = buttons->addButton(tr(u"apply"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("sheetsValidationApply"));
    apply->setProperty("role", "primary");
    apply->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Must come last: refresh() touches all three parts and the chips, and the parts need their
    // parent before setVisible(), or they would open as separate windows.
    chooseType(current ? current->type : QString());
}

// Checks the button whose type matches, then brings the form in line with it. An unknown type
// leaves an earlier choice in place.
void ValidationDialog::chooseType(const QString &type)
{
    for (int i = 0; i < 4; ++i)
        if (type == QLatin1String(kTypes[i]))
            m_types->button(i)->setChecked(true);
    // On the first call nothing is checked yet, so a type this dialog does not know falls back to
    // the first button.
    if (!m_types->checkedButton())
        m_types->button(0)->setChecked(true);
    refresh();
}

void ValidationDialog::refresh()
{
    const int type = m_types->checkedId();
    m_listPart->setVisible(type == 1);
    m_numberPart->setVisible(type == 2);
    // The message applies to every type except the first, so it keeps its text when the user
    // switches between the others.
    m_messagePart->setVisible(type > 0);
    // The chips are rebuilt from scratch on each change. Clearing also takes out the stretch,
    // which is added again after the last chip to keep them to the left.
    frame::clearLayout(m_chips);
    for (const QString &value : listValues(m_values->text())) {
        auto *chip = new QLabel(value);
        chip->setObjectName(QStringLiteral("sheetsValidationChip"));
        chip->setStyleSheet(QStringLiteral("QLabel { background: #dbeafe; color: #1e40af; border-radius: 9px; padding: 2px 8px; }"));
        m_chips->addWidget(chip);
    }
    m_chips->addStretch();
    adjustSize();
}

std::optional<CellValidation> ValidationDialog::rule() const
{
    const int type = m_types->checkedId();
    // Covers both the first button and the -1 of an empty selection, so kTypes is not indexed with
    // a negative number below.
    if (type <= 0)
        return std::nullopt;
    CellValidation rule;
    // Extra data belongs to the type it was stored with: editing a list rule as a list keeps it,
    // turning that rule into a number rule drops it.
    if (m_current && m_current->type == QLatin1String(kTypes[type]))
        rule.extra = m_current->extra;
    rule.type = QLatin1String(kTypes[type]);
    // Only the fields of the chosen type are copied. Text left in the hidden parts does not reach
    // the rule.
    if (type == 1)
        rule.list = listValues(m_values->text());
    if (type == 2) {
        rule.min = limit(m_min);
        rule.max = limit(m_max);
    }
    if (!m_message->text().trimmed().isEmpty())
        rule.message = m_message->text().trimmed();
    return rule;
}

} // namespace sheets
