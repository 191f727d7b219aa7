/*
 * gridColors() asks the theme at each call, so a caller that keeps the result also keeps the old
 * look after a switch. The constants below it are the same in both looks.
 */
#pragma once
// The grid's colours in the light and dark looks.
#include "suite/frame/ui/theme/theme.h"

#include <QColor>

namespace sheets {

// Both sets in gridColors() are filled by position, so a field moved or added here must move there
// too; as all are colours, a mix-up still compiles.
struct GridColors
{
    QColor cell, text, line, header, headerActive, headerText, selected, frozen;
};

inline GridColors gridColors()
{
    if (frame::theme::isDark())
        return {QColor(0x0f172a), QColor(0xe2e8f0), QColor(0x1e293b), QColor(0x111827), QColor(0x1e3a5f),
                QColor(0x94a3b8), QColor(0x1e3a5f), QColor(0x131c31)};
    return {Qt::white, QColor(0x111827), QColor(0xe2e8f0), QColor(0xf8fafc), QColor(0xdbe4f0),
            QColor(0x475569), QColor(0xe8f0fe), QColor(0xf8faff)};
}

inline const QColor kGridAccent(0x1a73e8);
inline const QColor kFrozenLine(0x60a5fa);
inline const QColor kReferencedFill(0xd1fae5);
inline const QColor kReferencedLine(0x10b981);
inline const QColor kCommentMarker(0xf97316);
inline const QColor kSuggestionDot(0xeab308);
inline constexpr int kCommentMarkerSize = 7;

} // namespace sheets
