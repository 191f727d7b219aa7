#pragma once
// Which addresses outside content may bring into a document.
#include <QString>
#include <optional>

namespace richtext {

// http, https, mailto and tel only.
bool isAllowedLink(const QString &href);
// data:image/… or https: the editor never reads a local file or a relative path.
bool isAllowedImageSource(const QString &src);
// What an address typed for a link becomes: "https://" before an address without a scheme,
// http, https, mailto and tel kept as typed, nothing for any other scheme (javascript:…).
std::optional<QString> typedLinkAddress(const QString &typed);

} // namespace richtext
