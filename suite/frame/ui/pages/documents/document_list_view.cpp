/*
 * Shows documents as full-width rows or fixed-size cards, painted by hand instead of built from
 * child widgets. DocumentListView owns a model that holds the items and a delegate that paints
 * them; the delegate reads the items and the grid flag back through the view. The delete button is
 * no widget either: painting and mouse handling both ask deleteButtonRect() where it is. A left
 * click on an item ends in one of two signals, and the listener does the opening or deleting.
 */
#include "document_list_view.h"

#include "document_kinds.h"
#include "suite/common/relative_time.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QAbstractListModel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace frame {

// A flat list whose row numbers are positions in m_items, which lets the delegate and the mouse
// handler index items() with index.row().
class DocumentListModel : public QAbstractListModel
{
public:
    DocumentListModel(const Translator &tr, QObject *parent) : QAbstractListModel(parent), m_tr(tr) {}

    // Replaces everything inside a model reset, so the view drops its old indexes. References
    // taken from items() do not survive this call.
    void setItems(QList<ListedDocument> items)
    {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }
    const QList<ListedDocument> &items() const { return m_items; }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    // Only the title goes through a role; the delegate reads kind and time straight from the item.
    // The row is used as given, so index must be valid.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return documentKinds::untitledTitle(m_tr, m_items[index.row()].kind, m_items[index.row()].title);
        return {};
    }

private:
    const Translator &m_tr;
    QList<ListedDocument> m_items;
};

namespace {

// Rounding and icon scale with the box: at 40 pixels the radius is 11.2 and the icon 20, set 10 in
// from the edges; at 34 the icon is 17, set 8 in.
void drawBadge(QPainter &painter, const QRect &box, const DocumentKind &kind)
{
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, theme::step(QLatin1String(kind.from)));
    gradient.setColorAt(1, theme::step(QLatin1String(kind.to)));
    QPainterPath path;
    path.addRoundedRect(QRectF(box), box.width() * 0.28, box.width() * 0.28);
    painter.fillPath(path, gradient);
    const int size = box.width() / 2;
    painter.drawPixmap(box.x() + (box.width() - size) / 2, box.y() + (box.height() - size) / 2,
                       icons::pixmap(QLatin1String(kind.icon), size, Qt::white));
}

class DocumentDelegate : public QStyledItemDelegate
{
public:
    DocumentDelegate(DocumentListView *view) : QStyledItemDelegate(view), m_view(view) {}

