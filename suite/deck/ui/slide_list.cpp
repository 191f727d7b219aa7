/*
 * Shows the deck as a scrolling column of thumbnails with section headers and transition badges,
 * and turns clicks and pulls on it into slide commands. Changes to the content or the current
 * slide lead to refresh(), which rebuilds the rows only when the structure key differs and then
 * brings the thumbnails up to date from a cache keyed by slide id. A row knows nothing of the
 * list: it reports clicks, pulls and releases through callbacks, and the list works out the gap
 * and issues the move. Work that replaces rows or the section field is queued where one of them
 * may still be handling its own event.
 */
#include "slide_list.h"

#include "slide_painter.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

namespace {

// A slide's row: the thumbnail with its number; hovering shows the buttons. Pressing and
// pulling it away moves the slide: the list follows the pointer and takes the release.
class SlideRow : public QWidget
{
public:
    // How a row reports to its owner. Positions are global, because during a pull the pointer can
    // be far outside the row and the list has to map it into its own viewport.
    struct Callbacks
    {
        std::function<void()> click;
        std::function<void(const QPoint &global)> pull;
        // With dropped false the pull was cancelled and the position carries no meaning.
        std::function<void(const QPoint &global, bool dropped)> release;
    };
    SlideRow(int index, QWidget *buttons, Callbacks callbacks)
        : m_index(index), m_buttons(buttons), m_callbacks(std::move(callbacks))
    {
        setAttribute(Qt::WA_Hover);
        // Hidden explicitly, so that showing the row later does not bring the buttons up with it;
        // only entering the row does.
        m_buttons->setVisible(false);
    }
    int index() const { return m_index; }

protected:
    // Moving onto a button does not count as leaving the row, as the buttons are its descendants,
    // so they stay up while being used.
    void enterEvent(QEnterEvent *) override { m_buttons->setVisible(true); }
    void leaveEvent(QEvent *) override { m_buttons->setVisible(false); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_press = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_press.isNull())
            return;
        // Small movements still count as a click. With a start distance of 10, a press at (10, 10)
        // moved to (14, 13) has gone 4 + 3 = 7 and does not pull yet. Once a pull has begun the
        // distance no longer matters, so coming back to the start does not turn it into a click.
        if (!m_pulling && (event->position().toPoint() - m_press).manhattanLength() < QApplication::startDragDistance())
            return;
        if (!m_pulling) {
            m_pulling = true;
            setCursor(Qt::ClosedHandCursor);
        }
        m_callbacks.pull(event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || m_press.isNull())
            return;
        // The press and the pull are both reset before a callback runs, so the row is already at
        // rest when the list reacts.
        m_press = {};
        // A release ends either as a drop or as a click, so moving a slide does not also select it
        // through the click callback.
        if (std::exchange(m_pulling, false)) {
            unsetCursor();
            m_callbacks.release(event->globalPosition().toPoint(), true);
            return;
        }
        m_callbacks.click();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Escape puts the slide back where it was.
        if (m_pulling && event->key() == Qt::Key_Escape) {
            m_pulling = false;
            // Forgetting the press makes the row ignore the button that is still held: further
            // moves do not pull, and its release neither drops nor clicks.
            m_press = {};
            unsetCursor();
            m_callbacks.release({}, false);
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    int m_index;
    QWidget *m_buttons;
    Callbacks m_callbacks;
    // Where the left button went down, in row coordinates; null when there is no press to follow.
    QPoint m_press;
    // Set once the pointer has passed the drag distance, and cleared by the release or by Escape.
    bool m_pulling = false;
};

// The inline section field: Enter or leaving stores, Escape cancels.
class SectionField : public QLineEdit
{
public:
    SectionField(std::function<void(bool, const QString &)> onDone) : m_onDone(std::move(onDone)) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            done(false);
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            done(true);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        done(true);
    }

private:
    // Reports the result once. After Enter or Escape the field can still lose focus, for instance
    // while it is being removed; without the guard that would report again, and a cancelled text
    // would be stored after all.
    void done(bool store)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_onDone(store, text());
    }
    std::function<void(bool, const QString &)> m_onDone;
    bool m_finished = false;
};

} // namespace

