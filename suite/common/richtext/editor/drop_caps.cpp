/*
 * Makes room for a large first letter by floating an empty frame at the left of the paragraph,
 * while the letter itself stays in the paragraph's text. In the document a box is a run of three
 * blocks: an empty gap block, the frame with one empty block inside, then the paragraph. sync()
 * brings these boxes in line with the paragraphs' attributes, adding, updating or removing them.
 * inside() and joinAcross() let a cursor step or delete over a box, and letterOf() works out where
 * to draw the letter once the paragraph is laid out.
 */
#include "drop_caps.h"

#include "block_style.h"
#include "text_properties.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

namespace richtext::dropcap {
namespace {

// Qt's end-of-frame character. Tables end with it as well, so boxBefore() also checks that the
// frame is a box.
const QChar kFrameEnd(0xfdd1);

// A character outside the basic plane takes two QChars and must not be cut in half. Empty text
// gives 1, so the size check in wantedLetter() turns down empty and one-letter paragraphs alike.
int letterLength(const QString &text) { return !text.isEmpty() && text.at(0).isHighSurrogate() ? 2 : 1; }

// The font of the paragraph's first run of text, or the block's own when it is empty. Whatever
// that leaves unset is taken from the document's default font.
QFont baseFont(const QTextBlock &block)
{
    const QTextCharFormat chars = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
    return chars.font().resolve(block.document()->defaultFont());
}

QFont letterFont(const QFont &base)
{
    QFont font = base;
    // A font set in points has no pixel size, so it is converted at 96 dots per inch: 12 points
    // become 16 pixels.
    const double pixels = base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF() * 96.0 / 72.0;
    font.setPixelSize(qMax(1, qRound(pixels * kScale)));
    font.setWeight(QFont::Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    if (!textLook().headingFamilies.isEmpty())
        font.setFamilies(textLook().headingFamilies);
    return font;
}

// From the first line's top: the letter's cap top stands level with the line's.
double baselineBelowTop(const QFontMetricsF &base, double lineAscent, const QFontMetricsF &letter)
{
    // With a line ascent of 15, a base cap height of 11 and a letter cap height of 33, the
    // baseline lies at 37. Both cap tops are then 4 below the line's top (15 - 11 and 37 - 33).
    return lineAscent - base.capHeight() + letter.capHeight();
}

// The letter a paragraph shows large, or nothing: a paragraph of the top level, outside
// lists, with text after its first letter.
QString wantedLetter(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    // A plain text search, which relies on the attributes being stored as compact JSON: with a
    // space after the colon it would not match.
    if (!format.stringProperty(props::BlockAttrs).contains(QLatin1String("\"dropCap\":true")))
        return {};
    const BlockInfo info = BlockInfo::of(block);
    if (info.type != QLatin1String("paragraph") || info.itemIndex() >= 0)
        return {};
    // Paragraphs in table cells or other frames get no letter.
    if (QTextCursor(block).currentFrame() != block.document()->rootFrame())
        return {};
    const QString text = block.text();
    const int length = letterLength(text);
    if (text.size() <= length)
        return {};
    const QChar first = text.at(0);
    if (first.isSpace() || first == QChar::ObjectReplacementCharacter || first == QChar::LineSeparator)
        return {};
    return text.left(length);
}

QTextFrameFormat boxFormat(const QTextBlock &block, const QString &letter)
{
    const QFont base = baseFont(block);
    const QFontMetricsF baseMetrics(base), metrics(letterFont(base));
    // Space between letter and text: a fifth of the line height, at least 2. A height of 20 gives
    // 4, a height of 8 gives 2.
    const double gap = qMax(2.0, baseMetrics.height() * 0.2);
    QTextFrameFormat format;
    format.setPosition(QTextFrameFormat::FloatLeft);
    format.setBorder(0);
    format.setPadding(0);
    format.setMargin(0);
    format.setLeftMargin(block.blockFormat().leftMargin());
    format.setWidth(std::ceil(metrics.horizontalAdvance(letter) + gap));
    // Reaches from the line's top to the letter's baseline plus a quarter of its descent. A
    // baseline at 37 and a descent of 10 give 39.5, rounded up to 40.
    format.setHeight(std::ceil(baselineBelowTop(baseMetrics, baseMetrics.ascent(), metrics) + metrics.descent() * 0.25));
    // This property is what marks the frame as a box for isBox(), and letterOf() reads the letter
    // from it.
    format.setProperty(props::DropCapLetter, letter);
    return format;
}

// The empty block before the frame: no height, and the paragraph's room above.
QTextBlockFormat gapFormat(const QTextBlock &paragraph)
{
    QTextBlockFormat format;
    format.setProperty(props::BlockType, props::gapType());
    format.setProperty(props::DropCapPart, true);
    format.setLineHeight(0, QTextBlockFormat::FixedHeight);
    format.setTopMargin(paragraph.blockFormat().topMargin());
    format.setBottomMargin(0);
    return format;
}

QTextBlockFormat innerFormat()
{
    QTextBlockFormat format;
    format.setProperty(props::BlockType, props::gapType());
    format.setProperty(props::DropCapPart, true);
    format.setLineHeight(0, QTextBlockFormat::FixedHeight);
    format.setTopMargin(0);
    format.setBottomMargin(0);
    return format;
}

void insertBox(QTextDocument *doc, const QTextBlock &paragraph, const QString &letter)
{
    // Copied before the frame goes in, because the split leaves the paragraph's text in a block
    // without these formats.
    const QTextBlockFormat kept = paragraph.blockFormat();
    const QTextCharFormat keptChars = paragraph.charFormat();
    const QTextFrameFormat format = boxFormat(paragraph, letter);
    QTextCursor cursor(doc);
    cursor.setPosition(paragraph.position());
    QTextFrame *frame = cursor.insertFrame(format);
    // The engine splits the paragraph: its format stays on the empty block before the frame.
    cursor.setPosition(frame->lastPosition() + 1);
    cursor.setBlockFormat(kept);
    cursor.setBlockCharFormat(keptChars);
    cursor.setPosition(frame->firstPosition());
    cursor.setBlockFormat(innerFormat());
    cursor.setPosition(frame->firstPosition() - 1);
    // Reads the top margin from the paragraph after the frame, so the paragraph's format has to be
    // back in place by now.
    cursor.setBlockFormat(gapFormat(doc->findBlock(frame->lastPosition() + 1)));
    cursor.setBlockCharFormat(keptChars);
}

// Takes the frame and the block before it away, the paragraph kept as it is.
void removeBox(QTextDocument *doc, QTextFrame *frame)
{
    const QTextBlock paragraph = doc->findBlock(frame->lastPosition() + 1);
    const QTextBlockFormat kept = paragraph.blockFormat();
    const QTextCharFormat keptChars = paragraph.charFormat();
    const QTextBlock gap = doc->findBlock(frame->firstPosition() - 1);
    // The block before the frame goes only if it is a marked part and still empty, its length of 1
    // being just the separator. Text that got into it is kept.
    const bool ownGap = gap.blockFormat().hasProperty(props::DropCapPart) && gap.length() == 1;
    QTextCursor cursor(doc);
    cursor.setPosition(ownGap ? gap.position() : frame->firstPosition() - 1);
    cursor.setPosition(frame->lastPosition() + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // The removal joined the paragraph to the block before the frame; this splits them again.
    if (!ownGap)
        cursor.insertBlock(kept, keptChars);
    cursor.setBlockFormat(kept);
    cursor.setBlockCharFormat(keptChars);
}

} // namespace

bool isBox(const QTextFrame *frame) { return frame && frame->frameFormat().hasProperty(props::DropCapLetter); }

QTextFrame *boxBefore(const QTextBlock &block)
{
    if (!block.isValid() || block.position() == 0)
        return nullptr;
    const QTextDocument *doc = block.document();
    if (doc->characterAt(block.position() - 1) != kFrameEnd)
        return nullptr;
    // The end character's position still belongs to the frame. Comparing lastPosition() makes sure
    // the frame ends right at this block.
    QTextFrame *frame = doc->frameAt(block.position() - 1);
    return isBox(frame) && frame->lastPosition() + 1 == block.position() ? frame : nullptr;
}

// Edits the document while walking it, so after each structural change the block is looked up
// again by position. A second run with nothing changed edits nothing, as formats are written only
// where they differ.
void sync(QTextDocument *doc)
{
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(props::DropCapPart)) {
            // A part whose frame went with a deletion: the block goes too.
            const bool stray = !isBox(doc->frameAt(block.position())) && !isBox(doc->frameAt(block.position() + 1));
            if (stray && block.length() == 1 && block.next().isValid()) {
                const int at = block.position();
                const QTextBlock next = block.next();
                const QTextBlockFormat kept = next.blockFormat();
                const QTextCharFormat keptChars = next.charFormat();
                QTextCursor cursor(doc);
                cursor.setPosition(at);
                cursor.deleteChar();
                // Deleting the separator merges the next block into this one, which would leave it
                // with the part's zero line height; the next block's formats are put back.
                cursor.setBlockFormat(kept);
                cursor.setBlockCharFormat(keptChars);
                block = doc->findBlock(at);
            }
            continue;
        }
        QTextFrame *box = boxBefore(block);
        const QString letter = wantedLetter(block);
        const int at = block.position();
        if (letter.isEmpty()) {
            if (box) {
                removeBox(doc, box);
                // The box took up two characters. A paragraph that was at 5 now starts at 3, and
                // position 2 lies in the block before it, so the loop meets the paragraph once
                // more, finds no box and moves on.
                block = doc->findBlock(qMax(0, at - 3));
            }
            continue;
        }
        if (!box) {
            insertBox(doc, block, letter);
            // The frame's start and end characters push the paragraph on by two: from 3 to 5.
            block = doc->findBlock(at + 2);
            continue;
        }
        const QTextFrameFormat want = boxFormat(block, letter);
        const QTextFrameFormat has = box->frameFormat();
        if (has.width() != want.width() || has.height() != want.height() || has.leftMargin() != want.leftMargin()
            || has.stringProperty(props::DropCapLetter) != letter)
            box->setFrameFormat(want);
        // The gap block carries the space above the paragraph, so it follows a changed top margin.
        const QTextBlock gap = doc->findBlock(box->firstPosition() - 1);
        if (gap.blockFormat().hasProperty(props::DropCapPart) && gap.blockFormat().topMargin() != format.topMargin())
            QTextCursor(gap).setBlockFormat(gapFormat(block));
    }
}

// Finds the box from a position in the frame or in the gap block, and gives the paragraph's start
// after it and the last position before it, or -1 when the box opens the document. With "ab" at 0,
// the gap at 3 and the frame's block at 4, position 3 or 4 gives 5 and 2.
Inside inside(const QTextDocument *doc, int position)
{
    QTextFrame *frame = doc->frameAt(position);
    if (!isBox(frame)) {
        const QTextBlock block = doc->findBlock(position);
        if (!block.blockFormat().hasProperty(props::DropCapPart))
            return {};
        frame = doc->frameAt(block.position() + block.length());
        if (!isBox(frame))
            return {};
    }
    const QTextBlock gap = doc->findBlock(frame->firstPosition() - 1);
    const int before = gap.blockFormat().hasProperty(props::DropCapPart) ? gap.position() : frame->firstPosition();
    return {frame->lastPosition() + 1, before > 0 ? before - 1 : -1};
}

// Joins a paragraph to the block before its box, as deleting back from its start would without
// one. The selection takes the previous block's separator, the gap and the frame in one removal,
// and the joined block keeps the previous block's formats. Without a box, or with nothing before
// it, the cursor and document stay untouched.
void joinAcross(QTextCursor &cursor, const QTextBlock &block)
{
    QTextFrame *frame = boxBefore(block);
    if (!frame)
        return;
    const QTextDocument *doc = block.document();
    const Inside in = inside(doc, frame->firstPosition());
    if (in.back < 0)
        return;
    const QTextBlock previous = doc->findBlock(in.back);
    const QTextBlockFormat kept = previous.blockFormat();
    const QTextCharFormat keptChars = previous.charFormat();
    cursor.setPosition(in.back);
    cursor.setPosition(frame->lastPosition() + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const int join = cursor.position();
    cursor.setBlockFormat(kept);
    cursor.setBlockCharFormat(keptChars);
    cursor.setPosition(join);
}

std::optional<Letter> letterOf(const QTextBlock &block)
{
    const QTextFrame *frame = boxBefore(block);
    const QTextLayout *lines = block.layout();
    // Without lines the paragraph is not laid out yet, and there is no place to give.
    if (!frame || !lines || lines->lineCount() == 0)
        return std::nullopt;
    const QTextFrameFormat format = frame->frameFormat();
    const QRectF box = block.document()->documentLayout()->blockBoundingRect(block);
    const QTextLine first = lines->lineAt(0);
    const QFont base = baseFont(block);
    Letter letter;
    letter.text = format.stringProperty(props::DropCapLetter);
    letter.font = letterFont(base);
    const double width = format.width().rawValue();
    const double below = baselineBelowTop(QFontMetricsF(base), first.ascent(), QFontMetricsF(letter.font));
    // The first line starts where the box ends, so going back by the box's width gives its left
    // edge.
    letter.baseline = QPointF(box.left() + first.x() - width, box.top() + first.y() + below);
    letter.area = QRectF(letter.baseline.x(), box.top() + first.y(), width, format.height().rawValue());
    return letter;
}

// Leaves the character in the text but makes it invisible and almost without width.
QTextCharFormat hiddenLetter()
{
    QTextCharFormat format;
    format.setForeground(Qt::transparent);
    format.setProperty(QTextFormat::FontPixelSize, 1);
    return format;
}

// Deletes the real first letter of each paragraph that has a box and leaves the box. letterOf()
// still gives the letter, since it reads the frame's property. Running sync() afterwards would
// take the next character instead: "Once" has become "nce", so the box would get "n".
void dropLetterCharacters(QTextDocument *doc)
{
    QTextCursor cursor(doc);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (!boxBefore(block))
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + letterLength(block.text()), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace richtext::dropcap
