/*
 * Builds a form editor out of a palette of field types, a canvas with one card per field, and a
 * properties panel. User actions don't change the cards directly: clicks, drags and keys call the
 * store, whose changed signal runs refresh, and syncCards then brings the cards in line with the
 * form. Both kinds of drag go through DragSource, which reports global positions; insertionIndex
 * turns these into a gap between cards, for the drop line as well as for the drop itself. That
 * mapping relies on m_cards having the same order as the form's fields, so setFormId clears the
 * cards before it refreshes.
 */
#include "form_builder.h"

#include "field_properties.h"
#include "forms_ui_common.h"
#include "suite/forms/model/field_types.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace forms {

namespace {

// An unknown type gets the same icon as short_text, so a field with a type missing from this table
// still shows a picture. The table is built on the first call and shared afterwards.
QString typeIcon(const QString &type)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("short_text"), QStringLiteral("type")},       {QStringLiteral("long_text"), QStringLiteral("align-left")},
        {QStringLiteral("email"), QStringLiteral("mail")},            {QStringLiteral("number"), QStringLiteral("hash")},
        {QStringLiteral("date"), QStringLiteral("calendar")},         {QStringLiteral("time"), QStringLiteral("clock")},
        {QStringLiteral("radio"), QStringLiteral("circle-dot")},      {QStringLiteral("checkbox"), QStringLiteral("square-check")},
        {QStringLiteral("select"), QStringLiteral("list")},           {QStringLiteral("rating"), QStringLiteral("star")},
        {QStringLiteral("file"), QStringLiteral("upload")},           {QStringLiteral("scale"), QStringLiteral("sliders-horizontal")},
        {QStringLiteral("matrix"), QStringLiteral("grid-3x3")},       {QStringLiteral("ranking"), QStringLiteral("list-ordered")},
        {QStringLiteral("signature"), QStringLiteral("pen-tool")},    {QStringLiteral("section"), QStringLiteral("heading")},
    };
    return icons.value(type, QStringLiteral("type"));
}

// The key of a palette group in the translation table.
QString groupKey(const QString &group)
{
    // The lookup matches the group names exactly as paletteGroups returns them, accents included.
    // A group missing here is used as its own key, so a new group needs an entry unless its name
    // already is the key.
    static const QHash<QString, QString> keys = {
        {QStringLiteral("Texte"), QStringLiteral("text")},       {QStringLiteral("Date/Heure"), QStringLiteral("dateTime")},
        {QStringLiteral("Choix"), QStringLiteral("choice")},     {QStringLiteral("Spécial"), QStringLiteral("special")},
        {QStringLiteral("Avancé"), QStringLiteral("advanced")},  {QStringLiteral("Mise en page"), QStringLiteral("layout")},
    };
    return keys.value(group, group);
}

