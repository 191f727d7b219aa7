/*
 * Shows the store's selected contact and writes edits straight back to it. Widgets are created
 * once by build(); refresh() then copies the contact into them and ends with rebuildLists(), which
 * recreates custom field rows, tag chips and group boxes. Handlers keep no contact pointer: they
 * look up or update through m_shownId, the id that refresh() last displayed, so the same widgets
 * serve whichever contact is shown. Data therefore runs in a circle, from store to widgets in
 * refresh() and from widgets to store in the handlers, and refresh() has to run again after a
 * store change for the panel to follow it.
 */
#include "contact_detail_panel.h"

#include "contacts_ui_common.h"
#include "editable_field.h"
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/pages/launcher/launcher_services.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace contacts {

namespace {

// Notes save when the editor loses focus; the tag field adds on Enter or ",".
class FocusOutFilter : public QObject
{
public:
    // The parent owns the filter. Passing the watched widget as parent makes both end together, so
    // the callback cannot outlive the editor it reads.
    FocusOutFilter(std::function<void()> onFocusOut, QObject *parent) : QObject(parent), m_fn(std::move(onFocusOut)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_fn();
        // Returning false lets the event go on to the widget, which still needs it to hide its
        // cursor and update its own focus state.
        return false;
    }

private:
    std::function<void()> m_fn;
};

// Upper-casing happens here, so the translated texts can stay in normal case.
QLabel *sectionTitle(const QString &text) { return label(text.toUpper(), "section"); }

// The conversion to local time comes before the date is taken, because the day can differ:
// "2024-03-05T23:30:00.000Z" read at UTC+1 is already 00:30 the next day and gives "6 mars 2024".
// Text that does not parse gives an empty string. Month names are French whatever the system
// locale is.
QString longDate(const QString &iso)
{
    const QDateTime when = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!when.isValid())
        return {};
    return QLocale(QLocale::French).toString(when.toLocalTime().date(), QStringLiteral("d MMMM yyyy"));
}

} // namespace

ContactDetailPanel::ContactDetailPanel(frame::FrameContext &frame, ContactsStore &store, const Text &text,
                                       QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store), m_text(text)
{
    setObjectName(QStringLiteral("contactDetail"));
    setFixedWidth(320);
    // build() must come first, since refresh() writes to the widgets without checking that they
    // exist.
    build();
    refresh();
}

