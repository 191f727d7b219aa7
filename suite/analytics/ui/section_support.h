#pragma once
// What the section builders share: the sources and period they show, their words, the
// CSV action, and the grid pieces the sections are laid out with.
#include "dashboard_widgets.h"
#include "suite/analytics/model/figures.h"
#include "suite/frame/model/i18n/translations.h"

#include <functional>

namespace frame { struct FrameContext; }
class QPushButton;
class QVBoxLayout;

namespace analytics {

struct SectionContext
{
    frame::FrameContext &frame;
    const Sources &sources;
    Period period;
    std::function<void(const CsvTable &)> exportCsv;
    std::function<void(const QString &route)> open;

    QString t(QStringView key, const frame::TemplateArgs &args = {}) const;
    QStringList list(QStringView key) const;
    QString lang() const;
    // The name of an application type ("Writer"), or the type itself.
    QString appName(const QString &type) const;
    QString trendSuffix() const { return t(u"vsPrevious"); }
    // A "CSV" button writing the table; none for an empty table.
    QPushButton *csvButton(const CsvTable &table, const QString &objectName) const;
};

// Widgets side by side with the given stretches (1 each by default).
QWidget *row(const QList<QWidget *> &items, const QList<int> &stretches = {});
QWidget *cardRow(const QList<StatCardSpec> &cards);
// A sub-heading inside a section.
QWidget *subheading(const QString &text, const QString &icon);
// The chart, or its empty text when there is nothing to draw.
QWidget *chartOr(bool hasData, const std::function<QWidget *()> &chart, const QString &empty);
bool anyNonZero(const QList<int> &values);
// The column a section's rows stack in.
QVBoxLayout *sectionLayout(QWidget *box);
// Ranked names with their counts (the label, else the key, else what `name` says), or the empty text.
QWidget *rankedList(const QList<Count> &counts, const QColor &colour, const QString &empty,
                    const std::function<QString(const Count &)> &name = {});

QWidget *overviewSection(const SectionContext &c);
QWidget *documentsSection(const SectionContext &c);
QWidget *storageSection(const SectionContext &c);
QWidget *productivitySection(const SectionContext &c);
QWidget *collaborationSection(const SectionContext &c);
QWidget *contactsSection(const SectionContext &c);
QWidget *boardsSection(const SectionContext &c);

} // namespace analytics
