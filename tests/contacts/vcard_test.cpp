/*
 * Tests that contacts survive the trip to vCard text and back. One sample contact, loaded with
 * characters that need escaping, is written and compared with exact output, read again field by
 * field, and handed to a separate Python parser. Saved cards in the style of other programs are
 * read the other way, to pin down how their names, charsets, addresses and surplus numbers end up
 * in a Contact. Some tests go on through a ContactsStore on an in-memory key-value store, because
 * custom fields get their definitions, and repeated imports their counts, only there. The tests
 * share the helpers but no state, so they can run in any order.
 */
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contact_files.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/contacts/model/vcard.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// NIMBEO_CONTACTS_FIXTURES must be defined by the build as a string literal, because it is joined
// to the slash at compile time. The file name is read as Latin-1.
QString fixture(const char *name) { return QStringLiteral(NIMBEO_CONTACTS_FIXTURES "/") + QLatin1String(name); }

// An 8 x 8 JPEG, as the detail panel stores a photo.
const QString photo = QStringLiteral("data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAYEBQYFBAYGBQYHBwYIChAKCgkJChQODwwQFxQYGBcUFhYaHSUfGhsjHBYWICwgIyYnKSopGR8tMC0oMCUoKSj/2wBDAQcHBwoIChMKChMoGhYaKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCj/wAARCAAIAAgDASIAAhEBAxEB/8QAFQABAQAAAAAAAAAAAAAAAAAAAAT/xAAUEAEAAAAAAAAAAAAAAAAAAAAA/8QAFQEBAQAAAAAAAAAAAAAAAAAABgf/xAAUEQEAAAAAAAAAAAAAAAAAAAAA/9oADAMBAAIRAxEAPwCcBUAx/9k=");

// The sample that the write, round trip, import and Python tests share. Its values carry the
// characters vCard gives a meaning to: a semicolon in the last name, commas in the company and
// address, and a newline and backslash in the notes. Middle name and suffix stay empty, which the
// expected N lines depend on. Changing a value here means changing the literal strings in those
// tests.
contacts::Contact full()
{
    contacts::Contact c;
    c.namePrefix = QStringLiteral("Lady");
    c.firstName = QStringLiteral("Ada Augusta Marie");
    c.lastName = QStringLiteral("Lovelace; Byron");
    c.email = QStringLiteral("ada@example.org");
    c.emailAlt = QStringLiteral("ada2@example.org");
    c.phone = QStringLiteral("+44 20 7946 0000");
    c.phoneAlt = QStringLiteral("0203");
    c.company = QStringLiteral("Engines, Ltd");
    c.jobTitle = QStringLiteral("Mathématicienne");
    c.website = QStringLiteral("https://example.org/ada");
    c.address = QStringLiteral("12 St James's Square, London");
    c.birthday = QStringLiteral("1815-12-10");
    // The sixty é take 120 octets in UTF-8, more than one 75-octet line holds, so a fold has to
    // fall among two-octet letters, where a careless cut would split one.
    c.notes = QStringLiteral("Ligne un\nLigne deux, avec \\ barre; et point-virgule. ") + QString(60, u'é');
    c.linkedin = QStringLiteral("https://www.linkedin.com/in/ada");
    c.twitter = QStringLiteral("https://x.com/ada");
    // The second tag contains a comma itself, so it comes back whole only if that comma is told
    // apart from the one between tags.
    c.tags = {QStringLiteral("maths"), QStringLiteral("pionnière, calcul")};
    c.avatar = photo;
    return c;
}

// Reads a saved card that must hold exactly one contact. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value.
contacts::Contact readFixture(const char *name)
{
    QFile file(fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QList<contacts::Contact> cards = contacts::vcard::read(file.readAll());
    EXPECT_EQ(cards.size(), 1) << name;
    // For an empty list value(0) gives a default contact, so a failed read shows up as failed
    // comparisons in the caller and not as an index out of range.
    return cards.value(0);
}

} // namespace