void ContactDetailPanel::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // With no horizontal scrolling, whatever is wider than the fixed 320 pixels would be cut off.
    // That is why the name fields and action buttons below are allowed to shrink: the side margins
    // of 18 leave at most 284 pixels for them.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto *v = new QVBoxLayout(content);
    v->setContentsMargins(18, 14, 18, 18);
    v->setSpacing(6);

    auto *top = new QHBoxLayout;
    m_star = iconButton(QStringLiteral("star"), m_text(u"star"));
    m_star->setObjectName(QStringLiteral("detailStar"));
    connect(m_star, &QToolButton::clicked, this, [this] {
        // The flag is flipped on the store's contact, not on a value remembered from the last
        // refresh, so the click acts on the present state.
        m_store.updateContact(m_shownId, [](Contact &c) { c.starred = !c.starred; });
    });
    m_source = label(QString(), "muted");
    m_source->setObjectName(QStringLiteral("detailSource"));
    auto *close = iconButton(QStringLiteral("x"), m_text(u"close"));
    close->setObjectName(QStringLiteral("detailClose"));
    // Closing only clears the selection. The panel hides when refresh() then finds no contact for
    // the empty id.
    connect(close, &QToolButton::clicked, this, [this] { m_store.selectContact(QString()); });
    top->addWidget(m_star);
    top->addWidget(m_source, 1, Qt::AlignCenter);
    top->addWidget(close);
    v->addLayout(top);

    m_avatar = new QToolButton;
    m_avatar->setObjectName(QStringLiteral("detailAvatar"));
    m_avatar->setIconSize(QSize(88, 88));
    m_avatar->setToolTip(m_text(u"choosePhoto"));
    m_avatar->setCursor(Qt::PointingHandCursor);
    m_avatar->setStyleSheet(QStringLiteral("QToolButton { border-radius: 44px; padding: 0; }"));
    connect(m_avatar, &QToolButton::clicked, this, &ContactDetailPanel::choosePhoto);
    v->addWidget(m_avatar, 0, Qt::AlignHCenter);
    m_removePhoto = new QPushButton(m_text(u"removePhoto"));
    m_removePhoto->setObjectName(QStringLiteral("removePhoto"));
    m_removePhoto->setProperty("role", "link");
    // An empty avatar string stands for "no photo"; refresh() hides this button in that case.
    connect(m_removePhoto, &QPushButton::clicked, this, [this] { m_store.setAvatar(m_shownId, QString()); });
    v->addWidget(m_removePhoto, 0, Qt::AlignHCenter);

    auto *names = new QHBoxLayout;
    m_firstName = new QLineEdit;
    m_firstName->setObjectName(QStringLiteral("detailFirstName"));
    m_firstName->setPlaceholderText(m_text(u"firstName"));
    m_lastName = new QLineEdit;
    m_lastName->setObjectName(QStringLiteral("detailLastName"));
    m_lastName->setPlaceholderText(m_text(u"lastName"));
    for (QLineEdit *edit : {m_firstName, m_lastName}) {
        edit->setProperty("role", "name");
        edit->setAlignment(Qt::AlignCenter);
        edit->setMinimumWidth(0);
        // Ignored makes the layout disregard the text-based size hint, so the two fields share the
        // row and a long name scrolls inside its field instead of widening the panel.
        edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // editingFinished comes both on Return and on loss of focus, and the next connection makes
        // Return drop the focus too. saveName() can thus run more than once for one edit, which
        // its comparison with the stored names absorbs.
        connect(edit, &QLineEdit::editingFinished, this, &ContactDetailPanel::saveName);
        connect(edit, &QLineEdit::returnPressed, edit, &QWidget::clearFocus);
        names->addWidget(edit);
    }
    v->addLayout(names);
    m_subtitle = label(QString(), "muted");
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    v->addWidget(m_subtitle);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(6);
    // Builds one of the equal-width buttons under the name. A minimum width of 0 with the
    // Expanding policy lets the three share the row even when a translated label is long.
    auto action = [this](const char *name, const QString &icon, const QString &text) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        QIcon look = frame::icons::icon(icon, frame::theme::accent());
        // The disabled state gets its own muted pixmap; otherwise Qt would derive a greyed version
        // from the accent-coloured icon.
        look.addPixmap(frame::icons::pixmap(icon, 40, frame::theme::mutedText()), QIcon::Disabled);
        b->setIcon(look);
        b->setIconSize(QSize(18, 18));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumWidth(0);
        b->setProperty("role", "action");
        return b;
    };
    m_mail = action("actionMail", QStringLiteral("mail"), m_text(u"sendEmail"));
    m_message = action("actionMessage", QStringLiteral("message-circle"), m_text(u"message"));
    auto *call = action("actionCall", QStringLiteral("video"), m_text(u"videoCall"));
    connect(m_mail, &QToolButton::clicked, this, [this] {
        // The contact is looked up at click time because it may have gone from the store since the
        // last refresh.
        const Contact *contact = m_store.state().contact(m_shownId);
        if (contact && m_frame.launcher.composeMail)
            m_frame.launcher.composeMail(contact->email);
    });
    // Availability is read once, here. refresh() changes only this button's visibility, so
    // composeMail has to be set before the panel is constructed for the button to be enabled.
    m_mail->setEnabled(bool(m_frame.launcher.composeMail));
    actions->addWidget(m_mail);
    connect(m_message, &QToolButton::clicked, this, [this] {
        if (const Contact *contact = m_store.state().contact(m_shownId))
            m_frame.launcher.openDirectMessage(messagingProfile(*contact));
    });
    actions->addWidget(m_message);
    call->setToolTip(m_text(u"videoCallTooltip"));
    // As with mail, startMeeting is tested at construction and the enabled state is not revisited
    // by refresh().
    call->setEnabled(bool(m_frame.launcher.startMeeting));
    connect(call, &QToolButton::clicked, this, [this] {
        const Contact *contact = m_store.state().contact(m_shownId);
        // The meeting title joins both names and a fixed French suffix: first name "Marie" and
        // last name "Curie" give "Marie Curie — Appel".
        if (contact && m_frame.launcher.startMeeting)
            m_frame.launcher.startMeeting(contact->firstName + u' ' + contact->lastName + QStringLiteral(" — Appel"));
    });
    actions->addWidget(call);
    v->addSpacing(4);
    v->addLayout(actions);
    v->addSpacing(8);

    // One row per built-in field, in display order. The key must equal fieldKey() of the same
    // ContactField, because refresh() finds the value through that match; a key that differs would
    // leave its row without a value. The key also forms the object name and is what field() looks
    // up.
    struct Spec
    {
        const char *key, *icon;
        const char16_t *label;
        ContactField field;
    } specs[] = {
        {"email", "mail", u"fieldEmail", ContactField::Email},
        {"emailAlt", "at-sign", u"fieldEmailAlt", ContactField::EmailAlt},
        {"phone", "phone", u"fieldPhone", ContactField::Phone},
        {"phoneAlt", "phone", u"fieldPhoneAlt", ContactField::PhoneAlt},
        {"company", "building-2", u"fieldCompany", ContactField::Company},
        {"jobTitle", "briefcase", u"fieldJobTitle", ContactField::JobTitle},
        {"website", "globe", u"fieldWebsite", ContactField::Website},
        {"address", "map-pin", u"fieldAddress", ContactField::Address},
        {"birthday", "cake", u"fieldBirthday", ContactField::Birthday},
        {"linkedin", "linkedin", u"fieldLinkedin", ContactField::Linkedin},
        {"twitter", "twitter", u"fieldTwitter", ContactField::Twitter},
    };
    for (const Spec &spec : specs) {
        auto *f = new EditableField(QLatin1String(spec.icon), m_text(spec.label), m_text(u"addPlaceholder"));
        f->setObjectName(QStringLiteral("field-") + QLatin1String(spec.key));
        // Copied out of the table because the save callback runs long after this local array is
        // gone.
        const ContactField which = spec.field;
        // The callback resolves m_shownId when the value is saved, not when the row is built, so
        // the row needs no reconnecting when another contact is shown.
        f->setOnSave([this, which](const QString &value) {
            m_store.updateContact(m_shownId, [which, value](Contact &c) { c.setField(which, value); });
        });
        if (which == ContactField::Email)
            f->setRequired(m_text(u"required"));
        if (which == ContactField::Birthday)
            f->setInputHint(m_text(u"datePlaceholder"), Qt::ImhDate);
        // setInputHint() takes the placeholder and the keyboard hint together, so the usual
        // placeholder is passed again. These Qt hints steer input methods such as on-screen
        // keyboards; they do not validate what is stored.
        if (which == ContactField::Email || which == ContactField::EmailAlt)
            f->setInputHint(m_text(u"addPlaceholder"), Qt::ImhEmailCharactersOnly);
        if (which == ContactField::Phone || which == ContactField::PhoneAlt)
            f->setInputHint(m_text(u"addPlaceholder"), Qt::ImhDialableCharactersOnly);
        m_fields.insert(QLatin1String(spec.key), f);
        v->addWidget(f);
    }

    m_customSection = new QWidget;
    auto *customLayout = new QVBoxLayout(m_customSection);
    customLayout->setContentsMargins(0, 10, 0, 0);
    customLayout->addWidget(sectionTitle(m_text(u"customFields")));
    // The rows have a layout of their own so that rebuildLists() can empty it without removing the
    // section title above.
    m_customBox = new QVBoxLayout;
    customLayout->addLayout(m_customBox);
    v->addWidget(m_customSection);

    v->addSpacing(10);
    v->addWidget(sectionTitle(m_text(u"notes")));
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("detailNotes"));
    m_notes->setPlaceholderText(m_text(u"addPlaceholder"));
    m_notes->setFixedHeight(84);
    // Qt also sends FocusOut when the window is deactivated or a popup takes the focus, so notes
    // are stored then as well. Comparing the trimmed text with the stored notes keeps a mere visit
    // to the editor from writing to the store. The editor is the filter's parent.
    m_notes->installEventFilter(new FocusOutFilter(
        [this] {
            const Contact *c = m_store.state().contact(m_shownId);
            const QString text = m_notes->toPlainText().trimmed();
            if (c && c->notes != text)
                m_store.updateContact(m_shownId, [text](Contact &contact) { contact.notes = text; });
        },
        m_notes));
    v->addWidget(m_notes);

    v->addSpacing(10);
    v->addWidget(sectionTitle(m_text(u"tags")));
    m_tagChips = new QWidget;
    // Constructing a layout with a widget installs it there and gives the widget ownership, hence
    // the unused result; it is reached later through layout().
    new QVBoxLayout(m_tagChips);
    m_tagChips->layout()->setContentsMargins(0, 0, 0, 0);
    m_tagChips->layout()->setSpacing(4);
    v->addWidget(m_tagChips);
    m_tagInput = new QLineEdit;
    m_tagInput->setObjectName(QStringLiteral("tagInput"));
    m_tagInput->setPlaceholderText(m_text(u"tagPlaceholder"));
    // Shared by Return and the comma. All commas are removed before trimming, so "vip," becomes
    // "vip", while a lone "," empties the input and adds nothing. The input is cleared before the
    // store is updated. The duplicate test is case-sensitive: "VIP" and "vip" can both be kept.
    auto addTag = [this] {
        const QString tag = m_tagInput->text().remove(u',').trimmed();
        m_tagInput->clear();
        if (tag.isEmpty())
            return;
        m_store.updateContact(m_shownId, [tag](Contact &c) {
            if (!c.tags.contains(tag))
                c.tags.append(tag);
        });
    };
    connect(m_tagInput, &QLineEdit::returnPressed, this, addTag);
    // textEdited reports user edits only, so the clear() inside addTag does not call back into
    // this handler.
    connect(m_tagInput, &QLineEdit::textEdited, this, [addTag](const QString &text) {
        if (text.endsWith(u','))
            addTag();
    });
    v->addWidget(m_tagInput);

    v->addSpacing(10);
    v->addWidget(sectionTitle(m_text(u"groupsTitle")));
    m_groupBoxes = new QWidget;
    new QVBoxLayout(m_groupBoxes);
    m_groupBoxes->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_groupBoxes);

    v->addSpacing(10);
    m_activity = label(QString(), "muted");
    m_activity->setObjectName(QStringLiteral("detailActivity"));
    v->addWidget(m_activity);
    m_created = label(QString(), "muted");
    m_created->setObjectName(QStringLiteral("detailCreated"));
    v->addWidget(m_created);
    v->addStretch();
}

