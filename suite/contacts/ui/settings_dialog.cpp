/*
 * Builds the contacts settings as a scrolling column of cards and replaces the whole column when
 * the store changes. Button and field handlers write to the store, and its changed signal queues a
 * rebuild that reads the new state back, so rows are not updated in place. Deletions are handed to
 * the frame's confirm dialog as callbacks, while file import and duplicate merging are passed on
 * as signals. Since the widgets are short-lived, the colour picked for a new group and the sync
 * message are held by the dialog.
 */
#include "contacts_ui_common.h"
#include "manage_dialogs.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace contacts {

namespace {

// Adds an upper-case heading and an empty card below it. The card gets a QVBoxLayout, which line()
// and rebuild() rely on when they cast card->layout().
QFrame *section(QVBoxLayout *into, const QString &title)
{
    into->addWidget(label(title.toUpper(), "section"));
    auto *card = new QFrame;
    card->setProperty("role", "card");
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(8);
    into->addWidget(card);
    return card;
}

// Appends a row with the texts on the left and the action on the right; the stretch of 1 gives the
// texts the spare width. An empty detail adds no second label, and a null action is left out.
QHBoxLayout *line(QFrame *card, const QString &title, const QString &detail, QWidget *action)
{
    auto *h = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(label(title));
    if (!detail.isEmpty()) {
        auto *d = label(detail, "muted");
        d->setWordWrap(true);
        texts->addWidget(d);
    }
    h->addLayout(texts, 1);
    if (action)
        h->addWidget(action);
    // QLayout has no addLayout, hence the cast. It holds only for cards made by section().
    static_cast<QVBoxLayout *>(card->layout())->addLayout(h);
    return h;
}

} // namespace

ContactsSettingsDialog::ContactsSettingsDialog(frame::FrameContext &frame, ContactsStore &store, const mail::MailStore &mail,
                                               const Text &text, QWidget *parent)
    : ContactsDialog(QStringLiteral("settingsDialog"), text(u"settingsTitle"), parent), m_frame(frame), m_store(store),
      m_mail(mail), m_text(text), m_syncTimer(new QTimer(this)), m_newGroupColour(groupColors().first())
{
    setMinimumSize(560, 600);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    m_content = new QWidget;
    scroll->setWidget(m_content);
    body()->addWidget(scroll, 1);
    // Starting a running single-shot timer begins the interval again, so after a second sync the
    // message stays for 4 seconds from that one.
    m_syncTimer->setSingleShot(true);
    m_syncTimer->setInterval(4000);
    connect(m_syncTimer, &QTimer::timeout, this, [this] {
        m_syncMessage.clear();
        rebuild();
    });
    // Merges bursts of changes: three changed signals before the event loop runs again give one
    // rebuild. Queuing matters too, because a change can come from the handler of a row widget
    // that rebuild() deletes.
    connect(&store, &frame::PersistedStoreBase::changed, this, [this] {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, &ContactsSettingsDialog::rebuild, Qt::QueuedConnection);
    });
    rebuild();
}

