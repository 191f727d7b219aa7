#pragma once
// Which addresses outside content may bring into a document.
#include <QString>

namespace richtext {

// http, https, mailto and tel only.
bool isAllowedLink(const QString &href);
// data:image/… or https: the editor never reads a local file or a relative path.
bool isAllowedImageSource(const QString &src);

} // namespace richtext