// Turns press, move and release on a widget into a drag the builder finishes: a ghost
// follows the pointer, and the release position says where it lands.
class DragSource : public QObject
{
public:
    // The source widget is the parent, so the filter is destroyed along with it and callers need
    // not keep the pointer. Leaving out clicked also changes how events pass: press and release
    // then go on to the widget.
    DragSource(QWidget *source, const QString &ghostText, std::function<void(QPoint)> moved, std::function<void(QPoint)> dropped,
               std::function<void()> clicked = {})
        : QObject(source), m_source(source), m_ghostText(ghostText), m_moved(std::move(moved)), m_dropped(std::move(dropped)),
          m_clicked(std::move(clicked))
    {
        source->installEventFilter(this);
    }

protected:
    // Press records the start, move creates the ghost once the pointer has gone far enough, and
    // release ends in either a drop or a click. The existence of m_ghost is what tells a drag from
    // a click. Returning true keeps the event from the source widget.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() != Qt::LeftButton)
                return false;
            // Global coordinates are used throughout because the pointer leaves the source during
            // a drag, and each callback maps the point into the widget it cares about.
            m_pressAt = e->globalPosition().toPoint();
            m_pressed = true;
            // With a click callback the press is swallowed, so a palette button doesn't run its
            // own press handling next to this one. Without one, as on a card's handle, the press
            // carries on as usual.
            return m_clicked != nullptr;
        }
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (!m_pressed)
                return false;
            const QPoint at = e->globalPosition().toPoint();
            // Small jitters must not turn a click into a drag. With a drag distance of 10, a move
            // by (6, 3) has length 9 and still counts as a click, while (6, 4) reaches 10 and
            // creates the ghost. Once the ghost exists the distance no longer matters, so moving
            // back to the start doesn't cancel the drag.
            if (!m_ghost && (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
                m_ghost = new QLabel(m_ghostText, m_source->window());
                m_ghost->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px; padding: 6px 12px; font-weight: 600;")
                                           .arg(frame::theme::step("fuchsia-500").name()));
                m_ghost->adjustSize();
                m_ghost->show();
            }
            if (m_ghost) {
                // The ghost is a child of the window, not of the source, so it can travel over the
                // palette and the canvas without being clipped. The offset keeps it to the lower
                // right of the pointer.
                m_ghost->move(m_source->window()->mapFromGlobal(at) + QPoint(12, 8));
                m_ghost->raise();
                m_moved(at);
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (!m_pressed)
                return false;
            // The pressed state and the ghost are both cleared before a callback runs, because the
            // callback changes the store and may set off a refresh. Deleting the ghost also nulls
            // the QPointer, which lets the next press start as a possible click again.
            m_pressed = false;
            if (m_ghost) {
                delete m_ghost;
                m_dropped(e->globalPosition().toPoint());
            } else if (m_clicked) {
                m_clicked();
            }
            return m_clicked != nullptr;
        }
        default:
            return false;
        }
    }

private:
    QWidget *m_source;
    QString m_ghostText;
    std::function<void(QPoint)> m_moved, m_dropped;
    std::function<void()> m_clicked;
    QPoint m_pressAt;
    bool m_pressed = false;
    // A QPointer because the window owns the label: if the window destroys it, this turns null
    // instead of dangling.
    QPointer<QLabel> m_ghost;
};

} // namespace

FieldCard::FieldCard(const QString &fieldId, QWidget *parent) : QFrame(parent), m_fieldId(fieldId)
{
    // buildCard uses this name as a style sheet selector for the selection border, so the two must
    // stay in step.
    setObjectName(QStringLiteral("card_") + fieldId);
}

