/*
 * Builds the widget with which a person answers one question and turns each change in it into an
 * Answer passed to onChange. makeFieldInput picks the widget by the field's type string: simple Qt
 * edits are wired on the spot, larger inputs come from the builder functions before it, and
 * ratings and signatures use the two hand-painted widgets. Signals are connected after a widget
 * has its starting contents, so building one reports nothing. What must be remembered between
 * clicks, such as ticked labels or matrix choices, sits in shared pointers held by the handlers.
 * The handlers copy onChange, since they run long after the builder has returned.
 */
#include "field_inputs.h"

#include "forms_ui_common.h"
#include "suite/frame/ui/theme/theme.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <cmath>

namespace forms {

// A count of zero or less still gives one star, so the clamp in setValue has a valid range.
StarRating::StarRating(int count, QColor lit, QWidget *parent) : QWidget(parent), m_count(std::max(1, count)), m_lit(std::move(lit))
{
    // Without tracking, move events arrive only while a button is held, and hovering would not
    // light the stars.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // A stretched widget would have blank space on the right that starAt still counts as the last
    // star.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StarRating::setValue(int value)
{
    // With five stars, 9 becomes 5 and -2 becomes 0. No signal is emitted here: setting the value
    // from code reports no answer, while mousePressEvent emits after calling this.
    m_value = std::clamp(value, 0, m_count);
    update();
}

// Each star takes a column of 38 px, so five stars ask for 190 by 36. starCentre and starAt use
// the same 38 and must change together with it.
QSize StarRating::sizeHint() const { return {m_count * 38, 36}; }

QPoint StarRating::starCentre(int n) const { return {(n - 1) * 38 + 18, 18}; }

// Height is ignored. The integer division makes x = 37 star 1 and x = 38 star 2; the centre of
// star 3, 94, gives 94 / 38 + 1 = 3. Left of the widget is 0, no star, and anything past the last
// column is the last star.
int StarRating::starAt(QPoint pos) const { return pos.x() < 0 ? 0 : std::min(m_count, pos.x() / 38 + 1); }

void StarRating::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A hover count above 0 wins over the value, so the row previews the star under the pointer.
    const int shown = m_hover > 0 ? m_hover : m_value;
    for (int n = 1; n <= m_count; ++n) {
        QPainterPath star;
        const QPointF c = starCentre(n);
        // Ten corners, 36 degrees apart, alternate between tips at radius 15 and notches at 6.5.
        // Taking off a quarter turn puts corner 0 straight above the centre, because y grows
        // downwards.
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 6.5 : 15;
            const double a = M_PI / 5 * i - M_PI / 2;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        const bool on = n <= shown;
        p.setPen(QPen(on ? m_lit : QColor(0xcb, 0xd5, 0xe1), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(on ? m_lit : Qt::transparent);
        p.drawPath(star);
    }
}

void StarRating::mouseMoveEvent(QMouseEvent *event)
{
    m_hover = starAt(event->position().toPoint());
    update();
}

void StarRating::mousePressEvent(QMouseEvent *event)
{
    const int n = starAt(event->position().toPoint());
    if (n < 1)
        return;
    // With a value of 3, a click on star 3 gives 0 and a click on star 4 gives 4. The value is set
    // before the signal, so a listener that calls value() reads the new one.
    setValue(n == m_value ? 0 : n);
    Q_EMIT valueChanged(m_value);
}

void StarRating::leaveEvent(QEvent *)
{
    // With the hover count gone, paintEvent falls back to the chosen value; otherwise the preview
    // would stay lit.
    m_hover = 0;
    update();
}

// Strokes are kept in m_image, apart from the widget, so repainting cannot lose them and dataUrl
// can save them without the frame or the hint.
SignaturePad::SignaturePad(QString hint, QWidget *parent)
    : QWidget(parent), m_hint(std::move(hint)), m_image(600, 150, QImage::Format_ARGB32_Premultiplied)
{
    // A new QImage has undefined pixels and must be filled before it is first painted.
    m_image.fill(Qt::transparent);
    setFixedSize(600, 150);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

// Emits nothing, so the caller has to report the emptied answer, as the bin button in
// makeFieldInput does.
void SignaturePad::clear()
{
    m_image.fill(Qt::transparent);
    m_empty = true;
    update();
}

// Encodes the image in memory. The ground stays transparent, because the white fill is painted on
// the widget alone. An untouched pad also gives a PNG, so isEmpty is the way to tell whether
// anything was drawn.
QString SignaturePad::dataUrl() const
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    m_image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QPointF SignaturePad::toSurface(QPointF pos) const
{
    // Maps widget pixels to image pixels. At the fixed size both measure 600 by 150 and nothing
    // changes; on a widget 300 wide, x = 100 would become 200. The max keeps a zero width or
    // height out of the division.
    return {pos.x() * m_image.width() / std::max(1, width()), pos.y() * m_image.height() / std::max(1, height())};
}

void SignaturePad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xcb, 0xd5, 0xe1), 1.5, Qt::DashLine));
    p.setBrush(Qt::white);
    // Pulled in by 1 px so that the edge of the widget does not cut the pen line.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
    p.drawImage(rect(), m_image);
    if (m_empty) {
        p.setPen(QColor(0x94, 0xa3, 0xb8));
        p.drawText(rect(), Qt::AlignCenter, m_hint);
    }
}

