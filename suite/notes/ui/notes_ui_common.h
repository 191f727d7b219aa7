#pragma once
// Small pieces every part of the Notes page uses: its translation section, flat buttons
// and the colours of notes and notebooks.
#include <QColor>
#include <QAbstractButton>
#include <QPushButton>
#include <QString>
#include <functional>

namespace frame {
struct FrameContext;
}

namespace notes {

QString notesText(const frame::FrameContext &frame, const char *key, const QList<QPair<QString, QVariant>> &args = {});

// A borderless button with a line icon; the text shows unless iconOnly (then it is the tooltip).
QPushButton *flatButton(const QString &icon, const QString &text, const QString &objectName, bool iconOnly = false);
QPushButton *primaryButton(const QString &text, const QString &objectName);

// Style sheets made from the theme's colours: set now and made again by restyle() after
// a theme switch. addThemedSheet appends to what the widget has.
void setThemedSheet(QWidget *widget, std::function<QString()> make);
void addThemedSheet(QWidget *widget, std::function<QString()> make);
// A line icon in the text colour, drawn again by restyle().
void setLineIcon(QAbstractButton *button, const QString &name);
// Makes every themed style sheet and flat-button icon under root again.
void restyle(QWidget *root);

QColor noteAccent(const QString &colorKey);
// Soft fill behind selected rows and chips, in the current palette.
QColor softFill();
QColor selectionFill();
// Label of a note colour key ("Jaune" …).
QString noteColorLabel(const QString &key);

} // namespace notes
