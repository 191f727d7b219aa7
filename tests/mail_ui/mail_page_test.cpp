// The Mail page driven as a person would: folders, the list, layouts, search and drag and
// drop, checked by what is on screen and what the store saved.
#include "mail_page_fixture.h"
#include "suite/mail/model/mail_compose.h"
#include "suite/mail/model/mail_time.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

TEST_F(MailPageTest, OpensOnTheInboxWithCountsListAndAnEmptyReader)
{
    open();
    EXPECT_TRUE(page->styleSheet().contains(QStringLiteral("#composer"))) << "the page wears its own style sheet";
    mail::FolderRow *inbox = page->folderPane()->row(QStringLiteral("inbox"));
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->name(), "Boîte de réception");
    // The row counts unread mail: 3 of the 6 messages listed below.
    EXPECT_EQ(inbox->count(), 3);
    EXPECT_EQ(page->folderPane()->row(QStringLiteral("sent"))->name(), "Envoyés");
    EXPECT_EQ(shownIds().size(), 6);
    EXPECT_EQ(find<QLabel>("folderHeading")->text(), "Boîte de réception");
    EXPECT_EQ(find<QLabel>("readerEmpty")->text(), "Sélectionnez un message");
    EXPECT_EQ(page->property("pageTitle").toString(), "(3) Mail — Nimbeo") << "a new record is untitled";

    // One click selects the message, marks it read and opens its thread, so the unread number in
    // the page title falls from 3 to 2.
    clickRow(QStringLiteral("email-002"));
    EXPECT_EQ(store.state().selectedEmailId, "email-002");
    EXPECT_TRUE(store.email(QStringLiteral("email-002"))->read);
    // The reader gathers the thread across folders: three cards here, although only two of these
    // messages are in the inbox, as the grouping test shows.
    EXPECT_EQ(page->reader()->cards().size(), 3) << "the whole thread, oldest first";
    EXPECT_EQ(find<QLabel>("readerSubject")->text(), "Re: Lancement de Nimbeo 2.0");
    EXPECT_EQ(page->property("pageTitle").toString(), "(2) Mail — Nimbeo");
}

TEST_F(MailPageTest, ThreadGroupingShowsOneRowWithItsCount)
{
    open();
    mail::MessageListModel *model = page->listPanel()->model();
    QTest::mouseClick(find<QToolButton>("threadSwitch"), Qt::LeftButton);
    settle();
    // With grouping on, the thread is listed under its newest inbox message, and looking up an
    // older one gives -1.
    const int row = model->rowOf(QStringLiteral("email-002"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(model->rowOf(QStringLiteral("email-001")), -1) << "the older message of the thread folds into its newest";
    EXPECT_EQ(model->index(row).data(mail::MessageListModel::ThreadCountRole).toInt(), 2) << "two of the thread are in the inbox";
}

// The events are built by hand and sent straight to the folder row, because a real drag runs its
// own event loop. The payload still comes from the list's model, so both ends of the exchange are
// exercised.
TEST_F(MailPageTest, DraggingAMessageOntoAFolderMovesItAndTheCountsFollow)
{
    open();
    const QString id = QStringLiteral("email-003"); // unread, in the inbox
    mail::MessageListModel *model = page->listPanel()->model();
    // The caller owns the object that mimeData() returns. The two events only point to it, so it
    // has to outlive them.
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(model->rowOf(id))}));
    mail::FolderRow *archive = page->folderPane()->row(QStringLiteral("archive"));
    QDragEnterEvent enter(QPoint(20, 10), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(archive, &enter);
    // Qt delivers a drop only to a widget that accepted the drag. Sending events directly skips
    // that rule, so it is checked here.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 10), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(archive, &drop);
    settle();

    EXPECT_EQ(store.email(id)->folder, "archive");
    // The drop also takes the person along: the target folder opens with the message selected.
    EXPECT_EQ(store.state().selectedFolder, "archive");
    EXPECT_EQ(store.state().selectedEmailId, id);
    // The moved message was unread, so the inbox goes from 3 to 2 and the archive shows 1. Being
    // selected by the drop does not mark it read, or the archive would not count it.
    EXPECT_EQ(page->folderPane()->row(QStringLiteral("inbox"))->count(), 2);
    EXPECT_EQ(page->folderPane()->row(QStringLiteral("archive"))->count(), 1);
    // A second store knows only what reached the storage, so this fails if the move stayed in
    // memory.
    mail::MailStore reopened(&storage);
    reopened.restore();
    EXPECT_EQ(reopened.email(id)->folder, "archive") << "saved, not only shown";
}

