#pragma once
// The Writer's own texts, from the "writer_ui" translation section in the language of the
// open Writer page (French when none is open). Widgets are built with wt(); when the
// language changes, retranslate() swaps every text of a widget tree that reads as an
// entry of the old language for the same entry in the new one.
#include "suite/common/richtext/editor/editor_texts.h"
#include "suite/frame/model/i18n/translations.h"

#include <QList>
#include <QString>

class QObject;

namespace writer {

QString wt(QStringView key, const frame::TemplateArgs &args = {});
// A text of the French table (the words of a fixed list) in the current language;
// any other text as it is.
QString frenchText(const QString &french);
// "Title — Soon": a control whose feature is not there yet.
QString soonText(const QString &title);
const QString &writerLanguage();
// The rich-text editor's own words in the Writer's language.
richtext::TextSource editorWords();

// Held by a page for its lifetime; the newest one alive gives the language.
class WriterLanguageScope
{
public:
    explicit WriterLanguageScope(const QString &lang);
    ~WriterLanguageScope();
    WriterLanguageScope(const WriterLanguageScope &) = delete;
    WriterLanguageScope &operator=(const WriterLanguageScope &) = delete;
    // Switches to another language and rewrites the texts of the roots and their children.
    void change(const QString &lang, const QList<QObject *> &roots);

private:
    QString m_lang;
};

} // namespace writer
