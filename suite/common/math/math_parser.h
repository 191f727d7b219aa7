#pragma once
// Reading the LaTeX of a formula into a tree: letters, numbers, operators, fractions,
// roots, sub- and superscripts, big operators with limits, accents, \left…\right
// delimiters, matrices, text and spacing. Reading never fails: a part it cannot read
// becomes an error node holding its source, so the rest still shows.
#include <QList>
#include <QString>

namespace math {

enum class Kind {
    Row,
    Letter,   // italic variable
    Number,   // upright digits
    Ordinary, // upright symbol
    Binary,   // + − × ·
    Relation, // = < ≤ →
    Open,
    Close,
    Punct,
    Function, // upright name: sin, log, lim
    Text,
    Fraction,
    Root,
    Scripts,
    BigOp, // ∑ ∫ ∏
    Accent,
    Fenced,
    Matrix,
    Space,
    Error,
};

struct MathNode
{
    Kind kind = Kind::Row;
    QString text;          // glyphs; the accent or environment name; an error's source
    QList<MathNode> items; // Row: children. Fraction: num, den. Root: radicand [, index]. Scripts: base, sub, sup.
                           // Accent, Fenced: the content. Matrix: its cells row by row.
    int columns = 0;       // Matrix
    bool limits = false;   // BigOp and Function: limits above and below in display style
    bool hasSub = false, hasSup = false; // Scripts
    bool bold = false;     // Text, Letter
    double space = 0;      // Space: width in em
    QString open, close;   // Fenced delimiters ("" for none)
};

struct MathError
{
    enum Code { None, UnknownCommand, MissingBrace, MissingArgument, MissingRight, MissingEnd, UnexpectedBrace };
    Code code = None;
    QString detail; // the command or environment concerned
    explicit operator bool() const { return code != None; }
};

struct ParsedFormula
{
    MathNode root;
    MathError error; // the first problem met
};

ParsedFormula parseLatex(const QString &source);

} // namespace math
