#pragma once
// How the documents page lists drawings (each opening /draw/{id}; deleting one there
// deletes the drawing) and which drawing the Draw tile opens.
#include "suite/frame/model/library/document_list.h"

namespace draw {

class DrawStore;

frame::DocumentSource drawingsDocumentSource(DrawStore &store);
// The most recently updated drawing, or a new one when there is none.
QString latestDrawingOrNew(DrawStore &store);

} // namespace draw