void ContactsSettingsDialog::rebuild()
{
    // Cleared first, so that a change arriving from here on can queue another rebuild.
    m_pending = false;
    // A widget takes no second layout while it has one, so the old layout has to go before the new
    // one is created. Deleting a layout leaves its widgets alive; they are removed separately
    // below.
    delete m_content->layout();
    // Direct children suffice, as deleting a card deletes what is inside it. A recursive list
    // would also hold those inner widgets and delete them a second time.
    qDeleteAll(m_content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    auto *v = new QVBoxLayout(m_content);
    v->setSpacing(8);
    const ContactsState &s = m_store.state();

    // Import.
    QFrame *import = section(v, m_text(u"sImport"));
    auto *importButton = new QPushButton(m_text(u"import"));
    importButton->setObjectName(QStringLiteral("settingsImport"));
    connect(importButton, &QPushButton::clicked, this, &ContactsSettingsDialog::importRequested);
    line(import, m_text(u"scImport"), m_text(u"importKinds"), importButton);
    // Counted for the row's text at build time; the click handler collects the addresses again and
    // so works with the mail as it is then.
    const int mailCount = int(mailAddresses(m_mail).size());
    auto *sync = new QPushButton(m_text(u"syncMail"));
    sync->setObjectName(QStringLiteral("syncMail"));
    connect(sync, &QPushButton::clicked, this, [this] {
        const int created = m_store.importFromMail(mailAddresses(m_mail));
        m_syncMessage = created > 0 ? QStringLiteral("✓ ") + m_text(u"createdCount", {{QStringLiteral("n"), created}})
                                    : m_text(u"mailUpToDate");
        m_syncTimer->start();
        rebuild();
    });
    line(import, m_text(u"importFromMail"), m_text(u"importFromMailText", {{QStringLiteral("n"), mailCount}}), sync);
    // The message is drawn from the member, so it reappears in rebuilds until the timer clears it.
    if (!m_syncMessage.isEmpty()) {
        auto *notice = label(m_syncMessage, "notice");
        notice->setObjectName(QStringLiteral("syncMessage"));
        import->layout()->addWidget(notice);
    }

    // Duplicates.
    const int pairs = int(contacts::findDuplicates(s.contacts).size());
    QFrame *dup = section(v, m_text(u"sDuplicates"));
    auto *merge = new QPushButton(pairs ? m_text(u"mergeN", {{QStringLiteral("n"), pairs}}) : m_text(u"merge"));
    merge->setObjectName(QStringLiteral("settingsMerge"));
    if (pairs)
        merge->setProperty("role", "danger");
    connect(merge, &QPushButton::clicked, this, &ContactsSettingsDialog::duplicatesRequested);
    line(dup, m_text(u"checkDuplicates"),
         pairs ? m_text(u"duplicatesFound", {{QStringLiteral("n"), pairs}}) : m_text(u"noDuplicate"), merge);

    // Groups.
    QFrame *groups = section(v, m_text(u"groups"));
    for (const ContactGroup &g : s.groups) {
        // Archived contacts are left out of the count: a group with three contacts, one of them
        // archived, shows 2. The condition is a bool and adds 0 or 1.
        int members = 0;
        for (const Contact &c : s.contacts)
            members += !c.archived && c.groupIds.contains(g.id);
        auto *h = new QHBoxLayout;
        auto *dot = new QLabel;
        dot->setPixmap(frame::icons::pixmap(QStringLiteral("circle"), 12, QColor::fromString(g.color)));
        auto *name = new QLineEdit(g.name);
        name->setObjectName(QStringLiteral("groupName-") + g.id);
        name->setProperty("role", "inline");
        // Fires on Return and on loss of focus. A blank name is not sent to the store, which keeps
        // the old one. The id is copied because g refers into the store's state, which may have
        // changed by the time the handler runs.
        connect(name, &QLineEdit::editingFinished, this, [this, name, id = g.id] {
            if (!name->text().trimmed().isEmpty())
                m_store.renameGroup(id, name->text());
        });
        auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"delete"));
        // Id and name are copied for the same reason, and the inner callback takes its own copy of
        // the id so that it doesn't depend on this handler or its button still existing.
        connect(remove, &QToolButton::clicked, this, [this, id = g.id, n = g.name] {
            m_frame.dialogs.confirm(m_text(u"confirmDeleteGroup", {{QStringLiteral("name"), n}}),
                                    [this, id] { m_store.deleteGroup(id); });
        });
        h->addWidget(dot);
        h->addWidget(name, 1);
        h->addWidget(label(QString::number(members), "muted"));
        h->addWidget(remove);
        static_cast<QVBoxLayout *>(groups->layout())->addLayout(h);
    }
    auto *add = new QHBoxLayout;
    auto *newName = new QLineEdit;
    newName->setObjectName(QStringLiteral("newGroupName"));
    newName->setPlaceholderText(m_text(u"newGroupPlaceholder"));
    add->addWidget(newName, 1);
    for (const QString &colour : groupColors()) {
        auto *dot = new QToolButton;
        dot->setFixedSize(16, 16);
        // The dot matching m_newGroupColour gets a border in the text colour. The others have a
        // transparent border of the same 2 px, so picking one doesn't shift the layout; a radius
        // of 8 on a 16 px button makes it round.
        dot->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 8px; border: 2px solid %2; padding: 0; }")
                               .arg(colour, colour == m_newGroupColour ? frame::theme::text().name() : QStringLiteral("transparent")));
        // Only the choice is stored; the rebuild redraws the borders. It is queued because
        // rebuild() deletes the very button whose click is being handled.
        connect(dot, &QToolButton::clicked, this, [this, colour] {
            m_newGroupColour = colour;
            QMetaObject::invokeMethod(this, &ContactsSettingsDialog::rebuild, Qt::QueuedConnection);
        });
        add->addWidget(dot);
    }
    auto *plus = iconButton(QStringLiteral("plus"), m_text(u"newGroup"));
    // Shared by the plus button and the Return key. The captured line edit and the button sit in
    // the same card and go in the same rebuild, so the pointer is valid whenever either one fires.
    auto addGroup = [this, newName] {
        if (!newName->text().trimmed().isEmpty())
            m_store.createGroup(newName->text(), m_newGroupColour);
    };
    connect(plus, &QToolButton::clicked, this, addGroup);
    connect(newName, &QLineEdit::returnPressed, this, addGroup);
    add->addWidget(plus);
    static_cast<QVBoxLayout *>(groups->layout())->addLayout(add);

    // Custom fields.
    QFrame *fields = section(v, m_text(u"customFields"));
    // Parallel arrays: types[k] is the key stored in the definition, typeLabels[k] the text key
    // shown for it. A new type needs an entry at the same position in both and a higher bound in
    // the two loops that run to 5.
    static const char *types[] = {"text", "number", "date", "url", "email"};
    static const char16_t *typeLabels[] = {u"tText", u"tNumber", u"tDate", u"tUrl", u"tEmail"};
    for (const CustomFieldDef &def : s.customFieldDefs) {
        auto *h = new QHBoxLayout;
        // Stays empty for a type that is not in the table, and the row then shows an empty type
        // label.
        QString typeName;
        for (int k = 0; k < 5; ++k)
            if (def.type == QLatin1String(types[k]))
                typeName = m_text(typeLabels[k]);
        h->addWidget(label(typeName, "count"));
        auto *name = new QLineEdit(def.label);
        name->setProperty("role", "inline");
        connect(name, &QLineEdit::editingFinished, this, [this, name, id = def.id] {
            if (!name->text().trimmed().isEmpty())
                m_store.renameCustomField(id, name->text());
        });
        auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"delete"));
        connect(remove, &QToolButton::clicked, this, [this, id = def.id, n = def.label] {
            m_frame.dialogs.confirm(m_text(u"confirmDeleteField", {{QStringLiteral("name"), n}}),
                                    [this, id] { m_store.deleteCustomField(id); });
        });
        h->addWidget(name, 1);
        h->addWidget(remove);
        static_cast<QVBoxLayout *>(fields->layout())->addLayout(h);
    }
    auto *addField = new QHBoxLayout;
    auto *fieldName = new QLineEdit;
    fieldName->setObjectName(QStringLiteral("newFieldName"));
    fieldName->setPlaceholderText(m_text(u"fieldNamePlaceholder"));
    auto *type = new QComboBox;
    type->setObjectName(QStringLiteral("newFieldType"));
    // The stored key travels as item data, so createField reads it from currentData() and doesn't
    // depend on the displayed label.
    for (int k = 0; k < 5; ++k)
        type->addItem(m_text(typeLabels[k]), QLatin1String(types[k]));
    auto *fieldPlus = iconButton(QStringLiteral("plus"), m_text(u"add"));
    auto createField = [this, fieldName, type] {
        if (!fieldName->text().trimmed().isEmpty())
            m_store.createCustomField(fieldName->text(), type->currentData().toString());
    };
    connect(fieldPlus, &QToolButton::clicked, this, createField);
    connect(fieldName, &QLineEdit::returnPressed, this, createField);
    addField->addWidget(fieldName, 1);
    addField->addWidget(type);
    addField->addWidget(fieldPlus);
    static_cast<QVBoxLayout *>(fields->layout())->addLayout(addField);

    // Danger zone.
    QFrame *danger = section(v, m_text(u"dangerZone"));
    // Archived contacts are what the trash row counts. With none the row is not created; with
    // three its button ends in " (3)".
    int archived = 0;
    for (const Contact &c : s.contacts)
        archived += c.archived;
    if (archived > 0) {
        auto *empty = new QPushButton(m_text(u"emptyTrash") + QStringLiteral(" (%1)").arg(archived));
        empty->setObjectName(QStringLiteral("emptyTrash"));
        empty->setProperty("role", "danger");
        connect(empty, &QPushButton::clicked, this, [this] {
            m_frame.dialogs.confirm(m_text(u"confirmEmptyTrash"), [this] { m_store.emptyArchive(); });
        });
        line(danger, m_text(u"emptyTrash"), QString(), empty);
    }
    auto *wipe = new QPushButton(m_text(u"emptyBook"));
    wipe->setObjectName(QStringLiteral("emptyBook"));
    wipe->setProperty("role", "danger");
    connect(wipe, &QPushButton::clicked, this, [this] {
        m_frame.dialogs.confirm(m_text(u"confirmEmptyBook"), [this] { m_store.emptyAddressBook(); });
    });
    line(danger, m_text(u"emptyBook"), QString(), wipe);
    // Takes up spare height, so the cards stay at the top when they are shorter than the viewport.
    v->addStretch();
}

} // namespace contacts
