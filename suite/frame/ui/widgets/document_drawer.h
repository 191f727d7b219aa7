#pragma once
// The drawer of Writer, Sheets and Deck: the library's records of one type, over a
// backdrop that covers the page. It lives as a child of the page and shows on open().
//
// Each record is one row kept from open to open. A change of the library redraws the
// row of that record only, and only while the drawer shows: changes made while it is
// hidden (the page's own autosaves) are applied when it opens.
#include "suite/frame/model/library/library_change.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace frame {

class DrawerRow;
struct FrameContext;
struct SuiteDocument;

class DocumentDrawer : public QWidget
{
    Q_OBJECT
public:
    // type: writer, sheets or deck; currentId: the record the page has open.
    DocumentDrawer(FrameContext &frame, const QString &type, const QString &currentId, QWidget *page);

    void open();
    void close();
    // The id whose delete button is armed, if any.
    const QString &armedId() const { return m_armed; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void libraryChanged(const LibraryChange &change);
    void rebuildAll();
    // Brings the row of id in line with the library: made, redrawn and moved, or removed.
    void refreshRow(const QString &id);
    void placeRow(DrawerRow *row);
    void removeRow(const QString &id);
    DrawerRow *makeRow(const SuiteDocument &doc);
    void applyFilter();
    void setArmed(const QString &id);
    void go(const QString &id);
    void remove(const QString &id);

    FrameContext &m_frame;
    QString m_type;
    QString m_currentId;
    QWidget *m_panel;
    QLineEdit *m_search;
    QVBoxLayout *m_rows;
    QLabel *m_empty;
    QLabel *m_footer;
    QList<DrawerRow *> m_order; // newest change first, as the layout shows them
    QHash<QString, DrawerRow *> m_rowOf;
    bool m_built = false;       // rows made once, at the first open
    bool m_resetWhileHidden = false;
    QStringList m_changedWhileHidden; // in the order of the changes, each id once
    QString m_armed;
    QTimer m_disarm;
};

} // namespace frame
