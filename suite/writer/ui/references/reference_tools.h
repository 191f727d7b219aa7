#pragma once
// The reference tools of the Writer page, asked for by name from the ribbon: the equation
// dialog, bookmarking the selection, and the side panels (citations at the right;
// bookmarks, contents and the heading tree at the left), each opened or closed by its
// command. Citations show their source's place in the sources list.
#include <QHash>
#include <QObject>

class QBoxLayout;
class QWidget;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class CitationsStore;
class ReferencePanel;

class ReferenceTools : public QObject
{
    Q_OBJECT
public:
    // Panels go at the ends of `row`, around the desk.
    ReferenceTools(QWidget *page, richtext::RichTextEditor *editor, CitationsStore &citations, QBoxLayout *row);

    // equation, equationCaption, citations, bookmark, bookmarks, contents, mindMap.
    void run(const QString &tool);
    ReferencePanel *panel(const QString &tool) const { return m_panels.value(tool); }
    void setDark(bool dark);

Q_SIGNALS:
    // A panel entry was clicked: show that place of the text.
    void revealRequested(int position, bool centre);

private:
    void openEquationDialog();
    void toggle(const QString &tool);
    ReferencePanel *makePanel(const QString &tool);
    void markSelection();

    QWidget *m_page;
    richtext::RichTextEditor *m_editor;
    CitationsStore &m_citations;
    QBoxLayout *m_row;
    QHash<QString, ReferencePanel *> m_panels;
};

} // namespace writer
