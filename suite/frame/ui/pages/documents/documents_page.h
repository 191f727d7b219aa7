/*
 * Keeps the merged documents and the current query as the page's state, next to the widgets that
 * show or edit them.
 */
#pragma once
// /documents, "Mes documents": every document of the suite in one list.
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_list.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace frame {

struct FrameContext;
class DocumentListView;

class DocumentsPage : public QWidget
{
    Q_OBJECT
public:
    DocumentsPage(FrameContext &frame, QWidget *parent = nullptr);

private:
    // An entry of the "documents" translation section.
    QString text(QStringView key, const TemplateArgs &args = {}) const;
    QWidget *header();
    QWidget *toolbar();
    QWidget *emptyState();
    void addChips();
    // Gathers m_all again from the library and the sources, then calls refresh().
    void reload();
    void refresh();
    void createItem();
    void confirmDelete(const ListedDocument &item);
    QString currentKind() const { return m_query.kind; }

    FrameContext &m_frame;
    // Unfiltered, so that the total and the chip counts do not depend on the search.
    QList<ListedDocument> m_all;
    DocumentQuery m_query;
    QPushButton *m_newButton;
    QLineEdit *m_search;
    QLabel *m_total;
    QWidget *m_chips;
    struct Chip
    {
        QString kind; // empty: all
        // The name without the count that the button shows behind it.
        QString label;
        QPushButton *button;
    };
    QList<Chip> m_chipButtons;
    QLabel *m_results;
    // A button's position equals the int value of the DocumentSort it selects.
    QList<QPushButton *> m_sortButtons;
    QToolButton *m_listMode;
    QToolButton *m_gridMode;
    // Page 0 is the list, page 1 the empty state.
    QStackedWidget *m_stack;
    DocumentListView *m_list;
    QLabel *m_emptyTitle;
    QLabel *m_emptyText;
    QPushButton *m_emptyAction;
};

} // namespace frame