TEST_F(MailPageTest, DraggingOntoALabelAttachesIt)
{
    open();
    mail::MessageListModel *model = page->listPanel()->model();
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(model->rowOf(QStringLiteral("email-004")))}));
    // Label rows sit in the same pane as folders and are looked up by "label-row-" followed by the
    // label's id, here "label-personnel".
    mail::FolderRow *label = page->folderPane()->row(QStringLiteral("label-row-label-personnel"));
    ASSERT_TRUE(label);
    QDragEnterEvent enter(QPoint(20, 10), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(label, &enter);
    QDropEvent drop(QPointF(20, 10), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(label, &drop);
    EXPECT_EQ(store.email(QStringLiteral("email-004"))->labelIds, QStringList{"label-personnel"});
    // A label is added beside the folder, so the message stays where it was, unlike a drop on a
    // folder row.
    EXPECT_EQ(store.email(QStringLiteral("email-004"))->folder, "inbox");
}

TEST_F(MailPageTest, CheckedRowsShowTheSelectionBarAndItsActionsUncheck)
{
    open();
    mail::MessageListView *view = list();
    for (const QString &id : {QStringLiteral("email-004"), QStringLiteral("email-005")}) {
        const QRect row = view->visualRect(view->model()->index(page->listPanel()->model()->rowOf(id), 0));
        // The click has to land inside the rectangle the delegate gives for the check box, since a
        // click elsewhere on a row opens the message instead.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mail::MessageDelegate::checkRect(row).center());
    }
    settle();
    ASSERT_TRUE(find<QLabel>("selectionCount"));
    EXPECT_EQ(find<QLabel>("selectionCount")->text(), "2 sélectionnés");
    QTest::mouseClick(find<QToolButton>("bulkArchive"), Qt::LeftButton);
    settle();
    EXPECT_EQ(store.email(QStringLiteral("email-004"))->folder, "archive");
    EXPECT_EQ(store.email(QStringLiteral("email-005"))->folder, "archive");
    EXPECT_FALSE(find<QLabel>("selectionCount")) << "every action unchecks";
    // Six rows were listed and two were archived.
    EXPECT_EQ(shownIds().size(), 4);
}

TEST_F(MailPageTest, SearchAndQuickFiltersNarrowTheRowsAndEmptyTextsSaySo)
{
    open();
    QLineEdit *search = page->listPanel()->searchField();
    search->setFocus();
    // A filter word and plain text combine: of the three unread messages, only email-003 also
    // matches "retours".
    QTest::keyClicks(search, "is:unread retours");
    settle();
    EXPECT_EQ(shownIds(), QStringList{"email-003"});
    // Return puts the search in the history. value(0) gives an empty string when the history is
    // empty, so a miss fails the comparison instead of stopping the run.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(store.state().searchHistory.value(0), "is:unread retours");
    search->clear();
    settle();
    EXPECT_EQ(shownIds().size(), 6);

    QTest::mouseClick(find<QPushButton>("filterUnread"), Qt::LeftButton);
    settle();
    EXPECT_EQ(shownIds().size(), 3);
    EXPECT_EQ(find<QPushButton>("filterUnread")->text(), "Non lus 3");
    QTest::mouseClick(find<QPushButton>("filterUnread"), Qt::LeftButton);
    settle();
    EXPECT_EQ(shownIds().size(), 6) << "clicking the active filter returns to all";

    QTest::keyClicks(search, "introuvable");
    settle();
    EXPECT_EQ(find<QLabel>("emptyTitle")->text(), "Aucun résultat");
    // The search text is not cleared before the folder changes, yet the trash is expected to show
    // its own empty text and not the one for a search without results.
    store.selectFolder(QStringLiteral("trash"));
    settle();
    EXPECT_EQ(find<QLabel>("emptyTitle")->text(), "Corbeille vide");
    EXPECT_EQ(find<QLabel>("emptyText")->text(), "Les emails supprimés apparaîtront ici.") << "nothing purges the trash";
}

// Deleting takes two steps: outside the trash the message moves there without a question, and
// inside it a yes removes it for good. The same call is made three times to go through move,
// refusal and removal.
TEST_F(MailPageTest, DeletingFromTheTrashAsksNamingTheMessage)
{
    open();
    page->deleteMessage(QStringLiteral("email-004"));
    EXPECT_EQ(store.email(QStringLiteral("email-004"))->folder, "trash");
    EXPECT_TRUE(questions.isEmpty()) << "the first deletion only moves it to the trash";
    // The dialog answerer reads this when the question is asked, so it must be set before the
    // call.
    answer = false;
    page->deleteMessage(QStringLiteral("email-004"));
    settle();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first(), "Supprimer « Invitation : atelier utilisateurs » ?");
    EXPECT_TRUE(store.email(QStringLiteral("email-004"))) << "a no keeps it";
    answer = true;
    page->deleteMessage(QStringLiteral("email-004"));
    settle();
    // email() gives null for an id that is no longer in the mailbox.
    EXPECT_FALSE(store.email(QStringLiteral("email-004")));
}