void SignaturePad::mousePressEvent(QMouseEvent *event)
{
    // A press marks just the starting point. Ink comes with the first move, so a click without
    // movement leaves an empty pad empty.
    m_drawing = true;
    m_last = toSurface(event->position());
}

void SignaturePad::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drawing)
        return;
    const QPointF next = toSurface(event->position());
    // Each move draws one segment into the image, not onto the widget; update() then has
    // paintEvent show it. Round caps hide the joints between segments.
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1e, 0x29, 0x3b), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(m_last, next);
    m_last = next;
    m_empty = false;
    update();
}

void SignaturePad::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_drawing)
        return;
    m_drawing = false;
    // Sent once per stroke and not per segment, so the PNG is encoded at release instead of at
    // every move.
    if (!m_empty)
        Q_EMIT strokeFinished();
}

namespace {

using OnChange = std::function<void(const Answer &)>;

// Stacks one button per option. The answer carries labels, not option ids: one text for radios, a
// list for checkboxes.
QWidget *choiceButtons(const FormField &field, bool multiple, const OnChange &onChange)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Shared by the handlers of all the buttons, which also keep it alive after this function
    // returns.
    auto ticked = std::make_shared<QStringList>();
    auto *group = new QButtonGroup(box);
    group->setExclusive(!multiple);
    for (const FieldOption &option : field.options) {
        QAbstractButton *button = multiple ? static_cast<QAbstractButton *>(new QCheckBox(option.label))
                                           : static_cast<QAbstractButton *>(new QRadioButton(option.label));
        button->setObjectName(QStringLiteral("option"));
        button->setProperty("role", "choice");
        group->addButton(button);
        layout->addWidget(button);
        const QString label = option.label;
        QObject::connect(button, &QAbstractButton::toggled, box, [=](bool on) {
            // Going from A to B toggles both buttons, A off and B on. Passing on just the "on"
            // gives one answer per click.
            if (!multiple) {
                if (on)
                    onChange(Answer::of(label));
                return;
            }
            // Ticked labels keep the order in which they were ticked.
            ticked->removeAll(label);
            // Ticking B and then A gives B, A; unticking B leaves A; ticking it again gives A, B.
            if (on)
                ticked->append(label);
            onChange(Answer::ofList(*ticked));
        });
    }
    return box;
}

