#pragma once
// HTML from outside the suite (mail bodies first) rebuilt from an allow-list before it is
// shown: no scripts, styles, event handlers, forms, frames, remote resources or links to
// schemes other than the web, mail, telephone and cid ones. Text is kept.
#include <QString>

namespace htmlsafe {

QString sanitize(const QString &html);
// Whether a link target may be followed: http, https, mailto, tel, cid or relative.
bool isSafeLink(const QString &url);

} // namespace htmlsafe
