#pragma once
// How a Writer document's text looks for its page settings: heading fonts and colours, and
// the body font. The page, its print and its exports share them.
#include "suite/common/richtext/editor/block_style.h"
#include "suite/writer/model/page_settings.h"

#include <QFont>

namespace writer {

richtext::TextLook lookFor(const PageSettings &settings, bool dark);
QFont bodyFont(const PageSettings &settings);

} // namespace writer
