/*
 * Shows the notes as a list of painted cards under optional headings. rebuild() empties the list
 * and refills it from the store, putting what a row needs into item data roles; NoteDelegate reads
 * those roles back and draws, so a new visible detail needs both ends. The view changes no note
 * itself: a left press or a context menu request on a card becomes a signal carrying the note's
 * id. The selection mark also comes from the store, at the next rebuild().
 */
#include "note_list_view.h"

#include "notes_ui_common.h"
#include "suite/common/relative_time.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/notes/model/note_queries.h"
#include "suite/notes/model/note_text.h"
#include "suite/notes/model/notes_store.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace notes {
namespace {

// Base heights in pixels. A row with tasks gets 14 more in sizeHint(), the same 14 by which
// paint() moves the last line down; the two must change together.
constexpr int kRowHeight = 96;
constexpr int kSectionHeight = 30;

class NoteDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.data(NoteListView::SectionRole).toBool())
            return {option.rect.width(), kSectionHeight};
        return {option.rect.width(), index.data(NoteListView::TotalRole).toInt() > 0 ? kRowHeight + 14 : kRowHeight};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        QFont base = option.font;
        // Headings carry no note data, so they are drawn and left early. This return needs its own
        // restore() to match the save(), or the font and pen would carry over to the next rows.
        if (index.data(NoteListView::SectionRole).toBool()) {
            QFont f = base;
            f.setPixelSize(11);
            f.setWeight(QFont::DemiBold);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
            p->setFont(f);
            p->setPen(frame::theme::mutedText());
            p->drawText(r.adjusted(16, 0, -12, -4), Qt::AlignLeft | Qt::AlignBottom, index.data(Qt::DisplayRole).toString().toUpper());
            p->restore();
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const bool hover = option.state & QStyle::State_MouseOver;
        // For a row 300 px wide and 96 high at the origin, the card runs from 8 to 292 across and
        // 3 to 93 down, and the text from 24 to 280. The last line then ends at 85; with tasks the
        // card ends at 107 and that line at 99, so 8 px stay below it either way.
        const QRectF card = QRectF(r).adjusted(8, 3, -8, -3);
        QPainterPath path;
        path.addRoundedRect(card, 10, 10);
        if (selected)
            p->fillPath(path, selectionFill());
        else if (hover)
            p->fillPath(path, softFill());
        if (selected) {
            p->setPen(QPen(frame::theme::isDark() ? frame::theme::step("amber-700") : frame::theme::step("amber-200"), 1));
            p->drawPath(path);
        }
        // The accent strip in the note's colour.
        p->save();
        // Clipping to the card makes the strip follow the rounded corners. The inner save() and
        // restore() lift the clip again before the text is drawn.
        p->setClipPath(path);
        p->fillRect(QRectF(card.left(), card.top(), 4, card.height()), index.data(NoteListView::AccentRole).value<QColor>());
        p->restore();

        const int left = int(card.left()) + 16;
        int right = int(card.right()) - 12;
        const bool trash = index.data(NoteListView::TrashRole).toBool();
        if (trash) {
            // The same rectangle that mousePressEvent() tests, so the drawn button and the
            // clickable area agree. The text then ends 8 px before it.
            const QRect button = NoteListView::restoreRect(r);
            QPainterPath pill;
            pill.addRoundedRect(button, 6, 6);
            p->fillPath(pill, softFill());
            QFont f = base;
            f.setPixelSize(11);
            p->setFont(f);
            p->setPen(frame::theme::accent());
            p->drawText(button, Qt::AlignCenter, QStringLiteral("Restaurer"));
            right = button.left() - 8;
        }
        // Title line, with the pin.
        QFont title = base;
        title.setPixelSize(14);
        title.setWeight(QFont::DemiBold);
        p->setFont(title);
        p->setPen(frame::theme::text());
        int titleRight = right;
        if (index.data(NoteListView::PinnedRole).toBool()) {
            // The pin takes the last 14 px of the title line; shortening the title by 20 leaves a
            // gap of 6.
            p->drawPixmap(right - 14, int(card.top()) + 12, frame::icons::pixmap(QStringLiteral("pin"), 14, frame::theme::step("amber-500")));
            titleRight -= 20;
        }
        const QString titleText = QFontMetrics(title).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleRight - left);
        p->drawText(QRect(left, int(card.top()) + 9, titleRight - left, 20), Qt::AlignLeft | Qt::AlignVCenter, titleText);

        // Preview, two lines at most.
        QFont small = base;
        small.setPixelSize(12);
        p->setFont(small);
        p->setPen(frame::theme::mutedText());
        const QString preview = index.data(NoteListView::PreviewRole).toString();
        const QRect previewRect(left, int(card.top()) + 31, right - left, 32);
        // Elided to the length of two lines less 20 px, since wrapping at words leaves part of the
        // first line unused. With 256 px of width the limit is 492.
        QString shown = QFontMetrics(small).elidedText(preview, Qt::ElideRight, (right - left) * 2 - 20);
        p->drawText(previewRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown);

        int y = int(card.top()) + 66;
        const int total = index.data(NoteListView::TotalRole).toInt();
        if (total > 0) {
            const int done = index.data(NoteListView::DoneRole).toInt();
            const QString label = index.data(NoteListView::ProgressRole).toString();
            const int labelWidth = QFontMetrics(small).horizontalAdvance(label) + 8;
            const QRectF track(left, y + 4, right - left - labelWidth, 5);
            QPainterPath trackPath;
            trackPath.addRoundedRect(track, 2.5, 2.5);
            p->fillPath(trackPath, frame::theme::isDark() ? frame::theme::step("slate-700") : frame::theme::step("slate-200"));
            QPainterPath fill;
            // The width is a floating-point number, so multiplying before dividing keeps the
            // fraction: 3 of 4 tasks on a 200 px track fill 150. The check on total above keeps
            // the division from meeting zero.
            fill.addRoundedRect(QRectF(track.left(), track.top(), track.width() * done / total, track.height()), 2.5, 2.5);
            p->fillPath(fill, done == total ? frame::theme::step("emerald-500") : frame::theme::step("amber-500"));
            p->drawText(QRect(int(track.right()) + 6, y - 2, labelWidth, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
            y += 14;
        }
        // Age and tags.
        QFont tiny = base;
        tiny.setPixelSize(11);
        p->setFont(tiny);
        p->setPen(frame::theme::mutedText());
        const QString age = index.data(NoteListView::AgeRole).toString();
        p->drawText(QRect(left, y, right - left, 16), Qt::AlignLeft | Qt::AlignVCenter, age);
        int x = left + QFontMetrics(tiny).horizontalAdvance(age) + 10;
        for (const QString &tag : index.data(NoteListView::TagsRole).toStringList()) {
            const int w = QFontMetrics(tiny).horizontalAdvance(tag) + 12;
            // Stops at the first chip that does not fit, so later ones are left out too, even a
            // narrow "+3".
            if (x + w > right)
                break;
            QPainterPath chip;
            chip.addRoundedRect(QRectF(x, y, w, 16), 8, 8);
            p->fillPath(chip, frame::theme::isDark() ? frame::theme::step("slate-800") : frame::theme::step("slate-100"));
            p->setPen(frame::theme::isDark() ? frame::theme::step("slate-300") : frame::theme::step("slate-600"));
            p->drawText(QRect(x, y, w, 16), Qt::AlignCenter, tag);
            x += w + 4;
        }
        p->restore();
    }
};

} // namespace