// Makes a row of number buttons. A second click on the chosen number takes the answer back, which
// an exclusive group would not allow, so the handler unchecks the other buttons itself.
QWidget *scaleButtons(const FormField &field, const FillerLook &look, const OnChange &onChange)
{
    auto *box = new QWidget;
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    auto *group = new QButtonGroup(box);
    group->setExclusive(false);
    // Fractions are cut off, and a maximum below the minimum is raised to it: 1 to 5 gives five
    // buttons, 4 to 2 gives the single button 4. The loop stops after 100 buttons, so 0 to 500
    // ends at 99.
    const int from = int(field.scaleMin), to = std::max(from, int(field.scaleMax));
    for (int n = from; n <= to && n - from < 100; ++n) {
        auto *b = new QPushButton(QString::number(n));
        b->setCheckable(true);
        b->setObjectName(QStringLiteral("scale%1").arg(n));
        b->setFixedSize(44, 40);
        // The theme is read while building, so the buttons keep these colours until the input is
        // built again.
        const bool dark = frame::theme::isDark();
        b->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %2; border-radius: 10px; background: %3; color: %4; font-weight: 600; }"
                                        "QPushButton:checked { background: %1; color: white; border-color: %1; }")
                             .arg(look.primary.name(), dark ? QStringLiteral("#475569") : QStringLiteral("#cbd5e1"),
                                  dark ? QStringLiteral("#0f172a") : QStringLiteral("white"), dark ? QStringLiteral("#e2e8f0") : QStringLiteral("#0f172a")));
        group->addButton(b, n);
        row->addWidget(b);
    }
    row->addStretch(1);
    outer->addLayout(row);
    QObject::connect(group, &QButtonGroup::idClicked, box, [group, onChange](int id) {
        // The button has already switched when idClicked arrives. On a scale of 1 to 5, a click on
        // 4 reports "4" and a second click an empty text. Unchecking the others by code does not
        // emit idClicked, so the handler is not entered again.
        const bool on = group->button(id)->isChecked();
        for (QAbstractButton *b : group->buttons())
            if (b != group->button(id))
                b->setChecked(false);
        onChange(Answer::of(on ? QString::number(id) : QString()));
    });
    // One caption is enough for the row; the missing one becomes an empty label, and the stretch
    // keeps the other at its own end.
    if (field.scaleMinLabel || field.scaleMaxLabel) {
        auto *captions = new QHBoxLayout;
        captions->addWidget(mutedLabel(field.scaleMinLabel.value_or(QString())));
        captions->addStretch(1);
        captions->addWidget(mutedLabel(field.scaleMaxLabel.value_or(QString())));
        outer->addLayout(captions);
    }
    return box;
}

// Makes a table with the options as columns and one choice per row. The answer is a JSON object as
// text, from row id to column label, such as {"r1":"Good","r2":"Bad"}.
QWidget *matrixGrid(const FormField &field, const OnChange &onChange)
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    // Grid row 0 and column 0 hold the headings, so cell (r, c) sits at (r + 1, c + 1).
    for (int c = 0; c < field.options.size(); ++c) {
        auto *head = mutedLabel(field.options[c].label);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, c + 1);
    }
    // One object serves all rows, so a click in one row reports the choices made in the others
    // too.
    auto chosen = std::make_shared<QJsonObject>();
    for (int r = 0; r < field.matrixRows.size(); ++r) {
        const MatrixRow row = field.matrixRows[r];
        grid->addWidget(new QLabel(row.label), r + 1, 0);
        // Each row needs its own group: ungrouped radio buttons under one parent would exclude
        // each other across the whole table. It is not exclusive, so that a second click can clear
        // the row.
        auto *group = new QButtonGroup(box);
        group->setExclusive(false);
        for (int c = 0; c < field.options.size(); ++c) {
            auto *cell = new QRadioButton;
            cell->setObjectName(QStringLiteral("cell_%1_%2").arg(r).arg(c));
            group->addButton(cell, c);
            grid->addWidget(cell, r + 1, c + 1, Qt::AlignCenter);
        }
        const QStringList columns = [&] {
            QStringList l;
            for (const FieldOption &o : field.options)
                l.append(o.label);
            return l;
        }();
        QObject::connect(group, &QButtonGroup::idClicked, box, [=](int id) {
            const bool on = group->button(id)->isChecked();
            for (QAbstractButton *b : group->buttons())
                if (b != group->button(id))
                    b->setChecked(false);
            // A cleared row is taken out rather than stored empty, so the object lists answered
            // rows only.
            if (on)
                chosen->insert(row.id, columns[id]);
            else
                chosen->remove(row.id);
            onChange(Answer::of(QString::fromUtf8(QJsonDocument(*chosen).toJson(QJsonDocument::Compact))));
        });
    }
    return box;
}

