// "Signature" and "Identité": the lists of signatures and sending aliases.
#include "mail_ui_common.h"
#include "settings_form.h"
#include "settings_tabs.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/mail/model/mail_settings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail::settingstabs {

namespace {

// The border rule names the row itself, as in "QFrame#aliasRow". QLabel derives from QFrame, so a
// bare QFrame rule would also draw a border round the labels inside the row.
QFrame *listRow(const QString &objectName, bool selected = false)
{
    auto *row = new QFrame;
    row->setObjectName(objectName);
    row->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 8px; }")
                           .arg(objectName, selected ? QStringLiteral("palette(highlight)") : QStringLiteral("palette(mid)")));
    return row;
}

// The list is on top and the editor of the selected signature below it. m_selected, an id, links
// the two: handlers change the store or the id, then rebuild what shows them. An id is kept rather
// than a position, so it still fits after another signature is deleted.
class SignaturesTab : public QWidget
{
public:
    SignaturesTab(const Text &text, MailSettingsStore &settings) : m_text(text), m_settings(settings)
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout *content = nullptr;
        outer->addWidget(settingsform::page(content));
        m_list = new QVBoxLayout;
        m_list->setSpacing(6);
        content->addLayout(m_list);
        auto *add = textButton(QStringLiteral("plus"), text(u"setSignatureNew"), QStringLiteral("newSignature"));
        connect(add, &QPushButton::clicked, this, [this] {
            // The new signature is selected before the rebuild, so its row is highlighted and its
            // editor opens in the same pass.
            m_selected = m_settings.addSignature(m_text(u"setSignatureNew")).id;
            rebuild();
        });
        content->addWidget(add, 0, Qt::AlignLeft);
        m_editor = new QVBoxLayout;
        content->addLayout(m_editor);
        content->addWidget(settingsform::row(
            text(u"setSignaturePosition"), text(u"setSignaturePositionHint"),
            settingsform::choice({{text(u"setSignatureTop"), QStringLiteral("top")}, {text(u"setSignatureBottom"), QStringLiteral("bottom")}},
                                 settings.settings().signaturePosition, QStringLiteral("signaturePosition"),
                                 [&settings](const QVariant &v) { settings.set([&](MailSettings &m) { m.signaturePosition = v.toString(); }); })));
        content->addStretch(1);
        // Opens on the first signature. With none stored m_selected stays empty and the editor
        // shows its hint.
        if (!settings.settings().signatures.isEmpty())
            m_selected = settings.settings().signatures.first().id;
        rebuild();
    }

