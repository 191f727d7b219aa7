#pragma once
// "Citations & Bibliographie", at the right edge: the sources shared by every document,
// each with "Insérer" (a citation at the caret) and a bin; the "Nouvelle source" form;
// "Insérer biblio." writes the bibliography of every source at the caret.
#include "reference_panel.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class CitationsStore;

class CitationsPanel : public ReferencePanel
{
    Q_OBJECT
public:
    CitationsPanel(CitationsStore &store, richtext::RichTextEditor *editor, QWidget *parent = nullptr);

    QWidget *form() const { return m_form; }
    // Adds what the form holds when the title is not blank, then empties the form.
    void submitForm();
    void insertBibliography();

private:
    void rebuild();
    void resetForm();
    QWidget *buildForm();

    CitationsStore &m_store;
    richtext::RichTextEditor *m_editor;
    QWidget *m_form = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_authors = nullptr, *m_title = nullptr, *m_year = nullptr, *m_publisher = nullptr, *m_url = nullptr;
    QPushButton *m_bibliography = nullptr;
};

} // namespace writer
