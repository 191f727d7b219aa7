// The Contacts page driven as a person would: clicks and keys on real widgets, checking
// what is shown and what the store saved.
#include "suite/contacts/model/contacts_store.h"
#include "suite/contacts/ui/contact_detail_panel.h"
#include "suite/contacts/ui/contact_list_panel.h"
#include "suite/contacts/ui/contacts_page.h"
#include "suite/contacts/ui/editable_field.h"
#include "suite/contacts/ui/exchange_dialogs.h"
#include "suite/contacts/ui/manage_dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"
#include "suite/mail/model/mail_store.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace contacts;

namespace {

// Gives the path of a saved sample file, in a folder the build names through a string literal
// macro.
QString fixture(const char *name) { return QStringLiteral(NIMBEO_CONTACTS_FIXTURES "/") + QLatin1String(name); }

// Gives each test its own stores, temporary folder and page, since GoogleTest builds a new fixture
// object for every test. A test usually fills the store through add(), calls open(), acts on
// widgets found by object name, and calls settle() before it looks at the result. find(),
// listTitle() and dialog() search in the page, so open() has to come first.
class ContactsPageTest : public ::testing::Test, protected FrameParts
{
protected:
    void SetUp() override
    {
        table::setXlsReaderProgram(QStringLiteral(NIMBEO_XLS_READER));
        // Every question asked through dialogs is answered with yes at once, so no test waits for
        // a person to confirm.
        dialogs.setAnswerer([](const QString &) { return true; });
        // Stands in for the file chooser: it notes the name the export proposes and returns a path
        // in the temporary folder. The lambda holds this, so it is good only as long as the
        // current fixture lives, and each SetUp installs its own.
        contacts::choosers().saveFile = [this](QWidget *, const QString &name) {
            savedName = name;
            return dir.filePath(name);
        };
    }

    // Builds and shows a new page at a fixed size. If there was a page already, the assignment
    // destroys it once the new one is built, so pointers to its widgets must not be kept across a
    // call.
    contacts::ContactsPage &open()
    {
        page = std::make_unique<contacts::ContactsPage>(frame, store, mail);
        page->resize(1280, 760);
        page->show();
        settle();
        return *page;
    }


    // Creates the contact directly in the store, not through the page, and returns its id. It
    // works before and after open(), but with the page already open the caller has to settle()
    // before checking widgets.
    QString add(const QString &first, const QString &last, const QString &email)
    {
        contacts::Contact c;
        c.firstName = first;
        c.lastName = last;
        c.email = email;
        return store.createContact(c);
    }

    // Looks up a descendant by object name and type, in the given widget or else in the whole
    // page. A missing widget is recorded as a failure with its name, but null is still returned,
    // so a test that goes on to use the result may want an ASSERT on it.
    template <class T = QWidget>
    T *find(const QString &name, QWidget *in = nullptr)
    {
        T *found = (in ? in : page.get())->findChild<T *>(name);
        EXPECT_TRUE(found) << qPrintable(name);
        return found;
    }

    QString listTitle() { return find<QLabel>(QStringLiteral("listTitle"))->text(); }

    // Loads a file in the dialog and waits up to five seconds for the answer. fileRead is awaited
    // for unusable files too, so error cases go through here as well. A failed ASSERT leaves only
    // this function, and the calling test goes on.
    static void load(ImportDialog *import, const QString &path)
    {
        // The spy has to exist before loadFile is called, or a quick answer could be missed and
        // the wait would run out.
        QSignalSpy read(import, &ImportDialog::fileRead);
        import->loadFile(path);
        ASSERT_TRUE(read.wait(5000));
        settle();
    }

    // Finds the dialog of this type that was just opened, or null if there is none. findChild
    // returns the first match, so an earlier dialog of the same type must be closed and gone
    // before the next is looked up.
    template <class D>
    D *dialog()
    {
        settle();
        return page->findChild<D *>();
    }

    QTemporaryDir dir;
    QString savedName;
    // Contacts and mail are kept in the same storage. The page is declared after both stores it is
    // built on, so it is destroyed before them.
    contacts::ContactsStore store{&storage};
    mail::MailStore mail{&storage};
    std::unique_ptr<contacts::ContactsPage> page;
};

} // namespace

