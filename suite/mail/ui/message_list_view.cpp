/*
 * Paints the rows of the message list and turns mouse, key and drag input into signals that carry
 * a message id. The delegate reads what it draws from the model's roles and places the check box,
 * initials and star with small rectangle functions; the view tests a press against the same
 * functions, so drawing and clicking agree. The view changes no message itself, and showMessage
 * sets the selection from outside. A press stores an id that the release has to match. The density
 * lives in the delegate and sets the height of real rows and placeholders alike.
 */
#include "message_list_view.h"

#include "mail_ui_common.h"
#include "message_list_model.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/mail/model/mail_address.h"

#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace mail {

namespace {

constexpr int kPad = 12;

// The first state that holds wins: a row both selected and checked gets the selection colour, and
// the pointer tints only a row that is neither.
QColor rowFill(bool selected, bool checked, bool hovered)
{
    if (selected)
        return frame::theme::isDark() ? QColor(0x1e, 0x3a, 0x5f) : QColor(0xdb, 0xea, 0xfe);
    if (checked)
        return frame::theme::isDark() ? QColor(0x1e, 0x29, 0x3b) : QColor(0xef, 0xf6, 0xff);
    if (hovered)
        return frame::theme::isDark() ? QColor(0x27, 0x34, 0x49) : QColor(0xf8, 0xfa, 0xfc);
    return frame::theme::surface();
}

} // namespace

// Must leave room for the lines that paint draws. The subject ends 50 pixels down, so 60 is enough
// for Compact, which has no third line; that line starts at 52 and ends at 70 in Comfortable and
// at 86 in Spacious.
int MessageDelegate::rowHeight() const
{
    switch (m_density) {
    case ListDensity::Compact: return 60;
    case ListDensity::Comfortable: return 84;
    case ListDensity::Spacious: return 100;
    }
    return 84;
}

// The height depends on the density and not on the index, which setUniformItemSizes in the view
// relies on.
QSize MessageDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight()};
}

// For a row at 0,0 the box spans x 12 to 27 and the initials x 38 to 73, so the two stay apart
// even with the wider press area around the box.
QRect MessageDelegate::checkRect(const QRect &row) { return {row.left() + kPad, row.top() + 16, 16, 16}; }

QRect MessageDelegate::avatarRect(const QRect &row) { return {row.left() + kPad + 26, row.top() + 10, 36, 36}; }

// Measured from the bottom right corner, and not static like the other two because the offset
// depends on the density. A Comfortable row 400 wide and 84 high has right() 399 and bottom() 83,
// which puts the star at x 369, y 53.
QRect MessageDelegate::starRect(const QRect &row) const
{
    return {row.right() - kPad - 18, row.bottom() - (m_density == ListDensity::Compact ? 26 : 30), 18, 18};
}