// Builds the fixed parts once: the rows' layout, the button for a new slide below it and the drop
// line. The rows themselves come from refresh().
SlideList::SlideList(frame::FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent)
    : QScrollArea(parent), m_frame(frame), m_editor(editor), m_slides(slides)
{
    setObjectName(QStringLiteral("deckSlideList"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFixedWidth(214);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("deckSlideListBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    // A layout of its own for the rows, so that rebuild() can clear it without touching the button
    // and the stretch below.
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(4);
    column->addLayout(m_rows);
    auto *add = new QPushButton(frame::icons::icon(QStringLiteral("plus")), frame.tr(u"deck", u"newSlide"));
    add->setObjectName(QStringLiteral("deckNewSlide"));
    connect(add, &QPushButton::clicked, this, [this] { m_slides.newSlide(); });
    column->addSpacing(4);
    column->addWidget(add);
    column->addStretch();
    setWidget(m_body);
    // A child of the body but in no layout: it scrolls with the rows, can lie between them without
    // moving them, and survives a rebuild.
    m_dropLine = new QWidget(m_body);
    m_dropLine->setObjectName(QStringLiteral("deckDropLine"));
    m_dropLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dropLine->setStyleSheet(QStringLiteral("QWidget#deckDropLine { background: #8b5cf6; border-radius: 1px; }"));
    m_dropLine->hide();
    connect(&m_editor.session(), &DeckSession::contentChanged, this, &SlideList::refresh);
    connect(&m_editor, &DeckEditor::currentSlideChanged, this, &SlideList::refresh);
    // The signals only announce later changes, so the first rows are built here.
    refresh();
}

// Sums up what the rows are built from: the current slide, the section being edited, and each
// slide's id, section title and transition in order. With the first slide current, no field open
// and one slide "a" without section or transition, the lines are 0, -1 and a||none. Anything else
// that affects how a row is built must be added here, or changing it will leave the old rows
// standing.
QString SlideList::structureKey() const
{
    QStringList parts{QString::number(m_editor.currentSlideIndex()), QString::number(m_editingSection)};
    for (const DeckSlide &s : m_editor.content().slides)
        parts << s.id + QLatin1Char('|') + s.sectionTitle + QLatin1Char('|') + s.transition;
    return parts.join(QLatin1Char('\n'));
}

// Edits inside a slide leave the key as it was, so the row widgets stay and only pictures are
// renewed. The thumbnails come after the rebuild because new rows start with empty picture labels.
void SlideList::refresh()
{
    const QString key = structureKey();
    if (key != m_structure) {
        m_structure = key;
        rebuild();
    }
    refreshThumbnails();
}

// The edited index is part of the structure key, so setting it is enough for refresh() to rebuild
// the rows with the field in place.
void SlideList::editSection(int index)
{
    m_editingSection = index;
    refresh();
}

// Returns a null image for an index out of range, and also for a slide that has not been rendered
// yet.
QImage SlideList::thumbnail(int index) const
{
    const QList<DeckSlide> &slides = m_editor.content().slides;
    return index >= 0 && index < slides.size() ? m_thumbnails.value(slides[index].id).image : QImage();
}

// Replaces all rows, headers and badges. m_rowWidgets receives the slide rows alone, so its
// positions match the slide indexes, whereas positions in the layout are shifted by headers and
// badges.
void SlideList::rebuild()
{
    frame::clearLayout(m_rows);
    m_rowWidgets.clear();
    const QList<DeckSlide> &slides = m_editor.content().slides;
    for (int i = 0; i < slides.size(); ++i) {
        // A badge stands above the slide whose transition it names; the first slide gets none.
        if (i > 0 && slides[i].transition != QLatin1String("none"))
            m_rows->addWidget(buildBadge(slides[i].transition), 0, Qt::AlignHCenter);
        // A slide without a title still gets a header while its section is being edited, which is
        // how a new section receives its field.
        if (!slides[i].sectionTitle.isEmpty() || m_editingSection == i)
            m_rows->addWidget(buildSectionHeader(i));
        QWidget *row = buildRow(i);
        m_rowWidgets.append(row);
        m_rows->addWidget(row);
    }
    // The scroll area shrinks its body down to the minimum to avoid a scroll bar: rows keep
    // their height, so the list scrolls instead of squeezing them.
    for (int i = 0; i < m_rows->count(); ++i)
        if (QWidget *w = m_rows->itemAt(i)->widget())
            w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

// Renders only slides whose hash has changed or that have no image yet, but sets the picture on
// each row, since the labels may have just been rebuilt.
void SlideList::refreshThumbnails()
{
    const QList<DeckSlide> &slides = m_editor.content().slides;
    // Filled afresh from the present slides, so images of deleted slides drop out of the cache.
    // Keying by id lets a moved slide keep its image.
    QHash<QString, Cached> next;
    for (int i = 0; i < slides.size(); ++i) {
        const DeckSlide &slide = slides[i];
        Cached cached = m_thumbnails.value(slide.id);
        const size_t hash = thumbnailHash(slide);
        if (cached.image.isNull() || cached.hash != hash)
            cached = {hash, renderThumbnail(slide, kThumbnailSize, devicePixelRatioF())};
        next.insert(slide.id, cached);
        if (i < m_rowWidgets.size())
            if (auto *picture = m_rowWidgets[i]->findChild<QLabel *>(QStringLiteral("deckThumbnail")))
                picture->setPixmap(QPixmap::fromImage(cached.image));
    }
    m_thumbnails = next;
}

// Builds one row for the slide as it stands now. The index is captured by the callbacks and stays
// right because a change in the slides' order or number changes the structure key and replaces the
// rows.
QWidget *SlideList::buildRow(int index)
{
    const bool current = index == m_editor.currentSlideIndex();
    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(2);
    auto makeButton = [&](const QString &icon, const char16_t *tip, const QString &name, auto onClick) {
        auto *b = new QToolButton;
        b->setObjectName(name);
        b->setIcon(frame::icons::icon(icon, QColor(0x334155)));
        b->setIconSize(QSize(14, 14));
        b->setToolTip(m_frame.tr(u"deck", QStringView(tip)));
        b->setAutoRaise(true);
        b->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255,255,255,0.92); border: 1px solid #e2e8f0; border-radius: 6px; padding: 2px; }"
                                        "QToolButton:hover { background: #ffffff; border-color: #8b5cf6; }"));
        connect(b, &QToolButton::clicked, this, onClick);
        buttonRow->addWidget(b);
        return b;
    };
    makeButton(QStringLiteral("layers"), u"addSection", QStringLiteral("deckAddSection"), [this, index] { editSection(index); });
    makeButton(QStringLiteral("copy"), u"duplicate", QStringLiteral("deckDuplicateSlide"),
               [this, index] { m_slides.duplicateSlide(index); });
    QToolButton *remove = makeButton(QStringLiteral("trash-2"), u"deleteSlide", QStringLiteral("deckDeleteSlide"),
                                     [this, index] { m_slides.deleteSlide(index); });
    // The last remaining slide cannot be deleted from here.
    remove->setEnabled(m_editor.content().slides.size() > 1);

    auto *row = new SlideRow(index, buttons,
                             {[this, index] { m_editor.setCurrentSlide(index); },
                              [this](const QPoint &global) { pullSlide(global); },
                              [this, index](const QPoint &global, bool dropped) { releaseSlide(index, global, dropped); }});
    // Pressing the row gives it the keyboard focus, which it needs to receive Escape during a
    // pull.
    row->setFocusPolicy(Qt::ClickFocus);
    row->setObjectName(QStringLiteral("deckSlideRow%1").arg(index));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(6);
    auto *number = new QLabel(QString::number(index + 1));
    number->setFixedWidth(16);
    number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    number->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: %2;")
                              .arg(current ? frame::theme::accent().name() : frame::theme::mutedText().name(), current ? "700" : "500"));
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("deckThumbnail"));
    // The 6 extra pixels leave room for a border of 1 or 2 on both sides, so the row keeps its
    // size when it becomes current.
    picture->setFixedSize(kThumbnailSize + QSize(6, 6));
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("QLabel#deckThumbnail { border: %1px solid %2; border-radius: 6px; background: %3; }")
                               .arg(current ? 2 : 1)
                               .arg(current ? QStringLiteral("#8b5cf6") : frame::theme::border().name(), frame::theme::surface().name()));
    // A plain holder without a layout, so the buttons can lie over the picture instead of beside
    // it.
    auto *stack = new QWidget;
    stack->setFixedSize(picture->size());
    picture->setParent(stack);
    buttons->setParent(stack);
    // No layout sizes the buttons here, so they take their preferred size before being placed 6
    // pixels in from the top right corner.
    buttons->adjustSize();
    buttons->move(stack->width() - buttons->sizeHint().width() - 6, 6);
    buttons->raise();
    line->addWidget(number);
    line->addWidget(stack);
    line->addStretch();
    return row;
}