TEST(VCard, WritesEscapedFoldedLines)
{
    const QByteArray out = contacts::vcard::write({full()});
    // N holds family, given, middle, prefix and suffix in that order. The empty third slot is the
    // missing middle name and the trailing semicolon leaves the suffix empty. The semicolon inside
    // the last name is escaped, or it would shift every later part by one.
    EXPECT_TRUE(out.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lady Ada Augusta Marie Lovelace\\; Byron\r\n"
                               "N:Lovelace\\; Byron;Ada Augusta Marie;;Lady;\r\n"));
    EXPECT_TRUE(out.contains("CATEGORIES:maths,pionnière\\, calcul\r\n"));
    // The data URI's header does not go into the card: its type and encoding become parameters,
    // and the base64 text follows the colon.
    EXPECT_TRUE(out.contains("PHOTO;ENCODING=b;TYPE=JPEG:/9j/"));
    EXPECT_TRUE(out.contains("ORG:Engines\\, Ltd\r\n"));
    // The contact keeps its address as one string, so all of it goes in the third of the seven ADR
    // parts, the street, and the other six stay empty.
    EXPECT_TRUE(out.contains("ADR:;;12 St James's Square\\, London;;;;\r\n"));
    EXPECT_TRUE(out.contains("BDAY:18151210\r\n"));
    EXPECT_TRUE(out.contains("X-SOCIALPROFILE;TYPE=linkedin:https://www.linkedin.com/in/ada\r\n"));
    // The expected text ends after 46 octets, inside the first physical line. A longer piece would
    // run into a fold and not match.
    EXPECT_TRUE(out.contains("NOTE:Ligne un\\nLigne deux\\, avec \\\\ barre\\; et"));
    // Splitting at the newline leaves the carriage return on each line. Decoding and encoding
    // again changes any line that starts or ends in the middle of a letter, because broken bytes
    // turn into replacement characters.
    for (const QByteArray &line : out.split('\n')) {
        EXPECT_LE(line.size(), 76) << line.constData(); // 75 octets and the CR
        EXPECT_TRUE(QString::fromUtf8(line).toUtf8() == line) << "a UTF-8 sequence was cut";
    }
    // Two cards are separated by an empty line.
    EXPECT_TRUE(contacts::vcard::write({full(), full()}).contains("END:VCARD\r\n\r\nBEGIN:VCARD"));
}

TEST(VCard, ExportThenImportKeepsEveryField)
{
    // Covers what full() leaves out: a middle name, a suffix and a birthday without a year. It has
    // no e-mail, so it depends on having both names to be kept by the reader.
    contacts::Contact yearless;
    yearless.firstName = QStringLiteral("Jean");
    yearless.lastName = QStringLiteral("Dupont");
    yearless.middleName = QStringLiteral("Marc");
    yearless.nameSuffix = QStringLiteral("Jr.");
    yearless.birthday = QStringLiteral("--04-15");
    const QList<contacts::Contact> originals = {full(), yearless};
    const QList<contacts::Contact> back = contacts::vcard::read(contacts::vcard::write(originals));
    // This has to be an ASSERT, since the loop below indexes back by position. It also relies on
    // the reader keeping the order of the cards.
    ASSERT_EQ(back.size(), 2);
    for (int i = 0; i < 2; ++i) {
        for (const contacts::ContactField f : contacts::allContactFields())
            EXPECT_EQ(back[i].field(f), originals[i].field(f)) << contacts::fieldKey(f).data();
        EXPECT_EQ(back[i].namePrefix, originals[i].namePrefix);
        EXPECT_EQ(back[i].middleName, originals[i].middleName);
        EXPECT_EQ(back[i].nameSuffix, originals[i].nameSuffix);
        EXPECT_EQ(back[i].tags, originals[i].tags);
        EXPECT_EQ(back[i].avatar, originals[i].avatar);
    }
}

