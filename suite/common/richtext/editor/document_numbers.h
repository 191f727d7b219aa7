#pragma once
// The numbers a document shows but does not store as typed: footnote references counted
// in document order, one running count of captions, citations numbered by their source's
// place in the sources list. Kept per QTextDocument, recounted after each change, and the
// objects whose number moved are laid out again so they never show a stale number.
#include "editor_texts.h"
#include "suite/common/richtext/model/references.h"

#include <QObject>

class QTextDocument;

namespace richtext {

struct DocumentHeading
{
    int level = 1;
    QString text; // trimmed, without objects
    int position = 0;
    double top = 0; // where the layout put it
};
// The headings of levels up to maxLevel with non-blank text, in document order.
QList<DocumentHeading> documentHeadings(const QTextDocument *doc, int maxLevel);

class DocumentNumbers : public QObject
{
    Q_OBJECT
public:
    // The document's numbers, made on first use and owned by the document.
    static DocumentNumbers &of(const QTextDocument *doc);

    // The number of the footnote reference or caption at a position (a block's first
    // position for captions), or 0 when there is none.
    int footnoteNumber(int position);
    // The footnote references' ids in document order, and where each one is.
    QStringList footnoteIds();
    int footnotePosition(const QString &id);
    int captionNumber(int blockPosition);
    // A citation's number: its source's, or `stored` when the source is gone.
    int citationNumber(const QString &sourceId, int stored) const;
    void setCitationNumbers(CitationNumber numberOf);
    const CitationNumber &citationNumbers() const { return m_citations; }
    // The words of the labels (caption words, contents title).
    void setTextSource(TextSource texts) { m_texts = std::move(texts); }
    QString word(QStringView key) const { return wordFrom(m_texts, key); }
    // Draws every citation and contents block again (the sources or headings changed).
    void refreshReferences();

Q_SIGNALS:
    // A footnote reference was added, removed or moved.
    void footnotesChanged();

private:
    explicit DocumentNumbers(QTextDocument *doc);
    void changed(int from);
    void recount();
    void relayoutFrom(int from);
    void relayout(const QList<int> &positions);

    QTextDocument *m_doc;
    QList<int> m_notes;    // positions of footnote references, in order
    QStringList m_noteIds;
    QList<int> m_captions; // first positions of caption blocks, in order
    QList<int> m_citationAtoms;
    QList<int> m_contents; // contents blocks
    QStringList m_passNotes; // what the last pass after a change saw
    qsizetype m_passCaptions = 0;
    bool m_stale = true;
    int m_changedFrom = -1;
    bool m_pending = false;
    CitationNumber m_citations;
    TextSource m_texts;
};

} // namespace richtext
