#pragma once
// The dialogs of the form page, drawn in the page: share, versions, response export,
// keyboard shortcuts, the template gallery and the form settings. Each closes itself;
// the store's dialog flag follows it.
#include <QString>
#include <functional>

class Dialogs;
class QWidget;
class PageOverlay;

namespace forms {

class FormsStore;

PageOverlay *openShareDialog(QWidget *page, FormsStore &store, const QString &formId);
PageOverlay *openVersionsDialog(QWidget *page, FormsStore &store, const QString &formId);
PageOverlay *openExportDialog(QWidget *page, FormsStore &store, const QString &formId, Dialogs &dialogs);
PageOverlay *openShortcutsDialog(QWidget *page, FormsStore &store);
// created receives the id of the form a template or an imported file made.
PageOverlay *openTemplateGallery(QWidget *page, FormsStore &store, Dialogs &dialogs, const std::function<void(const QString &)> &created);
PageOverlay *openSettingsDialog(QWidget *page, FormsStore &store, const QString &formId);

// The address of a form's public page inside this installation.
QString shareLink(const QString &token);

} // namespace forms
