/*
 * Turns a list of contact indices into painted, clickable rows. The model maps a row to an index
 * in the store's contact list and hands out name and id; the delegate takes the id back to the
 * store, so it paints present state, not a copy. Painting, hit testing and tooltips share the
 * rectangle helpers and so stay aligned. A click changes nothing here: the delegate emits the
 * contact id and the part hit. The store's archive view decides the row height and which parts
 * exist.
 */
#include "contact_rows.h"

#include "contacts_ui_common.h"
#include "suite/contacts/model/contact_derived.h"
#include "suite/contacts/model/contact_list.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace contacts {

namespace {

constexpr int kRowHeight = 64;
// The extra 20 px hold the restore and delete links. With the row top at 0, the second text line
// ends at y 55 and the links start at 83 - 24 = 59; in a 64 px row they would start at 39 and
// cover that line.
constexpr int kArchiveRowHeight = 84;
constexpr int kAvatar = 38;

// Offsets from the top, not a centring formula: 13 + 38 + 13 = 64 centres the avatar in a normal
// row, and in the taller archive row it stays beside the name.
QRect avatarRect(const QRect &row) { return QRect(row.left() + 44, row.top() + 13, kAvatar, kAvatar); }
QRect restoreRect(const QRect &row) { return QRect(row.left() + 92, row.bottom() - 24, 80, 20); }
QRect deleteRect(const QRect &row) { return QRect(row.left() + 180, row.bottom() - 24, 80, 20); }

// Linear blend per channel: t = 0 gives a, t = 1 gives b. A channel of 1.0 blended with 0.0 at t =
// 0.09 becomes 0.91. Alpha is not carried over, so the result is opaque.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                            a.blueF() * (1 - t) + b.blueF() * t);
}

} // namespace

ContactRowsModel::ContactRowsModel(const ContactsStore &store, QObject *parent)
    : QAbstractListModel(parent), m_store(store)
{
}

// The rows are indices, not ids, so they must be set again after contacts are added, removed or
// reordered; an old index would then name another contact. The reset makes attached views drop
// their current index and selection.
void ContactRowsModel::setRows(QList<int> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A flat list: a valid parent is itself a row, and rows have no children.
int ContactRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ContactRowsModel::data(const QModelIndex &index, int role) const
{
    const int i = contactAt(index.row());
    // Catches both the -1 that contactAt gives for a row outside the list and an index beyond the
    // end of a store list that has shrunk since setRows.
    if (i < 0 || i >= m_store.state().contacts.size())
        return {};
    const Contact &c = m_store.state().contacts.at(i);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return contacts::displayName(c);
    if (role == Qt::UserRole)
        return c.id;
    return {};
}

ContactRowDelegate::ContactRowDelegate(const ContactsStore &store, const Text &text, QObject *parent)
    : QStyledItemDelegate(parent), m_store(store), m_text(text)
{
}

QRect ContactRowDelegate::checkRect(const QRect &row) { return QRect(row.left() + 16, row.top() + 23, 18, 18); }
QRect ContactRowDelegate::starRect(const QRect &row) { return QRect(row.right() - 40, row.top() + 18, 28, 28); }

// Must offer just the parts that paint draws for the same view: star in the normal list, restore
// and delete in the archive. What hits none of them counts as the row itself. The check box
// accepts 6 px more on each side, so its 18 px square is hit over 30 px, ending 4 px short of the
// avatar.
ContactRowDelegate::Part ContactRowDelegate::partAt(const QRect &row, const QPoint &pos, bool archive)
{
    if (checkRect(row).adjusted(-6, -6, 6, 6).contains(pos))
        return Part::Check;
    if (!archive && starRect(row).contains(pos))
        return Part::Star;
    if (archive && restoreRect(row).contains(pos))
        return Part::Restore;
    if (archive && deleteRect(row).contains(pos))
        return Part::Delete;
    return Part::Row;
}

QSize ContactRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), contacts::isArchiveView(m_store.state()) ? kArchiveRowHeight : kRowHeight);
}

void ContactRowDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString id = index.data(Qt::UserRole).toString();
    const ContactsState &s = m_store.state();
    // Looked up by id on each paint. Returning here, before save(), keeps the painter's save and
    // restore calls paired.
    const Contact *c = s.contact(id);
    if (!c)
        return;
    const QRect r = option.rect;
    const bool archive = contacts::isArchiveView(s);
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool current = s.selectedContactId == id;
    const bool checked = s.selectedIds.contains(id);
    const bool selecting = !s.selectedIds.isEmpty();

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QColor accent = frame::theme::accent();
    QColor background = frame::theme::surface();
    // Current and checked rows share one tint, which wins over hover; the bar at the left edge is
    // what tells the current row apart.
    if (current || checked)
        background = mix(frame::theme::surface(), accent, frame::theme::isDark() ? 0.22 : 0.09);
    else if (hovered)
        background = mix(frame::theme::surface(), frame::theme::text(), 0.04);
    QPainterPath card;
    card.addRoundedRect(QRectF(r).adjusted(6, 2, -6, -2), 10, 10);
    p->fillPath(card, background);
    if (current) {
        p->setPen(Qt::NoPen);
        p->setBrush(accent);
        p->drawRoundedRect(QRectF(r.left() + 6, r.top() + 14, 3, kRowHeight - 28), 1.5, 1.5);
    }

    // Check box: shown on hover or while a selection exists.
    if (hovered || selecting) {
        const QRect box = checkRect(r);
        p->setPen(QPen(checked ? accent : frame::theme::mutedText(), 1.5));
        p->setBrush(checked ? accent : Qt::transparent);
        p->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        if (checked)
            p->drawPixmap(box.adjusted(2, 2, -2, -2), frame::icons::pixmap(QStringLiteral("check"), 14, Qt::white));
    }

    const QRect av = avatarRect(r);
    p->drawPixmap(av, avatar(*c, kAvatar));
    const std::optional<int> days = contacts::daysToBirthday(c->birthday, QDate::currentDate());
    // An unset optional means no badge. The limit includes day 7 and must match the one in
    // helpEvent, or a badge would lack its tooltip.
    if (days && *days <= 7) {
        const QRectF badge(av.right() - 12, av.bottom() - 12, 17, 17);
        p->setPen(QPen(frame::theme::surface(), 2));
        p->setBrush(frame::theme::step(u"amber-400"));
        p->drawEllipse(badge);
        p->drawPixmap(badge.adjusted(3, 3, -3, -3).toRect(),
                      frame::icons::pixmap(QStringLiteral("cake"), 11, frame::theme::step(u"slate-900")));
    }

    // Name line with badges.
    const int textLeft = av.right() + 14;
    const int textRight = (archive ? r.right() - 16 : starRect(r).left() - 8);
    QFont nameFont = option.font;
    nameFont.setPixelSize(14);
    nameFont.setWeight(QFont::DemiBold);
    QFont small = option.font;
    small.setPixelSize(12);
    p->setFont(nameFont);
    p->setPen(frame::theme::text());
    const QFontMetrics nfm(nameFont);
    // The name gets at most half the text width, leaving room for badge and dots, but at least 60
    // px. In a normal row 400 px wide starting at 0, textLeft is 95 and textRight 351, so the
    // limit is 128 px.
    const QString name = nfm.elidedText(contacts::displayName(*c), Qt::ElideRight, std::max(60, (textRight - textLeft) / 2));
    const int nameY = r.top() + 14;
    p->drawText(QRect(textLeft, nameY, nfm.horizontalAdvance(name) + 2, 20), Qt::AlignVCenter | Qt::AlignLeft, name);
    // x is the running left edge for what follows the name; each badge or dot drawn moves it on.
    int x = textLeft + nfm.horizontalAdvance(name) + 8;
    p->setFont(small);
    const QFontMetrics sfm(small);
    if (c->isColleague()) {
        const QString badge = m_text(u"colleague");
        const QRect b(x, nameY + 2, sfm.horizontalAdvance(badge) + 12, 17);
        p->setPen(Qt::NoPen);
        p->setBrush(frame::theme::isDark() ? frame::theme::step(u"indigo-900") : frame::theme::step(u"indigo-100"));
        p->drawRoundedRect(b, 8.5, 8.5);
        p->setPen(frame::theme::isDark() ? frame::theme::step(u"indigo-200") : frame::theme::step(u"indigo-700"));
        p->drawText(b, Qt::AlignCenter, badge);
        x = b.right() + 6;
    }
    // Group dots.
    int dots = 0;
    for (const QString &gid : c->groupIds) {
        const ContactGroup *g = s.group(gid);
        // Ids without a group in the store are skipped and do not use up one of the two dots.
        if (!g || dots == 2)
            continue;
        p->setPen(Qt::NoPen);
        p->setBrush(QColor::fromString(g->color));
        p->drawEllipse(QRectF(x + 1, nameY + 6, 8, 8));
        x += 12;
        ++dots;
    }

    // Second line: e-mail · company.
    QStringList second;
    // A contact whose display name is its e-mail address would otherwise show the address twice.
    if (!c->email.isEmpty() && c->email != contacts::displayName(*c))
        second << c->email;
    if (!c->company.isEmpty())
        second << c->company;
    p->setPen(frame::theme::mutedText());
    const int secondY = nameY + 22;
    QString secondText = second.join(QStringLiteral(" · "));
    // Tags at the right of the second line.
    int tagsLeft = textRight;
    const int shownTags = std::min<int>(3, int(c->tags.size()));
    QList<QPair<QRect, QString>> chips;
    int cx = textRight;
    QStringList tagTexts = c->tags.mid(0, shownTags);
    // Five tags give three chips with text and a fourth reading "+2".
    if (c->tags.size() > 3)
        tagTexts << QStringLiteral("+%1").arg(c->tags.size() - 3);
    // Laid out from the right edge, last chip first, so the counter gets its place before the tags
    // and the leading tags drop out when space is short. Chips stop where less than 120 px would
    // remain for the text. With textLeft 95, textRight 351 and chips 50 px wide, the first two
    // start at 301 and 247; a third would start at 193, below 215, and is left out.
    for (qsizetype t = tagTexts.size() - 1; t >= 0; --t) {
        const int w = sfm.horizontalAdvance(tagTexts.at(t)) + 14;
        if (cx - w < textLeft + 120)
            break;
        chips.prepend({QRect(cx - w, secondY + 1, w, 18), tagTexts.at(t)});
        cx -= w + 4;
        tagsLeft = cx;
    }
    // Elided only now, because the room left depends on how many chips fitted.
    secondText = sfm.elidedText(secondText, Qt::ElideRight, std::max(40, tagsLeft - textLeft - 8));
    p->drawText(QRect(textLeft, secondY, tagsLeft - textLeft, 20), Qt::AlignVCenter | Qt::AlignLeft, secondText);
    for (const auto &[rect, tag] : chips) {
        p->setPen(Qt::NoPen);
        p->setBrush(frame::theme::isDark() ? frame::theme::step(u"slate-700") : frame::theme::step(u"slate-100"));
        p->drawRoundedRect(rect, 9, 9);
        p->setPen(frame::theme::isDark() ? frame::theme::step(u"slate-200") : frame::theme::step(u"slate-600"));
        p->drawText(rect, Qt::AlignCenter, tag);
    }

    if (archive) {
        p->setFont(small);
        p->setPen(accent);
        p->drawText(restoreRect(r), Qt::AlignVCenter | Qt::AlignLeft, m_text(u"restore"));
        p->setPen(frame::theme::step(u"red-500"));
        p->drawText(deleteRect(r), Qt::AlignVCenter | Qt::AlignLeft, m_text(u"delete"));
    } else {
        const QRect star = starRect(r);
        const QColor starColour = c->starred ? frame::theme::step(u"amber-400") : frame::theme::mutedText();
        // A set star stays visible, an unset one appears on hover only; partAt reports a hit on
        // the area in both cases.
        if (c->starred || hovered) {
            QPixmap pm = frame::icons::pixmap(QStringLiteral("star"), 18, starColour);
            if (c->starred) {
                // A filled star: the outline drawn over a filled circle-less polygon.
                QPainterPath path;
                const QPointF centre = QRectF(star).center();
                // Ten points, 36 degrees apart, alternate between the outer radius 8.2 and the
                // inner 3.6. The start at -90 degrees points up, since y grows downwards: k = 0
                // lies 8.2 px above the centre, k = 1 about 2.1 px right and 2.9 px above it.
                for (int k = 0; k < 10; ++k) {
                    const double radius = k % 2 ? 3.6 : 8.2;
                    const double angle = -M_PI / 2 + k * M_PI / 5;
                    const QPointF pt(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
                    k ? path.lineTo(pt) : path.moveTo(pt);
                }
                path.closeSubpath();
                p->fillPath(path, starColour);
            } else {
                p->drawPixmap(star.adjusted(5, 5, -5, -5), pm);
            }
        }
    }
    p->restore();
}

// Acts on the release of the left button and returns true to mark it handled; other events return
// false and stay with the view. option.rect is the rectangle paint receives, so the hit areas
// match what is drawn.
bool ContactRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const Part part = partAt(option.rect, mouse->position().toPoint(), contacts::isArchiveView(m_store.state()));
    Q_EMIT clicked(index.data(Qt::UserRole).toString(), part);
    return true;
}

bool ContactRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const Contact *c = m_store.state().contact(index.data(Qt::UserRole).toString());
    // Only the avatar has a tooltip of its own; elsewhere, or with no birthday near, the base
    // class decides.
    if (c && avatarRect(option.rect).contains(event->pos())) {
        const std::optional<int> days = contacts::daysToBirthday(c->birthday, QDate::currentDate());
        if (days && *days <= 7) {
            QToolTip::showText(event->globalPos(),
                               *days == 0 ? m_text(u"birthdayToday") : m_text(u"birthdayIn", {{QStringLiteral("n"), *days}}),
                               view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace contacts