void ContactDetailPanel::saveName()
{
    // Null when the shown contact has been removed from the store, or when nothing has been shown
    // yet; there is then nothing to save to.
    const Contact *c = m_store.state().contact(m_shownId);
    if (!c)
        return;
    const QString first = m_firstName->text().trimmed();
    const QString last = m_lastName->text().trimmed();
    if (first == c->firstName && last == c->lastName)
        return;
    // Both names go in one update, so the store gets no intermediate state with a new first name
    // and the old last name.
    m_store.updateContact(m_shownId, [first, last](Contact &contact) {
        contact.firstName = first;
        contact.lastName = last;
    });
}

void ContactDetailPanel::choosePhoto()
{
    const QString path = choosers().openImage(this);
    // An empty path means there is no file to load, and the present photo stays.
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    // This has to be set before read(): it applies the orientation stored in the image's metadata,
    // without which many phone pictures would appear sideways.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    const QString url = photoDataUrl(image);
    // Without a usable URL nothing is stored. Passing the empty string on to setAvatar() would
    // remove the existing photo, as the remove button does.
    if (url.isEmpty())
        return;
    m_store.setAvatar(m_shownId, url);
}

// The lookup gets the address and the full name, "first last" with one space. refresh() uses the
// result only to see whether it is empty; the message button passes it on to open the
// conversation.
QString ContactDetailPanel::messagingProfile(const Contact &contact) const
{
    return m_frame.launcher.messagingProfile(contact.email, contact.firstName + QLatin1Char(' ') + contact.lastName);
}

