/*
 * Lists the mail rules kept in the store and offers a form for adding one. The store owns the
 * rules: the row buttons and the form call it, and its changed signal brings control back to
 * rebuild, which draws all rows anew from the current state. No widget therefore keeps a copy of a
 * rule that has to be synchronised, and rows hold a rule's id for their later calls. The form is a
 * single set of widgets that is shown, reset and hidden, and it is left alone by rebuild, so a
 * change elsewhere does not wipe what is being typed.
 */
#include "rules_editor.h"

#include "mail_ui_common.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_store.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail {

namespace {

// These words serve twice: they are stored in the rule, and they end the keys of the interface
// texts, as in "ruleField_" + "from". A new entry needs a text under the matching key. The first
// of each list is what an opened form starts with.
const QStringList kFields{QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("subject")};
const QStringList kOps{QStringLiteral("contains"), QStringLiteral("equals")};
const QStringList kActions{QStringLiteral("move"), QStringLiteral("star"), QStringLiteral("label"), QStringLiteral("markRead")};

QString quoted(const QString &value)
{
    return u'"' + value + u'"';
}

} // namespace

QString RulesEditor::conditionText(const Text &text, const MailRule &rule)
{
    // No space is put after the ruleIf text, unlike between the other parts, so that text has to
    // bring its own where the language wants one.
    return text(u"ruleIf") + text(QStringLiteral("ruleField_") + rule.field) + u' ' + text(QStringLiteral("ruleOp_") + rule.op) + u' '
           + quoted(rule.value);
}

// Turns the actions into one sentence, joined by commas. Move and label carry an id as payload,
// which is looked up to show a name; the other types are shown by their text alone.
QString RulesEditor::actionsText(const Text &text, const MailRule &rule, const MailStore &store)
{
    QStringList parts;
    for (const MailRuleAction &action : rule.actions) {
        QString part = text(QStringLiteral("ruleAction_") + action.type);
        if (action.type == QLatin1String("move")) {
            part += u' ' + quoted(folderName(text, action.payload, store.state().customFolders));
        } else if (action.type == QLatin1String("label")) {
            // Starting from the id gives the sentence something to show when the store no longer
            // has a label with that id.
            QString name = action.payload;
            for (const MailLabel &label : store.state().labels)
                if (label.id == action.payload)
                    name = label.name;
            part += u' ' + quoted(name);
        }
        parts << part;
    }
    return text(u"ruleThen") + u' ' + parts.join(QStringLiteral(", "));
}

RulesEditor::RulesEditor(const Text &text, MailStore &store, QWidget *parent) : QWidget(parent), m_text(text), m_store(store)
{
    setObjectName(QStringLiteral("rulesEditor"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);

    m_list = new QVBoxLayout;
    m_list->setSpacing(8);
    outer->addLayout(m_list);

    m_newRule = textButton(QStringLiteral("plus"), text(u"ruleNew"), QStringLiteral("newRuleButton"));
    connect(m_newRule, &QPushButton::clicked, this, [this] { showForm(true); });
    outer->addWidget(m_newRule, 0, Qt::AlignLeft);

    m_form = new QFrame;
    m_form->setObjectName(QStringLiteral("ruleForm"));
    m_form->setStyleSheet(QStringLiteral("QFrame#ruleForm { border: 1px solid palette(mid); border-radius: 8px; }"));
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(12, 12, 12, 12);
    form->setSpacing(8);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("ruleName"));
    m_name->setPlaceholderText(text(u"ruleNamePlaceholder"));
    form->addWidget(m_name);
    form->addWidget(frame::settings::fieldLabel(text(u"ruleCondition")));
    auto *condition = new QHBoxLayout;
    m_field = new QComboBox;
    m_field->setObjectName(QStringLiteral("ruleField"));
    // Each combo entry shows a translated text and carries the stored word as its data. create
    // reads the data, so the rule does not depend on the interface language.
    for (const QString &field : kFields)
        m_field->addItem(text(QStringLiteral("ruleField_") + field), field);
    m_op = new QComboBox;
    m_op->setObjectName(QStringLiteral("ruleOp"));
    for (const QString &op : kOps)
        m_op->addItem(text(QStringLiteral("ruleOp_") + op), op);
    m_value = new QLineEdit;
    m_value->setObjectName(QStringLiteral("ruleValue"));
    m_value->setPlaceholderText(text(u"ruleValuePlaceholder"));
    condition->addWidget(m_field);
    condition->addWidget(m_op);
    condition->addWidget(m_value, 1);
    form->addLayout(condition);
    form->addWidget(frame::settings::fieldLabel(text(u"ruleActionHeading")));
    auto *action = new QHBoxLayout;
    m_action = new QComboBox;
    m_action->setObjectName(QStringLiteral("ruleAction"));
    for (const QString &type : kActions)
        m_action->addItem(text(QStringLiteral("ruleAction_") + type), type);
    m_target = new QComboBox;
    m_target->setObjectName(QStringLiteral("ruleTarget"));
    action->addWidget(m_action);
    action->addWidget(m_target, 1);
    form->addLayout(action);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(text(u"cancel"));
    cancel->setObjectName(QStringLiteral("ruleCancel"));
    m_create = new QPushButton(text(u"ruleCreate"));
    m_create->setObjectName(QStringLiteral("ruleCreate"));
    // Matches the empty name and value the form begins with; updateCreate runs on later text
    // changes.
    m_create->setEnabled(false);
    buttons->addWidget(cancel);
    buttons->addWidget(m_create);
    form->addLayout(buttons);
    outer->addWidget(m_form);
    outer->addStretch(1);

    // Both texts must hold more than blanks. It listens to textChanged, which also fires for
    // clear(), so resetting the form disables the button again.
    const auto updateCreate = [this] {
        m_create->setEnabled(!m_name->text().trimmed().isEmpty() && !m_value->text().trimmed().isEmpty());
    };
    connect(m_name, &QLineEdit::textChanged, this, updateCreate);
    connect(m_value, &QLineEdit::textChanged, this, updateCreate);
    // Connected after the combo was filled, so adding the entries above does not run fillTargets;
    // showForm calls it when the form opens.
    connect(m_action, &QComboBox::currentIndexChanged, this, &RulesEditor::fillTargets);
    connect(cancel, &QPushButton::clicked, this, [this] { showForm(false); });
    connect(m_create, &QPushButton::clicked, this, &RulesEditor::create);
    // Any change to the store redraws the rows, whether it came from this editor or from
    // elsewhere.
    connect(&m_store, &frame::PersistedStoreBase::changed, this, &RulesEditor::rebuild);

    // The form starts hidden, and the first rebuild is called by hand because no change signal has
    // arrived yet.
    showForm(false);
    rebuild();
}

