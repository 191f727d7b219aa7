/*
 * Underlines misspelt words in a rich text editor. The first pass copies the text of each block on
 * the interface thread, loads the dictionary and checks the copies on a worker, then hands checker
 * and findings back to the interface thread. From then on a document change rechecks the blocks it
 * touched, without a worker. Both paths fill the same list of marks and end in publish(), which
 * passes it to the editor as one decoration layer.
 */
#include "suite/writer/ui/aids/spelling_marks.h"

#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/model/aids/spell_checker.h"

#include <QTextBlock>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace writer {

namespace {

const QString kLayer = QStringLiteral("spelling");

// Code blocks and atom blocks take no part in spell checking; the callers skip them but still
// count them, so block numbers stay aligned.
bool checkable(const QTextBlock &block)
{
    const richtext::BlockInfo info = richtext::BlockInfo::of(block);
    return info.type != QLatin1String("codeBlock") && !info.isAtomBlock();
}

QTextCharFormat markFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(QColor(0xef4444));
    return format;
}

}

// What the worker hands to the interface thread. It travels in a shared_ptr because
// QFuture::result() returns a copy and the unique_ptr inside makes the struct itself uncopyable.
struct FirstSpellCheck
{
    std::unique_ptr<SpellChecker> checker;
    // Per block in document order: its text when it was checked, and what was found.
    QStringList texts;
    QList<QList<WordRange>> found;
};

SpellingMarks::SpellingMarks(richtext::RichTextEditor *editor, const QString &language, QObject *parent)
    : QObject(parent), m_editor(editor), m_language(language)
{
    connect(&m_first, &QFutureWatcher<std::shared_ptr<FirstSpellCheck>>::finished, this, &SpellingMarks::finishFirstCheck);
    connect(editor->document(), &QTextDocument::contentsChange, this, &SpellingMarks::contentsChanged);
    // The page loads its text right after building its parts.
    QTimer::singleShot(0, this, &SpellingMarks::start);
}

// Blocks until a running first check has ended, so no worker outlives the marks.
SpellingMarks::~SpellingMarks() { m_first.waitForFinished(); }

void SpellingMarks::start()
{
    QStringList texts;
    // The document may only be read on this thread, so the worker gets plain copies. Skipped
    // blocks add an empty string, which keeps the index of an entry equal to the number of its
    // block.
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        texts.append(checkable(block) ? block.text() : QString());
    m_first.setFuture(QtConcurrent::run([language = m_language, texts] {
        auto first = std::make_shared<FirstSpellCheck>();
        first->checker = std::make_unique<SpellChecker>(language);
        first->texts = texts;
        for (const QString &text : texts)
            first->found.append(first->checker->misspelt(text));
        return first;
    }));
}

void SpellingMarks::finishFirstCheck()
{
    const std::shared_ptr<FirstSpellCheck> first = m_first.result();
    // From here on ready() is true and contentsChanged() starts to recheck edits.
    m_checker = std::move(first->checker);
    QTextDocument *doc = m_editor->document();
    int number = 0;
    // Blocks are matched by number, and the loop header counts skipped ones too. If X was typed
    // above A and B during the check, the document holds X, A, B: X is compared with A, A with B,
    // and B has no entry, so all three are checked anew.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++number) {
        if (!checkable(block))
            continue;
        // A paragraph edited while the check ran is checked again here.
        const QList<WordRange> found = number < first->texts.size() && first->texts[number] == block.text()
                                           ? first->found[number]
                                           : m_checker->misspelt(block.text());
        for (const WordRange &word : found) {
            QTextEdit::ExtraSelection mark{QTextCursor(doc), markFormat()};
            // Word ranges are relative to their block, cursors to the document: in a block at 120,
            // a word at 4 of length 5 is selected from 124 to 129.
            mark.cursor.setPosition(block.position() + word.start);
            mark.cursor.setPosition(block.position() + word.start + word.length, QTextCursor::KeepAnchor);
            m_marks.append(mark);
        }
    }
    publish();
    Q_EMIT checked();
}

