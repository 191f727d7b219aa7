// "Paramètres Mail" as a person uses it: each control writes its setting at once, and
// what it sets takes effect on the page.
#include "mail_page_fixture.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"
#include "suite/frame/ui/shell/file_choosers.h"
#include "suite/mail/ui/body_editor.h"
#include "suite/mail/ui/mail_settings_dialog.h"
#include "suite/mail/ui/rules_editor.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

// Each test reaches a control by tab and object name, drives it with simulated input, then
// compares the fixture's settings and store with what the dialog or page shows. openSettings() has
// to come first, because in() and labelTexts() read whichever tab is current at the moment of the
// call.
class MailSettingsTest : public MailPageTest
{
protected:
    // Opens the page only if it is not open yet, so one test can open the dialog many times on the
    // same page and keep its state. The dialog is reached through the page's own button, and the
    // second settle() lets the chosen tab appear before its widgets are looked up.
    mail::MailSettingsDialog *openSettings(const QString &tab)
    {
        if (!page)
            open();
        QTest::mouseClick(find<QToolButton>(QStringLiteral("settingsButton")), Qt::LeftButton);
        settle();
        auto *dialog = qobject_cast<mail::MailSettingsDialog *>(page->settingsDialog());
        EXPECT_TRUE(dialog && dialog->isVisible());
        dialog->showTab(tab);
        settle();
        return dialog;
    }

    // Searches below the current tab only, so a name that belongs to another tab is not found. The
    // tests read a null result as "not shown".
    template <class W>
    W *in(mail::MailSettingsDialog *dialog, const QString &name) const
    {
        return visibleChild<W>(*dialog->currentTab(), name);
    }

    // isVisible() is true only when the label and its parents are shown, so a text returned here
    // is one the user can see. Labels that exist but are hidden are left out.
    QStringList labelTexts(mail::MailSettingsDialog *dialog) const
    {
        QStringList texts;
        for (QLabel *label : dialog->currentTab()->findChildren<QLabel *>())
            if (label->isVisible())
                texts << label->text();
        return texts;
    }

    // Pending events run between the closing and the focus change, so the list view takes the
    // focus once the dialog is out of the way. Tests that type page keys afterwards rely on this.
    void closeDialog(mail::MailSettingsDialog *dialog)
    {
        dialog->accept();
        drainEvents();
        page->activateWindow();
        page->listPanel()->view()->setFocus();
    }
};

