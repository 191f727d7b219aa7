#pragma once

class QLayout;

namespace frame {

// Empties a layout. The widgets are deleted once control returns to the event loop, since
// the click that asked for the rebuild often comes from one of them.
void clearLayout(QLayout *layout);

} // namespace frame