TEST_F(MailPageTest, TheThreeLayoutsPlaceTheReaderAndTheSplitterSavesWidths)
{
    open();
    EXPECT_EQ(page->layoutName(), "columns");
    EXPECT_TRUE(page->reader()->isVisible());
    EXPECT_EQ(page->splitter()->count(), 3);

    QTest::mouseClick(find<QToolButton>("layoutBottom"), Qt::LeftButton);
    settle();
    EXPECT_EQ(settings.settings().splitView, "bottom");
    EXPECT_EQ(page->layoutName(), "bottom");
    EXPECT_TRUE(page->reader()->isVisible());
    // The two widgets may have different parents, so the reader's top is mapped into the list's
    // parent before the heights are compared. The 2 pixels allow for edges that touch.
    EXPECT_LT(page->listPanel()->geometry().bottom(), page->reader()->mapTo(page->listPanel()->parentWidget(), QPoint(0, 0)).y() + 2)
        << "the list sits above the reader";

    QTest::mouseClick(find<QToolButton>("layoutListOnly"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(page->reader()->isVisible());

    QTest::mouseClick(find<QToolButton>("layoutColumns"), Qt::LeftButton);
    settle();
    QSplitter *split = page->splitter();
    // The sizes add up to the page's 1280 pixels and give the first pane 600, but the width saved
    // must be 320.
    split->setSizes({600, 350, 330}); // dragged past the pane's limit
    // setSizes() does not emit this signal, which Qt sends when a handle is dragged, so the test
    // sends it: position 600, handle 1.
    Q_EMIT split->splitterMoved(600, 1);
    // Polls until the value matches or a time limit passes, so the save need not have happened by
    // the time the signal returns.
    QTRY_COMPARE(settings.settings().sidebarWidth, 320);
}

TEST_F(MailPageTest, ContextMenuOffersTheMessageActions)
{
    open();
    // The menu offers "Marquer comme lu" only if the message is unread, so the expected texts
    // below depend on this.
    ASSERT_FALSE(store.email(page->listPanel()->model()->idAt(0))->read);
    const QRect row = list()->visualRect(list()->model()->index(0, 0));
    // The view handles the event through its viewport, so the position is in viewport coordinates,
    // with the matching screen position beside it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, row.center(), list()->viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(list()->viewport(), &event);
    settle();
    // Reaching this line at all means the menu opened without blocking: a menu run with its own
    // loop would have held up sendEvent().
    QMenu *menu = page->findChild<QMenu *>(QStringLiteral("messageMenu"));
    ASSERT_TRUE(menu);
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text());
    EXPECT_EQ(texts, (QStringList{"Répondre", "Transférer", "Marquer comme lu", "Marquer comme important", "Archiver",
                                  "Déplacer vers…", "Supprimer"}));
    // An open popup grabs the mouse and keyboard, so it is closed before the page goes away.
    menu->close();
}

TEST_F(MailPageTest, EnglishShowsTheFoldersAndTextsFromTheEnglishTable)
{
    // Set before open(), so the page is built in English from the start. The mailbox is the same,
    // hence the same 3 unread.
    language.setLang(QStringLiteral("en"));
    open();
    EXPECT_EQ(page->folderPane()->row(QStringLiteral("inbox"))->name(), "Inbox");
    EXPECT_EQ(page->folderPane()->row(QStringLiteral("trash"))->name(), "Trash");
    EXPECT_EQ(find<QLabel>("readerEmpty")->text(), "Select a message");
    EXPECT_EQ(find<QPushButton>("filterUnread")->text(), "Unread 3");
    EXPECT_EQ(find<QLineEdit>("searchField")->placeholderText(), "Search…");
}

TEST_F(MailPageTest, SnoozeInOneHourHidesTheMessageUntilThen)
{
    // The clock is frozen at one instant, which is also passed to the expected value below. With a
    // running clock the two times could differ by some milliseconds and the exact comparison would
    // fail.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    store.setClock([now] { return now; });
    open();
    clickRow(QStringLiteral("email-004"));
    QTest::mouseClick(find<QToolButton>("snoozeButton"), Qt::LeftButton);
    settle();
    QPushButton *hour = page->findChild<QPushButton *>(QStringLiteral("snoozeHour"));
    ASSERT_TRUE(hour);
    QTest::mouseClick(hour, Qt::LeftButton);
    settle();
    const mail::MailMessage *m = store.email(QStringLiteral("email-004"));
    // The stored time is text and is parsed back, so both sides are compared as milliseconds since
    // the epoch.
    EXPECT_EQ(mail::mailtime::toMs(m->snoozedUntil), mail::mailsnooze::until(mail::SnoozePreset::InOneHour, now).toMSecsSinceEpoch());
    // Snoozing takes the message out of the inbox list, and the snoozed row of the folder pane
    // then counts it.
    EXPECT_FALSE(shownIds().contains(QStringLiteral("email-004")));
    ASSERT_TRUE(page->folderPane()->row(QStringLiteral("snoozed")));
    EXPECT_EQ(page->folderPane()->row(QStringLiteral("snoozed"))->count(), 1);
}
