#pragma once
// The few words the editor shows by itself (atom labels, the context menu, the text of a
// new text box), by their keys in the "richtext" translation section. The application
// that embeds an editor gives it a source in the interface language; without one the keys
// themselves show.
#include <QString>
#include <functional>

namespace richtext {

using TextSource = std::function<QString(QStringView key)>;

inline QString wordFrom(const TextSource &source, QStringView key) { return source ? source(key) : key.toString(); }

} // namespace richtext
