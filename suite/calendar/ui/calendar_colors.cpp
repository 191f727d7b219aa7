/*
 * Derives the colours of the views from an event's colour and the current theme. The theme is
 * asked on every call and nothing is cached, so a switch shows as soon as the caller paints or
 * builds its styles again.
 */
#include "calendar_colors.h"

#include "suite/calendar/model/calendar_event.h"
#include "suite/frame/ui/theme/theme.h"

namespace calendar {

namespace calcolors {
namespace {

QColor mix(const QColor &base, const QColor &over, double share)
{
    return QColor::fromRgbF(base.redF() + (over.redF() - base.redF()) * share,
                            base.greenF() + (over.greenF() - base.greenF()) * share,
                            base.blueF() + (over.blueF() - base.blueF()) * share);
}

} // namespace

QColor chip(const QString &eventColor) { return QColor::fromRgb(eventcolor::chipRgb(eventColor)); }

QColor tint(const QString &eventColor)
{
    return mix(frame::theme::surface(), chip(eventColor), frame::theme::isDark() ? 0.26 : 0.15);
}

QColor onTint(const QString &eventColor)
{
    const QColor base = chip(eventColor);
    return frame::theme::isDark() ? mix(base, QColor(Qt::white), 0.45) : mix(base, QColor(Qt::black), 0.45);
}

QColor today() { return frame::theme::step(u"orange-500"); }
QColor current() { return frame::theme::step(u"blue-500"); }
QColor nowLine() { return frame::theme::step(u"red-500"); }
QColor gridLine() { return frame::theme::border(); }

QColor faintFill() { return frame::theme::isDark() ? QColor(0x172033) : QColor(0xf8fafc); }

QColor hoverFill() { return frame::theme::isDark() ? QColor(0x273449) : QColor(0xf1f5f9); }

} // namespace calcolors

} // namespace calendar