// Draws one row from back to front: background, check box, initials, the text lines from the top
// down, then the star. The index must come straight from a MessageListModel, since its model is
// cast without a check; a proxy model in between would break that. The save and restore pair keeps
// pen, brush and font from leaking into the next row, which shares the painter.
void MessageDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const bool read = index.data(MessageListModel::ReadRole).toBool();
    const bool checked = index.data(MessageListModel::CheckedRole).toBool();
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(r, rowFill(selected, checked, hovered));
    if (selected)
        p->fillRect(QRect(r.left(), r.top(), 3, r.height()), frame::theme::accent());
    p->setPen(frame::theme::border());
    p->drawLine(r.left() + kPad, r.bottom(), r.right(), r.bottom());

    // The check box shows under the pointer, and on every row once one is checked.
    const auto *model = static_cast<const MessageListModel *>(index.model());
    const bool boxShown = checked || hovered || !model->checked().isEmpty();
    const QRect box = checkRect(r);
    if (boxShown) {
        p->setPen(QPen(checked ? frame::theme::accent() : frame::theme::mutedText(), 1.3));
        p->setBrush(checked ? QBrush(frame::theme::accent()) : QBrush(Qt::NoBrush));
        p->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    if (checked) {
        p->setPen(QPen(Qt::white, 2));
        p->drawPolyline(QPolygonF{QPointF(box.left() + 3.5, box.center().y() + 0.5), QPointF(box.left() + 7, box.bottom() - 3.5),
                                  QPointF(box.right() - 3, box.top() + 4)});
    }

    paintAvatar(*p, avatarRect(r), index.data(MessageListModel::PartyRole).toString());
    const int left = avatarRect(r).right() + 12;
    // In a row 400 wide starting at 0 the text column runs from 85 (the initials end at 73, plus
    // 12) to 387 (right() 399 less kPad).
    const int right = r.right() - kPad;

    QFont base = option.font;
    base.setPixelSize(14);
    QFont bold = base;
    bold.setWeight(read ? QFont::Medium : QFont::Bold);
    QFont small = base;
    small.setPixelSize(12);

    // First line: unread dot, name, thread count, date
    int x = left;
    const int line1 = r.top() + 10;
    // The dot sits in the margin between the selection bar and the check box, so the name does not
    // shift when a message becomes read.
    if (!read) {
        p->setPen(Qt::NoPen);
        p->setBrush(frame::theme::accent());
        p->drawEllipse(QRect(r.left() + 4, line1 + 7, 6, 6));
    }
    const QString date = index.data(MessageListModel::DateRole).toString();
    p->setFont(small);
    const int dateWidth = QFontMetrics(small).horizontalAdvance(date);
    p->setPen(read ? frame::theme::mutedText() : frame::theme::accent());
    p->drawText(QRect(right - dateWidth, line1, dateWidth, 20), Qt::AlignRight | Qt::AlignVCenter, date);
    const int count = index.data(MessageListModel::ThreadCountRole).toInt();
    const QString countText = count > 1 ? QString::number(count) : QString();
    const int countWidth = countText.isEmpty() ? 0 : QFontMetrics(small).horizontalAdvance(countText) + 12;
    p->setFont(bold);
    p->setPen(frame::theme::text());
    const QFontMetrics boldMetrics(bold);
    // The date and the count take their width first and the name gets the rest. With the column
    // from 85 to 387, a date 40 wide and a count pill 19 wide, that is 387 - 40 - 10 - 85 - 25 =
    // 227.
    const int nameRoom = right - dateWidth - 10 - x - (countWidth ? countWidth + 6 : 0);
    const QString name = boldMetrics.elidedText(index.data(MessageListModel::NameRole).toString(), Qt::ElideRight, nameRoom);
    p->drawText(QRect(x, line1, nameRoom, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
    // Measured on the elided name, so the pill follows the text as drawn and not the end of its
    // room.
    x += boldMetrics.horizontalAdvance(name) + 6;
    if (countWidth) {
        const QRect pill(x, line1 + 2, countWidth, 16);
        p->setPen(Qt::NoPen);
        p->setBrush(frame::theme::isDark() ? QColor(0x33, 0x41, 0x55) : QColor(0xe2, 0xe8, 0xf0));
        p->drawRoundedRect(pill, 8, 8);
        p->setFont(small);
        p->setPen(frame::theme::mutedText());
        p->drawText(pill, Qt::AlignCenter, countText);
    }

    // Second line: subject
    const int line2 = line1 + 22;
    QFont subjectFont = base;
    subjectFont.setPixelSize(13);
    subjectFont.setWeight(read ? QFont::Normal : QFont::DemiBold);
    p->setFont(subjectFont);
    p->setPen(frame::theme::text());
    const bool hasAttachment = index.data(MessageListModel::AttachmentRole).toBool();
    // The 22 pixels are the 16 of the paperclip and a gap of 6.
    const int subjectRoom = right - left - (hasAttachment ? 22 : 0);
    p->drawText(QRect(left, line2, subjectRoom, 18), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(subjectFont).elidedText(index.data(MessageListModel::SubjectRole).toString(), Qt::ElideRight, subjectRoom));
    if (hasAttachment)
        p->drawPixmap(right - 16, line2 + 1, frame::icons::pixmap(QStringLiteral("paperclip"), 16, frame::theme::mutedText()));

    // Third line: excerpt, labels and star
    const QStringList labels = index.data(MessageListModel::LabelsRole).toStringList();
    const QRect star = starRect(r);
    // Chips are laid from the star towards the left and move this edge along; the excerpt gets
    // what remains.
    int chipsRight = star.left() - 6;
    if (m_density != ListDensity::Compact) {
        const int line3 = line2 + 20;
        QFont chipFont = small;
        chipFont.setPixelSize(11);
        chipFont.setWeight(QFont::DemiBold);
        const QFontMetrics chipMetrics(chipFont);
        for (const QString &label : labels) {
            // Each entry must hold the name, a line break and the colour: the first section is the
            // name, and all after the first break is read as the colour.
            const QString labelName = label.section(u'\n', 0, 0);
            const QColor colour = QColor::fromString(label.section(u'\n', 1));
            const int w = chipMetrics.horizontalAdvance(labelName) + 14;
            // No chip may start less than 60 pixels into the text column. With the column at 85
            // and the edge at 363, a chip 60 wide starts at 303 and the next edge is 299. The
            // first label that does not fit ends the loop, so a shorter one after it is not tried.
            if (chipsRight - w < left + 60)
                break;
            const QRect chip(chipsRight - w, line3 + 1, w, 17);
            QColor fill = colour;
            fill.setAlpha(frame::theme::isDark() ? 70 : 38);
            p->setPen(Qt::NoPen);
            p->setBrush(fill);
            p->drawRoundedRect(chip, 8, 8);
            p->setFont(chipFont);
            p->setPen(frame::theme::isDark() ? colour.lighter(140) : colour.darker(125));
            p->drawText(chip, Qt::AlignCenter, labelName);
            chipsRight = chip.left() - 4;
        }
        p->setFont(small);
        p->setPen(frame::theme::mutedText());
        const int excerptRoom = chipsRight - left - 4;
        const QString excerpt = index.data(MessageListModel::ExcerptRole).toString();
        // The tall row wraps the excerpt and drawText clips it at the rectangle, without an
        // ellipsis; the other density keeps to one elided line.
        if (m_density == ListDensity::Spacious) {
            p->drawText(QRect(left, line3, excerptRoom, 34), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, excerpt);
        } else {
            p->drawText(QRect(left, line3, excerptRoom, 18), Qt::AlignLeft | Qt::AlignVCenter,
                        QFontMetrics(small).elidedText(excerpt, Qt::ElideRight, excerptRoom));
        }
    }
    const bool starred = index.data(MessageListModel::StarredRole).toBool();
    if (starred || hovered)
        p->drawPixmap(star.topLeft(), frame::icons::pixmap(QStringLiteral("star"), 18,
                                                    starred ? frame::theme::step("amber-400") : frame::theme::mutedText()));
    if (starred) {
        // The outline icon filled in: a painted star reads as "important" at a glance.
        QPainterPath path;
        const QPointF c = QRectF(star).center();
        // Ten corners, 36 degrees apart, switch between the outer radius 8 and the inner 3.6. Step
        // 0 lies at -90 degrees, straight above the centre, and step 1 at -54 on the inner circle.
        // The first corner must be a moveTo, or the path would start with a line from the origin.
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 ? 3.6 : 8.0;
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const QPointF pt(c.x() + radius * std::cos(angle), c.y() + 0.6 + radius * std::sin(angle));
            i ? path.lineTo(pt) : path.moveTo(pt);
        }
        path.closeSubpath();
        p->setPen(Qt::NoPen);
        p->setBrush(frame::theme::step("amber-400"));
        p->drawPath(path);
    }
    p->restore();
}

// Only the initials have a tip of their own; elsewhere the base class decides. Name and address
// are escaped because the tip is rich text, and both go into one arg call so that a "%2" inside a
// name is not taken for a placeholder.
bool MessageDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && avatarRect(option.rect).contains(event->pos())) {
        const ParsedAddress party = mailaddress::parse(index.data(MessageListModel::PartyRole).toString());
        QToolTip::showText(event->globalPos(), QStringLiteral("<b>%1</b><br>%2").arg(party.name.toHtmlEscaped(), party.address.toHtmlEscaped()),
                           view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// The delegate is made a child of the view because setItemDelegate takes no ownership.
MessageListView::MessageListView(QWidget *parent) : QListView(parent), m_delegate(new MessageDelegate(this))
{
    setObjectName(QStringLiteral("messageList"));
    setItemDelegate(m_delegate);
    // Lets the view take one size hint for all rows, which holds as long as sizeHint ignores the
    // index.
    setUniformItemSizes(true);
    // Together with WA_Hover below this keeps State_MouseOver current, on which paint relies to
    // show the check box and the star under the pointer.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::MoveAction);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_Hover);
}

// The cast is unchecked, so only a MessageListModel may be set on this view.
MessageListModel *MessageListView::messageModel() const { return static_cast<MessageListModel *>(model()); }

// The view keeps the row positions it worked out before, so a new height needs a new layout and
// not just a repaint.
void MessageListView::setDensity(ListDensity density)
{
    m_delegate->setDensity(density);
    scheduleDelayedItemsLayout();
}

// Only the painting switches; the model and the selection stay as they are.
void MessageListView::setPlaceholders(bool on)
{
    m_placeholders = on;
    viewport()->update();
}

// An empty id and an id without a row are treated alike: the selection goes, but the current index
// stays where it was.
void MessageListView::showMessage(const QString &id)
{
    const int row = id.isEmpty() ? -1 : messageModel()->rowOf(id);
    if (row < 0) {
        clearSelection();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    if (currentIndex() != index)
        setCurrentIndex(index);
    // Needed even when the index is already current: after clearSelection the same message can be
    // shown again, and then setCurrentIndex is skipped above.
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

// A press on the check box or the star is handled here and never reaches the base class, so it
// neither selects the row nor starts a drag. It also leaves m_pressedId empty, which stops the
// release from reporting a click as well.
void MessageListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedId.clear();
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    const QRect row = visualRect(index);
    const QString id = index.data(MessageListModel::IdRole).toString();
    // The 16 pixel box grows to 28 for the pointer; the star below grows from 18 to 26.
    if (MessageDelegate::checkRect(row).adjusted(-6, -6, 6, 6).contains(event->position().toPoint())) {
        Q_EMIT checkToggled(id);
        return;
    }
    if (m_delegate->starRect(row).adjusted(-4, -4, 4, 4).contains(event->position().toPoint())) {
        Q_EMIT starClicked(id);
        return;
    }
    m_pressedId = id;
    QListView::mousePressEvent(event); // starts a drag when the mouse moves on
}

// A click counts only when press and release hit the same message. Ids are compared and not rows,
// because a rebuilt list can have another message in the same row by then.
void MessageListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!m_pressedId.isEmpty() && index.isValid() && index.data(MessageListModel::IdRole).toString() == m_pressedId)
        Q_EMIT messageClicked(m_pressedId);
    m_pressedId.clear();
}

void MessageListView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // The keys only ask for the neighbouring message and do not move the current index. The step
    // starts from currentIndex(), so the receiver has to call showMessage for the next key press
    // to get further.
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        const int row = std::clamp(currentIndex().row() + step, 0, model()->rowCount() - 1);
        if (model()->rowCount() > 0)
            Q_EMIT messageClicked(model()->index(row, 0).data(MessageListModel::IdRole).toString());
        return;
    }
    case Qt::Key_Delete:
        Q_EMIT deletePressed();
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