// Shows the options as a list to drag into order. UserRole keeps each plain label, while the
// visible text also carries the position; the answer is a JSON array of the plain labels from top
// to bottom.
QWidget *rankingList(const FormField &field, const frame::Translator &tr, const OnChange &onChange)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("ranking"));
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setSpacing(3);
    list->setStyleSheet(QStringLiteral("QListWidget { border: none; background: transparent; }"
                                       "QListWidget::item { border: 1px solid #e2e8f0; border-radius: 8px; padding: 8px; background: white; color: #0f172a; }"));
    for (const FieldOption &o : field.options)
        list->addItem(o.label);
    // Allows 44 px per option plus 8, so three options give 140.
    list->setFixedHeight(int(field.options.size()) * 44 + 8);
    const auto renumber = [list] {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            item->setText(QStringLiteral("%1.  %2").arg(i + 1).arg(item->data(Qt::UserRole).toString()));
        }
    };
    // The labels must be stored before the first renumber, which builds the visible texts from
    // them.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setData(Qt::UserRole, field.options[i].label);
    renumber();
    // With A, B, C, dragging C to the top reports ["C","A","B"]. Renumbering changes texts and
    // moves no rows, so it does not set off this handler again. Until a row is moved nothing is
    // reported.
    QObject::connect(list->model(), &QAbstractItemModel::rowsMoved, list, [list, renumber, onChange] {
        renumber();
        QJsonArray order;
        for (int i = 0; i < list->count(); ++i)
            order.append(list->item(i)->data(Qt::UserRole).toString());
        onChange(Answer::of(QString::fromUtf8(QJsonDocument(order).toJson(QJsonDocument::Compact))));
    });
    layout->addWidget(list);
    layout->addWidget(mutedLabel(text(tr, u"dragToReorder")));
    return box;
}

// Reports the names of the picked files, joined by a comma and a space; the answer holds neither
// their paths nor their contents.
QWidget *filePicker(const FormField &field, const frame::Translator &tr, const OnChange &onChange)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *choose = new QPushButton(text(tr, u"chooseFile"));
    choose->setObjectName(QStringLiteral("chooseFile"));
    auto *names = mutedLabel(text(tr, u"noFileChosen"));
    row->addWidget(choose);
    row->addWidget(names, 1);
    const QString accept = field.accept.value_or(QString());
    const bool multiple = field.multiple.value_or(false);
    QObject::connect(choose, &QPushButton::clicked, box, [=] {
        QString filter;
        if (!accept.isEmpty())
            filter = QStringLiteral("(%1)").arg(acceptPatterns(accept).join(QLatin1Char(' ')));
        const QStringList paths = multiple ? QFileDialog::getOpenFileNames(box, QString(), QString(), filter)
                                           : QStringList{QFileDialog::getOpenFileName(box, QString(), QString(), filter)};
        QStringList chosen;
        // A cancelled getOpenFileName returns an empty string, which would otherwise count as one
        // file with a blank name.
        for (const QString &p : paths)
            if (!p.isEmpty())
                chosen.append(QFileInfo(p).fileName());
        names->setText(chosen.isEmpty() ? text(tr, u"noFileChosen") : chosen.join(QStringLiteral(", ")));
        onChange(Answer::of(chosen.join(QStringLiteral(", "))));
    });
    return box;
}

} // namespace