TEST(VCard, CardsAsOtherProgramsWriteThem)
{
    // A desktop address book: groups, a title before the name, a year it marks as none.
    const contacts::Contact apple = readFixture("apple.vcf");
    EXPECT_EQ(apple.firstName, QStringLiteral("Jürgen"));
    EXPECT_EQ(apple.lastName, QStringLiteral("Müller"));
    // The title is kept apart from the first name and only joined to it again for display.
    EXPECT_EQ(contacts::displayName(apple), QStringLiteral("Dr. Jürgen Müller"));
    EXPECT_EQ(apple.email, QStringLiteral("juergen@mueller.example"));
    EXPECT_EQ(apple.emailAlt, QStringLiteral("j.mueller@firma.example"));
    EXPECT_EQ(apple.phone, QStringLiteral("+49 30 1234567"));
    EXPECT_EQ(apple.phoneAlt, QStringLiteral("+49 170 1234567"));
    EXPECT_EQ(apple.company, QStringLiteral("Müller & Söhne GmbH"));
    EXPECT_EQ(apple.jobTitle, QStringLiteral("Geschäftsführer"));
    // The separate address parts are joined with a comma and a blank, in the order the card gives
    // them.
    EXPECT_EQ(apple.address, QStringLiteral("Hauptstraße 5, Berlin, 10115, Deutschland"));
    EXPECT_EQ(apple.notes, QStringLiteral("Trifft sich gern, mittwochs.\nZweite Zeile."));
    EXPECT_EQ(apple.website, QStringLiteral("https://mueller.example"));
    // A yearless birthday is held as two hyphens, month and day, whatever way the card marked the
    // year as absent.
    EXPECT_EQ(apple.birthday, QStringLiteral("--11-03"));
    EXPECT_EQ(apple.linkedin, QStringLiteral("https://www.linkedin.com/in/jmueller"));
    EXPECT_EQ(apple.avatar, photo);

    // A mail client's older card: Windows-1252 and quoted-printable with soft breaks.
    const contacts::Contact outlook = readFixture("outlook.vcf");
    EXPECT_EQ(outlook.firstName, QStringLiteral("Hélène"));
    EXPECT_EQ(outlook.lastName, QStringLiteral("Lefèvre"));
    EXPECT_EQ(outlook.company, QStringLiteral("Société Générale"));
    EXPECT_EQ(outlook.jobTitle, QStringLiteral("Responsable comptabilité"));
    EXPECT_EQ(outlook.phone, QStringLiteral("+33 1 23 45 67 89"));
    EXPECT_EQ(outlook.phoneAlt, QStringLiteral("+33 6 12 34 56 78"));
    EXPECT_EQ(outlook.address, QStringLiteral("12 rue de l'Église, Besançon, 25000, France"));
    // The euro sign exists in Windows-1252 but not in ISO 8859-1, so this line fails if the
    // charset is taken for the latter, while the accented letters elsewhere would still pass.
    EXPECT_EQ(outlook.notes, QStringLiteral("Rencontrée au salon à Lyon € 50.\nRappeler en mars."));
    EXPECT_EQ(outlook.email, QStringLiteral("helene.lefevre@example.fr"));

    // A web address book: a birthday without a year, three addresses and three numbers.
    const contacts::Contact google = readFixture("google.vcf");
    EXPECT_EQ(google.firstName, QStringLiteral("Camille"));
    EXPECT_EQ(google.lastName, QStringLiteral("Durand-Lefort"));
    EXPECT_EQ(google.birthday, QStringLiteral("--04-15"));
    EXPECT_EQ(google.email, QStringLiteral("camille@perso.example"));
    EXPECT_EQ(google.emailAlt, QStringLiteral("c.durand@travail.example"));
    // A contact has two e-mail fields and two phone fields. The third of each goes to
    // customFields, keyed by its label, since the reader works without a store and has no field
    // ids to use.
    EXPECT_EQ(google.customFields.value(QStringLiteral("Email 3")), QStringLiteral("camille.dl@autre.example"));
    EXPECT_EQ(google.phone, QStringLiteral("06 12 34 56 78"));
    EXPECT_EQ(google.phoneAlt, QStringLiteral("01 23 45 67 89"));
    EXPECT_EQ(google.customFields.value(QStringLiteral("Téléphone 3")), QStringLiteral("04 11 22 33 44"));
    EXPECT_EQ(google.company, QStringLiteral("Atelier Durand"));
    // The extra parentheses keep the preprocessor from taking the comma in the braces for a macro
    // argument separator.
    EXPECT_EQ(google.tags, (QStringList{QStringLiteral("Famille"), QStringLiteral("myContacts")}));
    EXPECT_EQ(contacts::daysToBirthday(google.birthday, QDate(2027, 4, 14)), 1);
}

