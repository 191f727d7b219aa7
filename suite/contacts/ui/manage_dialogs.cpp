/*
 * Builds two dialogs that work directly on the contacts store. One lists likely duplicate pairs
 * and lets the user choose, field by field, which side to keep before merging; after each merge or
 * ignore the whole list is computed again from the store. The other edits a list of filter
 * conditions and stores it as a smart filter, with its row widgets acting as mere editors of that
 * list. Both schedule their rebuilds through the event loop when triggered from a row or card,
 * because rebuilding discards the widget that sent the signal.
 */
#include "manage_dialogs.h"

#include "contacts_ui_common.h"
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace contacts {

namespace {

// Removes the layout first, since a widget accepts a new one only when it has none, and then
// deletes the direct children at once. Because the deletion is immediate, it must not run inside a
// signal handler of one of those children.
void clearWidget(QWidget *w)
{
    delete w->layout();
    qDeleteAll(w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

// The scroll area takes ownership of the content. Making it resizable lets the content follow the
// width of the viewport and grow in height as its layout needs.
QScrollArea *scrolling(QWidget *content, int height)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->setMinimumHeight(height);
    return scroll;
}

// Maps a field to the key of its label text. A value outside the listed ones yields an empty key,
// not a null pointer.
const char16_t *fieldLabelKey(ContactField f)
{
    switch (f) {
    case ContactField::FirstName: return u"mFirstName";
    case ContactField::LastName: return u"mLastName";
    case ContactField::Email: return u"mEmail";
    case ContactField::EmailAlt: return u"mEmail2";
    case ContactField::Phone: return u"mPhone";
    case ContactField::PhoneAlt: return u"mPhone2";
    case ContactField::Company: return u"mCompany";
    case ContactField::JobTitle: return u"mJobTitle";
    case ContactField::Website: return u"mWebsite";
    case ContactField::Address: return u"mAddress";
    case ContactField::Birthday: return u"mBirthday";
    case ContactField::Notes: return u"mNotes";
    case ContactField::Linkedin: return u"mLinkedin";
    case ContactField::Twitter: return u"mTwitter";
    }
    return u"";
}

// Lets a lambda act as an event filter for key presses. If the function returns true the key is
// swallowed and the watched widget does not see it; false lets it through. The cast to QKeyEvent
// is valid only because the event type is tested first.
class KeyFilter : public QObject
{
public:
    KeyFilter(std::function<bool(int)> onKey, QObject *parent) : QObject(parent), m_fn(std::move(onKey)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && m_fn(static_cast<QKeyEvent *>(event)->key());
    }

private:
    std::function<bool(int)> m_fn;
};

} // namespace

// The list widget is placed in the scroll area once; rebuild only replaces what is inside it.
DuplicatesDialog::DuplicatesDialog(ContactsStore &store, const Text &text, QWidget *parent)
    : ContactsDialog(QStringLiteral("duplicatesDialog"), text(u"duplicatesTitle"), parent), m_store(store), m_text(text)
{
    setMinimumWidth(640);
    m_list = new QWidget;
    body()->addWidget(scrolling(m_list, 420), 1);
    rebuild();
}

// Searches the store for duplicates again on each call instead of patching the list, since a merge
// can make other pairs vanish or change. Pairs the user has ignored are filtered out before the
// count goes into the title.
void DuplicatesDialog::rebuild()
{
    clearWidget(m_list);
    auto *v = new QVBoxLayout(m_list);
    v->setSpacing(12);
    QList<contacts::DuplicatePair> open;
    // An ignored pair is remembered by its two ids in order, so ids a1 and b2 give the key
    // "a1|b2". The key built for the ignore button below must keep this same format, or ignored
    // pairs would come back.
    for (const contacts::DuplicatePair &pair : contacts::findDuplicates(m_store.state().contacts))
        if (!m_ignored.contains(pair.firstId + u'|' + pair.secondId))
            open.append(pair);
    setTitle(m_text(u"duplicatesTitle") + QStringLiteral(" (%1)").arg(open.size()));
    if (open.isEmpty()) {
        // Tells a list that the user has worked through, by merging or ignoring, from one that was
        // empty from the start.
        auto *none = label(m_handled > 0 || !m_ignored.isEmpty() ? m_text(u"allHandled") : m_text(u"noDuplicate"),
                           "muted");
        none->setObjectName(QStringLiteral("duplicatesNone"));
        none->setAlignment(Qt::AlignCenter);
        v->addStretch();
        v->addWidget(none);
        v->addStretch();
        return;
    }
    for (const contacts::DuplicatePair &pair : open) {
        // These pointers lead into the store's state, so they are used only while this pass builds
        // the card. Handlers that run later must not capture them.
        const Contact *a = m_store.state().contact(pair.firstId);
        const Contact *b = m_store.state().contact(pair.secondId);
        if (!a || !b)
            continue;
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("pair"));
        card->setProperty("role", "card");
        auto *c = new QVBoxLayout(card);
        auto *head = new QHBoxLayout;
        for (const Contact *side : {a, b}) {
            auto *av = new QLabel;
            av->setPixmap(avatar(*side, 30));
            head->addWidget(av);
            auto *who = label(contacts::displayName(*side) + u'\n' + side->email);
            head->addWidget(who, 1);
        }
        c->addLayout(head);
        // A reason other than same email or same name is labelled as last name and company.
        const QString reason = pair.reason == contacts::DuplicateReason::SameEmail ? m_text(u"reasonEmail")
                               : pair.reason == contacts::DuplicateReason::SameName ? m_text(u"reasonName")
                                                                                     : m_text(u"reasonLastCompany");
        auto *badge = label((pair.highConfidence() ? m_text(u"highConfidence") : m_text(u"mediumConfidence"))
                                + QStringLiteral(" · ") + reason,
                            pair.highConfidence() ? "danger" : "warning");
        badge->setObjectName(QStringLiteral("pairReason"));
        c->addWidget(badge);

        // The choices for this card, true meaning the left contact's value. The map is shared
        // between the side buttons and the merge button, and it is freed when the last handler
        // holding it goes away with the card.
        auto picks = std::make_shared<QMap<ContactField, bool>>();
        const QList<ContactField> differing = contacts::differingFields(*a, *b);
        // Contacts that do not differ can still be merged; the map of choices then stays empty.
        if (differing.isEmpty())
            c->addWidget(label(m_text(u"noDifference"), "muted"));
        for (const ContactField f : differing) {
            const QString left = a->field(f).trimmed(), right = b->field(f).trimmed();
            // The left value is preselected unless it is blank. With left "" and right "555" the
            // entry is false, so the right side starts chosen; if both have text, left wins until
            // the user clicks.
            picks->insert(f, !left.isEmpty());
            auto *row = new QHBoxLayout;
            auto *name = label(m_text(fieldLabelKey(f)), "muted");
            name->setFixedWidth(90);
            row->addWidget(name);
            auto *l = new QPushButton(left.isEmpty() ? m_text(u"empty") : left);
            auto *r = new QPushButton(right.isEmpty() ? m_text(u"empty") : right);
            for (QPushButton *side : {l, r}) {
                side->setCheckable(true);
                side->setProperty("role", "pick");
                row->addWidget(side, 1);
            }
            l->setChecked(picks->value(f));
            r->setChecked(!picks->value(f));
            // Both buttons are set explicitly because a click toggles a checkable button. Clicking
            // the side that is already chosen would otherwise uncheck it and leave neither marked.
            connect(l, &QPushButton::clicked, this, [picks, f, l, r] {
                picks->insert(f, true);
                l->setChecked(true);
                r->setChecked(false);
            });
            connect(r, &QPushButton::clicked, this, [picks, f, l, r] {
                picks->insert(f, false);
                l->setChecked(false);
                r->setChecked(true);
            });
            c->addLayout(row);
        }
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        auto *ignore = new QPushButton(m_text(u"ignore"));
        ignore->setObjectName(QStringLiteral("pairIgnore"));
        auto *merge = new QPushButton(m_text(u"merge"));
        merge->setObjectName(QStringLiteral("pairMerge"));
        merge->setProperty("role", "primary");
        buttons->addWidget(ignore);
        buttons->addWidget(merge);
        c->addLayout(buttons);
        const QString key = pair.firstId + u'|' + pair.secondId;
        connect(ignore, &QPushButton::clicked, this, [this, key] {
            m_ignored.insert(key);
            // Queued, because rebuild deletes the card that holds this very button; by the time it
            // runs, the click has been fully handled.
            QMetaObject::invokeMethod(this, &DuplicatesDialog::rebuild, Qt::QueuedConnection);
        });
        // Both contacts are copied into the handler, so the merge works with the values shown on
        // the card and does not depend on pointers into the store. The choices are read at click
        // time, through the shared map.
        connect(merge, &QPushButton::clicked, this, [this, first = *a, second = *b, picks] {
            m_store.mergeContacts(first.id, second.id, contacts::mergedFields(first, second, *picks));
            // Counted so that an empty list afterwards reads as handled rather than as having had
            // no duplicates.
            ++m_handled;
            QMetaObject::invokeMethod(this, &DuplicatesDialog::rebuild, Qt::QueuedConnection);
        });
        v->addWidget(card);
    }
    v->addStretch();
}

// m_conditions is the real state of this dialog; the rows are rebuilt from it and write their
// edits back into it. Applying and saving both create a smart filter from that list, the
// difference being who supplies the name.
SmartViewDialog::SmartViewDialog(ContactsStore &store, const Text &text, QWidget *parent)
    : ContactsDialog(QStringLiteral("smartViewDialog"), text(u"advancedFilter"), parent), m_store(store), m_text(text)
{
    setMinimumWidth(600);
    // Starts with one ready-made condition, so the user sees an editable row at once and Apply is
    // enabled.
    m_conditions = {FilterCondition::defaultFor(QStringLiteral("hasPhone"), {}, QDate::currentDate())};
    auto *intro = label(text(u"filterIntro"), "muted");
    intro->setWordWrap(true);
    body()->addWidget(intro);
    auto *rows = new QWidget;
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    body()->addWidget(rows);
    auto *add = textButton(QStringLiteral("plus"), text(u"addCondition"));
    add->setObjectName(QStringLiteral("addCondition"));
    add->setProperty("role", "link");
    connect(add, &QPushButton::clicked, this, [this] {
        m_conditions.append(FilterCondition::defaultFor(QStringLiteral("hasPhone"), {}, QDate::currentDate()));
        rebuildRows();
    });
    body()->addWidget(add, 0, Qt::AlignLeft);

    m_saveForm = new QWidget;
    auto *form = new QHBoxLayout(m_saveForm);
    form->setContentsMargins(0, 0, 0, 0);
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("viewName"));
    name->setPlaceholderText(text(u"viewNamePlaceholder"));
    auto *save = new QPushButton(text(u"save"));
    save->setObjectName(QStringLiteral("viewSave"));
    form->addWidget(name, 1);
    form->addWidget(save);
    m_saveForm->hide();
    body()->addWidget(m_saveForm);
    // Shared by the save button and the Return key. A blank name or an empty condition list makes
    // it do nothing, and the dialog stays open.
    auto saveView = [this, name] {
        if (name->text().trimmed().isEmpty() || m_conditions.isEmpty())
            return;
        m_store.createSmartFilter(name->text(), m_conditions);
        accept();
    };
    connect(save, &QPushButton::clicked, this, saveView);
    connect(name, &QLineEdit::returnPressed, this, saveView);
    // Escape in the name field closes only the small form. Without the filter the key would travel
    // on to the dialog, and QDialog treats Escape as reject, which would lose the conditions.
    // Other keys return false, so typing works as usual. The filter belongs to the line edit and
    // is deleted with it.
    name->installEventFilter(new KeyFilter(
        [this](int key) {
            if (key != Qt::Key_Escape)
                return false;
            m_saveForm->hide();
            return true;
        },
        name));

    auto *buttons = new QHBoxLayout;
    auto *saveAs = new QPushButton(text(u"saveAsView"));
    saveAs->setObjectName(QStringLiteral("saveAsView"));
    // Only reveals the form and puts the cursor in it; nothing is stored until saveView runs.
    connect(saveAs, &QPushButton::clicked, this, [this, name] {
        m_saveForm->show();
        name->setFocus();
    });
    auto *cancel = new QPushButton(text(u"cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_apply = new QPushButton(text(u"apply"));
    m_apply->setObjectName(QStringLiteral("applyFilter"));
    m_apply->setProperty("role", "primary");
    connect(m_apply, &QPushButton::clicked, this, [this] {
        // The filter is named after the current time, so applying at five past two in the
        // afternoon puts 14:05 into the name.
        m_store.createSmartFilter(m_text(u"filterName", {{QStringLiteral("time"), QTime::currentTime().toString(QStringLiteral("HH:mm"))}}),
                                  m_conditions);
        accept();
    });
    buttons->addWidget(saveAs);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_apply);
    body()->addLayout(buttons);
    // Has to come last, because rebuildRows fills m_rows and also sets the enabled state of
    // m_apply.
    rebuildRows();
}

// Throws away all rows and creates one for each condition. The handlers in a row hold the index of
// their condition, so every insertion, removal or change of field must be followed by a full
// rebuild. After removing index 1 of 3, the former index 2 becomes 1, and its old handlers would
// point past the end.
void SmartViewDialog::rebuildRows()
{
    // A layout item does not own its widget, so both are disposed of: the item at once, the widget
    // later through the event loop.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // The two arrays run in parallel, and the loop below uses their length of 7. A new field needs
    // an entry at the same position in both, a higher loop bound and its own branch in
    // valueEditor.
    static const char *fields[] = {"hasPhone", "hasCompany", "starred", "source", "tag", "group", "createdAt"};
    static const char16_t *labels[] = {u"cHasPhone", u"cHasCompany", u"cStarred", u"cSource",
                                       u"cTag",      u"cGroup",      u"cCreatedAt"};
    for (int i = 0; i < m_conditions.size(); ++i) {
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("condition"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto *field = new QComboBox;
        field->setObjectName(QStringLiteral("conditionField"));
        for (int k = 0; k < 7; ++k) {
            field->addItem(m_text(labels[k]), QLatin1String(fields[k]));
            // The current field is selected before the signal is connected, so building the row
            // does not reset its condition.
            if (m_conditions[i].field == QLatin1String(fields[k]))
                field->setCurrentIndex(k);
        }
        connect(field, &QComboBox::currentIndexChanged, this, [this, i, field] {
            const QString firstGroup = m_store.state().groups.isEmpty() ? QString() : m_store.state().groups.first().id;
            // Replaces the whole condition, because the operator and value of the old field have
            // no meaning for the new one. The first group's id is passed as a starting value and
            // is empty if there are no groups.
            m_conditions[i] = FilterCondition::defaultFor(field->currentData().toString(), firstGroup, QDate::currentDate());
            // Queued for the same reason as the removal below: the combo box that is sending this
            // signal belongs to a row that is about to be replaced.
            QMetaObject::invokeMethod(this, &SmartViewDialog::rebuildRows, Qt::QueuedConnection);
        });
        h->addWidget(field);
        h->addWidget(valueEditor(i), 1);
        auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"delete"));
        remove->setObjectName(QStringLiteral("conditionRemove"));
        connect(remove, &QToolButton::clicked, this, [this, i] {
            m_conditions.removeAt(i);
            QMetaObject::invokeMethod(this, &SmartViewDialog::rebuildRows, Qt::QueuedConnection);
        });
        h->addWidget(remove);
        m_rows->addWidget(row);
    }
    // Without conditions there is nothing to apply; saveView makes the same check for itself.
    m_apply->setEnabled(!m_conditions.isEmpty());
}

