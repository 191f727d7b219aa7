// Contacts on a book of 10,000: one keystroke of fuzzy search, duplicate detection and
// building the list (filter, sort) as the page does after each change.
#include "suite/contacts/model/contact_list.h"
#include "suite/contacts/model/duplicates.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Times searching, duplicate detection and list building on a book drawn from a fixed seed, with
// no window involved. The same n gives the same contacts, so the benchmarks work on equal data.
// Search and the plain list build prepare a SearchIndex before their loop and reuse it; the
// first-time build makes a new one in each iteration, and the gap between the two list timings
// shows what the kept index saves.
contacts::ContactsState book(int n)
{
    // The draws below use the literal bounds 16, 16 and 8 for these three tables, so a change in a
    // table's length needs the same change there.
    static const char *first[] = {"Marie", "Pierre", "Émile", "Zoé", "Jean", "Léa", "Hugo", "Chloé", "Louis", "Inès",
                                  "Paul", "Alice", "Noé", "Camille", "Jules", "Manon"};
    static const char *last[] = {"Curie", "Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit",
                                 "Durand", "Leroy", "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia"};
    static const char *companies[] = {"Acme", "Initech", "Globex", "Umbrella", "", "Hooli", "Stark", ""};
    QRandomGenerator random(42);
    contacts::ContactsState s;
    s.contacts.reserve(n);
    for (int i = 0; i < n; ++i) {
        contacts::Contact c;
        c.id = QString::number(i);
        c.firstName = QString::fromUtf8(first[random.bounded(16)]);
        // 16 names with 400 suffixes give 6,400 last names and, with 16 first names, 102,400 full
        // names. Among 10,000 contacts about 490 pairs can then be expected to share a full name.
        c.lastName = QString::fromUtf8(last[random.bounded(16)]) + QString::number(random.bounded(400));
        c.email = QStringLiteral("user%1@example%2.org").arg(i).arg(random.bounded(50));
        c.company = QString::fromUtf8(companies[random.bounded(8)]);
        if (random.bounded(3) == 0)
            c.phone = QStringLiteral("06 %1").arg(random.bounded(100000000));
        if (random.bounded(4) == 0)
            c.tags = {QStringLiteral("client"), QStringLiteral("vip")};
        c.starred = random.bounded(20) == 0;
        // Draws of 2 and 7 give 2026-03-17. The days run from 10 to 19, which keeps both fields at
        // two digits.
        c.createdAt = c.updatedAt = QStringLiteral("2026-0%1-1%2T10:00:00.000Z").arg(1 + random.bounded(3)).arg(random.bounded(10));
        s.contacts.append(c);
    }
    return s;
}

// Later than the latest possible creation time, 19 March 2026.
const QDateTime kNow = QDateTime(QDate(2026, 3, 28), QTime(10, 0), Qt::UTC);

void BM_FuzzyKeystroke(benchmark::State &state)
{
    const contacts::ContactsState s = book(10000);
    contacts::SearchIndex index;
    QList<int> all;
    for (int i = 0; i < s.contacts.size(); ++i) {
        all.append(i);
        // The returned keys are dropped; the call lets the index see each contact before the
        // timing starts.
        index.keys(s.contacts.at(i));
    }
    // The loop cycles through these, so the reported time is an average over short and long
    // queries, not the cost of one of them.
    const QStringList keystrokes = {QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("mar"),
                                    QStringLiteral("mari"), QStringLiteral("marie"), QStringLiteral("marie cu")};
    qsizetype k = 0;
    for (auto _ : state) {
        auto found = contacts::fuzzySearch(s.contacts, all, keystrokes.at(k++ % keystrokes.size()), index);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FuzzyKeystroke)->Unit(benchmark::kMillisecond);

void BM_DuplicateDetection(benchmark::State &state)
{
    const contacts::ContactsState s = book(10000);
    for (auto _ : state) {
        auto pairs = contacts::findDuplicates(s.contacts);
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(BM_DuplicateDetection)->Unit(benchmark::kMillisecond);

void BM_ListBuild(benchmark::State &state)
{
    contacts::ContactsState s = book(10000);
    contacts::SearchIndex index;
    contacts::currentSet(s, u"", kNow, index); // the page keeps its index between changes
    for (auto _ : state) {
        auto rows = contacts::currentSet(s, u"", kNow, index);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ListBuild)->Unit(benchmark::kMillisecond);

void BM_ListBuildFirstTime(benchmark::State &state)
{
    const contacts::ContactsState s = book(10000);
    for (auto _ : state) {
        // Declared inside the loop so that no iteration finds keys from an earlier one; its
        // destruction is timed too.
        contacts::SearchIndex index;
        auto rows = contacts::currentSet(s, u"", kNow, index);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ListBuildFirstTime)->Unit(benchmark::kMillisecond);

} // namespace
