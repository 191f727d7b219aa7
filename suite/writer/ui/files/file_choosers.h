#pragma once
// Where the Writer's imports and exports ask the user for a file. Tests answer instead.
#include "suite/frame/ui/shell/file_choosers.h"

namespace writer {

using frame::FileChoosers;
using frame::fileChoosers;

} // namespace writer
