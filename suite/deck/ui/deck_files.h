#pragma once
// "Importer un .pptx" and "Exporter en PDF" of the Deck's menu: the file asked for through
// frame::fileChoosers(), the work on the thread pool (the page stays usable), and the error
// message when it fails. `parent` is the page: the answer is dropped if it has gone.
class QWidget;

namespace frame {
struct FrameContext;
}

namespace deck {

class DeckEditor;

// The presentation's slides after the deck's, in one change that one undo takes back; the
// editor shows the first of them. A file that cannot be read changes nothing.
void importPresentation(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent);
// The deck as a PDF under the name the user confirms.
void exportPdf(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent);

} // namespace deck