private:
    void rebuild()
    {
        rebuildList();
        rebuildEditor();
    }

    // Separate from rebuildEditor() so that callbacks coming from the editor can refresh names and
    // states without destroying the fields in use.
    void rebuildList()
    {
        frame::clearLayout(m_list);
        const QList<MailSignature> &signatures = m_settings.settings().signatures;
        for (const MailSignature &signature : signatures) {
            const bool selected = signature.id == m_selected;
            QFrame *row = listRow(QStringLiteral("signatureRow"), selected);
            auto *line = new QHBoxLayout(row);
            // The right margin shrinks from 12 to 6 when the row ends with a delete button, which
            // is the case from two signatures up.
            line->setContentsMargins(12, 4, signatures.size() > 1 ? 6 : 12, 4);
            auto *name = new QPushButton(signature.name.isEmpty() ? m_text(u"setSignatureUnnamed") : signature.name);
            name->setObjectName(QStringLiteral("signatureName"));
            name->setFlat(true);
            name->setCursor(Qt::PointingHandCursor);
            name->setStyleSheet(QStringLiteral("QPushButton { text-align: left; font-weight: %1; border: none; background: transparent; padding: 4px 0; }")
                                    .arg(selected ? 600 : 400));
            // Captures a copy of the id, not the signature, since the handler runs long after the
            // loop has ended.
            connect(name, &QPushButton::clicked, this, [this, id = signature.id] {
                m_selected = id;
                rebuild();
            });
            line->addWidget(name, 1);
            line->addWidget(settingsform::hint(signature.enabled ? m_text(u"setActive") : m_text(u"setInactive")));
            // The last remaining signature gets no delete button, so this tab cannot empty the
            // list.
            if (signatures.size() > 1) {
                auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"delete"), QStringLiteral("deleteSignature"));
                connect(remove, &QToolButton::clicked, this, [this, id = signature.id] {
                    m_settings.deleteSignature(id);
                    // Deleting the selected signature selects no other: the cleared id matches no
                    // row and the editor falls back to its hint. Deleting another one leaves the
                    // selection alone, though the editor is still built anew.
                    if (m_selected == id)
                        m_selected.clear();
                    rebuild();
                });
                line->addWidget(remove);
            }
            m_list->addWidget(row);
        }
    }

    // Builds the fields from the stored signature, so whatever was typed but not yet stored is
    // lost. Callers that must keep the fields call rebuildList() instead.
    void rebuildEditor()
    {
        frame::clearLayout(m_editor);
        const MailSignature *current = nullptr;
        for (const MailSignature &signature : m_settings.settings().signatures)
            if (signature.id == m_selected)
                current = &signature;
        // Reached when nothing is selected or when the id is no longer in the store.
        if (!current) {
            m_editor->addWidget(settingsform::hint(m_text(u"setSignatureSelect"), QStringLiteral("signatureNone")));
            return;
        }
        // The callbacks below outlive this method, so they take the id and go through
        // updateSignature() rather than hold on to current.
        const QString id = current->id;
        auto *head = new QHBoxLayout;
        auto *name = new QLineEdit(current->name);
        name->setObjectName(QStringLiteral("signatureNameField"));
        name->setPlaceholderText(m_text(u"setSignatureNamePlaceholder"));
        head->addWidget(name, 1);
        auto *state = new QLabel(current->enabled ? m_text(u"setActive") : m_text(u"setInactive"));
        // Writes the enabled flag alone; a name being typed stays in its field, unstored. The
        // label beside the switch is updated by hand because the editor is not rebuilt.
        auto *active = settingsform::toggle(current->enabled, QStringLiteral("signatureActive"), [this, id, state](bool on) {
            m_settings.updateSignature(id, [on](MailSignature &s) { s.enabled = on; });
            state->setText(on ? m_text(u"setActive") : m_text(u"setInactive"));
            // Only the list: a full rebuild() would clear the layout holding the switch whose
            // callback is running, and drop unsaved typing with it.
            rebuildList();
        });
        head->addWidget(state);
        head->addWidget(active);
        m_editor->addLayout(head);
        m_editor->addWidget(settingsform::htmlField(m_text, current->html, m_text(u"setSignaturePlaceholder"), QStringLiteral("signatureHtml"),
                                                    [this, id, name](const QString &html) {
                                                        // The name field has no handler of its own. Its text
                                                        // is read here and stored together with the HTML,
                                                        // when htmlField reports it. A name of spaces only
                                                        // is trimmed to an empty one, which the list shows
                                                        // as the unnamed text.
                                                        const QString typed = name->text().trimmed();
                                                        // This inner function refers to typed and html by
                                                        // reference, and both live only as long as the
                                                        // callback, so it has to be run before
                                                        // updateSignature() returns.
                                                        m_settings.updateSignature(id, [&](MailSignature &s) {
                                                            s.name = typed;
                                                            s.html = html;
                                                        });
                                                        rebuildList();
                                                    }));
    }

    const Text &m_text;
    MailSettingsStore &m_settings;
    QString m_selected;
    QVBoxLayout *m_list = nullptr;
    QVBoxLayout *m_editor = nullptr;
};