// Over empty space no signal goes out, so the id always belongs to a row.
void MessageListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        Q_EMIT contextMenuAt(index.data(MessageListModel::IdRole).toString(), event->globalPos());
}

// The placeholders replace the whole list, whatever the model holds. They take the row height and
// the place of the initials from the delegate, so the real rows appear in the same spots.
void MessageListView::paintEvent(QPaintEvent *event)
{
    if (!m_placeholders) {
        QListView::paintEvent(event);
        return;
    }
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(viewport()->rect(), frame::theme::surface());
    const QColor grey = frame::theme::isDark() ? QColor(0x33, 0x41, 0x55) : QColor(0xe2, 0xe8, 0xf0);
    const int h = m_delegate->rowHeight();
    for (int i = 0; i < 6; ++i) {
        const QRect row(0, i * h, viewport()->width(), h);
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawEllipse(MessageDelegate::avatarRect(row));
        const int left = MessageDelegate::avatarRect(row).right() + 12;
        p.drawRoundedRect(QRect(left, row.top() + 14, row.width() / 3, 10), 5, 5);
        p.drawRoundedRect(QRect(left, row.top() + 36, row.width() - left - 24, 9), 4, 4);
        p.drawRoundedRect(QRect(left, row.top() + 56, (row.width() - left) / 2, 9), 4, 4);
    }
}

// Replaces the base version to show the subject on a coloured pill instead of a picture of the
// row. The data comes from the model's mimeData, as it would there.
void MessageListView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(indexes));
    const QString subject = indexes.first().data(MessageListModel::SubjectRole).toString();
    QPixmap pixmap(220, 34);
    pixmap.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has ended before the pixmap is handed to
        // the drag. The text room of 200 is the width of 220 less 10 on each side.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(frame::theme::accent());
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(pixmap.rect(), 8, 8);
        p.setPen(Qt::white);
        p.drawText(pixmap.rect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(subject, Qt::ElideRight, 200));
    }
    drag->setPixmap(pixmap);
    // Blocks until the drop. The result is left unused: the base version would remove the rows
    // after a move, whereas here the view leaves them to the model.
    drag->exec(supportedActions, Qt::MoveAction);
}

} // namespace mail