TEST_F(MailSettingsTest, EverySwitchAndChoiceWritesItsSettingAtOnce)
{
    struct Switch
    {
        const char *tab;
        const char *name;
        // A pointer to member lets one loop read a different flag for each row, through
        // settings.settings().*c.field.
        bool mail::MailSettings::*field;
    };
    // shortcutsEnabled appears twice, because two tabs offer it. The first row flips it and the
    // later one flips it back, which works because each pass reads the current value instead of
    // assuming a default.
    for (const Switch &c : {Switch{"general", "shortcutsEnabled", &mail::MailSettings::shortcutsEnabled},
                            Switch{"general", "signatureEnabled", &mail::MailSettings::signatureEnabled},
                            Switch{"general", "confirmBeforeDelete", &mail::MailSettings::confirmBeforeDelete},
                            Switch{"general", "groupByThread", &mail::MailSettings::groupByThread},
                            Switch{"display", "showAvatars", &mail::MailSettings::showAvatars},
                            Switch{"display", "markReadOnOpen", &mail::MailSettings::markReadOnOpen},
                            Switch{"shortcuts", "shortcutsSwitch", &mail::MailSettings::shortcutsEnabled},
                            Switch{"notifications", "notifySound", &mail::MailSettings::notifySound},
                            Switch{"notifications", "notifyDesktop", &mail::MailSettings::notifyDesktop}}) {
        mail::MailSettingsDialog *dialog = openSettings(QString::fromLatin1(c.tab));
        auto *toggle = in<frame::ToggleSwitch>(dialog, QString::fromLatin1(c.name));
        ASSERT_TRUE(toggle) << c.name;
        const bool before = settings.settings().*c.field;
        // The switch has to start from the stored value. Without this check, the click below would
        // prove only that something changed.
        EXPECT_EQ(toggle->isChecked(), before) << c.name;
        QTest::mouseClick(toggle, Qt::LeftButton);
        // Read while the dialog is still open, so the click itself must have written the setting,
        // without any confirmation or closing step.
        EXPECT_EQ(settings.settings().*c.field, !before) << c.name;
        closeDialog(dialog);
    }

    struct Choice
    {
        const char *tab;
        const char *name;
        int index;
        // Goes through QVariant because the fields differ in type: one row expects text such as
        // reply-all, another a number such as 30.
        std::function<QVariant(const mail::MailSettings &)> stored;
        QVariant expected;
    };
    for (const Choice &c : {Choice{"general", "defaultReply", 1, [](const mail::MailSettings &s) { return QVariant(s.defaultReply); }, "reply-all"},
                            Choice{"general", "undoSendDelay", 3, [](const mail::MailSettings &s) { return QVariant(s.undoSendDelay); }, 30},
                            Choice{"general", "autoMarkReadDelay", 2, [](const mail::MailSettings &s) { return QVariant(s.autoMarkReadDelay); }, "never"},
                            Choice{"display", "emailsPerPage", 0, [](const mail::MailSettings &s) { return QVariant(s.emailsPerPage); }, 25},
                            Choice{"signature", "signaturePosition", 0, [](const mail::MailSettings &s) { return QVariant(s.signaturePosition); }, "top"}}) {
        mail::MailSettingsDialog *dialog = openSettings(QString::fromLatin1(c.tab));
        auto *box = in<QComboBox>(dialog, QString::fromLatin1(c.name));
        ASSERT_TRUE(box) << c.name;
        // Setting the index from code does not make a QComboBox emit activated(), which Qt
        // reserves for a choice made by the user. The signal is therefore sent by hand on the next
        // line, or a handler connected to it would not run.
        box->setCurrentIndex(c.index);
        Q_EMIT box->activated(c.index);
        EXPECT_EQ(c.stored(settings.settings()), c.expected) << c.name;
        closeDialog(dialog);
    }
    // A second store on the same storage sees only what was saved, so this tells a persisted value
    // from one held in the first store's memory. The 30 was written by the undoSendDelay row, at
    // index 3.
    mail::MailSettingsStore reread(&storage);
    reread.restore();
    EXPECT_EQ(reread.settings().undoSendDelay, 30) << "saved in the mail settings store";
}

TEST_F(MailSettingsTest, PreviewLinesShowOnlyWithThePreviewAndLayoutAppliesAtOnce)
{
    mail::MailSettingsDialog *dialog = openSettings(QStringLiteral("general"));
    // Finding the box first gives the later null result its meaning: the box went away with the
    // switch, and was not simply missing under that name.
    ASSERT_TRUE(in<QComboBox>(dialog, QStringLiteral("previewLines")));
    // The click has to turn the preview off, so the test depends on it being on at the start.
    QTest::mouseClick(in<frame::ToggleSwitch>(dialog, QStringLiteral("showEmailPreview")), Qt::LeftButton);
    EXPECT_FALSE(settings.settings().showEmailPreview);
    EXPECT_FALSE(in<QComboBox>(dialog, QStringLiteral("previewLines")));

    dialog->showTab(QStringLiteral("display"));
    // The part of the object name after the underscore is the value that gets stored:
    // splitView_list-only writes list-only, and density_compact writes compact.
    QTest::mouseClick(in<QAbstractButton>(dialog, QStringLiteral("splitView_list-only")), Qt::LeftButton);
    QTest::mouseClick(in<QAbstractButton>(dialog, QStringLiteral("density_compact")), Qt::LeftButton);
    EXPECT_EQ(settings.settings().splitView, "list-only");
    EXPECT_EQ(settings.settings().density, "compact");
    EXPECT_EQ(page->layoutName(), "list-only") << "the page follows while the dialog is open";
}

