#include "slide_list.h"

#include "slide_thumbnail.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/slide_commands_editor.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

namespace {

// A slide's row: the thumbnail with its number; hovering shows the buttons; dragging it
// starts a move.
class SlideRow : public QWidget
{
public:
    SlideRow(int index, QWidget *buttons, std::function<void()> onClick)
        : m_index(index), m_buttons(buttons), m_onClick(std::move(onClick))
    {
        setAttribute(Qt::WA_Hover);
        m_buttons->setVisible(false);
    }
    int index() const { return m_index; }

protected:
    void enterEvent(QEnterEvent *) override { m_buttons->setVisible(true); }
    void leaveEvent(QEvent *) override { m_buttons->setVisible(false); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_press = event->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_press.isNull()
            || (event->position().toPoint() - m_press).manhattanLength() < QApplication::startDragDistance())
            return;
        m_press = {};
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(SlideList::kMimeType), QByteArray::number(m_index));
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(grab().scaledToWidth(120, Qt::SmoothTransformation));
        drag->exec(Qt::MoveAction);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && !m_press.isNull()) {
            m_press = {};
            m_onClick();
        }
    }

private:
    int m_index;
    QWidget *m_buttons;
    std::function<void()> m_onClick;
    QPoint m_press;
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

size_t slideHash(const DeckSlide &slide)
{
    QJsonObject json = slide.toJson();
    // Only what the thumbnail shows matters.
    json.remove(QStringLiteral("notes"));
    json.remove(QStringLiteral("comments"));
    return qHash(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

} // namespace

SlideList::SlideList(FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent)
    : QScrollArea(parent), m_frame(frame), m_editor(editor), m_slides(slides)
{
    setObjectName(QStringLiteral("deckSlideList"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFixedWidth(214);
    setAcceptDrops(true);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("deckSlideListBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(4);
    column->addLayout(m_rows);
    auto *add = new QPushButton(icons::icon(QStringLiteral("plus")), frame.tr(u"deck", u"newSlide"));
    add->setObjectName(QStringLiteral("deckNewSlide"));
    connect(add, &QPushButton::clicked, this, [this] { m_slides.newSlide(); });
    column->addSpacing(4);
    column->addWidget(add);
    column->addStretch();
    setWidget(m_body);
    connect(&m_editor.session(), &DeckSession::contentChanged, this, &SlideList::refresh);
    connect(&m_editor, &DeckEditor::currentSlideChanged, this, &SlideList::refresh);
    refresh();
}

QString SlideList::structureKey() const
{
    QStringList parts{QString::number(m_editor.currentSlideIndex()), QString::number(m_editingSection)};
    for (const DeckSlide &s : m_editor.content().slides)
        parts << s.id + QLatin1Char('|') + s.sectionTitle + QLatin1Char('|') + s.transition;
    return parts.join(QLatin1Char('\n'));
}

void SlideList::refresh()
{
    const QString key = structureKey();
    if (key != m_structure) {
        m_structure = key;
        rebuild();
    }
    refreshThumbnails();
}

void SlideList::editSection(int index)
{
    m_editingSection = index;
    refresh();
}

QImage SlideList::thumbnail(int index) const
{
    const QList<DeckSlide> &slides = m_editor.content().slides;
    return index >= 0 && index < slides.size() ? m_thumbnails.value(slides[index].id).image : QImage();
}

void SlideList::rebuild()
{
    clearLayout(m_rows);
    m_rowWidgets.clear();
    const QList<DeckSlide> &slides = m_editor.content().slides;
    for (int i = 0; i < slides.size(); ++i) {
        if (i > 0 && slides[i].transition != QLatin1String("none"))
            m_rows->addWidget(buildBadge(slides[i].transition), 0, Qt::AlignHCenter);
        if (!slides[i].sectionTitle.isEmpty() || m_editingSection == i)
            m_rows->addWidget(buildSectionHeader(i));
        QWidget *row = buildRow(i);
        m_rowWidgets.append(row);
        m_rows->addWidget(row);
    }
}

void SlideList::refreshThumbnails()
{
    const QList<DeckSlide> &slides = m_editor.content().slides;
    QHash<QString, Cached> next;
    for (int i = 0; i < slides.size(); ++i) {
        const DeckSlide &slide = slides[i];
        Cached cached = m_thumbnails.value(slide.id);
        const size_t hash = slideHash(slide);
        if (cached.image.isNull() || cached.hash != hash)
            cached = {hash, renderThumbnail(slide, kThumbnailSize, devicePixelRatioF())};
        next.insert(slide.id, cached);
        if (i < m_rowWidgets.size())
            if (auto *picture = m_rowWidgets[i]->findChild<QLabel *>(QStringLiteral("deckThumbnail")))
                picture->setPixmap(QPixmap::fromImage(cached.image));
    }
    m_thumbnails = next;
}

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
        b->setIcon(icons::icon(icon, QColor(0x334155)));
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
    remove->setEnabled(m_editor.content().slides.size() > 1);

    auto *row = new SlideRow(index, buttons, [this, index] { m_editor.setCurrentSlide(index); });
    row->setObjectName(QStringLiteral("deckSlideRow%1").arg(index));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(6);
    auto *number = new QLabel(QString::number(index + 1));
    number->setFixedWidth(16);
    number->setAlignment(Qt::AlignRight | Qt::AlignTop);
    number->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: %2;")
                              .arg(current ? theme::accent().name() : theme::mutedText().name(), current ? "700" : "500"));
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("deckThumbnail"));
    picture->setFixedSize(kThumbnailSize + QSize(6, 6));
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("QLabel#deckThumbnail { border: %1px solid %2; border-radius: 6px; background: %3; }")
                               .arg(current ? 2 : 1)
                               .arg(current ? QStringLiteral("#8b5cf6") : theme::border().name(), theme::surface().name()));
    auto *stack = new QWidget;
    stack->setFixedSize(picture->size());
    picture->setParent(stack);
    buttons->setParent(stack);
    buttons->adjustSize();
    buttons->move(stack->width() - buttons->sizeHint().width() - 6, 6);
    buttons->raise();
    line->addWidget(number);
    line->addWidget(stack);
    line->addStretch();
    return row;
}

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
                                        "text-transform: uppercase; border: none; padding: 2px 0; }")
                             .arg(theme::accent().name()));
    connect(title, &QPushButton::clicked, this, [this, index] { editSection(index); });
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deckRemoveSection"));
    remove->setIcon(icons::icon(QStringLiteral("x"), theme::mutedText()));
    remove->setIconSize(QSize(12, 12));
    remove->setAutoRaise(true);
    remove->setToolTip(m_frame.tr(u"deck", u"removeSection"));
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
                             .arg(theme::isDark() ? QStringLiteral("#c4b5fd") : QStringLiteral("#6d28d9"),
                                  theme::isDark() ? QStringLiteral("#2e1065") : QStringLiteral("#ede9fe")));
    return badge;
}

int SlideList::dropIndex(const QPoint &pos) const
{
    const QPoint inBody = m_body->mapFrom(this, pos);
    int target = 0;
    for (int i = 0; i < m_rowWidgets.size(); ++i)
        if (inBody.y() > m_rowWidgets[i]->geometry().center().y())
            target = i;
    return target;
}

void SlideList::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kMimeType)))
        event->acceptProposedAction();
}

void SlideList::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kMimeType)))
        event->acceptProposedAction();
}

void SlideList::dropEvent(QDropEvent *event)
{
    bool ok = false;
    const int from = event->mimeData()->data(QString::fromLatin1(kMimeType)).toInt(&ok);
    if (!ok)
        return;
    event->acceptProposedAction();
    const int to = dropIndex(event->position().toPoint());
    if (from != to)
        QMetaObject::invokeMethod(this, [this, from, to] { m_slides.moveSlide(from, to); }, Qt::QueuedConnection);
}

} // namespace deck
