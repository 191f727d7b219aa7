#pragma once
// A paragraph's drop cap: its first letter drawn large beside its first lines.
// The text engine shortens lines only beside a floating frame, so an empty frame of the
// letter's size stands before the paragraph, after an empty block of no height that keeps
// the paragraph's spacing (the engine drops margins next to a frame). The mapping never
// reads them, the caret steps over them, and the letter's own character is laid out as good
// as invisible (CodeHighlighter) while paintBlockDecorations draws it large.
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextCharFormat>

#include <optional>

class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextFrame;

namespace richtext::dropcap {

constexpr double kScale = 3.5; // of the letter's own size

// Brings every paragraph's frame in step with its attribute, its letter and its font. The
// changes go into the edit block open on the document, if one is.
void sync(QTextDocument *doc);

bool isBox(const QTextFrame *frame);
// The frame standing before `block`, if it shows a drop cap.
QTextFrame *boxBefore(const QTextBlock &block);
// The paragraph a position inside a frame's parts belongs to (-1 elsewhere), and the
// position to leave for when going back (-1: there is none).
struct Inside
{
    int paragraph = -1;
    int back = -1;
};
Inside inside(const QTextDocument *doc, int position);

// Removes the frame before `block` and joins `block` to the block before it (Backspace at
// its start, Delete at the end of the block before).
void joinAcross(QTextCursor &cursor, const QTextBlock &block);

struct Letter
{
    QString text;
    QFont font;
    QPointF baseline; // document coordinates of the letter's baseline, at its left
    QRectF area;      // the room it takes: from the first line's top to below the baseline
};
std::optional<Letter> letterOf(const QTextBlock &block);

// The layout-only format that hides the letter's own character.
QTextCharFormat hiddenLetter();
// For a copy that is only drawn (print): the letters' characters go, the frames stay.
void dropLetterCharacters(QTextDocument *doc);

} // namespace richtext::dropcap
