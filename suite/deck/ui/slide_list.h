#pragma once
// The left column: a thumbnail per slide with its number and hover buttons, section
// headers with inline renaming, transition badges between slides, reordering by
// pulling a row and "Nouvelle slide" at the bottom.
#include <QHash>
#include <QImage>
#include <QScrollArea>

namespace frame {
struct FrameContext;
}

class QVBoxLayout;

namespace deck {

class DeckEditor;
class SlideCommands;

class SlideList : public QScrollArea
{
    Q_OBJECT
public:
    SlideList(frame::FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent = nullptr);

    void refresh();
    // Opens the inline section field above slide i.
    void editSection(int index);
    // The thumbnail shown for slide i (tests, previews).
    QImage thumbnail(int index) const;

private:
    void rebuild();
    void refreshThumbnails();
    QWidget *buildRow(int index);
    QWidget *buildSectionHeader(int index);
    QWidget *buildBadge(const QString &transition);
    // A row being pulled: the drop line follows the pointer; the release moves the slide.
    void pullSlide(const QPoint &global);
    void releaseSlide(int from, const QPoint &global, bool dropped);
    // Where a drop at `pos` (viewport coordinates) lands: the number of rows above it.
    int dropGap(const QPoint &pos) const;
    // The violet line at a gap; -1 hides it.
    void showDropLine(int gap);
    QString structureKey() const;

    frame::FrameContext &m_frame;
    DeckEditor &m_editor;
    SlideCommands &m_slides;
    QWidget *m_body;
    QWidget *m_dropLine;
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
