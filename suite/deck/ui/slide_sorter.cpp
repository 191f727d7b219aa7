/*
 * Shows the deck as a grid of cards for selecting, reordering, duplicating and deleting slides.
 * SorterGrid computes card positions from its width and the live slide count, and uses the same
 * rectangles for painting and for hit tests. Mouse events there and keys in SlideSorter become
 * calls to the slide commands, while the selection lives in SlideSorter and is shared by both.
 * After a change, refresh() must run to fit the selection, the footer and the grid's height to the
 * new deck.
 */
#include "slide_sorter.h"

#include "slide_painter.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace deck {

namespace {

constexpr int kMinCard = 200;
constexpr int kGap = 16;
constexpr int kMargin = 24;
constexpr int kCaption = 30;
constexpr int kAction = 24;

} // namespace

// The cards, painted in one widget: thirty slides stay one paint, not ninety widgets.
class SorterGrid : public QWidget
{
public:
    explicit SorterGrid(SlideSorter &sorter) : m_sorter(sorter)
    {
        setObjectName(QStringLiteral("deckSorterGrid"));
        // Hover needs move events while no button is held.
        setMouseTracking(true);
    }

    // Also the index of the "new slide" card, which follows the last slide; code that takes a card
    // index has to tell the two apart.
    int count() const { return int(m_sorter.m_editor.content().slides.size()); }
    // One gap is added to the width because n cards have n - 1 gaps between them. At width 1000:
    // (1000 - 48 + 16) / 216 gives 4 columns, each (952 - 48) / 4 = 226 wide and 127 + 30 = 157
    // high. The minimum of 1 keeps cardWidth() from dividing by zero in a narrow window.
    int columns() const { return std::max(1, (width() - 2 * kMargin + kGap) / (kMinCard + kGap)); }
    int cardWidth() const { return (width() - 2 * kMargin - (columns() - 1) * kGap) / columns(); }
    int cardHeight() const { return cardWidth() * 9 / 16 + kCaption; }
    QRect card(int index) const
    {
        // With those sizes, card 5 is in column 1 of row 1, at x 24 + 242 = 266 and y 24 + 173 =
        // 197.
        const int cols = columns();
        return QRect(kMargin + (index % cols) * (cardWidth() + kGap), kMargin + (index / cols) * (cardHeight() + kGap), cardWidth(),
                     cardHeight());
    }
    int cardAt(const QPoint &pos) const
    {
        // Runs up to and including count(), so the "new slide" card can be hit. Gaps and margins
        // give -1.
        for (int i = 0; i <= count(); ++i)
            if (card(i).contains(pos))
                return i;
        return -1;
    }
    QRect picture(int index) const
    {
        const QRect c = card(index);
        return QRect(c.left(), c.top(), c.width(), c.width() * 9 / 16);
    }
    // Hover actions of a card: duplicate, then delete.
    QRect action(int index, int which) const
    {
        // In a picture from x 24 to 249, duplicate starts at 193 and delete at 221, which leaves 4
        // between them.
        const QRect p = picture(index);
        return QRect(p.right() - 2 * (kAction + 4) + which * (kAction + 4), p.top() + 6, kAction, kAction);
    }
    bool canDelete() const { return count() > 1; }

