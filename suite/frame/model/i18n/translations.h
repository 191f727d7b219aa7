#pragma once
// The two translation tables, compiled in. An entry is a text, a template, a list or a
// map of texts. A template fills "{name}" with its parameters and picks plural forms
// written "{n|singular|plural}" by the entry's own rule: "gt1" (plural above one) or
// "ne1" (plural unless exactly one).
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace frame {

class LanguageStore;

using TemplateArgs = QList<QPair<QString, QVariant>>;

class Translations
{
public:
    // The tables of the executable's resources.
    static const Translations &compiledIn();
    Translations(QJsonObject french, QJsonObject english);

    // French for an unknown code, and for a key the English table lacks.
    QString text(const QString &lang, QStringView section, QStringView key, const TemplateArgs &args = {}) const;
    QStringList list(const QString &lang, QStringView section, QStringView key) const;
    QString mapEntry(const QString &lang, QStringView section, QStringView key, QStringView member) const;

    const QJsonObject &table(const QString &lang) const;

private:
    QJsonValue entry(const QString &lang, QStringView section, QStringView key) const;
    QJsonObject m_french;
    QJsonObject m_english;
};

// Lookups in the language the store holds now.
class Translator
{
public:
    explicit Translator(const LanguageStore &language, const Translations &tables = Translations::compiledIn());

    QString operator()(QStringView section, QStringView key, const TemplateArgs &args = {}) const;
    QStringList list(QStringView section, QStringView key) const;
    QString mapEntry(QStringView section, QStringView key, QStringView member) const;
    const QString &lang() const;

private:
    const LanguageStore &m_language;
    const Translations &m_tables;
};

} // namespace frame