// The sender fields write to the store as they are edited, while an alias is first typed into a
// form that stays hidden until asked for and is stored by add(). The alias rows are rebuilt from
// the store after each change made here; the sender fields are filled once, in the constructor.
class IdentityTab : public QWidget
{
public:
    IdentityTab(const Text &text, MailSettingsStore &settings) : m_text(text), m_settings(settings)
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QVBoxLayout *content = nullptr;
        outer->addWidget(settingsform::page(content));
        const MailSettings &s = settings.settings();
        content->addWidget(settingsform::heading(text(u"setSender")));
        content->addWidget(frame::settings::fieldLabel(text(u"setDisplayName")));
        auto *name = new QLineEdit(s.displayName);
        name->setObjectName(QStringLiteral("displayName"));
        name->setPlaceholderText(text(u"setDisplayNamePlaceholder"));
        // textEdited fires for the user's typing only, not for setText(). The name is stored
        // exactly as typed, spaces included.
        connect(name, &QLineEdit::textEdited, this, [this](const QString &value) { m_settings.set([&](MailSettings &m) { m.displayName = value; }); });
        content->addWidget(name);
        content->addWidget(frame::settings::fieldLabel(text(u"setReplyTo")));
        auto *replyTo = new QLineEdit(s.replyToEmail);
        replyTo->setObjectName(QStringLiteral("replyToEmail"));
        replyTo->setPlaceholderText(text(u"setReplyToPlaceholder"));
        // Spaces around the address are dropped in the stored value only; the field keeps them, so
        // the cursor does not jump while typing.
        connect(replyTo, &QLineEdit::textEdited, this, [this](const QString &value) { m_settings.set([&](MailSettings &m) { m.replyToEmail = value.trimmed(); }); });
        content->addWidget(replyTo);
        content->addWidget(settingsform::hint(text(u"setReplyToHint")));

        content->addWidget(settingsform::heading(text(u"setAliases")));
        m_list = new QVBoxLayout;
        m_list->setSpacing(6);
        content->addLayout(m_list);
        m_open = textButton(QStringLiteral("plus"), text(u"setAliasAdd"), QStringLiteral("addAliasButton"));
        content->addWidget(m_open, 0, Qt::AlignLeft);
        m_form = new QWidget;
        auto *form = new QHBoxLayout(m_form);
        form->setContentsMargins(0, 0, 0, 0);
        m_address = new QLineEdit;
        m_address->setObjectName(QStringLiteral("aliasAddress"));
        m_address->setPlaceholderText(text(u"setAliasPlaceholder"));
        m_label = new QLineEdit;
        m_label->setObjectName(QStringLiteral("aliasLabel"));
        m_label->setPlaceholderText(text(u"setAliasLabel"));
        auto *add = new QPushButton(text(u"setAdd"));
        add->setObjectName(QStringLiteral("aliasAdd"));
        auto *cancel = new QPushButton(text(u"cancel"));
        cancel->setObjectName(QStringLiteral("aliasCancel"));
        form->addWidget(m_address, 2);
        form->addWidget(m_label, 1);
        form->addWidget(add);
        form->addWidget(cancel);
        content->addWidget(m_form);
        m_form->hide();
        content->addStretch(1);
        connect(m_open, &QPushButton::clicked, this, [this] { showForm(true); });
        connect(cancel, &QPushButton::clicked, this, [this] { showForm(false); });
        connect(add, &QPushButton::clicked, this, &IdentityTab::add);
        // Enter in either field calls add() directly and so bypasses the button's disabled state,
        // which is why add() checks the address again.
        connect(m_address, &QLineEdit::returnPressed, this, &IdentityTab::add);
        connect(m_label, &QLineEdit::returnPressed, this, &IdentityTab::add);
        // textChanged rather than textEdited, so that the clear() in showForm() disables the
        // button again as well.
        connect(m_address, &QLineEdit::textChanged, add, [add](const QString &t) { add->setEnabled(t.contains(u'@')); });
        // The field starts empty and has sent no signal yet, so the first state is set by hand.
        add->setEnabled(false);
        rebuild();
    }

