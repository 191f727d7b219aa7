/*
 * Tests the vCard writer and reader against each other, against cards from elsewhere and against a
 * separate Python parser. One contact, filled with characters that need escaping and a note long
 * enough to be folded, serves the tests of writing, of the round trip and of import. Other tests
 * feed the reader older or broken input, or follow cards into the contacts store, where a second
 * import must find nothing to change. The Python test is skipped when its module cannot be loaded.
 */
#include "suite/contacts/model/contact_files.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/contacts/model/vcard.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString fixture(const char *name) { return QStringLiteral(NIMBEO_CONTACTS_FIXTURES "/") + QLatin1String(name); }

// The expected strings in several tests are derived from these values, so a change here has to be
// carried over to them.
Contact full()
{
    Contact c;
    c.firstName = QStringLiteral("Ada");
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
    // The note combines a line break, a comma, a backslash and semicolons, each of which needs
    // escaping. The sixty é that follow take 120 bytes in UTF-8, so at least one fold falls among
    // two-byte characters.
    c.notes = QStringLiteral("Ligne un\nLigne deux, avec \\ barre; et point-virgule. ") + QString(60, u'é');
    c.linkedin = QStringLiteral("https://www.linkedin.com/in/ada");
    c.twitter = QStringLiteral("https://x.com/ada");
    return c;
}

} // namespace

