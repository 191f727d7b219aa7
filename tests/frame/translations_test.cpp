/*
 * Checks the lookup of texts in Translations and the LanguageStore that selects their language.
 * The first test builds small French and English tables by hand to cover plurals, lists, maps and
 * the fall back to French. The second compares the keys of the compiled tables, and the last one
 * reads through a Translator while the language changes.
 */
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// Tables are keyed by section and then by entry, so this wraps the entries under their section
// name, as the lookup of "t" and then "gt" expects.
QJsonObject section(const char *name, QJsonObject entries) { return {{QString::fromUtf8(name), entries}}; }

} // namespace

TEST(Translations, TemplatesChooseTheirPluralsByTheirOwnRule)
{
    // The first argument is the French table and the second the English one. English has just the
    // map here, which leaves the other entries to be found in French.
    const frame::Translations tables(
        section("t",
                {{QStringLiteral("gt"), QJsonObject{{QStringLiteral("template"), QStringLiteral("{n} {n|tâche|tâches}")},
                                                     {QStringLiteral("plural"), QStringLiteral("gt1")}}},
                 {QStringLiteral("ne"), QJsonObject{{QStringLiteral("template"), QStringLiteral("{n} {n|tâche|tâches} à exporter")},
                                                     {QStringLiteral("plural"), QStringLiteral("ne1")}}},
                 {QStringLiteral("two"), QJsonObject{{QStringLiteral("template"), QStringLiteral("{n} {n|carnet|carnets} · {m} {m|tag|tags}")},
                                                      {QStringLiteral("plural"), QStringLiteral("gt1")}}},
                 {QStringLiteral("list"), QJsonArray{QStringLiteral("a"), QStringLiteral("b")}},
                 {QStringLiteral("map"), QJsonObject{{QStringLiteral("k"), QStringLiteral("v")}}}}),
        section("t", {{QStringLiteral("map"), QJsonObject{{QStringLiteral("k"), QStringLiteral("en-v")}}}}));
    const QString fr = QStringLiteral("fr");
    // Under gt1, 0 and 1 take the first form and 2 takes the second. Under ne1, 0 already takes
    // the second, so the same number can read differently from one template to another.
    EXPECT_EQ(tables.text(fr, u"t", u"gt", {{QStringLiteral("n"), 1}}), QStringLiteral("1 tâche"));
    EXPECT_EQ(tables.text(fr, u"t", u"gt", {{QStringLiteral("n"), 0}}), QStringLiteral("0 tâche"));
    EXPECT_EQ(tables.text(fr, u"t", u"gt", {{QStringLiteral("n"), 2}}), QStringLiteral("2 tâches"));
    EXPECT_EQ(tables.text(fr, u"t", u"ne", {{QStringLiteral("n"), 0}}), QStringLiteral("0 tâches à exporter"));
    // Each choice follows its own variable: n = 2 gives "carnets" while m = 1 gives "tag".
    EXPECT_EQ(tables.text(fr, u"t", u"two", {{QStringLiteral("n"), 2}, {QStringLiteral("m"), 1}}), QStringLiteral("2 carnets · 1 tag"));
    EXPECT_EQ(tables.list(fr, u"t", u"list"), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(tables.mapEntry(QStringLiteral("en"), u"t", u"map", u"k"), QStringLiteral("en-v"));
    // Missing in English, or an unknown language: French.
    EXPECT_EQ(tables.text(QStringLiteral("en"), u"t", u"gt", {{QStringLiteral("n"), 2}}), QStringLiteral("2 tâches"));
    EXPECT_EQ(tables.mapEntry(QStringLiteral("de"), u"t", u"map", u"k"), QStringLiteral("v"));
}

TEST(Translations, CompiledTablesHaveTheSameKeysInBothLanguages)
{
    const frame::Translations &tables = frame::Translations::compiledIn();
    const QJsonObject fr = tables.table(QStringLiteral("fr"));
    const QJsonObject en = tables.table(QStringLiteral("en"));
    // Two empty tables would pass the comparisons below, so this has to stop the test first.
    ASSERT_FALSE(fr.isEmpty());
    // keys() returns a sorted list, so the order in which entries were written does not matter.
    // The comparison covers sections and their entries but does not go inside a map.
    EXPECT_EQ(fr.keys(), en.keys());
    for (const QString &name : fr.keys())
        EXPECT_EQ(fr[name].toObject().keys(), en[name].toObject().keys()) << qPrintable(name);
    EXPECT_EQ(tables.text(QStringLiteral("fr"), u"dashboard", u"dueTasks", {{QStringLiteral("n"), 1}}), QStringLiteral("1 tâche à faire"));
    EXPECT_EQ(tables.text(QStringLiteral("en"), u"dashboard", u"dueTasks", {{QStringLiteral("n"), 2}}), QStringLiteral("2 tasks due"));
    EXPECT_EQ(tables.text(QStringLiteral("en"), u"common", u"save"), QStringLiteral("Save"));
    EXPECT_EQ(tables.mapEntry(QStringLiteral("fr"), u"settings", u"nav", u"ia"), QStringLiteral("Intelligence artificielle"));
}

TEST(LanguageStore, SavesExactlyTheLanguage)
{
    frame::MemoryKeyValueStore kv;
    frame::LanguageStore language(&kv);
    language.restore();
    EXPECT_EQ(language.lang(), QStringLiteral("fr"));
    // Restoring without saved text gives French and writes nothing; the key appears with the first
    // setLang().
    EXPECT_FALSE(kv.get(QStringLiteral("nimbeo-language")));
    language.setLang(QStringLiteral("en"));
    EXPECT_EQ(*kv.get(QStringLiteral("nimbeo-language")), QByteArray(R"({"state":{"lang":"en"},"version":0})"));
    // Built once and used across the next change of language, so it must follow the store and not
    // hold on to English.
    const frame::Translator tr(language);
    EXPECT_EQ(tr.mapEntry(u"apps", u"tasks", u"name"), QStringLiteral("Tasks"));
    // An unknown language is no error for the lookup, which gives the French name.
    language.setLang(QStringLiteral("xx"));
    EXPECT_EQ(tr.mapEntry(u"apps", u"tasks", u"name"), QStringLiteral("Tâches"));
}
