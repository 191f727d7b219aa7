/*
 * Looks up the Writer's interface texts in the compiled-in translation tables and rewrites texts
 * already on screen when the language changes. Lookups share one current language, which a
 * WriterLanguageScope sets when it is created; when one is destroyed, the newest remaining scope
 * decides, or French if none is left. A change finds the key behind a shown text by reverse lookup
 * and puts in the new language's text for that key. The shared state has no lock and widgets are
 * altered, so all this belongs on the GUI thread.
 */
#include "writer_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMenu>

namespace writer {
namespace {

const QString kSection = QStringLiteral("writer_ui");

// Living scopes in order of creation, not owned. The last one determines the current language.
QList<WriterLanguageScope *> &scopes()
{
    static QList<WriterLanguageScope *> list;
    return list;
}

QString &current()
{
    static QString lang = QStringLiteral("fr");
    return lang;
}

// Every plain text of a language's table, to find the entry a shown text came from.
QHash<QString, QString> keysByText(const QString &lang)
{
    // Entries that are not strings are skipped. If two keys share a text, the later insert wins.
    QHash<QString, QString> keys;
    const QJsonObject section = frame::Translations::compiledIn().table(lang).value(kSection).toObject();
    for (auto it = section.begin(); it != section.end(); ++it)
        if (it->isString())
            keys.insert(it->toString(), it.key());
    return keys;
}

class Rewriter
{
public:
    Rewriter(const QString &from, const QString &to) : m_keys(keysByText(from)), m_to(to) {}

    QString operator()(const QString &shown) const
    {
        // A text that matches no entry, such as a document's name, comes back unchanged.
        if (shown.isEmpty())
            return shown;
        if (const auto it = m_keys.constFind(shown); it != m_keys.constEnd())
            return text(*it);
        // "Title — Soon" and other joined texts: each part on its own.
        const QString dash = QStringLiteral(" — ");
        if (shown.contains(dash)) {
            // With "X — Y" where only Y is in the table, X stays and Y is replaced. The whole text
            // was tried first, as an entry may contain a dash itself.
            QStringList parts = shown.split(dash);
            bool changed = false;
            for (QString &part : parts)
                if (const auto it = m_keys.constFind(part); it != m_keys.constEnd()) {
                    part = text(*it);
                    changed = true;
                }
            if (changed)
                return parts.join(dash);
        }
        return shown;
    }

private:
    QString text(const QString &key) const { return frame::Translations::compiledIn().text(m_to, kSection, key); }

    QHash<QString, QString> m_keys;
    QString m_to;
};

// In a line edit only the placeholder is swapped, never what the user typed. Actions are not
// widgets, so they are tested separately.
void rewrite(QObject *object, const Rewriter &swap)
{
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        widget->setToolTip(swap(widget->toolTip()));
        widget->setAccessibleName(swap(widget->accessibleName()));
    }
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(swap(button->text()));
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(swap(label->text()));
    else if (auto *line = qobject_cast<QLineEdit *>(object))
        line->setPlaceholderText(swap(line->placeholderText()));
    else if (auto *box = qobject_cast<QComboBox *>(object))
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, swap(box->itemText(i)));
    else if (auto *menu = qobject_cast<QMenu *>(object))
        menu->setTitle(swap(menu->title()));
    if (auto *action = qobject_cast<QAction *>(object)) {
        action->setText(swap(action->text()));
        action->setToolTip(swap(action->toolTip()));
    }
}

} // namespace

QString wt(QStringView key, const frame::TemplateArgs &args) { return frame::Translations::compiledIn().text(current(), kSection, key, args); }

QString frenchText(const QString &french)
{
    if (current() == QLatin1String("fr"))
        return french;
    // Built once, at the first call in another language. A text without an entry stays French.
    static const QHash<QString, QString> keys = keysByText(QStringLiteral("fr"));
    const auto it = keys.constFind(french);
    return it == keys.constEnd() ? french : wt(*it);
}

// Rewriter splits at this same separator, so the two must match.
QString soonText(const QString &title) { return title + QStringLiteral(" — ") + wt(u"soon"); }

const QString &writerLanguage() { return current(); }

richtext::TextSource editorWords()
{
    // The language is read at each call, so the editor's words follow a later change.
    return [](QStringView key) { return frame::Translations::compiledIn().text(current(), u"richtext", key); };
}

WriterLanguageScope::WriterLanguageScope(const QString &lang) : m_lang(lang)
{
    scopes().append(this);
    current() = lang;
}

WriterLanguageScope::~WriterLanguageScope()
{
    scopes().removeOne(this);
    // Scopes may end in any order: if an older one goes first, the newest keeps its language.
    current() = scopes().isEmpty() ? QStringLiteral("fr") : scopes().last()->m_lang;
}

void WriterLanguageScope::change(const QString &lang, const QList<QObject *> &roots)
{
    const QString before = m_lang;
    m_lang = lang;
    // An older scope only remembers its language here, but its own widgets are still rewritten
    // below.
    if (!scopes().isEmpty() && scopes().last() == this)
        current() = lang;
    if (before == lang)
        return;
    const Rewriter swap(before, lang);
    for (QObject *root : roots) {
        // findChildren returns descendants only, so the root needs its own call.
        rewrite(root, swap);
        for (QObject *child : root->findChildren<QObject *>())
            rewrite(child, swap);
    }
}

} // namespace writer