TEST_F(MailSettingsTest, ANewSignatureIsSelectedSavedAndSignsNewMessages)
{
    mail::MailSettingsDialog *dialog = openSettings(QStringLiteral("signature"));
    EXPECT_FALSE(in<QToolButton>(dialog, QStringLiteral("deleteSignature"))) << "the only signature has no bin";
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("newSignature")), Qt::LeftButton);
    drainEvents();
    ASSERT_EQ(settings.settings().signatures.size(), 2);
    // Taken by value, so the name given at creation can still be compared with the field after the
    // list changes.
    const mail::MailSignature added = settings.settings().signatures.last();
    EXPECT_TRUE(added.id.startsWith(QLatin1String("sig-")));
    auto *name = in<QLineEdit>(dialog, QStringLiteral("signatureNameField"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), added.name) << "the new signature is the one being edited";
    // setText() replaces the generated name as a whole, where typed keys would be added to the
    // text already there.
    name->setText(QStringLiteral("Pro"));
    in<mail::BodyEditor>(dialog, QStringLiteral("signatureHtmlEditor"))->editor()->setPlainText(QStringLiteral("Équipe Pro"));
    // A new signature starts switched off. One click must therefore end with enabled being true,
    // as checked after saving.
    QTest::mouseClick(in<frame::ToggleSwitch>(dialog, QStringLiteral("signatureActive")), Qt::LeftButton);
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("signatureHtmlSave")), Qt::LeftButton);
    drainEvents();
    // Name, text and active flag are all read after the save button, so this test does not tell
    // which of them were already written before it.
    const mail::MailSignature saved = settings.settings().signatures.last();
    EXPECT_EQ(saved.name, "Pro");
    EXPECT_TRUE(saved.html.contains(QStringLiteral("Équipe Pro")));
    EXPECT_TRUE(saved.enabled);
    // findChildren() also counts hidden widgets, unlike in(). Two buttons for two signatures means
    // each now has its bin.
    EXPECT_EQ(dialog->currentTab()->findChildren<QToolButton *>(QStringLiteral("deleteSignature")).size(), 2);

    dialog->showTab(QStringLiteral("general"));
    // This switch is a different setting from the signature's own enabled flag, and both are set
    // before a message is composed.
    QTest::mouseClick(in<frame::ToggleSwitch>(dialog, QStringLiteral("signatureEnabled")), Qt::LeftButton);
    closeDialog(dialog);
    page->compose();
    settle();
    EXPECT_TRUE(page->composer()->isVisible());
    // Compared as plain text, so the markup around the words in the stored html does not matter.
    EXPECT_TRUE(page->composer()->findChild<mail::BodyEditor *>()->editor()->toPlainText().contains(QStringLiteral("Équipe Pro")))
        << "new messages carry the active signature";
}

TEST_F(MailSettingsTest, AliasesTakeTheAddressAsLabelAndTheFirstIsTheDefault)
{
    mail::MailSettingsDialog *dialog = openSettings(QStringLiteral("identity"));
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Aucun alias configuré")));
    // The fields are looked up inside the lambda, after the click on addAliasButton, so that they
    // are found in the form this click opens. An empty label sends no key at all and leaves its
    // field untouched.
    const auto addAlias = [&](const QString &address, const QString &label) {
        QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("addAliasButton")), Qt::LeftButton);
        QTest::keyClicks(in<QLineEdit>(dialog, QStringLiteral("aliasAddress")), address);
        QTest::keyClicks(in<QLineEdit>(dialog, QStringLiteral("aliasLabel")), label);
        QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("aliasAdd")), Qt::LeftButton);
        drainEvents();
    };
    addAlias(QStringLiteral("ventes@exemple.fr"), QString());
    addAlias(QStringLiteral("moi@exemple.fr"), QStringLiteral("Perso"));
    // A copy of the list at this moment. It does not follow later changes, which is why the checks
    // after the default moves read the settings again.
    const QList<mail::MailAlias> aliases = settings.settings().aliases;
    ASSERT_EQ(aliases.size(), 2);
    EXPECT_TRUE(aliases[0].id.startsWith(QLatin1String("alias-")));
    EXPECT_EQ(aliases[0].label, "ventes@exemple.fr");
    EXPECT_TRUE(aliases[0].isDefault);
    EXPECT_FALSE(aliases[1].isDefault);
    const QStringList texts = labelTexts(dialog);
    EXPECT_TRUE(texts.contains(QStringLiteral("ventes@exemple.fr"))) << "no label in parentheses when it is the address";
    EXPECT_TRUE(texts.contains(QStringLiteral("moi@exemple.fr (Perso)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Principal")));

    // The second alias is the one not yet default, and the click must move the mark to it. Both
    // aliases are checked, since setting the new default without clearing the old one would leave
    // two.
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("aliasMakeDefault")), Qt::LeftButton);
    drainEvents();
    EXPECT_TRUE(settings.settings().aliases[1].isDefault);
    EXPECT_FALSE(settings.settings().aliases[0].isDefault);

    // Typed keys are added to what the field holds, so the exact match below relies on an empty
    // field. No save button is pressed: typing alone must write the name.
    QTest::keyClicks(in<QLineEdit>(dialog, QStringLiteral("displayName")), QStringLiteral("Camille"));
    EXPECT_EQ(settings.settings().displayName, "Camille");
}

