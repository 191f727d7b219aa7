/*
 * Gives each test a Mail page over its own stores, plus helpers to find widgets, click rows and
 * answer dialogs. SetUp() restores the stores but builds no page, so a test can still change
 * settings, language, clock or mailbox before it calls open(). The page works on the fixture's
 * stores, which lets a test act on the screen and check the store, or the other way round. The
 * helpers that look at the page dereference it and need open() first.
 */
#pragma once
// A Mail page on its own frame and mailbox, with a short undo window so that a send
// completes within the test.
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/mail/model/mail_settings.h"
#include "suite/mail/model/mail_store.h"
#include "suite/mail/ui/composer_window.h"
#include "suite/mail/ui/folder_pane.h"
#include "suite/mail/ui/mail_page.h"
#include "suite/mail/ui/message_list_model.h"
#include "suite/mail/ui/message_list_panel.h"
#include "suite/mail/ui/message_list_view.h"
#include "suite/mail/ui/reader_view.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

class MailPageTest : public ::testing::Test, protected FrameParts
{
protected:
    void SetUp() override
    {
        // The answer is read when a question comes up, not when this is installed, so a test can
        // change it between two actions. The questions are kept in the order asked.
        dialogs.setAnswerer([this](const QString &question) {
            questions.append(question);
            return answer;
        });
        docId = library.createDoc(QStringLiteral("mail")).id;
        store.restore();
        // The callback below reads the settings each time it is called, so a sender blocked later
        // in a test counts without installing it again.
        settings.restore();
        // As the suite does: blocked senders' mail goes to the trash.
        store.setBlockedSenders([this] { return settings.settings().blockedSenders; });
    }

    // Can be called again within a test: the page is rebuilt while the stores keep their state, as
    // if the person came back to it.
    mail::MailPage &open(int undoWindowMs = 10000)
    {
        // Destroys the old page before the new one is built. Assignment alone would construct the
        // second while the first was still alive on the same stores.
        page.reset();
        frame::RouteMatch route;
        route.pattern = QStringLiteral("/mail/:id");
        route.params.insert(QStringLiteral("id"), docId);
        mail::MailPageOptions options;
        options.undoWindowMs = undoWindowMs;
        options.placeholderMs = 0;
        options.aiBaseUrl = aiBaseUrl;
        page = std::make_unique<mail::MailPage>(frame, store, settings, aiSettings, route, options);
        page->resize(1280, 800);
        // Qt reports a child as visible only when its ancestors are shown, so the visibility
        // checks depend on this.
        page->show();
        settle();
        return *page;
    }


    template <class W>
    W *find(const QString &name) const { return visibleChild<W>(*page, name); }

    mail::MessageListView *list() const { return page->listPanel()->view(); }
    QStringList shownIds() const { return page->listPanel()->model()->shownIds(); }

    // Clicks the message's row as a person would.
    void clickRow(const QString &id)
    {
        // A row that is not listed gives -1. The assertion then leaves only this helper, and the
        // calling test carries on after the recorded failure.
        const int row = page->listPanel()->model()->rowOf(id);
        ASSERT_GE(row, 0) << id.toStdString();
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(40, 0));
        settle();
    }

    // Counts in the store and not in the list, so the result does not depend on the folder on
    // screen.
    int sentCount() const
    {
        return int(std::count_if(store.emails().cbegin(), store.emails().cend(),
                                 [](const mail::MailMessage &m) { return m.folder == QLatin1String("sent"); }));
    }

    // The three stores share one storage, so a second store opened on it reads back what this one
    // saved.
    mail::MailStore store{&storage};
    mail::MailSettingsStore settings{&storage};
    frame::AiSettingsStore aiSettings{&storage};
    QUrl aiBaseUrl;
    QString docId;
    bool answer = true;
    QStringList questions;
    // Declared last and therefore destroyed first, while the stores it was built on are still
    // alive.
    std::unique_ptr<mail::MailPage> page;
};