void ContactDetailPanel::refresh()
{
    const ContactsState &s = m_store.state();
    const Contact *c = s.contact(s.selectedContactId);
    // The pointer converts to a flag: no selected contact hides the panel. The early return leaves
    // m_shownId and the widget contents as they were, so a handler that fires late still addresses
    // the contact it was showing.
    setVisible(c);
    if (!c)
        return;
    // Must be computed before m_shownId is overwritten. It is true on the first display and on
    // each change of contact, and it decides below whether text being typed may be replaced.
    const bool other = m_shownId != c->id;
    m_shownId = c->id;
    const bool member = !messagingProfile(*c).isEmpty();
    m_message->setEnabled(member);
    m_message->setToolTip(member ? QString() : m_frame.tr(u"messages", u"noAccount"));

    m_star->setIcon(frame::icons::icon(QStringLiteral("star"), c->starred ? frame::theme::step(u"amber-400") : frame::theme::mutedText()));
    m_star->setToolTip(c->starred ? m_text(u"unstar") : m_text(u"star"));
    // The order matters: a contact whose source is "mail" is labelled so even if it is also a
    // colleague.
    m_source->setText(c->source == QLatin1String("mail")  ? m_text(u"sourceMail")
                      : c->isColleague()                  ? m_text(u"colleague")
                                                          : m_text(u"sourceManual"));
    m_avatar->setIcon(QIcon(avatar(*c, 88)));
    m_removePhoto->setVisible(!c->avatar.isEmpty());
    // For the same contact, a focused field keeps what the user is typing although the store has
    // changed. For another contact the text is replaced even with focus, since it belongs to the
    // previous one. The last name and the notes follow the same rule.
    if (other || !m_firstName->hasFocus())
        m_firstName->setText(c->firstName);
    if (other || !m_lastName->hasFocus())
        m_lastName->setText(c->lastName);
    // Collecting only the filled parts avoids a stray separator: a job title without a company
    // shows alone, and with neither the label is hidden.
    QStringList sub;
    if (!c->jobTitle.isEmpty())
        sub << c->jobTitle;
    if (!c->company.isEmpty())
        sub << c->company;
    m_subtitle->setText(sub.join(QStringLiteral(" · ")));
    m_subtitle->setVisible(!sub.isEmpty());
    m_mail->setVisible(!c->email.isEmpty());

    // Rows are matched by string key rather than by enum value because m_fields is keyed for
    // lookup from outside. The map iterates in key order, which has no bearing on the display
    // order set in build().
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const auto key = it.key();
        for (const ContactField f : allContactFields())
            if (fieldKey(f) == key)
                it.value()->setValue(c->field(f));
    }
    const std::optional<int> days = contacts::daysToBirthday(c->birthday, QDate::currentDate());
    QString hint;
    // A day count of 0 gives "today", 1 "tomorrow", and 2 to 30 the number of days; 31 or more, or
    // no count at all, leaves the hint empty. The empty hint is still passed on, which clears the
    // one left by the previous contact.
    if (days && *days <= 30)
        hint = QStringLiteral("🎂 ") + (*days == 0   ? m_text(u"today")
                                        : *days == 1 ? m_text(u"tomorrow")
                                                     : m_text(u"inDays", {{QStringLiteral("n"), *days}}));
    // The result is used without a null check, so the "birthday" row in build() must keep this
    // key.
    m_fields.value(QStringLiteral("birthday"))->setHint(hint);
    if (other || !m_notes->hasFocus())
        m_notes->setPlainText(c->notes);
    m_activity->setText(m_text(u"mailActivity", {{QStringLiteral("n"), c->sentCount}}));
    m_activity->setVisible(c->sentCount > 0);
    m_created->setText(m_text(u"createdOn", {{QStringLiteral("date"), longDate(c->createdAt)}}));
    // Comes after m_shownId has been set, because rebuildLists() looks the contact up by that id.
    rebuildLists();
}

