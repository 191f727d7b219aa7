#pragma once
// The left column: a thumbnail per slide with its number and hover buttons, section
// headers with inline renaming, transition badges between slides, drag-and-drop
// reordering and "Nouvelle slide" at the bottom.
#include <QHash>
#include <QImage>
#include <QScrollArea>

struct FrameContext;
class DeckEditor;
class SlideCommands;
class QVBoxLayout;

namespace deck {

class SlideList : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr const char *kMimeType = "application/x-nimbeo-deck-slide";

    SlideList(FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent = nullptr);

    void refresh();
    // Opens the inline section field above slide i.
    void editSection(int index);
    // The thumbnail shown for slide i (tests, previews).
    QImage thumbnail(int index) const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void rebuild();
    void refreshThumbnails();
    QWidget *buildRow(int index);
    QWidget *buildSectionHeader(int index);
    QWidget *buildBadge(const QString &transition);
    int dropIndex(const QPoint &pos) const;
    QString structureKey() const;

    FrameContext &m_frame;
    DeckEditor &m_editor;
    SlideCommands &m_slides;
    QWidget *m_body;
    QVBoxLayout *m_rows;
    QString m_structure;
    int m_editingSection = -1;
    struct Cached
    {
        size_t hash = 0;
        QImage image;
    };
    QHash<QString, Cached> m_thumbnails;
    QList<QWidget *> m_rowWidgets;
};

} // namespace deck