private:
    // Clears both fields in either direction: cancelling discards what was typed, and the form
    // always opens empty. The button that opens it and the form itself are never shown together.
    void showForm(bool shown)
    {
        m_address->clear();
        m_label->clear();
        m_form->setVisible(shown);
        m_open->setVisible(!shown);
        if (shown)
            m_address->setFocus();
    }

    // The only test is for an "@" in the trimmed address. Without one nothing is stored and the
    // form stays open with its text.
    void add()
    {
        const QString address = m_address->text().trimmed();
        if (!address.contains(u'@'))
            return;
        const QString label = m_label->text().trimmed();
        // An empty label is replaced by the address. rebuild() recognises the two as equal and
        // shows the address once, whereas a label such as "Support" is added after it in brackets.
        m_settings.addAlias(address, label.isEmpty() ? address : label);
        // Clears the fields, so it has to come after both texts have been read.
        showForm(false);
        rebuild();
    }

    // Shows the hint when there is no alias, otherwise one row for each. Only m_list is cleared,
    // so an open form and the sender fields keep their text.
    void rebuild()
    {
        frame::clearLayout(m_list);
        const QList<MailAlias> &aliases = m_settings.settings().aliases;
        if (aliases.isEmpty())
            m_list->addWidget(settingsform::hint(m_text(u"setAliasesEmpty"), QStringLiteral("aliasesEmpty")));
        for (const MailAlias &alias : aliases) {
            QFrame *row = listRow(QStringLiteral("aliasRow"));
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(12, 6, 6, 6);
            QString shown = alias.email;
            if (!alias.label.isEmpty() && alias.label != alias.email)
                shown += QStringLiteral(" (") + alias.label + u')';
            auto *address = new QLabel(shown);
            address->setObjectName(QStringLiteral("aliasText"));
            // By default QLabel guesses the format and would render a label that looks like HTML;
            // plain text shows it as typed.
            address->setTextFormat(Qt::PlainText);
            line->addWidget(address, 1);
            // The default alias carries a marker in place of buttons. To remove it here, another
            // alias has to be made the default first.
            if (alias.isDefault) {
                auto *main = new QLabel(m_text(u"setAliasDefault"));
                main->setObjectName(QStringLiteral("aliasDefault"));
                main->setStyleSheet(QStringLiteral("color: palette(highlight); font-weight: 600; font-size: 12px;"));
                line->addWidget(main);
            } else {
                auto *makeDefault = new QPushButton(m_text(u"setAliasMakeDefault"));
                makeDefault->setObjectName(QStringLiteral("aliasMakeDefault"));
                makeDefault->setFlat(true);
                makeDefault->setCursor(Qt::PointingHandCursor);
                // The whole list is rebuilt, not just this row, because the former default has to
                // lose its marker and gain its buttons.
                connect(makeDefault, &QPushButton::clicked, this, [this, id = alias.id] {
                    m_settings.setDefaultAlias(id);
                    rebuild();
                });
                line->addWidget(makeDefault);
                auto *remove = iconButton(QStringLiteral("trash-2"), m_text(u"delete"), QStringLiteral("aliasDelete"));
                connect(remove, &QToolButton::clicked, this, [this, id = alias.id] {
                    m_settings.removeAlias(id);
                    rebuild();
                });
                line->addWidget(remove);
            }
            m_list->addWidget(row);
        }
    }

    const Text &m_text;
    MailSettingsStore &m_settings;
    QVBoxLayout *m_list = nullptr;
    QPushButton *m_open = nullptr;
    QWidget *m_form = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_label = nullptr;
};

} // namespace

// Returns a widget without a parent, which the caller has to place. The tab refers to text and
// settings for as long as it lives.
QWidget *signatures(const Text &text, MailSettingsStore &settings)
{
    return new SignaturesTab(text, settings);
}

// Ownership and lifetimes are as for signatures(): the caller adopts the widget and keeps text and
// settings alive.
QWidget *identity(const Text &text, MailSettingsStore &settings)
{
    return new IdentityTab(text, settings);
}

} // namespace mail::settingstabs
