#pragma once
// The board page (/board/:id): header, side bar, canvas with its tool bar, minimap and
// find bar, properties panel, the dialogs, presentation mode over the frames and the
// automatic versions.
#include "board_canvas.h"
#include "suite/frame/model/routing/router.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace frame {
struct FrameContext;
}
namespace autosave {
class AutosaveClock;
}
namespace frame {
class PageOverlay;
}
class QLabel;
class QLineEdit;
class QToolButton;
class QStackedWidget;

namespace board {

class BoardFindBar;
class BoardMinimap;
class BoardProperties;
class BoardSidebar;
class BoardToolBar;
class BoardsStore;
class PresentationBar;

class BoardPage : public QWidget
{
    Q_OBJECT
public:
    BoardPage(frame::FrameContext &frame, BoardsStore &store, const frame::RouteMatch &route, QWidget *parent = nullptr);
    ~BoardPage() override;

    // Null when the address names no board.
    BoardCanvas *canvas() const { return m_canvas; }
    BoardSidebar *sidebar() const { return m_sidebar; }
    BoardProperties *properties() const { return m_properties; }
    BoardFindBar *findBar() const { return m_findBar; }
    const QString &boardId() const { return m_id; }

    bool presenting() const { return m_presenting; }
    int presentationIndex() const { return m_slide; }
    QStringList presentationFrameIds() const;
    void startPresentation();
    void stopPresentation();
    void presentFrame(int index);

    // The commands behind the header and the share dialog.
    void exportPng();
    void exportJson();
    void importJson();
    void importFile();
    void zoomBy(double step);
    void zoomToSelection();
    void showWholeBoard();

    // Where an export is saved and which file an import reads; tests install their own.
    using SaveChooser = std::function<QString(QWidget *parent, const QString &defaultName, const QString &filter)>;
    using OpenChooser = std::function<QString(QWidget *parent, const QString &filter)>;
    static SaveChooser &saveChooser();
    static OpenChooser &openChooser();
    // The automatic versions: 45 s after the board last changed, and every 300 s.
    static constexpr qint64 kQuietVersionMs = 45'000;
    static constexpr qint64 kVersionTickMs = 300'000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildMissing(const QString &message, const QString &action, const std::function<void()> &run);
    QWidget *buildBody();
    void refreshHeader();
    void placeFloating();
    bool handleKey(QKeyEvent *event);
    void showContextMenu(const QPoint &globalPos, const QString &elementId);
    void deleteSelection();
    void openBoard(const QString &id);
    void deleteBoard(const QString &id);
    void showDialog(frame::PageOverlay *dialog);
    void autoVersion();
    QString signature() const;
    void importData(const QByteArray &bytes, const QString &fileName, bool jsonOnly);
    void insertPicture(const QString &dataUrl, const QRectF &box);
    // The canvas area a person sees, less the side panels.
    QSizeF workArea() const;
    QString tr(QStringView key) const;

    frame::FrameContext &m_frame;
    BoardsStore &m_store;
    QString m_id;
    QWidget *m_header = nullptr;
    QLineEdit *m_title = nullptr;
    QToolButton *m_undo = nullptr;
    QToolButton *m_redo = nullptr;
    QLabel *m_zoom = nullptr;
    QLabel *m_savedAt = nullptr;
    QToolButton *m_versions = nullptr;
    QToolButton *m_present = nullptr;
    BoardSidebar *m_sidebar = nullptr;
    BoardCanvas *m_canvas = nullptr;
    QWidget *m_canvasArea = nullptr;
    BoardToolBar *m_toolBar = nullptr;
    BoardMinimap *m_minimap = nullptr;
    BoardFindBar *m_findBar = nullptr;
    BoardProperties *m_properties = nullptr;
    PresentationBar *m_presentationBar = nullptr;
    QPointer<frame::PageOverlay> m_dialog;
    bool m_presenting = false;
    int m_slide = 0;
    QStringList m_copied;
    bool m_spaceHeld = false;
    bool m_viewTouched = false;
    bool m_fitting = false;
    QString m_lastVersionSignature;
    QString m_seenSignature;
    std::unique_ptr<class VersionTimers> m_versionTimers;
};

} // namespace board
