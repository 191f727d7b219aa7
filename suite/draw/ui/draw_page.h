#pragma once
// The Draw page at /draw/:id: the drawings side bar, the header (title, undo, redo, zoom,
// settings, versions, shortcuts, export, theme), the tool strip and style bar, the canvas,
// and on the right the properties of the selection or the layers.
#include "suite/common/autosave/autosave.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace frame {
class PageOverlay;
struct FrameContext;
struct RouteMatch;
} // namespace frame

namespace draw {

class DrawCanvas;
class DrawStore;
class DrawingsSidebar;
class LayersPanel;
class PropertiesPanel;
class StyleBar;
class ToolStrip;

class DrawPage : public QWidget
{
    Q_OBJECT
public:
    // Where an export is saved: the chosen path, or empty to cancel. Tests answer it.
    using SaveChooser = std::function<QString(QWidget *parent, const QString &defaultName, const QString &filter)>;
    static constexpr int kThumbnailDelayMs = 2000;

    DrawPage(frame::FrameContext &frame, DrawStore &store, const frame::RouteMatch &route, QWidget *parent = nullptr);
    ~DrawPage() override;

    void setSaveChooser(SaveChooser chooser) { m_saveChooser = std::move(chooser); }
    DrawCanvas *canvas() const { return m_canvas; }
    // "svg", "png" or "pdf": false when nothing is written. PNG and PDF files are written
    // on a worker thread; exportFinished tells when and whether.
    bool exportAs(const QString &format);
    frame::PageOverlay *openDialog(const QString &which);

Q_SIGNALS:
    void exportFinished(bool written);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *buildHeader();
    void refresh();
    void retranslate();
    void scheduleRebuild();
    autosave::SaveStatus storeThumbnail();
    bool handleKey(QKeyEvent *event);
    void deleteSelection();
    void deleteDrawing(const QString &id);
    void duplicateSelection();
    QString t(QStringView key) const;

    frame::FrameContext &m_frame;
    DrawStore &m_store;
    QString m_drawingId;
    SaveChooser m_saveChooser;

    DrawingsSidebar *m_sidebar = nullptr;
    ToolStrip *m_tools = nullptr;
    StyleBar *m_style = nullptr;
    DrawCanvas *m_canvas = nullptr;
    QStackedWidget *m_side = nullptr;
    PropertiesPanel *m_properties = nullptr;
    LayersPanel *m_layers = nullptr;
    QLineEdit *m_title = nullptr;
    QPushButton *m_undo = nullptr;
    QPushButton *m_redo = nullptr;
    QPushButton *m_zoom = nullptr;
    QPushButton *m_export = nullptr;
    QWidget *m_body = nullptr;
    QPointer<frame::PageOverlay> m_dialog;
    const void *m_thumbnailOf = nullptr; // the element list the thumbnail was made from
    bool m_rebuildPending = false;
    // Last: its final write still sees the members above.
    autosave::Autosave m_thumbnail;
};

} // namespace draw
