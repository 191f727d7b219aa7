/*
 * Looks up interface texts by section and key in two JSON tables and fills in their templates.
 * Translations loads the tables and does the lookups for a given language; Translator adds the
 * language that the store holds at each call. A lookup tries the asked language first and then
 * French, and text() gives the key itself when both fail.
 */
#include "translations.h"

#include "language_store.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace frame {

namespace {

// A table is a folder of the resources with one JSON file per section.
QJsonObject loadTable(const QString &folder)
{
    QJsonObject table;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        // Ends the program: the sections are part of the executable, so an unreadable one means a
        // broken build.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("translation section %s cannot be read", qPrintable(name));
        // Cuts the five characters of ".json", so "menu.json" becomes the section "menu".
        table.insert(name.chopped(5), QJsonDocument::fromJson(file.readAll()).object());
    }
    return table;
}

// The rules differ below one: for 0, "ne1" is plural and the other is singular. Any rule text but
// "ne1", even an empty one, counts as plural above one.
bool isPlural(const QString &rule, double n) { return rule == QLatin1String("ne1") ? n != 1 : n > 1; }

// Fills "{name}" and "{name|one|many}" pieces of a template.
QString fillTemplate(const QString &pattern, const QString &rule, const TemplateArgs &args)
{
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype open = pattern.indexOf(QLatin1Char('{'), i);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(QLatin1Char('}'), open);
        // Without a complete pair of braces ahead, the rest is copied as it stands.
        if (close < 0) {
            out += QStringView(pattern).mid(i);
            break;
        }
        out += QStringView(pattern).mid(i, open - i);
        // A plural piece writes only the word, not the number: with n = 3, "{n} {n|page|pages}"
        // gives "3 pages".
        const QStringList parts = pattern.mid(open + 1, close - open - 1).split(QLatin1Char('|'));
        const auto arg = std::find_if(args.cbegin(), args.cend(), [&](const auto &a) { return a.first == parts[0]; });
        // A name without an argument keeps its braces, so the gap shows in the text.
        if (arg == args.cend())
            out += QStringView(pattern).mid(open, close - open + 1);
        else if (parts.size() == 3)
            out += isPlural(rule, arg->second.toDouble()) ? parts[2] : parts[1];
        else
            out += arg->second.toString();
        i = close + 1;
    }
    return out;
}

} // namespace

const Translations &Translations::compiledIn()
{
    // Loaded on the first call and shared from then on.
    static const Translations tables(loadTable(QStringLiteral(":/i18n/fr")), loadTable(QStringLiteral(":/i18n/en")));
    return tables;
}

Translations::Translations(QJsonObject french, QJsonObject english)
    : m_french(std::move(french)), m_english(std::move(english))
{
}

const QJsonObject &Translations::table(const QString &lang) const
{
    return lang == QLatin1String("en") ? m_english : m_french;
}

QJsonValue Translations::entry(const QString &lang, QStringView section, QStringView key) const
{
    const QJsonValue found = table(lang).value(section).toObject().value(key);
    // Only an absent key falls back to French; an entry that is present but null or of another
    // type is returned as found.
    if (!found.isUndefined())
        return found;
    return m_french.value(section).toObject().value(key);
}

QString Translations::text(const QString &lang, QStringView section, QStringView key, const TemplateArgs &args) const
{
    const QJsonValue value = entry(lang, section, key);
    if (value.isString())
        return value.toString();
    const QJsonObject object = value.toObject();
    if (object.contains(QLatin1String("template")))
        return fillTemplate(object.value(QLatin1String("template")).toString(),
                            object.value(QLatin1String("plural")).toString(), args);
    // Reached when the entry is missing or is neither a text nor a template.
    return key.toString();
}

QStringList Translations::list(const QString &lang, QStringView section, QStringView key) const
{
    QStringList out;
    // The fallback covers the whole list; items are not mixed between languages.
    for (const QJsonValue &item : entry(lang, section, key).toArray())
        out << item.toString();
    return out;
}

QString Translations::mapEntry(const QString &lang, QStringView section, QStringView key, QStringView member) const
{
    const QJsonValue value = entry(lang, section, key).toObject().value(member);
    if (value.isString())
        return value.toString();
    // Falls back for a single member, so an English map may lack some members that the French one
    // has.
    return m_french.value(section).toObject().value(key).toObject().value(member).toString();
}

Translator::Translator(const LanguageStore &language, const Translations &tables)
    : m_language(language), m_tables(tables)
{
}

QString Translator::operator()(QStringView section, QStringView key, const TemplateArgs &args) const
{
    return m_tables.text(m_language.lang(), section, key, args);
}

QStringList Translator::list(QStringView section, QStringView key) const
{
    return m_tables.list(m_language.lang(), section, key);
}

QString Translator::mapEntry(QStringView section, QStringView key, QStringView member) const
{
    return m_tables.mapEntry(m_language.lang(), section, key, member);
}

const QString &Translator::lang() const { return m_language.lang(); }

} // namespace frame