NoteListView::NoteListView(QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("noteList"));
    setItemDelegate(new NoteDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // Headings, plain notes and notes with tasks differ in height, so the view must ask for the
    // size of each row.
    setUniformItemSizes(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QListWidget { background: transparent; outline: none; }"));
}

// Measured from the right edge so that the button keeps its place when the list is resized. A row
// 300 px wide has right() = 299, so the button starts at x = 211.
QRect NoteListView::restoreRect(const QRect &row)
{
    return {row.right() - 88, row.top() + 10, 70, 22};
}

void NoteListView::rebuild(const NotesStore &store, const QDateTime &now)
{
    const NotesState &state = store.state();
    const NoteListing listing = listNotes(state);
    const bool trash = state.inTrash();
    // Clearing and selecting would otherwise emit selection signals from a half-filled list. Only
    // this object's signals are blocked; the model is a separate object, so the view still learns
    // of the new rows.
    const QSignalBlocker blocker(this);
    setUpdatesEnabled(false);
    clear();
    const auto addSection = [this](const QString &label) {
        auto *item = new QListWidgetItem(label);
        item->setData(SectionRole, true);
        // Without flags a heading can be neither selected nor enabled.
        item->setFlags(Qt::NoItemFlags);
        addItem(item);
    };
    const auto addNote = [&](const Note *note) {
        auto *item = new QListWidgetItem(note->title.isEmpty() ? QStringLiteral("Sans titre") : note->title);
        item->setData(NoteIdRole, note->id);
        item->setData(PreviewRole, store.plainTextOf(*note).left(240));
        const TaskProgress progress = note->content.taskProgress();
        item->setData(TotalRole, progress.total);
        item->setData(DoneRole, progress.done);
        if (progress.total > 0)
            item->setData(ProgressRole, QStringLiteral("%1/%2").arg(progress.done).arg(progress.total));
        item->setData(AgeRole, relativeAge(note->updatedAt, now, AgeStyle::Launcher));
        QStringList tags;
        // At most two tags are named and the rest counted: tags a, b, c, d and e give "#a", "#b"
        // and "+3".
        for (int i = 0; i < note->tags.size() && i < 2; ++i)
            tags.append(QLatin1Char('#') + note->tags.at(i));
        if (note->tags.size() > 2)
            tags.append(QStringLiteral("+%1").arg(note->tags.size() - 2));
        item->setData(TagsRole, tags);
        item->setData(PinnedRole, note->pinned);
        item->setData(AccentRole, noteAccent(note->color));
        item->setData(TrashRole, trash);
        addItem(item);
        // Has to follow addItem(), as an item outside a list cannot be selected.
        if (note->id == state.selectedNoteId)
            item->setSelected(true);
    };
    if (!listing.pinned.isEmpty())
        addSection(QStringLiteral("Épinglées"));
    for (const Note *note : listing.pinned)
        addNote(note);
    // The second heading only separates the two groups: without pinned notes the list has no
    // heading, and with pinned ones alone it has just the first.
    if (!listing.pinned.isEmpty() && !listing.others.isEmpty())
        addSection(QStringLiteral("Notes"));
    for (const Note *note : listing.others)
        addNote(note);
    setUpdatesEnabled(true);
}

// The row number counts headings as well as notes, and -1 means the note is not shown. Headings
// hold no id and compare as an empty one, so noteId must not be empty.
int NoteListView::rowOf(const QString &noteId) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(NoteIdRole).toString() == noteId)
            return i;
    return -1;
}

