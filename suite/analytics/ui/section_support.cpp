/*
 * Gives the section builders their shared tools: translated words, the CSV button and the layout
 * pieces. The widgets returned here have no parent yet; adding them to a layout that belongs to a
 * widget hands over ownership.
 */
#include "section_support.h"

#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace analytics {

QString SectionContext::t(QStringView key, const frame::TemplateArgs &args) const { return frame.tr(u"analytics", key, args); }

QStringList SectionContext::list(QStringView key) const { return frame.tr.list(u"analytics", key); }

QString SectionContext::lang() const { return frame.tr.lang(); }

// Falls back to the raw type when the translations give an empty name, so a label is not left
// blank for an unnamed type.
QString SectionContext::appName(const QString &type) const
{
    const QString name = frame.tr.mapEntry(u"apps", type, u"name");
    return name.isEmpty() ? type : name;
}

QPushButton *SectionContext::csvButton(const CsvTable &table, const QString &objectName) const
{
    if (table.isEmpty())
        return nullptr;
    auto *button = new QPushButton(frame::icons::icon(QStringLiteral("download")), QStringLiteral("CSV"));
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    // Callback and table are copied, so a later click exports the rows as they were when the
    // button was made, even if the context is gone.
    QObject::connect(button, &QPushButton::clicked, button, [exportCsv = exportCsv, table] { exportCsv(table); });
    return button;
}

QWidget *row(const QList<QWidget *> &items, const QList<int> &stretches)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (qsizetype i = 0; i < items.size(); ++i)
        layout->addWidget(items.at(i), i < stretches.size() ? stretches.at(i) : 1);
    return box;
}

QWidget *cardRow(const QList<StatCardSpec> &cards)
{
    QList<QWidget *> items;
    for (const StatCardSpec &spec : cards)
        items.append(statCard(spec));
    return row(items);
}

QWidget *subheading(const QString &text, const QString &icon)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    // The 8 pixels on top add to the column spacing of 16, leaving 24 above a heading that follows
    // another row.
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    auto *glyph = new QLabel;
    glyph->setPixmap(frame::icons::pixmap(icon, 18, frame::theme::accent()));
    layout->addWidget(glyph);
    auto *label = new QLabel(text);
    label->setProperty("role", "heading");
    layout->addWidget(label, 1);
    return box;
}

QWidget *chartOr(bool hasData, const std::function<QWidget *()> &chart, const QString &empty)
{
    // The chart is passed as a function so that it is not built when it would not be shown.
    return hasData ? chart() : emptyText(empty);
}

bool anyNonZero(const QList<int> &values)
{
    // An empty list gives false, the same as a list of zeros.
    return std::any_of(values.begin(), values.end(), [](int v) { return v != 0; });
}

QVBoxLayout *sectionLayout(QWidget *box)
{
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    return layout;
}

QWidget *rankedList(const QList<Count> &counts, const QColor &colour, const QString &empty,
                    const std::function<QString(const Count &)> &name)
{
    if (counts.isEmpty())
        return emptyText(empty);
    QList<QWidget *> rows;
    // A given name function wins over both texts; without one the label is used, or the key if the
    // label is empty. The order of counts is kept, so the caller must pass them ranked.
    for (const Count &count : counts)
        rows.append(listRow(colour, name ? name(count) : count.label.isEmpty() ? count.key : count.label, {}, QString::number(count.value)));
    return stack(rows, 4);
}

} // namespace analytics
