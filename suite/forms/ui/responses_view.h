#pragma once
// The "Réponses" tab: the form's responses, newest first, 20 to a page, with a search,
// a delete button per row and "Tout effacer".
#include <QWidget>

class QLabel;
namespace frame {
class Dialogs;
class Translator;
}
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace forms {

class FormsStore;

class ResponsesView : public QWidget
{
    Q_OBJECT
public:
    // Deleting a response asks first, through dialogs.
    ResponsesView(FormsStore &store, const frame::Translator &tr, frame::Dialogs &dialogs, QWidget *parent = nullptr);
    void setFormId(const QString &formId);
    QTableWidget *table() const { return m_table; }
    QString pageText() const;
    void nextPage();
    void previousPage();
    void setSearch(const QString &text);

Q_SIGNALS:
    void exportRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    FormsStore &m_store;
    const frame::Translator &m_tr;
    frame::Dialogs &m_dialogs;
    QString m_formId;
    int m_page = 0;
    bool m_stale = true;
    QWidget *m_empty = nullptr;
    QWidget *m_content = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_clear = nullptr;
    QWidget *m_confirm = nullptr;
    QTableWidget *m_table = nullptr;
    QWidget *m_pager = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
};

} // namespace forms