    void relayout()
    {
        // Rounds up, counting the extra card: 8 slides in 4 columns make 9 cards, and (9 + 3) / 4
        // = 3 rows. The minimum height is what makes the scroll area scroll, so this must follow
        // any change of width or slide count.
        const int rows = (count() + 1 + columns() - 1) / columns();
        setMinimumHeight(2 * kMargin + rows * cardHeight() + (rows - 1) * kGap);
        update();
    }

protected:
    QSize sizeHint() const override { return QSize(960, minimumHeight()); }
    void resizeEvent(QResizeEvent *) override { relayout(); }

    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto &slides = m_sorter.m_editor.content().slides;
        const QColor accent = frame::theme::step(u"violet-500");
        for (int i = 0; i < slides.size(); ++i) {
            const QRect c = card(i);
            // The margin of 4 covers the border drawn just outside the picture. Cards out of view
            // are skipped, so their thumbnails are not rendered until they are scrolled in.
            if (!event->rect().intersects(c.adjusted(-4, -4, 4, 4)))
                continue;
            const QRect pic = picture(i);
            p.drawImage(pic, thumbnail(i, pic.size()));
            const bool selected = m_sorter.m_selection.contains(i);
            // The dragged card is no target for itself, matching the test made on release.
            const bool target = m_dragging && i == m_dropTarget && i != m_pressed;
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(selected || target ? accent : frame::theme::border(), selected || target ? 3 : 1, target ? Qt::DashLine : Qt::SolidLine));
            p.drawRoundedRect(QRectF(pic).adjusted(-1, -1, 1, 1), 6, 6);
            // The slide number on the picture, readable on any background.
            const QRect badge(pic.left() + 6, pic.top() + 6, 26, 20);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(15, 23, 42, 190));
            p.drawRoundedRect(badge, 4, 4);
            p.setPen(Qt::white);
            QFont small = font();
            small.setPixelSize(11);
            small.setBold(true);
            p.setFont(small);
            p.drawText(badge, Qt::AlignCenter, QString::number(i + 1));
            const QString section = slides[i].sectionTitle;
            // A slide that opens a section shows the section's title in place of the numbered
            // caption.
            const QString caption = section.isEmpty() ? m_sorter.m_frame.tr(u"deck", u"sorterCaption", {{QStringLiteral("n"), i + 1}})
                                                      : QStringLiteral("§ ") + section;
            QFont text = font();
            text.setPixelSize(12);
            text.setBold(selected);
            // Set before the text is shortened, because p.fontMetrics() measures with the
            // painter's current font.
            p.setFont(text);
            p.setPen(selected ? accent : frame::theme::text());
            const QRect captionBox(c.left(), pic.bottom() + 4, c.width(), kCaption - 4);
            p.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(caption, Qt::ElideRight, captionBox.width()));
            if (i == m_hover && !m_dragging)
                paintActions(p, i);
        }
        // "Nouvelle diapo", the last card.
        const QRect add = picture(slides.size());
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_hover == slides.size() ? accent : frame::theme::border(), 2, Qt::DashLine));
        p.drawRoundedRect(QRectF(add).adjusted(1, 1, -1, -1), 6, 6);
        p.setPen(m_hover == slides.size() ? accent : frame::theme::mutedText());
        QFont label = font();
        label.setPixelSize(13);
        p.setFont(label);
        p.drawPixmap(QRect(add.center().x() - 12, add.center().y() - 22, 24, 24),
                     frame::icons::pixmap(QStringLiteral("plus"), 24, p.pen().color()));
        p.drawText(add.adjusted(0, 24, 0, 0), Qt::AlignCenter, m_sorter.m_frame.tr(u"deck", u"sorterNewSlide"));
    }

    void paintActions(QPainter &p, int index)
    {
        // In the order of action()'s `which`: 0 duplicates, 1 deletes. The bin is greyed when a
        // single slide is left, and a press on it then does nothing.
        const QStringList icons{QStringLiteral("copy"), QStringLiteral("trash-2")};
        for (int which = 0; which < 2; ++which) {
            const QRect r = action(index, which);
            const bool enabled = which == 0 || canDelete();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 235));
            p.drawRoundedRect(r, 5, 5);
            const QColor ink = !enabled ? QColor(0xcbd5e1) : which == 1 ? QColor(0xef4444) : QColor(0x334155);
            p.drawPixmap(r.adjusted(4, 4, -4, -4), frame::icons::pixmap(icons[which], 16, ink));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // Takes the keyboard to the sorter, which handles Delete and Escape.
        m_sorter.setFocus();
        const int index = cardAt(event->position().toPoint());
        // Stays -1 for presses on a gap, the "new slide" card or an action button, so that none of
        // these can begin a drag.
        m_pressed = -1;
        if (index < 0)
            return;
        if (index == count()) {
            m_sorter.m_slides.newSlide();
            // The index is read after the command, so it is the slide the editor made current.
            m_sorter.m_selection.setOnly(m_sorter.m_editor.currentSlideIndex());
            m_sorter.refresh();
            return;
        }
        if (action(index, 0).contains(event->position().toPoint())) {
            m_sorter.m_slides.duplicateSlide(index);
            m_sorter.m_selection.setOnly(index + 1);
            m_sorter.refresh();
            return;
        }
        if (action(index, 1).contains(event->position().toPoint())) {
            if (canDelete() && m_sorter.m_slides.deleteSlide(index)) {
                // count() is read again here, after the deletion, so indexes past the new end are
                // dropped from the selection.
                m_sorter.m_selection.clamp(count());
                m_sorter.refresh();
            }
            return;
        }
        const Qt::KeyboardModifiers mods = event->modifiers();
        // Ctrl and Meta count alike. The selection changes on the press, before it is known
        // whether a drag follows.
        m_sorter.m_selection.click(index, mods & (Qt::ControlModifier | Qt::MetaModifier), mods & Qt::ShiftModifier);
        m_pressed = index;
        m_pressAt = event->position().toPoint();
        m_sorter.refresh();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint pos = event->position().toPoint();
        if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton)) {
            // Small movements during a click do not start a drag. With a drag distance of 10,
            // moving 6 across and 4 down is just enough.
            if (!m_dragging && (pos - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
                m_dragging = true;
            if (m_dragging) {
                const int target = cardAt(pos);
                // The "new slide" card is no place to drop, so it counts as -1, like a gap.
                m_dropTarget = target >= count() ? -1 : target;
                setCursor(Qt::ClosedHandCursor);
                update();
            }
            return;
        }
        const int hover = cardAt(pos);
        if (hover != m_hover) {
            m_hover = hover;
            update();
        }
    }

    // Ends a click or a drag. The indexes are copied and the drag state is reset before the move,
    // so the repaint shows no leftover drop border. A drag moves the pressed slide alone, even
    // when several are selected, and the moved slide becomes the selection.
    void mouseReleaseEvent(QMouseEvent *) override
    {
        const bool moved = m_dragging && m_dropTarget >= 0 && m_dropTarget != m_pressed;
        const int from = m_pressed, to = m_dropTarget;
        m_dragging = false;
        m_pressed = m_dropTarget = -1;
        unsetCursor();
        if (moved && m_sorter.m_slides.moveSlide(from, to))
            m_sorter.m_selection.setOnly(to);
        m_sorter.refresh();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        const int index = cardAt(event->position().toPoint());
        if (index < 0 || index >= count())
            return;
        // The slide is made current before the request goes out, so whoever closes the sorter
        // finds the editor on the chosen slide.
        m_sorter.m_editor.setCurrentSlide(index);
        Q_EMIT m_sorter.closeRequested();
    }

    void leaveEvent(QEvent *) override
    {
        m_hover = -1;
        update();
    }

private:
    // Returns the cached picture unless the slide's content or the requested size has changed.
    // Entries are keyed by slide id rather than index, so reordering the deck keeps them valid. On
    // first use the lookup creates an entry with a null image, which forces a drawing.
    QImage thumbnail(int index, const QSize &size)
    {
        const DeckSlide &slide = m_sorter.m_editor.content().slides[index];
        Cached &cached = m_cache[slide.id];
        const size_t hash = thumbnailHash(slide);
        if (cached.image.isNull() || cached.hash != hash || cached.size != size) {
            const QImage image = renderThumbnail(slide, size, devicePixelRatioF());
            cached = {hash, size, image};
        }
        return cached.image;
    }

    struct Cached
    {
        size_t hash = 0;
        // The logical size that was asked for. image.size() is larger on a high-density screen and
        // could not be compared with it.
        QSize size;
        QImage image;
    };
    SlideSorter &m_sorter;
    QHash<QString, Cached> m_cache;
    // Card under the pointer, count() for the "new slide" card, -1 for none. It is not updated
    // while a slide is held.
    int m_hover = -1;
    int m_pressed = -1;
    int m_dropTarget = -1;
    // Becomes true once the pointer has gone far enough from m_pressAt; until then a held button
    // is still a click.
    bool m_dragging = false;
    QPoint m_pressAt;
};

