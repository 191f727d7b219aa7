/*
 * Builds the small widgets that dashboard sections are put together from, each returned without a
 * parent so that the layout it goes into takes it over. Their look comes from two places: a role
 * property on cards and labels, and inline style sheets for sizes and tints. Theme colours are
 * written into those style sheets while building, so a widget has to be built again to follow a
 * palette change. Object names made from a card's id let its parts be found from outside.
 */
#include "dashboard_widgets.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace analytics {

namespace {

// The alpha runs from 0 to 255, and QColor::name() would drop it. Green 0x10b981 with alpha 30
// gives rgba(16,185,129,30).
QString rgba(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

QLabel *label(const QString &text, const char *role = nullptr)
{
    auto *l = new QLabel(text);
    // The role is set before the label is first shown; changing a property later does not restyle
    // a widget by itself.
    if (role)
        l->setProperty("role", role);
    return l;
}

} // namespace

QColor appColour(const QString &type)
{
    // Built once, on the first call. Keys are matched exactly, case included, and any other type
    // gets the grey fallback.
    static const QHash<QString, QColor> colours{
        {QStringLiteral("writer"), QColor(0x3b82f6)}, {QStringLiteral("sheets"), QColor(0x10b981)},
        {QStringLiteral("deck"), QColor(0x8b5cf6)},   {QStringLiteral("mail"), QColor(0xf59e0b)},
        {QStringLiteral("calendar"), QColor(0x0ea5e9)}, {QStringLiteral("notes"), QColor(0xec4899)},
        {QStringLiteral("tasks"), QColor(0x6366f1)},
    };
    return colours.value(type, QColor(0x94a3b8));
}

QLabel *trendChip(const Trend &trend, const QString &suffix)
{
    const QColor colour = trend.percent > 0 ? QColor(0x10b981) : trend.percent < 0 ? QColor(0xef4444) : frame::theme::mutedText();
    // A negative number brings its own minus, so only a rise needs a sign: 50 gives +50%, -12
    // gives -12% and 0 gives 0%.
    const QString sign = trend.percent > 0 ? QStringLiteral("+") : QString();
    auto *chip = new QLabel(QStringLiteral("%1%2% %3").arg(sign).arg(trend.percent).arg(suffix));
    chip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 2px 8px; font-size: 11px; font-weight: 600;")
                            .arg(colour.name(), rgba(colour, 30)));
    // Keeps the colour readable without parsing the style sheet.
    chip->setProperty("trendColour", colour.name());
    return chip;
}

QFrame *statCard(const StatCardSpec &spec)
{
    auto *card = new QFrame;
    card->setProperty("role", "card");
    card->setObjectName(QStringLiteral("card_") + spec.id);
    card->setMinimumHeight(112);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(6);
    auto *top = new QHBoxLayout;
    auto *name = label(spec.label, "muted");
    name->setStyleSheet(QStringLiteral("font-size: 13px;"));
    name->setWordWrap(true);
    top->addWidget(name, 1);
    // One tint serves twice: solid for the icon, and at alpha 36 of 255 for the square behind it.
    const QColor tint = spec.colourStep.startsWith(u'#') ? QColor::fromString(spec.colourStep) : frame::theme::step(spec.colourStep);
    auto *badge = new QLabel;
    badge->setPixmap(frame::icons::pixmap(spec.icon, 18, tint));
    badge->setFixedSize(34, 34);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(rgba(tint, 36)));
    top->addWidget(badge, 0, Qt::AlignTop);
    layout->addLayout(top);
    auto *value = new QLabel(spec.value);
    value->setObjectName(QStringLiteral("stat_") + spec.id);
    value->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 700;"));
    layout->addWidget(value);
    // At most one line follows the value. A trend that is set and shown wins; one whose shown() is
    // false gives way to the hint, and with neither the card ends at the value.
    if (spec.trend && spec.trend->shown()) {
        QLabel *chip = trendChip(*spec.trend, spec.trendSuffix);
        chip->setObjectName(QStringLiteral("trend_") + spec.id);
        layout->addWidget(chip, 0, Qt::AlignLeft);
    } else if (!spec.hint.isEmpty()) {
        auto *hint = label(spec.hint, "muted");
        hint->setStyleSheet(QStringLiteral("font-size: 12px;"));
        layout->addWidget(hint);
    }
    layout->addStretch();
    return card;
}

QFrame *panel(const QString &title, QWidget *body, QWidget *action)
{
    auto *card = new QFrame;
    card->setProperty("role", "card");
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 16, 20, 18);
    layout->setSpacing(12);
    auto *head = new QHBoxLayout;
    auto *heading = label(title, "heading");
    heading->setStyleSheet(QStringLiteral("font-size: 15px;"));
    head->addWidget(heading, 1);
    if (action)
        head->addWidget(action);
    layout->addLayout(head);
    // The body must not be null, unlike the action; it becomes a child of the card and takes the
    // height left over.
    layout->addWidget(body, 1);
    return card;
}

QLabel *emptyText(const QString &text)
{
    auto *empty = label(text, "muted");
    empty->setObjectName(QStringLiteral("emptyText"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    empty->setMinimumHeight(120);
    return empty;
}

QWidget *listRow(const QColor &dot, const QString &title, const QString &detail, const QString &figure)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(10);
    auto *marker = new QLabel;
    marker->setFixedSize(10, 10);
    marker->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(dot.name()));
    layout->addWidget(marker, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *name = new QLabel(title);
    name->setStyleSheet(QStringLiteral("font-weight: 500;"));
    // Markup in a title appears as typed instead of being interpreted.
    name->setTextFormat(Qt::PlainText);
    texts->addWidget(name);
    if (!detail.isEmpty()) {
        auto *sub = label(detail, "muted");
        sub->setStyleSheet(QStringLiteral("font-size: 12px;"));
        texts->addWidget(sub);
    }
    layout->addLayout(texts, 1);
    // An empty figure adds no label, so the texts run to the row's right edge.
    if (!figure.isEmpty()) {
        auto *value = label(figure, "muted");
        value->setStyleSheet(QStringLiteral("font-size: 12px;"));
        layout->addWidget(value);
    }
    return row;
}

QWidget *shareRow(const QString &text, int percent, const QColor &colour, const QString &figure)
{
    auto *row = new QWidget;
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(4);
    auto *head = new QHBoxLayout;
    auto *name = new QLabel(text);
    name->setTextFormat(Qt::PlainText);
    head->addWidget(name, 1);
    head->addWidget(label(figure, "muted"));
    layout->addLayout(head);
    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    // QProgressBar ignores a value outside its range, so 120 unclamped would leave the bar empty;
    // clamped, it is full. The figure beside the label is shown as given.
    bar->setValue(std::clamp(percent, 0, 100));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                      "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                           .arg(rgba(frame::theme::mutedText(), 40), colour.name()));
    layout->addWidget(bar);
    return row;
}

QWidget *stack(const QList<QWidget *> &rows, int spacing)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *row : rows)
        layout->addWidget(row);
    // Spare height goes below the last row, so the rows keep their spacing; with no rows the box
    // is simply empty.
    layout->addStretch();
    return box;
}

} // namespace analytics
