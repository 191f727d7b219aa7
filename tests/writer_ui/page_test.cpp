// The Writer page in the real suite window: typing, the save cycle, reopening, missing
// and unreadable records.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/widgets/save_indicator.h"
#include "suite/common/richtext/model/node.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/ui/writer_page.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace richtext;
using namespace writer;

namespace {

// A storage that refuses every write once told to, as a full disk does.
class RefusingStore : public frame::MemoryKeyValueStore
{
public:
    // Only writes look at this flag, so a test can flip it in mid-run and still read back what was
    // stored before.
    bool refuse = false;
    void set(const QString &key, const QByteArray &value) override
    {
        // The throw comes before the base class is reached, so a refused write leaves the earlier
        // value of the key untouched.
        if (refuse)
            throw frame::StorageError("disk full");
        frame::MemoryKeyValueStore::set(key, value);
    }
};

class WriterPageTest : public ::testing::Test
{
protected:
    // The local session is opened before the window is shown. The restarted suite in the crash
    // test repeats the same order with the same name and address, so that it looks for the
    // document as the same user.
    void SetUp() override
    {
        suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        window.show();
    }
    // Goes through the router as a click in the suite would, then asks the window what it shows.
    // The result is null when the current page is not a WriterPage, so a test that cannot be sure
    // of the route asserts it first.
    WriterPage *open(const QString &id)
    {
        suite.router().push(QStringLiteral("/writer/") + id);
        QApplication::processEvents();
        return qobject_cast<WriterPage *>(window.pages().currentPage());
    }
    // Leaving makes the page finish its pending save. processEvents alone does not deliver
    // deferred deletions, so they are sent by hand; after this call a WriterPage pointer obtained
    // earlier may dangle and has to be fetched again with open().
    void leave()
    {
        suite.router().push(QStringLiteral("/dashboard"));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString saveState(WriterPage *page) { return page->findChild<QLabel *>(QStringLiteral("writerSaveState"))->text(); }

    // The order of these three members matters: the suite is built on the storage and the window
    // on the suite, and they are destroyed in the reverse order, so nothing outlives what it
    // refers to.
    RefusingStore storage;
    Suite suite{storage};
    MainWindow window{suite, {}};
};

} // namespace

TEST_F(WriterPageTest, TypingIsSavedAfterThePauseAndReopens)
{
    const frame::SuiteDocument doc = suite.library().createDoc();
    WriterPage *page = open(doc.id);
    ASSERT_TRUE(page);
    RichTextEditor *editor = page->editor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("Mon rapport"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("Du texte **fort** ici"));
    // Both checks come before the clock moves: the label already announces a save while the record
    // still has no content, which proves that the write waits for the pause.
    EXPECT_EQ(saveState(page), QStringLiteral("Enregistrement…"));
    EXPECT_TRUE(suite.library().getDoc(doc.id)->content.isNull());
    // Time passes through uiClock, so the delay elapses at once and the test does not sleep.
    uiClock().advance(WriterPage::kTextDelayMs);
    EXPECT_EQ(saveState(page), QStringLiteral("Enregistré"));

    const frame::SuiteDocument saved = *suite.library().getDoc(doc.id);
    // The title field was never touched here, so the title comes from the first line of the text.
    EXPECT_EQ(saved.title, QStringLiteral("Mon rapport"));
    const Node tree = *nodeFromJson(saved.content.toObject()).node;
    ASSERT_EQ(tree.content.size(), 2);
    // The second paragraph is split into "Du texte ", "fort" and " ici", so index 1 is the bold
    // run. marks.value(0) gives an empty mark when there is none, and the test then fails instead
    // of reading out of range.
    EXPECT_EQ(tree.content[1].content[1].marks.value(0).type, QStringLiteral("bold"));
    EXPECT_EQ(tree.content[1].textContent(), QStringLiteral("Du texte fort ici"));

    leave();
    page = open(doc.id);
    EXPECT_EQ(page->editor()->tree(), tree);
    EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("writerTitle"))->text(), QStringLiteral("Mon rapport"));
}

