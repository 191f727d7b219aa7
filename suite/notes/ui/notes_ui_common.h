#pragma once
// Small pieces every part of the Notes page uses: its translation section, flat buttons
// and the colours of notes and notebooks.
#include <QColor>
#include <QPushButton>
#include <QString>

struct FrameContext;

namespace notes {

QString notesText(const FrameContext &frame, const char *key, const QList<QPair<QString, QVariant>> &args = {});

// A borderless button with a line icon; the text shows unless iconOnly (then it is the tooltip).
QPushButton *flatButton(const QString &icon, const QString &text, const QString &objectName, bool iconOnly = false);
QPushButton *primaryButton(const QString &text, const QString &objectName);

QColor noteAccent(const QString &colorKey);
// Soft fill behind selected rows and chips, in the current palette.
QColor softFill();
QColor selectionFill();
// Label of a note colour key ("Jaune" …).
QString noteColorLabel(const QString &key);

} // namespace notes
