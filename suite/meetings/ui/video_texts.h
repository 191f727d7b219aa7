#pragma once
// The meeting pages' labels, from the "video" section of the translation table.
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"

namespace meetings {

inline QString videoText(const frame::FrameContext &frame, QStringView key, const frame::TemplateArgs &args = {})
{
    return frame.tr(u"video", key, args);
}

} // namespace meetings
