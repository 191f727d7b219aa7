// Forms at size: the builder opening a 100-field form and reordering one field, and the
// statistics and CSV export of 10,000 responses.
#include "suite/forms/model/form_responses.h"
#include "suite/forms/model/forms_store.h"
#include "suite/forms/ui/form_builder.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace forms;

namespace {

// Creates a form whose fields cycle through five types and returns its id. A form of 100 fields
// has 20 of each type, one of 10 has two of each.
QString bigForm(FormsStore &store, int fields)
{
    const QString id = store.createForm().id;
    store.updateForm(id, [fields](Form &f) {
        const QStringList types{QStringLiteral("short_text"), QStringLiteral("radio"), QStringLiteral("checkbox"), QStringLiteral("rating"),
                                QStringLiteral("number")};
        for (int i = 0; i < fields; ++i) {
            FormField field = makeField(types[i % types.size()]);
            field.label = QStringLiteral("Question %1").arg(i + 1);
            // Kept equal to the position in the list, so both give the same order.
            field.order = i;
            f.fields.append(field);
        }
    });
    return id;
}

// Adds count responses, each with an answer to every field of the form. The form must already
// exist, as the lookup is dereferenced without a test.
void answer(FormsStore &store, const QString &id, int count)
{
    // A copy taken before the update, so the loop reads the fields without going back to the store
    // while its state is being changed.
    const Form form = *store.form(id);
    store.update([&](FormsState &s) {
        for (int n = 0; n < count; ++n) {
            FormResponse r;
            r.id = newId();
            r.formId = id;
            r.submittedAt = QStringLiteral("2027-01-02T10:00:00.000Z");
            // Choice fields alternate between their first two options, so makeField must supply at
            // least two. The other fields get a number from 1 to 5 as text: response 7 gives "3".
            for (const FormField &f : form.fields) {
                // Tested before isChoice because a checkbox answer is a list, even with a single
                // label in it.
                if (f.type == QLatin1String("checkbox"))
                    r.data.insert(f.id, Answer::ofList({f.options[n % 2].label}));
                else if (f.isChoice())
                    r.data.insert(f.id, Answer::of(f.options[n % 2].label));
                else
                    r.data.insert(f.id, Answer::of(QString::number(n % 5 + 1)));
            }
            s.responses.append(r);
        }
    });
}

void BM_BuilderOpens100Fields(benchmark::State &state)
{
    // Declared first because the stores below hold its address; the translator in turn is built on
    // the language store.
    frame::MemoryKeyValueStore kv;
    FormsStore store(&kv);
    frame::LanguageStore language(&kv);
    const frame::Translator tr(language);
    const QString id = bigForm(store, 100);
    for (auto _ : state) {
        // A new builder each round, so its construction and destruction are timed along with the
        // opening. The form itself is made once, outside the loop.
        FormBuilder builder(store, tr);
        builder.resize(1280, 760);
        builder.setFormId(id);
        builder.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(builder.cards().size());
    }
    state.SetLabel("goal 150 ms");
}

void BM_ReorderAFieldOf100(benchmark::State &state)
{
    frame::MemoryKeyValueStore kv;
    FormsStore store(&kv);
    frame::LanguageStore language(&kv);
    const frame::Translator tr(language);
    const QString id = bigForm(store, 100);
    // One builder stays open for the whole run, so the rounds time the move and not the opening.
    FormBuilder builder(store, tr);
    builder.resize(1280, 760);
    builder.setFormId(id);
    builder.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // The id is read again each round. Moving the field at index 50 up by one puts its
        // neighbour there, and the next round moves that one up. The two swap back and forth, so
        // the field never reaches the top of the list, where a move would have nowhere to go.
        builder.moveCard(store.form(id)->fields[50].id, -1);
        QApplication::processEvents();
    }
    state.SetLabel("goal 16 ms");
}

void BM_StatisticsOf10000Responses(benchmark::State &state)
{
    frame::MemoryKeyValueStore kv;
    FormsStore store(&kv);
    // Ten fields and 10,000 responses make 100,000 answers to go through.
    const QString id = bigForm(store, 10);
    answer(store, id, 10000);
    // Collected once before the loop, so the rounds time the statistics without the search for the
    // responses. The CSV benchmark below collects them inside its loop and counts that too.
    const QList<FormResponse> responses = store.state().responsesOf(id);
    for (auto _ : state)
        benchmark::DoNotOptimize(formStats(*store.form(id), responses));
    state.SetLabel("goal 100 ms");
}

void BM_CsvOf10000Responses(benchmark::State &state)
{
    frame::MemoryKeyValueStore kv;
    FormsStore store(&kv);
    const QString id = bigForm(store, 10);
    answer(store, id, 10000);
    // Each round writes to the same path in here, so files do not pile up; the directory is
    // removed at the end.
    QTemporaryDir dir;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeResponses(dir.filePath(QStringLiteral("r.csv")), *store.form(id), store.state().responsesOf(id)));
    state.SetLabel("goal 300 ms");
}

} // namespace

BENCHMARK(BM_BuilderOpens100Fields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReorderAFieldOf100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOf10000Responses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvOf10000Responses)->Unit(benchmark::kMillisecond);
