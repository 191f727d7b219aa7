/*
 * Walks the text blocks once to collect the positions of footnote references, captions, citations
 * and contents blocks, and answers most numbers as a place in one of those ordered lists. An edit
 * only marks the lists stale and queues a single pass for when control returns to the event loop;
 * a getter called sooner recounts by itself. The pass compares the fresh lists with those of the
 * pass before, marks the affected objects for layout and signals when the footnotes differ.
 * Citation numbers come from a callback instead, and headings are read straight from the blocks on
 * each call.
 */
#include "document_numbers.h"

#include "block_style.h"
#include "text_properties.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace richtext {
namespace {

// Binary search, so the list must be ascending; recount() fills it in document order. The answer
// counts from 1, which leaves 0 for "not there": in {4, 9, 20} position 9 gives 2 and position 10
// gives 0.
int indexOf(const QList<int> &sorted, int position)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), position);
    return it != sorted.end() && *it == position ? int(it - sorted.begin()) + 1 : 0;
}

} // namespace

QList<DocumentHeading> documentHeadings(const QTextDocument *doc, int maxLevel)
{
    QList<DocumentHeading> out;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.stringProperty(props::BlockType) != QLatin1String("heading"))
            continue;
        // A heading without a stored level counts as level 1.
        const int level = cachedObject(format.stringProperty(props::BlockAttrs)).value(QLatin1String("level")).toInt(1);
        const QString text = block.text().remove(QChar::ObjectReplacementCharacter).trimmed();
        if (level > maxLevel || text.isEmpty())
            continue;
        out.append({level, text, block.position(), block.layout() ? block.layout()->position().y() : 0.0});
    }
    return out;
}

DocumentNumbers &DocumentNumbers::of(const QTextDocument *doc)
{
    // The constructor makes the object a direct child of the document, which is how the next call
    // finds it and why the document deletes it.
    if (auto *numbers = doc->findChild<DocumentNumbers *>(QString(), Qt::FindDirectChildrenOnly))
        return *numbers;
    // Counting belongs to the document even where only a const view of it is at hand.
    return *new DocumentNumbers(const_cast<QTextDocument *>(doc));
}

DocumentNumbers::DocumentNumbers(QTextDocument *doc) : QObject(doc), m_doc(doc)
{
    connect(doc, &QTextDocument::contentsChange, this, [this](int from, int, int) { changed(from); });
}

void DocumentNumbers::changed(int from)
{
    m_stale = true;
    // Several edits can come before the pass runs; the smallest position covers them all. Edits at
    // 40 and then 12 leave 12, and -1 means no edit is waiting.
    m_changedFrom = m_changedFrom < 0 ? from : qMin(from, m_changedFrom);
    if (m_pending)
        return;
    m_pending = true;
    // After the edit: laying out again from inside the engine's change would be undone by it.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        // A getter may have recounted since the edit, so the lists can be fresh here although the
        // pass itself is still due.
        if (m_stale)
            recount();
        const int from = std::exchange(m_changedFrom, -1);
        // A note or caption added or removed moves the numbers of those after it. The
        // layout may have counted already: compare with what the last pass saw.
        if (m_passCaptions != m_captions.size() || m_passNotes != m_noteIds) {
            relayoutFrom(from);
            m_passCaptions = m_captions.size();
        } else {
            relayout(m_contents); // contents entries follow every change
        }
        if (m_passNotes != m_noteIds) {
            // Stored before the signal, so a slot that edits the document queues a pass that
            // compares with this list.
            m_passNotes = m_noteIds;
            Q_EMIT footnotesChanged();
        }
    });
}

void DocumentNumbers::recount()
{
    m_notes.clear();
    m_noteIds.clear();
    m_captions.clear();
    m_citationAtoms.clear();
    m_contents.clear();
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        const QString type = block.blockFormat().stringProperty(props::BlockType);
        if (type == QLatin1String("figureCaption"))
            m_captions.append(block.position());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString atom = fragment.charFormat().stringProperty(props::AtomType);
            if (atom.isEmpty())
                continue;
            QList<int> *list = atom == QLatin1String("footnoteRef") ? &m_notes
                : atom == QLatin1String("citation") ? &m_citationAtoms
                : atom == QLatin1String("tocNode")  ? &m_contents
                                                    : nullptr;
            if (!list)
                continue;
            // Neighbouring atoms of equal format share one fragment, so each character of it is an
            // atom with its own position.
            for (int i = 0; i < fragment.length(); ++i)
                list->append(fragment.position() + i);
            if (list == &m_notes) {
                const QString id = cachedObject(fragment.charFormat().stringProperty(props::AtomAttrs)).value(QLatin1String("id")).toString();
                // One id per position keeps m_noteIds parallel to m_notes; footnotePosition() uses
                // an index from one list in the other.
                for (int i = 0; i < fragment.length(); ++i)
                    m_noteIds.append(id);
            }
        }
    }
    m_stale = false;
}

int DocumentNumbers::footnoteNumber(int position)
{
    if (m_stale)
        recount();
    return indexOf(m_notes, position);
}

QStringList DocumentNumbers::footnoteIds()
{
    if (m_stale)
        recount();
    return m_noteIds;
}

int DocumentNumbers::footnotePosition(const QString &id)
{
    // footnoteIds() recounts when needed, so m_notes is fresh by the time it is indexed. With a
    // repeated id the first reference wins; an unknown id gives -1.
    const qsizetype index = footnoteIds().indexOf(id);
    return index < 0 ? -1 : m_notes[index];
}

int DocumentNumbers::captionNumber(int blockPosition)
{
    if (m_stale)
        recount();
    return indexOf(m_captions, blockPosition);
}

int DocumentNumbers::citationNumber(const QString &sourceId, int stored) const
{
    // Without a callback, or when it answers 0 or less, the stored number is used.
    const int number = m_citations ? m_citations(sourceId) : 0;
    return number > 0 ? number : stored;
}

void DocumentNumbers::setCitationNumbers(CitationNumber numberOf)
{
    m_citations = std::move(numberOf);
    refreshReferences();
}

void DocumentNumbers::relayoutFrom(int from)
{
    // A number after the change only needs painting again, unless it gained or lost a
    // digit (9 and 10, 99 and 100…): then its width changed and its line is laid out again.
    const auto first = std::lower_bound(m_notes.begin(), m_notes.end(), qMax(0, from));
    for (auto it = first; it != m_notes.end(); ++it) {
        const qsizetype number = it - m_notes.begin() + 1;
        // These are the new numbers on either side of a digit boundary. A note put in before the
        // ninth makes that one the tenth, and its line needs more room.
        if (number == 9 || number == 10 || number == 99 || number == 100 || number == 999 || number == 1000)
            m_doc->markContentsDirty(*it, 1);
    }
    relayout(m_contents);
    Q_EMIT m_doc->documentLayout()->update();
}

void DocumentNumbers::refreshReferences()
{
    // Positions from before an edit would mark the wrong characters.
    if (m_stale)
        recount();
    relayout(m_citationAtoms);
    relayout(m_contents);
}

void DocumentNumbers::relayout(const QList<int> &positions)
{
    for (int position : positions)
        m_doc->markContentsDirty(position, 1);
}

} // namespace richtext