QStringList NoteListView::shownIds() const
{
    QStringList ids;
    for (int i = 0; i < count(); ++i)
        if (!item(i)->data(SectionRole).toBool())
            ids.append(item(i)->data(NoteIdRole).toString());
    return ids;
}

// The base class is not called, so a press does not select a row by itself; the receiver of
// noteClicked decides. Presses on headings or empty space are dropped, and other buttons emit
// nothing here.
void NoteListView::mousePressEvent(QMouseEvent *event)
{
    QListWidgetItem *hit = itemAt(event->position().toPoint());
    if (!hit || hit->data(SectionRole).toBool())
        return;
    const QString id = hit->data(NoteIdRole).toString();
    if (event->button() == Qt::LeftButton) {
        // Both the row's rectangle and the event position are in viewport coordinates, so the test
        // also holds when the list is scrolled.
        if (hit->data(TrashRole).toBool() && restoreRect(visualItemRect(hit)).contains(event->position().toPoint()))
            Q_EMIT restoreClicked(id);
        else
            Q_EMIT noteClicked(id);
    }
}

void NoteListView::contextMenuEvent(QContextMenuEvent *event)
{
    QListWidgetItem *hit = itemAt(event->pos());
    if (hit && !hit->data(SectionRole).toBool())
        Q_EMIT contextMenuAt(hit->data(NoteIdRole).toString(), event->globalPos());
}

void NoteListView::keyPressEvent(QKeyEvent *event)
{
    // The page owns the arrows (store order, not list order).
    event->ignore();
}

} // namespace notes