// Follows the surplus values through the store: the import swaps their label keys for the ids of
// field definitions, and the export swaps them back.
TEST(VCard, ThirdAddressAndNumberLiveInCustomFieldsAndGoBackOut)
{
    // Declared before the store, which is given its address, so that it is destroyed after it.
    frame::MemoryKeyValueStore kv;
    contacts::ContactsStore store(&kv);
    EXPECT_EQ(store.importContacts({readFixture("google.vcf")}).created, 1);
    const contacts::ContactsState &s = store.state();
    ASSERT_EQ(s.customFieldDefs.size(), 2);
    EXPECT_EQ(s.customFieldDefs[0].label, QStringLiteral("Email 3"));
    EXPECT_EQ(s.customFieldDefs[0].type, QStringLiteral("email"));
    EXPECT_EQ(s.customFieldDefs[1].label, QStringLiteral("Téléphone 3"));
    const contacts::Contact &c = s.contacts.first();
    // In the store the value is found under the id of the definition, no longer under the label
    // the reader used.
    EXPECT_EQ(c.customFields.value(s.customFieldDefs[0].id), QStringLiteral("camille.dl@autre.example"));
    EXPECT_EQ(c.birthday, QStringLiteral("--04-15"));

    // Exported and read again, the card has its three of each; a second import reuses the fields.
    const contacts::Contact again = contacts::vcard::read(contacts::vcard::write({c}, s.customFieldDefs)).value(0);
    // The writer was given the definitions, so it could turn ids into labels. Without the store's
    // ids, the reader returns the values under those labels again.
    EXPECT_EQ(again.customFields.value(QStringLiteral("Email 3")), QStringLiteral("camille.dl@autre.example"));
    EXPECT_EQ(again.customFields.value(QStringLiteral("Téléphone 3")), QStringLiteral("04 11 22 33 44"));
    // With the contact gone, the next import has to place its custom fields anew. The count stays
    // at two only if existing definitions are found by label.
    store.deleteContact(c.id);
    store.importContacts({again});
    EXPECT_EQ(store.state().customFieldDefs.size(), 2);
}

TEST(VCard, ReadsCardsFromAnotherProgram)
{
    QFile file(fixture("other_program.vcf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<contacts::Contact> cards = contacts::vcard::read(file.readAll());
    // The later lines index cards[0] and cards[1], so the test must stop here if the count is
    // wrong.
    ASSERT_EQ(cards.size(), 2) << "a card with neither e-mail nor both names is left out";
    const contacts::Contact &ada = cards[0];
    EXPECT_EQ(ada.firstName, QStringLiteral("Ada"));
    EXPECT_EQ(ada.lastName, QStringLiteral("Lovelace"));
    EXPECT_EQ(ada.email, QStringLiteral("ada@example.org"));
    EXPECT_EQ(ada.emailAlt, QStringLiteral("ada.work@example.org"));
    EXPECT_EQ(ada.phone, QStringLiteral("+44 20 7946 0000"));
    EXPECT_EQ(ada.company, QStringLiteral("Analytical Engines, Ltd"));
    EXPECT_EQ(ada.jobTitle, QStringLiteral("Mathématicienne"));
    EXPECT_EQ(ada.address, QStringLiteral("12 St James's Square, Flat 3, London, SW1Y 4JH, United Kingdom"));
    EXPECT_EQ(ada.notes, QStringLiteral("First line\nSecond line, with a comma; and a semicolon"));
    EXPECT_EQ(ada.birthday, QStringLiteral("1815-12-10"));
    EXPECT_EQ(ada.website, QStringLiteral("https://example.org/ada"));
    EXPECT_EQ(ada.linkedin, QStringLiteral("https://www.linkedin.com/in/ada"));
    EXPECT_TRUE(ada.avatar.startsWith(QLatin1String("data:image/jpeg;base64,AAECAwQF")));
    // Base64 data is folded over several lines in a card, and the blank that starts a continuation
    // line must not end up in the data URI.
    EXPECT_FALSE(ada.avatar.contains(u' '));
    EXPECT_EQ(cards[1].firstName, QStringLiteral("Grace"));
    EXPECT_EQ(cards[1].lastName, QStringLiteral("Hopper"));
}

TEST(VCard, OlderCardsAndOddInput)
{
    // This card uses bare newlines and not CRLF. In the note =0A decodes to a newline, while the =
    // at the line's end is a soft break that joins the next line on, giving "ligne", a newline,
    // then "suite très". N puts the family name first, so Zéro is the last name.
    const QByteArray v21 = "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Z=C3=A9ro;L=C3=A9a\n"
                           "EMAIL;PREF:lea@x.fr\nNOTE;ENCODING=QUOTED-PRINTABLE:ligne=0Asuite =\ntrès\n"
                           "X-SOCIALPROFILE;TYPE=facebook:https://facebook.example/lea\nTEL:\nEND:VCARD\n";
    const QList<contacts::Contact> cards = contacts::vcard::read(v21);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].firstName, QStringLiteral("Léa"));
    EXPECT_EQ(cards[0].lastName, QStringLiteral("Zéro"));
    EXPECT_EQ(cards[0].notes, QStringLiteral("ligne\nsuite très"));
    EXPECT_TRUE(cards[0].linkedin.isEmpty()) << "a Facebook profile is not a LinkedIn one";
    EXPECT_TRUE(cards[0].phone.isEmpty());
    EXPECT_TRUE(contacts::vcard::read("no cards here").isEmpty());
    // The byte 0xFF cannot occur in UTF-8, so this input is neither text nor a card. It must give
    // an empty list.
    EXPECT_TRUE(contacts::vcard::read(QByteArray(1000, '\xff')).isEmpty());
}