FormBuilder::FormBuilder(FormsStore &store, const frame::Translator &tr, QWidget *parent) : QWidget(parent), m_store(store), m_tr(tr)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_palette = buildPalette();
    layout->addWidget(m_palette);

    m_canvasScroll = new QScrollArea;
    m_canvasScroll->setObjectName(QStringLiteral("builderCanvas"));
    m_canvasScroll->setWidgetResizable(true);
    m_canvasScroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("canvasPage"));
    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(32, 28, 32, 40);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setMaximumWidth(720);
    auto *column = new QVBoxLayout(m_canvas);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *head = new QFrame;
    head->setObjectName(QStringLiteral("canvasHead"));
    head->setProperty("role", "card");
    auto *headLayout = new QVBoxLayout(head);
    headLayout->setContentsMargins(24, 20, 24, 20);
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("formTitle"));
    m_title->setPlaceholderText(text(m_tr, u"formTitlePlaceholder"));
    m_title->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 700; border: none; background: transparent;"));
    m_description = new QLineEdit;
    m_description->setObjectName(QStringLiteral("formDescription"));
    m_description->setPlaceholderText(text(m_tr, u"formDescriptionPlaceholder"));
    m_description->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    headLayout->addWidget(m_title);
    headLayout->addWidget(m_description);
    column->addWidget(head);
    // textEdited fires for user input but not for setText, so when refresh fills the line nothing
    // is written back to the store.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &t) { m_store.typeIntoForm(m_formId, [&t](Form &f) { f.title = t; }); });
    connect(m_description, &QLineEdit::textEdited, this,
            [this](const QString &t) { m_store.typeIntoForm(m_formId, [&t](Form &f) { f.description = t; }); });

    // The texts are escaped because the label is rich text. Passing both to one arg() call also
    // means that a %2 inside the first text would not be replaced by the second.
    m_empty = new QLabel(QStringLiteral("<div style='font-size:16px;font-weight:600'>%1</div><div>%2</div>")
                             .arg(text(m_tr, u"emptyForm").toHtmlEscaped(), text(m_tr, u"emptyFormHint").toHtmlEscaped()));
    m_empty->setObjectName(QStringLiteral("emptyCanvas"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(180);
    m_empty->setStyleSheet(QStringLiteral("border: 2px dashed %1; border-radius: 14px; color: %2;").arg(frame::theme::border().name(), frame::theme::mutedText().name()));
    column->addWidget(m_empty);
    // The cards have a layout of their own, apart from the head and the empty hint, so that a
    // layout index equals an index in m_cards. syncCards depends on this; adding anything else
    // here would shift the positions.
    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setSpacing(10);
    column->addLayout(m_cardsLayout);
    column->addStretch(1);
    // The drop line is a child of the canvas but in no layout, so showDropLine can place it freely
    // and the cards don't move when it appears.
    m_dropLine = new QFrame(m_canvas);
    m_dropLine->setFixedHeight(3);
    m_dropLine->setStyleSheet(QStringLiteral("background: %1; border-radius: 1px;").arg(frame::theme::step("fuchsia-500").name()));
    m_dropLine->hide();
    // The canvas takes three of five shares of the width until it reaches its maximum of 720; the
    // equal stretches on both sides keep it centred.
    pageLayout->addStretch(1);
    pageLayout->addWidget(m_canvas, 3);
    pageLayout->addStretch(1);
    m_canvasScroll->setWidget(page);
    layout->addWidget(m_canvasScroll, 1);

    // The panel shows and hides itself with the selection; its host follows the width.
    m_propertiesHost = new QWidget;
    auto *host = new QHBoxLayout(m_propertiesHost);
    host->setContentsMargins(0, 0, 0, 0);
    m_properties = new FieldProperties(store, tr);
    host->addWidget(m_properties);
    layout->addWidget(m_propertiesHost);
    connect(&store, &frame::PersistedStoreBase::changed, this, &FormBuilder::refresh);
}

QWidget *FormBuilder::buildPalette()
{
    auto *palette = new QScrollArea;
    palette->setObjectName(QStringLiteral("palette"));
    palette->setFixedWidth(224);
    palette->setWidgetResizable(true);
    palette->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("paletteInner"));
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(14, 16, 14, 16);
    layout->setSpacing(4);
    layout->addWidget(headingLabel(text(m_tr, u"addField"), 14));
    for (const QString &group : paletteGroups()) {
        layout->addSpacing(8);
        auto *caption = mutedLabel(textOf(m_tr, u"groups", groupKey(group)).toUpper());
        caption->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: 700; letter-spacing: 1px;"));
        layout->addWidget(caption);
        // Types are scanned once per group, so entries keep the order of fieldTypes within their
        // group. A type whose group isn't in paletteGroups gets no entry.
        for (const FieldType &t : fieldTypes()) {
            if (t.group != group)
                continue;
            const QString label = textOf(m_tr, u"types", t.type);
            auto *entry = new QPushButton(label);
            entry->setObjectName(QStringLiteral("palette_") + t.type);
            entry->setIcon(frame::icons::icon(typeIcon(t.type), frame::theme::step("fuchsia-500")));
            entry->setStyleSheet(QStringLiteral("text-align: left; padding: 7px 10px;"));
            entry->setCursor(Qt::OpenHandCursor);
            // The callbacks outlive this loop, so they capture their own copy of the type rather
            // than the loop reference.
            const QString type = t.type;
            new DragSource(
                entry, label, [this](QPoint at) { showDropLine(at); }, [this, type](QPoint at) { dropType(type, at); },
                [this, type] {
                    // A click names no preceding field, unlike a drop, and does nothing when the
                    // store has no form under the current id.
                    if (m_store.form(m_formId))
                        m_store.createField(m_formId, type);
                });
            m_paletteEntries.insert(t.type, entry);
            layout->addWidget(entry);
        }
    }
    layout->addStretch(1);
    palette->setWidget(inner);
    return palette;
}