TEST_F(MailSettingsTest, ACapturedKeyReplacesTheActionsKeyOnThePage)
{
    mail::MailSettingsDialog *dialog = openSettings(QStringLiteral("shortcuts"));
    auto *reset = in<QPushButton>(dialog, QStringLiteral("shortcutsReset"));
    EXPECT_FALSE(reset->isEnabled()) << "nothing to reset yet";
    QWidget *next = in<QWidget>(dialog, QStringLiteral("shortcut_next-email"));
    ASSERT_TRUE(next);
    // Works in two steps because the button has the same name, keyButton, in each row used here:
    // first the row by its action, then the button inside it. The search is repeated at each call,
    // so no pointer is kept across a change of key.
    auto keyOf = [&](const char *action) { return visibleChild<QPushButton>(*in<QWidget>(dialog, QString::fromLatin1(action)), QStringLiteral("keyButton")); };

    // Escape gives up without changing anything, and leaves the dialog open.
    QTest::mouseClick(keyOf("shortcut_next-email"), Qt::LeftButton);
    EXPECT_EQ(keyOf("shortcut_next-email")->text(), "Appuyez sur une touche…");
    QTest::keyClick(keyOf("shortcut_next-email"), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // The map holds only the keys a person has changed. Empty means the defaults apply, so the
    // button shows j again.
    EXPECT_TRUE(settings.settings().keybindingOverrides.isEmpty());
    EXPECT_EQ(keyOf("shortcut_next-email")->text(), "j");

    QTest::mouseClick(keyOf("shortcut_next-email"), Qt::LeftButton);
    QTest::keyClick(keyOf("shortcut_next-email"), 'n');
    drainEvents();
    EXPECT_EQ(settings.settings().keybindingOverrides.value(QStringLiteral("next-email")), "n");
    EXPECT_EQ(keyOf("shortcut_next-email")->text(), "n");
    QTest::mouseClick(keyOf("shortcut_go-inbox"), Qt::LeftButton);
    // Backspace has no printable character, so the override holds the key's name. Only the second
    // key of the chord is replaced: the g before it stays, as the page checks below show.
    QTest::keyClick(keyOf("shortcut_go-inbox"), Qt::Key_Backspace);
    drainEvents();
    EXPECT_EQ(settings.settings().keybindingOverrides.value(QStringLiteral("go-inbox")), "Backspace");
    EXPECT_TRUE(in<QPushButton>(dialog, QStringLiteral("shortcutsReset"))->isEnabled());
    // The keys below go to the message list, so the dialog must be closed and the focus handed
    // back first.
    closeDialog(dialog);

    QWidget *view = page->listPanel()->view();
    // The old key is tried while nothing is selected, so a selection that stays empty proves that
    // j did nothing.
    QTest::keyClick(view, 'j');
    settle();
    EXPECT_TRUE(store.state().selectedEmailId.isEmpty()) << "the old key no longer works";
    QTest::keyClick(view, 'n');
    settle();
    EXPECT_EQ(store.state().selectedEmailId, shownIds().value(0));
    // Leaves the inbox through g then t, which was not changed, so that coming back with g then
    // Backspace is a real change of folder.
    QTest::keyClick(view, 'g');
    QTest::keyClick(view, 't');
    settle();
    ASSERT_EQ(store.state().selectedFolder, "sent");
    QTest::keyClick(view, 'g');
    QTest::keyClick(view, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(store.state().selectedFolder, "inbox") << "g then the new key";
    QTest::keyClick(view, '?');
    settle();
    ASSERT_TRUE(page->shortcutsHelp());
    QStringList caps;
    // Looks at the key labels only, so a letter that occurs in the help's descriptions cannot
    // affect the result.
    for (QLabel *cap : page->shortcutsHelp()->findChildren<QLabel *>(QStringLiteral("keyCap")))
        caps << cap->text();
    EXPECT_TRUE(caps.contains(QStringLiteral("n")) && !caps.contains(QStringLiteral("j"))) << "the help shows the keys in use";
    // The help is closed and its events run before the settings button is clicked again.
    page->shortcutsHelp()->close();
    drainEvents();

    dialog = openSettings(QStringLiteral("shortcuts"));
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("shortcutsReset")), Qt::LeftButton);
    EXPECT_TRUE(settings.settings().keybindingOverrides.isEmpty());
    closeDialog(dialog);
    // With the overrides gone, the default chords apply: s after g opens the starred folder.
    QTest::keyClick(view, 'g');
    QTest::keyClick(view, 's');
    settle();
    EXPECT_EQ(store.state().selectedFolder, "starred");
}