TEST(VCard, FileNameOfOneCard)
{
    contacts::Contact c;
    c.firstName = QStringLiteral("Jean  Pierre");
    c.lastName = QStringLiteral("../Dupont");
    // The double blank becomes one underscore and the slash becomes another, so the name cannot
    // point into another folder. The dots are kept.
    EXPECT_EQ(contacts::vcard::fileNameFor(c), QStringLiteral("Jean_Pierre_.._Dupont.vcf"));
}

TEST(VCard, ImportTwiceUpdatesThenSkips)
{
    frame::MemoryKeyValueStore kv;
    contacts::ContactsStore store(&kv);
    // The stored contact has nothing but the e-mail, which is what the import matches on. The
    // first import fills in the rest, and the second finds nothing left to change and counts as
    // skipped.
    contacts::Contact existing;
    existing.email = QStringLiteral("ada@example.org");
    store.createContact(existing);
    const QList<contacts::Contact> entries = contacts::vcard::read(contacts::vcard::write({full()}));
    contacts::ImportCounts counts = store.importContacts(entries);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(store.state().contacts.first().phone, QStringLiteral("+44 20 7946 0000"));
    counts = store.importContacts(entries);
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(counts.updated, 0);
}

// Our export read by an independent vCard parser (Debian's python3-vobject).
TEST(VCard, ParsesInAnIndependentReader)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import vobject")});
    // waitForFinished is false both when Python cannot be started and when it takes longer than 20
    // seconds. Either way the test is skipped, not failed.
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3-vobject is not installed (tools/setup installs it)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.vcf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contacts::vcard::write({full(), full()}));
    // Closing flushes the buffered bytes, so that the Python process sees the whole file.
    file.close();
    // Prints one value per line, in the order the checks below index them. The newline in the note
    // is therefore replaced by a marker, or it would shift every later line. In the raw string the
    // \n reaches Python as an escape sequence.
    const QString script = QStringLiteral(R"(
import sys, vobject
cards = list(vobject.readComponents(open(sys.argv[1], encoding='utf-8').read()))
c = cards[0]
print(len(cards))
print(c.fn.value)
print(c.n.value.family + '|' + c.n.value.given)
print(c.org.value[0])
print(c.adr.value.street)
print(c.note.value.replace('\n', '<br>'))
print(c.contents['x-socialprofile'][1].value)
print(c.n.value.prefix + '|' + c.n.value.additional + '|' + c.n.value.suffix)
print('|'.join(c.categories.value))
print(len(c.photo.value))
print(c.bday.value)
)");
    QProcess run;
    run.start(python, {QStringLiteral("-c"), script, path});
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n');
    const contacts::Contact c = full();
    EXPECT_EQ(lines.value(0), QStringLiteral("2"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Lady Ada Augusta Marie Lovelace; Byron"));
    EXPECT_EQ(lines.value(2), QStringLiteral("Lovelace; Byron|Ada Augusta Marie"));
    EXPECT_EQ(lines.value(3), c.company);
    EXPECT_EQ(lines.value(4), c.address);
    EXPECT_EQ(lines.value(5), QString(c.notes).replace(u'\n', QStringLiteral("<br>")));
    // The script prints the second social profile, so this also fixes the order of writing:
    // LinkedIn first, then Twitter.
    EXPECT_EQ(lines.value(6), c.twitter);
    EXPECT_EQ(lines.value(7), QStringLiteral("Lady||"));
    EXPECT_EQ(lines.value(8), QStringLiteral("maths|pionnière, calcul"));
    // Only the number of decoded bytes is compared. section drops the data URI's header by taking
    // what follows the first comma.
    EXPECT_EQ(lines.value(9), QString::number(QByteArray::fromBase64(c.avatar.section(u',', 1).toLatin1()).size()));
    EXPECT_EQ(lines.value(10), QStringLiteral("18151210"));
}