TEST_F(WriterPageTest, TypingWithoutAPauseIsStillSavedEveryFewSeconds)
{
    const frame::SuiteDocument doc = suite.library().createDoc();
    WriterPage *page = open(doc.id);
    page->editor()->setFocus();
    // A key every half second never leaves the pause the save waits for.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClicks(page->editor(), QStringLiteral("a"));
        uiClock().advance(500);
    }
    // Key number ten is typed at 4500 ms and number eleven at 5000 ms. Ten letters in the record
    // therefore mean that the last write fell within the tenth advance of the clock.
    const frame::SuiteDocument saved = *suite.library().getDoc(doc.id);
    EXPECT_EQ(nodeFromJson(saved.content.toObject()).node->textContent(), QString(10, QLatin1Char('a')))
        << "written at the maximum wait, with what was typed by then";
    // Two more letters came after that write, so a save is pending again.
    EXPECT_EQ(saveState(page), QStringLiteral("Enregistrement…"));
}

TEST_F(WriterPageTest, PendingSaveCompletesWhenThePageIsLeftAndUserTitleStays)
{
    const frame::SuiteDocument doc = suite.library().createDoc();
    WriterPage *page = open(doc.id);
    QLineEdit *title = page->findChild<QLineEdit *>(QStringLiteral("writerTitle"));
    // The title is typed before the text, so the first line that follows must not replace it.
    QTest::keyClicks(title, QStringLiteral("Choisi"));
    QTest::keyClicks(page->editor(), QStringLiteral("Premiere ligne"));
    EXPECT_EQ(title->text(), QStringLiteral("Choisi"));
    // The clock is not advanced in this test, so the save checked below can come only from leaving
    // the page.
    leave();
    const frame::SuiteDocument saved = *suite.library().getDoc(doc.id);
    EXPECT_EQ(saved.title, QStringLiteral("Choisi"));
    EXPECT_EQ(nodeFromJson(saved.content.toObject()).node->textContent(), QStringLiteral("Premiere ligne"));
}

TEST_F(WriterPageTest, RefusedWriteShowsNotSaved)
{
    const frame::SuiteDocument doc = suite.library().createDoc();
    WriterPage *page = open(doc.id);
    // Refusal starts after the record is created and opened, so the first write to fail is the one
    // caused by typing.
    storage.refuse = true;
    QTest::keyClicks(page->editor(), QStringLiteral("perdu ?"));
    uiClock().advance(WriterPage::kTextDelayMs);
    EXPECT_EQ(saveState(page), QStringLiteral("Non enregistré"));
    storage.refuse = false;
    // A further key is what starts the next save. The whole text is written again, so the words
    // refused the first time reach the record together with the "!".
    QTest::keyClicks(page->editor(), QStringLiteral("!"));
    uiClock().advance(WriterPage::kTextDelayMs);
    EXPECT_EQ(saveState(page), QStringLiteral("Enregistré"));
    EXPECT_EQ(nodeFromJson(suite.library().getDoc(doc.id)->content.toObject()).node->textContent(), QStringLiteral("perdu ?!"));
}

