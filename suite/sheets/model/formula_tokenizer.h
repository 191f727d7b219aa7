#pragma once
// Scanning of a formula text (without its leading "=") into tokens that keep their place
// in the text, so that rewrites (reference shifting) can leave everything else as written.
#include <QMap>
#include <QString>
#include <QStringView>
#include <vector>

namespace sheets {

enum class TokenKind : quint8 { Num, Str, Bool, Ref, Range, Func, Op, LParen, RParen, Comma };

enum class OpKind : quint8 { Concat, Percent, Plus, Minus, Times, Divide, Power, Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct Span
{
    int start = -1;
    int end = -1;
    bool isEmpty() const { return end <= start; }
    QStringView in(QStringView text) const { return start < 0 ? QStringView() : text.sliced(start, end - start); }
};

struct FormulaToken
{
    TokenKind kind = TokenKind::Op;
    OpKind op = OpKind::Plus;
    bool boolean = false;
    double number = 0;
    Span span;       // the whole token (for Str: the text between the quotes)
    Span sheet;      // Ref/Range: the sheet name before "!"
    Span first;      // Ref/Range: the cell part (for a Ref without sheet: the whole name)
    Span second;     // Range: the part after ":"
    const QString *namedRange = nullptr; // Range standing for a named range: its stored text
    bool brokenRef = false; // Str: the "#REF!" left where a deleted cell was referenced
};

// Upper-case name -> range text; may be null.
using NamedRanges = QMap<QString, QString>;

// Never fails: characters that start no token are skipped.
void tokenize(QStringView formula, const NamedRanges *names, std::vector<FormulaToken> &out);

} // namespace sheets
