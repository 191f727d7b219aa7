#pragma once
// The composer's text as mail HTML made of plain tags and attributes (p, h1–h3, lists,
// b, i, u, s, font, a, table, align, dir), the form the reader's sanitiser keeps, rather
// than style attributes it removes.
#include <QString>

class QTextDocument;

namespace mail {

QString documentHtml(const QTextDocument &document);

} // namespace mail
