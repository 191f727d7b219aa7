// The Mail page over 20,000 messages, in a real (offscreen) window: opening it to its first
// paint, scrolling the list one screen per frame, opening a thread of 60 messages, and one
// search keystroke with the list drawn again.
#include "mail_bench_data.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/mail/model/mail_settings.h"
#include "suite/mail/model/mail_store.h"
#include "suite/mail/ui/mail_page.h"
#include "suite/mail/ui/message_list_panel.h"
#include "suite/mail/ui/message_list_view.h"
#include "suite/mail/ui/reader_view.h"
#include "support/frame_parts.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// The stores take a pointer to the storage inherited from FrameParts, which works because a base
// is constructed before the members.
struct Mailbox : FrameParts
{
    mail::MailStore store{&storage};
    mail::MailSettingsStore settings{&storage};
    frame::AiSettingsStore aiSettings{&storage};
    QString docId;

    Mailbox()
    {
        // The clock is pinned to the instant the message dates count back from, so their ages
        // don't depend on the day of the run.
        store.setClock([] { return benchmail::benchNow; });
        store.restore();
        settings.restore();
        // Comes after restore(), so the generated list replaces whatever emails were loaded.
        store.update([](mail::MailState &s) { s.emails = benchmail::bigMailbox(); });
        docId = library.createDoc(QStringLiteral("mail")).id;
    }

    std::unique_ptr<mail::MailPage> open()
    {
        frame::RouteMatch route;
        route.pattern = QStringLiteral("/mail/:id");
        route.params.insert(QStringLiteral("id"), docId);
        mail::MailPageOptions options;
        options.placeholderMs = 0;
        auto page = std::make_unique<mail::MailPage>(frame, store, settings, aiSettings, route, options);
        page->resize(1280, 800);
        page->show();
        // repaint() paints before it returns, while update() would leave the paint to the event
        // loop, outside the time measured around open().
        page->repaint();
        return page;
    }

    // The first paint is done; the window is exposed, as after any ordinary start.
    std::unique_ptr<mail::MailPage> shown()
    {
        std::unique_ptr<mail::MailPage> page = open();
        QApplication::processEvents();
        return page;
    }
};

// Built on the first call, which each benchmark makes before its loop, so filling the mailbox is
// never timed. All benchmarks share this one instance, including the selection they leave in the
// store. It is not deleted, so its destructors don't run at exit.
Mailbox &mailbox()
{
    static Mailbox *box = new Mailbox;
    return *box;
}

void BM_OpenToFirstPaint(benchmark::State &state)
{
    Mailbox &box = mailbox();
    for (auto _ : state) {
        std::unique_ptr<mail::MailPage> page = box.open();
        state.PauseTiming();
        // Destroys the page while the clock is stopped; left to the end of the scope, the teardown
        // would be timed.
        page.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollOneScreenPerFrame(benchmark::State &state)
{
    Mailbox &box = mailbox();
    std::unique_ptr<mail::MailPage> page = box.shown();
    mail::MessageListView *list = page->listPanel()->view();
    QScrollBar *bar = list->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + list->viewport()->height();
        // Goes back to the top when a full step would pass the end. With a maximum of 1000 and a
        // viewport of 700, the values are 0, 700, then 0 again, as 1400 is too far.
        bar->setValue(next > bar->maximum() ? 0 : next);
        list->viewport()->repaint();
    }
}
BENCHMARK(BM_ScrollOneScreenPerFrame)->Unit(benchmark::kMillisecond);

void BM_OpenLongThread(benchmark::State &state)
{
    Mailbox &box = mailbox();
    std::unique_ptr<mail::MailPage> page = box.shown();
    const QString inThread = box.store.emails().at(0).id;
    // Index 61 is just past the long thread: 61 / 3 puts it in thread-20.
    const QString elsewhere = box.store.emails().at(benchmail::longThreadLength + 1).id;
    for (auto _ : state) {
        box.store.selectEmail(inThread);
        page->repaint();
        state.PauseTiming();
        // Moves the selection away untimed, so that the next pass really changes thread instead of
        // selecting the message already open.
        box.store.selectEmail(elsewhere);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cards"] = double(page->reader()->cards().size());
}
BENCHMARK(BM_OpenLongThread)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State &state)
{
    Mailbox &box = mailbox();
    std::unique_ptr<mail::MailPage> page = box.shown();
    QLineEdit *field = page->listPanel()->searchField();
    field->setFocus();
    const QString word = QStringLiteral("budget");
    int typed = 0;
    for (auto _ : state) {
        // After the six letters the field is emptied off the clock, which also keeps word.at() in
        // range. The result averages prefixes from "b" to "budget", and each of them occurs in
        // every generated subject.
        if (typed == word.size()) {
            state.PauseTiming();
            field->clear();
            typed = 0;
            QApplication::processEvents();
            state.ResumeTiming();
        }
        QTest::keyClick(field, word.at(typed++).toLatin1());
        page->listPanel()->view()->viewport()->repaint();
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
