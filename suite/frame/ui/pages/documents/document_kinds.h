#pragma once
// How each kind of the documents page is named, drawn and created.
#include <QString>

struct DocumentKind
{
    const char *id;
    const char *label;
    const char *newLabel;
    const char *untitled;
    const char *icon;
    const char *from;
    const char *to;
};

namespace documentKinds {

const DocumentKind &of(const QString &kind);
QString untitledTitle(const QString &kind, const QString &title);

} // namespace documentKinds
