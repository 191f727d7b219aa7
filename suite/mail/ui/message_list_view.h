#pragma once
// The message list: painted rows (check box, initials, unread dot, name, thread count,
// date, subject, excerpt, label chips, star), never a widget per row.
#include <QListView>
#include <QStyledItemDelegate>

namespace mail {

class MessageListModel;

enum class ListDensity { Compact, Comfortable, Spacious };

class MessageDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit MessageDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

    void setDensity(ListDensity density) { m_density = density; }
    int rowHeight() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Where the check box, the initials and the star of a row are.
    static QRect checkRect(const QRect &row);
    static QRect avatarRect(const QRect &row);
    QRect starRect(const QRect &row) const;

private:
    ListDensity m_density = ListDensity::Comfortable;
};

class MessageListView : public QListView
{
    Q_OBJECT
public:
    explicit MessageListView(QWidget *parent = nullptr);

    MessageDelegate *messageDelegate() const { return m_delegate; }
    MessageListModel *messageModel() const;
    void setDensity(ListDensity density);
    // Six grey rows while the page opens.
    void setPlaceholders(bool on);
    bool showsPlaceholders() const { return m_placeholders; }
    // Selects and shows the row of the message, or clears the selection.
    void showMessage(const QString &id);

Q_SIGNALS:
    void messageClicked(const QString &id);
    void starClicked(const QString &id);
    void checkToggled(const QString &id);
    void contextMenuAt(const QString &id, const QPoint &globalPos);
    void deletePressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    MessageDelegate *m_delegate;
    bool m_placeholders = false;
    QString m_pressedId;
};

} // namespace mail
