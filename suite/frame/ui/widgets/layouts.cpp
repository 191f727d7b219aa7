/*
 * Takes the items out of a layout one by one until none is left, going down into nested layouts.
 */
#include "layouts.h"

#include <QLayout>
#include <QWidget>

namespace frame {

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Hidden at once, since deleteLater leaves the widget alive, and still on screen,
            // until the event loop runs.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        }
        // For a widget this frees only the layout's wrapper; for a nested layout the item is the
        // layout itself, so it has to be emptied first.
        delete item;
    }
}

} // namespace frame
