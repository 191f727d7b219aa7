#pragma once
// The reference tools of the Writer page, asked for by name from the ribbon: the equation
// dialog, and the side panels (citations at the right, bookmarks, contents and the heading
// tree at the left), each opened or closed by its command.
#include <QHash>
#include <QObject>

class QBoxLayout;
class QWidget;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class CitationsStore;

class ReferenceTools : public QObject
{
    Q_OBJECT
public:
    // Panels go at the ends of `row`, around the desk.
    ReferenceTools(QWidget *page, richtext::RichTextEditor *editor, QBoxLayout *row);

    void run(const QString &tool);
    QWidget *panel(const QString &tool) const { return m_panels.value(tool); }

private:
    void openEquationDialog();

    QWidget *m_page;
    richtext::RichTextEditor *m_editor;
    QBoxLayout *m_row;
    QHash<QString, QWidget *> m_panels;
};

} // namespace writer
