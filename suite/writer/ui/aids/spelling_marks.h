#pragma once
// Wavy red underlines under the words the dictionary rejects. The first check of the
// whole text (and loading the dictionary) runs off the interface thread; after that each
// edit checks again only the paragraphs it touched. The marks are cursors into the
// document, so they follow edits in between.
#include <QFutureWatcher>
#include <QObject>
#include <QTextEdit>
#include <memory>

namespace richtext {
class RichTextEditor;
}

namespace writer {

class SpellChecker;
struct FirstSpellCheck;

class SpellingMarks : public QObject
{
    Q_OBJECT
public:
    SpellingMarks(richtext::RichTextEditor *editor, const QString &language, QObject *parent = nullptr);
    ~SpellingMarks() override;

    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    // The dictionary is loaded and the whole text was checked once.
    bool ready() const { return m_checker != nullptr; }
    // The marked ranges, as (start, end) positions in document order.
    QList<std::pair<int, int>> ranges() const;
    // The mark holding `position`, or a null cursor.
    QTextCursor markAt(int position) const;
    QStringList suggestionsFor(const QString &word) const;
    // Replaces a marked word in one undo step.
    void replace(const QTextCursor &mark, const QString &with);

Q_SIGNALS:
    void checked();

private:
    void start();
    void finishFirstCheck();
    void contentsChanged(int position, int removed, int added);
    void checkBlocks(int from, int to);
    void publish();

    richtext::RichTextEditor *m_editor;
    QString m_language;
    bool m_enabled = true;
    std::unique_ptr<SpellChecker> m_checker;
    QFutureWatcher<std::shared_ptr<FirstSpellCheck>> m_first;
    QList<QTextEdit::ExtraSelection> m_marks;
};

}
