#pragma once
// Qt's own texts — standard dialog buttons, the context menu of text fields, the print and
// file dialogs — in the interface language, from the system's Qt translations. English is
// Qt's own language and needs none.
#include <QString>

namespace frame {

namespace qtlanguage {

// Installs the translation of the stored language code once (any code but "en" is French)
// and replaces it when the language changes; widgets already shown retranslate themselves.
// False when the system has no translation for it.
bool apply(const QString &storedLang);

} // namespace qtlanguage

} // namespace frame