// Builds the operator and value widgets that suit the field of condition i. Changes made in them
// go straight into m_conditions without a rebuild, so a text field keeps its focus and cursor
// while the user types.
QWidget *SmartViewDialog::valueEditor(int i)
{
    // This reference is good only during the build, as appending or removing conditions may move
    // the list's elements. The handlers therefore capture the index and look the condition up
    // again.
    FilterCondition &cond = m_conditions[i];
    auto *box = new QWidget;
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    // Adds a combo box bound to either the operator or the value of the condition. The JSON value
    // travels through the item data as a variant and back, so a boolean stays a boolean and is not
    // turned into text. The stored choice is selected before connecting, so setting up does not
    // write to the condition.
    auto choice = [this, h, i](const QList<QPair<QString, QJsonValue>> &options, bool isOperator) {
        auto *combo = new QComboBox;
        const FilterCondition &c = m_conditions[i];
        for (const auto &[title, value] : options) {
            combo->addItem(title, value.toVariant());
            if ((isOperator ? QJsonValue(c.op) : c.value) == value)
                combo->setCurrentIndex(combo->count() - 1);
        }
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i, combo, isOperator] {
            const QJsonValue v = QJsonValue::fromVariant(combo->currentData());
            if (isOperator)
                m_conditions[i].op = v.toString();
            else
                m_conditions[i].value = v;
        });
        h->addWidget(combo);
        return combo;
    };
    const QString &f = cond.field;
    // Yes-or-no fields store a boolean as their value and leave the operator alone.
    if (f == QLatin1String("hasPhone") || f == QLatin1String("hasCompany")) {
        choice({{m_text(u"yes"), true}, {m_text(u"no"), false}}, false);
    } else if (f == QLatin1String("starred")) {
        choice({{m_text(u"isStarred"), true}, {m_text(u"notStarred"), false}}, false);
    } else if (f == QLatin1String("source")) {
        choice({{m_text(u"manual"), QStringLiteral("manual")}, {m_text(u"fromMail"), QStringLiteral("mail")}}, false);
    } else if (f == QLatin1String("tag")) {
        // Here the combo sets the operator, has or hasNot, while the line edit supplies the value.
        // The tag is stored trimmed, so " vip " becomes "vip" in the condition while the text in
        // the field stays as typed.
        choice({{m_text(u"hasTag"), QStringLiteral("has")}, {m_text(u"hasNotTag"), QStringLiteral("hasNot")}}, true);
        auto *tag = new QLineEdit(cond.value.toString());
        tag->setPlaceholderText(m_text(u"tagValue"));
        connect(tag, &QLineEdit::textChanged, this, [this, i](const QString &t) { m_conditions[i].value = t.trimmed(); });
        h->addWidget(tag, 1);
    } else if (f == QLatin1String("group")) {
        // Two combos are used: the first sets the operator, the second the value. The second shows
        // group names but stores ids, so two groups with the same name remain distinct.
        choice({{m_text(u"inGroup"), QStringLiteral("in")}, {m_text(u"notInGroup"), QStringLiteral("notIn")}}, true);
        QList<QPair<QString, QJsonValue>> groups;
        for (const ContactGroup &g : m_store.state().groups)
            groups.append({g.name, g.id});
        // With no groups there is nothing to choose from, so a short note takes the place of the
        // second combo.
        if (groups.isEmpty())
            h->addWidget(label(m_text(u"noGroupShort"), "muted"), 1);
        else
            choice(groups, false);
    } else {
        // Handles createdAt, and also any field name not matched above, so a new field without its
        // own branch would get a date editor.
        choice({{m_text(u"after"), QStringLiteral("after")}, {m_text(u"before"), QStringLiteral("before")}}, true);
        auto *date = new QDateEdit(QDate::fromString(cond.value.toString(), Qt::ISODate));
        date->setCalendarPopup(true);
        // Display and storage formats differ: a date shown as 09/03/2024 is kept as "2024-03-09",
        // the ISO form that the editor is also loaded from.
        date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        connect(date, &QDateEdit::dateChanged, this,
                [this, i](const QDate &d) { m_conditions[i].value = d.toString(Qt::ISODate); });
        h->addWidget(date, 1);
    }
    return box;
}

} // namespace contacts