TEST_F(MailSettingsTest, ABlockedSendersMailGoesToTheTrash)
{
    mail::MailSettingsDialog *dialog = openSettings(QStringLiteral("advanced"));
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Aucun expéditeur bloqué")));
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("blockOpen")), Qt::LeftButton);
    QTest::keyClicks(in<QLineEdit>(dialog, QStringLiteral("blockField")), QStringLiteral(" Promo@Exemple.FR "));
    QTest::keyClick(in<QLineEdit>(dialog, QStringLiteral("blockField")), Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(settings.settings().blockedSenders, QStringList{QStringLiteral("promo@exemple.fr")});
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("promo@exemple.fr")));
    EXPECT_FALSE(in<QLineEdit>(dialog, QStringLiteral("blockField"))) << "the field closes once the address is added";

    const QString blocked = store.receiveEmail(QStringLiteral("Promo <PROMO@exemple.fr>"), {QStringLiteral("moi@exemple.fr")},
                                               QStringLiteral("Soldes"), QStringLiteral("<p>…</p>"));
    // The counterpart, from a sender who is not blocked. It must stay in the inbox, or the trash
    // check would also pass if all received mail went there.
    const QString other = store.receiveEmail(QStringLiteral("ami@exemple.fr"), {QStringLiteral("moi@exemple.fr")},
                                             QStringLiteral("Salut"), QStringLiteral("<p>…</p>"));
    EXPECT_EQ(store.email(blocked)->folder, "trash");
    EXPECT_EQ(store.email(other)->folder, "inbox");

    QTest::mouseClick(in<QToolButton>(dialog, QStringLiteral("unblock")), Qt::LeftButton);
    drainEvents();
    EXPECT_TRUE(settings.settings().blockedSenders.isEmpty());
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Aucun expéditeur bloqué")));
}