void ContactDetailPanel::rebuildLists()
{
    const ContactsState &s = m_store.state();
    const Contact *c = s.contact(m_shownId);
    if (!c)
        return;

    // Custom fields, unless one is being typed in.
    bool editingCustom = false;
    // Recreating the rows would take away an open editor with its unsaved text, so a single row in
    // edit mode postpones the rebuild of them all. Tags and groups below are rebuilt regardless.
    for (EditableField *f : m_customSection->findChildren<EditableField *>())
        editingCustom = editingCustom || f->isEditing();
    if (!editingCustom) {
        frame::clearLayout(m_customBox);
        for (const CustomFieldDef &def : s.customFieldDefs) {
            auto *f = new EditableField(QStringLiteral("sliders-horizontal"), def.label, m_text(u"addPlaceholder"));
            f->setObjectName(QStringLiteral("custom-") + def.id);
            // A contact without an entry for this definition yields an empty string, so each
            // definition has a row whether filled or not.
            f->setValue(c->customFields.value(def.id));
            if (def.type == QLatin1String("number"))
                f->setInputHint(m_text(u"addPlaceholder"), Qt::ImhFormattedNumbersOnly);
            else if (def.type == QLatin1String("date"))
                f->setInputHint(m_text(u"datePlaceholder"), Qt::ImhDate);
            else if (def.type == QLatin1String("url"))
                f->setInputHint(QStringLiteral("https://…"), Qt::ImhUrlCharactersOnly);
            else if (def.type == QLatin1String("email"))
                f->setInputHint(m_text(u"addPlaceholder"), Qt::ImhEmailCharactersOnly);
            // The id is copied because def refers to an element of the store's list, which may
            // change before the callback runs.
            f->setOnSave([this, id = def.id](const QString &value) {
                m_store.updateContact(m_shownId, [id, value](Contact &contact) {
                    // Clearing a value removes its key, so rows emptied here leave no blank
                    // entries in the contact.
                    if (value.isEmpty())
                        contact.customFields.remove(id);
                    else
                        contact.customFields.insert(id, value);
                });
            });
            m_customBox->addWidget(f);
        }
    }
    m_customSection->setVisible(!s.customFieldDefs.isEmpty());

    frame::clearLayout(m_tagChips->layout());
    QHBoxLayout *row = nullptr;
    int inRow = 0;
    for (const QString &tag : c->tags) {
        // Starts a line for the first tag and after each third one: 7 tags make lines of 3, 3 and
        // 1. The cast below holds because build() gave this widget a QVBoxLayout.
        if (!row || inRow == 3) {
            row = new QHBoxLayout;
            row->setSpacing(4);
            static_cast<QVBoxLayout *>(m_tagChips->layout())->addLayout(row);
            inRow = 0;
        }
        auto *chip = new QPushButton(tag + QStringLiteral("  ×"));
        chip->setObjectName(QStringLiteral("tag-") + tag);
        chip->setProperty("role", "tagChip");
        chip->setCursor(Qt::PointingHandCursor);
        connect(chip, &QPushButton::clicked, this, [this, tag] {
            m_store.updateContact(m_shownId, [tag](Contact &contact) { contact.tags.removeAll(tag); });
        });
        row->addWidget(chip);
        ++inRow;
    }
    // Only the last line gets a stretch, which keeps one or two chips at the left instead of
    // spread over the width. With no tags there is no line to pad.
    if (row)
        row->addStretch();

    frame::clearLayout(m_groupBoxes->layout());
    for (const ContactGroup &g : s.groups) {
        auto *box = new QCheckBox(g.name);
        box->setObjectName(QStringLiteral("groupBox-") + g.id);
        box->setIcon(frame::icons::icon(QStringLiteral("circle"), QColor::fromString(g.color)));
        // Set before the connection below, because setChecked() emits toggled; connected first,
        // merely showing a contact would write its memberships back to the store.
        box->setChecked(c->groupIds.contains(g.id));
        connect(box, &QCheckBox::toggled, this, [this, id = g.id](bool on) {
            // The bulk calls take a list of ids; here it holds just the shown contact.
            if (on)
                m_store.bulkAddToGroup({m_shownId}, id);
            else
                m_store.bulkRemoveFromGroup({m_shownId}, id);
        });
        m_groupBoxes->layout()->addWidget(box);
    }
    if (s.groups.isEmpty())
        m_groupBoxes->layout()->addWidget(label(m_text(u"noGroupShort"), "muted"));
}

} // namespace contacts
