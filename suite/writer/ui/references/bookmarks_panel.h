#pragma once
// "Signets", at the left edge: "+ Marquer la sélection" and every bookmarked passage in
// document order (one entry per differently formatted piece), each with its label and the
// start of its text; a click brings the passage to the middle of the view.
#include "reference_panel.h"

namespace richtext {
class RichTextEditor;
}

namespace writer {

struct BookmarkEntry
{
    QString label;
    QString excerpt; // the first 40 characters, trimmed
    int position = 0;
    bool operator==(const BookmarkEntry &) const = default;
};

class BookmarksPanel : public ReferencePanel
{
    Q_OBJECT
public:
    explicit BookmarksPanel(richtext::RichTextEditor *editor, QWidget *parent = nullptr);
    const QList<BookmarkEntry> &entries() const { return m_entries; }
    void refresh();

Q_SIGNALS:
    void markRequested();
    void revealRequested(int position, bool centre);

protected:
    void showEvent(QShowEvent *event) override;

private:
    richtext::RichTextEditor *m_editor;
    QList<BookmarkEntry> m_entries;
    bool m_built = false;
};

} // namespace writer
