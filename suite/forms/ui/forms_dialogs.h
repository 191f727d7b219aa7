#pragma once
// The dialogs of the form page, drawn in the page: share, versions, response export,
// keyboard shortcuts, the template gallery and the form settings. Each closes itself;
// the store's dialog flag follows it.
#include <QString>
#include <functional>

namespace frame {
class Dialogs;
class PageOverlay;
class Translator;
}
class QWidget;

namespace forms {

class FormsStore;

frame::PageOverlay *openShareDialog(QWidget *page, FormsStore &store, const frame::Translator &tr, const QString &formId);
frame::PageOverlay *openVersionsDialog(QWidget *page, FormsStore &store, const frame::Translator &tr, const QString &formId);
frame::PageOverlay *openExportDialog(QWidget *page, FormsStore &store, const frame::Translator &tr, const QString &formId, frame::Dialogs &dialogs);
frame::PageOverlay *openShortcutsDialog(QWidget *page, FormsStore &store, const frame::Translator &tr);
// created receives the id of the form a template or an imported file made.
frame::PageOverlay *openTemplateGallery(QWidget *page, FormsStore &store, const frame::Translator &tr, frame::Dialogs &dialogs, const std::function<void(const QString &)> &created);
frame::PageOverlay *openSettingsDialog(QWidget *page, FormsStore &store, const frame::Translator &tr, const QString &formId);

// The address of a form's public page inside this installation.
QString shareLink(const QString &token);

} // namespace forms
