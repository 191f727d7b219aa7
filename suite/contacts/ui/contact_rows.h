#pragma once
// The contact list's rows: a model over the current set and a delegate that paints a row
// (check box, avatar with birthday badge, name, badges, e-mail and company, tags, group
// dots, star) and answers clicks on its parts.
#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace contacts {

class ContactsStore;
class Text;
}

namespace contacts {

class ContactRowsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ContactRowsModel(const ContactsStore &store, QObject *parent = nullptr);
    void setRows(QList<int> rows);
    const QList<int> &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The contact index in the store's list; -1 outside.
    int contactAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : -1; }

private:
    const ContactsStore &m_store;
    QList<int> m_rows;
};

class ContactRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ContactRowDelegate(const ContactsStore &store, const Text &text, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    enum class Part { Row, Check, Star, Restore, Delete };
    static Part partAt(const QRect &row, const QPoint &pos, bool archive);
    static QRect checkRect(const QRect &row);
    static QRect starRect(const QRect &row);

Q_SIGNALS:
    void clicked(const QString &contactId, ContactRowDelegate::Part part);

private:
    const ContactsStore &m_store;
    const Text &m_text;
};

} // namespace contacts