/*
 * Declares a frame that shows contacts from a store it holds by reference. A context menu, a new
 * contact, added members and an export are announced as signals, for whoever connects to them. The
 * frame context, store and texts are kept as references, so all three must outlive the panel.
 */
#pragma once
// The middle column: search, select-all, title and count, sort buttons, the rows (or an
// empty state), the archive banner and the multiple-selection bar.
#include "suite/contacts/model/fuzzy_search.h"

#include <QFrame>

namespace frame {
struct FrameContext;
}

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
namespace contacts {

class ContactsStore;
class Text;
}

namespace contacts {

class ContactRowsModel;
class ContactRowDelegate;

class ContactListPanel : public QFrame
{
    Q_OBJECT
public:
    ContactListPanel(frame::FrameContext &frame, ContactsStore &store, const Text &text, QWidget *parent = nullptr);

    void refresh();
    QStringList visibleIds() const;
    // Hands out the panel's own pointer, null while m_search is unset; deleting it outside would
    // leave the member dangling.
    QLineEdit *searchField() const { return m_search; }
    QListView *view() const { return m_view; }

Q_SIGNALS:
    void contextMenuRequested(const QString &contactId, const QPoint &globalPos);
    void newContactRequested();
    void addMembersRequested();
    void exportSelectionRequested();

private:
    void build();
    void buildSelectionBar();
    // part is an int because ContactRowDelegate is only forward-declared here, and a nested enum
    // of an incomplete class cannot be named.
    void rowClicked(const QString &id, int part);
    QString title() const;

    frame::FrameContext &m_frame;
    ContactsStore &m_store;
    const Text &m_text;
    contacts::SearchIndex m_index;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_sortBar = nullptr;
    QList<QPushButton *> m_sortButtons;
    QFrame *m_archiveBanner = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_view = nullptr;
    ContactRowsModel *m_model = nullptr;
    ContactRowDelegate *m_delegate = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyText = nullptr;
    QPushButton *m_emptyNew = nullptr;
    QPushButton *m_emptyMembers = nullptr;
    QFrame *m_selectionBar = nullptr;
    QLabel *m_selectionCount = nullptr;
};

} // namespace contacts