SlideSorter::SlideSorter(frame::FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_editor(editor), m_slides(slides), m_selection(editor.currentSlideIndex())
{
    setObjectName(QStringLiteral("deckSorter"));
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QWidget;
    head->setObjectName(QStringLiteral("deckSorterHead"));
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(kMargin, 14, kMargin, 6);
    auto *title = new QLabel(frame.tr(u"deck", u"kSorter"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    auto *hint = new QLabel(frame.tr(u"deck", u"sorterHint"));
    hint->setObjectName(QStringLiteral("deckSorterHint"));
    headRow->addWidget(title);
    headRow->addSpacing(16);
    headRow->addWidget(hint, 1);

    m_grid = new SorterGrid(*this);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("deckSorterScroll"));
    // Makes the grid follow the viewport's width, from which its columns are computed; its minimum
    // height still decides the scrolling.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_grid);
    // Keeps the scroll area from taking focus, so keys go on reaching keyPressEvent() below.
    m_scroll->setFocusPolicy(Qt::NoFocus);

    auto *foot = new QWidget;
    foot->setObjectName(QStringLiteral("deckSorterFoot"));
    auto *footRow = new QHBoxLayout(foot);
    footRow->setContentsMargins(kMargin, 8, kMargin, 8);
    m_footer = new QLabel;
    m_footer->setObjectName(QStringLiteral("deckSorterCounts"));
    auto *close = new QPushButton(frame.tr(u"common", u"close"));
    close->setObjectName(QStringLiteral("deckSorterClose"));
    connect(close, &QPushButton::clicked, this, &SlideSorter::closeRequested);
    footRow->addWidget(m_footer, 1);
    footRow->addWidget(close);

    column->addWidget(head);
    column->addWidget(m_scroll, 1);
    column->addWidget(foot);
    // Has to come after the grid is created, since it also repaints it.
    applyLook();
}

QWidget *SlideSorter::grid() const { return m_grid; }

// The picture part without its caption, in the grid's coordinates rather than the sorter's, so it
// ignores scrolling.
QRect SlideSorter::cardRect(int index) const { return m_grid->picture(index); }

// Call it each time the sorter is shown: the selection restarts at the editor's current slide, and
// focus makes the keys work at once.
void SlideSorter::open()
{
    m_selection.setOnly(m_editor.currentSlideIndex());
    refresh();
    setFocus();
}

void SlideSorter::refresh()
{
    // Comes first because the footer counts the selected slides.
    m_selection.clamp(m_editor.content().slides.size());
    m_footer->setText(footerText());
    m_grid->relayout();
}

QString SlideSorter::footerText() const
{
    return m_frame.tr(u"deck", u"sorterCounts",
                      {{QStringLiteral("n"), int(m_editor.content().slides.size())}, {QStringLiteral("m"), int(m_selection.selected().size())}});
}

bool SlideSorter::deleteSelected()
{
    // A refused deletion leaves the selection as it was. After a successful one the old indexes
    // mean other slides, so the selection restarts at the editor's current slide.
    if (!m_slides.deleteSlides(m_selection.selected()))
        return false;
    m_selection.setOnly(m_editor.currentSlideIndex());
    refresh();
    return true;
}

// The colours are written into the style sheet as fixed values, so a theme change needs another
// call. The grid reads the theme while painting and needs just a repaint.
void SlideSorter::applyLook()
{
    setStyleSheet(QStringLiteral("#deckSorter, #deckSorterGrid { background: %1; } #deckSorterHead, #deckSorterFoot { background: %2; } "
                                 "#deckSorterFoot { border-top: 1px solid %3; } #deckSorterHint, #deckSorterCounts { color: %4; }")
                      .arg(frame::theme::background().name(), frame::theme::surface().name(), frame::theme::border().name(),
                           frame::theme::mutedText().name()));
    m_grid->update();
}

void SlideSorter::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return;
    }
    // The key is consumed even when nothing could be deleted.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        deleteSelected();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace deck