// Gives either the inline field, when this section is being edited, or the title with its remove
// button.
QWidget *SlideList::buildSectionHeader(int index)
{
    const DeckSlide &slide = m_editor.content().slides[index];
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("deckSection%1").arg(index));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 6, 0, 2);
    row->setSpacing(4);
    if (m_editingSection == index) {
        auto *field = new SectionField([this, index](bool store, const QString &text) {
            // Reset before storing, so a refresh set off by the new title already builds the plain
            // header. The queued refresh is still needed when nothing is stored: the changed index
            // alone then alters the key and removes the field.
            m_editingSection = -1;
            if (store)
                m_slides.setSectionTitle(index, text);
            // The field goes away with the rows; not while its own event is running.
            QMetaObject::invokeMethod(this, &SlideList::refresh, Qt::QueuedConnection);
        });
        field->setObjectName(QStringLiteral("deckSectionField"));
        field->setPlaceholderText(m_frame.tr(u"deck", u"sectionPlaceholder"));
        field->setText(slide.sectionTitle);
        row->addWidget(field, 1);
        // Queued because the header is not yet placed in the list at this point. With the field as
        // context, the call is dropped if the field is deleted first.
        QMetaObject::invokeMethod(field, [field] {
            field->setFocus();
            field->selectAll();
        }, Qt::QueuedConnection);
        return header;
    }
    auto *title = new QPushButton(slide.sectionTitle.isEmpty() ? m_frame.tr(u"deck", u"section") : slide.sectionTitle);
    title->setObjectName(QStringLiteral("deckSectionTitle"));
    title->setFlat(true);
    title->setStyleSheet(QStringLiteral("QPushButton { text-align: left; font-size: 11px; font-weight: 700; color: %1; "
                                        "text-transform: uppercase; border: none; background: transparent; padding: 2px 0; }")
                             .arg(frame::theme::accent().name()));
    connect(title, &QPushButton::clicked, this, [this, index] { editSection(index); });
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deckRemoveSection"));
    remove->setIcon(frame::icons::icon(QStringLiteral("x"), frame::theme::mutedText()));
    remove->setIconSize(QSize(12, 12));
    remove->setAutoRaise(true);
    remove->setToolTip(m_frame.tr(u"deck", u"removeSection"));
    // An empty title ends the section, as rebuild() makes no header for it.
    connect(remove, &QToolButton::clicked, this, [this, index] { m_slides.setSectionTitle(index, QString()); });
    row->addWidget(title, 1);
    row->addWidget(remove);
    return header;
}

