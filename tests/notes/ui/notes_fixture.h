/*
 * Builds what a Notes page needs as members of one test fixture, on key-value stores that belong
 * to it, so each test starts afresh. A test fills the store, calls open() to build the page over
 * that same store, then looks at visible widgets, recorded notifications or the store. The clock
 * and the dialog answer are read when asked for, so a test can change them while the page is open.
 */
#pragma once
// A Notes page on its own frame, with a fake notifier and a clock the test sets.
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/apps/app_opener.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/document_list.h"
#include "suite/frame/model/network/network_policy.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/pages/launcher/launcher_services.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "suite/notes/model/notes_store.h"
#include "suite/notes/ui/notes_page.h"
#include "suite/tasks/model/desktop_notifier.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// Permission is reported as granted from the start, so a notification needs no request first.
// Titles and bodies pile up in shown, in the order they were sent.
class FakeNotifier : public DesktopNotifier
{
public:
    Permission permission() const override { return Permission::Granted; }
    void requestPermission() override {}
    void notify(const QString &title, const QString &body) override { shown.append({title, body}); }
    QList<QPair<QString, QString>> shown;
};

class NotesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs.setAnswerer([this](const QString &) { return answer; });
        docId = library.createDoc(QStringLiteral("notes")).id;
    }

    notes::NotesPage &open(const QString &id = {}, QUrl aiBase = {})
    {
        // The old page goes before a new one is built, so two pages do not share the frame and
        // store.
        page.reset();
        RouteMatch route;
        route.pattern = QStringLiteral("/notes/:id");
        route.params.insert(QStringLiteral("id"), id.isEmpty() ? docId : id);
        notes::NotesPageOptions options;
        options.notifier = &notifier;
        options.clock = [this] { return now; };
        options.aiBaseUrl = aiBase;
        page = std::make_unique<notes::NotesPage>(frame, store, ai, route, options);
        page->resize(1280, 800);
        page->show();
        page->activateWindow();
        settle();
        return *page;
    }

    // Handling an event can post another, so several rounds are run. It does not wait for timers
    // that are not yet due.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Call open() first: the page is dereferenced, and a widget counts as visible only once its
    // parents are shown. Hidden namesakes are skipped; null means no visible match.
    template <class W>
    W *find(const QString &name) const
    {
        for (W *w : page->findChildren<W *>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    QString addNote(const QString &title, bool pinned = false)
    {
        const notes::Note note = store.createNote();
        store.updateNote(note.id, {{"title", title}, {"pinned", pinned}});
        return note.id;
    }

    MemoryKeyValueStore storage, runStorage;
    DocumentLibrary library{&storage};
    SessionStore session{&storage};
    LanguageStore language{&storage};
    ThemeStore themeStore{&storage};
    Translator tr{language};
    Router router{[] { return true; }};
    Dialogs dialogs;
    LinkOpener links;
    NetworkPolicy network;
    AppOpener apps{library, router};
    LauncherServices launcher;
    QList<DocumentSource> sources;
    FrameContext frame{storage, runStorage, library, session, language, themeStore, tr, router,
                       dialogs, links, network, apps, launcher, sources};
    notes::NotesStore store{&storage};
    AiSettingsStore ai{&storage};
    FakeNotifier notifier;
    QDateTime now = QDateTime::fromString("2026-03-10T12:00:00.000Z", Qt::ISODateWithMs);
    bool answer = true;
    QString docId;
    // Declared last and so destroyed first, while the frame, store and notifier it was given still
    // exist.
    std::unique_ptr<notes::NotesPage> page;
};