    // A row follows the viewport width, with 300 as the floor: a viewport of 900 gives 898 by 56.
    // The index is ignored, which setUniformItemSizes(true) relies on, since the view may then
    // measure one item for all.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return m_view->isGrid() ? QSize(206, 150) : QSize(std::max(300, m_view->viewport()->width() - 2), 56);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const ListedDocument &item = m_view->items()[index.row()];
        const DocumentKind &kind = documentKinds::of(item.kind);
        const bool hover = option.state & QStyle::State_MouseOver;
        const QString title = index.data().toString();
        const QString age = relativeAge(item.updatedAt, QDateTime::currentDateTimeUtc(), AgeStyle::Documents, m_view->translator().lang());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Must stay the same inset as in deleteButtonRect(), which places the bin relative to this
        // card.
        const QRect r = option.rect.adjusted(4, 3, -4, -3);
        QPainterPath card;
        card.addRoundedRect(QRectF(r), 12, 12);
        QColor fill = theme::surface();
        // Cards stay opaque; a row is filled only under the pointer.
        if (!hover)
            fill.setAlpha(m_view->isGrid() ? 255 : 0);
        painter->fillPath(card, fill);
        if (m_view->isGrid()) {
            painter->setPen(QPen(hover ? theme::accent() : theme::border(), 1));
            painter->drawPath(card);
            QPainterPath band;
            band.addRoundedRect(QRectF(r.x(), r.y(), r.width(), 64), 12, 12);
            QLinearGradient gradient(r.topLeft(), QPoint(r.right(), r.y() + 64));
            QColor a = theme::step(QLatin1String(kind.from)), b = theme::step(QLatin1String(kind.to));
            a.setAlpha(60);
            b.setAlpha(90);
            gradient.setColorAt(0, a);
            gradient.setColorAt(1, b);
            painter->fillPath(band, gradient);
            drawBadge(*painter, QRect(r.x() + 14, r.y() + 14, 40, 40), kind);
            painter->setPen(theme::text());
            QFont bold = option.font;
            bold.setWeight(QFont::DemiBold);
            painter->setFont(bold);
            const QRect titleBox(r.x() + 14, r.y() + 76, r.width() - 28, 22);
            painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(title, Qt::ElideRight, titleBox.width()));
            painter->setFont(option.font);
            painter->setPen(theme::mutedText());
            painter->drawText(QRect(r.x() + 14, r.y() + 100, r.width() - 28, 20), Qt::AlignLeft | Qt::AlignVCenter,
                              QString::fromUtf8(kind.label) + QStringLiteral(" · ") + age);
        } else {
            drawBadge(*painter, QRect(r.x() + 10, r.y() + (r.height() - 34) / 2, 34, 34), kind);
            // Columns start at fixed shares of the row. With r.x() 0 and a width of 800, the type
            // starts at 464 and the time at 608; the title box runs from 58 to 452, 12 short of
            // the type, and the time stops 48 before the right edge to leave room for the bin.
            const int typeX = r.x() + int(r.width() * 0.58);
            const int timeX = r.x() + int(r.width() * 0.76);
            painter->setPen(theme::text());
            QFont bold = option.font;
            bold.setWeight(QFont::Medium);
            painter->setFont(bold);
            const QRect titleBox(r.x() + 58, r.y(), typeX - r.x() - 70, r.height());
            painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(title, Qt::ElideRight, titleBox.width()));
            painter->setFont(option.font);
            painter->setPen(theme::mutedText());
            painter->drawText(QRect(typeX, r.y(), timeX - typeX, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              QString::fromUtf8(kind.label));
            painter->drawText(QRect(timeX, r.y(), r.right() - timeX - 48, r.height()), Qt::AlignLeft | Qt::AlignVCenter, age);
        }
        if (hover) {
            // The 30-pixel button area shrinks by 6 on each side to fit the 18-pixel icon, so more
            // is clickable than is drawn.
            const QRect bin = m_view->deleteButtonRect(option.rect);
            painter->drawPixmap(bin.adjusted(6, 6, -6, -6), icons::pixmap(QStringLiteral("trash-2"), 18, QColor(0xef4444)));
        }
        painter->restore();
    }

private:
    DocumentListView *m_view;
};

} // namespace

DocumentListView::DocumentListView(const Translator &tr, QWidget *parent)
    : QListView(parent), m_tr(tr), m_model(new DocumentListModel(tr, this))
{
    setObjectName(QStringLiteral("documentList"));
    setModel(m_model);
    setItemDelegate(new DocumentDelegate(this));
    setMouseTracking(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Hover tracking on the viewport supplies the State_MouseOver flag that paint() uses for the
    // fill and the bin.
    viewport()->setAttribute(Qt::WA_Hover);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

void DocumentListView::setItems(QList<ListedDocument> items) { m_model->setItems(std::move(items)); }

const QList<ListedDocument> &DocumentListView::items() const { return m_model->items(); }

void DocumentListView::setGrid(bool grid)
{
    // Set before the layout below, because sizeHint() reads it through isGrid().
    m_grid = grid;
    setViewMode(grid ? QListView::IconMode : QListView::ListMode);
    setFlow(grid ? QListView::LeftToRight : QListView::TopToBottom);
    setWrapping(grid);
    setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag cards around.
    setMovement(QListView::Static);
    setSpacing(grid ? 6 : 0);
    doItemsLayout();
}

// Works in the coordinates of itemRect. A 56-pixel row leaves 50 after the inset, so the 30-pixel
// button is centred 10 below the inset top.
QRect DocumentListView::deleteButtonRect(const QRect &itemRect) const
{
    const QRect r = itemRect.adjusted(4, 3, -4, -3);
    return m_grid ? QRect(r.right() - 38, r.y() + 10, 30, 30) : QRect(r.right() - 40, r.y() + (r.height() - 30) / 2, 30, 30);
}

void DocumentListView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        // A copy, since a listener may call setItems() while the signal is delivered and free the
        // list this row lives in.
        const ListedDocument item = items()[index.row()];
        if (deleteButtonRect(visualRect(index)).contains(event->position().toPoint()))
            Q_EMIT deleteRequested(item);
        else
            Q_EMIT openRequested(item);
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void DocumentListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Row width comes from the viewport, so rows are measured again; cards have a fixed size and
    // the Adjust resize mode reflows them.
    if (!m_grid)
        doItemsLayout();
}

} // namespace frame