TEST_F(MailSettingsTest, RulesAndLabelsTabsEditTheMailbox)
{
    mail::MailSettingsDialog *dialog = openSettings(QStringLiteral("rules"));
    EXPECT_TRUE(in<mail::RulesEditor>(dialog, QStringLiteral("rulesEditor")));
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Règles de filtrage automatique")));

    dialog->showTab(QStringLiteral("labels"));
    // Counted beforehand, so the test holds whatever labels the mailbox starts with.
    const qsizetype labels = store.state().labels.size();
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("newLabelOpen")), Qt::LeftButton);
    QTest::keyClicks(in<QLineEdit>(dialog, QStringLiteral("newLabelField")), QStringLiteral("Voyages"));
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("newLabelConfirm")), Qt::LeftButton);
    drainEvents();
    // The checks below take the last label as the new one, so they make sense only if exactly one
    // was added.
    ASSERT_EQ(store.state().labels.size(), labels + 1);
    EXPECT_EQ(store.state().labels.last().name, "Voyages");
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Voyages")));
    // The row's name is built from the label's id, not from the text Voyages.
    EXPECT_TRUE(page->folderPane()->row(QStringLiteral("label-row-") + store.state().labels.last().id)) << "the folder pane lists it too";
}

TEST_F(MailSettingsTest, TheDialogSpeaksEnglish)
{
    // Set before openSettings(), which also opens the page here, so both are built in English.
    // Switching the language of an open dialog is not covered.
    language.setLang(QStringLiteral("en"));
    mail::MailSettingsDialog *dialog = openSettings(QStringLiteral("general"));
    EXPECT_EQ(dialog->windowTitle(), "Mail settings");
    QStringList tabs;
    // Looked up from the dialog itself, because in() searches only inside the current tab.
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("settingsTabs"));
    for (int i = 0; i < list->count(); ++i)
        tabs << list->item(i)->text();
    // Compares order as well as wording, so adding, moving or renaming a tab fails here.
    EXPECT_EQ(tabs, (QStringList{"General", "Signature", "Display", "Shortcuts", "Identity", "Auto-reply", "Filters & rules", "Labels",
                                 "Notifications", "Advanced"}));
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("What the Reply button does")));
}

TEST_F(MailSettingsTest, ExportWritesTheMailboxAndSettingsOrSaysItCouldNot)
{
    QTemporaryDir dir;
    mail::MailSettingsDialog *dialog = openSettings(QStringLiteral("advanced"));
    QString suggested;
    // The fake chooser below captures this by reference, so assigning a new path later changes its
    // next answer.
    QString path = dir.filePath(QStringLiteral("export.json"));
    // The choosers are shared state, so the fake must be removed on every way out, including the
    // early return of a failed ASSERT. The destructor does this. The fake also refers to local
    // variables of this test and would outlive them otherwise; restore is declared after them and
    // is therefore destroyed first.
    struct Restore
    {
        // Copied when restore is built, which has to happen before save is replaced below.
        frame::FileChoosers before = frame::fileChoosers();
        ~Restore() { frame::fileChoosers() = before; }
    } restore;
    // Answers in place of a real file dialog, which would wait for a person, and records the name
    // the page suggests.
    frame::fileChoosers().save = [&](QWidget *, const QString &name) {
        suggested = name;
        return path;
    };
    // One known entry, so the exported settings can be recognised in the file.
    settings.addBlockedSender(QStringLiteral("promo@exemple.fr"));
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("exportData")), Qt::LeftButton);
    // Only the start and the end of the name are fixed here; what comes between them is left open.
    EXPECT_TRUE(suggested.startsWith(QLatin1String("nimbeo-mail-")) && suggested.endsWith(QLatin1String(".json")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Broken JSON gives an empty object here, so the comparisons below would fail instead of
    // stopping the test run.
    const QJsonObject data = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(data.value("mailbox").toObject().value("emails").toArray().size(), store.emails().size());
    EXPECT_EQ(data.value("settings").toObject().value("blockedSenders").toArray().first().toString(), "promo@exemple.fr");
    EXPECT_EQ(dialogs.shown().last(), "Vos données ont été exportées dans « export.json ».");

    // These folders do not exist in the new temporary directory, so the file cannot be written.
    // The message still names only export.json, without its path.
    path = dir.filePath(QStringLiteral("missing/folder/export.json"));
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("exportData")), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().last(), "L'export n'a pas pu être écrit dans « export.json ». Rien n'a été modifié.");
}
