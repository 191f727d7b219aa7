#pragma once
// The Draw page's in-page dialogs: canvas settings, the versions of the drawing and the
// keyboard shortcuts. Each closes on its button, Escape or a click beside its card.
class PageOverlay;
class QWidget;
class Translator;

namespace draw {

class DrawStore;

PageOverlay *openCanvasSettings(QWidget *page, DrawStore &store, const Translator &tr);
PageOverlay *openVersions(QWidget *page, DrawStore &store, const Translator &tr);
PageOverlay *openShortcuts(QWidget *page, const Translator &tr);

} // namespace draw