void FormBuilder::setNarrow(bool narrow)
{
    // Hiding the host instead of the panel leaves the panel's own visibility alone, so returning
    // to the wide layout doesn't force open a panel that had hidden itself.
    m_palette->setVisible(!narrow);
    m_propertiesHost->setVisible(!narrow);
}

// Gives a null pointer for a type without a palette entry.
QWidget *FormBuilder::paletteEntry(const QString &type) const { return m_paletteEntries.value(type); }

void FormBuilder::setFormId(const QString &formId)
{
    m_formId = formId;
    // Cards are matched by field id and signature, not by form, so those of the previous form are
    // dropped here. The list must be cleared as well, since syncCards would otherwise read deleted
    // cards.
    qDeleteAll(m_cards);
    m_cards.clear();
    m_properties->setFormId(formId);
    refresh();
}

void FormBuilder::refresh()
{
    const Form *form = m_store.form(m_formId);
    if (!form)
        return;
    // A line with focus is left alone, because setText would move the cursor while the user types.
    // Comparing first avoids resetting a text that is already right.
    if (!m_title->hasFocus() && m_title->text() != form->title)
        m_title->setText(form->title);
    if (!m_description->hasFocus() && m_description->text() != form->description) {
        m_description->setText(form->description);
        // setText leaves the cursor at the end, which would scroll a long description so that its
        // beginning is out of view.
        m_description->setCursorPosition(0);
    }
    syncCards(*form);
}

namespace {

// What a card shows; a card is rebuilt only when this changes.
QString cardSignature(const FormField &field, bool selected)
{
    // A required short_text field labelled Name with two conditions, selected, gives
    // "short_text|Name|121". Anything new that buildCard draws from the field must be added here,
    // or kept cards will go on showing the old value.
    return field.type + QLatin1Char('|') + field.label + QLatin1Char('|') + QString::number(field.required)
         + QString::number(field.conditions.size()) + QString::number(selected);
}

} // namespace

void FormBuilder::syncCards(const Form &form)
{
    // Cards are kept between changes: a reorder only moves them, an edit rebuilds one.
    const QString selected = m_store.state().selectedFieldId;
    QHash<QString, FieldCard *> kept;
    for (FieldCard *card : std::as_const(m_cards))
        kept.insert(card->fieldId(), card);
    QList<FieldCard *> cards;
    cards.reserve(form.fields.size());
    for (const FormField &field : form.fields) {
        const QString signature = cardSignature(field, field.id == selected);
        // take removes the card from kept, so whatever is left after the loop belongs to fields
        // the form no longer has and is deleted below.
        FieldCard *card = kept.take(field.id);
        if (card && card->signature() != signature) {
            delete card;
            card = nullptr;
        }
        if (!card) {
            card = buildCard(field, field.id == selected);
            card->setSignature(signature);
        }
        cards.append(card);
    }
    qDeleteAll(kept);
    m_cards = cards;
    // After step i, positions 0 to i are final. Going from A B C to C A B, step 0 moves C to the
    // front and the other two already match, so one move is enough. New cards aren't in the layout
    // yet; for them removeWidget does nothing, and insertWidget also gives them the canvas as
    // parent.
    for (int i = 0; i < m_cards.size(); ++i) {
        QLayoutItem *item = m_cardsLayout->itemAt(i);
        if (item && item->widget() == m_cards[i])
            continue;
        m_cardsLayout->removeWidget(m_cards[i]);
        m_cardsLayout->insertWidget(i, m_cards[i]);
    }
    m_empty->setVisible(form.fields.isEmpty());
}

