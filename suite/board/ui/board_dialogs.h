#pragma once
// The board page's dialogs, drawn inside the page: versions, template gallery, share and
// export, board settings and the keyboard shortcuts. Each closes on a click outside.
#include <QString>
#include <functional>

namespace frame {
class PageOverlay;
}
class QWidget;

namespace board {

class BoardsStore;
using BoardText = std::function<QString(QStringView key)>;

frame::PageOverlay *openVersionsDialog(QWidget *page, BoardsStore &store, const QString &boardId, const BoardText &text);
// `importJson` runs the JSON import command; the dialog closes first.
frame::PageOverlay *openTemplateGallery(QWidget *page, BoardsStore &store, const QString &boardId, const BoardText &text,
                                 const std::function<void()> &importJson);
struct ShareActions
{
    std::function<void()> exportPng;
    std::function<void()> exportJson;
    std::function<void()> importJson;
};
frame::PageOverlay *openShareDialog(QWidget *page, const BoardText &text, const ShareActions &actions);
frame::PageOverlay *openSettingsDialog(QWidget *page, BoardsStore &store, const QString &boardId, const BoardText &text);
frame::PageOverlay *openShortcutsDialog(QWidget *page, const BoardText &text);

// "Sauvegarde auto — 14:05" and its kin: the time as HH:MM.
QString clockTime(qint64 msecsSinceEpoch);

} // namespace board
