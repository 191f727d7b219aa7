#pragma once
// A document tree as CommonMark (with pipe tables, task lists and ~~strike~~) and back.
// Text that would read as Markdown is escaped, so it comes back as the same text.
// What the format cannot carry: underline, colours, highlight, super/subscript, block
// attributes (alignment, indent), images inside text (they become blocks), several
// paragraphs in a table cell (joined by a space), a table without a header row (its
// first row becomes the header), two neighbouring lists of the same kind (they merge),
// a paragraph's leading spaces, and the suite's own blocks (equations, shapes, charts,
// drawings, page breaks, tables of contents), which are left out.
#include <QJsonObject>
#include <QString>

namespace richtext {

QString toMarkdown(const QJsonValue &content);

// A document tree read from Markdown; raw HTML stays text. With `autolinks`, bare web and
// mail addresses become links (files from elsewhere), else they stay text (our own files
// escape what would read as Markdown, and an address is not escaped).
QJsonObject readMarkdown(const QString &text, bool autolinks = false);

} // namespace richtext