FieldCard *FormBuilder::buildCard(const FormField &field, bool isSelected)
{
    auto *card = new FieldCard(field.id);
    card->setProperty("role", "card");
    // The card needs keyboard focus for Alt+Up and Alt+Down to reach eventFilter; StrongFocus
    // grants it by click and by Tab.
    card->setFocusPolicy(Qt::StrongFocus);
    if (isSelected)
        card->setStyleSheet(QStringLiteral("#%1 { border: 2px solid %2; }").arg(card->objectName(), frame::theme::step("fuchsia-500").name()));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(10, 12, 12, 12);
    row->setSpacing(10);
    auto *handle = new QLabel;
    handle->setObjectName(QStringLiteral("handle"));
    handle->setPixmap(frame::icons::pixmap(QStringLiteral("grip-vertical"), 18, frame::theme::mutedText()));
    handle->setCursor(Qt::OpenHandCursor);
    handle->setToolTip(text(m_tr, u"dragHandle"));
    card->setHandle(handle);
    // The lambdas below run long after this call, so they hold a copy of the id and not the
    // reference to the field.
    const QString id = field.id;
    new DragSource(handle, field.label, [this](QPoint at) { showDropLine(at); }, [this, id](QPoint at) { dropCard(id, at); });
    row->addWidget(handle);
    auto *typeBadge = new QLabel;
    typeBadge->setFixedSize(34, 34);
    typeBadge->setAlignment(Qt::AlignCenter);
    typeBadge->setPixmap(frame::icons::pixmap(typeIcon(field.type), 18, frame::theme::step("fuchsia-500")));
    typeBadge->setStyleSheet(QStringLiteral("background: %1; border-radius: 9px;").arg(frame::theme::isDark() ? QStringLiteral("#3b0a45") : QStringLiteral("#fdf4ff")));
    row->addWidget(typeBadge);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *label = new QLabel(field.label.toHtmlEscaped()
                             + (field.required && !field.isSection() ? QStringLiteral(" <span style='color:#ef4444'>*</span>") : QString()));
    label->setObjectName(QStringLiteral("cardLabel"));
    label->setStyleSheet(field.isSection() ? QStringLiteral("font-size: 16px; font-weight: 700;") : QStringLiteral("font-weight: 600;"));
    texts->addWidget(label);
    // A section shows its label alone, larger and without the required mark, the type name or the
    // conditional badge.
    if (!field.isSection()) {
        auto *meta = new QHBoxLayout;
        meta->setSpacing(6);
        // The lookup can yield null for a type that isn't in the table; the raw type string is
        // shown then.
        const FieldType *t = fieldType(field.type);
        meta->addWidget(mutedLabel(t ? textOf(m_tr, u"types", t->type) : field.type));
        if (!field.conditions.isEmpty()) {
            auto *badge = new QLabel(text(m_tr, u"conditional"));
            badge->setStyleSheet(QStringLiteral("background: #fef3c7; color: #92400e; border-radius: 6px; padding: 1px 6px; font-size: 11px;"));
            meta->addWidget(badge);
        }
        meta->addStretch(1);
        texts->addLayout(meta);
    }
    row->addLayout(texts, 1);
    auto *edit = iconButton(QStringLiteral("pencil"), text(m_tr, u"edit"), QStringLiteral("editField"));
    auto *remove = iconButton(QStringLiteral("trash-2"), text(m_tr, u"delete"), QStringLiteral("deleteField"));
    row->addWidget(edit);
    row->addWidget(remove);
    connect(edit, &QPushButton::clicked, this, [this, id] { m_store.selectField(id); });
    connect(remove, &QPushButton::clicked, this, [this, id] { m_store.deleteField(m_formId, id); });
    card->installEventFilter(this);
    return card;
}

