#pragma once
// The list of forms beside the builder: new form, templates, JSON export, the status
// filter, folders, and the forms that pass the filters.
#include <QFrame>

class QVBoxLayout;
namespace frame { class Translator; }
class QLineEdit;

namespace forms {

class FormsStore;

class FormListPanel : public QFrame
{
    Q_OBJECT
public:
    FormListPanel(FormsStore &store, const frame::Translator &tr, QWidget *parent = nullptr);
    void setCurrentForm(const QString &formId);
    // "all", "published" or "draft".
    void setStatusFilter(const QString &status);

Q_SIGNALS:
    void openRequested(const QString &formId);
    void newFormRequested();
    void galleryRequested();
    void exportJsonRequested();
    void deleteRequested(const QString &formId);

private:
    void refresh();

    FormsStore &m_store;
    const frame::Translator &m_tr;
    QString m_current;
    QString m_status = QStringLiteral("all");
    QString m_folderColour = QStringLiteral("#06b6d4");
    QVBoxLayout *m_folders = nullptr;
    QVBoxLayout *m_items = nullptr;
    QWidget *m_chips = nullptr;
    QWidget *m_exportJson = nullptr;
    QWidget *m_newFolder = nullptr;
    QLineEdit *m_folderName = nullptr;
};

} // namespace forms
