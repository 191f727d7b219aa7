/*
 * Draws each item as a card with a picture, a name, a deletion age and two small buttons, and
 * handles clicks and tooltips on those buttons. Painting, hit tests and the rename editor all take
 * their rectangles from the same few helpers, starting from cardRect(), so what is drawn and what
 * reacts stay aligned. Item data is read through model roles, and clicks leave as signals without
 * changing the model here. A non-empty TrashedAgeRole marks a trashed item, whose star is neither
 * drawn nor clickable.
 */
#include "drive_card_delegate.h"

#include "drive_item_model.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

namespace drive {

namespace {

constexpr int kPictureHeight = 100;

// Leaves 4 pixels on each side, so cards in touching cells stand 8 pixels apart.
QRect cardRect(const QRect &cell) { return cell.adjusted(4, 4, -4, -4); }

QRect nameRect(const QRect &card) { return QRect(card.left() + 10, card.top() + kPictureHeight + 8, card.width() - 20, 36); }

} // namespace

// QRect::right() is the last pixel inside: on a card from 0 to 199 the star covers 169 to 192.
QRect DriveCardDelegate::starRect(const QRect &card) { return QRect(card.right() - 30, card.top() + 6, 24, 24); }

QRect DriveCardDelegate::menuRect(const QRect &card) { return QRect(card.right() - 30, card.bottom() - 28, 24, 24); }

QSize DriveCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const { return kCard; }

void DriveCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    const QColor accent = frame::theme::accent();
    QPainterPath outline;
    // The half-pixel inset centres a one-pixel pen on whole pixels; on the edge itself,
    // antialiasing would blur it over two.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p->fillPath(outline, selected ? QColor(accent.red(), accent.green(), accent.blue(), 36) : frame::theme::surface());
    p->setPen(QPen(selected ? accent : hovered ? frame::theme::mutedText() : frame::theme::border(), selected ? 1.6 : 1));
    p->drawPath(outline);

    // The picture area: the thumbnail cropped to fill it, or the type icon in its middle.
    const QRect picture(card.left() + 1, card.top() + 1, card.width() - 2, kPictureHeight);
    const QImage thumb = index.data(DriveItemModel::ThumbnailRole).value<QImage>();
    if (!thumb.isNull()) {
        // The card's rounded top corners, its straight bottom edge at the name.
        p->setClipRect(picture);
        // Intersecting keeps both limits: the outline rounds the top corners, and the picture
        // rectangle stops the image above the name.
        p->setClipPath(outline, Qt::IntersectClip);
        // One side fits and the other overflows, and the source rectangle takes the middle. A
        // square thumbnail in a 198 by 100 area becomes 198 by 198, drawn from row 49.
        const QImage filled = thumb.scaled(picture.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p->drawImage(picture, filled, QRect(QPoint((filled.width() - picture.width()) / 2, (filled.height() - picture.height()) / 2), picture.size()));
        // The clip ends at the picture, so the name drawn next would be cut away if it stayed on.
        p->setClipping(false);
    } else {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        icon.paint(p, QRect(picture.center() - QPoint(26, 26), QSize(52, 52)));
    }

    // The name on two lines at most, the second elided.
    p->setPen(frame::theme::text());
    QFont font = option.font;
    font.setWeight(QFont::Medium);
    p->setFont(font);
    const QFontMetrics metrics(font);
    // 20 pixels narrower than the editor's base rectangle, so the text ends about where the menu
    // button begins.
    const QRect names = nameRect(card).adjusted(0, 0, -20, 0);
    const QString name = index.data(Qt::DisplayRole).toString();
    QTextLayout layout(name, font);
    layout.beginLayout();
    QStringList lines;
    int start = 0;
    for (int line = 0; line < 2; ++line) {
        QTextLine text = layout.createLine();
        if (!text.isValid())
            break;
        text.setLineWidth(names.width());
        // The first line ends where the layout broke it. The second takes the whole rest of the
        // name, so that elidedText() sees the overflow and marks it. The first is elided too, for
        // a single word wider than the card.
        const int end = line == 1 ? int(name.size()) : text.textStart() + text.textLength();
        lines.append(metrics.elidedText(name.mid(start, end - start).trimmed(), Qt::ElideRight, names.width()));
        start = end;
    }
    layout.endLayout();
    for (int i = 0; i < lines.size(); ++i)
        p->drawText(QRect(names.left(), names.top() + i * metrics.height(), names.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    lines[i]);
    const QString deleted = index.data(DriveItemModel::TrashedAgeRole).toString();
    if (!deleted.isEmpty()) {
        p->setPen(frame::theme::mutedText());
        QFont small = option.font;
        small.setPixelSize(11);
        p->setFont(small);
        p->drawText(QRect(names.left(), card.bottom() - 24, names.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, deleted);
    }

    // The star shows on hover or when set; the menu button on hover or selection.
    const bool starred = index.data(DriveItemModel::StarredRole).toBool();
    // Over a thumbnail the star gets a nearly opaque white disc to stay readable; over a plain
    // icon the disc's alpha is 0 and it does not show.
    if (deleted.isEmpty() && (starred || hovered)) {
        const QRect star = starRect(card);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(255, 255, 255, thumb.isNull() ? 0 : 210));
        p->drawEllipse(star);
        frame::icons::icon(QStringLiteral("star"), starred ? QColor(0xf59e0b) : frame::theme::mutedText()).paint(p, star.adjusted(4, 4, -4, -4));
    }
    if (hovered || selected)
        frame::icons::icon(QStringLiteral("ellipsis"), frame::theme::mutedText()).paint(p, menuRect(card).adjusted(3, 3, -3, -3));
    p->restore();
}

bool DriveCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // This test must precede the cast below, which is valid only for mouse events.
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QRect card = cardRect(option.rect);
    const QPoint at = mouse->position().toPoint();
    // On a trashed item the star area is not a button, so the click passes on as one on the card.
    // The menu answers in both cases.
    const bool onStar = starRect(card).contains(at) && index.data(DriveItemModel::TrashedAgeRole).toString().isEmpty();
    const bool onMenu = menuRect(card).contains(at);
    if (!onStar && !onMenu)
        return false;
    // The press is taken too, so the buttons neither select nor start a rename.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (onStar)
            Q_EMIT starClicked(index);
        else
            Q_EMIT menuClicked(index, mouse->globalPosition().toPoint());
    }
    return true;
}

bool DriveCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QRect card = cardRect(option.rect);
    QString tip;
    if (starRect(card).contains(event->pos()))
        tip = index.data(DriveItemModel::StarredRole).toBool() ? text(m_tr, u"removeStar") : text(m_tr, u"addStar");
    else if (menuRect(card).contains(event->pos()))
        tip = text(m_tr, u"moreOptions");
    // Outside the two buttons the base class decides, so an item's own tooltip can still appear.
    if (tip.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

void DriveCardDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Covers the drawn name with 4 pixels more on each side, and cuts the height from 36 to 28.
    editor->setGeometry(nameRect(cardRect(option.rect)).adjusted(-4, 0, 4, -8));
}

} // namespace drive
