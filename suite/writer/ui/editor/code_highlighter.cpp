/*
 * Colours the source text of code blocks and leaves other blocks alone. The language is read from
 * the JSON attributes of the block and selects the keyword list and the comment marker. Four
 * passes follow in a fixed order, numbers, keywords, strings and comments, each overwriting the
 * formats set before it. The lines of a code block are separated by U+2028 inside one text block,
 * so no highlighter state is carried from block to block.
 */
#include "code_highlighter.h"

#include "text_properties.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBlock>

namespace writer {
namespace {

// Maps language names to keyword lists. The names are lower case because keywords() lowers its
// argument before the lookup; several names may share one list.
QHash<QString, QStringList> makeKeywords()
{
    const QStringList js{QStringLiteral("async"), QStringLiteral("await"), QStringLiteral("break"), QStringLiteral("case"),
                         QStringLiteral("catch"), QStringLiteral("class"), QStringLiteral("const"), QStringLiteral("continue"),
                         QStringLiteral("default"), QStringLiteral("do"), QStringLiteral("else"), QStringLiteral("export"),
                         QStringLiteral("extends"), QStringLiteral("false"), QStringLiteral("finally"), QStringLiteral("for"),
                         QStringLiteral("function"), QStringLiteral("if"), QStringLiteral("import"), QStringLiteral("in"),
                         QStringLiteral("instanceof"), QStringLiteral("let"), QStringLiteral("new"), QStringLiteral("null"),
                         QStringLiteral("of"), QStringLiteral("return"), QStringLiteral("switch"), QStringLiteral("this"),
                         QStringLiteral("throw"), QStringLiteral("true"), QStringLiteral("try"), QStringLiteral("typeof"),
                         QStringLiteral("undefined"), QStringLiteral("var"), QStringLiteral("while"), QStringLiteral("yield"),
                         QStringLiteral("interface"), QStringLiteral("type"), QStringLiteral("enum")};
    // Case matters here: True is a keyword, while true stays plain.
    const QStringList python{QStringLiteral("and"), QStringLiteral("as"), QStringLiteral("class"), QStringLiteral("def"),
                             QStringLiteral("elif"), QStringLiteral("else"), QStringLiteral("except"), QStringLiteral("False"),
                             QStringLiteral("finally"), QStringLiteral("for"), QStringLiteral("from"), QStringLiteral("if"),
                             QStringLiteral("import"), QStringLiteral("in"), QStringLiteral("is"), QStringLiteral("lambda"),
                             QStringLiteral("None"), QStringLiteral("not"), QStringLiteral("or"), QStringLiteral("pass"),
                             QStringLiteral("raise"), QStringLiteral("return"), QStringLiteral("True"), QStringLiteral("try"),
                             QStringLiteral("while"), QStringLiteral("with"), QStringLiteral("yield"), QStringLiteral("self")};
    // One list serves a whole group of languages, so a word such as fn is coloured in C as well as
    // in Rust.
    const QStringList cpp{QStringLiteral("auto"), QStringLiteral("bool"), QStringLiteral("break"), QStringLiteral("case"),
                          QStringLiteral("char"), QStringLiteral("class"), QStringLiteral("const"), QStringLiteral("constexpr"),
                          QStringLiteral("continue"), QStringLiteral("double"), QStringLiteral("else"), QStringLiteral("enum"),
                          QStringLiteral("false"), QStringLiteral("float"), QStringLiteral("for"), QStringLiteral("if"),
                          QStringLiteral("int"), QStringLiteral("long"), QStringLiteral("namespace"), QStringLiteral("nullptr"),
                          QStringLiteral("private"), QStringLiteral("public"), QStringLiteral("return"), QStringLiteral("static"),
                          QStringLiteral("struct"), QStringLiteral("switch"), QStringLiteral("template"), QStringLiteral("true"),
                          QStringLiteral("using"), QStringLiteral("void"), QStringLiteral("while"), QStringLiteral("fn"),
                          QStringLiteral("let"), QStringLiteral("mut"), QStringLiteral("impl"), QStringLiteral("pub"),
                          QStringLiteral("func"), QStringLiteral("package"), QStringLiteral("import"), QStringLiteral("new")};
    // Kept in lower case, since highlightBlock() lowers the words of SQL text before looking them
    // up. An upper-case entry here would never match.
    const QStringList sql{QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("insert"),
                          QStringLiteral("into"), QStringLiteral("values"), QStringLiteral("update"), QStringLiteral("set"),
                          QStringLiteral("delete"), QStringLiteral("create"), QStringLiteral("table"), QStringLiteral("join"),
                          QStringLiteral("on"), QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("not"),
                          QStringLiteral("null"), QStringLiteral("order"), QStringLiteral("by"), QStringLiteral("group")};
    QHash<QString, QStringList> table;
    for (const char *name : {"js", "javascript", "ts", "typescript", "jsx", "tsx", "json"})
        table.insert(QLatin1String(name), js);
    for (const char *name : {"py", "python"})
        table.insert(QLatin1String(name), python);
    for (const char *name : {"c", "cpp", "c++", "java", "cs", "csharp", "rust", "rs", "go", "kotlin", "swift", "php"})
        table.insert(QLatin1String(name), cpp);
    table.insert(QStringLiteral("sql"), sql);
    return table;
}

// Expects a lower-case name. Of these, only py and python also have a keyword list; the others get
// numbers, strings and comments alone.
bool hashComments(const QString &language)
{
    return language == QLatin1String("py") || language == QLatin1String("python") || language == QLatin1String("bash")
           || language == QLatin1String("sh") || language == QLatin1String("yaml") || language == QLatin1String("ruby");
}

} // namespace

CodeHighlighter::CodeHighlighter(QTextDocument *doc) : QSyntaxHighlighter(doc) {}

// The reference stays valid because both the table and the empty list are static. The table is
// built at the first call, and an unknown or empty name yields the empty list.
const QStringList &CodeHighlighter::keywords(const QString &language)
{
    static const QHash<QString, QStringList> table = makeKeywords();
    static const QStringList none;
    const auto it = table.constFind(language.toLower());
    return it == table.constEnd() ? none : *it;
}

// Called by QSyntaxHighlighter for each block that needs new colours. The formats go to the text
// layout and not into the document, so they do not become part of its content.
void CodeHighlighter::highlightBlock(const QString &text)
{
    const QTextBlockFormat block = currentBlock().blockFormat();
    if (block.stringProperty(props::BlockType) != QLatin1String("codeBlock"))
        return;
    // Missing or malformed attributes fall through as an empty object and then an empty string.
    // Such a block has no keywords and uses the slash comment style.
    const QString language = QJsonDocument::fromJson(block.stringProperty(props::BlockAttrs).toUtf8())
                                 .object()
                                 .value(QLatin1String("language"))
                                 .toString()
                                 .toLower();
    QTextCharFormat keyword, string, comment, number;
    // The colour is given as a QRgb value whose alpha part the constructor ignores, so six hex
    // digits make an opaque colour.
    keyword.setForeground(QColor(0x7c3aed));
    keyword.setFontWeight(QFont::DemiBold);
    string.setForeground(QColor(0x059669));
    comment.setForeground(QColor(0x94a3b8));
    comment.setFontItalic(true);
    number.setForeground(QColor(0xd97706));
    // The word boundaries keep digits inside names plain: 3.14 is one match, x2 and 0xff give
    // none, and 1.2.3 gives 1.2 and 3.
    static const QRegularExpression numbers(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"));
    for (auto it = numbers.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Match offsets and setFormat() both count UTF-16 units from the start of the block, so no
        // conversion is needed.
        setFormat(int(m.capturedStart()), int(m.capturedLength()), number);
    }
    const QStringList &words = keywords(language);
    // Without keywords the word scan could change nothing, so it is skipped.
    if (!words.isEmpty()) {
        // Digits are not part of the pattern, and no boundary lies between a letter and a digit,
        // so int32 is not taken for int.
        static const QRegularExpression word(QStringLiteral("\\b[A-Za-z_]+\\b"));
        // With SQL both SELECT and select are found; in the other languages a word must match its
        // list entry exactly.
        const bool caseless = language == QLatin1String("sql");
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (words.contains(caseless ? m.captured().toLower() : m.captured()))
                setFormat(int(m.capturedStart()), int(m.capturedLength()), keyword);
        }
    }
    // A backslash takes the next character with it, so "a\"b" is one match of six characters. The
    // quote and apostrophe forms exclude U+2028, so the apostrophe in don't cannot pair with one
    // on the next line; the backtick form may span lines.
    static const QRegularExpression strings(QStringLiteral("\"(?:[^\"\\\\\\x{2028}]|\\\\.)*\"|'(?:[^'\\\\\\x{2028}]|\\\\.)*'|`[^`]*`"));
    // setFormat() replaces the whole format, so a keyword inside a string loses its bold weight
    // along with its colour.
    for (auto it = strings.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), string);
    }
    // Comments run to the end of their line (lines inside a block are U+2028 apart).
    static const QRegularExpression slashes(QStringLiteral("//[^\\x{2028}]*|/\\*.*?\\*/"));
    static const QRegularExpression hashes(QStringLiteral("#[^\\x{2028}]*"));
    // This pass has to be last. In the Python line x = 1 # see 'a' the 1 is coloured as a number
    // and 'a' first as a string, then everything from # on takes the comment look. Languages
    // outside hashComments(), unknown ones included, use the slash pattern.
    for (auto it = (hashComments(language) ? hashes : slashes).globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), comment);
    }
}

} // namespace writer
