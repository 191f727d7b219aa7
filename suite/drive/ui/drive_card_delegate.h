#pragma once
// A grid cell drawn as a card: the picture's thumbnail or the type icon (a folder in its
// colour), the name on up to two lines, a star and a "Plus d'options" button, and in the
// trash the time it was deleted.
#include <QStyledItemDelegate>

namespace frame {
class Translator;
}

namespace drive {

class DriveCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr QSize kCard{168, 176};

    explicit DriveCardDelegate(const frame::Translator &tr, QObject *parent = nullptr) : QStyledItemDelegate(parent), m_tr(tr) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QRect starRect(const QRect &card);
    static QRect menuRect(const QRect &card);

Q_SIGNALS:
    void starClicked(const QModelIndex &index);
    void menuClicked(const QModelIndex &index, const QPoint &globalPos);

private:
    const frame::Translator &m_tr;
};

} // namespace drive