TEST_F(ContactsPageTest, ListSearchAndEmptyStates)
{
    open();
    EXPECT_EQ(find<QLabel>(QStringLiteral("emptyTitle"))->text(), QStringLiteral("Aucun contact"));
    add(QStringLiteral("Marie"), QStringLiteral("Curie"), QStringLiteral("marie@x.fr"));
    add(QString(), QString(), QStringLiteral("ab@x.fr"));
    settle();
    EXPECT_EQ(listTitle(), QStringLiteral("Tous les contacts · 2"));
    auto *view = find<QListView>(QStringLiteral("contactRows"));
    // A contact without a name is shown by its address. It was added second but stands in the
    // first row, so the list is sorted and not in order of creation.
    EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("ab@x.fr"));

    // Typed key by key in lower case, yet it finds "Curie", so the search ignores case. The next
    // search sets the whole text at once.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("listSearch")), QStringLiteral("curie"));
    settle();
    EXPECT_EQ(listTitle(), QStringLiteral("Tous les contacts · 1"));
    find<QLineEdit>(QStringLiteral("listSearch"))->setText(QStringLiteral("zzzz"));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("emptyText"))->text(), QStringLiteral("Pas de contact correspondant à \"zzzz\""));
}

TEST_F(ContactsPageTest, DetailFieldsSaveAndRequireAnEmail)
{
    // Nothing is clicked before the detail panel is checked: a contact that was just added is
    // expected to be showing when the page opens.
    const QString id = add(QString(), QString(), QStringLiteral("ab@x.fr"));
    open();
    auto *detail = page->detail();
    ASSERT_TRUE(detail->isVisible());
    EditableField *email = detail->field(QStringLiteral("email"));
    EditableField *phone = detail->field(QStringLiteral("phone"));
    EXPECT_EQ(email->valueLabel()->text(), QStringLiteral("ab@x.fr"));

    QTest::mouseClick(phone, Qt::LeftButton);
    // The blanks around the number are there on purpose: Return must save the trimmed value.
    QTest::keyClicks(phone->input(), QStringLiteral("  06 01 02 03 04 "));
    QTest::keyClick(phone->input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(store.state().contact(id)->phone, QStringLiteral("06 01 02 03 04"));

    // Emptying the e-mail is refused. The field stays in editing with its error showing, and the
    // store keeps the old address until Escape gives up the edit.
    QTest::mouseClick(email, Qt::LeftButton);
    email->input()->clear();
    QTest::keyClick(email->input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(email->errorLabel()->text(), QStringLiteral("Ce champ est obligatoire"));
    EXPECT_TRUE(email->errorLabel()->isVisibleTo(detail));
    EXPECT_EQ(store.state().contact(id)->email, QStringLiteral("ab@x.fr"));
    QTest::keyClick(email->input(), Qt::Key_Escape);
    EXPECT_FALSE(email->isEditing());

    // Disabled actions are there and look it: drawn enabled, most of the same button looks
    // different, not only its icon. Without team messages no contact has a messaging account.
    const QList<QPair<const char *, QString>> disabledActions{
        {"actionMessage", QStringLiteral("Cet utilisateur n'a pas encore de compte Nimbeo")},
        {"actionCall", QStringLiteral("Lancer un appel vidéo")}};
    // Takes a picture of each button as it is, then one with the button enabled by hand, and
    // counts the pixels that differ. The button is disabled again straight after, so that the rest
    // of the test sees the page as it was.
    for (const auto &[name, tip] : disabledActions) {
        auto *button = find<QToolButton>(QLatin1String(name));
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_EQ(button->toolTip(), tip) << name;
        const QImage disabled = button->grab().toImage();
        button->setEnabled(true);
        const QImage enabled = button->grab().toImage();
        button->setEnabled(false);
        // The loop below reads both pictures with the bounds of one of them, so they must have the
        // same size.
        ASSERT_EQ(enabled.size(), disabled.size());
        qsizetype differing = 0;
        for (int y = 0; y < enabled.height(); ++y)
            for (int x = 0; x < enabled.width(); ++x)
                differing += enabled.pixel(x, y) != disabled.pixel(x, y);
        // More than a third of the pixels must differ. For a button of 36 by 36 that is 1296 / 3,
        // so at least 433 pixels, more than a recoloured icon alone is meant to reach.
        EXPECT_GT(differing, enabled.width() * enabled.height() / 3) << name;
    }
    // The first Escape only ended the edit in the field. This one goes to the page, where it
    // clears the selected contact and so hides the panel.
    QTest::keyClick(page.get(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(store.state().selectedContactId.isEmpty());
    EXPECT_FALSE(detail->isVisible());
}

TEST_F(ContactsPageTest, SendAnEmailOpensTheComposerAddressedToTheContact)
{
    QStringList composed;
    // Replaces the way to the mail composer with a recorder. It captures the local list by
    // reference, so it must not be called after the test has returned.
    launcher.composeMail = [&](const QString &address) { composed.append(address); };
    add(QStringLiteral("Marie"), QStringLiteral("Curie"), QStringLiteral("marie@x.fr"));
    open();
    // This local name hides the fixture's mail store for the rest of the test.
    auto *mail = find<QToolButton>(QStringLiteral("actionMail"));
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->isEnabled());
    QTest::mouseClick(mail, Qt::LeftButton);
    // Comparing the whole list also shows that one click opened the composer once and no more.
    EXPECT_EQ(composed, QStringList{QStringLiteral("marie@x.fr")});
}

TEST_F(ContactsPageTest, AVideoCallStartsAMeetingNamedAfterTheContact)
{
    QStringList rooms;
    // With a handler for meetings in place before the page is built, the call button is enabled.
    // The detail field test sets no handler and expects the same button disabled, with the same
    // tooltip.
    launcher.startMeeting = [&](const QString &roomName) { rooms.append(roomName); };
    add(QStringLiteral("Marie"), QStringLiteral("Curie"), QStringLiteral("marie@x.fr"));
    open();
    auto *call = find<QToolButton>(QStringLiteral("actionCall"));
    ASSERT_TRUE(call);
    EXPECT_TRUE(call->isEnabled());
    EXPECT_EQ(call->toolTip(), QStringLiteral("Lancer un appel vidéo"));
    QTest::mouseClick(call, Qt::LeftButton);
    // The room is named after the contact's display name, followed by a fixed ending.
    EXPECT_EQ(rooms, QStringList{QStringLiteral("Marie Curie — Appel")});
}

TEST_F(ContactsPageTest, ImportVCardUpdatesThenSkips)
{
    const QString path = dir.filePath(QStringLiteral("ada.vcf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The address is in upper case and the stored one in lower case, so the import must match them
    // regardless of case. The phone number is new to the stored contact, which gives the first
    // import something to update.
    file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada Lovelace\r\nEMAIL:ADA@example.org\r\nTEL:0102\r\nEND:VCARD\r\n");
    file.close();
    add(QStringLiteral("Ada"), QString(), QStringLiteral("ada@example.org"));
    open();

    // Imports the same file twice. The first round adds the phone number and reports one update,
    // and the second finds nothing new and reports one skipped.
    for (const char *expected : {"1 mis à jour.", "1 ignoré."}) {
        page->openImport();
        auto *import = dialog<ImportDialog>();
        ASSERT_TRUE(import);
        load(import, path);
        // The preview counts what the file holds, not what the store will do with it, so it reads
        // the same in both rounds.
        EXPECT_EQ(find<QLabel>(QStringLiteral("previewCounts"), import)->text(),
                  QStringLiteral("1 à importer · 0 sans email (ignorés)"));
        auto *go = find<QPushButton>(QStringLiteral("importGo"), import);
        EXPECT_EQ(go->text(), QStringLiteral("Importer 1 contact"));
        QTest::mouseClick(go, Qt::LeftButton);
        EXPECT_EQ(find<QLabel>(QStringLiteral("importSummary"), import)->text(), QString::fromUtf8(expected));
        // The dialog is closed and the page settled before the next round, so that the lookup by
        // type finds the new dialog and not this one.
        QTest::mouseClick(find<QPushButton>(QStringLiteral("importClose"), import), Qt::LeftButton);
        settle();
    }
    EXPECT_EQ(store.state().contacts.size(), 1);
    EXPECT_EQ(store.state().contacts.first().phone, QStringLiteral("0102"));
}

TEST_F(ContactsPageTest, ImportRejectsUnknownAndBrokenFiles)
{
    open();
    page->openImport();
    auto *import = dialog<ImportDialog>();
    ASSERT_TRUE(import);
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    notes.open(QIODevice::WriteOnly);
    // The content does not matter here: the file is turned down for its extension.
    notes.write("x");
    notes.close();
    load(import, notes.fileName());
    EXPECT_EQ(find<QLabel>(QStringLiteral("importError"), import)->text(),
              QStringLiteral("Format non supporté. Utilisez un fichier .vcf ou .csv"));
    // The extension is a supported one but the file does not exist, so this reaches the read error
    // and not the format error.
    load(import, dir.filePath(QStringLiteral("absent.csv")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("importError"), import)->text(),
              QStringLiteral("Erreur lors de la lecture du fichier."));
    // Spreadsheets from a fuzzer that make the XLS decoder read out of bounds or crash:
    // an error, and the suite carries on to read a good one.
    for (const char *hostile : {"fuzzed_underflow.xls", "fuzzed_crash.xls"}) {
        load(import, fixture(hostile));
        EXPECT_EQ(find<QLabel>(QStringLiteral("importError"), import)->text(),
                  QStringLiteral("Erreur lors de la lecture du fichier."))
            << hostile;
    }
    // The same dialog is used after all these failures, so an earlier error must not keep a good
    // file from being previewed.
    load(import, fixture("contacts.xls"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("previewHead"), import)->text(), QStringLiteral("contacts.xls — 3 entrées"));
    load(import, fixture("contacts.xlsx"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("previewHead"), import)->text(), QStringLiteral("contacts.xlsx — 3 entrées"));
    // Loading only previews. Nothing may reach the store before the import button is pressed.
    EXPECT_TRUE(store.state().contacts.isEmpty());

    // The later of two quick drops wins, whichever read finishes first.
    QSignalSpy read(import, &ImportDialog::fileRead);
    import->loadFile(fixture("contacts.xlsx"));
    import->loadFile(notes.fileName());
    // Returns at the first answer, which may arrive while the other read is still running. That is
    // why the pool is waited for next.
    ASSERT_TRUE(read.wait(5000));
    // Both reads are over and their answers delivered: the older one was dropped.
    QThreadPool::globalInstance()->waitForDone();
    // Waiting for the pool finishes the work but does not deliver answers queued for this thread.
    // Running the event loop does, so a wrongly kept second answer would be counted here.
    QCoreApplication::processEvents();
    EXPECT_EQ(read.count(), 1);
    // The text file was dropped last, so its error must be showing and not the preview of the
    // spreadsheet.
    EXPECT_TRUE(find<QLabel>(QStringLiteral("importError"), import)->isVisible());
}

TEST_F(ContactsPageTest, ImportFromMailTab)
{
    // Puts a correspondent straight into the mail store, as the source for the dialog's mail tab.
    // The tab's label shows how many there are, here one.
    mail.update([](mail::MailState &state) {
        mail::MailContact jean;
        jean.id = jean.email = QStringLiteral("jean@x.fr");
        jean.name = QStringLiteral("Jean Dupont");
        jean.sentCount = 4;
        state.contacts = {jean};
    });
    open();
    page->openImport();
    auto *import = dialog<ImportDialog>();
    ASSERT_TRUE(import);
    EXPECT_EQ(find<QPushButton>(QStringLiteral("tabMail"), import)->text(), QStringLiteral("Depuis Mail (1)"));
    import->showMailTab();
    QTest::mouseClick(find<QPushButton>(QStringLiteral("mailGo"), import), Qt::LeftButton);
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("mailSummary"), import)->text(), QStringLiteral("1 nouveau contact créé."));
    ASSERT_EQ(store.state().contacts.size(), 1);
    EXPECT_EQ(store.state().contacts.first().email, QStringLiteral("jean@x.fr"));
}

TEST_F(ContactsPageTest, DuplicatesMergeSamePersonInOtherCase)
{
    // Each record lacks what the other has: one holds the first name, the other the last name.
    // Their addresses differ only in case, which must be enough to pair them with high confidence.
    const QString a = add(QStringLiteral("Marie"), QString(), QStringLiteral("marie@x.fr"));
    const QString b = add(QString(), QStringLiteral("Curie"), QStringLiteral("MARIE@X.fr"));
    store.updateContact(a, [](contacts::Contact &c) { c.tags = {QStringLiteral("chimie")}; });
    store.updateContact(b, [](contacts::Contact &c) {
        c.tags = {QStringLiteral("nobel")};
        c.sentCount = 5;
    });
    open();
    page->openDuplicates();
    auto *duplicates = dialog<DuplicatesDialog>();
    ASSERT_TRUE(duplicates);
    EXPECT_EQ(find<QLabel>(QStringLiteral("pairReason"), duplicates)->text(),
              QStringLiteral("Haute confiance · Même adresse email"));
    // Merges without picking any values by hand, so the checks below show what the dialog
    // preselects.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("pairMerge"), duplicates), Qt::LeftButton);
    settle();
    ASSERT_EQ(store.state().contacts.size(), 1);
    const contacts::Contact &merged = store.state().contacts.first();
    // The record created first keeps its id. It takes the last name and the sent count from the
    // other, and the tags of both are joined without losing any.
    EXPECT_EQ(merged.id, a);
    EXPECT_EQ(merged.lastName, QStringLiteral("Curie")) << "the side with a value is preselected";
    EXPECT_EQ(merged.tags, (QStringList{QStringLiteral("chimie"), QStringLiteral("nobel")}));
    EXPECT_EQ(merged.sentCount, 5);
    // The dialog stays open after the last pair and says that none are left.
    EXPECT_EQ(find<QLabel>(QStringLiteral("duplicatesNone"), duplicates)->text(),
              QStringLiteral("Tous les doublons ont été traités."));
}

TEST_F(ContactsPageTest, ApplyingTheAdvancedFilterTwiceSavesTwoViews)
{
    add(QStringLiteral("Sans"), QStringLiteral("Tel"), QStringLiteral("s@x.fr"));
    const QString withPhone = add(QStringLiteral("Avec"), QStringLiteral("Tel"), QStringLiteral("a@x.fr"));
    store.updateContact(withPhone, [](contacts::Contact &c) { c.phone = QStringLiteral("01"); });
    open();
    // Applies the dialog's initial filter unchanged, two times. Each click must save a view of its
    // own, even though the conditions are the same.
    for (int i = 0; i < 2; ++i) {
        page->openSmartView();
        auto *view = dialog<SmartViewDialog>();
        ASSERT_TRUE(view);
        QTest::mouseClick(find<QPushButton>(QStringLiteral("applyFilter"), view), Qt::LeftButton);
        settle();
    }
    ASSERT_EQ(store.state().smartFilters.size(), 2);
    EXPECT_TRUE(store.state().smartFilters[0].name.startsWith(QLatin1String("Filtre ")));
    // Two contacts exist, but the title counts one: the applied view is also the one shown, and
    // its filter lets through only one of them.
    EXPECT_TRUE(listTitle().endsWith(QStringLiteral(" · 1"))) << qPrintable(listTitle());
}

TEST_F(ContactsPageTest, ExportCsvOfTheSelection)
{
    // A spreadsheet takes a cell that starts with an equals sign for a formula. The export must
    // put an apostrophe in front so that the name stays text.
    const QString a = add(QStringLiteral("=cmd"), QStringLiteral("A"), QStringLiteral("a@x.fr"));
    add(QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("b@x.fr"));
    open();
    store.toggleSelection(a);
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("selectionCount"))->text(), QStringLiteral("1 sélectionné"));
    // Exporting from the selection bar must cover only the selected contact, which the (1) on the
    // export button confirms before anything is written.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("barExport")), Qt::LeftButton);
    auto *exportDialog = dialog<ExportDialog>();
    ASSERT_TRUE(exportDialog);
    QTest::mouseClick(find<QWidget>(QStringLiteral("format-csv"), exportDialog), Qt::LeftButton);
    auto *go = find<QPushButton>(QStringLiteral("exportGo"), exportDialog);
    EXPECT_EQ(go->text(), QStringLiteral("Exporter (1)"));
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(savedName, QStringLiteral("vellum-contacts.csv"));
    QFile out(dir.filePath(savedName));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = out.readAll().split('\n');
    EXPECT_TRUE(lines.value(1).startsWith("'=cmd,A,a@x.fr")) << lines.value(1).constData();
    EXPECT_TRUE(lines.value(2).isEmpty());
}

TEST_F(ContactsPageTest, SelectionBarAndKeyboard)
{
    const QString group = store.createGroup(QStringLiteral("Labo"), QString());
    const QString a = add(QStringLiteral("A"), QString(), QStringLiteral("a@x.fr"));
    add(QStringLiteral("B"), QString(), QStringLiteral("b@x.fr"));
    // Starts with no contact open, so that the keys below act on the list alone.
    store.selectContact(QString());
    open();
    // The page itself takes the focus, so that Ctrl+A selects contacts and not the text of an
    // input field.
    page->setFocus();
    QTest::keyClick(page.get(), Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(store.state().selectedIds.size(), 2);
    EXPECT_EQ(find<QLabel>(QStringLiteral("selectionCount"))->text(), QStringLiteral("2 sélectionnés"));
    // Archiving acts on the whole selection and then clears it, which in turn hides the bar.
    QTest::mouseClick(find<QPushButton>(QStringLiteral("barArchive")), Qt::LeftButton);
    settle();
    EXPECT_TRUE(store.state().contact(a)->archived);
    EXPECT_TRUE(store.state().selectedIds.isEmpty());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("selectionBar"))->isVisible());

    // Inside a selected group, a new contact is created in it.
    store.selectGroup(group);
    settle();
    page->setFocus();
    QTest::keyClick(page.get(), Qt::Key_N, Qt::ControlModifier);
    settle();
    // Ctrl+N creates the contact at once, without asking for a name or an address, and adds it at
    // the end of the store's list. The title counts only this one, since the two archived contacts
    // were never in the group.
    EXPECT_EQ(store.state().contacts.last().groupIds, QStringList{group});
    EXPECT_EQ(listTitle(), QStringLiteral("Labo · 1"));
}

