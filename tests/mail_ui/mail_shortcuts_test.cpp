// The mail page's single keys, as a person types them on the message list.
#include "mail_page_fixture.h"
#include "suite/mail/ui/mail_shortcuts.h"

#include <QLineEdit>

namespace {

// Sends one key event per character and settles once at the end, so "gt" arrives as a chord with
// nothing in between. toLatin1() yields 0 for a character outside Latin-1, so this suits plain
// keys only.
void type(QWidget *target, const QString &keys)
{
    for (QChar c : keys)
        QTest::keyClick(target, c.toLatin1());
    settle();
}

} // namespace

class MailShortcutsTest : public MailPageTest
{
protected:
    // Gives the list the focus, which the page keys need, since keys typed in a field stay there.
    QWidget *listView()
    {
        mail::MailPage &p = open();
        QWidget *view = p.listPanel()->view();
        view->setFocus();
        return view;
    }
};

TEST_F(MailShortcutsTest, GThenAFolderKeyWithinASecondGoesThere)
{
    QWidget *view = listView();
    struct Case
    {
        const char *key;
        const char *folder;
    };
    // The page starts in the inbox, so the inbox comes last: i then has to leave starred, and
    // passes only if the folder really changes.
    for (const Case &c : {Case{"t", "sent"}, Case{"d", "drafts"}, Case{"a", "archive"}, Case{"b", "trash"}, Case{"p", "spam"},
                          Case{"s", "starred"}, Case{"i", "inbox"}}) {
        QTest::keyClick(view, 'g');
        // One millisecond inside the limit; the next test goes one past it. The clock is moved by
        // hand, so nothing waits in real time.
        uiClock().advance(mail::ShortcutReader::kChordMs - 1);
        type(view, QString::fromLatin1(c.key));
        EXPECT_EQ(store.state().selectedFolder, c.folder) << c.key;
    }
}

TEST_F(MailShortcutsTest, TheChordClosesAfterOneSecond)
{
    QWidget *view = listView();
    // Goes to sent first. If the late i still completed the chord, the folder would visibly go
    // back to the inbox.
    type(view, QStringLiteral("gt"));
    ASSERT_EQ(store.state().selectedFolder, "sent");
    QTest::keyClick(view, 'g');
    uiClock().advance(mail::ShortcutReader::kChordMs + 1);
    type(view, QStringLiteral("i"));
    EXPECT_EQ(store.state().selectedFolder, "sent");
}

TEST_F(MailShortcutsTest, JAndKWalkTheListNewestFirstAndMarkRead)
{
    QWidget *view = listView();
    // Taken once, before any key changes a mail, so positions keep meaning the same mails to the
    // end.
    const QStringList ids = shownIds();
    ASSERT_GE(ids.size(), 3);
    type(view, QStringLiteral("j"));
    EXPECT_EQ(store.state().selectedEmailId, ids.at(0)) << "j from no selection takes the first";
    // From position 0, two steps end at 2 and pass through 1, which is why both mails must be
    // read.
    type(view, QStringLiteral("jj"));
    EXPECT_EQ(store.state().selectedEmailId, ids.at(2));
    EXPECT_TRUE(store.email(ids.at(1))->read);
    EXPECT_TRUE(store.email(ids.at(2))->read);
    type(view, QStringLiteral("k"));
    EXPECT_EQ(store.state().selectedEmailId, ids.at(1));

    // The k above left position 1 selected, so u, s and e all act on that mail. u undoes the read
    // mark that selecting it had set.
    type(view, QStringLiteral("u"));
    EXPECT_FALSE(store.email(ids.at(1))->read);
    const bool starred = store.email(ids.at(1))->starred;
    type(view, QStringLiteral("s"));
    EXPECT_NE(store.email(ids.at(1))->starred, starred);
    type(view, QStringLiteral("e"));
    EXPECT_EQ(store.email(ids.at(1))->folder, "archive");
}

TEST_F(MailShortcutsTest, ReplyAndComposeOpenTheComposer)
{
    QWidget *view = listView();
    // j selects a mail first, so that r has one to answer.
    type(view, QStringLiteral("jr"));
    ASSERT_TRUE(store.state().compose.open);
    EXPECT_TRUE(store.state().compose.subject.startsWith(QLatin1String("Re: ")));
    EXPECT_TRUE(page->composer()->isVisible());
}

TEST_F(MailShortcutsTest, NothingHappensWhileTypingInAFieldOrWithShortcutsOff)
{
    QWidget *view = listView();
    auto *search = find<QLineEdit>(QStringLiteral("searchField"));
    ASSERT_TRUE(search);
    search->setFocus();
    // On the list, these keys would select a mail and open sent. Here they must arrive as text
    // only.
    type(search, QStringLiteral("jgt"));
    EXPECT_TRUE(store.state().selectedEmailId.isEmpty());
    EXPECT_EQ(store.state().selectedFolder, "inbox");
    EXPECT_EQ(search->text(), "jgt") << "the field keeps what was typed";

    settings.set([](mail::MailSettings &s) { s.shortcutsEnabled = false; });
    // Back on the list, where the keys worked in the tests above, so only the setting can be what
    // stops them.
    view->setFocus();
    type(view, QStringLiteral("jkgt"));
    EXPECT_TRUE(store.state().selectedEmailId.isEmpty());
    EXPECT_EQ(store.state().selectedFolder, "inbox");
}

TEST_F(MailShortcutsTest, QuestionMarkShowsAndHidesTheHelp)
{
    QWidget *view = listView();
    type(view, QStringLiteral("?"));
    QDialog *help = page->shortcutsHelp();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    QStringList texts;
    for (QLabel *label : help->findChildren<QLabel *>())
        texts << label->text();
    for (const char *text : {"Raccourcis clavier", "Navigation", "Actions", "Composition", "Interface", "Aller à la boîte de réception",
                             "Étoiler / Retirer l'étoile", "Appuyez sur ? pour afficher / masquer"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    type(view, QStringLiteral("?"));
    // Lets the closing finish before the pointer is read: the help must be gone, not just hidden.
    drainEvents();
    EXPECT_FALSE(page->shortcutsHelp());
}