QWidget *SlideList::buildBadge(const QString &transition)
{
    auto *badge = new QLabel(m_frame.tr.mapEntry(u"deck", u"transitionBadges", transition));
    badge->setObjectName(QStringLiteral("deckTransitionBadge"));
    badge->setStyleSheet(QStringLiteral("QLabel { font-size: 10px; color: %1; background: %2; border-radius: 8px; padding: 1px 8px; }")
                             .arg(frame::theme::isDark() ? QStringLiteral("#c4b5fd") : QStringLiteral("#6d28d9"),
                                  frame::theme::isDark() ? QStringLiteral("#2e1065") : QStringLiteral("#ede9fe")));
    return badge;
}

// Counts the rows whose middle lies above the pointer, given in viewport coordinates. With middles
// at 50, 150 and 250, a pointer at 160 in the body gives gap 2, between the second and third rows.
// The result runs from 0 to the number of rows.
int SlideList::dropGap(const QPoint &pos) const
{
    const QPoint inBody = m_body->mapFrom(viewport(), pos);
    int gap = 0;
    for (QWidget *row : m_rowWidgets)
        if (inBody.y() > row->geometry().center().y())
            ++gap;
    return gap;
}

// Marks the given gap; a negative gap hides the line.
void SlideList::showDropLine(int gap)
{
    if (gap < 0 || m_rowWidgets.isEmpty()) {
        m_dropLine->hide();
        return;
    }
    // Halfway between the rows around the gap, or just outside the first or last row.
    const QRect first = m_rowWidgets.first()->geometry();
    const QRect last = m_rowWidgets.last()->geometry();
    // With one row ending at 100 and the next starting at 110 the line is centred on 105. Any
    // header or badge between the two rows is simply part of that space.
    int y = gap == 0 ? first.top() - 2 : gap >= m_rowWidgets.size() ? last.bottom() + 2
                                                                     : (m_rowWidgets[gap - 1]->geometry().bottom() + m_rowWidgets[gap]->geometry().top()) / 2;
    m_dropLine->setGeometry(first.left() + 18, y - 1, last.width() - 18, 3);
    // Rows made by a later rebuild are stacked above the line, so it has to be raised again.
    m_dropLine->raise();
    m_dropLine->show();
}

// Runs on each pointer move of a pull. It scrolls before looking for the gap, because scrolling
// shifts the rows under the pointer; the scroll bar itself stops at its ends.
void SlideList::pullSlide(const QPoint &global)
{
    const QPoint pos = viewport()->mapFromGlobal(global);
    // Near the top or bottom edge the list scrolls towards the pointer.
    if (pos.y() < 24)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 12);
    else if (pos.y() > viewport()->height() - 24)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 12);
    showDropLine(dropGap(pos));
}

// Ends a pull, hiding the line in either case. The position is read only for a real drop.
void SlideList::releaseSlide(int from, const QPoint &global, bool dropped)
{
    showDropLine(-1);
    if (!dropped)
        return;
    // The slide leaves its place before it is put back, so gaps below it count one less.
    const int gap = dropGap(viewport()->mapFromGlobal(global));
    // Pulling slide 1 to gap 3 gives position 2, while gap 0 stays 0. Gaps 1 and 2 lie on either
    // side of the slide itself, so both give 1 and nothing is moved.
    const int to = gap > from ? gap - 1 : gap;
    // The rows are rebuilt by the move; not while one of them is handling the release.
    if (from != to)
        QMetaObject::invokeMethod(this, [this, from, to] { m_slides.moveSlide(from, to); }, Qt::QueuedConnection);
}

} // namespace deck