TEST_F(ContactsPageTest, DeletingAGroupKeepsItsMembers)
{
    const QString group = store.createGroup(QStringLiteral("Amis"), QString());
    const QString a = add(QStringLiteral("A"), QString(), QStringLiteral("a@x.fr"));
    store.bulkAddToGroup({a}, group);
    open();
    // The settings dialog is open while the group is deleted in the store, so both the page and
    // the dialog have to follow a change they did not start.
    page->openSettings();
    ASSERT_TRUE(dialog<ContactsSettingsDialog>());
    store.deleteGroup(group);
    settle();
    EXPECT_TRUE(store.state().contact(a)->groupIds.isEmpty());
    EXPECT_EQ(store.state().contacts.size(), 1);
    // The search covers the page and everything below it, including the open dialog, so no widget
    // for the deleted group may be left in either.
    EXPECT_FALSE(page->findChild<QWidget *>(QStringLiteral("group-") + group));
}

// Not a check: pictures of the page with a seeded book for a person to look at. Run with
// --gtest_also_run_disabled_tests and NIMBEO_CONTACTS_SHOTS set to a folder.
TEST_F(ContactsPageTest, DISABLED_Pictures)
{
    const QString folder = qEnvironmentVariable("NIMBEO_CONTACTS_SHOTS");
    ASSERT_FALSE(folder.isEmpty());
    const QString seeded = qEnvironmentVariable("NIMBEO_CONTACTS_SEED");
    if (!seeded.isEmpty()) {
        QFile seed(seeded);
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
        // Puts the contents of the seed file under the key the contacts are stored by. The store
        // was built before that, so it has to restore() to pick them up. Without a seed the
        // pictures show an empty book.
        storage.set(QStringLiteral("vellum-contacts"), seed.readAll());
        store.restore();
    }
    // The theme is applied before the page is built, so each round photographs a page created
    // under its own theme.
    for (const bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        open();
        page->grab().save(folder + (dark ? QStringLiteral("/dark.png") : QStringLiteral("/light.png")));
        page->openImport();
        settle();
        // A dialog that does not appear only means a missing picture, not a failure, unlike in the
        // tests above.
        if (auto *import = page->findChild<ImportDialog *>()) {
            load(import, fixture("contacts.xlsx"));
            import->grab().save(folder + (dark ? QStringLiteral("/import-dark.png") : QStringLiteral("/import.png")));
            import->close();
        }
        page->openDuplicates();
        settle();
        if (auto *d = page->findChild<DuplicatesDialog *>()) {
            d->resize(680, 560);
            settle();
            d->grab().save(folder + QStringLiteral("/duplicates.png"));
            d->close();
        }
        page->openSettings();
        settle();
        if (auto *d = page->findChild<ContactsSettingsDialog *>()) {
            d->grab().save(folder + QStringLiteral("/settings.png"));
            d->close();
        }
        // Destroys the page and the dialogs below it before the theme changes for the next round.
        page.reset();
    }
    // The theme belongs to the application and not to this fixture, so the light one is put back
    // for tests that run later in the same process.
    frame::theme::apply(*qApp, false);
}
