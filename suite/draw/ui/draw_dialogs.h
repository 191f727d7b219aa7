#pragma once
// The Draw page's in-page dialogs: canvas settings, the versions of the drawing and the
// keyboard shortcuts. Each closes on its button, Escape or a click beside its card.
class QWidget;

namespace frame {
class PageOverlay;
class Translator;
} // namespace frame

namespace draw {

class DrawStore;

frame::PageOverlay *openCanvasSettings(QWidget *page, DrawStore &store, const frame::Translator &tr);
frame::PageOverlay *openVersions(QWidget *page, DrawStore &store, const frame::Translator &tr);
frame::PageOverlay *openShortcuts(QWidget *page, const frame::Translator &tr);

} // namespace draw