// Before the checker arrives nothing is done, as finishFirstCheck() compares the texts anyway. The
// range is in positions after the edit, so a pure deletion gives an empty one, which still
// rechecks the paragraph around it.
void SpellingMarks::contentsChanged(int position, int, int added)
{
    if (m_checker)
        checkBlocks(position, position + added);
}

void SpellingMarks::checkBlocks(int from, int to)
{
    QTextDocument *doc = m_editor->document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(to);
    const int start = first.position();
    // The length counts the paragraph separator, so the end is the start of the next block. A
    // block at 10 with 5 characters ends at 16, and a mark starting at 16 is kept.
    const int end = last.position() + last.length();
    // Old marks in the range go before new ones are added, or words would be marked twice. A
    // cursor whose text was deleted collapses to an empty selection and is dropped wherever it
    // stands.
    m_marks.removeIf([start, end](const QTextEdit::ExtraSelection &mark) {
        return !mark.cursor.hasSelection() || (mark.cursor.selectionStart() >= start && mark.cursor.selectionStart() < end);
    });
    for (QTextBlock block = first; block.isValid() && block.position() < end; block = block.next()) {
        if (!checkable(block))
            continue;
        for (const WordRange &word : m_checker->misspelt(block.text())) {
            QTextEdit::ExtraSelection mark{QTextCursor(doc), markFormat()};
            mark.cursor.setPosition(block.position() + word.start);
            mark.cursor.setPosition(block.position() + word.start + word.length, QTextCursor::KeepAnchor);
            m_marks.append(mark);
        }
    }
    publish();
}

// Switching off only publishes an empty list; the marks themselves are kept and edits go on
// updating them.
void SpellingMarks::publish() { m_editor->setDecorations(kLayer, m_enabled ? m_marks : QList<QTextEdit::ExtraSelection>()); }

void SpellingMarks::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    if (on && m_checker) {
        m_marks.clear();
        // characterCount() includes the final paragraph separator, so the last position is one
        // less; an empty document gives 0 to 0.
        checkBlocks(0, m_editor->document()->characterCount() - 1);
        return;
    }
    publish();
}

QList<std::pair<int, int>> SpellingMarks::ranges() const
{
    QList<std::pair<int, int>> out;
    if (!m_enabled)
        return out;
    for (const QTextEdit::ExtraSelection &mark : m_marks)
        out.append({mark.cursor.selectionStart(), mark.cursor.selectionEnd()});
    // Rechecked paragraphs append their marks at the end of the list, so it is not in document
    // order by itself.
    std::sort(out.begin(), out.end());
    return out;
}

QTextCursor SpellingMarks::markAt(int position) const
{
    if (!m_enabled)
        return {};
    // Both ends count: a mark from 10 to 14 is found at 10 and at 14, just behind the word, but
    // not at 15.
    for (const QTextEdit::ExtraSelection &mark : m_marks)
        if (mark.cursor.selectionStart() <= position && position <= mark.cursor.selectionEnd())
            return mark.cursor;
    return {};
}

QStringList SpellingMarks::suggestionsFor(const QString &word) const { return m_checker ? m_checker->suggestions(word) : QStringList(); }

void SpellingMarks::replace(const QTextCursor &mark, const QString &with)
{
    QTextCursor cursor = m_editor->beginStep(false);
    // The word's own look, not the one of the space before it.
    cursor.setPosition(mark.selectionStart() + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(mark.selectionStart());
    cursor.setPosition(mark.selectionEnd(), QTextCursor::KeepAnchor);
    // Inserting replaces the selection, and the change comes back through contentsChanged(), which
    // rebuilds the marks of the paragraph.
    cursor.insertText(with, format);
    m_editor->endStep(cursor);
}

}