bool FormBuilder::eventFilter(QObject *watched, QEvent *event)
{
    auto *card = qobject_cast<FieldCard *>(watched);
    if (!card)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A click selects the card, or clears the selection when it was selected.
        const bool selected = m_store.state().selectedFieldId == card->fieldId();
        m_store.selectField(selected ? QString() : card->fieldId());
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The modifiers must be exactly Alt. Plain arrows, or Alt together with Shift, fall
        // through to the default handling.
        if (key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveCard(card->fieldId(), key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns a gap number from 0, before the first card, to the card count, after the last. The
// middle of a card decides: with cards 60 high at 100 and 170, y = 120 gives 0, 150 gives 1 and
// 210 gives 2. Only the height counts, and an empty canvas gives 0. The position must be in canvas
// coordinates, as the card geometries are.
int FormBuilder::insertionIndex(QPoint canvasPos) const
{
    for (int i = 0; i < m_cards.size(); ++i) {
        const QRect r = m_cards[i]->geometry();
        if (canvasPos.y() < r.center().y())
            return i;
    }
    return int(m_cards.size());
}

void FormBuilder::showDropLine(QPoint globalPos)
{
    const QPoint at = m_canvas->mapFromGlobal(globalPos);
    // The line still shows a little outside the canvas, and up to 200 below it, so that aiming
    // past the last card works.
    if (!m_canvas->rect().adjusted(-40, -40, 40, 200).contains(at)) {
        m_dropLine->hide();
        return;
    }
    const int index = insertionIndex(at);
    // The line sits inside the spacing of 10 between cards: for a card whose top is 170 it is
    // drawn at 164. Past the last card it goes just below that one, and on an empty canvas at the
    // top of the hint.
    int y = m_cards.isEmpty() ? m_empty->geometry().top() : index < m_cards.size() ? m_cards[index]->geometry().top() - 6
                                                                                  : m_cards.last()->geometry().bottom() + 4;
    m_dropLine->setGeometry(0, std::max(0, y), m_canvas->width(), 3);
    m_dropLine->show();
    // Cards built after the line stack above it, so it has to be raised to stay visible.
    m_dropLine->raise();
}

void FormBuilder::dropType(const QString &type, QPoint globalPos)
{
    // Hidden before the checks, so a drop that is refused leaves no line behind.
    m_dropLine->hide();
    const Form *form = m_store.form(m_formId);
    const QPoint at = m_canvasScroll->viewport()->mapFromGlobal(globalPos);
    // A release outside the visible canvas, for example back over the palette, cancels the drop
    // and creates nothing.
    if (!form || !m_canvasScroll->viewport()->rect().contains(at))
        return;
    const int index = insertionIndex(m_canvas->mapFromGlobal(globalPos));
    // Inserting at the top goes after nothing: add at the end, then move it first.
    if (index == 0 && !form->fields.isEmpty()) {
        const FormField added = m_store.createField(m_formId, type);
        QStringList ids{added.id};
        for (const FormField &f : form->fields)
            if (f.id != added.id)
                ids.append(f.id);
        m_store.reorderFields(m_formId, ids);
        return;
    }
    // Index 0 gets here only when the form has no fields. Otherwise the new field follows the one
    // above the gap: index 2 means after fields[1]. This needs one card per field, as syncCards
    // leaves them.
    m_store.createField(m_formId, type, index > 0 ? form->fields[index - 1].id : QString());
}

void FormBuilder::dropCard(const QString &fieldId, QPoint globalPos)
{
    m_dropLine->hide();
    const Form *form = m_store.form(m_formId);
    if (!form)
        return;
    // The release is judged by height alone, so letting go far above or below the cards puts the
    // card first or last.
    int index = insertionIndex(m_canvas->mapFromGlobal(globalPos));
    QStringList ids;
    for (const FormField &f : form->fields)
        ids.append(f.id);
    const int from = int(ids.indexOf(fieldId));
    if (from < 0)
        return;
    ids.removeAt(from);
    // The gap was counted with the dragged card still in place, so removing it shifts later gaps
    // down by one. In A B C D, dragging A to gap 2 becomes index 1 and gives B A C D; dragging D
    // to gap 1 needs no shift and gives A D B C.
    if (index > from)
        --index;
    ids.insert(std::clamp(index, 0, int(ids.size())), fieldId);
    m_store.reorderFields(m_formId, ids);
}

void FormBuilder::moveCard(const QString &fieldId, int delta)
{
    const Form *form = m_store.form(m_formId);
    if (!form)
        return;
    QStringList ids;
    for (const FormField &f : form->fields)
        ids.append(f.id);
    const int from = int(ids.indexOf(fieldId));
    const int to = from + delta;
    // A missing id has to be tested through from: it yields -1, and a delta of 1 would make to a
    // valid 0. At either end of the list the move is dropped, without wrapping round.
    if (from < 0 || to < 0 || to >= ids.size())
        return;
    ids.move(from, to);
    m_store.reorderFields(m_formId, ids);
    // Focus is set on the moved card so that repeated key presses keep moving the same one. It is
    // looked up by id because a refresh assigns m_cards anew.
    for (FieldCard *card : m_cards)
        if (card->fieldId() == fieldId)
            card->setFocus();
}

} // namespace forms