// Refills the second combo to suit the chosen action: folders for move, labels for label, nothing
// for the rest. Names are shown and ids are kept as data.
void RulesEditor::fillTargets()
{
    const QString type = m_action->currentData().toString();
    m_target->clear();
    if (type == QLatin1String("move")) {
        // Starred is left out as a destination; starring is an action of its own in kActions.
        for (const QString &folder : mailfolders::systemFolders())
            if (folder != mailfolders::starred)
                m_target->addItem(folderName(m_text, folder, {}), folder);
        for (const MailFolder &folder : m_store.state().customFolders)
            m_target->addItem(folder.name, folder.id);
    } else if (type == QLatin1String("label")) {
        for (const MailLabel &label : m_store.state().labels)
            m_target->addItem(label.name, label.id);
    }
    // Actions without a target leave the combo empty, and it is then hidden rather than shown
    // blank.
    m_target->setVisible(m_target->count() > 0);
    m_target->setCurrentIndex(m_target->count() > 0 ? 0 : -1);
}

// Switches between the form and the button that opens it, so exactly one of the two is shown.
// Fields are reset on opening, which means a cancelled entry does not reappear.
void RulesEditor::showForm(bool shown)
{
    if (shown) {
        m_name->clear();
        m_value->clear();
        m_field->setCurrentIndex(0);
        m_op->setCurrentIndex(0);
        m_action->setCurrentIndex(0);
        // Called directly because setCurrentIndex(0) emits nothing when the index is already 0.
        // Without it, a reopened form could offer folders that have been renamed or deleted since.
        fillTargets();
    }
    m_form->setVisible(shown);
    m_newRule->setVisible(!shown);
    if (shown)
        m_name->setFocus();
}

void RulesEditor::create()
{
    // A disabled button sends no clicks, so this guards calls that arrive by another way and keeps
    // a blank name or value out of the store.
    if (!m_create->isEnabled())
        return;
    MailRule rule;
    rule.name = m_name->text().trimmed();
    rule.field = m_field->currentData().toString();
    rule.op = m_op->currentData().toString();
    rule.value = m_value->text().trimmed();
    const QString type = m_action->currentData().toString();
    const bool hasTarget = type == QLatin1String("move") || type == QLatin1String("label");
    // A rule can hold several actions, but the form makes one. Moving to a folder with id "f1"
    // gives {"move", "f1"}, while starring gives {"star", ""}.
    rule.actions = {{type, hasTarget ? m_target->currentData().toString() : QString()}};
    m_store.createRule(rule);
    showForm(false);
}