// Returns a new widget without a parent, which the caller has to place or delete. An unmatched
// type gets a blank widget, so the result is never null. No earlier answer can be passed in, so
// each input starts unanswered.
QWidget *makeFieldInput(const FormField &field, const FillerLook &look, const frame::Translator &tr, const OnChange &onChange)
{
    const QString &type = field.type;
    const QString placeholder = field.placeholder.value_or(QString());
    if (type == QLatin1String("short_text") || type == QLatin1String("email")) {
        auto *edit = new QLineEdit;
        edit->setPlaceholderText(placeholder);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [onChange](const QString &t) { onChange(Answer::of(t)); });
        return edit;
    }
    if (type == QLatin1String("long_text")) {
        auto *edit = new QPlainTextEdit;
        edit->setPlaceholderText(placeholder);
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 20);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, onChange] { onChange(Answer::of(edit->toPlainText())); });
        return edit;
    }
    if (type == QLatin1String("number")) {
        // A line edit keeps "no answer" distinct from 0; the validator holds the bounds.
        auto *edit = new QLineEdit;
        edit->setPlaceholderText(placeholder);
        auto *validator = new QDoubleValidator(edit);
        // A missing bound becomes plus or minus 1e15. The C locale set below makes the dot the
        // decimal sign whatever the system language.
        validator->setBottom(field.min.value_or(-1e15));
        validator->setTop(field.max.value_or(1e15));
        validator->setLocale(QLocale::c());
        edit->setValidator(validator);
        QObject::connect(edit, &QLineEdit::textChanged, edit, [onChange](const QString &t) { onChange(Answer::of(t)); });
        return edit;
    }
    if (type == QLatin1String("date")) {
        auto *edit = new QLineEdit;
        edit->setPlaceholderText(QStringLiteral("AAAA-MM-JJ"));
        edit->setInputMask(QStringLiteral("0000-00-00;_"));
        QObject::connect(edit, &QLineEdit::textChanged, edit, [onChange](const QString &t) {
            // The mask admits digits but cannot tell month 13 from month 12, so the text is parsed
            // as well. Until the entry is a complete, existing date the answer is empty, and
            // changing a finished one withdraws it in the same way.
            onChange(Answer::of(QDate::fromString(t, Qt::ISODate).isValid() ? t : QString()));
        });
        return edit;
    }
    if (type == QLatin1String("time")) {
        auto *edit = new QLineEdit;
        edit->setInputMask(QStringLiteral("00:00;_"));
        QObject::connect(edit, &QLineEdit::textChanged, edit, [onChange](const QString &t) {
            // 25:10 fits the mask but is no time of day, so it reports an empty answer.
            onChange(Answer::of(QTime::fromString(t, QStringLiteral("HH:mm")).isValid() ? t : QString()));
        });
        return edit;
    }
    if (type == QLatin1String("select")) {
        auto *combo = new QComboBox;
        // Entry 0 is the prompt, so going back to it reports an empty answer.
        combo->addItem(placeholder.isEmpty() ? text(tr, u"selectPlaceholder") : placeholder);
        for (const FieldOption &o : field.options)
            combo->addItem(o.label);
        // Connected after filling, because the first item added moves the index from -1 to 0 and
        // would set off the handler.
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo, onChange](int i) {
            onChange(Answer::of(i > 0 ? combo->itemText(i) : QString()));
        });
        return combo;
    }
    if (type == QLatin1String("radio") || type == QLatin1String("checkbox"))
        return choiceButtons(field, type == QLatin1String("checkbox"), onChange);
    if (type == QLatin1String("rating")) {
        auto *stars = new StarRating(field.stars(), look.primary);
        stars->setObjectName(QStringLiteral("stars"));
        QObject::connect(stars, &StarRating::valueChanged, stars, [onChange](int v) { onChange(Answer::of(QString::number(v))); });
        return stars;
    }
    if (type == QLatin1String("scale"))
        return scaleButtons(field, look, onChange);
    if (type == QLatin1String("matrix"))
        return matrixGrid(field, onChange);
    if (type == QLatin1String("ranking"))
        return rankingList(field, tr, onChange);
    if (type == QLatin1String("file"))
        return filePicker(field, tr, onChange);
    if (type == QLatin1String("signature")) {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto *pad = new SignaturePad(text(tr, u"signHere"));
        auto *bin = new QPushButton;
        bin->setIcon(icon(QStringLiteral("trash-2")));
        bin->setToolTip(text(tr, u"clear"));
        row->addWidget(pad);
        row->addWidget(bin, 0, Qt::AlignTop);
        row->addStretch(1);
        // Each finished stroke sends the whole drawing again, replacing the answer before it.
        QObject::connect(pad, &SignaturePad::strokeFinished, pad, [pad, onChange] { onChange(Answer::of(pad->dataUrl())); });
        QObject::connect(bin, &QPushButton::clicked, pad, [pad, onChange] {
            pad->clear();
            onChange(Answer::of(QString()));
        });
        return box;
    }
    return new QWidget;
}

} // namespace forms
