#pragma once
// "Importer un document": a file (dropped or chosen) or pasted Markdown or HTML. What is read
// is handed to the page, which replaces its content (a CSV table goes in at the caret); a file
// that cannot be read says so at the top and changes nothing.
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/common/richtext/model/node.h"
#include "suite/writer/model/formats/document_format.h"

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace writer {

class ImportDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    explicit ImportDialog(QWidget *page);

    // A file from the chooser or a drop.
    void importFile(const QString &path);

Q_SIGNALS:
    // `replace`: the tree is the new content; else its blocks go in at the caret.
    // `side`: the running texts and notes the file carried (DOCX).
    void imported(const richtext::Node &tree, const writer::SideTexts &side, bool replace);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *buildFileTab();
    QWidget *buildPasteTab();
    void importPasted();
    void showError(const QString &text);

    QStackedWidget *m_tabs = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_zone = nullptr;
    QPlainTextEdit *m_paste = nullptr;
    QButtonGroup *m_kind = nullptr;
    QPushButton *m_importButton = nullptr;
};

} // namespace writer