TEST_F(WriterPageTest, MissingRecordOffersANewDocumentAndNeverSaves)
{
    const int before = int(suite.library().docs().size());
    WriterPage *page = open(QStringLiteral("nope"));
    ASSERT_TRUE(page);
    // A page without a record has no editor at all, so nothing typed there could create or
    // overwrite one.
    EXPECT_FALSE(page->editor());
    EXPECT_EQ(int(suite.library().docs().size()), before);
    auto *create = page->findChild<QPushButton *>(QStringLiteral("createMissing"));
    ASSERT_TRUE(create);
    QTest::mouseClick(create, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(int(suite.library().docs().size()), before + 1);
    // The new record is expected at the head of the list, and the router must already point to it
    // after the click.
    EXPECT_EQ(suite.router().current().path, QStringLiteral("/writer/") + suite.library().docs().first().id);
}

TEST_F(WriterPageTest, UnreadableContentIsKeptUntilTheUserChooses)
{
    const frame::SuiteDocument doc = suite.library().createDoc();
    const QJsonObject broken{{QStringLiteral("type"), QStringLiteral("doc")},
                             {QStringLiteral("content"), QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("hologram")}}}}};
    // The content is written straight into the library, because the editor could not produce a
    // node of an unknown type.
    suite.library().updateDoc(doc.id, {{QStringLiteral("content"), broken}});
    WriterPage *page = open(doc.id);
    EXPECT_TRUE(page->editor()->isReadOnly());
    EXPECT_TRUE(page->findChild<QLabel *>(QStringLiteral("writerUnreadableText"))->text().contains(QStringLiteral("hologram")));
    // The title can still be edited while the text is locked. Saving it must leave the content
    // byte for byte equivalent as JSON, which the next checks confirm after the page is left.
    QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("writerTitle")), QStringLiteral("Nom"));
    leave();
    EXPECT_EQ(suite.library().getDoc(doc.id)->content.toObject(), broken);
    EXPECT_EQ(suite.library().getDoc(doc.id)->title, QStringLiteral("Nom"));

    page = open(doc.id);
    // The answer has to be in place before the click, since starting with an empty text asks the
    // user to confirm.
    suite.dialogs().setAnswerer([](const QString &) { return true; });
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("writerStartEmpty")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(page->editor()->isReadOnly());
    QTest::keyClicks(page->editor(), QStringLiteral("neuf"));
    leave();
    EXPECT_EQ(nodeFromJson(suite.library().getDoc(doc.id)->content.toObject()).node->textContent(), QStringLiteral("neuf"));
}

TEST_F(WriterPageTest, PastingHtmlWithAnEmptyListInsertsItsParagraphs)
{
    const frame::SuiteDocument doc = suite.library().createDoc();
    WriterPage *page = open(doc.id);
    RichTextEditor *editor = page->editor();
    editor->setFocus();
    // The clipboard takes ownership of the data in setMimeData, so it is not deleted here.
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<p>a</p><ul></ul><p>b</p>"));
    QApplication::clipboard()->setMimeData(data);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QStringList texts;
    for (const Node &block : editor->tree().content)
        texts << block.textContent();
    // Exactly two blocks may remain: the empty list must neither stop the paste nor leave an empty
    // paragraph behind.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(WriterPageTest, ACrashDuringContinuousTypingLosesAtMostTheLastSecond)
{
    const frame::SuiteDocument doc = suite.library().createDoc();
    WriterPage *page = open(doc.id);
    RichTextEditor *editor = page->editor();
    editor->setFocus();
    // Ten seconds of typing, a key every 25 ms, never pausing long enough for a save.
    QString typed;
    for (int i = 0; i < 400; ++i) {
        // The letters run through the alphabet and start again at i = 26, so a lost or swapped key
        // shows up when the text is compared, which a single repeated letter would hide.
        const QChar key = QChar(u'a' + i % 26);
        QTest::keyClick(editor, key.toLatin1());
        typed += key;
        uiClock().advance(25);
    }
    ASSERT_EQ(editor->text(), typed);

    // The process dies here: nothing more reaches the storage.
    RefusingStore afterCrash = storage;
    // The second suite works on the copied store while the first one is still alive. The first
    // page is not left beforehand, because leaving completes its save and would spoil the
    // simulated crash.
    Suite restarted{afterCrash};
    restarted.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
    MainWindow window2{restarted, {}};
    window2.show();
    restarted.router().push(QStringLiteral("/writer/") + doc.id);
    QApplication::processEvents();
    auto *reopened = qobject_cast<WriterPage *>(window2.pages().currentPage());
    ASSERT_TRUE(reopened);
    const QString recovered = reopened->editor()->text();
    // What comes back must be an unbroken beginning of what was typed. At one key every 25 ms a
    // second holds 1000 / 25 = 40 keys, so at least 360 of the 400 have to survive.
    EXPECT_TRUE(typed.startsWith(recovered));
    EXPECT_GE(recovered.size(), typed.size() - 1000 / 25) << "recovered " << recovered.size() << " of " << typed.size();

    // The recovered edits are saved like any change.
    uiClock().advance(WriterPage::kTextDelayMs);
    // Without another key press, the recovered text must reach the record itself after the usual
    // delay.
    EXPECT_EQ(nodeFromJson(restarted.library().getDoc(doc.id)->content.toObject()).node->textContent(), recovered);
}