// Swaps the rule with the one at distance by, which the row buttons pass as -1 or 1. An unknown
// id, or a step past either end, leaves the order as it was.
void RulesEditor::moveRule(const QString &id, int by)
{
    m_store.update([&](MailState &state) {
        for (qsizetype i = 0; i < state.rules.size(); ++i) {
            const qsizetype to = i + by;
            if (state.rules.at(i).id == id && to >= 0 && to < state.rules.size()) {
                state.rules.swapItemsAt(i, to);
                // Stopping after the swap is essential when moving down, as the loop would meet
                // the same rule again at its new place. Moving A by 1 in A, B, C gives B, A, C;
                // going on would swap it once more to B, C, A.
                return;
            }
        }
    });
}

void RulesEditor::rebuild()
{
    frame::clearLayout(m_list);
    const QList<MailRule> &rules = m_store.state().rules;
    if (rules.isEmpty()) {
        // The label mixes its own tags with translated texts, so the texts are escaped to keep a
        // "<" or "&" in them from being read as markup.
        auto *empty = new QLabel(QStringLiteral("<b>") + m_text(u"rulesEmpty").toHtmlEscaped() + QStringLiteral("</b><br>") + m_text(u"rulesEmptyHint").toHtmlEscaped());
        empty->setObjectName(QStringLiteral("rulesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("color: palette(placeholder-text); padding: 16px;"));
        m_list->addWidget(empty);
        return;
    }
    for (qsizetype i = 0; i < rules.size(); ++i) {
        const MailRule &rule = rules.at(i);
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("ruleRow"));
        row->setProperty("ruleId", rule.id);
        row->setStyleSheet(QStringLiteral("QFrame#ruleRow { border: 1px solid palette(mid); border-radius: 8px; }"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 8, 8, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto *name = new QLabel(rule.name);
        name->setObjectName(QStringLiteral("ruleRowName"));
        name->setStyleSheet(QStringLiteral("font-weight: 600;"));
        auto *condition = new QLabel(conditionText(m_text, rule));
        condition->setObjectName(QStringLiteral("ruleRowCondition"));
        auto *actions = new QLabel(actionsText(m_text, rule, m_store));
        actions->setObjectName(QStringLiteral("ruleRowActions"));
        for (QLabel *label : {condition, actions}) {
            label->setStyleSheet(QStringLiteral("color: palette(placeholder-text); font-size: 12px;"));
            label->setWordWrap(true);
        }
        texts->addWidget(name);
        texts->addWidget(condition);
        texts->addWidget(actions);
        line->addLayout(texts, 1);
        // The click handlers take a copy of the id. The rule itself is a reference into the
        // store's list, which may have changed by the time a button is pressed.
        const QString id = rule.id;
        auto *up = iconButton(QStringLiteral("chevron-up"), m_text(u"ruleUp"), QStringLiteral("ruleUp"));
        // The first row cannot go up and the last cannot go down; a single rule has both arrows
        // disabled.
        up->setEnabled(i > 0);
        connect(up, &QToolButton::clicked, this, [this, id] { moveRule(id, -1); });
        auto *down = iconButton(QStringLiteral("chevron-down"), m_text(u"ruleDown"), QStringLiteral("ruleDown"));
        down->setEnabled(i + 1 < rules.size());
        connect(down, &QToolButton::clicked, this, [this, id] { moveRule(id, 1); });
        auto *toggle = new frame::ToggleSwitch;
        toggle->setObjectName(QStringLiteral("ruleSwitch"));
        toggle->setChecked(rule.enabled);
        // clicked reports the user's action, whereas toggled would also fire when code calls
        // setChecked.
        connect(toggle, &QAbstractButton::clicked, this, [this, id] { m_store.toggleRule(id); });
        auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"ruleDelete"), QStringLiteral("ruleDelete"));
        connect(remove, &QToolButton::clicked, this, [this, id] { m_store.deleteRule(id); });
        // The list type is spelled out because the pointers have different classes, from which the
        // loop could not deduce a common one.
        for (QWidget *w : std::initializer_list<QWidget *>{up, down, toggle, remove})
            line->addWidget(w);
        m_list->addWidget(row);
    }
}

// A window around the editor with no save or cancel step of its own, since the editor writes to
// the store at once. The store is held by reference and must outlive the dialog.
RulesDialog::RulesDialog(const Text &text, MailStore &store, QWidget *parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("mailRulesDialog"));
    setWindowTitle(text(u"rulesTitle"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 18);
    auto *title = new QLabel(text(u"rulesTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    layout->addWidget(title);
    layout->addWidget(new RulesEditor(text, store));
    resize(560, 480);
}

} // namespace mail
