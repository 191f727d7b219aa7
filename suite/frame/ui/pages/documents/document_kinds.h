#pragma once
// How each kind of the documents page is named and drawn; its other words are in the
// "documents" translation section.
#include <QString>

namespace frame {

class Translator;

struct DocumentKind
{
    const char *id;
    const char *label;
    const char *icon;
    const char *from;
    const char *to;
};

namespace documentKinds {

const DocumentKind &of(const QString &kind);
// The title, or the kind's own words for an empty one ("Tableur sans titre"); in English the
// default title "Sans titre" counts as empty.
QString untitledTitle(const Translator &tr, const QString &kind, const QString &title);
// The label of the kind's new-item button ("Nouveau tableur").
QString newLabel(const Translator &tr, const QString &kind);

} // namespace documentKinds

} // namespace frame
