#pragma once
// The pieces every dashboard section is built from: figure cards with their trend chip,
// titled panels, list rows, share bars and empty texts.
#include "suite/analytics/model/time_buckets.h"

#include <QColor>
#include <QString>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace analytics {

// The colour of an application in every chart and list.
QColor appColour(const QString &type);

struct StatCardSpec
{
    QString id; // object name suffix: "stat_<id>", "trend_<id>"
    QString icon;
    QString colourStep; // palette step of the icon badge, or "#rrggbb"
    QString label;
    QString value;
    std::optional<Trend> trend;
    QString trendSuffix; // "vs période préc."
    QString hint;        // a muted line under the value
};

QFrame *statCard(const StatCardSpec &spec);
// "+50% vs période préc.", green above 0, red below, grey at 0.
QLabel *trendChip(const Trend &trend, const QString &suffix);
// A card with a heading, an optional action on its right, and the body.
QFrame *panel(const QString &title, QWidget *body, QWidget *action = nullptr);
QLabel *emptyText(const QString &text);
// A coloured dot, a title with a muted line under it, and a figure on the right.
QWidget *listRow(const QColor &dot, const QString &title, const QString &detail, const QString &figure);
// A label, a bar filled to percent and the figure.
QWidget *shareRow(const QString &label, int percent, const QColor &colour, const QString &figure);
// A column of widgets, tightly spaced.
QWidget *stack(const QList<QWidget *> &rows, int spacing = 6);

} // namespace analytics
