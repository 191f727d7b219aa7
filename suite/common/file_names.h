#pragma once
// File names made from a document's title for its exports.
#include <QString>

namespace files {

// The title with the characters no file system takes (path separators, reserved marks,
// controls) as "_", without leading dots, at most 120 characters; `fallback` for a
// title that leaves nothing usable.
QString safeName(const QString &title, const QString &fallback);

} // namespace files