TEST(VCard, WritesEscapedFoldedLines)
{
    const QByteArray out = vcard::write({full()});
    // FN has the first name in front, while N starts with the last name. The escaped semicolon
    // belongs to the name; the bare ones separate the five parts of N, of which the last three are
    // empty.
    EXPECT_TRUE(out.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada Lovelace\\; Byron\r\nN:Lovelace\\; Byron;Ada;;;\r\n"));
    EXPECT_TRUE(out.contains("ORG:Engines\\, Ltd\r\n"));
    // The address is kept as one text, so all of it goes into the third part, the street, and the
    // others stay empty.
    EXPECT_TRUE(out.contains("ADR:;;12 St James's Square\\, London;;;;\r\n"));
    EXPECT_TRUE(out.contains("BDAY:18151210\r\n"));
    EXPECT_TRUE(out.contains("X-SOCIALPROFILE;TYPE=linkedin:https://www.linkedin.com/in/ada\r\n"));
    EXPECT_TRUE(out.contains("NOTE:Ligne un\\nLigne deux\\, avec \\\\ barre\\; et"));
    // Splitting at the line feed leaves the carriage return on each line, hence 76 instead of 75.
    for (const QByteArray &line : out.split('\n')) {
        EXPECT_LE(line.size(), 76) << line.constData(); // 75 octets and the CR
        // Decoding replaces invalid bytes, so a line that starts or ends in the middle of a
        // character would not encode back to the same bytes.
        EXPECT_TRUE(QString::fromUtf8(line).toUtf8() == line) << "a UTF-8 sequence was cut";
    }
    // Two cards are separated by an empty line.
    EXPECT_TRUE(vcard::write({full(), full()}).contains("END:VCARD\r\n\r\nBEGIN:VCARD"));
}

TEST(VCard, ExportThenImportKeepsEveryField)
{
    // The reader has to join folded lines before it undoes the escapes, since a fold may fall
    // anywhere in the note.
    const QList<Contact> back = vcard::read(vcard::write({full()}));
    ASSERT_EQ(back.size(), 1);
    const Contact original = full();
    for (const ContactField f : allContactFields()) {
        if (f == ContactField::FirstName || f == ContactField::LastName)
            continue;
        EXPECT_EQ(back[0].field(f), original.field(f)) << fieldKey(f).data();
    }
    EXPECT_EQ(back[0].linkedin, original.linkedin);
    EXPECT_EQ(back[0].twitter, original.twitter);
}

TEST(VCard, ReadsCardsFromAnotherProgram)
{
    QFile file(fixture("other_program.vcf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<Contact> cards = vcard::read(file.readAll());
    ASSERT_EQ(cards.size(), 2) << "a card with neither e-mail nor both names is left out";
    const Contact &ada = cards[0];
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
    // Photo data is folded over several lines, and the space that starts a continuation line must
    // not end up in the data.
    EXPECT_FALSE(ada.avatar.contains(u' '));
    EXPECT_EQ(cards[1].firstName, QStringLiteral("Grace"));
    EXPECT_EQ(cards[1].lastName, QStringLiteral("Hopper"));
}

TEST(VCard, OlderCardsAndOddInput)
{
    // Bare line feeds end the lines here. In quoted-printable text =C3=A9 is é and =0A a line
    // break, while = at the end of a line joins it to the next. The note therefore becomes
    // "ligne", a break, then "suite très". In N the last name comes first.
    const QByteArray v21 = "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Z=C3=A9ro;L=C3=A9a\n"
                           "EMAIL;PREF:lea@x.fr\nNOTE;ENCODING=QUOTED-PRINTABLE:ligne=0Asuite =\ntrès\n"
                           "X-SOCIALPROFILE;TYPE=facebook:https://facebook.example/lea\nTEL:\nEND:VCARD\n";
    const QList<Contact> cards = vcard::read(v21);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0].firstName, QStringLiteral("Léa"));
    EXPECT_EQ(cards[0].lastName, QStringLiteral("Zéro"));
    EXPECT_EQ(cards[0].notes, QStringLiteral("ligne\nsuite très"));
    EXPECT_TRUE(cards[0].linkedin.isEmpty()) << "a Facebook profile is not a LinkedIn one";
    EXPECT_TRUE(cards[0].phone.isEmpty());
    EXPECT_TRUE(vcard::read("no cards here").isEmpty());
    // The byte FF never occurs in UTF-8, so this stands for binary data: the result is an empty
    // list.
    EXPECT_TRUE(vcard::read(QByteArray(1000, '\xff')).isEmpty());
}

TEST(VCard, FileNameOfOneCard)
{
    Contact c;
    c.firstName = QStringLiteral("Jean  Pierre");
    c.lastName = QStringLiteral("../Dupont");
    // The double space shrinks to one underscore and the slash becomes another, so the name cannot
    // point into a different directory. The dots are kept.
    EXPECT_EQ(vcard::fileNameFor(c), QStringLiteral("Jean_Pierre_.._Dupont.vcf"));
}

TEST(VCard, ImportTwiceUpdatesThenSkips)
{
    // The store is given a pointer to the key-value store, which is declared first so that it is
    // destroyed last.
    MemoryKeyValueStore kv;
    ContactsStore store(&kv);
    Contact existing;
    existing.email = QStringLiteral("ada@example.org");
    store.createContact(existing);
    const QList<Contact> entries = vcard::read(vcard::write({full()}));
    // The existing contact has just an e-mail, which is enough to match the card. The first import
    // fills in the missing fields and counts as an update; the second finds the same values in
    // place and counts as skipped.
    ImportCounts counts = store.importContacts(entries);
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
    // The wait fails when the interpreter cannot be started, and the exit code is not zero when
    // the import fails. Either way the test is skipped, not failed.
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3-vobject is not installed (tools/setup installs it)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.vcf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vcard::write({full(), full()}));
    // Closing flushes the buffered bytes; the Python process started below could otherwise read an
    // incomplete file.
    file.close();
    // The script prints one value per line, and the checks go by line number. The break inside the
    // note is therefore replaced by a marker, or the profile link would move down a line. Index 1
    // of the social profiles is the second one written, after LinkedIn.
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
)");
    QProcess run;
    run.start(python, {QStringLiteral("-c"), script, path});
    ASSERT_TRUE(run.waitForFinished(20000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    // Using value() gives an empty string for a missing line, so short output fails a comparison
    // instead of reading past the end.
    const QStringList lines = QString::fromUtf8(run.readAllStandardOutput()).split(u'\n');
    const Contact c = full();
    EXPECT_EQ(lines.value(0), QStringLiteral("2"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Ada Lovelace; Byron"));
    EXPECT_EQ(lines.value(2), QStringLiteral("Lovelace; Byron|Ada"));
    EXPECT_EQ(lines.value(3), c.company);
    EXPECT_EQ(lines.value(4), c.address);
    EXPECT_EQ(lines.value(5), QString(c.notes).replace(u'\n', QStringLiteral("<br>")));
    EXPECT_EQ(lines.value(6), c.twitter);
}
